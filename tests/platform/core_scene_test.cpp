// Scene loading across frames: progress, held activation, background work, and what survives.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/Behaviour.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/Time.hpp"

namespace wr {
namespace {

// Notes its own destruction, to tell what a scene switch removes.
class Marker : public Behaviour {
 public:
  explicit Marker(std::vector<std::string>* gone) : gone_(gone) {}
  void OnDestroy() override { gone_->push_back(gameObject().name); }

 private:
  std::vector<std::string>* gone_;
};

class CoreScene : public ::testing::Test {
 protected:
  void SetUp() override {
    // Scene 1: three steps of equal weight; scene 2: a step, a background job, a step.
    engine.scenes().Register(1, "One", [this](SceneBuild& b) {
      for (int i = 0; i < 3; ++i)
        b.Step([this, i] { GameObject::Create("One." + std::to_string(i))->AddComponent<Marker>(&gone); });
    });
    engine.scenes().Register(2, "Two", [this](SceneBuild& b) {
      b.Step([] { GameObject::Create("Two.first"); });
      b.Background([this](std::atomic<float>& p) {
        for (int i = 1; i <= 4; ++i) {
          std::this_thread::sleep_for(std::chrono::milliseconds(2));
          p = i / 4.0f;
        }
        workerRan = true;
      });
      b.Step([this] { GameObject::Create("Two.after")->AddComponent<Marker>(&gone); sawWorker = workerRan.load(); });
    });
  }
  void Frame() { engine.Frame(1.0 / 60); }

  std::vector<std::string> gone;  // before the engine: shutdown still writes here
  std::atomic<bool> workerRan{false};
  bool sawWorker = false;
  Engine engine;
};

TEST_F(CoreScene, ProgressClimbsToNineTenthsThenTheSceneActivates) {
  auto load = engine.scenes().LoadAsync(1);
  ASSERT_TRUE(load);
  std::vector<float> seen;
  while (!load->isDone()) {
    Frame();
    seen.push_back(load->progress());
    ASSERT_LT(seen.size(), 20u);
  }
  for (std::size_t i = 0; i + 1 < seen.size(); ++i) {
    EXPECT_LE(seen[i], 0.9f);
    EXPECT_LE(seen[i], seen[i + 1]);
  }
  EXPECT_FLOAT_EQ(seen.back(), 1.0f);
  EXPECT_EQ(engine.scenes().activeScene()->buildIndex(), 1);
  EXPECT_EQ(engine.scenes().activeScene()->name(), "One");
}

TEST_F(CoreScene, HeldActivationWaitsAtNineTenthsUntilAllowed) {
  auto load = engine.scenes().LoadAsync(1);
  load->allowSceneActivation = false;
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_FALSE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_NE(engine.scenes().activeScene()->buildIndex(), 1);
  load->allowSceneActivation = true;
  Frame();
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(engine.scenes().activeScene()->buildIndex(), 1);
}

// What a player would see each frame: the progress a bar routine read before the load stepped,
// beside the scene that was then drawn.
class DrawnFrames : public EngineSystem {
 public:
  explicit DrawnFrames(std::shared_ptr<AsyncLoad> load) : load_(std::move(load)) {}
  void PostUpdate() override { barReads_ = load_->progress(); }
  void Render() override { drawn.push_back({Engine::Get().scenes().activeScene()->buildIndex(), barReads_}); }

  struct Drawn {
    int scene;  // build index of the active scene
    float bar;  // the load's progress as the bar showed it
  };
  std::vector<Drawn> drawn;

 private:
  std::shared_ptr<AsyncLoad> load_;
  float barReads_ = 0;
};

TEST_F(CoreScene, AWindowDrawsTheFullBarBeforeTheNewSceneTakesOver) {
  engine.scenes().Register(3, "Three", [](SceneBuild& b) {
    for (int i = 0; i < 3; ++i) b.Step([] {});
  });
  for (const int scene : {1, 3}) {
    const bool showFullBar = scene == 3;
    SCOPED_TRACE(showFullBar ? "full bar shown" : "headless timing");
    engine.scenes().SetShowFullBar(showFullBar);
    auto load = engine.scenes().LoadAsync(scene);
    DrawnFrames frames(load);
    engine.AddSystem(&frames);
    for (int i = 0; i < 20 && !load->isDone(); ++i) Frame();
    engine.RemoveSystem(&frames);
    ASSERT_TRUE(load->isDone());
    const auto& d = frames.drawn;
    ASSERT_GE(d.size(), 2u);
    EXPECT_EQ(d.back().scene, scene);
    // The last frame before the switch still shows the old scene; a window's shows it full.
    EXPECT_NE(d[d.size() - 2].scene, scene);
    if (showFullBar) {
      EXPECT_FLOAT_EQ(d[d.size() - 2].bar, 0.9f);
      EXPECT_EQ(d.size(), 5u);  // three steps, the full bar, the new scene
    } else {
      EXPECT_LT(d[d.size() - 2].bar, 0.9f);
      EXPECT_EQ(d.size(), 3u);  // headless frame counts are unchanged
    }
  }
}

TEST_F(CoreScene, BackgroundWorkRunsBeforeTheStepsQueuedAfterIt) {
  auto load = engine.scenes().LoadAsync(2);
  for (int i = 0; i < 600 && !load->isDone(); ++i) Frame();
  ASSERT_TRUE(load->isDone());
  EXPECT_TRUE(sawWorker);
}

TEST_F(CoreScene, SwitchingDestroysTheOldSceneButKeepsWhatWasMarked) {
  auto first = engine.scenes().LoadAsync(1);
  while (!first->isDone()) Frame();
  GameObject* keeper = GameObject::Create("Keeper");
  keeper->AddComponent<Marker>(&gone);
  GameObject* child = GameObject::Create("KeeperChild", keeper);
  DontDestroyOnLoad(child);  // keeps its whole root
  Ref<GameObject> kept(keeper);
  auto second = engine.scenes().LoadAsync(2);
  for (int i = 0; i < 600 && !second->isDone(); ++i) Frame();
  ASSERT_TRUE(second->isDone());
  EXPECT_EQ(gone, (std::vector<std::string>{"One.0", "One.1", "One.2"}));
  EXPECT_TRUE(kept);
  EXPECT_TRUE(keeper->activeInHierarchy());
  EXPECT_EQ(engine.scenes().activeScene()->name(), "Two");
}

TEST_F(CoreScene, TheClockSpeedIsLeftAlone) {
  Time::SetTimeScale(0);
  auto load = engine.scenes().LoadAsync(1);
  while (!load->isDone()) Frame();
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(CoreScene, AnUnknownIndexIsRefused) {
  EXPECT_FALSE(engine.scenes().LoadAsync(9));
  EXPECT_FALSE(engine.scenes().HasScene(9));
}

}  // namespace
}  // namespace wr
