#include "economy/PlayerSelManager.hpp"

#include "platform/Reflection.hpp"

namespace wr {

void PlayerSelManager::Describe() {
  Reflection::Class<PlayerSelManager>("PlayerSelManager").Static("selectedPlayer", &PlayerSelManager::selectedPlayer);
}

}  // namespace wr
