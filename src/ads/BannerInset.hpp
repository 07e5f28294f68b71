#pragma once
// Keeps a screen's top row clear of the top banner. While the advert facade has a banner on
// the screen, every element anchored to the top edge of the screen under this object steps
// down by the strip's height (and a minimap in a top corner with it); when the banner goes,
// they step back. Elements anchored elsewhere, and the insides of centred panels, stay put.

#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"
#include "platform/ads/AdTypes.hpp"

namespace wr {

class Minimap;
class RectTransform;

class BannerInset : public Behaviour {
 public:
  float height = kAdaptiveBannerHeight;  // canvas units the top row steps down by (1080-high reference)
  float referenceHeight = 1080.0f;       // canvas units of the screen's height, to move the minimap alike
  Ref<Minimap> map;                      // optional: a minimap in a top corner
  float applied = 0.0f;                  // canvas units the top row is stepped down now

  // True while the run's top banner is loaded and on the screen.
  static bool TopBannerShown();

  static void Describe();
  void LateUpdate() override;

 private:
  void StepDown(float delta);
  void StepDownUnder(GameObject& parent, float delta);
  float mapMargin_ = -1.0f;  // the minimap's own margin (share of the screen height); -1 until read
};

}  // namespace wr
