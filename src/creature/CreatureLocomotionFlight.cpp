// Flight of the winged kinds: take-off on the fly button, climbing and descending on held
// buttons, gliding on, and landing on touching the ground after a landing press.

#include <algorithm>
#include <cmath>

#include "creature/BlendTreeController.hpp"
#include "creature/CreatureLocomotion.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace wr {

namespace {

// Moves value toward target by at most step and stops exactly there: with step 0.5, 3 toward 8
// gives 3.5 and 7.8 gives 8.
float Approach(float value, float target, float step) {
  if (value < target) return std::min(value + step, target);
  return std::max(value - step, target);
}

}  // namespace

void CreatureLocomotion::FlyButton() {
  if (!settings.flight.canFly || (controller_ && controller_->_isDead)) return;
  switch (phase_) {
    case FlightPhase::Grounded:
      TakeOff();
      break;
    case FlightPhase::TakingOff:
    case FlightPhase::Flying:
      phase_ = FlightPhase::Landing;
      break;
    case FlightPhase::Landing:
      // Resumes as Flying even close to the ground, where the minimum-altitude rule in FlightStep
      // lifts it again.
      phase_ = FlightPhase::Flying;
      break;
  }
}

// The phase changes before the event is raised, so listeners already see levitating() as true.
void CreatureLocomotion::TakeOff() {
  phase_ = FlightPhase::TakingOff;
  verticalSpeed_ = 0.0f;
  if (body_) body_->useGravity = false;
  if (animator_) animator_->SetBool("Fly", true);
  OnFlightChanged.Raise(true);
}

void CreatureLocomotion::Touchdown() {
  phase_ = FlightPhase::Grounded;
  verticalSpeed_ = 0.0f;
  if (body_) body_->useGravity = true;
  if (animator_) animator_->SetBool("Fly", false);
  OnFlightChanged.Raise(false);
}

// While stamina pays for the speed, any deflection gives the full flySpeed; otherwise glideSpeed
// scales with the stick, so half stick at 8 gives 4.
float CreatureLocomotion::FlightSpeed(const Intent& in) const {
  if (in.direction == glm::vec3(0.0f)) return 0.0f;
  const FlightSettings& f = settings.flight;
  if (controller_ && controller_->useStamina && controller_->CanRun) return f.flySpeed;
  return f.glideSpeed * std::clamp(in.stick, 0.0f, 1.0f);
}

// Needs body_ to be set. Picks a climb rate by phase, then eases both speeds toward their targets
// and writes the body's velocity.
void CreatureLocomotion::FlightStep(float dt) {
  const FlightSettings& f = settings.flight;
  body_->useGravity = false;
  float climb = 0.0f;
  switch (phase_) {
    case FlightPhase::TakingOff:
      climb = f.takeOffSpeed;
      if (groundClearance >= f.takeOffHeight) phase_ = FlightPhase::Flying;
      break;
    // The altitude limits come after the buttons and override them: at a clearance of 1.0 with
    // minAltitude 1.5, climb becomes at least 1.0 even while descend is held.
    case FlightPhase::Flying:
      if (intent_.climb > 0) {
        climb = f.climbSpeed;
      } else if (intent_.climb < 0) {
        climb = -f.descendSpeed;
      } else if (speed_ > 1.0f) {
        climb = -f.glideSink;
      }
      // Only a landing press brings it down: above the floor of the flight it holds its height.
      if (groundClearance <= f.minAltitude) climb = std::max(climb, (f.minAltitude - groundClearance) * 2.0f);
      if (groundClearance >= f.maxAltitude) climb = std::min(climb, 0.0f);
      break;
    case FlightPhase::Landing:
      climb = -f.landingSpeed;
      if (groundClearance <= settings.groundSnap) {
        Touchdown();
        // Leaves before the velocity is written, so no flight speed is applied once grounded.
        return;
      }
      break;
    case FlightPhase::Grounded:
      return;
  }
  const glm::vec3 forward = transform().forward();
  // Flattened so that pitch never adds to the climb; a nearly vertical forward has no usable
  // horizontal part and falls back to +Z.
  const glm::vec3 heading = glm::length(glm::vec2(forward.x, forward.z)) > 1e-4f
                                ? glm::normalize(glm::vec3(forward.x, 0, forward.z))
                                : glm::vec3(0, 0, 1);
  // Take-off and landing brake forward motion: at 8 metres per second squared, 16 metres per
  // second takes two seconds to fade.
  const float wanted = phase_ == FlightPhase::Flying ? FlightSpeed(intent_) : 0.0f;
  speed_ = Approach(speed_, wanted, f.acceleration * dt);
  verticalSpeed_ = Approach(verticalSpeed_, climb, f.acceleration * dt);
  body_->velocity = heading * speed_ + glm::vec3(0, verticalSpeed_, 0);
}

}  // namespace wr
