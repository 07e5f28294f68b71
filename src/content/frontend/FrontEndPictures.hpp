#pragma once
// The front end's pictures, painted by code and registered by name: the splash's title art, the
// two loading pictures, the avatar set and the menu's icons and button faces.

#include <string>
#include <vector>

namespace wr {

namespace pictures {
inline constexpr const char* kTitleArt = "fe_title_art";
inline constexpr const char* kLoadingDawn = "fe_loading_dawn";
inline constexpr const char* kLoadingNight = "fe_loading_night";
inline constexpr const char* kButton = "fe_button";          // white rounded face, 3:1, for tinting
inline constexpr const char* kButtonSquare = "fe_button_sq";  // the same face, square
inline constexpr const char* kFrame = "fe_frame_sq";          // white rounded outline, square
inline constexpr const char* kRound = "fe_round";            // white disc, for tinting
inline constexpr const char* kRing = "fe_ring";              // white ring (frames, highlights)
inline constexpr const char* kStar = "fe_star";
inline constexpr const char* kLock = "fe_lock";
inline constexpr const char* kCoin = "fe_coin";
inline constexpr const char* kGift = "fe_gift";
inline constexpr const char* kWheel = "fe_wheel";
inline constexpr const char* kGear = "fe_gear";
inline constexpr const char* kVideo = "fe_video";
inline constexpr const char* kShade = "fe_shade";            // dark at the bottom, clear at the top
}  // namespace pictures

// Paints and registers every picture unless they are registered already.
void RegisterFrontEndPictures();
// The avatar pictures' names, in avatar order.
const std::vector<std::string>& AvatarPictureNames();

}  // namespace wr
