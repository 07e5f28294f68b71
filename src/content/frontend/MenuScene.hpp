#pragma once
// The splash (scene 0) and the main menu (scene 1) as build steps.

namespace wr {

class SceneBuild;

void BuildSplashScene(SceneBuild& build);
void BuildMenuScene(SceneBuild& build);

}  // namespace wr
