#pragma once
// What the content library hands the program: the game's classes described for introspection
// and the builders of the three scenes.

namespace wr {

class SceneManager;

// Describes every game class to the introspection registry (fields, operations, statics).
void RegisterGameTypes();
// Registers the builders of scene 0 (splash), 1 (main menu) and 2 (gameplay).
void RegisterScenes(SceneManager& scenes);

}  // namespace wr
