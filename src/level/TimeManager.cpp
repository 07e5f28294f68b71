/*
 * Runs the play's countdown on class-wide state and shows it as text. Once TotalTime and
 * IstimeStart are set from elsewhere, each counting frame subtracts the frame time and mirrors the
 * result into RemainingTime. At time-out the stored mode picks the ending: a career level fails,
 * free mode opens its end panel.
 */
#include "level/TimeManager.hpp"

#include <cmath>

#include "level/GameManager.hpp"
#include "level/GameUIManager.hpp"
#include "platform/Prefs.hpp"
#include "platform/Reflection.hpp"
#include "platform/Time.hpp"
#include "platform/ui/Text.hpp"
#include "state/SavedKeys.hpp"

namespace wr {

void TimeManager::Describe() {
  WR_CLASS(TimeManager)
      .WR_FIELD(TimerText)
      .WR_STATIC(TotalTime)
      .WR_STATIC(IstimeStart)
      .WR_STATIC(RemainingTime);
}

std::string TimeManager::ConvertTime(float t) {
  // Fractions of a second are dropped: 75.9 gives "01 : 15" and 600 gives "10 : 00".
  const int s = static_cast<int>(std::trunc(t));
  const int m = s / 60;
  const int r = s % 60;
  return std::string(s <= 599 ? "0" : "") + std::to_string(m) + " : " + (r <= 9 ? "0" : "") + std::to_string(r);
}

void TimeManager::Start() {
  // TotalTime is left alone here, so a value set before this runs survives.
  RemainingTime = 0;
  IstimeStart = false;
}

void TimeManager::Update() {
  if (!IstimeStart) return;
  if (TotalTime >= 1) {
    TotalTime -= Time::deltaTime();
    RemainingTime = TotalTime;
    if (std::trunc(TotalTime) >= 0 && TimerText) TimerText->SetText(ConvertTime(TotalTime));
  }
  if (TotalTime > 1) return;
  // Time-out. Both endings stop the count in their first step, so this runs once.
  TotalTime = 0;
  const int mode = keys::ReadModeToPlay(Prefs::Current());
  if (mode == keys::kModeCareer) {
    if (GameManager::instance) GameManager::instance->LevelFailed();
  } else if (mode == keys::kModeFree) {
    if (GameUIManager::Instance) GameUIManager::Instance->FreeMCompletePanel();
  }
}

}  // namespace wr
