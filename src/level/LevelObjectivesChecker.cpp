/*
 * Carries a level from its opening shots to its completion by recording events as flags and acting
 * on them in FixedUpdate. Kill checks, trigger calls and the bridge routine set flags or show the
 * next trigger; the physics step then announces the first task and, once LevelDone holds, starts
 * the delayed completion. Waits run as coroutines, so other events can arrive during them. The
 * kill count, the countdown and the play's end state live in GameManager and TimeManager, and the
 * HUD is optional throughout.
 */
#include "level/LevelObjectivesChecker.hpp"

#include "creature/BlendTreeController.hpp"
#include "level/GameManager.hpp"
#include "level/GameUIManager.hpp"
#include "audio/SceneCalls.hpp"
#include "level/TimeManager.hpp"
#include "platform/Log.hpp"
#include "platform/Reflection.hpp"
#include "platform/render/Minimap.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "wildlife/EnemyAI.hpp"
#include "wildlife/LionesFollow.hpp"

namespace wr {

namespace {

GameUIManager* Hud() { return GameUIManager::Instance.get(); }

void ShowFade(bool shown) {
  if (Hud() && Hud()->FadeImage) Hud()->FadeImage->gameObject().SetActive(shown);
}

void ShowMainCamera(bool shown) {
  if (GameManager::instance) Show(GameManager::instance->MainCamera, shown);
}

// A plain function rather than a lambda: a lambda kept in the coroutine's frame gives the frame
// a member type without linkage, which GCC warns about once files are compiled together.
void ShowControls(bool on) {
  GameUIManager* hud = Hud();
  if (!hud) return;
  Show(hud->AttackButtons, on);
  Show(hud->JoyStick, on);
  // Only the button component is switched off here, while the attack buttons and the stick are
  // hidden as whole objects.
  if (hud->FlyButton) hud->FlyButton->SetEnabled(on);
}

void StartFollowing(const Ref<GameObject>& companion) {
  if (!companion) return;
  if (auto* follow = companion->GetComponent<LionesFollow>()) follow->SetEnabled(true);
}

}  // namespace

void LevelObjectivesChecker::Describe() {
  WR_CLASS(LevelObjectivesChecker)
      .WR_FIELD(LevelSpawnPoint)
      .WR_FIELD(ObjectiveText)
      .WR_FIELD(EnemiesToKill)
      .WR_FIELD(EnemyNameTokill)
      .WR_FIELD(LevelTime)
      .WR_FIELD(FirstTrigger)
      .WR_FIELD(SecondTrigger)
      .WR_FIELD(Mate)
      .WR_FIELD(Obj0)
      .WR_FIELD(Obj1)
      .WR_FIELD(Obj2)
      .WR_FIELD(MateIsHome)
      .WR_FIELD(haspartner)
      .WR_FIELD(bridgedestroyed)
      .WR_FIELD(Enemies)
      .WR_FIELD(Friend)
      .WR_FIELD(NotComplete)
      .WR_FIELD(CuB)
      .WR_FIELD(brigdestage)
      .WR_FIELD(bigfire)
      .WR_FIELD(bridgecam)
      .WR_FIELD(CutSceneCams)
      .WR_OP(PlayCutScene)
      .WR_OP(CheckKillCompletedOrNot)
      .WR_OP(FirstTriggerFunction)
      .WR_OP(ObjCompleteCheck)
      .WR_OP(bridge)
      .WR_OP(On1stTaskCompletion)
      .WR_STATIC(Instance);
}

void LevelObjectivesChecker::Awake() { Instance = this; }

// The countdown only gets its length here; the cut scene's end starts it.
void LevelObjectivesChecker::Start() {
  TimeManager::TotalTime = LevelTime;
  Show(FirstTrigger, true);
}

void LevelObjectivesChecker::FixedUpdate() {
  // A failed play stays failed: the tracker stops with the play's first result, and a dead
  // creature (its failure follows 2 s later) finishes no task in between.
  if (GameManager::instance && GameManager::instance->PlayEnded) return;
  if (BlendTreeController::Instance && BlendTreeController::Instance->_isDead) return;
  // fireinstatiate sets bridgedestroyed after its shot, so a bridge level's first task completes
  // when the camera is back, not when the fire starts.
  if (brigdestage && bridgedestroyed) {
    Obj1 = true;
    Show(SecondTrigger, true);
  }
  // Obj1 stays true from here on, so NotComplete is what keeps later steps from announcing the
  // task again.
  if (Obj1 && NotComplete) {
    NotComplete = false;
    On1stTaskCompletion();
  }
  GameManager* flow = GameManager::instance.get();
  if (!LevelDone() || !flow || flow->IsCompleted) return;
  // Set before the routine starts: LevelDone stays true during completeDelay, and without this
  // mark each physics step would start another Obj1Co.
  flow->IsCompleted = true;
  if (Enemies && Hud()) Show(Hud()->killTextContainer, false);
  StartRoutine(Obj1Co());
}

// The cave counts by being assigned, not by being shown. With one, Obj1 true and Obj2 false keeps
// the level open; without one, Obj1 alone ends it.
bool LevelObjectivesChecker::LevelDone() const { return SecondTrigger ? Obj1 && Obj2 : Obj1; }

Routine LevelObjectivesChecker::Obj1Co() {
  co_await Wait{timings.completeDelay};
  // Looked up again after the wait, since the instance seen before it may no longer be there.
  if (GameManager::instance) GameManager::instance->LevelComplete();
}

void LevelObjectivesChecker::On1stTaskCompletion() {
  PlayNamedSound("CheckPoint");
  if (SecondTrigger && Hud()) Hud()->TaskBtnClick();
}

void LevelObjectivesChecker::CheckKillCompletedOrNot() {
  // With a target of 3, a count of 2 stops here and 3 or more goes on. Further kills repeat the
  // steps below, which only set the same flags and show the same triggers.
  if (EnemiesToKill == 0 || GameManager::EnemyKilled < EnemiesToKill) return;
  if (EnemyNameTokill.empty()) {
    // A friendly level spares the animal the creature last bumped into; with none, nobody is spared.
    if (Friend && BlendTreeController::ColliedEnenmy)
      if (auto* animal = BlendTreeController::ColliedEnenmy->GetComponent<EnemyAI>()) animal->Dead = true;
    Obj1 = true;
    Show(SecondTrigger, true);
    return;
  }
  // The count alone is not enough for a named kind: with a target of 3, three kills of other kinds
  // stop here. Obj0 must be set before the call that is to pass.
  if (!Obj0) return;
  // With a first trigger the kills only reveal that place, and Obj1 is left unset here; without
  // one they finish the first task themselves.
  if (FirstTrigger) {
    Show(FirstTrigger, true);
    Log::Write(std::to_string(GameManager::EnemyKilled));
  } else {
    Obj1 = true;
  }
  Show(SecondTrigger, true);
}

void LevelObjectivesChecker::RemoveFirstTrigger() {
  if (!FirstTrigger) return;
  FirstTrigger->SetActive(false);
  if (auto* icon = FirstTrigger->GetComponent<MinimapIcon>()) icon->RemoveIcon(false);
}

void LevelObjectivesChecker::FirstTriggerFunction() {
  // A mate takes precedence over a cub. With either, the first trigger stays until the routine's
  // delay ends, while the cave opens at once, so the creature may get there before its companion
  // has begun to follow.
  if (Mate)
    StartRoutine(FindMate());
  else if (CuB)
    StartRoutine(CubCo());
  else
    RemoveFirstTrigger();
  Show(SecondTrigger, true);
}

Routine LevelObjectivesChecker::FindMate() {
  co_await Wait{timings.mateDelay};
  RemoveFirstTrigger();
  StartFollowing(Mate);
}

Routine LevelObjectivesChecker::CubCo() {
  co_await Wait{timings.cubDelay};
  RemoveFirstTrigger();
  StartFollowing(CuB);
}

void LevelObjectivesChecker::ObjCompleteCheck() {
  // MateIsHome serves mate and cub alike. While the companion is missing, Obj2 stays false and the
  // cave stays shown, so a later entry checks again; a level with neither passes straight through.
  if (Mate && !MateIsHome) {
    if (Hud()) Hud()->BringMateHome();
    return;
  }
  if (!Mate && CuB && !MateIsHome) {
    if (Hud()) Hud()->BringCubHome();
    return;
  }
  Obj2 = true;
  Show(SecondTrigger, false);
}

void LevelObjectivesChecker::bridge() { StartRoutine(fireinstatiate()); }

Routine LevelObjectivesChecker::fireinstatiate() {
  ShowControls(false);
  Show(bigfire, true);
  Show(bridgecam, true);
  co_await Wait{timings.bridgeShot};
  ShowControls(true);
  Show(bridgecam, false);
  // Comes last because FixedUpdate takes it as the end of the sequence.
  bridgedestroyed = true;
}

void LevelObjectivesChecker::PlayCutScene() {
  ShowFade(false);
  StartRoutine(CutSceneCo());
}

Routine LevelObjectivesChecker::CutSceneCo() {
  // A copy, so changing timings during the cut scene does not alter the phases still to come.
  const CutSceneTimings phases = timings.cutScene;
  ShowFade(true);
  co_await Wait{phases.darkBeforeCameras};
  if (Hud()) Show(Hud()->StartObjectivePanel, true);
  // Both camera swaps, this one and the return below, happen while the fade image is up, which
  // hides the jump between views.
  ShowMainCamera(false);
  Show(CutSceneCams, true);
  co_await Wait{phases.fadeBeforeView};
  ShowFade(false);
  co_await Wait{phases.view};
  ShowFade(true);
  co_await Wait{phases.darkAfterView};
  ShowMainCamera(true);
  Show(CutSceneCams, false);
  TimeManager::IstimeStart = true;
  if (Hud()) Show(Hud()->StartObjectivePanel, false);
  ShowFade(false);
  if (Hud()) Hud()->ControlsOn();
}

}  // namespace wr
