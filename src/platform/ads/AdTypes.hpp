#pragma once
// The words both advertising services speak: requests, banner sizes and places, rewards, and
// the video service's error and completion kinds.

#include <string>

namespace wr {

// A default advert request: no keywords, no targeting, nothing personal.
struct AdRequest {};

enum class AdSize {
  AnchoredAdaptive,  // a strip across the full screen width, sized for the current orientation
  MediumRectangle,   // 300 x 250 advert units (the large banner)
};

enum class AdPosition { Top, Bottom, BottomLeft };

// Height of the adaptive strip in canvas units of the game's 1080-high reference: what a
// top banner takes from the screen, and what the game's top row steps down while one shows.
inline constexpr float kAdaptiveBannerHeight = 100.0f;

// What a rewarded advert says the player earned; the game pays by its own reward numbers.
struct AdReward {
  std::string type = "coins";  // the reward's kind as the advert's unit declares it
  double amount = 1;           // how many of it
};

// Why the video service refused an initialization, a load or a show.
enum class VideoError { NotInitialized, InvalidArgument, NoFill, NetworkError, NotReady, Internal };
const char* VideoErrorName(VideoError error);  // "NETWORK_ERROR", ...

// How a shown video ended.
enum class VideoShowState { Skipped, Completed, Unknown };
const char* VideoShowStateName(VideoShowState state);  // "SKIPPED", "COMPLETED", "UNKNOWN"

}  // namespace wr
