// Every component in every scene the game builds has its own class described, so the console
// and data-wired buttons can reach it: a class that only inherits a base's description would
// answer as the base and hide its own fields and operations.

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>

#include "app/Game.hpp"
#include "content/ContactSheetScene.hpp"
#include "content/NavDemoScene.hpp"
#include "content/ShowcaseScene.hpp"
#include "content/gameplay/GameplayScene.hpp"
#include "content/levels/LevelCatalog.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Prefs.hpp"
#include "platform/Reflection.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "state/SavedKeys.hpp"

namespace wr {
namespace {

constexpr int kSplashScene = 0;
constexpr int kMenuScene = 1;
constexpr int kCreatureCount = 3;  // lion, lioness, dragon: each level plays one in turn

std::string CppName(const std::type_info& type) {
  int status = 0;
  char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && readable ? readable : type.name();
  std::free(readable);
  return out;
}

std::string PathOf(const GameObject& o) {
  std::string path = o.name;
  for (const GameObject* p = o.parent(); p; p = p->parent()) path = p->name + "/" + path;
  return path;
}

// Undescribed classes, each with the first object path it was found on.
using Missing = std::map<std::string, std::string>;

void Walk(const GameObject& o, Missing& missing, int& seen) {
  for (const auto& c : o.components()) {
    ++seen;
    if (!Reflection::Of(*c)) missing.emplace(CppName(typeid(*c)), PathOf(o));
  }
  for (const auto& child : o.children()) Walk(*child, missing, seen);
}

class SceneRegistration : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    game = Game::Create(GameOptions{}, error);
    ASSERT_TRUE(game) << error;
  }

  // Runs frames until the load in progress has finished and `index` is active, then a few more
  // so objects spawned at start exist, and walks every loaded scene.
  void Check(const std::string& label, int index) {
    SceneManager& scenes = Engine::Get().scenes();
    for (int i = 0; i < 60 * 30 && (scenes.loading() || scenes.activeScene()->buildIndex() != index); ++i)
      game->Frame();
    ASSERT_EQ(scenes.activeScene()->buildIndex(), index) << label << " never became the active scene";
    for (int i = 0; i < 10; ++i) game->Frame();
    int seen = 0;
    for (Scene* scene : scenes.loadedScenes())
      for (const auto& root : scene->roots()) Walk(*root, missing[label], seen);
    EXPECT_GT(seen, 5) << label << ": the walk found the scene's components";
  }

  std::unique_ptr<Game> game;
  std::map<std::string, Missing> missing;  // by scene
};

TEST_F(SceneRegistration, EveryComponentInEveryBuiltSceneHasItsOwnDescription) {
  game->Start();
  Check("splash", kSplashScene);
  Check("menu", kMenuScene);
  for (int level = 1; level <= kCareerLevelCount; ++level) {
    Prefs::Current().SetInt(std::string(keys::kSelectedPlayer), level % kCreatureCount);
    game->StartPlay(0, level);
    Check(level == 1 ? "tutorial" : "career level " + std::to_string(level), kGameplaySceneIndex);
  }
  game->StartPlay(1, 1);
  Check("free mode", kGameplaySceneIndex);
  for (const auto& [label, index] : {std::pair{"navigation demo", kNavDemoSceneIndex},
                                     std::pair{"showcase", kShowcaseSceneIndex},
                                     std::pair{"contact sheet", kContactSheetSceneIndex}}) {
    Engine::Get().scenes().LoadAsync(index);
    Check(label, index);
  }

  std::string report;
  for (const auto& [scene, classes] : missing)
    for (const auto& [cls, path] : classes) report += "\n  " + scene + ": " + path + " holds a " + cls;
  EXPECT_TRUE(report.empty()) << "components whose own class is not described:" << report;
}

}  // namespace
}  // namespace wr
