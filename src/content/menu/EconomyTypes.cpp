#include "content/menu/EconomyTypes.hpp"

#include "economy/PlayerSelManager.hpp"

namespace wr {

void RegisterEconomyTypes() { PlayerSelManager::Describe(); }

}  // namespace wr
