/*
 * Update turns real frame time into a rate, cut to a whole number (0.017 s gives 58), which
 * FixedUpdate shows.
 */
#include "creature/FPSCount.hpp"

#include "platform/Reflection.hpp"
#include "platform/Time.hpp"
#include "platform/ui/Text.hpp"

namespace wr {

void FPSCount::Describe() {
  WR_CLASS(FPSCount).WR_FIELD(FPS).WR_FIELD(avgFrameRate);
}

std::string FPSCount::Label(int frameRate) { return std::to_string(frameRate) + " FPS"; }

void FPSCount::Update() {
  const double frame = Time::unscaledDeltaTime();
  // A zero-length frame keeps the previous rate.
  if (frame > 0) avgFrameRate = static_cast<int>(1.0 / frame);
}

void FPSCount::FixedUpdate() {
  if (FPS) FPS->SetText(Label(avgFrameRate));
}

}  // namespace wr
