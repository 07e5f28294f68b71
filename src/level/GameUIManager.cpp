#include "level/GameUIManager.hpp"

#include <algorithm>
#include <cmath>

#include "ads/AdsManager.hpp"
#include "audio/AudioManager.hpp"
#include "creature/BlendTreeController.hpp"
#include "creature/HealthBar.hpp"
#include "frontend/MainMenu.hpp"
#include "level/GameManager.hpp"
#include "level/LevelObjectivesChecker.hpp"
#include "audio/SceneCalls.hpp"
#include "level/manager.hpp"
#include "platform/Engine.hpp"
#include "platform/Prefs.hpp"
#include "platform/Reflection.hpp"
#include "platform/SceneManager.hpp"
#include "platform/Time.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "state/SavedKeys.hpp"

namespace wr {

namespace {
BlendTreeController* Creature() { return BlendTreeController::Instance.get(); }
AdsManager* Ads() { return AdsManager::instance.get(); }
}  // namespace

void GameUIManager::Awake() {
  if (!Instance) Instance = this;
}

void GameUIManager::Start() {
  const bool freeMode = keys::ReadModeToPlay(Prefs::Current()) != keys::kModeCareer;
  if ((freeMode || MainMenu::levelNumber == 1) && TaskDetailPanel) TaskDetailPanel->gameObject().SetActive(false);
}

void GameUIManager::Update() { ShowKillCount(); }

// In a level with a kill task the count stands beside the kill text while the player plays for
// it: with the controls shown, until the task is done.
void GameUIManager::ShowKillCount() {
  Text* count = KillCountText.get();
  if (!count) return;
  const LevelObjectivesChecker* tracker = LevelObjectivesChecker::Instance.get();
  const bool career = keys::ReadModeToPlay(Prefs::Current()) == keys::kModeCareer;
  const bool counting = career && tracker && tracker->isActiveAndEnabled() && tracker->EnemiesToKill > 0 &&
                        !tracker->Obj1 && JoyStick && JoyStick->activeInHierarchy();
  count->gameObject().SetActive(counting);
  if (!counting) return;
  const int kills = std::min(GameManager::EnemyKilled, tracker->EnemiesToKill);
  const std::string text = std::to_string(kills) + " / " + std::to_string(tracker->EnemiesToKill);
  if (count->text() != text) count->SetText(text);
}

void GameUIManager::ControlsOn() {
  Show(JoyStick, true);
  Show(AbilityButtons, true);
}

void GameUIManager::ControlsOFF() {
  Show(JoyStick, false);
  Show(AbilityButtons, false);
}

void GameUIManager::ClawAttack() {
  if (Creature()) Creature()->Attack();
}
void GameUIManager::Jump() {
  if (Creature()) Creature()->Jump();
}
void GameUIManager::FireAttack() {
  if (Creature()) Creature()->FireAttack();
}
void GameUIManager::EatButton() {
  if (Creature()) Creature()->Eat();
}
void GameUIManager::DrinkButton() {
  if (Creature()) Creature()->Drink();
}

void GameUIManager::ButtonSound() { PlayNamedSound("ButtonClick"); }

void GameUIManager::PauseButton() {
  PlayNamedSound("ButtonClick");
  if (Ads()) Ads()->ShowBigBanner();
  Show(PausePanel, true);
  if (Instance) Instance->ControlsOFF();
  Time::SetTimeScale(0);
}

void GameUIManager::ResumeButton() {
  PlayNamedSound("ButtonClick");
  if (Ads()) Ads()->CloseBigBanner();
  Time::SetTimeScale(1);
  Show(PausePanel, false);
  if (Instance) Instance->ControlsOn();
}

void GameUIManager::HomeButton() {
  if (Ads()) Ads()->CloseBigBanner();
  PlayNamedSound("ButtonClick");
  SceneToLoad = 1;
  Time::SetTimeScale(1);
  LoadingLevel();
}

void GameUIManager::NextButton() {
  PlayNamedSound("ButtonClick");
  SceneToLoad = 2;
  MainMenu::levelNumber += 1;
  Time::SetTimeScale(1);
  LoadingLevel();
}

void GameUIManager::RestartButton() {
  if (Ads()) Ads()->CloseBigBanner();
  PlayNamedSound("ButtonClick");
  SceneToLoad = 2;
  Time::SetTimeScale(1);
  LoadingLevel();
}

void GameUIManager::LoadingLevel() {
  Time::SetTimeScale(1);
  if (Ads()) {
    if (SceneToLoad == 2)
      Ads()->ShowInter();
    else
      Ads()->ShowNonRewardedAd();
  }
  StartRoutine(LoadLevel());
}

float GameUIManager::LoadingFraction(float progress) { return std::clamp(progress / 0.9f, 0.0f, 1.0f); }

std::string GameUIManager::LoadingPercent(float progress) {
  return std::to_string(static_cast<int>(std::floor(LoadingFraction(progress) * 100.0f + 1e-4f))) + "%";
}

Routine GameUIManager::LoadLevel() {
  Show(LoadingScreen, true);
  load_ = Engine::Get().scenes().LoadAsync(SceneToLoad);
  while (load_ && !load_->isDone()) {
    const float progress = load_->progress();
    if (LoadingBarFillingImage) LoadingBarFillingImage->SetValue(LoadingFraction(progress));
    if (LoadingScreenPercentText) LoadingScreenPercentText->SetText(LoadingPercent(progress));
    co_await NextFrame{};
  }
}

void GameUIManager::OnDmgEffect() {
  StartRoutine(DmgCo());
  if (manager* camera = manager::Instance.get()) camera->Shake(0.7f);  // the hit is felt, not only seen
}

Routine GameUIManager::DmgCo() {
  Show(BloodyImg, true);
  co_await Wait{0.5};
  Show(BloodyImg, false);
}

void GameUIManager::PicUpCoinsAdded() { StartRoutine(destroy1()); }

Routine GameUIManager::destroy1() {
  PickedCoins += 25;
  Show(Cointextcontainer, true);
  if (cointext) cointext->SetText("Coin+ 25");
  co_await Wait{2};
  Show(Cointextcontainer, false);
}

void GameUIManager::OpenTaskPanel(const std::string& text) {
  if (TaskDetailPanel) TaskDetailPanel->SetTrigger("OpenBox");
  if (TaskdetailsText) TaskdetailsText->SetText(text);
}

void GameUIManager::TaskBtnClick() {
  LevelObjectivesChecker* level = LevelObjectivesChecker::Instance.get();
  OpenTaskPanel(level && level->Obj1 ? " Go To Your Cave " : (level ? level->ObjectiveText : std::string()));
}

void GameUIManager::OnTask1ButtonClick() {
  if (TaskdetailsText && LevelObjectivesChecker::Instance)
    TaskdetailsText->SetText(LevelObjectivesChecker::Instance->ObjectiveText);
}

void GameUIManager::OnTask2ButtonClick() {
  if (TaskdetailsText) TaskdetailsText->SetText(" Go To Your Cave ");
}

void GameUIManager::BringMateHome() { OpenTaskPanel(" Bring Your Mate Home  "); }
void GameUIManager::BringCubHome() { OpenTaskPanel(" Bring Your CUB Home  "); }

void GameUIManager::AttackButtonsOffOnFly() { Show(AttackButtons, false); }

}  // namespace wr

namespace wr {

void GameUIManager::Describe() {
  using G = GameUIManager;
  Reflection::Class<G>("GameUIManager")
      .Field("JoyStick", &G::JoyStick)
      .Field("AbilityButtons", &G::AbilityButtons)
      .Field("PausePanel", &G::PausePanel)
      .Field("FreeModeCompletePanel", &G::FreeModeCompletePanel)
      .Field("LevelCompletePanel", &G::LevelCompletePanel)
      .Field("LevelFailedPanel", &G::LevelFailedPanel)
      .Field("LevelCompleteText", &G::LevelCompleteText)
      .Field("TotalRewardText", &G::TotalRewardText)
      .Field("FreeMTotalReward", &G::FreeMTotalReward)
      .Field("LevelFailRewardText", &G::LevelFailRewardText)
      .Field("StartObjectivePanel", &G::StartObjectivePanel)
      .Field("StartObjectiveText", &G::StartObjectiveText)
      .Field("FreeModeObjectivePanel", &G::FreeModeObjectivePanel)
      .Field("RemainingTimeReward", &G::RemainingTimeReward)
      .Field("TotalReward", &G::TotalReward)
      .Field("FixedReward", &G::FixedReward)
      .Field("TaskDetailPanel", &G::TaskDetailPanel)
      .Field("TaskdetailsText", &G::TaskdetailsText)
      .Field("AttackButtons", &G::AttackButtons)
      .Field("FlyButton", &G::FlyButton)
      .Field("AnimatedCamera", &G::AnimatedCamera)
      .Field("HealthTextContainer", &G::HealthTextContainer)
      .Field("HealthIncreaseText", &G::HealthIncreaseText)
      .Field("killTextContainer", &G::killTextContainer)
      .Field("KillText", &G::KillText)
      .Field("KillCountText", &G::KillCountText)
      .Field("LoadingScreen", &G::LoadingScreen)
      .Field("LoadingScreenPercentText", &G::LoadingScreenPercentText)
      .Field("LoadingBarFillingImage", &G::LoadingBarFillingImage)
      .Field("SceneToLoad", &G::SceneToLoad)
      .Field("NextLevelButton", &G::NextLevelButton)
      .Field("Cointextcontainer", &G::Cointextcontainer)
      .Field("cointext", &G::cointext)
      .Field("FlyUp", &G::FlyUp)
      .Field("FlyDown", &G::FlyDown)
      .Field("PickedCoins", &G::PickedCoins)
      .Field("RewardBtns", &G::RewardBtns)
      .Field("EatingAnimName", &G::EatingAnimName)
      .Field("EatingTxtContainer", &G::EatingTxtContainer)
      .Field("BloodyImg", &G::BloodyImg)
      .Field("StaminaBar", &G::StaminaBar)
      .Field("PlayerHealthBar", &G::PlayerHealthBar)
      .Field("FadeImage", &G::FadeImage)
      .Field("FailTxt", &G::FailTxt)
      .Op("ControlsOn", &G::ControlsOn)
      .Op("ControlsOFF", &G::ControlsOFF)
      .Op("ClawAttack", &G::ClawAttack)
      .Op("Jump", &G::Jump)
      .Op("FireAttack", &G::FireAttack)
      .Op("EatButton", &G::EatButton)
      .Op("DrinkButton", &G::DrinkButton)
      .Op("ButtonSound", &G::ButtonSound)
      .Op("PauseButton", &G::PauseButton)
      .Op("ResumeButton", &G::ResumeButton)
      .Op("HomeButton", &G::HomeButton)
      .Op("NextButton", &G::NextButton)
      .Op("RestartButton", &G::RestartButton)
      .Op("LoadingLevel", &G::LoadingLevel)
      .Op("OnDmgEffect", &G::OnDmgEffect)
      .Op("PicUpCoinsAdded", &G::PicUpCoinsAdded)
      .Op("TaskBtnClick", &G::TaskBtnClick)
      .Op("OnTask1ButtonClick", &G::OnTask1ButtonClick)
      .Op("OnTask2ButtonClick", &G::OnTask2ButtonClick)
      .Op("BringMateHome", &G::BringMateHome)
      .Op("BringCubHome", &G::BringCubHome)
      .Op("AttackButtonsOffOnFly", &G::AttackButtonsOffOnFly)
      .Op("LevelCompleted", &G::LevelCompleted)
      .Op("LevelFailed", &G::LevelFailed)
      .Op("FreeMCompletePanel", &G::FreeMCompletePanel)
      .Op("TurnAnimCamOn", &G::TurnAnimCamOn)
      .Static("Instance", &G::Instance);
}

}  // namespace wr
