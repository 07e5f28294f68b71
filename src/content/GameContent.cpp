#include "content/GameContent.hpp"

#include "ads/AdsManager.hpp"
#include "content/AudioContent.hpp"
#include "content/EconomyData.hpp"
#include "content/SceneStandIn.hpp"
#include "content/creatures/CreatureTypes.hpp"
#include "content/animals/WildlifeTypes.hpp"
#include "content/gameplay/GameplayScene.hpp"
#include "economy/CurrencyManager.hpp"
#include "economy/CurrencyUi.hpp"
#include "economy/PlayerSelManager.hpp"
#include "frontend/MainMenu.hpp"
#include "level/GameManager.hpp"
#include "level/GameUIManager.hpp"
#include "level/LevelObjectivesChecker.hpp"
#include "level/TimeManager.hpp"
#include "level/manager.hpp"
#include "platform/GameObject.hpp"
#include "platform/SceneManager.hpp"
#include "tutorial/GameTutorial.hpp"

namespace wr {

void RegisterGameTypes() {
  SceneStandIn::Describe();
  CurrencyManager::Describe();
  CurrencyUi::Describe();
  PlayerSelManager::Describe();
  MainMenu::Describe();
  AdsManager::Describe();
  GameTutorial::Describe();
  LevelObjectivesChecker::Describe();
  TimeManager::Describe();
  GameManager::Describe();
  GameUIManager::Describe();
  manager::Describe();
  RegisterWildlifeTypes();
  RegisterAudioTypes();
  RegisterCreatureTypes();
}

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
  scenes.Register(0, "Splash", [](SceneBuild& b) {
    AddAudioRegistry(b);
    b.Step([] { BuildWallet(); });  // the run's one wallet, made in the first scene
    StandInScene(b, "Splash", 1);
  });
  scenes.Register(1, "MainMenu", [](SceneBuild& b) { StandInScene(b, "MainMenu", -1); });
  RegisterGameplayScene(scenes);
}

}  // namespace wr
