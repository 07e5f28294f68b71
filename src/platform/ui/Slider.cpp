/*
 * Keeps a number within a range and mirrors it in the anchors of a fill and a handle. Setters,
 * range changes and pointer input all end in Write, which constrains the value, stores it, moves
 * the visuals and then raises the event. Pointer positions arrive there as a fraction of the
 * slider's length.
 */
#include "platform/ui/Slider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"

namespace wr {

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

float Slider::Constrain(float v) const {
  if (!whole_) return std::clamp(v, min_, max_);
  // Whole values inside a range whose ends may themselves be fractional.
  const float lo = std::ceil(min_), hi = std::floor(max_);
  // A range such as 0.2 to 0.8 holds no whole number: lo is 1 and hi is 0, bounds std::clamp must
  // not be given. The real ends are used instead, so 0.6 rounds to 1 and comes back as 0.8.
  if (lo > hi) return std::clamp(std::round(v), min_, max_);
  // With a range of 0.5 to 3.5, lo is 1 and hi is 3, so 3.5 rounds to 4 and is brought back to 3.
  return std::clamp(std::round(v), lo, hi);
}

void Slider::Write(float v, bool notify) {
  if (std::isnan(v)) return;
  const float next = Constrain(v);
  const bool changed = next != value_;
  value_ = next;
  // Runs even when the value stays the same, because a new range moves the fraction shown. It also
  // comes before the event, so listeners find value and visuals up to date.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Write(v, true); }
void Slider::SetValueWithoutNotify(float v) { Write(v, false); }
void Slider::SetNormalizedValue(float t) {
  if (std::isnan(t)) return;
  Write(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f), true);
}

void Slider::SetRange(float minValue, float maxValue) {
  if (std::isnan(minValue) || std::isnan(maxValue)) return;
  min_ = std::min(minValue, maxValue);
  max_ = std::max(minValue, maxValue);
  Write(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
  whole_ = whole;
  Write(value_, true);
}

void Slider::FollowPointer(const PointerEvent& e) {
  const Rect r = RectTransform::ScreenRectOf(gameObject());
  const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  const float length = vertical ? r.height() : r.width();
  if (length <= 0) return;
  // On a slider 200 pixels wide starting at x = 100, a pointer at 150 gives 0.25, or 0.75 when
  // reversed.
  float t = ((vertical ? e.position.y - r.min.y : e.position.x - r.min.x)) / length;
  if (reversed) t = 1.0f - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEvent& e) {
  Selectable::OnPointerDown(e);
  FollowPointer(e);
}

void Slider::OnPointerDrag(const PointerEvent& e) { FollowPointer(e); }

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  const int axis = vertical ? 1 : 0;
  if (RectTransform* fill = fillRect.get()) {
    // At t = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
    fill->anchorMin[axis] = reversed ? 1.0f - t : 0.0f;
    fill->anchorMax[axis] = reversed ? 1.0f : t;
  }
  if (RectTransform* handle = handleRect.get()) handle->anchorMin[axis] = handle->anchorMax[axis] = reversed ? 1.0f - t : t;
}

}  // namespace wr
