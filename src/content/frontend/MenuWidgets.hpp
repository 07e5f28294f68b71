#pragma once
// The front end's widgets on top of UiKit: rounded button faces, icon buttons, titles with an
// outline, dark cards, and the binding of a button to a behaviour's operation.

#include <string>

#include <glm/glm.hpp>

#include "content/ui/UiKit.hpp"
#include "platform/GameObject.hpp"
#include "platform/ui/Button.hpp"

namespace wr {

class Image;
class Text;

namespace fe {

using namespace ui::anchor;
using ui::OnPress;

// A rounded button (square face when the size is nearly square) with an outlined caption.
Button* FaceButton(GameObject* parent, const std::string& name, const std::string& caption, glm::vec2 anchor,
                   glm::vec2 size, glm::vec2 offset, Color color = ui::kButton);
// A square button with a picture above a small caption.
Button* IconButton(GameObject* parent, const std::string& name, const std::string& picture,
                   const std::string& caption, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset,
                   Color color = ui::kButtonDark);
// A picture that never takes the pointer.
Image* Picture(GameObject* parent, const std::string& name, const std::string& picture, glm::vec2 anchor,
               glm::vec2 size, glm::vec2 offset, Color tint = Color::White());
// A big outlined title.
Text* Title(GameObject* parent, const std::string& name, const std::string& text, glm::vec2 anchor, glm::vec2 size,
            glm::vec2 offset, int fontSize, Color color = ui::kGold);
// The colour of a dialog box over a dimmed screen.
inline constexpr Color kDialog{0.24f, 0.16f, 0.09f, 0.97f};
// A dark rounded card that takes the pointer (so what lies beneath is not pressed through it).
Image* Card(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset,
            Color color = ui::kPanel);
// A full-screen panel dimming what is behind it.
GameObject* Screen(GameObject* parent, const std::string& name, Color color = {0.05f, 0.04f, 0.03f, 0.78f});

}  // namespace fe
}  // namespace wr
