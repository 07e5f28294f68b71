#pragma once
// A piece of an object: engine parts (colliders, bodies, sources) and game behaviours alike.

#include "platform/Object.hpp"

namespace wr {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  // Kept beside the owner link: hooks ask for it every step, and a call into the object for
  // it cost more than the read.
  Transform& transform() const { return *transform_; }

  // True while the component's object is active in the hierarchy and, for those that have the
  // flag, the component itself is enabled.
  virtual bool isActiveAndEnabled() const;
  // True once the component has been woken (its object was active at least once).
  bool awoken() const { return awoken_; }

 protected:
  friend class GameObject;
  friend class Engine;
  friend class PhysicsWorld;  // delivers trigger and contact reports

  // Engine-side lifecycle. Engine parts override these to join and leave their services;
  // Behaviour maps them onto the game's hooks.
  virtual void HandleAwake() {}
  virtual void HandleActivate() {}    // object became active in the hierarchy (and we are enabled)
  virtual void HandleDeactivate() {}  // object became inactive, or we were disabled
  virtual void HandleDestroy() {}     // about to be freed
  virtual bool WantsActivation() const { return true; }  // false while disabled
  // For components with an enabled flag: sets `flag` and lets the engine activate or
  // deactivate us accordingly (nothing to tell when no engine runs).
  void ChangeEnabled(bool& flag, bool value);

  // Physics reports reach every component; behaviours forward them to their hooks.
  virtual void DeliverTriggerEnter(Collider&) {}
  virtual void DeliverTriggerExit(Collider&) {}
  virtual void DeliverCollisionEnter(Collision&) {}

 private:
  GameObject* owner_ = nullptr;     // set once by GameObject::AddComponent
  Transform* transform_ = nullptr;  // the owner's transform, set with owner_
  bool awoken_ = false;          // HandleAwake has run
  bool activated_ = false;       // between HandleActivate and HandleDeactivate
};

}  // namespace wr
