#pragma once
// Scene 2, the gameplay scene: the open world, the level flow with its twenty level objects and
// the free-mode content, the camera parent carrying the spawner, the HUD, and the navmesh bake.

namespace wr {

class SceneBuild;
class SceneManager;

inline constexpr int kGameplaySceneIndex = 2;

// The creatures the player can choose, in selection order.
const char* const* PlayerCreatureKinds(int* count);

void BuildGameplayScene(SceneBuild& build);
void RegisterGameplayScene(SceneManager& scenes);

}  // namespace wr
