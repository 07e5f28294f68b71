/*
 * Makes the advert objects and fills them from the settings that GameAds() returns.
 * BuildAdServices creates the single AdsManager and copies the unit identifiers and switches into
 * it, while BuildRewardedAds puts a loader and the reward panels together on one stretched object
 * under the given canvas. Neither builder calls the other; what they share is GameAds().
 */
#include "content/ads/AdsContent.hpp"

#include "ads/AdsManager.hpp"
#include "ads/BannerInset.hpp"
#include "ads/GAManager.hpp"
#include "ads/RewardedAdManager.hpp"
#include "content/ads/AdsData.hpp"
#include "content/ui/UiKit.hpp"
#include "economy/RewardAdPanels.hpp"
#include "platform/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace wr {

namespace {

// A message box in the middle of the screen that never takes a press.
GameObject* Message(GameObject* parent, const char* name, const char* text, Color colour) {
  // The label is 40 units narrower and 10 lower than the box, which leaves margins of 20 at the
  // sides and 5 above and below. All messages use this same spot, so two shown together would
  // overlap.
  Image* box = ui::Box(parent, name, {0.5f, 0.5f}, {1000, 150}, {0, 260}, ui::kPanel);
  box->raycastTarget = false;
  Text* label = ui::Label(&box->gameObject(), "Text", text, {0.5f, 0.5f}, {960, 140}, {0, 0}, 48,
                          TextAnchor::MiddleCenter, true);
  label->color = colour;
  return ui::Hidden(&box->gameObject());
}

}  // namespace

void RegisterAdsTypes() {
  AdsManager::Describe();
  BannerInset::Describe();
  RewardedAdManager::Describe();
  GAManager::Describe();
  RewardAdPanels::Describe();
}

void BuildAdServices() {
  if (AdsManager::instance) return;
  const AdsData& d = GameAds();
  auto* ads = GameObject::Create("AdsManager")->AddComponent<AdsManager>();
  ads->BannerAdId = d.bannerId;
  ads->BigBannerAdId = d.bigBannerId;
  ads->InterstitialAdId = d.interstitialId;
  ads->testBannerAdId = d.testBannerId;
  ads->testInterstitialAdId = d.testInterstitialId;
  ads->VideoServiceId = d.videoServiceGameId;
  ads->bHasBanner = d.hasBanner;
  ads->bShowBannerAtStart = d.showBannerAtStart;
  ads->showTestAds = d.showTestAds;
}

GameObject* BuildRewardedAds(GameObject* canvas) {
  GameObject* o = &ui::Stretched(canvas, "RewardedAds")->gameObject();
  auto* loader = o->AddComponent<RewardedAdManager>();
  loader->rewardedAdId = GameAds().rewardedId;
  auto* panels = o->AddComponent<RewardAdPanels>();
  panels->Reward = Message(o, "RewardMessage", "REWARD GRANTED!", ui::kGold);
  panels->Skipped = Message(o, "SkippedMessage", "Advert skipped: no reward this time", ui::kText);
  panels->Failed = Message(o, "FailedMessage", "No advert to show right now. Try again later!", ui::kText);
  // This message belongs to the loader, unlike the three above, which the panels hold.
  loader->NotReadyMessage = Message(o, "NotReadyMessage", "The advert is still loading. Try again in a moment!",
                                    ui::kText);
  return o;
}

}  // namespace wr
