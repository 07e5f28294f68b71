/*
 * Offers a free spin when a stored flag is set or a waiting period has run out, and counts down
 * otherwise. Start loads the time of the last free spin, FixedUpdate watches for the moment the
 * next is due and swaps the buttons, and UseFreeSpin restarts the period and spins the wheel. The
 * free-spin button doubles as state: while it is active, the countdown rests. lastFreeSpinUsed
 * mirrors the stored time, so the two are updated together.
 */
#include "economy/SpinManager.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "economy/SpinWheel.hpp"
#include "audio/SceneCalls.hpp"
#include "platform/Prefs.hpp"
#include "platform/Reflection.hpp"
#include "platform/WallClock.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/ui/Text.hpp"
#include "state/SavedKeys.hpp"

namespace wr {

namespace {

constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Color kSpinYellow{1.0f, 0.92f, 0.016f, 1.0f};

std::uint64_t NowTicks() { return static_cast<std::uint64_t>(WallClock::Current().Now().Ticks()); }

void SetAnimatorEnabled(const Ref<Animator>& animator, bool on) {
  if (animator) animator->SetEnabled(on);
}

}  // namespace

void SpinManager::Describe() {
  WR_CLASS(SpinManager)
      .WR_FIELD(FreeSpinBtn)
      .WR_FIELD(AdSpinBtn)
      .WR_FIELD(SpinBtn)
      .WR_FIELD(timeText)
      .WR_FIELD(MainTimeTxt)
      .WR_FIELD(TimeAnimator)
      .WR_FIELD(TimeToOpen)
      .WR_FIELD(_spinPanel)
      .WR_FIELD(_spinWheel)
      .WR_OP(UseFreeSpin)
      .WR_OP(UsePaidSpin)
      .WR_OP(OpenSpinPanel)
      .WR_OP(CloseSpinPanel)
      .WR_OP(UpdateText);
}

// Clock ticks are reduced to milliseconds, the unit TimeToOpen is compared in.
std::uint64_t SpinManager::ElapsedMilliseconds() const {
  return (NowTicks() - lastFreeSpinUsed) / static_cast<std::uint64_t>(kTicksPerMillisecond);
}

void SpinManager::SetTimerTexts(const std::string& text) {
  if (timeText) timeText->SetText(text);
  if (MainTimeTxt) MainTimeTxt->SetText(text);
}

// The flag wins over the clock, so a spin earned from an advert is offered in the middle of the
// period. When the period has run out instead, the labels are zeroed as a side effect;
// OfferFreeSpin then overwrites the main one.
bool SpinManager::HasFreeSpin() {
  if (Prefs::Current().GetInt(keys::kHasFreeSpin, 0) > 0) return true;
  const float left = (TimeToOpen - static_cast<float>(ElapsedMilliseconds())) / 1000.0f;
  if (left < 0) {
    SetTimerTexts("00:00:00");
    return true;
  }
  return false;
}

void SpinManager::UpdateText() {
  const float left = (TimeToOpen - static_cast<float>(ElapsedMilliseconds())) / 1000.0f;
  // Never a negative countdown (the spin is offered then) nor one past the period.
  const double bounded = std::clamp(static_cast<double>(left), 0.0, std::max(0.0, static_cast<double>(TimeToOpen) / 1000.0));
  // Fractions are dropped before splitting: 3725.9 seconds left become 3725, shown as "1h 02m
  // 05s".
  const long long s = static_cast<long long>(std::trunc(bounded));
  char buf[64];
  std::snprintf(buf, sizeof buf, "%lldh %02lldm %02llds", s / 3600, (s % 3600) / 60, s % 60);
  SetTimerTexts(buf);
}

void SpinManager::OfferFreeSpin() {
  if (MainTimeTxt) {
    MainTimeTxt->color = kGreen;
    MainTimeTxt->SetText("SPIN NOW !");
  }
  SetAnimatorEnabled(TimeAnimator, true);
}

void SpinManager::Start() {
  Prefs& prefs = Prefs::Current();
  // A stored time that no longer reads counts as absent: the period starts now.
  if (!prefs.HasKey(keys::kLastFreeSpinUsed) || !keys::ReadLastFreeSpinUsed(prefs))
    keys::WriteLastFreeSpinUsed(prefs, NowTicks());
  // HasFreeSpin treats a missing flag as 0, so without this a first run would wait out a whole
  // period before its first spin.
  if (!prefs.HasKey(keys::kHasFreeSpin)) prefs.SetInt(keys::kHasFreeSpin, 1);
  // Read after the repair above, so the period is measured from a time that is really in the
  // store.
  lastFreeSpinUsed = keys::ReadLastFreeSpinUsed(prefs).value_or(NowTicks());
  if (HasFreeSpin()) {
    OfferFreeSpin();
  } else {
    SetAnimatorEnabled(TimeAnimator, false);
    Show(FreeSpinBtn, false);
    Show(SpinBtn, true);
    Show(AdSpinBtn, true);
  }
}

void SpinManager::FixedUpdate() {
  // An offer is already standing, and going on would replace "SPIN NOW !" with a countdown on each
  // physics step.
  if (FreeSpinBtn && FreeSpinBtn->activeSelf()) return;
  // Comes before the check, so on the step the spin falls due the offer text is written last and
  // stays.
  UpdateText();
  if (!HasFreeSpin()) return;
  OfferFreeSpin();
  Show(FreeSpinBtn, true);
  Show(SpinBtn, false);
  Show(AdSpinBtn, false);
}

void SpinManager::UseFreeSpin() {
  PlayNamedSound("ButtonClick");
  lastFreeSpinUsed = NowTicks();
  Prefs& prefs = Prefs::Current();
  Show(FreeSpinBtn, false);
  Show(SpinBtn, true);
  Show(AdSpinBtn, true);
  if (MainTimeTxt) MainTimeTxt->color = kSpinYellow;
  SetAnimatorEnabled(TimeAnimator, false);
  {
    // Using the free spin and its prize are one commit.
    PrefsGroup together(prefs);
    // Both writes are needed to end the offer: an old time alone or a set flag alone would make
    // HasFreeSpin true again on the next step.
    keys::WriteLastFreeSpinUsed(prefs, lastFreeSpinUsed);
    prefs.SetInt(keys::kHasFreeSpin, 0);
    if (_spinWheel) _spinWheel->Spin(0);
  }
  prefs.Save();
}

// Leaves the free-spin time and flag untouched, so the countdown keeps running through it.
void SpinManager::UsePaidSpin() {
  PlayNamedSound("ButtonClick");
  if (_spinWheel) _spinWheel->Spin(1);
}

void SpinManager::OpenSpinPanel() {
  PlayNamedSound("ButtonClick");
  Show(_spinPanel, true);
}

void SpinManager::CloseSpinPanel() {
  PlayNamedSound("ButtonClick");
  Show(_spinPanel, false);
}

}  // namespace wr
