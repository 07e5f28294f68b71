// What the level builder makes beside the objectives: a refused level that never starts and
// says why on screen, and the cut-scene camera's flight.

#include <gtest/gtest.h>

#include <memory>

#include "content/levels/CutSceneFlight.hpp"
#include "content/levels/LevelBuilder.hpp"
#include "content/levels/LevelRefusal.hpp"
#include "frontend/MainMenu.hpp"
#include "level/GameManager.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/MemoryPrefs.hpp"
#include "platform/Prefs.hpp"
#include "platform/Time.hpp"
#include "platform/ui/Text.hpp"

namespace wr {
namespace {

// Exercises two pieces of level content without loading a scene. The refusal test sets up three
// levels under a GameManager, builds the chosen one as refused, runs two seconds of frames and
// then looks at what became active. The flight test runs no frames at all: it asks Pose for the
// camera's place and aim at chosen times.
TEST(RefusedLevel, NeverStartsAndShowsItsFault) {
  Engine engine;
  Prefs::Current().SetInt("ModeToPlay", 0);
  // The choice of level is static state, set before the GameManager exists so that it is in place
  // when the first frame runs.
  MainMenu::levelNumber = 3;
  const std::string fault = "levels/03.json: LevelTime: expected a number";
  GameManager* flow = nullptr;
  GameObject* camParent = nullptr;
  {
    BuildScope scope;
    GameObject* root = GameObject::Create("Gameplay");
    flow = root->AddComponent<GameManager>();
    for (int n = 1; n <= 3; ++n) {
      GameObject* level = GameObject::Create("Level" + std::to_string(n), root);
      // Levels start inactive, so the third one being active later shows that the game flow
      // selected it. Levels counts from 0, which puts level 3 at index 2.
      level->SetActive(false);
      if (n == 3) BuildRefusedLevel(*level, fault);
      flow->Levels.push_back(level);
    }
    camParent = GameObject::Create("MainCamParent");
    // Starting inactive makes this a probe: it would be switched on if play began.
    camParent->SetActive(false);
    flow->MainCamParent = camParent;
  }
  for (int i = 0; i < 120; ++i) engine.Frame(1.0 / 60);

  GameObject* level = flow->Levels[2].get();
  EXPECT_TRUE(level->activeInHierarchy());
  EXPECT_FALSE(camParent->activeSelf()) << "no creature is spawned into a refused level";
  EXPECT_EQ(Time::timeScale(), 0.0f);
  GameObject* message = level->FindChild("RefusedLevelPanel")->FindChild("Panel")->FindChild("Message");
  ASSERT_NE(message, nullptr);
  EXPECT_TRUE(message->activeInHierarchy());
  EXPECT_EQ(message->GetComponent<Text>()->text(), fault);
  EXPECT_EQ(level->GetComponent<LevelRefusal>()->message, fault);
}

TEST(CutSceneFlight, FliesFromTheFirstPointToTheLastLookingAtEachPlace) {
  Engine engine;
  BuildScope scope;
  auto* flight = GameObject::Create("Cam")->AddComponent<CutSceneFlight>();
  flight->points = {{0, 30, 0}, {100, 20, 0}, {100, 20, 100}};
  flight->lookAts = {{50, 0, 0}, {100, 0, 50}, {100, 0, 150}};
  // Three points make two legs of 4 s each. At 2 s the camera is midway from (0, 30, 0) to (100,
  // 20, 0), at x 50 and y 25, and at 4 s it is exactly on the second point.
  flight->duration = 8;
  glm::vec3 at, look;
  flight->Pose(0, at, look);
  EXPECT_EQ(at, glm::vec3(0, 30, 0));
  EXPECT_EQ(look, glm::vec3(50, 0, 0));
  flight->Pose(2, at, look);  // halfway along the first leg
  EXPECT_NEAR(at.x, 50, 1e-3);
  EXPECT_NEAR(at.y, 25, 1e-3);
  flight->Pose(4, at, look);
  EXPECT_EQ(at, glm::vec3(100, 20, 0));
  flight->Pose(20, at, look);  // past its end it holds the last shot
  EXPECT_EQ(at, glm::vec3(100, 20, 100));
  EXPECT_EQ(look, glm::vec3(100, 0, 150));
}

}  // namespace
}  // namespace wr
