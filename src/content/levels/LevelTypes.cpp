#include "content/levels/LevelTypes.hpp"

#include "level/LevelObjectivesChecker.hpp"
#include "tutorial/GameTutorial.hpp"

namespace wr {

void RegisterLevelTypes() {
  LevelObjectivesChecker::Describe();
  GameTutorial::Describe();
}

}  // namespace wr
