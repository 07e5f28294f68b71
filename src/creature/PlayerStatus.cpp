/*
 * Each time the component is enabled it reports its unlock kind to the selection screen, starts
 * the delayed roar, then writes the name and refreshes the numbers and bars. The screen may be
 * unset: the unlock calls and the name are then skipped, while the read-outs still fill.
 */
#include "creature/PlayerStatus.hpp"

#include <charconv>
#include <cmath>

#include "economy/PlayerSelManager.hpp"
#include "platform/Reflection.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

namespace wr {

namespace {

void SetText(const Ref<Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

void SetSlider(const Ref<Slider>& slider, float value) {
  if (slider) slider->SetValue(value);
}

}  // namespace

void PlayerStatus::Describe() {
  WR_CLASS(PlayerStatus)
      .WR_FIELD(DinoName)
      .WR_FIELD(CurrentUnlockState)
      .WR_FIELD(WalkSpeedNum)
      .WR_FIELD(RunningSpeedNum)
      .WR_FIELD(JumpForceNum)
      .WR_FIELD(HealthNum)
      .WR_FIELD(MaxWalkspeedSliderValue)
      .WR_FIELD(MaxRunningSliderValue)
      .WR_FIELD(MaxJumpSliderValue)
      .WR_FIELD(MaxHealthSliderValue)
      .WR_FIELD(AdsToWatch)
      .WR_FIELD(UnlockAtLevel)
      .WR_FIELD(PlayerSelManager)
      .WR_OP(UpdateSlider);
}

std::string PlayerStatus::FormatNumber(float value) {
  // Whole numbers print without a point (3, 57000); others in their shortest exact form (12.5).
  if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 1e15f)
    return std::to_string(static_cast<long long>(value));
  // Reached by fractions, by magnitudes from 1e15 up, and by infinities and NaN, which must not go
  // through the integer cast above. 64 characters hold any float in its shortest form.
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

void PlayerStatus::OnEnable() {
  // The member has the same name as its class, so the type needs the wr:: qualifier here.
  wr::PlayerSelManager* screen = PlayerSelManager.get();
  if (screen) {
    switch (CurrentUnlockState) {
      case UnlockStates::UnlockWithAd:
        // The count is a static of the screen's class, so it is written before the call that
        // follows; zero leaves the earlier value standing.
        if (AdsToWatch != 0) wr::PlayerSelManager::AdsToWatchNum = AdsToWatch;
        screen->UnlockWithAdFun();
        break;
      case UnlockStates::UnlockByCoins:
        screen->UnlockWithCoinsFun();
        break;
      case UnlockStates::UnlockByLevles:
        if (UnlockAtLevel != 0) wr::PlayerSelManager::UnlockAtLevelNum = UnlockAtLevel;
        screen->UnlockWithLevelsFun();
        break;
    }
  }
  StartRoutine(RoarCo());
  if (screen) SetText(screen->DinoNameTxt, DinoName);
  UpdateSlider();
}

Routine PlayerStatus::RoarCo() {
  co_await Wait{1.9};
  if (auto* source = gameObject().GetComponent<AudioSource>()) source->Play();
}

void PlayerStatus::UpdateSlider() {
  SetText(WalkSpeed, FormatNumber(WalkSpeedNum) + " ");
  SetText(RunningSpeed, FormatNumber(RunningSpeedNum) + " ");
  SetText(JumpForce, FormatNumber(JumpForceNum));
  SetText(Health, FormatNumber(HealthNum));
  // The bars take their own Max values, not the numbers printed above, so changing a statistic
  // means editing both.
  SetSlider(WalkSpeedSlider, MaxWalkspeedSliderValue);
  SetSlider(RunningSlider, MaxRunningSliderValue);
  SetSlider(JumpSlider, MaxJumpSliderValue);
  SetSlider(HealthSlider, MaxHealthSliderValue);
}

}  // namespace wr
