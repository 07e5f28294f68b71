#include "content/ads/AdsContent.hpp"

#include "ads/AdsManager.hpp"
#include "platform/GameObject.hpp"

namespace wr {

void RegisterAdsTypes() { AdsManager::Describe(); }

void BuildAdServices() {}

GameObject* BuildRewardedAds(GameObject* canvas) { return GameObject::Create("RewardedAds", canvas); }

}  // namespace wr
