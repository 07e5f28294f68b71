#pragma once
// A fill bar of a creature's hit points. The player's bar sits on the HUD; the others float
// over damageable objects (the animals) and keep turning to face the camera.

#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace wr {

class Image;
class Tarv_Health;

class HealthBar : public Behaviour {
 public:
  // Read every frame: first, so a bar with nothing to do touches one line of itself beyond the
  // call (its animal moved, or it is too far off to be drawn).
  bool _isPlayer = false; // the HUD bar of the player's creature (it neither waits nor turns)
 private:
  bool onScreen_ = false;  // under a screen-overlay canvas (the HUD): never turned to the camera
  bool rangeKnown_ = false;  // drawRange_ has been read since the bar was last enabled
  bool turned_ = false;      // the turn values below hold a finished turn
  float drawRange_ = 0.0f;   // metres from the camera beyond which our canvas is not drawn
                             // (infinite when no world canvas limits it)
  std::uint64_t turnedParentStamp_ = 0;  // our parent's world stamp at the last turn

 public:
  Ref<Image> healthBar;   // the fill: hit points / maximum; found among our children when unset

  // Fill = HitPoints / MaxHitPoints of `_mhealth`. Not clamped here: the image shows a value
  // above 1 as full and below 0 as empty.
  void UpdateHealthBar(Tarv_Health& _mhealth);
  // UpdateHealthBar with the health on our object or its nearest ancestor that has one.
  void UpdateAtStart();

  static void Describe();
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  Routine StartFill();  // an animal's bar starts at its animal's health 0.1 s after it appears
  void ReadDrawRange();  // takes drawRange_ from the world canvas the bar is drawn on

  // The pose the bar was last turned from: while neither it nor the camera moved, the bar
  // already faces the camera and the turn is skipped. Its world pose is its parent's and its own
  // local one, so those are what is kept.
  glm::vec3 turnedFrom_{0.0f};                   // the main camera's world position then, metres
  const Transform* turnedParent_ = nullptr;      // our parent then (null at the root)
  glm::vec3 turnedLocal_{0.0f};                  // our local position then, metres
  glm::quat turnedLocalRotation_{1, 0, 0, 0};    // our local rotation right after the turn
};

}  // namespace wr
