/*
 * Answers a hut's destruction by swapping its visuals and feeding the shared kill count.
 */
#include "level/Hut.hpp"

#include <cstdint>

#include "level/GameManager.hpp"
#include "level/LevelObjectivesChecker.hpp"
#include "audio/SceneCalls.hpp"
#include "platform/Reflection.hpp"

namespace wr {

void Hut::Describe() {
  WR_CLASS(Hut)
      .WR_FIELD(FireParticles)
      .WR_FIELD(CanvasIcon)
      .WR_OP(onHealthFinish);
}

void Hut::onHealthFinish() {
  Show(FireParticles, true);
  Show(CanvasIcon, false);
  if (GameManager::EnemyKilled < INT32_MAX) ++GameManager::EnemyKilled;  // a count set huge stays at the top
  // Must follow the increment, because the check reads the new count: the third kill meets a
  // target of 3.
  if (LevelObjectivesChecker::Instance) LevelObjectivesChecker::Instance->CheckKillCompletedOrNot();
}

}  // namespace wr
