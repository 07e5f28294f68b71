/*
 * Ties a slider to the stored look speed in both directions: the store fills the slider on wiring
 * and on each enable, and a move by the player goes through SetSensitivity back to the store.
 */
#include "frontend/LookSettings.hpp"

#include <algorithm>

#include "platform/Prefs.hpp"
#include "platform/Reflection.hpp"
#include "platform/ui/Slider.hpp"
#include "state/SavedKeys.hpp"

namespace wr {

void LookSettings::OnEnable() {
  // Set without notifying, so merely showing the stored speed does not write it again.
  if (Slider* s = SensitivitySlider.get()) s->SetValueWithoutNotify(keys::ReadLookSensitivity(Prefs::Current()));
}

void LookSettings::SetSensitivity(float degreesPerUnit) {
  const float kept = std::clamp(degreesPerUnit, keys::kLookSensitivityMin, keys::kLookSensitivityMax);
  Prefs::Current().SetFloat(keys::kLookSensitivity, kept);
}

void LookSettings::ConnectSlider() {
  Slider* s = SensitivitySlider.get();
  if (!s) return;
  // The range comes before the value, so the stored speed is placed on the final scale.
  s->SetRange(keys::kLookSensitivityMin, keys::kLookSensitivityMax);
  s->SetValueWithoutNotify(keys::ReadLookSensitivity(Prefs::Current()));
  Ref<LookSettings> self(this);
  s->onValueChanged.AddListener([self](float v) {
    if (LookSettings* l = self.get()) l->SetSensitivity(v);
  });
}

void LookSettings::Describe() {
  WR_CLASS(LookSettings)
      .WR_FIELD(SensitivitySlider);
}

}  // namespace wr
