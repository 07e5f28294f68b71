// The advertising services in a run: the house-advert provider in the frame (banners, the
// pause screen's large banner, interstitials and rewarded adverts drawn by the game), and the
// console's words that script it and read what it did.
//
//   ads network on|off          the device's network reachability from now on
//   ads next load ok|fail       the answer to the next advert load (then loads succeed again)
//   ads next show earn|close|fail
//                               the next full-screen advert is at once watched to the end,
//                               closed early, or cannot be shown; without one the player
//                               (or `press **/HouseAds/.../CloseButton`) decides
//   ads shown KIND              adverts of KIND on the screen now
//   ads requests KIND           loads of KIND asked for so far
//   ads unit KIND               the unit identifier (or placement) of the latest load of KIND
//   network                     whether the network is reachable
//
// KIND is banner, largebanner, interstitial, rewarded, video or rewardedvideo.
#include <memory>

#include "app/ConsoleWords.hpp"
#include "app/Game.hpp"
#include "app/Services.hpp"
#include "content/ads/AdsData.hpp"
#include "content/ads/HouseAdArt.hpp"
#include "platform/ads/AdServices.hpp"
#include "platform/ads/HouseAdProvider.hpp"

namespace wr {

using namespace consolewords;

namespace {

Fault Provider(ScriptedAdProvider*& out) {
  return Require(ScriptedAdProvider::Find(), out, "ads: no advert provider runs in this game");
}

Fault Next(const std::vector<Word>& a) {
  const char* usage = "usage: ads next load ok|fail | ads next show earn|close|fail";
  if (a.size() != 3) return {usage};
  ScriptedAdProvider* p;
  if (Fault f = Provider(p)) return f;
  const std::string& what = a[1].text;
  const std::string& answer = a[2].text;
  if (what == "load" && (answer == "ok" || answer == "fail")) {
    p->QueueLoad(answer == "ok" ? AdLoadOutcome::Ok : AdLoadOutcome::Fail);
  } else if (what == "show" && answer == "earn") {
    p->QueueShow(AdShowOutcome::Earn);
  } else if (what == "show" && answer == "close") {
    p->QueueShow(AdShowOutcome::Close);
  } else if (what == "show" && answer == "fail") {
    p->QueueShow(AdShowOutcome::Fail);
  } else {
    return {usage};
  }
  return {};
}

}  // namespace

void InstallAdsServices(Game& game) {
  auto provider = std::make_unique<HouseAdProvider>(GameAds().house, MakeHouseAdLook());
  HouseAdProvider& installed = *provider;
  game.AddSystem(std::move(provider));
  AdServices::Install(&installed, &installed);
}

void AddAdsConsole(ScenarioConsole& console) {
  console.AddCommand("ads", [](const std::vector<Word>& a) -> Fault {
    if (!a.empty() && a[0].text == "next") return Next(a);
    if (a.size() == 2 && a[0].text == "network" && (a[1].text == "on" || a[1].text == "off")) {
      AdServices::SetNetworkReachable(a[1].text == "on");
      return {};
    }
    return {"usage: ads network on|off | ads next load ok|fail | ads next show earn|close|fail"};
  });
  console.AddExpression("ads", 2, [](const std::vector<Word>& a, Value& out) -> Fault {
    AdKind kind;
    if (!ParseAdKind(a[1].text, kind))
      return {"ads: unknown kind '" + a[1].text + "' (banner, largebanner, interstitial, rewarded, video, rewardedvideo)"};
    ScriptedAdProvider* p;
    if (Fault f = Provider(p)) return f;
    if (a[0].text == "shown") out = p->OnScreen(kind);
    else if (a[0].text == "requests") out = p->RequestCount(kind);
    else if (a[0].text == "unit") out = p->LastUnit(kind);
    else return {"ads: expected shown, requests or unit, got '" + a[0].text + "'"};
    return {};
  });
  console.AddExpression("network", 0, [](const std::vector<Word>&, Value& out) -> Fault {
    out = AdServices::NetworkReachable();
    return {};
  });
}

}  // namespace wr
