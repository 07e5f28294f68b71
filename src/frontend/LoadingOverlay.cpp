/*
 * Passes the load's progress to the shared progress display on every Update, so the bar and the
 * text come from the same reading.
 */
#include "frontend/LoadingOverlay.hpp"

#include "frontend/LoadingProgress.hpp"
#include "platform/Reflection.hpp"
#include "platform/SceneManager.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

namespace wr {

void LoadingOverlay::Update() {
  ShowLoadingProgress(slider.get(), LoadingScreenPercentText.get(), load ? load->progress() : 0.0f);
}

void LoadingOverlay::Describe() {
  WR_CLASS(LoadingOverlay)
      .WR_FIELD(LoadingScreenPercentText)
      .WR_FIELD(slider);
}

}  // namespace wr
