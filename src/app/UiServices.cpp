#include "app/Services.hpp"

#include "app/Game.hpp"
#include "app/ScenarioConsole.hpp"

namespace wr {

void InstallUiServices(Game&) {}

void AddUiConsole(ScenarioConsole&) {}

}  // namespace wr
