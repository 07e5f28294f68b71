#include "platform/ui/UiReflection.hpp"

#include "platform/Reflection.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/HoldButton.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

namespace wr {

void DescribeUiClasses() {
  HoldButton::Describe();
  Reflection::Class<Canvas>("Canvas").Field("sortingOrder", &Canvas::sortingOrder);
  Reflection::Class<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  Reflection::Class<Graphic>("Graphic").Field("raycastTarget", &Graphic::raycastTarget);
  Reflection::Class<Image>("Image").Base<Graphic>().Field("picture", &Image::picture);
  Reflection::Class<Text>("Text").Base<Graphic>().Field("fontSize", &Text::fontSize);
  Reflection::Class<Selectable>("Selectable").Field("interactable", &Selectable::interactable);
  Reflection::Class<Button>("Button").Base<Selectable>();
  Reflection::Class<Slider>("Slider").Base<Selectable>();
  Reflection::Class<InputField>("InputField").Base<Selectable>();
}

}  // namespace wr
