#pragma once
// The advert facade and its panels: described for introspection, the run's one facade made in
// the first scene, and each scene's rewarded-advert loader with its reward panels.

namespace wr {

class GameObject;

void RegisterAdsTypes();
// Makes `AdsManager.instance` (kept across loads) from data/ads.json unless one is alive
// already; a later call is harmless.
void BuildAdServices();
// Makes the scene's rewarded-advert loader with `RewardAdPanels` and its three messages
// (reward granted, skipped, no advert) under `canvas`, and returns that object. A menu sets
// the panels' `_playerSelManager` itself (reward 3 needs it).
GameObject* BuildRewardedAds(GameObject* canvas);

}  // namespace wr
