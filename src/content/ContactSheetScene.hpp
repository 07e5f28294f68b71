#pragma once
// Every creature and animal kind side by side in a grid, each scaled to fill its cell, seen
// from the side and a little in front, mid-stride, with its name beneath: one picture that
// shows whether the kinds read apart by silhouette and coat. The window smoke test
// photographs it; `load 92` in a window run opens it.

namespace wr {

class SceneManager;

inline constexpr int kContactSheetSceneIndex = 92;

// Registers the builder of scene 92, "Contact sheet".
void RegisterContactSheetScene(SceneManager& scenes);

}  // namespace wr
