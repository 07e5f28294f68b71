/*
 * Runs the tutorial as a chain of small steps, in which each button press or trigger hides the
 * finished step's objects and shows those of the next. The course goes from the objective and
 * joystick cards to a checkpoint, the goat hunt with claw and fire, eating, and the way home, with
 * jump and fly lessons as further steps. Progress is held mostly in which objects are active and
 * which buttons are interactable, with Flyied telling the two fly presses apart. Steps that need
 * time run as coroutines, and the finish writes the level progress and pays out the picked coins.
 */
#include "tutorial/GameTutorial.hpp"

#include "frontend/MainMenu.hpp"
#include "economy/CurrencyManager.hpp"
#include "level/GameManager.hpp"
#include "level/GameUIManager.hpp"
#include "audio/SceneCalls.hpp"
#include "level/TimeManager.hpp"
#include "platform/Prefs.hpp"
#include "platform/Reflection.hpp"
#include "platform/render/Minimap.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "state/SavedKeys.hpp"
#include "wildlife/Tarv_Health.hpp"

namespace wr {

namespace {

// A disabled button stays visible but cannot be pressed.
void SetInteractable(const Ref<GameObject>& o, bool on) {
  if (!o) return;
  if (auto* b = o->GetComponent<Button>()) b->interactable = on;
}

// The icon fades rather than vanishing, as every checkpoint's does.
void RemoveMapIcon(const Ref<GameObject>& o) {
  if (!o) return;
  if (auto* icon = o->GetComponent<MinimapIcon>()) icon->RemoveIcon(false);
}

// A null text hides the hint; any other text replaces the old one and shows it.
void ShowHint(const Ref<Text>& hint, const char* text) {
  if (!hint) return;
  if (text) hint->SetText(text);
  hint->gameObject().SetActive(text != nullptr);
}

// The goat's health, or a negative number when there is no goat to strike.
float HealthOf(const Ref<GameObject>& animal) {
  // The negative result cannot be mistaken for a living goat's health, and ClawLessonCo relies on
  // it to tell "no goat" from "not hurt".
  const auto* health = animal ? animal->GetComponent<Tarv_Health>() : nullptr;
  return health ? health->HitPoints : -1.0f;
}

// The picture shows what the next press will do: the down picture while flying, the up picture on
// the ground. Without a HUD to supply the pictures the button keeps the one it has.
void SetFlyIcon(const Ref<GameObject>& flyButton, bool flying) {
  GameUIManager* hud = GameUIManager::Instance.get();
  if (!flyButton || !hud) return;
  if (auto* image = flyButton->GetComponent<Image>()) image->picture = flying ? hud->FlyDown : hud->FlyUp;
}

}  // namespace

void GameTutorial::Describe() {
  WR_CLASS(GameTutorial)
      .WR_FIELD(TutorialSpawnPoint)
      .WR_FIELD(ObjectiveTextString)
      .WR_FIELD(ObjectivePanel)
      .WR_FIELD(ObjectiveText)
      .WR_FIELD(ObjectivePanelNextButton)
      .WR_FIELD(Joystick)
      .WR_FIELD(JoystickIntroImage)
      .WR_FIELD(JoyStickHandImage)
      .WR_FIELD(TutorialAttckButtons)
      .WR_FIELD(AttackButtonIntroImage)
      .WR_FIELD(ClawAttackButton)
      .WR_FIELD(JumpButton)
      .WR_FIELD(FlyButton)
      .WR_FIELD(FireButton)
      .WR_FIELD(EatButton)
      .WR_FIELD(ClawButonCircleImage)
      .WR_FIELD(JumpButtonCircleImage)
      .WR_FIELD(FireButtonCircle)
      .WR_FIELD(FlyButtonCircle)
      .WR_FIELD(Trigger1st)
      .WR_FIELD(Trigger2nd)
      .WR_FIELD(Trigger3rd)
      .WR_FIELD(FlyTrigger1)
      .WR_FIELD(FlyTrigger2)
      .WR_FIELD(FlyTrigger3)
      .WR_FIELD(GoToCheckPoint)
      .WR_FIELD(Goat)
      .WR_FIELD(HomeTrigger)
      .WR_FIELD(TutorialCompletePanel)
      .WR_FIELD(WinParticals)
      .WR_FIELD(Flyied)
      .WR_FIELD(FlyHint)
      .WR_OP(ObjectivePanelOkButton)
      .WR_OP(JoystickIntroOkButton)
      .WR_OP(NextButtonFunctionOnObjectivePanel)
      .WR_OP(AttakIntroImageOkButton)
      .WR_OP(OnClawAttackButtonPress)
      .WR_OP(OnGoatDeth)
      .WR_OP(EatButtonFun)
      .WR_OP(JumpButtonActive)
      .WR_OP(OnJumpButtonPress)
      .WR_OP(ONFlyButtonClick)
      .WR_OP(TurnOnSecondTrigger)
      .WR_OP(TurnOnThirdTrigger)
      .WR_OP(ON3rdTriggerEnter)
      .WR_OP(FlyTrigger1st)
      .WR_OP(FlyTrigger2nd)
      .WR_OP(FlyTrigger3rd)
      .WR_OP(ONTutorialCompleteTrigger)
      .WR_STATIC(Instance);
}

// Set on waking too: the level flow reads the spawn point before the script's first frame.
void GameTutorial::Awake() { Instance = this; }

void GameTutorial::Start() {
  Instance = this;
  Show(TutorialAttckButtons, true);
  if (ObjectiveText) ObjectiveText->SetText(ObjectiveTextString);
  Show(ObjectivePanel, true);
  TimeManager::TotalTime = timings.tutorialTime;
  StartRoutine(HideGoatCo());
}

// The goat stays active until the delay ends and is then hidden whatever step the lesson has
// reached, so the delay has to run out before AttakIntroImageOkButton shows the goat for the hunt.
Routine GameTutorial::HideGoatCo() {
  co_await Wait{timings.goatHideDelay};
  Show(Goat, false);
}

// ---- the lesson sequence ----

void GameTutorial::ObjectivePanelOkButton() {
  PlayNamedSound("ButtonClick");
  Show(ObjectivePanel, false);
  Show(JoystickIntroImage, true);
}

// From here the player can move, so the joystick and the first checkpoint appear together.
void GameTutorial::JoystickIntroOkButton() {
  PlayNamedSound("ButtonClick");
  Show(JoystickIntroImage, false);
  Show(JoyStickHandImage, true);
  Show(Joystick, true);
  Show(Trigger1st, true);
  Show(GoToCheckPoint, true);
}

// True while any of the four cards is really visible. activeInHierarchy also takes the parents
// into account, so a card that is switched on under a hidden parent does not count, and unset
// references are skipped.
bool GameTutorial::LessonShown() const {
  for (const Ref<GameObject>* card : {&ObjectivePanel, &JoystickIntroImage, &AttackButtonIntroImage, &TutorialCompletePanel})
    if (*card && (*card)->activeInHierarchy()) return true;
  return false;
}

void GameTutorial::TurnOnSecondTrigger() {
  PlayNamedSound("CheckPoint");
  RemoveMapIcon(Trigger1st);
  Show(Trigger1st, false);
  // Leads straight to the hunt card; neither Trigger2nd nor Trigger3rd is shown on this path.
  ON3rdTriggerEnter();
}

void GameTutorial::TurnOnThirdTrigger() {
  PlayNamedSound("CheckPoint");
  RemoveMapIcon(Trigger2nd);
  Show(Trigger2nd, false);
  Show(Trigger3rd, true);
}

// Called directly by TurnOnSecondTrigger as well as being registered as an operation, so it hides
// Trigger3rd even though that may not have been shown.
void GameTutorial::ON3rdTriggerEnter() {
  Show(JoyStickHandImage, false);
  Show(GoToCheckPoint, false);
  Show(ObjectivePanel, true);
  Show(ObjectivePanelNextButton, true);
  Show(Trigger3rd, false);
  if (ObjectiveText) ObjectiveText->SetText(kHuntText);
}

// The hunt card reuses the objective panel, and this handler closes it. The goat and the claw
// button wait until the attack card has been dismissed too.
void GameTutorial::NextButtonFunctionOnObjectivePanel() {
  PlayNamedSound("ButtonClick");
  RemoveMapIcon(Trigger3rd);
  Show(ObjectivePanel, false);
  Show(AttackButtonIntroImage, true);
}

void GameTutorial::AttakIntroImageOkButton() {
  Show(AttackButtonIntroImage, false);
  Show(TutorialAttckButtons, true);
  Show(Goat, true);
  Show(ClawAttackButton, true);
  Show(ClawButonCircleImage, true);
}

// Moves on to the fire step at once, before it is known whether the claw landed. ClawLessonCo
// checks that afterwards and takes these changes back after a miss.
void GameTutorial::OnClawAttackButtonPress() {
  Show(ClawButonCircleImage, false);
  SetInteractable(ClawAttackButton, false);
  Show(FireButton, true);
  Show(FireButtonCircle, true);
  ShowHint(FlyHint, nullptr);  // a "too far" from an earlier miss would contradict the fire button
  StartRoutine(ClawLessonCo());
}

// A newcomer often claws from a few metres away; the lesson must not move on to the fire with
// the claw spent and the goat untouched, so a miss hands the claw back.
Routine GameTutorial::ClawLessonCo() {
  // Health has to be sampled before the wait, as the blow lands during it. Going from 100 to 80 is
  // a hit and 100 to 100 a miss.
  const float before = HealthOf(Goat);
  co_await Wait{timings.clawLands};
  const float after = HealthOf(Goat);
  // With no goat at the start there is nothing to compare, so the lesson moves on. A goat that
  // disappears during the wait reads as -1, which is below any earlier health and so counts as a
  // hit.
  if (before < 0 || after < before) {
    ShowHint(FlyHint, nullptr);
    co_return;
  }
  // Undoes OnClawAttackButtonPress: the claw and its circle return, the fire button and its circle
  // go, and the player can try again.
  SetInteractable(ClawAttackButton, true);
  Show(ClawButonCircleImage, true);
  Show(FireButton, false);
  Show(FireButtonCircle, false);
  ShowHint(FlyHint, kClawMissHint);
}

// The joystick goes away so that eating is the next thing to do; EatButtonFun brings it back. Both
// attacks are disabled but stay on screen.
void GameTutorial::OnGoatDeth() {
  Show(Joystick, false);
  Show(EatButton, true);
  Show(FireButtonCircle, false);
  SetInteractable(FireButton, false);
  SetInteractable(ClawAttackButton, false);
}

void GameTutorial::EatButtonFun() {
  Show(FireButtonCircle, false);
  Show(Joystick, true);
  PlayNamedSound("ButtonClick");
  StartRoutine(EaatingCo());
}

// The goat stays visible for the length of the meal, and only then does the way home open. Its map
// icon goes first, while the object is still active.
Routine GameTutorial::EaatingCo() {
  RemoveMapIcon(Goat);
  co_await Wait{timings.eatSeconds};
  Show(Goat, false);
  Show(EatButton, false);
  Show(HomeTrigger, true);
}

void GameTutorial::JumpButtonActive() {
  Show(JumpButton, true);
  Show(JumpButtonCircleImage, true);
}

void GameTutorial::OnJumpButtonPress() {
  SetInteractable(JumpButton, false);
  StartRoutine(JumpButtonCo());
}

// The fly button is offered only after the jump lesson's delay, so the two lessons do not overlap.
Routine GameTutorial::JumpButtonCo() {
  Show(JumpButtonCircleImage, false);
  co_await Wait{timings.jumpLesson};
  Show(FlyButton, true);
  Show(FlyButtonCircle, true);
  ShowHint(FlyHint, kFlyHint);
}

void GameTutorial::ONFlyButtonClick() {
  Show(JumpButtonCircleImage, false);
  Show(FireButtonCircle, false);
  Show(ClawButonCircleImage, false);
  // Disabled on both presses. After the first, FlyTrigger3rd enables it again, so the player
  // cannot land before reaching the checkpoint.
  SetInteractable(FlyButton, false);
  Show(FlyButtonCircle, false);
  // Flyied is still false on the first press, which takes off, and true on the second, which
  // lands.
  if (!Flyied) {
    SetFlyIcon(FlyButton, true);
    Flyied = true;
    // Claw, jump and fire are switched off for the flight, and the landing branch does not switch
    // them on again.
    SetInteractable(ClawAttackButton, false);
    SetInteractable(JumpButton, false);
    SetInteractable(FireButton, false);
    Show(FlyTrigger1, true);
    Show(GoToCheckPoint, true);
    ShowHint(FlyHint, kFlyToHint);
  } else {
    // Landed: the button stays disabled, so there is no third press.
    SetFlyIcon(FlyButton, false);
    Show(HomeTrigger, true);
    ShowHint(FlyHint, nullptr);
  }
}

void GameTutorial::FlyTrigger1st() {
  PlayNamedSound("CheckPoint");
  RemoveMapIcon(FlyTrigger1);
  Show(FlyTrigger1, false);
  // One checkpoint is enough on this path: the landing step follows directly, without FlyTrigger2
  // or FlyTrigger3 being shown.
  FlyTrigger3rd();
}

void GameTutorial::FlyTrigger2nd() {
  PlayNamedSound("CheckPoint");
  RemoveMapIcon(FlyTrigger2);
  Show(FlyTrigger2, false);
  Show(FlyTrigger3, true);
}

void GameTutorial::FlyTrigger3rd() {
  RemoveMapIcon(FlyTrigger3);
  Show(GoToCheckPoint, false);
  Show(FlyTrigger3, false);
  // Makes the second press possible, the one that lands and opens the way home.
  SetInteractable(FlyButton, true);
  Show(FlyButtonCircle, true);
  ShowHint(FlyHint, kLandHint);
}

// ---- the finish ----

void GameTutorial::ONTutorialCompleteTrigger() {
  GameManager* flow = GameManager::instance.get();
  if (flow && (flow->IsCompleted || flow->PlayEnded)) return;  // finished, or failed first
  // Set before the coroutine starts, so entering the trigger again during the waits does not run
  // the finish, and pay the coins, twice. Without a GameManager there is no such guard.
  if (flow) flow->IsCompleted = true;
  PlayNamedSound("CheckPoint");
  StartRoutine(TutorialFinish());
}

Routine GameTutorial::TutorialFinish() {
  Show(HomeTrigger, false);
  Show(WinParticals, true);
  ShowHint(FlyHint, nullptr);
  // The controls go off before the waits, so the player no longer steers while the win camera,
  // sound and panel play out.
  if (GameUIManager* hud = GameUIManager::Instance.get()) {
    hud->ControlsOFF();
    hud->TurnAnimCamOn();
  }
  co_await Wait{timings.winSoundDelay};
  PlayNamedSound("WinLevel");
  co_await Wait{timings.panelDelay};
  Show(TutorialCompletePanel, true);
  // Only the first completion moves the progress on; a replay finds it above 1 already.
  Prefs& prefs = Prefs::Current();
  const std::string key(keys::kLvlUnlock);
  // With levelNumber 1, a stored 1 becomes 2 while a stored 3 stays. An absent key reads as 0 and
  // is left unwritten unless levelNumber is 0 as well.
  if (prefs.GetInt(key, keys::kLvlUnlockDefault) == MainMenu::levelNumber) prefs.SetInt(key, MainMenu::levelNumber + 1);
  // The coin pop-ups of the course promised these.
  GameUIManager* hud = GameUIManager::Instance.get();
  if (hud && hud->PickedCoins > 0 && CurrencyManager::instance) CurrencyManager::instance->AddCoins(hud->PickedCoins);
}

}  // namespace wr
