#pragma once
// Sounds a winged creature's clips call through animation events: the wing beat, a footstep,
// the roar, and the ripple and sound of drinking. They share one source, which keeps its clip
// (and, after a drink, its volume) between calls.

#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"
#include "platform/audio/AudioClip.hpp"

namespace wr {

class AudioSource;

class WingsSound : public Behaviour {
 public:
  Ref<AudioSource> WingsSource;  // the source every sound plays on; its own clip is the wing beat
  ClipRef FootClip;
  ClipRef WaterDrink;
  ClipRef RoarClip;
  Ref<GameObject> WaterRipple;   // optional: the ripple shown while drinking

  void PayWingSound();       // plays whatever clip the source holds now
  void PayFootSound();
  void PayRoarSound();
  void PlayWaterParticle();  // the drinking sequence, ParticleCo

  Routine ParticleCo();

  static void Describe();
  void OnDisable() override;

 private:
  void PlayClip(const ClipRef& clip);
};

}  // namespace wr
