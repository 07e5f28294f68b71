/*
 * Calls the static Describe of the objective, hut, key, tutorial and typed-text classes in turn,
 * and creates no instances itself.
 */
#include "content/levels/LevelTypes.hpp"

#include "level/HudKeys.hpp"
#include "level/Hut.hpp"
#include "level/LevelObjectivesChecker.hpp"
#include "tutorial/GameTutorial.hpp"
#include "tutorial/TypeWriterEffect.hpp"

namespace wr {

void RegisterLevelTypes() {
  LevelObjectivesChecker::Describe();
  Hut::Describe();
  HudKeys::Describe();
  GameTutorial::Describe();
  TypeWriterEffect::Describe();
}

}  // namespace wr
