#include "app/Services.hpp"

#include "app/Game.hpp"
#include "app/ScenarioConsole.hpp"

namespace wr {

void InstallAudioServices(Game&) {}

void AddAudioConsole(ScenarioConsole&) {}

}  // namespace wr
