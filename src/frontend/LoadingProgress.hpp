#pragma once
// How the front end's progress bars read a background scene load: the load reports 0 to 0.9
// while it builds, so x = progress / 0.9, clamped to 0..1, fills the bar, and the text shows the
// whole part of x * 100 followed by "%" (x = 0.999 shows 99%, never more than 100%).

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

namespace wr {

inline float LoadingBarValue(float progress) {
  if (!(progress > 0.0f)) return 0.0f;  // also a progress that is not a number
  return std::min(progress / 0.9f, 1.0f);
}

inline std::string LoadingPercentText(float barValue) {
  // The small nudge keeps 0.29 from printing as 28 when 0.29 * 100 lands just below 29.
  const double percent = std::floor(static_cast<double>(barValue) * 100.0 + 1e-4);
  return std::to_string(static_cast<int>(std::clamp(percent, 0.0, 100.0))) + "%";
}

// Shows a load's reported progress on a bar and its percentage text (either may be absent).
inline void ShowLoadingProgress(Slider* bar, Text* percent, float progress) {
  const float x = LoadingBarValue(progress);
  if (bar) bar->SetValue(x);
  if (percent) percent->SetText(LoadingPercentText(x));
}

}  // namespace wr
