#include "content/GameContent.hpp"

#include "content/SceneStandIn.hpp"
#include "platform/GameObject.hpp"
#include "platform/SceneManager.hpp"

namespace wr {

void RegisterGameTypes() { SceneStandIn::Describe(); }

namespace {

void StandInScene(SceneBuild& build, std::string label, int next) {
  build.Step([label, next] {
    GameObject* root = GameObject::Create(label);
    auto* flow = root->AddComponent<SceneStandIn>();
    flow->label = label;
    flow->nextScene = next;
  });
}

}  // namespace

void RegisterScenes(SceneManager& scenes) {
  scenes.Register(0, "Splash", [](SceneBuild& b) { StandInScene(b, "Splash", 1); });
  scenes.Register(1, "MainMenu", [](SceneBuild& b) { StandInScene(b, "MainMenu", -1); });
  scenes.Register(2, "Gameplay", [](SceneBuild& b) { StandInScene(b, "Gameplay", -1); });
}

}  // namespace wr
