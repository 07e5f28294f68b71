#pragma once
// Where each family of platform services plugs into a run: its engine systems when the game is
// made, then its words when a scenario console is opened on it. Each family keeps both halves
// in its own source file, so adding a service never means editing Game or the console.

namespace wr {

class Game;
class ScenarioConsole;

void InstallPhysicsServices(Game& game);     // PhysicsServices.cpp
void InstallNavigationServices(Game& game);  // NavigationServices.cpp
void InstallAudioServices(Game& game);       // AudioServices.cpp
void InstallInputServices(Game& game);       // InputServices.cpp
void InstallAnimationServices(Game& game);   // AnimationServices.cpp
void InstallUiServices(Game& game);          // UiServices.cpp
void InstallRenderServices(Game& game);      // RenderServices.cpp
void InstallAdsServices(Game& game);         // AdsServices.cpp

void AddPhysicsConsole(ScenarioConsole& console);
void AddNavigationConsole(ScenarioConsole& console);
void AddAudioConsole(ScenarioConsole& console);
void AddInputConsole(ScenarioConsole& console);
void AddAnimationConsole(ScenarioConsole& console);
void AddUiConsole(ScenarioConsole& console);
void AddRenderConsole(ScenarioConsole& console);
void AddAdsConsole(ScenarioConsole& console);

}  // namespace wr
