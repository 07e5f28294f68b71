#pragma once
// The one face of the advertising services. The game asks it for adverts at fixed moments; with
// no live instance (or no advert ready) the game simply goes on without one.

#include "platform/Behaviour.hpp"

namespace wr {

class AdsManager : public Behaviour {
 public:
  static inline Ref<AdsManager> instance;  // the live facade, kept across loads; empty until made

  virtual void ShowInter() {}          // an interstitial advert
  virtual void ShowNonRewardedAd() {}  // the video service's plain advert
  virtual void ShowBigBanner() {}      // the large banner of the pause screen
  virtual void CloseBigBanner() {}

  static void Describe();
};

}  // namespace wr
