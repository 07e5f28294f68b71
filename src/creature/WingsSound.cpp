/*
 * Footstep, roar and drink each put their clip on the one shared source and restart it, so a new
 * sound cuts off the one playing. Drinking is a timed sequence that also shows the ripple.
 */
#include "creature/WingsSound.hpp"

#include "platform/Reflection.hpp"
#include "platform/audio/AudioCodecs.hpp"
#include "platform/audio/AudioSource.hpp"

namespace wr {

void WingsSound::Describe() {
  WR_CLASS(WingsSound)
      .WR_FIELD(WingsSource)
      .WR_FIELD(FootClip)
      .WR_FIELD(WaterDrink)
      .WR_FIELD(RoarClip)
      .WR_FIELD(WaterRipple)
      .WR_OP(PayWingSound)
      .WR_OP(PayFootSound)
      .WR_OP(PayRoarSound)
      .WR_OP(PlayWaterParticle);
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

// Ripple on at 0 s, drink sound from 1 s to 2 s, ripple off at 3.5 s. The references are tested
// again after each wait because they may have gone meanwhile.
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
