#pragma once
// Small builders for the panels content makes: each makes one named element under a parent and
// returns its main component, so a layout reads as a list of elements.

#include <string>

#include <glm/glm.hpp>

#include "platform/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/UiTypes.hpp"

namespace wr {

class Canvas;
class Image;
class RectTransform;
class Slider;
class Text;
enum class TextAnchor;

namespace ui {

// Anchor points of a parent rectangle, as fractions ((0,0) = bottom-left): the one set every
// builder places elements with (the HUD, the front end and the economy panels bring it in with
// `using namespace ui::anchor`).
namespace anchor {
inline constexpr glm::vec2 kBottomLeft{0, 0}, kBottomRight{1, 0}, kTopLeft{0, 1}, kTopRight{1, 1};
inline constexpr glm::vec2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kCentre{0.5f, 0.5f}, kLeft{0, 0.5f}, kRight{1, 0.5f};
}  // namespace anchor

// Runs `op` of the live `target` when the button is pressed (nothing once it is gone).
template <class T>
void OnPress(Button* button, T* target, void (T::*op)()) {
  Ref<T> ref(target);
  button->onClick.AddListener([ref, op] {
    if (T* t = ref.get()) (t->*op)();
  });
}

// The game's palette: warm savannah colours on dark translucent panels.
inline constexpr Color kPanel{0.08f, 0.06f, 0.04f, 0.82f};
inline constexpr Color kButton{0.93f, 0.62f, 0.18f, 1.0f};
inline constexpr Color kButtonDark{0.35f, 0.22f, 0.10f, 0.9f};
inline constexpr Color kText{1.0f, 0.97f, 0.9f, 1.0f};
inline constexpr Color kGold{1.0f, 0.83f, 0.2f, 1.0f};
inline constexpr Color kRed{0.85f, 0.12f, 0.1f, 1.0f};
inline constexpr Color kGreen{0.35f, 0.8f, 0.3f, 1.0f};
inline constexpr Color kBlue{0.25f, 0.6f, 0.95f, 1.0f};

// A root canvas on the 1920 x 1080 reference, following the screen's height.
Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0);

// An empty element placed at `anchor` of its parent with a size and offset in canvas units.
RectTransform* Element(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                       glm::vec2 offset = glm::vec2(0.0f));
// An element covering its whole parent.
RectTransform* Stretched(GameObject* parent, const std::string& name);

Image* Box(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset,
           Color color);
Image* FullPanel(GameObject* parent, const std::string& name, Color color);
Text* Label(GameObject* parent, const std::string& name, const std::string& text, glm::vec2 anchor,
            glm::vec2 size, glm::vec2 offset, int fontSize, TextAnchor alignment, bool title = false);
// A button with a centred caption (empty for none).
Button* MakeButton(GameObject* parent, const std::string& name, const std::string& caption, glm::vec2 anchor,
                   glm::vec2 size, glm::vec2 offset, Color color = kButton);
// A horizontal bar: a dark back and a filled front image, returned.
Image* Bar(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset,
           Color fill);
// A slider 0..1 with a back and a fill child.
Slider* ProgressSlider(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                       glm::vec2 offset);

// The on-screen stick at the bottom-left: a translucent disc with its knob, 300 units wide.
GameObject* MakeJoystick(GameObject* parent, const std::string& name);

GameObject* Hidden(GameObject* object);  // switches it off and returns it

// Lowers the text's size until its longest line is no wider than `width` canvas units.
void ShrinkToFit(Text* text, float width);

}  // namespace ui
}  // namespace wr
