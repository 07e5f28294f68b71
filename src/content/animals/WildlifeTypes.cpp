/*
 * Calls Describe() on each of the five wildlife behaviours, so a further behaviour needs its own
 * include and call here.
 */
#include "content/animals/WildlifeTypes.hpp"

#include "wildlife/EnemyAI.hpp"
#include "wildlife/LionesFollow.hpp"
#include "wildlife/Tarv_Bullet.hpp"
#include "wildlife/Tarv_Health.hpp"
#include "wildlife/WayPoint.hpp"

namespace wr {

void RegisterWildlifeTypes() {
  Tarv_Health::Describe();
  Tarv_Bullet::Describe();
  EnemyAI::Describe();
  LionesFollow::Describe();
  WayPoint::Describe();
}

}  // namespace wr
