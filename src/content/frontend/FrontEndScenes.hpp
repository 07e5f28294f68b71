#pragma once
// Scene 0 (the splash) and scene 1 (the main menu), and the front-end classes they use.

namespace wr {

class SceneManager;

void RegisterFrontEndTypes();
void RegisterFrontEndScenes(SceneManager& scenes);

}  // namespace wr
