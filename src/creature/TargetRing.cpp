/*
 * Each late update ends in one of three ways: nothing marked, the target being turned to marked,
 * or the next target marked. All three go through Mark, which records the target, switches the two
 * marks and places the ring. The creature's components are looked up once, on the parent; if
 * either is absent, nothing is marked.
 */
#include "creature/TargetRing.hpp"

#include <algorithm>

#include "creature/AttackAim.hpp"
#include "creature/BlendTreeController.hpp"
#include "creature/CreatureLocomotion.hpp"
#include "platform/Reflection.hpp"

namespace wr {

void TargetRing::Describe() {
  WR_CLASS(TargetRing)
      .WR_FIELD(ClawMark)
      .WR_FIELD(FireMark)
      .WR_FIELD(Target)
      .WR_FIELD(Lift)
      .WR_FIELD(Margin);
}

void TargetRing::Awake() {
  if (GameObject* creature = gameObject().parent()) {
    controller_ = creature->GetComponent<BlendTreeController>();
    locomotion_ = creature->GetComponent<CreatureLocomotion>();
  }
  Mark({}, true);
}

void TargetRing::LateUpdate() {
  const BlendTreeController* c = controller_;
  const bool steered = locomotion_ && locomotion_->TakesPlayerInput() && !locomotion_->levitating();
  if (!c || c->_isDead || !steered) {
    Mark({}, true);
    return;
  }
  if (GameObject* turning = c->AimTarget.get()) {
    Mark(DescribeTarget(*turning), c->ClawAttacked);
    return;
  }
  Mark(c->NextAttackTarget(), true);
}

void TargetRing::Mark(const AimChoice& choice, bool claw) {
  Target = choice.target;
  if (ClawMark) ClawMark->SetActive(choice.target && claw);
  if (FireMark) FireMark->SetActive(choice.target && !claw);
  // With no target the ring keeps its last place and size, both marks being off.
  if (!choice.target) return;
  const float feet = choice.target->transform().position().y;
  transform().SetPosition({choice.centre.x, feet + Lift, choice.centre.z});
  // A half-width of 1.0 gives 1.35 with the default margin; 0.4 is the floor for tiny targets.
  const float radius = std::max(0.4f, choice.radius + Margin);
  transform().SetLocalScale(glm::vec3(radius, 1.0f, radius));
}

}  // namespace wr
