#include "content/frontend/FrontEndScenes.hpp"

#include <string>

#include "content/AudioContent.hpp"
#include "content/EconomyData.hpp"
#include "content/SceneStandIn.hpp"
#include "frontend/MainMenu.hpp"
#include "platform/GameObject.hpp"
#include "platform/SceneManager.hpp"

namespace wr {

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

void RegisterFrontEndTypes() {
  SceneStandIn::Describe();
  MainMenu::Describe();
}

void RegisterFrontEndScenes(SceneManager& scenes) {
  scenes.Register(0, "Splash", [](SceneBuild& b) {
    AddAudioRegistry(b);
    b.Step([] { BuildWallet(); });  // the run's one wallet, made in the first scene
    StandInScene(b, "Splash", 1);
  });
  scenes.Register(1, "MainMenu", [](SceneBuild& b) { StandInScene(b, "MainMenu", -1); });
}

}  // namespace wr
