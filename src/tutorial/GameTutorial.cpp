#include "tutorial/GameTutorial.hpp"

#include "platform/Reflection.hpp"

namespace wr {

void GameTutorial::Describe() {
  Reflection::Class<GameTutorial>("GameTutorial")
      .Field("TutorialSpawnPoint", &GameTutorial::TutorialSpawnPoint)
      .Static("Instance", &GameTutorial::Instance);
}

void GameTutorial::Awake() { Instance = this; }

}  // namespace wr
