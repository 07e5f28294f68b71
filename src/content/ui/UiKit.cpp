/*
 * Creates UI objects in layers: Element and Stretched make a child with a RectTransform, Box and
 * FullPanel add a tinted Image to one, and the buttons, bars and joystick stack those images and
 * attach their control. Which image takes presses matters throughout, so decorative children have
 * raycastTarget switched off. Builders return the component a caller is likely to go on changing,
 * and other parts are reached through its game object.
 */
#include "content/ui/UiKit.hpp"

#include <algorithm>

#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Joystick.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

namespace wr::ui {

Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
  GameObject* o = GameObject::Create(name);
  auto* canvas = o->AddComponent<Canvas>();
  // 1 scales by height alone, so a wider screen gains canvas units at the sides instead of
  // enlarging the panels.
  canvas->matchWidthOrHeight = 1.0f;
  canvas->sortingOrder = sortingOrder;
  return canvas;
}

RectTransform* Element(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                       glm::vec2 offset) {
  auto* rect = GameObject::Create(name, parent)->AddComponent<RectTransform>();
  rect->Place(anchor, size, offset);
  return rect;
}

RectTransform* Stretched(GameObject* parent, const std::string& name) {
  auto* rect = GameObject::Create(name, parent)->AddComponent<RectTransform>();
  rect->Stretch();
  return rect;
}

Image* Box(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset,
           Color color) {
  auto* image = Element(parent, name, anchor, size, offset)->gameObject().AddComponent<Image>();
  image->color = color;
  return image;
}

Image* FullPanel(GameObject* parent, const std::string& name, Color color) {
  auto* image = Stretched(parent, name)->gameObject().AddComponent<Image>();
  image->color = color;
  return image;
}

Text* Label(GameObject* parent, const std::string& name, const std::string& text, glm::vec2 anchor,
            glm::vec2 size, glm::vec2 offset, int fontSize, TextAnchor alignment, bool title) {
  auto* label = Element(parent, name, anchor, size, offset)->gameObject().AddComponent<Text>();
  label->SetText(text);
  label->fontSize = fontSize;
  label->alignment = alignment;
  label->font = title ? FontFace::Title : FontFace::Body;
  label->color = kText;
  label->raycastTarget = false;  // labels never swallow a press meant for what lies beneath
  return label;
}

Button* MakeButton(GameObject* parent, const std::string& name, const std::string& caption, glm::vec2 anchor,
                   glm::vec2 size, glm::vec2 offset, Color color) {
  Image* face = Box(parent, name, anchor, size, offset, color);
  auto* button = face->gameObject().AddComponent<Button>();
  // An empty caption creates no Text child at all. Otherwise the size follows the tighter side:
  // 300 x 100 gives min(34, 60) = 34, while 100 x 100 gives min(34, 20) = 20.
  if (!caption.empty()) {
    // One line, sized to the smaller side so a word never breaks inside a small button.
    const int fontSize = static_cast<int>(std::min(size.y * 0.34f, size.x * 0.2f));
    Text* label = Label(&face->gameObject(), "Caption", caption, {0.5f, 0.5f}, size, {0, 0}, fontSize,
                        TextAnchor::MiddleCenter, true);
    label->horizontalOverflow = HorizontalWrap::Overflow;
    // Needed because Overflow lets a long line run past the rectangle: a button 300 wide allows
    // the caption 264.
    ShrinkToFit(label, size.x * 0.88f);  // a long caption keeps a margin to the button's edges
  }
  return button;
}

Image* Bar(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset,
           Color fill) {
  Image* back = Box(parent, name, anchor, size, offset, kButtonDark);
  back->raycastTarget = false;
  // A child of the back, stretched over it, so the fill follows the bar's size. The caller gets
  // this front image to change its fill; the back is its parent.
  Image* front = FullPanel(&back->gameObject(), "Fill", fill);
  front->fillMethod = FillMethod::Horizontal;
  front->raycastTarget = false;
  return front;
}

Slider* ProgressSlider(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                       glm::vec2 offset) {
  Image* back = Box(parent, name, anchor, size, offset, kButtonDark);
  auto* slider = back->gameObject().AddComponent<Slider>();
  // Shows progress only: the player can't drag it, and its value comes from code.
  slider->interactable = false;
  Image* fill = FullPanel(&back->gameObject(), "Fill", kButton);
  fill->raycastTarget = false;
  // The slider moves the fill through this reference, so the fill has to exist before it is
  // assigned.
  slider->fillRect = Ref<RectTransform>(fill->gameObject().GetComponent<RectTransform>());
  // Sets the starting value without calling the change listeners.
  slider->SetValueWithoutNotify(0);
  return slider;
}

GameObject* MakeJoystick(GameObject* parent, const std::string& name) {
  RectTransform* stickRect = Element(parent, name, {0.0f, 0.0f}, {300, 300}, {90, 90});
  GameObject* stick = &stickRect->gameObject();
  stick->AddComponent<Image>()->color = {1, 1, 1, 0.18f};
  auto* joystick = stick->AddComponent<Joystick>();
  joystick->deadZone = 0.1f;
  Image* knob = Box(stick, "Handle", {0.5f, 0.5f}, {120, 120}, {0, 0}, {1, 1, 1, 0.6f});
  // A press on the knob must reach the disc beneath, which carries the Joystick component.
  knob->raycastTarget = false;
  joystick->handle = Ref<RectTransform>(knob->gameObject().GetComponent<RectTransform>());
  return stick;
}

// Tries one size at a time and stops at 10 even if the text is still too wide. It never raises the
// size, so a shorter text set later keeps the reduced one unless the caller resets fontSize first.
void ShrinkToFit(Text* text, float width) {
  while (text->fontSize > 10 && text->preferredWidth() > width) --text->fontSize;
}

GameObject* Hidden(GameObject* object) {
  object->SetActive(false);
  return object;
}

}  // namespace wr::ui
