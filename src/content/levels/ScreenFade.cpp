/*
 * Restarts from clear at each enable, then adds each frame's share of the fade time until the
 * opacity reaches 1.
 */
#include "content/levels/ScreenFade.hpp"

#include <algorithm>

#include "platform/Reflection.hpp"
#include "platform/Time.hpp"
#include "platform/ui/Image.hpp"

namespace wr {

void ScreenFade::Describe() {
  WR_CLASS(ScreenFade).WR_FIELD(seconds).WR_FIELD(alpha);
}

void ScreenFade::OnEnable() {
  alpha = 0;
  Apply();
}

void ScreenFade::Update() {
  // At 0.8 seconds a 0.02 second frame adds 0.025; a duration of zero or less gives full black at
  // once.
  alpha = seconds > 0 ? std::min(1.0f, alpha + Time::deltaTime() / seconds) : 1.0f;
  Apply();
}

void ScreenFade::Apply() {
  if (image) image->color = {0, 0, 0, alpha};
}

}  // namespace wr
