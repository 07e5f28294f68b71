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

void StartFollowing(const Ref<GameObject>& companion) {
  if (!companion) return;
  if (auto* follow = companion->GetComponent<LionesFollow>()) follow->SetEnabled(true);
}

}  // namespace

void LevelObjectivesChecker::Describe() {
  using L = LevelObjectivesChecker;
  Reflection::Class<L>("LevelObjectivesChecker")
      .Field("LevelSpawnPoint", &L::LevelSpawnPoint)
      .Field("ObjectiveText", &L::ObjectiveText)
      .Field("EnemiesToKill", &L::EnemiesToKill)
      .Field("EnemyNameTokill", &L::EnemyNameTokill)
      .Field("LevelTime", &L::LevelTime)
      .Field("FirstTrigger", &L::FirstTrigger)
      .Field("SecondTrigger", &L::SecondTrigger)
      .Field("Mate", &L::Mate)
      .Field("Obj0", &L::Obj0)
      .Field("Obj1", &L::Obj1)
      .Field("Obj2", &L::Obj2)
      .Field("MateIsHome", &L::MateIsHome)
      .Field("haspartner", &L::haspartner)
      .Field("bridgedestroyed", &L::bridgedestroyed)
      .Field("Enemies", &L::Enemies)
      .Field("Friend", &L::Friend)
      .Field("NotComplete", &L::NotComplete)
      .Field("CuB", &L::CuB)
      .Field("brigdestage", &L::brigdestage)
      .Field("bigfire", &L::bigfire)
      .Field("bridgecam", &L::bridgecam)
      .Field("CutSceneCams", &L::CutSceneCams)
      .Op("PlayCutScene", &L::PlayCutScene)
      .Op("CheckKillCompletedOrNot", &L::CheckKillCompletedOrNot)
      .Op("FirstTriggerFunction", &L::FirstTriggerFunction)
      .Op("ObjCompleteCheck", &L::ObjCompleteCheck)
      .Op("bridge", &L::bridge)
      .Op("On1stTaskCompletion", &L::On1stTaskCompletion)
      .Static("Instance", &L::Instance);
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
  if (brigdestage && bridgedestroyed) {
    Obj1 = true;
    Show(SecondTrigger, true);
  }
  if (Obj1 && NotComplete) {
    NotComplete = false;
    On1stTaskCompletion();
  }
  GameManager* flow = GameManager::instance.get();
  if (!LevelDone() || !flow || flow->IsCompleted) return;
  flow->IsCompleted = true;
  if (Enemies && Hud()) Show(Hud()->killTextContainer, false);
  StartRoutine(Obj1Co());
}

bool LevelObjectivesChecker::LevelDone() const { return SecondTrigger ? Obj1 && Obj2 : Obj1; }

Routine LevelObjectivesChecker::Obj1Co() {
  co_await Wait{timings.completeDelay};
  if (GameManager::instance) GameManager::instance->LevelComplete();
}

void LevelObjectivesChecker::On1stTaskCompletion() {
  PlayNamedSound("CheckPoint");
  if (SecondTrigger && Hud()) Hud()->TaskBtnClick();
}

void LevelObjectivesChecker::CheckKillCompletedOrNot() {
  if (EnemiesToKill == 0 || GameManager::EnemyKilled < EnemiesToKill) return;
  if (EnemyNameTokill.empty()) {
    // A friendly level spares the animal the creature last bumped into; with none, nobody is spared.
    if (Friend && BlendTreeController::ColliedEnenmy)
      if (auto* animal = BlendTreeController::ColliedEnenmy->GetComponent<EnemyAI>()) animal->Dead = true;
    Obj1 = true;
    Show(SecondTrigger, true);
    return;
  }
  if (!Obj0) return;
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
  auto controls = [](bool on) {
    GameUIManager* hud = Hud();
    if (!hud) return;
    Show(hud->AttackButtons, on);
    Show(hud->JoyStick, on);
    if (hud->FlyButton) hud->FlyButton->SetEnabled(on);
  };
  controls(false);
  Show(bigfire, true);
  Show(bridgecam, true);
  co_await Wait{timings.bridgeShot};
  controls(true);
  Show(bridgecam, false);
  bridgedestroyed = true;
}

void LevelObjectivesChecker::PlayCutScene() {
  ShowFade(false);
  StartRoutine(CutSceneCo());
}

Routine LevelObjectivesChecker::CutSceneCo() {
  const CutSceneTimings phases = timings.cutScene;
  ShowFade(true);
  co_await Wait{phases.darkBeforeCameras};
  if (Hud()) Show(Hud()->StartObjectivePanel, true);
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
