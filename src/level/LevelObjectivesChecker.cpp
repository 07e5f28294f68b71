#include "level/LevelObjectivesChecker.hpp"

#include "level/TimeManager.hpp"
#include "platform/Reflection.hpp"

namespace wr {

void LevelObjectivesChecker::Describe() {
  Reflection::Class<LevelObjectivesChecker>("LevelObjectivesChecker")
      .Field("LevelSpawnPoint", &LevelObjectivesChecker::LevelSpawnPoint)
      .Field("LevelTime", &LevelObjectivesChecker::LevelTime)
      .Field("Obj1", &LevelObjectivesChecker::Obj1)
      .Field("ObjectiveText", &LevelObjectivesChecker::ObjectiveText)
      .Field("EnemyNameTokill", &LevelObjectivesChecker::EnemyNameTokill)
      .Field("Obj0", &LevelObjectivesChecker::Obj0)
      .Field("haspartner", &LevelObjectivesChecker::haspartner)
      .Field("MateIsHome", &LevelObjectivesChecker::MateIsHome)
      .Op("PlayCutScene", &LevelObjectivesChecker::PlayCutScene)
      .Op("CheckKillCompletedOrNot", &LevelObjectivesChecker::CheckKillCompletedOrNot)
      .Op("bridge", &LevelObjectivesChecker::bridge)
      .Static("Instance", &LevelObjectivesChecker::Instance);
}

void LevelObjectivesChecker::Awake() { Instance = this; }

void LevelObjectivesChecker::Start() { TimeManager::TotalTime = LevelTime; }

// The cut scene and the objectives themselves come with the level objectives.
void LevelObjectivesChecker::PlayCutScene() {}
void LevelObjectivesChecker::CheckKillCompletedOrNot() {}
void LevelObjectivesChecker::bridge() {}

}  // namespace wr
