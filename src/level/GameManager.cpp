/*
 * Starts a play and lets it end once. Start resets the clock, the music and the kill count, then
 * runs the career or the free-mode coroutine by the stored mode; each places the camera's parent
 * and later points the minimap at the spawned creature. LevelComplete and LevelFailed both pass
 * through TakeResult before they hand over to the UI manager's coroutines. Cooldowns and the eat
 * button's timer run beside this as coroutines of their own.
 */
#include "level/GameManager.hpp"

#include "audio/AudioManager.hpp"
#include "frontend/MainMenu.hpp"
#include "level/GameUIManager.hpp"
#include "level/LevelObjectivesChecker.hpp"
#include "audio/SceneCalls.hpp"
#include "level/TimeManager.hpp"
#include "level/manager.hpp"
#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "platform/Reflection.hpp"
#include "platform/Time.hpp"
#include "platform/render/Minimap.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "state/SavedKeys.hpp"
#include "tutorial/GameTutorial.hpp"

namespace wr {

void GameManager::Describe() {
  WR_CLASS(GameManager)
      .WR_FIELD(Levels)
      .WR_FIELD(FreeMode)
      .WR_FIELD(AttackButton)
      .WR_FIELD(JumpButton)
      .WR_FIELD(FireButton)
      .WR_FIELD(FireFillImg)
      .WR_FIELD(AttackFillImg)
      .WR_FIELD(JumpFillImg)
      .WR_FIELD(DrinkButton)
      .WR_FIELD(EatButton)
      .WR_FIELD(SpawnPointFreeMode)
      .WR_FIELD(MiniMap)
      .WR_FIELD(IsCompleted)
      .WR_FIELD(PlayEnded)
      .WR_FIELD(WinParticals)
      .WR_FIELD(MainCamera)
      .WR_FIELD(MainCamParent)
      .WR_OP(OnfreeModeStartOkButton)
      .WR_OP(LevelComplete)
      .WR_OP(LevelFailed)
      .WR_OP(AttackButtonFalse)
      .WR_OP(JumpButtonFalse)
      .WR_OP(FireButtonFalse)
      .WR_OP(DrinkButtonActive)
      .WR_OP(DrinkButtonFalse)
      .WR_OP(EatButtonActive)
      .WR_OP(EatButtonFalse)
      .WR_STATIC(instance)
      .WR_STATIC(EnemyKilled)
      .WR_STATIC(OnPLayerSpawn);
}

// Taken without a check, so the controller of a newly loaded scene replaces the one before it.
void GameManager::Awake() { instance = this; }

void GameManager::Start() {
  Time::SetTimeScale(1);
  StopNamedSound("MainMenu");
  PlayNamedSound("GamePlay");
  // The count is static and survives a scene load; without this a restarted level would begin with
  // the last play's kills.
  EnemyKilled = 0;
  const int mode = keys::ReadModeToPlay(Prefs::Current());
  if (mode == keys::kModeCareer)
    StartRoutine(LevelStartCoroutine());
  else if (mode == keys::kModeFree)
    StartRoutine(FreeModeStart());
}

void GameManager::PlaceCameraParent(const GameObject* spawnPoint) {
  if (!MainCamParent) return;
  // Without a spawn point the parent is still activated, at the place it already has.
  if (spawnPoint) {
    MainCamParent->transform().SetPosition(spawnPoint->transform().position());
    MainCamParent->transform().SetRotation(spawnPoint->transform().rotation());
  }
  // Placed before it wakes: the spawner's start creates the creature where the parent stands.
  MainCamParent->SetActive(true);
}

// Both start sequences call this last, after a wait, because the creature exists only once the
// activated parent has spawned it; called sooner, the map would be given an empty target.
void GameManager::FollowTheCreatureOnTheMap() {
  if (MiniMap && manager::Instance) MiniMap->target = manager::Instance->spawnedcreature;
}

namespace {
// Seconds between switching a play's content on and placing the spawner: one step, so the
// content's animals have woken and subscribed to the enemy-target event before the creature
// that raises it exists. An order of events, not a beat to tune.
constexpr double kContentWakesFirst = 0.01;
}  // namespace

Routine GameManager::LevelStartCoroutine() {
  const int level = MainMenu::levelNumber;
  // The number is 0 until a level is chosen, and NextButton raises it without a limit, so both
  // ends are checked. With 10 entries, 0 and 11 are logged and the camera's parent stays inactive.
  if (level < 1 || level > static_cast<int>(Levels.size())) {
    Log::Write("No level object for level " + std::to_string(level));
    co_return;
  }
  Show(Levels[level - 1], true);
  co_await Wait{kContentWakesFirst};
  // Level 1 takes its spawn point from the tutorial and has no cutscene. The other levels call
  // PlayCutScene first and place the spawner only after timings.spawnDelay.
  if (level == 1) {
    PlaceCameraParent(GameTutorial::Instance ? GameTutorial::Instance->TutorialSpawnPoint.get() : nullptr);
    co_await Wait{timings.mapFollowDelay};
  } else {
    if (LevelObjectivesChecker::Instance) LevelObjectivesChecker::Instance->PlayCutScene();
    co_await Wait{timings.spawnDelay};
    PlaceCameraParent(LevelObjectivesChecker::Instance ? LevelObjectivesChecker::Instance->LevelSpawnPoint.get()
                                                       : nullptr);
    co_await Wait{timings.mapFollowDelay};
  }
  FollowTheCreatureOnTheMap();
}

Routine GameManager::FreeModeStart() {
  co_await Wait{kContentWakesFirst};
  PlaceCameraParent(SpawnPointFreeMode.get());
  if (GameUIManager::Instance) Show(GameUIManager::Instance->FreeModeObjectivePanel, true);
  Show(FreeMode, true);
  co_await Wait{timings.freeModeControlsDelay};
  if (GameUIManager::Instance) GameUIManager::Instance->ControlsOn();
  FollowTheCreatureOnTheMap();
}

void GameManager::OnfreeModeStartOkButton() {
  TimeManager::TotalTime = 1200;
  TimeManager::IstimeStart = true;
}

bool GameManager::TakeResult(bool completion, const char* what) {
  // A completion is not stopped by IsCompleted, a failure is. With PlayEnded false and IsCompleted
  // already true, a completion passes and a failure is refused.
  if (PlayEnded || (!completion && IsCompleted)) {
    Log::Write(std::string(what) + " ignored: this play already has its result");
    return false;
  }
  PlayEnded = true;
  return true;
}

void GameManager::LevelComplete() {
  if (!TakeResult(true, "Level complete")) return;
  IsCompleted = true;
  // The eat button's own timer may still be running, so it is hidden now rather than left over the
  // celebration.
  Show(EatButton, false);
  GameObject* creature = manager::Instance ? manager::Instance->spawnedcreature.get() : nullptr;
  // The effect is moved 7 units above the creature before it is shown; without a creature it
  // appears where it already stands.
  if (WinParticals && creature) {
    WinParticals->transform().SetPosition(creature->transform().position() + glm::vec3(0, 7, 0));
    WinParticals->transform().SetRotation(creature->transform().rotation());
  }
  Show(WinParticals, true);
  // With no UI manager the play still counts as ended, but no completion sequence runs.
  if (GameUIManager* ui = GameUIManager::Instance.get()) ui->StartRoutine(ui->LevelCompleteCo());
}

void GameManager::LevelFailed() {
  if (!TakeResult(false, "Level failed")) return;
  if (GameUIManager* ui = GameUIManager::Instance.get()) ui->StartRoutine(ui->LevelFailedCo());
}

// Shared by the three action buttons. The references are taken by value because the coroutine goes
// on running after its caller has returned. Button and fill are each optional: the wait lasts
// equally long without them.
Routine GameManager::Cooldown(Ref<GameObject> button, Ref<Image> fill, float length) {
  Button* b = button ? button->GetComponent<Button>() : nullptr;
  if (b) b->interactable = false;
  float t = 0;
  if (fill) {
    fill->SetFillAmount(0);
    fill->gameObject().SetActive(true);
  }
  // Scaled frame time: a cooldown stands still while the game is paused.
  while (t < length) {
    // With length 2 and frames of 0.5 s the fill goes 0.25, 0.5, 0.75, 1 and the loop ends. The
    // last step may pass the length, so the value given can be slightly above 1.
    t += Time::deltaTime();
    if (fill) fill->SetFillAmount(t / length);
    co_await EndOfFrame{};
  }
  if (b) b->interactable = true;
  if (fill) fill->gameObject().SetActive(false);
}

// Each of these returns Cooldown's routine to the matching void method below, which hands it to
// StartRoutine.
Routine GameManager::ButtonFalse() { return Cooldown(AttackButton, AttackFillImg, 1.0f); }
Routine GameManager::JUMPButtonFalse() { return Cooldown(JumpButton, JumpFillImg, 2.0f); }
Routine GameManager::FireAttackButtonFalse() { return Cooldown(FireButton, FireFillImg, 4.0f); }

void GameManager::AttackButtonFalse() { StartRoutine(ButtonFalse()); }
void GameManager::JumpButtonFalse() { StartRoutine(JUMPButtonFalse()); }
void GameManager::FireButtonFalse() { StartRoutine(FireAttackButtonFalse()); }

void GameManager::DrinkButtonActive() { Show(DrinkButton, true); }
void GameManager::DrinkButtonFalse() { Show(DrinkButton, false); }

void GameManager::EatButtonActive() {
  Show(EatButton, true);
  StartRoutine(TurnOffEatButton());
}

void GameManager::EatButtonFalse() { Show(EatButton, false); }

Routine GameManager::TurnOffEatButton() {
  co_await Wait{timings.eatButtonShown};
  Show(EatButton, false);  // an earlier timer still hides it, even if a later call showed it again
}

}  // namespace wr
