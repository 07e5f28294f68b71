#include "app/Services.hpp"

#include "app/Game.hpp"
#include "app/ScenarioConsole.hpp"

namespace wr {

void InstallNavigationServices(Game&) {}

void AddNavigationConsole(ScenarioConsole&) {}

}  // namespace wr
