#pragma once
// A value between a minimum and a maximum, shown by a fill that grows from one end and a
// handle at the value; the player drags along it (when it is interactable), code sets it
// directly (a loading bar). The value is always inside the range, and whole when
// `wholeNumbers` is set.

#include "platform/Object.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UiEvent.hpp"

namespace wr {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
 public:
  UiEvent<float> onValueChanged;         // raised with the new value when it changes
  Ref<RectTransform> fillRect;           // stretched from the start edge to the value
  Ref<RectTransform> handleRect;         // its anchors follow the value
  SliderDirection direction = SliderDirection::LeftToRight;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  bool wholeNumbers() const { return whole_; }
  float value() const { return value_; }
  // 0 at the minimum, 1 at the maximum (0 when the range is empty).
  float normalizedValue() const;

  // The value is clamped (and rounded) on the way in; values that are not numbers are ignored.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  void SetNormalizedValue(float t);
  // A reversed range is put the right way round. The value is re-clamped (and notified).
  void SetRange(float minValue, float maxValue);
  void SetWholeNumbers(bool whole);

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerDrag(const PointerEvent& e) override;

 protected:
  // Content wires the fill and handle after adding the slider, so they are set again at start.
  void OnEnable() override { UpdateVisuals(); }
  void Start() override { UpdateVisuals(); }

 private:
  float Constrain(float v) const;
  void Write(float v, bool notify);
  void FollowPointer(const PointerEvent& e);
  void UpdateVisuals();

  float min_ = 0, max_ = 1;  // the range, min_ <= max_
  float value_ = 0;          // inside the range
  bool whole_ = false;       // values are whole numbers
};

}  // namespace wr
