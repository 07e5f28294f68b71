// NavAgent and the navigation service: gathering a scene's bake input, walking an object round an
// obstacle on hilly ground, stopping, agents off the mesh, scene loads and repeatable runs.

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/nav/NavAgent.hpp"
#include "platform/nav/NavSceneBake.hpp"
#include "platform/nav/NavWorld.hpp"
#include "platform/nav/NavigationSystem.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/Terrain.hpp"

namespace wr {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// 64 m of ground with half a metre of swell, its corner at the origin.
HeightField Swell() {
  HeightField f = HeightField::Flat(64.0f, 65);
  for (int z = 0; z < 65; ++z)
    for (int x = 0; x < 65; ++x)
      f.heights[static_cast<std::size_t>(z * 65 + x)] = 0.5f * std::sin(0.2f * x) * std::cos(0.15f * z);
  return f;
}

GameObject* MakeTerrain(const HeightField& f) {
  GameObject* o = GameObject::Create("Terrain");
  o->AddComponent<Terrain>()->SetHeights(f);
  return o;
}

GameObject* MakeBox(const std::string& name, const glm::vec3& centre, const glm::vec3& size) {
  GameObject* o = GameObject::Create(name);
  o->transform().SetPosition(centre);
  o->AddComponent<BoxCollider>()->SetSize(size);
  return o;
}

// A wall across x = 32, from z = 20 to z = 44.
bool InsideWall(const glm::vec3& p) { return std::fabs(p.x - 32.0f) < 1.0f && p.z > 20.0f && p.z < 44.0f; }

NavAgent* MakeAgent(const std::string& name, const glm::vec3& at) {
  GameObject* o = GameObject::Create(name);
  o->transform().SetPosition(at);
  auto* agent = o->AddComponent<NavAgent>();
  agent->speed = 4.0f;
  agent->radius = 0.5f;
  agent->height = 1.6f;
  return agent;
}

int LinesContaining(const std::string& text) {
  int n = 0;
  for (const std::string& l : Log::Lines()) n += l.find(text) != std::string::npos;
  return n;
}

float Across(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

class NavAgentTest : public ::testing::Test {
 protected:
  NavigationSystem nav;  // outlives the engine, whose objects leave it as they go
  Engine engine;

  void SetUp() override { engine.AddSystem(&nav); }

  // The swell with the wall, baked from the objects of the running scene.
  void BuildWallWorld() {
    MakeTerrain(Swell());
    MakeBox("Wall", {32.0f, 0.0f, 32.0f}, {2.0f, 4.0f, 24.0f});
    NavStatus why;
    std::unique_ptr<NavWorld> world = BakeNavWorld(GatherNavInput(*engine.scenes().activeScene()), {}, &why);
    ASSERT_TRUE(world) << why.message;
    nav.SetWorld(std::move(world));
  }

  void Run(double seconds) {
    for (long i = std::lround(seconds / kFrame); i > 0; --i) engine.Frame(kFrame);
  }
};

TEST_F(NavAgentTest, GathersTerrainStaticSolidCollidersAndWater) {
  MakeTerrain(Swell());
  MakeBox("Rock", {10.0f, 0.0f, 10.0f}, {2.0f, 2.0f, 2.0f});
  MakeBox("Crate", {20.0f, 0.0f, 10.0f}, {1.0f, 1.0f, 1.0f})->AddComponent<Rigidbody>();  // moves: not baked
  MakeBox("Zone", {30.0f, 0.0f, 10.0f}, {4.0f, 4.0f, 4.0f})->GetComponent<BoxCollider>()->SetTrigger(true);
  MakeBox("Hidden", {40.0f, 0.0f, 10.0f}, {2.0f, 2.0f, 2.0f})->SetActive(false);
  MakeBox("Walker", {50.0f, 0.0f, 10.0f}, {1.0f, 2.0f, 1.0f})->AddComponent<NavAgent>();  // its own body
  GameObject* lake = MakeBox("Lake", {40.0f, 0.0f, 40.0f}, {10.0f, 2.0f, 10.0f});  // over every swell
  lake->tag = "Water";
  lake->GetComponent<BoxCollider>()->SetTrigger(true);

  const NavSceneInput in = GatherNavInput(*engine.scenes().activeScene());
  ASSERT_EQ(in.grounds.size(), 1u);
  EXPECT_EQ(in.grounds[0].resolution, 65);
  ASSERT_EQ(in.bake.boxes.size(), 1u) << "only the static solid rock is an obstacle";
  EXPECT_EQ(in.bake.boxes[0].center, glm::vec3(10.0f, 0.0f, 10.0f));
  EXPECT_EQ(in.bake.boxes[0].halfExtents, glm::vec3(1.0f));
  ASSERT_EQ(in.bake.water.size(), 1u);
  EXPECT_FLOAT_EQ(in.bake.water[0].surface, 1.0f);

  EXPECT_EQ(GatherNavInput(*engine.scenes().activeScene(), true).bake.boxes.size(), 2u) << "with the hidden box";

  NavStatus why;
  std::unique_ptr<NavWorld> world = BakeNavWorld(in, {}, &why);
  ASSERT_TRUE(world) << why.message;
  EXPECT_FALSE(world->mesh().IsOnMesh({10.0f, Swell().SampleHeight(10.0f, 10.0f), 10.0f}));  // under the rock
  EXPECT_FALSE(world->mesh().FindNearestPoint({40.0f, 0.0f, 40.0f}, {0.5f, 1.0f, 0.5f}).has_value()) << "lake";
  EXPECT_TRUE(world->mesh().FindNearestPoint({20.0f, 0.0f, 10.0f}, {0.5f, 1.0f, 0.5f}).has_value()) << "crate";
}

TEST_F(NavAgentTest, WalksRoundAnObstacleOnTheGroundFacingItsWay) {
  BuildWallWorld();
  const HeightField ground = Swell();
  NavAgent* agent = MakeAgent("Zebra", {8.0f, 0.0f, 30.0f});
  Transform& t = agent->transform();
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_NEAR(t.position().y, ground.SampleHeight(8.0f, 30.0f), 1e-4f) << "placed on the ground";
  const glm::vec3 goal{56.0f, 0.0f, 30.0f};
  ASSERT_TRUE(agent->SetDestination(goal));

  bool faced = false;
  int frames = 0;
  for (; frames < 30 * 60 && Across(t.position(), goal) > 0.15f; ++frames) {
    engine.Frame(kFrame);
    const glm::vec3 p = t.position();
    ASSERT_FALSE(InsideWall(p)) << "walked into the wall at frame " << frames;
    ASSERT_NEAR(p.y, ground.SampleHeight(p.x, p.z), 1e-4f) << "left the ground at frame " << frames;
    const glm::vec3 v = agent->velocity();
    if (glm::length(v) > 3.5f) {
      const glm::vec3 f = t.forward();
      faced = faced || glm::dot(glm::normalize(glm::vec2(f.x, f.z)), glm::normalize(glm::vec2(v.x, v.z))) > 0.95f;
    }
  }
  EXPECT_LE(Across(t.position(), goal), 0.15f) << "did not arrive in 30 s";
  EXPECT_GT(frames, 13 * 60) << "48 m at 4 m/s plus the way round takes more than 12 s";
  EXPECT_TRUE(faced) << "never turned to face the way it walked";
  Run(1.0);
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(agent->remainingDistance(), 0.0f);
  EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
  EXPECT_LE(Across(t.position(), goal), 0.15f);
}

// Facing 150 degrees off its way (west), it turns the short way round at its angular speed,
// never swinging away, and then keeps facing the way it walks.
// A near agent and a far one (which moves every third step but turns on every step) in lanes
// out of each other's reach.
TEST_F(NavAgentTest, TurnsTheShortWayAtItsAngularSpeedThenKeepsFacingItsWay) {
  BuildWallWorld();
  NavAgent* agents[] = {MakeAgent("Kudu", {20.0f, 0.0f, 10.0f}), MakeAgent("Far kudu", {20.0f, 0.0f, 18.0f})};
  agents[1]->lowDetail = true;
  for (NavAgent* agent : agents) {
    agent->transform().SetRotation(glm::angleAxis(glm::radians(60.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    ASSERT_TRUE(agent->SetDestination(agent->transform().position() - glm::vec3(16.0f, 0.0f, 0.0f)));
  }
  // Degrees between the object's forward and the way west, across the ground.
  const auto off = [](const NavAgent* agent) {
    const glm::vec3 f = agent->transform().forward();
    const float c = glm::dot(glm::normalize(glm::vec2(f.x, f.z)), glm::vec2(-1.0f, 0.0f));
    return glm::degrees(std::acos(glm::clamp(c, -1.0f, 1.0f)));
  };
  float last[2] = {off(agents[0]), off(agents[1])};
  ASSERT_NEAR(last[0], 150.0f, 0.01f);
  double time = 0.0;
  for (; time < 0.9; time += kFrame) {
    engine.Frame(kFrame);
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(agents[i]->gameObject().name);
      ASSERT_LE(off(agents[i]), last[i] + 0.05f) << "swung away from its way at " << time << " s";
      last[i] = off(agents[i]);
    }
  }
  EXPECT_GT(last[0], 15.0f) << "150 degrees at 120 degrees a second takes 1.25 s";
  EXPECT_GT(last[1], 15.0f);
  for (; time < 4.0; time += kFrame) {
    engine.Frame(kFrame);
    for (NavAgent* agent : agents) {
      if (time > 1.5 && glm::length(agent->velocity()) > 1.0f) {
        ASSERT_LT(off(agent), 0.5f) << agent->gameObject().name << " not facing its way at " << time << " s";
      }
    }
  }
}

// Agents the crowd leaves out of its updates (one at rest with nobody near, a far walker
// between its moves, facing its way) still follow whatever else moves or turns them, at the
// next step.
TEST_F(NavAgentTest, AgentsTheCrowdLeavesAloneFollowOutsideMovesAndTurns) {
  BuildWallWorld();
  const HeightField ground = Swell();
  NavAgent* resting = MakeAgent("Resting", {10.0f, 0.0f, 50.0f});
  NavAgent* walker = MakeAgent("Far walker", {50.0f, 0.0f, 10.0f});
  walker->lowestDetail = true;  // moves one step in six
  ASSERT_TRUE(walker->SetDestination({10.0f, 0.0f, 10.0f}));
  Run(2.0);
  ASSERT_GT(glm::length(walker->velocity()), 1.0f);

  // Nudged across and lifted: it slides there and stands on the ground again.
  Transform& r = resting->transform();
  const glm::vec3 to = r.position() + glm::vec3(0.5f, 1.0f, 0.0f);
  r.SetPosition(to);
  engine.Frame(Time::kFixedDeltaTime);  // one step
  EXPECT_NEAR(r.position().x, to.x, 1e-3f);
  EXPECT_NEAR(r.position().y, ground.SampleHeight(to.x, to.z), 1e-4f);
  // Lifted only: put back on the ground where it stands.
  r.SetPosition(r.position() + glm::vec3(0.0f, 1.0f, 0.0f));
  engine.Frame(Time::kFixedDeltaTime);  // one step
  EXPECT_NEAR(r.position().y, ground.SampleHeight(to.x, to.z), 1e-4f);
  EXPECT_NEAR(r.position().x, to.x, 1e-3f);

  // Turned away: it turns back on every step, moved or not, a step's worth at a time.
  Transform& w = walker->transform();
  const auto off = [&w] {
    const glm::vec3 f = w.forward();
    return glm::degrees(std::acos(glm::clamp(glm::dot(glm::normalize(glm::vec2(f.x, f.z)), glm::vec2(-1.0f, 0.0f)), -1.0f, 1.0f)));
  };
  ASSERT_LT(off(), 0.5f);
  w.SetRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(0.0f, 1.0f, 0.0f)) * w.rotation());
  float last = off();
  ASSERT_NEAR(last, 90.0f, 0.5f);
  for (int step = 0; step < 12; ++step) {
    engine.Frame(Time::kFixedDeltaTime);  // one step
    const float now = off();
    EXPECT_NEAR(now, std::max(last - 120.0f * static_cast<float>(Time::kFixedDeltaTime), 0.0f), 0.05f)
        << "step " << step;
    last = now;
  }
}

TEST_F(NavAgentTest, StopsResumesAndLeavesTheCrowdWhenDisabled) {
  BuildWallWorld();
  NavAgent* agent = MakeAgent("Gnu", {8.0f, 0.0f, 10.0f});
  const glm::vec3 goal{56.0f, 0.0f, 10.0f};
  ASSERT_TRUE(agent->SetDestination(goal));
  Run(2.0);
  ASSERT_GT(glm::length(agent->velocity()), 1.0f);

  agent->isStopped = true;
  Run(0.1);  // the flag reaches the crowd at the next step
  const glm::vec3 held = agent->transform().position();
  Run(1.0);
  EXPECT_EQ(agent->transform().position(), held);
  EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
  EXPECT_TRUE(agent->hasPath()) << "stopping keeps the destination";

  agent->isStopped = false;
  Run(1.0);
  EXPECT_GT(Across(agent->transform().position(), held), 2.0f);

  agent->SetEnabled(false);
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_EQ(nav.world()->crowd().AgentCount(), 0);
  const glm::vec3 off = agent->transform().position();
  Run(1.0);
  EXPECT_EQ(agent->transform().position(), off) << "a disabled agent does not move";

  agent->SetEnabled(true);
  EXPECT_TRUE(agent->isOnNavMesh());
  ASSERT_TRUE(agent->SetDestination(goal));
  Run(20.0);
  EXPECT_LE(Across(agent->transform().position(), goal), 0.15f);
}

TEST_F(NavAgentTest, AgentOffTheMeshStaysPutWithOneLineUntilMovedOntoIt) {
  BuildWallWorld();
  NavAgent* agent = MakeAgent("Stray", {100.0f, 0.0f, 100.0f});
  const glm::vec3 start = agent->transform().position();
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->SetDestination({56.0f, 0.0f, 10.0f}));
  EXPECT_FALSE(agent->Warp({200.0f, 0.0f, 200.0f}));
  Run(1.0);
  EXPECT_EQ(agent->transform().position(), start);
  EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
  EXPECT_EQ(LinesContaining("NavAgent on 'Stray' at (100.00, 0.00, 100.00) is not on the navmesh"), 1);
  EXPECT_EQ(LinesContaining("NavAgent on 'Stray'"), 1) << "one line, however long it waits";

  // Moved by something else (a spawner, the console) onto the mesh: it is placed and goes on
  // to the destination it was given while off it.
  agent->transform().SetPosition({8.0f, 0.0f, 10.0f});
  Run(0.1);
  EXPECT_TRUE(agent->isOnNavMesh());
  Run(15.0);
  EXPECT_LE(Across(agent->transform().position(), {56.0f, 0.0f, 10.0f}), 0.15f);

  // Moved off again: one new line, and it stays where it was put.
  agent->transform().SetPosition({-50.0f, 0.0f, 10.0f});
  Run(1.0);
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_EQ(agent->transform().position(), glm::vec3(-50.0f, 0.0f, 10.0f));
  EXPECT_EQ(LinesContaining("NavAgent on 'Stray'"), 2);
}

// ---- through a scene load ----

// Scene 7: the swell, the wall, the bake, and six agents crossing each other past the wall.
void BuildCrossing(SceneBuild& build) {
  build.Step([] {
    MakeTerrain(Swell());
    MakeBox("Wall", {32.0f, 0.0f, 32.0f}, {2.0f, 4.0f, 24.0f});
  });
  AddNavMeshBake(build, 4.0f);
  build.Step([] {
    for (int i = 0; i < 3; ++i) {
      const float z = 26.0f + 3.0f * static_cast<float>(i);
      MakeAgent("West" + std::to_string(i), {6.0f, 0.0f, z})->SetDestination({58.0f, 0.0f, z + 2.0f});
      MakeAgent("East" + std::to_string(i), {58.0f, 0.0f, z + 1.0f})->SetDestination({6.0f, 0.0f, z});
    }
  });
}

struct CrossingRun {
  std::vector<glm::vec3> trace;  // every agent's position every 10th frame
  bool rose = false;             // the progress stood between 0 and 0.9 while building
};

CrossingRun RunCrossing() {
  CrossingRun out;
  NavigationSystem nav;
  Engine engine;
  engine.AddSystem(&nav);
  engine.scenes().Register(7, "Crossing", BuildCrossing);
  std::shared_ptr<AsyncLoad> load = engine.scenes().LoadAsync(7);
  for (int i = 0; i < 600 && !load->isDone(); ++i) {
    const float p = load->progress();
    out.rose = out.rose || (p > 0.0f && p < 0.9f);
    engine.Frame(kFrame);
  }
  EXPECT_TRUE(load->isDone());
  std::vector<Transform*> agents;
  for (const auto& root : engine.scenes().activeScene()->roots())
    if (root->GetComponent<NavAgent>()) agents.push_back(&root->transform());
  EXPECT_EQ(agents.size(), 6u);
  for (int frame = 0; frame < 20 * 60; ++frame) {
    engine.Frame(kFrame);
    if (frame % 10 == 0)
      for (Transform* t : agents) out.trace.push_back(t->position());
  }
  return out;
}

TEST(NavSceneLoad, BakesDuringTheLoadAndRepeatsToTheBit) {
  const CrossingRun a = RunCrossing();
  EXPECT_TRUE(Log::Contains("Navmesh for scene 7 (Crossing): ")) << "the bake reports its mesh";
  EXPECT_FALSE(Log::Contains("NavAgent on")) << "every agent was placed";
  EXPECT_TRUE(a.rose);
  const CrossingRun b = RunCrossing();
  ASSERT_EQ(a.trace.size(), b.trace.size());
  EXPECT_EQ(std::memcmp(a.trace.data(), b.trace.data(), a.trace.size() * sizeof(glm::vec3)), 0);
  // Everyone got across.
  for (std::size_t i = a.trace.size() - 6; i < a.trace.size(); ++i) {
    const glm::vec3& p = a.trace[i];
    EXPECT_TRUE(p.x > 50.0f || p.x < 14.0f) << "agent " << i % 6 << " ended at x " << p.x;
  }
}

TEST(NavSceneLoad, OldAgentsWalkTheOldMeshUntilTheNewSceneTakesOver) {
  NavigationSystem nav;
  Engine engine;
  engine.AddSystem(&nav);
  auto scene = [](float wallX) {
    return [wallX](SceneBuild& build) {
      build.Step([wallX] {
        MakeTerrain(Swell());
        MakeBox("Wall", {wallX, 0.0f, 32.0f}, {2.0f, 4.0f, 24.0f});
      });
      AddNavMeshBake(build);
      build.Step([] { MakeAgent("Local", {8.0f, 0.0f, 10.0f})->SetDestination({56.0f, 0.0f, 10.0f}); });
    };
  };
  engine.scenes().Register(1, "First", scene(32.0f));
  engine.scenes().Register(2, "Second", scene(20.0f));
  NavAgent* pet = MakeAgent("Pet", {10.0f, 0.0f, 50.0f});
  DontDestroyOnLoad(&pet->gameObject());

  auto load = [&](int index, const std::function<void()>& eachFrame) {
    std::shared_ptr<AsyncLoad> op = engine.scenes().LoadAsync(index);
    for (int i = 0; i < 600 && !op->isDone(); ++i) {
      if (eachFrame) eachFrame();
      engine.Frame(kFrame);
    }
    ASSERT_TRUE(op->isDone());
  };
  load(1, nullptr);
  NavWorld* first = nav.world();
  ASSERT_NE(first, nullptr);
  engine.Frame(kFrame);
  engine.Frame(kFrame);  // frames of 1/60 s: one of them holds a fixed step
  EXPECT_TRUE(pet->isOnNavMesh()) << "a kept agent joins the new scene's mesh";
  EXPECT_EQ(nav.agentCount(), 2);
  for (int i = 0; i < 60; ++i) engine.Frame(kFrame);

  GameObject* local = engine.scenes().activeScene()->FindRoot("Local");
  ASSERT_NE(local, nullptr);
  int movedWhileLoading = 0;
  glm::vec3 last = local->transform().position();
  load(2, [&] {
    if (nav.world() != first) return;
    const glm::vec3 now = engine.scenes().activeScene()->FindRoot("Local")->transform().position();
    movedWhileLoading += now != last;
    last = now;
  });
  EXPECT_GT(movedWhileLoading, 3) << "the old scene's agents walk on while the new one bakes";
  EXPECT_NE(nav.world(), nullptr);
  engine.Frame(kFrame);
  engine.Frame(kFrame);
  EXPECT_EQ(nav.agentCount(), 2) << "the old Local left, the new Local and the pet remain";
  EXPECT_TRUE(pet->isOnNavMesh());
  EXPECT_EQ(nav.world()->crowd().AgentCount(), 2);
  // The only line: the pet's, from before the first scene, which had no navmesh.
  EXPECT_EQ(LinesContaining("NavAgent on"), 1);
  EXPECT_EQ(LinesContaining("NavAgent on 'Pet': this scene has no navmesh"), 1);
}

TEST(NavSceneLoad, AFailedBakeLeavesTheSceneWithoutANavmesh) {
  NavigationSystem nav;
  Engine engine;
  engine.AddSystem(&nav);
  engine.scenes().Register(8, "Bare", [](SceneBuild& build) {
    AddNavMeshBake(build);  // nothing to walk on
    build.Step([] { MakeAgent("Lost", {1.0f, 2.0f, 3.0f}); });
  });
  std::shared_ptr<AsyncLoad> load = engine.scenes().LoadAsync(8);
  for (int i = 0; i < 120 && !load->isDone(); ++i) engine.Frame(kFrame);
  ASSERT_TRUE(load->isDone());
  for (int i = 0; i < 30; ++i) engine.Frame(kFrame);
  EXPECT_TRUE(Log::Contains("Navmesh for scene 8 (Bare) was not made: navmesh bake: the scene has no terrain to walk on"));
  EXPECT_EQ(LinesContaining("NavAgent on 'Lost': this scene has no navmesh; it stays where it is"), 1);
  EXPECT_EQ(nav.world(), nullptr);
  GameObject* lost = engine.scenes().activeScene()->FindRoot("Lost");
  ASSERT_NE(lost, nullptr);
  EXPECT_EQ(lost->transform().position(), glm::vec3(1.0f, 2.0f, 3.0f));
}

}  // namespace
}  // namespace wr
