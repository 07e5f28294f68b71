#pragma once
// Builders of the play screen's widgets on top of UiKit: round pictogram buttons placed from
// the layout table, the cooldown sweep, lesson highlight rings, the round stick, capsule bars
// with an icon and a draining trail, and the rounded cards, icon buttons and counted rewards
// of the in-play panels.

#include <string>

#include <glm/glm.hpp>

#include "content/ui/HudLayout.hpp"
#include "content/ui/UiKit.hpp"

namespace wr {

class Button;
class Image;
class RectTransform;
class Text;

namespace ui {

// Places `rect` so the slot's centre and size hold, measured from the slot's corner.
void PlaceSlot(RectTransform& rect, const hud::Slot& slot);
// A round button whose face picture carries its pictogram.
Button* RoundButton(GameObject* parent, const std::string& name, const hud::Slot& slot, const std::string& face);
// The sweep over a round button while it recharges (a radial fill from the top), hidden.
Image* CooldownSweep(GameObject* button);
// A pulsing ring round `slot`, for a lesson to point at a button; hidden.
Image* HighlightRing(GameObject* parent, const std::string& name, const hud::Slot& slot);
// The round movement stick from the layout table.
GameObject* RoundJoystick(GameObject* parent, const std::string& name);
// A capsule bar with `icon` at its left and a trail that drains after it. `topLeft` is the
// bar's top-left corner from the parent's top-left; returns the fill.
Image* IconBar(GameObject* parent, const std::string& name, const std::string& icon, glm::vec2 topLeft,
               glm::vec2 size, Color fill);

// The in-play panels' card colour and the golden advert offer's.
inline constexpr Color kCardColor{0.24f, 0.16f, 0.09f, 0.96f};
inline constexpr Color kOfferGold{1.0f, 0.78f, 0.16f, 1.0f};

// A rounded card with a soft shadow at the centre of its parent; it takes the pointer.
Image* CardPanel(GameObject* parent, const std::string& name, glm::vec2 size, glm::vec2 offset = {0, 0},
                 Color color = kCardColor);
// A capsule (sliced), for a strip behind text or a timer.
Image* Capsule(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset,
               Color color);
// A shadowed rounded button with an icon left of its caption.
Button* PanelButton(GameObject* parent, const std::string& name, const std::string& caption,
                    const std::string& icon, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset,
                    Color color = kButton);
// The reward line of a result panel: a "REWARD" caption, a coin and the number counting up.
// The returned text (named "Reward") holds the true value and is not drawn; its child
// "Counter" shows it counting.
Text* RewardCounter(GameObject* panel, glm::vec2 offset);

}  // namespace ui
}  // namespace wr
