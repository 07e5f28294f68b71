/*
 * Builds the menu's widgets by letting UiKit make the object and then changing its parts: a
 * picture for the face, an outline for the text, sizes worked out from the widget's own. Nothing
 * is kept between calls, and the widget returned can still be changed by the caller. IconButton
 * gets its icon from Picture, while captions and titles share one outline helper.
 */
#include "content/frontend/MenuWidgets.hpp"

#include <algorithm>
#include <cmath>

#include "content/frontend/FrontEndPictures.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Outline.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace wr::fe {

namespace {

void Outlined(Text* text, float distance) {
  auto* outline = text->gameObject().AddComponent<Outline>();
  outline->effectColor = {0.12f, 0.06f, 0.02f, 0.85f};
  outline->effectDistance = {distance, -distance};
}

}  // namespace

Button* FaceButton(GameObject* parent, const std::string& name, const std::string& caption, glm::vec2 anchor,
                   glm::vec2 size, glm::vec2 offset, Color color) {
  Button* button = ui::MakeButton(parent, name, caption, anchor, size, offset, color);
  auto* face = button->gameObject().GetComponent<Image>();
  // The square face serves widths under 1.6 times the height: 300 by 200 is square (300 < 320),
  // 320 by 100 is not.
  face->picture = size.x < size.y * 1.6f ? pictures::kButtonSquare : pictures::kButton;
  // A button without a Caption child is left as it is, with no outline and no lift.
  if (GameObject* label = button->gameObject().FindChild("Caption")) {
    auto* text = label->GetComponent<Text>();
    Outlined(text, 2.0f);
    label->GetComponent<RectTransform>()->anchoredPosition = {0, 3};  // sits on the face, above its lip
  }
  return button;
}

Button* IconButton(GameObject* parent, const std::string& name, const std::string& picture,
                   const std::string& caption, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset, Color color) {
  Button* button = ui::MakeButton(parent, name, "", anchor, size, offset, color);
  button->gameObject().GetComponent<Image>()->picture = pictures::kButtonSquare;
  GameObject* face = &button->gameObject();
  // A caption takes room from the icon: on a 200 by 200 button the icon is 140 when alone, but 112
  // and raised by 20 above a caption.
  const float icon = std::min(size.x, size.y) * (caption.empty() ? 0.7f : 0.56f);
  Picture(face, "Icon", picture, kCentre, {icon, icon}, {0, caption.empty() ? 4.0f : size.y * 0.1f});
  if (!caption.empty()) {
    Text* label = ui::Label(face, "Caption", caption, kBottom, {size.x, size.y * 0.3f}, {0, size.y * 0.05f},
                            static_cast<int>(size.y * 0.17f), TextAnchor::MiddleCenter, true);
    // The caption stays on one line and is shrunk to 92 percent of the button instead, 184 on one
    // 200 wide.
    label->horizontalOverflow = HorizontalWrap::Overflow;
    ui::ShrinkToFit(label, size.x * 0.92f);
    Outlined(label, 2.0f);
  }
  return button;
}

Image* Picture(GameObject* parent, const std::string& name, const std::string& picture, glm::vec2 anchor,
               glm::vec2 size, glm::vec2 offset, Color tint) {
  Image* image = ui::Box(parent, name, anchor, size, offset, tint);
  image->picture = picture;
  // A press on an icon has to reach the button beneath it.
  image->raycastTarget = false;
  return image;
}

Text* Title(GameObject* parent, const std::string& name, const std::string& text, glm::vec2 anchor, glm::vec2 size,
            glm::vec2 offset, int fontSize, Color color) {
  Text* title = ui::Label(parent, name, text, anchor, size, offset, fontSize, TextAnchor::MiddleCenter, true);
  title->color = color;
  title->horizontalOverflow = HorizontalWrap::Overflow;
  // The outline grows with the type: size 190 gives 7.9, rounded to 8, and size 52 gives 2, which
  // is also the least.
  Outlined(title, std::max(2.0f, std::round(static_cast<float>(fontSize) / 24.0f)));
  return title;
}

// A card longer than 520 on either side keeps the plain box, as the 1000 by 760 avatar dialog
// does.
Image* Card(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset,
            Color color) {
  Image* card = ui::Box(parent, name, anchor, size, offset, color);
  // Rounded faces only for small cards: stretched over a big one their corners would balloon.
  if (std::max(size.x, size.y) <= 520.0f) card->picture = size.x < size.y * 1.6f ? pictures::kButtonSquare : pictures::kButton;
  return card;
}

GameObject* Screen(GameObject* parent, const std::string& name, Color color) {
  return &ui::FullPanel(parent, name, color)->gameObject();
}

}  // namespace wr::fe
