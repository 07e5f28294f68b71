#include "app/Services.hpp"

#include "app/Game.hpp"
#include "app/ScenarioConsole.hpp"

namespace wr {

void InstallAnimationServices(Game&) {}

void AddAnimationConsole(ScenarioConsole&) {}

}  // namespace wr
