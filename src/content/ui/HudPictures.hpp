#pragma once
// The play screen's pictures, painted by code and registered by name: round action-button
// faces with their pictograms baked in, the joystick's base and knob, the icons of the bars,
// timer and task button, and the rounded shapes cards and bars are sliced from.

namespace wr::hudpics {

// Action-button faces: a translucent tinted disc with a light rim and a white pictogram.
inline constexpr const char* kClaw = "hud_claw";
inline constexpr const char* kFire = "hud_fire";
inline constexpr const char* kJump = "hud_jump";
inline constexpr const char* kFly = "hud_fly";          // take off (on the ground)
inline constexpr const char* kLand = "hud_land";        // land (in the air)
inline constexpr const char* kClimb = "hud_climb";
inline constexpr const char* kDescend = "hud_descend";
inline constexpr const char* kEat = "hud_eat";
inline constexpr const char* kDrink = "hud_drink";
inline constexpr const char* kPause = "hud_pause";
inline constexpr const char* kTask = "hud_task";
inline constexpr const char* kCooldown = "hud_cooldown";  // the dark disc a radial fill cuts
inline constexpr const char* kHighlight = "hud_highlight";  // a bright ring round a lesson's button

inline constexpr const char* kStickBase = "hud_stick_base";
inline constexpr const char* kStickKnob = "hud_stick_knob";

// Icons on their own, in colour.
inline constexpr const char* kHeart = "hud_heart";
inline constexpr const char* kBolt = "hud_bolt";
inline constexpr const char* kClock = "hud_clock";
inline constexpr const char* kScroll = "hud_scroll";
inline constexpr const char* kSpark = "hud_spark";
inline constexpr const char* kArrow = "hud_arrow";     // points right; turned toward what it shows
inline constexpr const char* kBeacon = "hud_beacon";   // white disc in a ring, for tinting (objective markers)
inline constexpr const char* kTrophy = "hud_trophy";
inline constexpr const char* kSkull = "hud_skull";
inline constexpr const char* kPaw = "hud_paw";         // the kill task's tally
inline constexpr const char* kHome = "hud_home";
inline constexpr const char* kRestart = "hud_restart";
inline constexpr const char* kNext = "hud_next";
inline constexpr const char* kPlay = "hud_play";

// Sliced shapes: white, for tinting. The border of each is kSliceBorder picture pixels.
inline constexpr const char* kCard = "hud_card";    // a rounded card with a soft drop shadow
inline constexpr const char* kPill = "hud_pill";    // a capsule (bars, the timer)
inline constexpr float kCardBorder = 44;            // picture pixels of the card's corner
inline constexpr float kPillBorder = 32;            // picture pixels of the capsule's end

inline constexpr const char* kVignette = "hud_vignette";  // red at the edges, clear in the middle

// Paints and registers every picture unless they are registered already.
void RegisterHudPictures();

}  // namespace wr::hudpics
