#include "creature/OffsetChanger.hpp"

#include "platform/Reflection.hpp"
#include "platform/Time.hpp"
#include "platform/render/Renderer.hpp"

namespace wr {

void OffsetChanger::Describe() {
  WR_CLASS(OffsetChanger)
      .WR_FIELD(ThisBannerAd)
      .WR_FIELD(scrollSpeed)
      .WR_FIELD(TimetoRot)
      .WR_FIELD(_bStartRot);
}

void OffsetChanger::Start() { ThisBannerAd = gameObject().GetComponent<Renderer>(); }

void OffsetChanger::FixedUpdate() {
  if (_bStartRot) return;
  _bStartRot = true;
  StartRoutine(StartRot());
}

Routine OffsetChanger::StartRot() {
  while (TimetoRot >= 0) {
    TimetoRot += Time::deltaTime();
    if (ThisBannerAd) ThisBannerAd->material().mainTextureOffset = {-TimetoRot * scrollSpeed, 0.0f};
    co_await EndOfFrame{};
  }
  // Only a negative start value from the scene gets here: start afresh on the next step.
  co_await Wait{0.01};
  TimetoRot = 2.0f;
  _bStartRot = false;
}

}  // namespace wr
