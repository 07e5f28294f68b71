#pragma once
// The settings panel's look-speed slider: the slider's value is the stored look speed
// ("LookSensitivity", degrees of camera turn per look unit), which the play camera reads when
// a play starts. A move of the slider is stored at once.

#include "platform/Behaviour.hpp"
#include "platform/Object.hpp"

namespace wr {

class Slider;

class LookSettings : public Behaviour {
 public:
  Ref<Slider> SensitivitySlider;  // degrees per look unit, within the stored setting's limits

  // The panel became active: the slider shows the stored speed.
  void OnEnable() override;
  // Stores a speed (kept within the limits).
  void SetSensitivity(float degreesPerUnit);

  // Gives the slider the setting's range and wires its value event; the builder calls it once.
  void ConnectSlider();

  static void Describe();
};

}  // namespace wr
