// The three sequences that end a play, the orbit camera and the reward multiplier.

#include <algorithm>
#include <cmath>

#include "audio/AudioManager.hpp"
#include "creature/RotateCam.hpp"
#include "economy/CurrencyManager.hpp"
#include "frontend/MainMenu.hpp"
#include "level/GameManager.hpp"
#include "level/GameUIManager.hpp"
#include "audio/SceneCalls.hpp"
#include "level/TimeManager.hpp"
#include "level/manager.hpp"
#include "platform/Prefs.hpp"
#include "platform/Random.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Text.hpp"
#include "state/SavedKeys.hpp"

namespace wr {

namespace {
void Credit(int coins) {
  if (CurrencyManager::instance) CurrencyManager::instance->AddCoins(coins);
}
void SetText(const Ref<Text>& t, const std::string& s) {
  if (t) t->SetText(s);
}
int WholeSeconds(float t) {
  return std::isfinite(t) ? static_cast<int>(std::clamp<double>(std::trunc(t), -1e9, 1e9)) : 0;
}
void MainCameraOff() {
  if (GameManager::instance && GameManager::instance->MainCamera) GameManager::instance->MainCamera->SetActive(false);
}
}  // namespace

namespace {
// Without a level controller (a bare HUD) there is no play to guard.
bool TakeResult(bool completion, const char* what) {
  return !GameManager::instance || GameManager::instance->TakeResult(completion, what);
}
}  // namespace

void GameUIManager::LevelCompleted() {
  if (TakeResult(true, "Level complete")) StartRoutine(LevelCompleteCo());
}
void GameUIManager::LevelFailed() {
  if (TakeResult(false, "Level failed")) StartRoutine(LevelFailedCo());
}
// Free mode ends by the time-out or the creature's death, whichever comes first.
void GameUIManager::FreeMCompletePanel() {
  if (TakeResult(false, "Free mode end")) StartRoutine(FreeModeCompleteCo());
}
void GameUIManager::RewardMultiplier(int Multipyer) { StartRoutine(RewardMultixCo(Multipyer)); }

void GameUIManager::ShowOneRewardOffer() {
  if (RewardBtns.empty()) return;
  const int pick = Random::Range(0, 2);  // 0 or 1, equal chance
  Show(RewardBtns[std::min<std::size_t>(pick, RewardBtns.size() - 1)], true);
}

Routine GameUIManager::LevelCompleteCo() {
  const int level = MainMenu::levelNumber;
  if (level == 20) Show(NextLevelButton, false);
  TimeManager::IstimeStart = false;
  ControlsOFF();
  MainCameraOff();
  TurnAnimCamOn();
  // The level is won now: its progress and reward are stored before the fireworks, so leaving
  // during them loses nothing. The clock is stopped and the controls are off, so the sums are
  // the ones the panel shows later.
  PayLevelComplete(level);
  const LevelCompleteTimings beats = timings.levelComplete;
  co_await Wait{beats.fireworksDelay};

  PlayNamedSound("FireWorks");
  co_await Wait{beats.winSoundDelay};

  PlayNamedSound("WinLevel");
  TurnAnimCamOn();  // re-centred above where the creature is now
  co_await Wait{beats.panelDelay};

  Show(LevelCompletePanel, true);
  ShowOneRewardOffer();
  co_await Wait{beats.fireworksStopDelay};
  StopNamedSound("FireWorks");
}

void GameUIManager::PayLevelComplete(int level) {
  Prefs& prefs = Prefs::Current();
  const std::string progressKey(keys::kLvlUnlock);
  RemainingTimeReward = 2 * WholeSeconds(TimeManager::RemainingTime);
  FixedReward = static_cast<int>(std::clamp<long long>(static_cast<long long>(FixedReward) * level, INT32_MIN, INT32_MAX));
  TotalReward = static_cast<int>(std::clamp<long long>(
      static_cast<long long>(FixedReward) + RemainingTimeReward + PickedCoins, 0, 2500));
  SetText(TotalRewardText, std::to_string(TotalReward));
  {
    PrefsGroup together(prefs);  // the progress and the reward in one commit
    if (level < INT32_MAX && prefs.GetInt(progressKey, keys::kLvlUnlockDefault) == level)
      prefs.SetInt(progressKey, level + 1);
    Credit(TotalReward);
  }
}

Routine GameUIManager::LevelFailedCo() {
  TimeManager::IstimeStart = false;
  if (GameManager::instance) GameManager::instance->EatButtonFalse();
  ControlsOFF();
  SetText(FailTxt, TimeManager::TotalTime == 0 ? "TIME's UP ! Try Again !" : "YOU DIED ! Try Again !");
  TotalReward = 50;
  Credit(50);
  SetText(LevelFailRewardText, "50");
  StopNamedSound("GamePlay");
  TurnAnimCamOn();
  MainCameraOff();
  const LevelFailedTimings beats = timings.levelFailed;
  co_await Wait{beats.panelDelay};

  Show(LevelFailedPanel, true);
  ShowOneRewardOffer();
  co_await Wait{beats.endDelay};
}

Routine GameUIManager::FreeModeCompleteCo() {
  TimeManager::IstimeStart = false;
  const FreeModeEndTimings beats = timings.freeModeEnd;
  co_await Wait{beats.titleDelay};

  SetText(LevelCompleteText, TimeManager::TotalTime == 0 ? "TIME's UP" : "YOU DIED");
  ControlsOFF();
  // Play is over: the reward is paid now rather than when the panel comes up seconds later, so
  // leaving in between loses nothing. Wide sums: a kill count or coin pickup near the top of
  // int must not wrap.
  FixedReward = static_cast<int>(std::clamp<long long>(GameManager::EnemyKilled * 100LL, 0, INT32_MAX));
  TotalReward = static_cast<int>(std::clamp<long long>(static_cast<long long>(PickedCoins) + FixedReward, 0, 3000));
  if (TotalReward <= 50) TotalReward = 50;
  SetText(FreeMTotalReward, std::to_string(TotalReward));
  Credit(TotalReward);
  MainCameraOff();
  TurnAnimCamOn();
  co_await Wait{beats.winSoundDelay};

  PlayNamedSound("WinLevel");
  co_await Wait{beats.panelDelay};

  Show(FreeModeCompletePanel, true);
  ShowOneRewardOffer();
}

void GameUIManager::TurnAnimCamOn() {
  if (GameManager::instance && GameManager::instance->MainCamera) {
    GameObject& cam = *GameManager::instance->MainCamera;
    if (auto* spawner = cam.GetComponent<manager>()) spawner->SetEnabled(false);
    if (auto* camera = cam.GetComponent<Camera>()) camera->SetEnabled(false);
  }
  if (!AnimatedCamera) return;
  GameObject* creature = manager::Instance ? manager::Instance->spawnedcreature.get() : nullptr;
  if (creature) AnimatedCamera->transform().SetPosition(creature->transform().position() + glm::vec3(0, 10, 0));
  AnimatedCamera->SetActive(true);
  if (AnimatedCamera->children().empty()) return;
  if (auto* orbit = AnimatedCamera->children().front()->GetComponent<RotateCam>()) {
    // The orbit keeps its centre once it has started; a second call (the level-complete
    // sequence re-centres) moves the rig, so the centre moves with it.
    if (creature) orbit->point = creature->transform().position();
    orbit->SetEnabled(true);
  }
}

void GameUIManager::ShowRewardEverywhere() {
  const std::string shown = std::to_string(TotalReward);
  SetText(TotalRewardText, shown);
  SetText(LevelFailRewardText, shown);
  SetText(FreeMTotalReward, shown);
}

Routine GameUIManager::RewardMultixCo(int Multiplyer) {
  for (const auto& offer : RewardBtns) Show(offer, false);
  // The advert has earned the multiplied reward: the extra on top of what the result already
  // paid goes to the wallet now, in one write, so quitting during the count-up loses nothing.
  // The pause only lets the player see it. A reward never takes coins back.
  const long long multiplied = std::clamp<long long>(
      static_cast<long long>(TotalReward) * std::max(Multiplyer, 1), TotalReward, INT32_MAX);
  if (multiplied > TotalReward) Credit(static_cast<int>(multiplied - TotalReward));
  TotalReward = static_cast<int>(multiplied);
  co_await Wait{timings.multiplierDelay};
  ShowRewardEverywhere();
}

}  // namespace wr
