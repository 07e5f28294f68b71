#pragma once
// Where the play screen's controls sit: the one table the HUD and the tutorial both build their
// buttons from, so a lesson's highlight ring always circles the button it teaches, and the
// anchors every play-screen builder places elements with.

#include <glm/glm.hpp>

#include "content/ui/UiKit.hpp"

namespace wr::hud {

using namespace ui::anchor;

// One round control: its centre measured from the screen corner at `anchor`, in canvas units
// of the 1080-high reference, and its diameter.
struct Slot {
  glm::vec2 anchor;  // the screen corner it is measured from
  glm::vec2 centre;  // canvas units from that corner to the control's centre
  float size;        // diameter, canvas units
};

// The thumb's arc on the right: the claw under the thumb, the others round it.
inline constexpr Slot kClaw{kBottomRight, {-200, 200}, 230};
inline constexpr Slot kFire{kBottomRight, {-440, 150}, 160};
inline constexpr Slot kJump{kBottomRight, {-170, 450}, 160};
inline constexpr Slot kFly{kBottomRight, {-400, 390}, 150};
// Climb and descend show only in the air, where the attack buttons are hidden: they take the
// fire button's corner of the arc.
inline constexpr Slot kClimb{kBottomRight, {-620, 330}, 130};
inline constexpr Slot kDescend{kBottomRight, {-620, 170}, 130};
// Eat and drink appear at a carcass or water, left of the arc so a thumb on the claw misses them.
inline constexpr Slot kEat{kBottomRight, {-680, 150}, 160};
inline constexpr Slot kDrink{kBottomRight, {-680, 350}, 160};
// The stick on the left; its knob is this share of the base.
inline constexpr Slot kStick{kBottomLeft, {270, 270}, 340};
inline constexpr float kKnobShare = 0.42f;
// Round buttons along the top right, left of the minimap (a 22%-of-height square in the corner).
inline constexpr Slot kPause{kTopRight, {-340, -85}, 120};
inline constexpr Slot kTask{kTopRight, {-475, -85}, 120};

// On screens shorter than this (pixels) the play screen is drawn this much larger, so a phone
// held sideways keeps thumb-sized buttons and readable text.
inline constexpr int kCompactHeight = 540;
inline constexpr float kCompactBoost = 1.2f;

// The highlight ring of a lesson is this much wider than its button.
inline constexpr float kHighlightGrow = 1.3f;

// The status block at the top left: health above stamina, each a capsule with its icon.
inline constexpr glm::vec2 kBarsAt{60, -60};        // top-left corner of the block from the screen's
inline constexpr glm::vec2 kHealthSize{420, 40};    // canvas units
inline constexpr glm::vec2 kStaminaSize{360, 30};
inline constexpr float kBarGap = 26;                // between the two bars
inline constexpr float kBarIcon = 64;               // icon size, left of each bar

}  // namespace wr::hud
