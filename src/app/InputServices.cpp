#include "app/Services.hpp"

#include "app/Game.hpp"
#include "app/ScenarioConsole.hpp"

namespace wr {

void InstallInputServices(Game&) {}

void AddInputConsole(ScenarioConsole&) {}

}  // namespace wr
