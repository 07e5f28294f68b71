#pragma once
// The advert settings of data/ads.json: unit identifiers (production and test), the video
// service's game identifier, the banner switches, test mode, and the house adverts' timing.

#include <string>

#include <nlohmann/json.hpp>

#include "ads/AdsManager.hpp"
#include "platform/ads/HouseAdProvider.hpp"

namespace wr {

struct AdsData {
  std::string bannerId = AdsManager::kTestBannerUnitId;              // production units
  std::string bigBannerId = AdsManager::kTestBannerUnitId;
  std::string interstitialId = AdsManager::kTestInterstitialUnitId;
  std::string rewardedId = AdsManager::kTestRewardedUnitId;
  std::string testBannerId = AdsManager::kTestBannerUnitId;          // test units
  std::string testInterstitialId = AdsManager::kTestInterstitialUnitId;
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
// The game's settings: data/ads.json, or the built-in ones (test units, no banners) when the
// file is missing or wrong, with a log line saying why.
const AdsData& GameAds();

}  // namespace wr
