#include "creature/WingsSound.hpp"

#include "platform/Reflection.hpp"
#include "platform/audio/AudioCodecs.hpp"
#include "platform/audio/AudioSource.hpp"

namespace wr {

void WingsSound::Describe() {
  Reflection::Class<WingsSound>("WingsSound")
      .Field("WingsSource", &WingsSound::WingsSource)
      .Field("FootClip", &WingsSound::FootClip)
      .Field("WaterDrink", &WingsSound::WaterDrink)
      .Field("RoarClip", &WingsSound::RoarClip)
      .Field("WaterRipple", &WingsSound::WaterRipple)
      .Op("PayWingSound", &WingsSound::PayWingSound)
      .Op("PayFootSound", &WingsSound::PayFootSound)
      .Op("PayRoarSound", &WingsSound::PayRoarSound)
      .Op("PlayWaterParticle", &WingsSound::PlayWaterParticle);
}

void WingsSound::PayWingSound() {
  if (WingsSource) WingsSource->Play();
}

void WingsSound::PlayClip(const ClipRef& clip) {
  if (!WingsSource) return;
  WingsSource->clip = clip;
  WingsSource->Play();
}

void WingsSound::PayFootSound() { PlayClip(FootClip); }
void WingsSound::PayRoarSound() { PlayClip(RoarClip); }
void WingsSound::PlayWaterParticle() { StartRoutine(ParticleCo()); }

Routine WingsSound::ParticleCo() {
  if (WaterRipple) WaterRipple->SetActive(true);
  co_await Wait{1.0};
  if (WingsSource) {
    WingsSource->clip = WaterDrink;
    WingsSource->volume = 0.2f;
    WingsSource->Play();
  }
  co_await Wait{1.0};
  if (WingsSource) {
    WingsSource->volume = 0.5f;
    WingsSource->Stop();
  }
  co_await Wait{1.5};
  if (WaterRipple) WaterRipple->SetActive(false);
}

// The sequence ends with the object; the ripple must not stay behind in the water.
void WingsSound::OnDisable() {
  if (WaterRipple) WaterRipple->SetActive(false);
}

}  // namespace wr
