#pragma once
// A small proving ground for navigation, loaded by index from the console: hilly ground, a wall
// and two rocks, the navmesh bake, and one animal ("Zebra") sent across the wall.

namespace wr {

class SceneManager;

inline constexpr int kNavDemoSceneIndex = 90;

// Registers the builder of scene 90, "NavDemo".
void RegisterNavDemoScene(SceneManager& scenes);

}  // namespace wr
