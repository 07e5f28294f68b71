/*
 * Assembles the play screen's widgets from the plain boxes, panels and labels of UiKit and the
 * menu widgets, giving them pictures by name and attaching the behaviours that move them. The
 * builders return the part a caller goes on to drive: the button, the fill, the text or the
 * stick's object. Decorative parts have raycastTarget switched off so that presses reach the
 * control beneath. Sweeps and highlight rings start hidden, and the caller has to show them.
 */
#include "content/ui/HudKit.hpp"

#include <algorithm>

#include "content/frontend/FrontEndPictures.hpp"
#include "content/frontend/MenuWidgets.hpp"
#include "content/ui/HudMotion.hpp"
#include "content/ui/HudPictures.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Joystick.hpp"
#include "platform/ui/Outline.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace wr::ui {

// The slot gives a centre, but the offset passed on belongs to the control's own corner on the
// anchor's side, half a size away. With anchor (1, 0), centre (-200, 200) and size 230 the shift
// is (115, -115), which gives (-85, 85).
void PlaceSlot(RectTransform& rect, const hud::Slot& slot) {
  const glm::vec2 size(slot.size);
  rect.Place(slot.anchor, size, slot.centre + size * (slot.anchor - 0.5f));
}

Button* RoundButton(GameObject* parent, const std::string& name, const hud::Slot& slot, const std::string& face) {
  Image* image = Box(parent, name, slot.anchor, glm::vec2(slot.size), {0, 0}, Color::White());
  // Replaces the zero offset given to Box, which knows nothing of slot centres.
  PlaceSlot(*image->gameObject().GetComponent<RectTransform>(), slot);
  image->picture = face;
  return image->gameObject().AddComponent<Button>();
}

Image* CooldownSweep(GameObject* button) {
  Image* fill = FullPanel(button, "Fill", Color::White());
  fill->picture = hudpics::kCooldown;
  fill->fillMethod = FillMethod::Radial360;
  fill->fillOrigin = 2;
  // The sweep covers the whole button and would otherwise take its presses.
  fill->raycastTarget = false;
  Hidden(&fill->gameObject());
  return fill;
}

Image* HighlightRing(GameObject* parent, const std::string& name, const hud::Slot& slot) {
  // Only the copy's size grows, so the ring keeps the button's centre: 230 becomes 299.
  hud::Slot ring = slot;
  ring.size *= hud::kHighlightGrow;
  Image* image = Box(parent, name, slot.anchor, glm::vec2(ring.size), {0, 0}, Color::White());
  PlaceSlot(*image->gameObject().GetComponent<RectTransform>(), ring);
  image->picture = hudpics::kHighlight;
  image->raycastTarget = false;
  image->gameObject().AddComponent<Pulse>()->amplitude = 0.1f;
  Hidden(&image->gameObject());
  return image;
}

GameObject* RoundJoystick(GameObject* parent, const std::string& name) {
  Image* base = Box(parent, name, hud::kStick.anchor, glm::vec2(hud::kStick.size), {0, 0}, Color::White());
  PlaceSlot(*base->gameObject().GetComponent<RectTransform>(), hud::kStick);
  base->picture = hudpics::kStickBase;
  GameObject* stick = &base->gameObject();
  auto* joystick = stick->AddComponent<Joystick>();
  joystick->deadZone = 0.1f;
  // With a base of 340 the knob is 142.8 across. A travel of 0.58 of the 170 radius is 98.6, and
  // the knob's own radius of 71.4 brings its edge exactly to 170.
  joystick->handleRange = 1.0f - hud::kKnobShare;  // the knob stays inside the rim
  const float knob = hud::kStick.size * hud::kKnobShare;
  Image* handle = Box(stick, "Handle", {0.5f, 0.5f}, {knob, knob}, {0, 0}, Color::White());
  handle->picture = hudpics::kStickKnob;
  handle->raycastTarget = false;
  joystick->handle = Ref<RectTransform>(handle->gameObject().GetComponent<RectTransform>());
  return stick;
}

namespace {
void Slice(Image* image, const char* picture, float border, float units) {
  image->picture = picture;
  image->sliceBorder = border;
  image->sliceUnits = units;
}
}  // namespace

// The block starts at the icon's left edge, with the bar moved right and centred on the icon's
// height. For a bar 40 high and an icon of 64 the bar moves by (44.8, -12), and the icon is then
// set back by the same 44.8.
Image* IconBar(GameObject* parent, const std::string& name, const std::string& icon, glm::vec2 topLeft,
               glm::vec2 size, Color fill) {
  const float icon_ = hud::kBarIcon;
  // The icon overlaps the bar's left end, as the genre draws it.
  Image* back = Box(parent, name, hud::kTopLeft, size, topLeft + glm::vec2(icon_ * 0.7f, -(icon_ - size.y) * 0.5f),
                    {0.1f, 0.06f, 0.03f, 0.6f});
  back->raycastTarget = false;
  Slice(back, hudpics::kPill, hudpics::kPillBorder, size.y * 0.5f);
  // Added before the fill so that it lies behind it and shows only where the fill has shrunk.
  Image* trail = FullPanel(&back->gameObject(), "Trail", {1.0f, 0.95f, 0.85f, 0.85f});
  Slice(trail, hudpics::kPill, hudpics::kPillBorder, size.y * 0.5f);
  trail->fillMethod = FillMethod::Horizontal;
  trail->raycastTarget = false;
  Image* front = FullPanel(&back->gameObject(), "Fill", fill);
  Slice(front, hudpics::kPill, hudpics::kPillBorder, size.y * 0.5f);
  front->fillMethod = FillMethod::Horizontal;
  front->raycastTarget = false;
  // The trail reads the fill by itself, so callers set the fill amount of the returned image and
  // nothing else.
  trail->gameObject().AddComponent<BarTrail>()->target = front;
  Image* mark = Box(&back->gameObject(), "Icon", hud::kLeft, {icon_, icon_}, {-icon_ * 0.7f, 0}, Color::White());
  mark->picture = icon;
  mark->raycastTarget = false;
  return front;
}

Image* CardPanel(GameObject* parent, const std::string& name, glm::vec2 size, glm::vec2 offset, Color color) {
  Image* card = Box(parent, name, hud::kCentre, size, offset, color);
  Slice(card, hudpics::kCard, hudpics::kCardBorder, 48);
  return card;
}

Image* Capsule(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset,
               Color color) {
  Image* pill = Box(parent, name, anchor, size, offset, color);
  // Slice units of half the height make the ends half circles: a strip 120 high gets 60.
  Slice(pill, hudpics::kPill, hudpics::kPillBorder, size.y * 0.5f);
  pill->raycastTarget = false;
  return pill;
}

Button* PanelButton(GameObject* parent, const std::string& name, const std::string& caption,
                    const std::string& icon, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset, Color color) {
  Button* button = fe::FaceButton(parent, name, caption, anchor, size, offset, color);
  if (icon.empty()) return button;
  // For a 400 by 100 button the icon is 50 across at x 41.5, and the caption narrows to 322 and
  // moves 34 right to clear it.
  const float side = size.y * 0.5f;
  const float shift = side * 0.6f;
  fe::Picture(&button->gameObject(), "Icon", icon, hud::kLeft, {side, side}, {side * 0.55f + 14, 3});
  // The caption is found by its object name; without one the button keeps its layout.
  if (GameObject* label = button->gameObject().FindChild("Caption")) {
    auto* rect = label->GetComponent<RectTransform>();
    rect->sizeDelta = {size.x - side - 28, size.y};
    rect->anchoredPosition = {shift + 4, 3};
  }
  return button;
}

Text* RewardCounter(GameObject* panel, glm::vec2 offset) {
  Image* strip = Capsule(panel, "RewardStrip", hud::kCentre, {560, 120}, offset, {0, 0, 0, 0.35f});
  GameObject* s = &strip->gameObject();
  Text* caption = Label(s, "RewardLabel", "REWARD", hud::kLeft, {190, 60}, {40, 0}, 34, TextAnchor::MiddleLeft, true);
  caption->color = {1.0f, 0.93f, 0.8f, 0.9f};
  caption->gameObject().GetComponent<RectTransform>()->pivot = {0, 0.5f};
  fe::Picture(s, "Coin", pictures::kCoin, hud::kCentre, {76, 76}, {-10, 0});
  // The true value, which the result sequence writes; the counter draws it.
  Text* value = Label(panel, "Reward", "0", hud::kCentre, {230, 90}, offset + glm::vec2(150, 0), 64,
                      TextAnchor::MiddleLeft, true);
  // Made transparent rather than inactive, since deactivating it would also take its child, the
  // counter, off the screen.
  value->color = Color::Clear();
  Text* counter = fe::Title(&value->gameObject(), "Counter", "0", hud::kCentre, {230, 90}, {0, 0}, 64, ui::kGold);
  counter->alignment = TextAnchor::MiddleLeft;
  counter->horizontalOverflow = HorizontalWrap::Wrap;
  counter->gameObject().AddComponent<CountUp>()->source = value;
  return value;
}

}  // namespace wr::ui
