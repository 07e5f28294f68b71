/*
 * Waits one second, starts loading the menu scene in the background, then copies the load's
 * progress to the bar and the text once a frame until it is done. Start sets both to zero before
 * it begins the coroutine.
 */
#include "frontend/SplashLoading.hpp"

#include "frontend/LoadingProgress.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/Reflection.hpp"
#include "platform/SceneManager.hpp"
#include "platform/Time.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

namespace wr {

namespace {
constexpr int kMenuScene = 1;
constexpr double kSplashSeconds = 1.0;  // on the game clock, before the menu starts loading
}  // namespace

void SplashLoading::Start() {
  Log::Write("Splash is up");
  ShowProgress(0.0f);
  StartRoutine(LoadMainMenu());
}

Routine SplashLoading::LoadMainMenu() {
  co_await Wait{kSplashSeconds};
  load_ = Engine::Get().scenes().LoadAsync(kMenuScene);
  Time::SetTimeScale(1);
  // With no load to follow, the loop ends at once and the bar stays at 0.
  while (load_ && !load_->isDone()) {
    ShowProgress(load_->progress());
    co_await NextFrame{};
  }
}

void SplashLoading::ShowProgress(float progress) {
  ShowLoadingProgress(slider.get(), LoadingScreenPercentText.get(), progress);
}

void SplashLoading::Describe() {
  WR_CLASS(SplashLoading)
      .WR_FIELD(LoadingScreenPercentText)
      .WR_FIELD(slider);
}

}  // namespace wr
