/*
 * Sets up an engine with a scripted or house provider and offers helpers to build the advert
 * facade and step time. SetUp asks the derived fixture for its provider, adds it to the engine's
 * systems and installs the same object for both service slots, so one object records the requests
 * of both. A test then calls MakeFacade and moves everything on with Run.
 */
#pragma once
// A bare engine with a scripted advert provider installed, and the advert facade made the way
// content makes it.

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "ads/AdsManager.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/MemoryPrefs.hpp"
#include "platform/Time.hpp"
#include "platform/ads/AdServices.hpp"
#include "platform/ads/ScriptedAdProvider.hpp"

namespace wr::test {

template <class Provider = ScriptedAdProvider>
class AdsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefs::Current().SetInt("firstTimeUpdate", 1);
    engine.AddSystem(&provider());
    AdServices::Install(&provider(), &provider());
  }

  // The derived fixture holds the provider as a member. This is first called from SetUp, when the
  // whole object is already constructed.
  virtual Provider& provider() = 0;

  void Run(double seconds) {
    // Rounds to whole 60 Hz frames, so Run(0.1) is 6 frames and Run(0.05) is 3.
    const long long frames = std::llround(seconds * 60.0);
    for (long long i = 0; i < frames; ++i) engine.Frame(1.0 / 60.0);
  }

  AdsManager* MakeFacade(bool testAds, bool hasBanner = true, bool bannerAtStart = false) {
    BuildScope scope;
    auto* ads = GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    ads->BannerAdId = "prod/banner";
    ads->BigBannerAdId = "prod/big";
    ads->InterstitialAdId = "prod/inter";
    ads->testBannerAdId = "test/banner";
    ads->testInterstitialAdId = "test/inter";
    ads->VideoServiceId = "game-1";
    ads->showTestAds = testAds;
    ads->bHasBanner = hasBanner;
    ads->bShowBannerAtStart = bannerAtStart;
    return ads;
  }

  Engine engine;
};

}  // namespace wr::test
