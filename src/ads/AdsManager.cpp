#include "ads/AdsManager.hpp"

#include "platform/Reflection.hpp"

namespace wr {

void AdsManager::Describe() {
  Reflection::Class<AdsManager>("AdsManager")
      .Op("ShowInter", &AdsManager::ShowInter)
      .Op("ShowNonRewardedAd", &AdsManager::ShowNonRewardedAd)
      .Op("ShowBigBanner", &AdsManager::ShowBigBanner)
      .Op("CloseBigBanner", &AdsManager::CloseBigBanner)
      .Static("instance", &AdsManager::instance);
}

}  // namespace wr
