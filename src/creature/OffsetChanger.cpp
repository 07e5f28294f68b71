#include "creature/OffsetChanger.hpp"

#include "platform/Reflection.hpp"
#include "platform/Time.hpp"
#include "platform/render/Renderer.hpp"

namespace wr {

void OffsetChanger::Describe() {
  Reflection::Class<OffsetChanger>("OffsetChanger")
      .Field("ThisBannerAd", &OffsetChanger::ThisBannerAd)
      .Field("scrollSpeed", &OffsetChanger::scrollSpeed)
      .Field("TimetoRot", &OffsetChanger::TimetoRot)
      .Field("_bStartRot", &OffsetChanger::_bStartRot);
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
