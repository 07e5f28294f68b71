#pragma once
// The desktop's advert provider: house adverts drawn by the game itself on a canvas above
// everything else, kept across scene loads. Banners show a strip at the top or a 300 x 250
// panel in the bottom-left corner; an interstitial covers the screen and can be closed after
// a few seconds; a rewarded advert counts down and pays when the count ends (closing it early
// pays nothing). Everything runs on real time, so adverts go on while the game is paused.
// Headless runs build the same objects, so the console can watch and press them. Answers
// queued through the scripted provider's calls still take precedence over the player.

#include <string>
#include <vector>

#include "platform/GameObject.hpp"
#include "platform/ads/ScriptedAdProvider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiTypes.hpp"

namespace wr {

// What one format of house advert shows.
struct HouseAdCreative {
  std::string headline;            // the big line
  std::string body;                // a line or two beneath it
  std::string picture;             // a registered picture, empty for none
  Color background{0.1f, 0.08f, 0.05f, 0.97f};  // the panel
  Color accent{1.0f, 0.83f, 0.2f, 1.0f};        // the headline and buttons
};

struct HouseAdLook {
  HouseAdCreative banner;        // the top strip
  HouseAdCreative largeBanner;   // the 300 x 250 panel
  HouseAdCreative interstitial;  // between plays
  HouseAdCreative rewarded;      // rewarded adverts and rewarded videos
  HouseAdCreative video;         // the plain video
  std::vector<std::string> testUnits;  // unit identifiers marked "TEST AD" (as is test mode)
};

struct HouseAdTiming {
  double loadDelay = 1.0;    // real seconds from a load to its answer
  double closeAfter = 3.0;   // real seconds before an interstitial or video can be closed
  double rewardAfter = 5.0;  // real seconds a rewarded advert must stay open to pay
  double videoLength = 5.0;  // real seconds of the plain video (closed sooner, it was skipped)
};

class HouseAdProvider : public ScriptedAdProvider {
 public:
  static constexpr int kSortingOrder = 30000;  // above every canvas of the game

  HouseAdProvider(HouseAdTiming timing, HouseAdLook look);

  const HouseAdTiming& timing() const { return timing_; }
  GameObject* canvas() const { return root_.get(); }  // "HouseAds", once an advert was drawn
  void PostUpdate() override;

 protected:
  void Present(const Showing& showing) override;
  void Dismiss(int showingId) override;
  void DrawBanner(int bannerId, AdKind kind, const std::string& unit, AdPosition position) override;
  void EraseBanner(int bannerId, bool now) override;

 private:
  struct Panel {
    int id = 0;                  // the banner's or the show's id
    AdKind kind{};               // its format
    std::string unit;            // for the test badge
    bool fullScreen = false;     // a show rather than a banner
    double openedAt = 0;         // real seconds
    bool gone = false;           // to be taken off the screen in the next frame
    Ref<GameObject> object;      // the panel, once built
    Ref<Text> countdown;         // "Reward in 5", ...
    Ref<GameObject> closeButton; // hidden until the advert may be closed
  };

  GameObject* Root();
  void Build(Panel& panel);
  void BuildBanner(Panel& panel, GameObject* root);
  void BuildFullScreen(Panel& panel, GameObject* root);
  void Tick(Panel& panel, double now);
  const HouseAdCreative& CreativeFor(AdKind kind) const;
  bool IsTestAdvert(const std::string& unit) const;

  HouseAdTiming timing_;       // seconds of each stage
  HouseAdLook look_;           // what the adverts show
  std::vector<Panel> panels_;  // on the screen, oldest first
  Ref<GameObject> root_;       // the top canvas
};

}  // namespace wr
