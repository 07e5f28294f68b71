#pragma once
// A scene to look at: hills, a lake, trees, rocks, grass, every prop and every creature and
// animal model walking on the spot in a row, lit by a low sun and watched from a fixed camera.
// Opened with --showcase; the render smoke test photographs it.

namespace wr {

class SceneManager;

inline constexpr int kShowcaseSceneIndex = 91;

// Registers the builder of scene 91, "Showcase", and the contact sheet of every kind beside it.
void RegisterShowcaseScene(SceneManager& scenes);

}  // namespace wr
