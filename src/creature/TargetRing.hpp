#pragma once
// The faint ring on the ground under whatever the player's next attack would strike: the pale
// mark under the claw's target when something is within the claw's reach, and nothing farther
// out; during an attack's wind-up, under the target being turned to, amber for a fire breath.
// Nothing shows while the creature is dead, flying, or not steered by the player. The ring
// object is a child of the creature; its two marks are children of the ring that the scene
// gives something to draw.

#include "creature/AttackAim.hpp"
#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"

namespace wr {

class BlendTreeController;
class CreatureLocomotion;

class TargetRing : public Behaviour {
 public:
  Ref<GameObject> ClawMark;   // shown under the claw's target
  Ref<GameObject> FireMark;   // shown under the fire breath's target
  Ref<GameObject> Target;     // what is marked now; null when nothing is
  float Lift = 0.06f;         // metres above the target's feet the ring floats
  float Margin = 0.35f;       // metres the ring's radius exceeds the target's half-width

  static void Describe();
  void Awake() override;
  void LateUpdate() override;

 private:
  void Mark(const AimChoice& choice, bool claw);

  BlendTreeController* controller_ = nullptr;  // on the creature, our parent
  CreatureLocomotion* locomotion_ = nullptr;   // likewise
};

}  // namespace wr
