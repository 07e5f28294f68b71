#pragma once
// The advert settings of data/ads.json: unit identifiers (production and test), the video
// service's game identifier, the banner switches, test mode, and the house adverts' timing.

#include <string>

#include <nlohmann/json.hpp>

#include "ads/AdsManager.hpp"
#include "platform/ads/HouseAdProvider.hpp"

namespace wr {

struct AdsData {
  std::string bannerId;            // production units
  std::string bigBannerId;
  std::string interstitialId;
  std::string rewardedId;
  std::string testBannerId;        // test units
  std::string testInterstitialId;
  std::string videoServiceGameId;  // the video service's game identifier
  bool hasBanner = false;          // bHasBanner
  bool showBannerAtStart = false;  // bShowBannerAtStart
  bool showTestAds = false;        // test mode
  HouseAdTiming house;             // seconds of the house adverts
};

struct AdsLoad {
  AdsData data;       // valid when error is empty
  std::string error;  // "ads.json: unitIds.banner: expected ..."
};

AdsLoad ParseAds(const nlohmann::json& doc);
// Reads and checks data/ads.json.
AdsLoad LoadAds();
// The game's settings, read once and kept; a refused file stops the program.
const AdsData& GameAds();

}  // namespace wr
