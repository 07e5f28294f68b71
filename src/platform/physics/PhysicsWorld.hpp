#pragma once
// The physics service: a rigid-body world stepped once per fixed step of the engine.
//
// Each step, in this order: static and kinematic colliders follow their transforms (and dynamic
// bodies that game code moved by hand are placed where they were put); queued forces, gravity
// and drag change the velocities; the world advances one step of exactly `dt` (no substeps, no
// clock reads, so a run repeats to the bit); dynamic bodies write their pose and velocities back;
// then trigger enter/exit and contact enter reports are delivered.
//
// Reports follow these rules. A trigger pair (at least one side a trigger, at least one side on
// a rigidbody) reports enter once when the overlap begins and exit once when it ends, or at once
// when either side is disabled, deactivated or destroyed. A solid pair (at least one side on a
// rigidbody, kinematic ones included) reports contact enter once per touch; only pairs with a
// dynamic body push each other apart. Colliders of the same body never
// report each other. Each report goes to the components of the collider's object and, when its
// body sits on another object, to that object's components as well.
//
// One world is current at a time (the most recently made); colliders and bodies join it when
// they become active. Main thread only.

#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Engine.hpp"
#include "platform/physics/PhysicsTypes.hpp"

namespace wr {

class Collider;
class Component;
class Rigidbody;
struct BodyProxy;
struct ColliderProxy;

class PhysicsWorld : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world new colliders and bodies join; null when there is none.
  static PhysicsWorld* Current();

  glm::vec3 gravity{0.0f, -9.81f, 0.0f};  // m/s^2, for bodies with useGravity

  void FixedStep(double dt) override;
  // Before a scene's objects are torn down: its overlaps end without reports into the dying
  // scene; objects kept across the load hear their exits now, while everything still exists.
  void SceneWillUnload() override;

  // The nearest collider the ray meets within maxDistance metres (direction need not be unit
  // length; a zero direction hits nothing). Only colliders whose layer bit is in layerMask.
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
               int layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide) const;
  // Every collider the ray meets, nearest first.
  std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                     int layerMask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::Collide) const;
  // Colliders overlapping a sphere or a box (half extents in metres, any rotation), each once,
  // in the order they joined the world.
  std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, int layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide) const;
  std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                    const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                    int layerMask = kAllLayers,
                                    QueryTriggers triggers = QueryTriggers::Collide) const;

  int colliderCount() const;  // colliders in the world
  int bodyCount() const;      // rigidbodies in the world
  int overlapCount() const;   // trigger pairs currently inside each other
  int sleepingCount() const;  // colliders the library skips each step (unmoving scenery)
  long long stepCount() const;
  // Seconds spent inside the physics library's own step since the world was made (for
  // benchmarks: how much of a frame is the simulation and how much the game round it).
  double librarySeconds() const;

 private:
  friend class Collider;
  friend class Rigidbody;
  void Join(Collider& c);
  void Leave(Collider& c, bool report = true);  // report false: silently (from a destructor)
  void Join(Rigidbody& b);
  void Leave(Rigidbody& b, bool report = true);

  // Access to the components' world-side fields and report hooks, for our own source files.
  static void Bind(Collider& c, PhysicsWorld* world, ColliderProxy* proxy);
  static void Bind(Rigidbody& b, PhysicsWorld* world, BodyProxy* proxy);
  static ColliderProxy* ProxyOf(const Collider& c);
  // A joined collider's shape values or trigger flag were written: looked at in the next step.
  void NoteWritten(ColliderProxy& p);
  static BodyProxy* ProxyOf(const Rigidbody& b);
  // Moves the pushes queued on `b` into force[4] and torque[4] (indexed by ForceMode).
  static void TakePending(Rigidbody& b, glm::vec3* force, glm::vec3* torque);
  // Throws away what was queued (a kinematic body ignores pushes); nothing to do when empty.
  static void DropPending(Rigidbody& b);
  static void SendTriggerEnter(Component& to, Collider& other);
  static void SendTriggerExit(Component& to, Collider& other);
  static void SendCollisionEnter(Component& to, Collision& collision);

  struct Impl;
  std::unique_ptr<Impl> impl_;  // the physics library's world and our bookkeeping
};

// The current world's queries as free calls; with no world they find nothing.
namespace Physics {
bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
             int layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = 1e30f,
             int layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                   int layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, int layerMask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::Collide);
std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                  const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                  int layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
}  // namespace Physics

}  // namespace wr
