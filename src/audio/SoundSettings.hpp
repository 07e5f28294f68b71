#pragma once
// The settings panel's three volume sliders. The slider value, the stored level and the mixer
// parameter are one and the same number, in decibels (the sliders run from -80, silence, to 0,
// the mixer's full level), so nothing is converted anywhere. A first start stores nothing and
// reads 0: full volume.

#include <string_view>

#include "platform/Behaviour.hpp"
#include "platform/Object.hpp"

namespace wr {

class AudioMixer;
class Slider;

class SoundSettings : public Behaviour {
 public:
  AudioMixer* MasterMixer = nullptr;  // the mixer with the "Master", "Music" and "SFX" parameters
  Ref<Slider> MusicSlider;            // music level, dB
  Ref<Slider> SFXSlider;              // effects level, dB
  Ref<Slider> MasterSlider;           // overall level, dB
  float musicSliderValue = 0.0f;      // last level set through MusicSlider, dB
  float SFXSliderValue = 0.0f;        // last level set through SFXSlider, dB
  float MasterSliderValue = 0.0f;     // last level set through MasterSlider, dB

  // The panel became active: sliders to the stored levels, then the mixer to the same levels.
  void OnEnable() override;

  // Called by the sliders whenever their value changes.
  void SetMasterVol(float masterLvl);
  void SetMusicVol(float musicLvl);
  void SetSFXVol(float sfxLvl);
  // Bound to a settings button: stores the three remembered levels.
  void UpdateValues();

  // Wires each slider's value event to its setter; the scene's builder calls it once.
  void ConnectSliders();

  static void Describe();

 private:
  float StoredLevel(std::string_view key, const Slider* slider) const;
  void SetParameter(const char* parameter, float level);
};

}  // namespace wr
