#include "app/Services.hpp"

#include "app/Game.hpp"
#include "app/ScenarioConsole.hpp"

namespace wr {

void InstallPhysicsServices(Game&) {}

void AddPhysicsConsole(ScenarioConsole&) {}

}  // namespace wr
