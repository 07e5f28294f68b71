#include "level/Hut.hpp"

#include "level/GameManager.hpp"
#include "level/LevelObjectivesChecker.hpp"
#include "level/SceneCalls.hpp"
#include "platform/Reflection.hpp"

namespace wr {

void Hut::Describe() {
  Reflection::Class<Hut>("Hut")
      .Field("FireParticles", &Hut::FireParticles)
      .Field("CanvasIcon", &Hut::CanvasIcon)
      .Op("onHealthFinish", &Hut::onHealthFinish);
}

void Hut::onHealthFinish() {
  Show(FireParticles, true);
  Show(CanvasIcon, false);
  ++GameManager::EnemyKilled;
  if (LevelObjectivesChecker::Instance) LevelObjectivesChecker::Instance->CheckKillCompletedOrNot();
}

}  // namespace wr
