#include "frontend/LoadingOverlay.hpp"

#include "frontend/LoadingProgress.hpp"
#include "platform/Reflection.hpp"
#include "platform/SceneManager.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

namespace wr {

void LoadingOverlay::Update() {
  const float x = LoadingBarValue(load ? load->progress() : 0.0f);
  if (slider) slider->SetValue(x);
  if (LoadingScreenPercentText) LoadingScreenPercentText->SetText(LoadingPercentText(x));
}

void LoadingOverlay::Describe() {
  Reflection::Class<LoadingOverlay>("LoadingOverlay")
      .Field("LoadingScreenPercentText", &LoadingOverlay::LoadingScreenPercentText)
      .Field("slider", &LoadingOverlay::slider);
}

}  // namespace wr
