#include "ads/BannerInset.hpp"

#include "ads/AdsManager.hpp"
#include "platform/Reflection.hpp"
#include "platform/render/Minimap.hpp"
#include "platform/ui/RectTransform.hpp"

namespace wr {

namespace {

bool AtTopEdge(const RectTransform& r) { return r.anchorMin.y == 1.0f && r.anchorMax.y == 1.0f; }

// A rectangle that fills its parent shares the screen's top edge when its parent does.
bool FillsParent(const RectTransform& r) {
  return r.anchorMin == glm::vec2(0.0f) && r.anchorMax == glm::vec2(1.0f) && r.sizeDelta.y == 0.0f &&
         r.anchoredPosition.y == 0.0f;
}

}  // namespace

void BannerInset::Describe() {
  WR_CLASS(BannerInset)
      .WR_FIELD(height)
      .WR_FIELD(referenceHeight)
      .WR_FIELD(map)
      .WR_FIELD(applied);
}

bool BannerInset::TopBannerShown() {
  const AdsManager* ads = AdsManager::instance.get();
  return ads && ads->bannerView && ads->bannerView->IsShown();
}

// After every frame's updates, so a banner that loaded this frame clears the row before drawing.
void BannerInset::LateUpdate() {
  const float wanted = TopBannerShown() ? height : 0.0f;
  if (wanted == applied) return;
  StepDown(wanted - applied);
  applied = wanted;
}

void BannerInset::StepDown(float delta) {
  StepDownUnder(gameObject(), delta);
  if (!map) return;
  if (mapMargin_ < 0) mapMargin_ = map->marginFraction;
  map->marginFraction = mapMargin_ + applied / referenceHeight + delta / referenceHeight;
}

void BannerInset::StepDownUnder(GameObject& parent, float delta) {
  for (const auto& child : parent.children()) {
    auto* rect = child->GetComponent<RectTransform>();
    if (!rect) continue;
    if (AtTopEdge(*rect))
      rect->anchoredPosition.y -= delta;
    else if (FillsParent(*rect))
      StepDownUnder(*child, delta);
  }
}

}  // namespace wr
