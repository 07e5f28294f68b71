/*
 * Runs the screen of a play: it forwards presses to the creature, refreshes the kill count each
 * frame, shows task texts and short effects, and handles pausing and leaving. The exit buttons
 * choose SceneToLoad and unfreeze time, then LoadingLevel asks for an advert and starts LoadLevel,
 * which follows the background load on the bar. Visibility of the joystick also governs input,
 * since Update releases the movement whenever MaySteer says no. Pause and resume switch the
 * controls through the shared Instance.
 */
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
#include "platform/input/Input.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "state/SavedKeys.hpp"
#include "tutorial/GameTutorial.hpp"

namespace wr {

namespace {
BlendTreeController* Creature() { return BlendTreeController::Instance.get(); }
AdsManager* Ads() { return AdsManager::instance.get(); }
}  // namespace

void GameUIManager::Awake() {
  // Unlike GameManager's, this reference is taken only when empty, so a second manager awake
  // beside the first does not displace it.
  if (!Instance) Instance = this;
}

void GameUIManager::Start() {
  // Every stored mode except career counts as free mode here.
  const bool freeMode = keys::ReadModeToPlay(Prefs::Current()) != keys::kModeCareer;
  if ((freeMode || MainMenu::levelNumber == 1) && TaskDetailPanel) TaskDetailPanel->gameObject().SetActive(false);
}

void GameUIManager::Update() {
  ShowKillCount();
  // Checked each frame, so a direction still held when the stick disappears or a lesson opens is
  // let go.
  if (!MaySteer()) Input::ReleaseMovement();
}

// Two sticks count, the HUD's and the tutorial's. If neither is assigned, steering is allowed;
// otherwise at least one must be visible, and an open lesson forbids steering even then. Example:
// HUD stick hidden, tutorial stick visible, no lesson: known and shown both become true, so the
// answer is true.
bool GameUIManager::MaySteer() {
  bool known = false, shown = false;
  auto look = [&](const GameObject* stick) {
    if (!stick) return;
    known = true;
    shown = shown || stick->activeInHierarchy();
  };
  if (const GameUIManager* hud = Instance.get()) look(hud->JoyStick.get());
  const GameTutorial* tutorial = GameTutorial::Instance.get();
  if (tutorial) look(tutorial->Joystick.get());
  if (tutorial && tutorial->LessonShown()) return false;
  return !known || shown;
}

// In a level with a kill task the count shows while the player plays for it: with the controls
// shown, until the task is done.
void GameUIManager::ShowKillCount() {
  Text* count = KillCountText.get();
  if (!count) return;
  const LevelObjectivesChecker* tracker = LevelObjectivesChecker::Instance.get();
  const bool career = keys::ReadModeToPlay(Prefs::Current()) == keys::kModeCareer;
  // The stick is tested with activeInHierarchy, so hiding it through a parent object hides the
  // count as well.
  const bool counting = career && tracker && tracker->isActiveAndEnabled() && tracker->EnemiesToKill > 0 &&
                        !tracker->Obj1 && JoyStick && JoyStick->activeInHierarchy();
  // With no chip assigned, the text's own object is switched instead.
  GameObject& holder = KillCountChip ? *KillCountChip : count->gameObject();
  // This runs each frame, so the active state, and further down the text, are written only when
  // they differ.
  if (holder.activeSelf() != counting) holder.SetActive(counting);
  if (!counting) return;
  // Kills beyond the task are cut off: 7 kills with 5 wanted show "5 / 5".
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

// Nothing happens while there is no creature, for instance before the spawner has made it; the
// same holds for the four actions that follow.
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
  // Hiding this stick also makes MaySteer false, unless the tutorial's own stick is visible.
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
  // Scene 1 is the menu and 2 the gameplay scene; LoadingLevel picks the kind of advert by the
  // same number.
  SceneToLoad = 1;
  Time::SetTimeScale(1);
  LoadingLevel();
}

void GameUIManager::NextButton() {
  PlayNamedSound("ButtonClick");
  SceneToLoad = 2;
  // Raised before the load, because the new scene's GameManager reads it for its start sequence:
  // after level 3 it finds 4. A number past the last level is refused there.
  MainMenu::levelNumber += 1;
  Time::SetTimeScale(1);
  LoadingLevel();
}

void GameUIManager::RestartButton() {
  if (Ads()) Ads()->CloseBigBanner();
  PlayNamedSound("ButtonClick");
  // The level number is static and left alone, so the same level starts again.
  SceneToLoad = 2;
  Time::SetTimeScale(1);
  LoadingLevel();
}

void GameUIManager::LoadingLevel() {
  // This method is also registered as an operation of its own, so it does not rely on a caller
  // having unfrozen time.
  Time::SetTimeScale(1);
  if (Ads()) {
    if (SceneToLoad == 2)
      Ads()->ShowInter();
    else
      Ads()->ShowNonRewardedAd();
  }
  StartRoutine(LoadLevel());
}

// A progress of 0.9 counts as full: 0.45 gives 0.5, 0.9 gives 1, and anything higher is clamped to
// 1.
float GameUIManager::LoadingFraction(float progress) { return std::clamp(progress / 0.9f, 0.0f, 1.0f); }

std::string GameUIManager::LoadingPercent(float progress) {
  // Rounded down, so 66.7 reads "66%". The small addition keeps float error from costing a whole
  // percent: a product that should be 29 but comes out as 28.99999 still reads "29%".
  return std::to_string(static_cast<int>(std::floor(LoadingFraction(progress) * 100.0f + 1e-4f))) + "%";
}

Routine GameUIManager::LoadLevel() {
  Show(LoadingScreen, true);
  load_ = Engine::Get().scenes().LoadAsync(SceneToLoad);
  while (load_ && !load_->isDone()) {
    // Read once per pass, so that the bar and the text show the same moment; both go through
    // LoadingFraction and therefore agree.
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
  // Counted before the wait, so the total is already right while the text still shows.
  PickedCoins += 25;
  Show(Cointextcontainer, true);
  // The amount is written out in the text, so it has to change together with the 25 added above.
  if (cointext) cointext->SetText("Coin+ 25");
  co_await Wait{2};
  Show(Cointextcontainer, false);
}

// The box and its text are tested separately, so either works without the other.
void GameUIManager::OpenTaskPanel(const std::string& text) {
  if (TaskDetailPanel) TaskDetailPanel->SetTrigger("OpenBox");
  if (TaskdetailsText) TaskdetailsText->SetText(text);
}

void GameUIManager::TaskBtnClick() {
  LevelObjectivesChecker* level = LevelObjectivesChecker::Instance.get();
  // Three cases: with Obj1 set the player is sent to the cave, before that the level's own
  // objective shows, and with no checker the box opens with an empty text.
  OpenTaskPanel(level && level->Obj1 ? " Go To Your Cave " : (level ? level->ObjectiveText : std::string()));
}

// This and the next method only replace the text; unlike OpenTaskPanel they do not trigger the box
// to open.
void GameUIManager::OnTask1ButtonClick() {
  if (TaskdetailsText && LevelObjectivesChecker::Instance)
    TaskdetailsText->SetText(LevelObjectivesChecker::Instance->ObjectiveText);
}

void GameUIManager::OnTask2ButtonClick() {
  if (TaskdetailsText) TaskdetailsText->SetText(" Go To Your Cave ");
}

void GameUIManager::BringMateHome() { OpenTaskPanel(" Bring Your Mate Home  "); }
void GameUIManager::BringCubHome() { OpenTaskPanel(" Bring Your CUB Home  "); }

// ControlsOn does not undo this: it activates AbilityButtons, not AttackButtons.
void GameUIManager::AttackButtonsOffOnFly() { Show(AttackButtons, false); }

}  // namespace wr

namespace wr {

void GameUIManager::Describe() {
  WR_CLASS(GameUIManager)
      .WR_FIELD(JoyStick)
      .WR_FIELD(AbilityButtons)
      .WR_FIELD(PausePanel)
      .WR_FIELD(FreeModeCompletePanel)
      .WR_FIELD(LevelCompletePanel)
      .WR_FIELD(LevelFailedPanel)
      .WR_FIELD(LevelCompleteText)
      .WR_FIELD(TotalRewardText)
      .WR_FIELD(FreeMTotalReward)
      .WR_FIELD(LevelFailRewardText)
      .WR_FIELD(StartObjectivePanel)
      .WR_FIELD(StartObjectiveText)
      .WR_FIELD(FreeModeObjectivePanel)
      .WR_FIELD(RemainingTimeReward)
      .WR_FIELD(TotalReward)
      .WR_FIELD(FixedReward)
      .WR_FIELD(TaskDetailPanel)
      .WR_FIELD(TaskdetailsText)
      .WR_FIELD(AttackButtons)
      .WR_FIELD(FlyButton)
      .WR_FIELD(AnimatedCamera)
      .WR_FIELD(HealthTextContainer)
      .WR_FIELD(HealthIncreaseText)
      .WR_FIELD(killTextContainer)
      .WR_FIELD(KillText)
      .WR_FIELD(KillCountText)
      .WR_FIELD(KillCountChip)
      .WR_FIELD(LoadingScreen)
      .WR_FIELD(LoadingScreenPercentText)
      .WR_FIELD(LoadingBarFillingImage)
      .WR_FIELD(SceneToLoad)
      .WR_FIELD(NextLevelButton)
      .WR_FIELD(Cointextcontainer)
      .WR_FIELD(cointext)
      .WR_FIELD(FlyUp)
      .WR_FIELD(FlyDown)
      .WR_FIELD(PickedCoins)
      .WR_FIELD(RewardBtns)
      .WR_FIELD(EatingAnimName)
      .WR_FIELD(EatingTxtContainer)
      .WR_FIELD(BloodyImg)
      .WR_FIELD(StaminaBar)
      .WR_FIELD(PlayerHealthBar)
      .WR_FIELD(FadeImage)
      .WR_FIELD(FailTxt)
      .WR_OP(ControlsOn)
      .WR_OP(ControlsOFF)
      .WR_OP(ClawAttack)
      .WR_OP(Jump)
      .WR_OP(FireAttack)
      .WR_OP(EatButton)
      .WR_OP(DrinkButton)
      .WR_OP(ButtonSound)
      .WR_OP(PauseButton)
      .WR_OP(ResumeButton)
      .WR_OP(HomeButton)
      .WR_OP(NextButton)
      .WR_OP(RestartButton)
      .WR_OP(LoadingLevel)
      .WR_OP(OnDmgEffect)
      .WR_OP(PicUpCoinsAdded)
      .WR_OP(TaskBtnClick)
      .WR_OP(OnTask1ButtonClick)
      .WR_OP(OnTask2ButtonClick)
      .WR_OP(BringMateHome)
      .WR_OP(BringCubHome)
      .WR_OP(AttackButtonsOffOnFly)
      .WR_OP(LevelCompleted)
      .WR_OP(LevelFailed)
      .WR_OP(FreeMCompletePanel)
      .WR_OP(TurnAnimCamOn)
      .WR_STATIC(Instance);
}

}  // namespace wr
