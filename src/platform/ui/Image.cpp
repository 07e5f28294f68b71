/*
 * Bounds the fill share; NaN is dropped first because std::clamp would pass it through.
 */
#include "platform/ui/Image.hpp"

#include <algorithm>
#include <cmath>

namespace wr {

void Image::SetFillAmount(float amount) {
  if (std::isnan(amount)) return;
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace wr
