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
      .Op("PlayCutScene", &LevelObjectivesChecker::PlayCutScene)
      .Static("Instance", &LevelObjectivesChecker::Instance);
}

void LevelObjectivesChecker::Awake() { Instance = this; }

void LevelObjectivesChecker::Start() { TimeManager::TotalTime = LevelTime; }

// The cut scene and the objectives themselves come with the level objectives.
void LevelObjectivesChecker::PlayCutScene() {}

}  // namespace wr
