/*
 * Makes the economy's manager, status, reward and wheel classes known to introspection through a
 * single call, which runs each class's own static Describe in turn; it creates no objects and
 * keeps no state.
 */
#include "content/menu/EconomyTypes.hpp"

#include "creature/PlayerStatus.hpp"
#include "economy/DailyReward.hpp"
#include "economy/DailyRewardManager.hpp"
#include "economy/PlayerSelManager.hpp"
#include "economy/RewardBox.hpp"
#include "economy/SpinManager.hpp"
#include "economy/SpinWheel.hpp"
#include "economy/SpinWheelArrow.hpp"
#include "economy/StandTurntable.hpp"

namespace wr {

void RegisterEconomyTypes() {
  PlayerSelManager::Describe();
  PlayerStatus::Describe();
  DailyRewardManager::Describe();
  DailyReward::Describe();
  RewardBox::Describe();
  SpinManager::Describe();
  SpinWheel::Describe();
  SpinWheelArrow::Describe();
  StandTurntable::Describe();
}

}  // namespace wr
