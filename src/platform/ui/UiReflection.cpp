/*
 * Registers the interface classes by name, with the fields that can be written directly. Image and
 * Text name Graphic as their base, and Button, Slider and InputField name Selectable, so shared
 * fields such as raycastTarget and interactable are listed once, on the base.
 */
#include "platform/ui/UiReflection.hpp"

#include "platform/Reflection.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/HoldButton.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Joystick.hpp"
#include "platform/ui/LookArea.hpp"
#include "platform/ui/Outline.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

namespace wr {

void DescribeUiClasses() {
  HoldButton::Describe();
  WR_CLASS(Canvas).WR_FIELD(sortingOrder);
  WR_CLASS(CanvasGroup)
      .WR_FIELD(alpha)
      .WR_FIELD(interactable)
      .WR_FIELD(blocksRaycasts);
  WR_CLASS(Graphic).WR_FIELD(raycastTarget);
  WR_CLASS(Image).Base<Graphic>().WR_FIELD(picture);
  // The string itself is not listed: a direct write would skip the UTF-8 repair in SetText.
  WR_CLASS(Text).Base<Graphic>().WR_FIELD(fontSize);
  WR_CLASS(Selectable).WR_FIELD(interactable);
  WR_CLASS(Button).Base<Selectable>();
  // No slider fields of its own: writing the value directly would skip the clamping, the redraw
  // and the change event in Slider::Write.
  WR_CLASS(Slider).Base<Selectable>();
  WR_CLASS(InputField).Base<Selectable>();
  WR_CLASS(RectTransform);
  WR_CLASS(Outline);
  WR_CLASS(Joystick)
      .WR_FIELD(handle)
      .WR_FIELD(handleRange)
      .WR_FIELD(deadZone)
      .WR_FIELD(horizontalAxis)
      .WR_FIELD(verticalAxis);
  WR_CLASS(LookArea)
      .WR_FIELD(sensitivity)
      .WR_FIELD(pinchSensitivity)
      .WR_FIELD(horizontalAxis)
      .WR_FIELD(verticalAxis);
}

}  // namespace wr
