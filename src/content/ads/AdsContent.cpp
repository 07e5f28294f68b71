#include "content/ads/AdsContent.hpp"

#include "ads/AdsManager.hpp"

namespace wr {

void RegisterAdsTypes() { AdsManager::Describe(); }

}  // namespace wr
