/*
 * Shows the stand while this component is enabled and turns the disc by speed times frame time, so
 * the turning rate does not depend on the frame rate.
 */
#include "economy/StandTurntable.hpp"

#include "audio/SceneCalls.hpp"
#include "platform/Reflection.hpp"
#include "platform/Time.hpp"

namespace wr {

void StandTurntable::Describe() {
  WR_CLASS(StandTurntable)
      .WR_FIELD(stand)
      .WR_FIELD(turntable)
      .WR_FIELD(degreesPerSecond);
}

void StandTurntable::OnEnable() { Show(stand, true); }
void StandTurntable::OnDisable() { Show(stand, false); }

void StandTurntable::Update() {
  if (turntable) turntable->transform().Rotate({0.0f, degreesPerSecond * Time::deltaTime(), 0.0f});
}

}  // namespace wr
