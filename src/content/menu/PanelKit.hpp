#pragma once
// What the economy panels share: button wiring to behaviour operations, pop-up boxes over a
// dimmed screen, the rewarded-advert buttons, and the pictures the panels draw with.

#include <string>

#include <glm/glm.hpp>

#include "content/ui/UiKit.hpp"
#include "platform/GameObject.hpp"
#include "platform/ui/Button.hpp"

namespace wr {
class PlayerSelManager;
}

namespace wr::econ {

using namespace ui::anchor;
using ui::OnPress;

// A pop-up: a dimming layer over the whole parent (it takes every press outside the box) and
// a box in its middle. Hidden; the returned object is the layer, the box is its child "Box".
GameObject* Popup(GameObject* parent, const std::string& name, glm::vec2 size);
GameObject* PopupBox(GameObject* popup);
// A button that hides `target` (and plays the click).
Button* CloseButton(GameObject* parent, const std::string& name, const std::string& caption, glm::vec2 anchor,
                    glm::vec2 size, glm::vec2 offset, GameObject* target);
// A button that asks the scene's rewarded-advert loader for the advert of reward `reward`.
void OnPressShowRewardedAd(Button* button, int reward);
// The same for reward 3, whose payment counts toward the creature on `selection`'s stand: the
// loader's reward panels are pointed at it when nobody has done so.
void OnPressShowUnlockAd(Button* button, PlayerSelManager* selection);
// A square picture element that takes no presses.
GameObject* PictureBox(GameObject* parent, const std::string& name, const std::string& picture, glm::vec2 anchor,
                    glm::vec2 size, glm::vec2 offset);

// The panels' pictures (coins, experience, lock, tick, chest, wheel parts), registered once.
void RegisterEconomyPictures();
// The wheel of `count` segments, segment i centred i segments clockwise from the top.
std::string WheelPicture(int count);

}  // namespace wr::econ
