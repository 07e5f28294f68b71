// Navmesh bake and crowd: walking round an obstacle, stopping, unreachable goals, placement off
// the mesh, and repeatable runs.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/HeightField.hpp"
#include "platform/nav/NavCrowd.hpp"
#include "platform/nav/NavMesh.hpp"
#include "platform/nav/NavMeshBaker.hpp"
#include "platform/nav/NavNearbyGrid.hpp"

namespace wr {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kRadius = 0.5f, kHeight = 1.5f, kSpeed = 3.5f, kAccel = 8.0f;

// A 64 m x 64 m field, 1 m between samples, its corner at the world origin.
NavBakeInput Field(const HeightField& ground) {
  NavBakeInput in;
  ground.AppendTriangles(in.vertices, in.indices);
  return in;
}

NavMesh Bake(const NavBakeInput& in) {
  NavMeshBaker baker;
  NavMesh mesh;
  const NavStatus st = baker.Bake(in, mesh);
  EXPECT_TRUE(st.ok) << st.message;
  EXPECT_EQ(baker.Progress(), 1.0f);
  return mesh;
}

// The 8 m x 8 m x 2 m block in the middle of the flat field.
const NavBoxObstacle kBlock{{32.0f, 1.0f, 32.0f}, {4.0f, 1.0f, 4.0f}};

bool InsideBlock(const glm::vec3& p) { return std::fabs(p.x - 32.0f) < 4.0f && std::fabs(p.z - 32.0f) < 4.0f; }

NavMesh BlockWorld() {
  NavBakeInput in = Field(HeightField::Flat(64.0f, 65));
  in.boxes.push_back(kBlock);
  return Bake(in);
}

// Runs updates until the agent has arrived (no path left) or `seconds` have passed.
int WalkUntilArrived(NavCrowd& crowd, int id, float seconds, const std::function<void(const glm::vec3&)>& each = {}) {
  int steps = 0;
  for (; steps < static_cast<int>(seconds / kDt); ++steps) {
    crowd.Update(kDt);
    if (each) each(crowd.Position(id));
    if (!crowd.Destination(id)) break;
  }
  return steps;
}

TEST(NavCrowd, WalksRoundAnObstacleAndArrives) {
  const NavMesh mesh = BlockWorld();
  ASSERT_TRUE(mesh.IsValid());
  EXPECT_FALSE(mesh.IsOnMesh({32.0f, 0.0f, 32.0f}));  // under the block
  EXPECT_TRUE(mesh.IsOnMesh({32.0f, 0.0f, 16.0f}));
  NavCrowd crowd(mesh);
  ASSERT_TRUE(crowd.Init(8).ok);
  const int id = crowd.AddAgent({32.0f, 0.0f, 16.0f}, kRadius, kHeight, kSpeed, kAccel);
  ASSERT_GE(id, 0);
  const glm::vec3 goal{32.0f, 0.0f, 48.0f};
  ASSERT_TRUE(crowd.SetDestination(id, goal));
  EXPECT_TRUE(crowd.PathPending(id) || crowd.HasPath(id));

  int inside = 0;
  float lowest = 1e9f, highest = -1e9f;
  float travelled = 0.0f;
  glm::vec3 last = crowd.Position(id);
  const int steps = WalkUntilArrived(crowd, id, 30.0f, [&](const glm::vec3& p) {
    if (InsideBlock(p)) ++inside;
    lowest = std::min(lowest, p.y);
    highest = std::max(highest, p.y);
    travelled += glm::length(p - last);
    last = p;
  });
  EXPECT_EQ(inside, 0) << "the agent entered the block's footprint";
  EXPECT_FALSE(crowd.Destination(id).has_value()) << "did not arrive in " << steps * kDt << " s";
  EXPECT_LT(glm::length(crowd.Position(id) - goal), 0.15f);
  EXPECT_GT(travelled, 33.0f) << "went round, not through";  // the straight line is 32 m
  EXPECT_NEAR(lowest, 0.0f, 0.25f);  // kept on the ground
  EXPECT_NEAR(highest, 0.0f, 0.25f);
  EXPECT_EQ(crowd.Velocity(id), glm::vec3(0.0f));
  EXPECT_EQ(crowd.RemainingDistance(id), 0.0f);
  const glm::vec3 rest = crowd.Position(id);
  for (int i = 0; i < 30; ++i) crowd.Update(kDt);
  EXPECT_EQ(crowd.Position(id), rest) << "an arrived agent stays put";

  // The mesh's own path query agrees that the way round is needed.
  const std::vector<glm::vec3> path = mesh.FindPath({32.0f, 0.0f, 16.0f}, goal);
  ASSERT_GE(path.size(), 3u);
  EXPECT_LT(glm::length(path.back() - goal), 0.01f);
}

TEST(NavCrowd, StopKeepsStillAndResumeGoesOn) {
  const NavMesh mesh = BlockWorld();
  NavCrowd crowd(mesh);
  ASSERT_TRUE(crowd.Init(4).ok);
  const int id = crowd.AddAgent({32.0f, 0.0f, 16.0f}, kRadius, kHeight, kSpeed, kAccel);
  ASSERT_GE(id, 0);
  const glm::vec3 goal{32.0f, 0.0f, 48.0f};
  ASSERT_TRUE(crowd.SetDestination(id, goal));
  for (int i = 0; i < 60; ++i) crowd.Update(kDt);
  ASSERT_GT(glm::length(crowd.Velocity(id)), 1.0f);
  const float remaining = crowd.RemainingDistance(id);
  EXPECT_GT(remaining, 20.0f);
  EXPECT_LT(remaining, 40.0f);

  crowd.Stop(id);
  EXPECT_TRUE(crowd.IsStopped(id));
  EXPECT_EQ(crowd.Velocity(id), glm::vec3(0.0f));
  const glm::vec3 held = crowd.Position(id);
  for (int i = 0; i < 45; ++i) {
    crowd.Update(kDt);
    ASSERT_EQ(crowd.Position(id), held) << "moved while stopped, update " << i;
    ASSERT_EQ(crowd.Velocity(id), glm::vec3(0.0f));
  }
  EXPECT_TRUE(crowd.Destination(id).has_value()) << "Stop keeps the destination";
  // A new destination while stopped is remembered, not walked to.
  ASSERT_TRUE(crowd.SetDestination(id, goal));
  for (int i = 0; i < 10; ++i) crowd.Update(kDt);
  EXPECT_EQ(crowd.Position(id), held);

  crowd.Resume(id);
  EXPECT_FALSE(crowd.IsStopped(id));
  WalkUntilArrived(crowd, id, 30.0f, [&](const glm::vec3& p) { ASSERT_FALSE(InsideBlock(p)); });
  EXPECT_FALSE(crowd.Destination(id).has_value());
  EXPECT_LT(glm::length(crowd.Position(id) - goal), 0.15f);
}

// The end point of an agent sent from `start` to an unreachable `goal`.
glm::vec3 EndOfUnreachableWalk(const NavMesh& mesh, const glm::vec3& start, const glm::vec3& goal) {
  NavCrowd crowd(mesh);
  EXPECT_TRUE(crowd.Init(4).ok);
  const int id = crowd.AddAgent(start, kRadius, kHeight, kSpeed, kAccel);
  EXPECT_GE(id, 0);
  EXPECT_TRUE(crowd.SetDestination(id, goal));
  bool sawPartial = false;
  for (int i = 0; i < static_cast<int>(40.0f / kDt) && crowd.Destination(id); ++i) {
    crowd.Update(kDt);
    sawPartial = sawPartial || crowd.PathPartial(id);
  }
  EXPECT_TRUE(sawPartial) << "the path should have been reported partial";
  EXPECT_FALSE(crowd.Destination(id).has_value()) << "never settled";
  EXPECT_EQ(crowd.Velocity(id), glm::vec3(0.0f));
  return crowd.Position(id);
}

TEST(NavCrowd, GoalInsideAWalledPenTakesTheNearestReachablePoint) {
  // A pen of four 1 m thick walls; its floor, 12 m x 12 m, is walkable but cut off.
  NavBakeInput in = Field(HeightField::Flat(64.0f, 65));
  in.boxes.push_back({{32.0f, 1.0f, 38.5f}, {7.0f, 1.0f, 0.5f}});
  in.boxes.push_back({{32.0f, 1.0f, 25.5f}, {7.0f, 1.0f, 0.5f}});
  in.boxes.push_back({{38.5f, 1.0f, 32.0f}, {0.5f, 1.0f, 7.0f}});
  in.boxes.push_back({{25.5f, 1.0f, 32.0f}, {0.5f, 1.0f, 7.0f}});
  const NavMesh mesh = Bake(in);
  const glm::vec3 goal{32.0f, 0.0f, 32.0f};
  ASSERT_TRUE(mesh.FindNearestPoint(goal, {0.5f, 1.0f, 0.5f}).has_value()) << "the pen's floor is on the mesh";

  const glm::vec3 end = EndOfUnreachableWalk(mesh, {8.0f, 0.0f, 32.0f}, goal);
  const float outside = std::max(std::fabs(end.x - 32.0f), std::fabs(end.z - 32.0f));
  EXPECT_GE(outside, 7.0f) << "ended inside the walls";
  // The nearest reachable points lie 7 m (walls) + 0.6 m (radius, in cells) from the goal.
  EXPECT_LT(glm::length(end - goal), 8.6f);

  // The mesh's own queries stop at the same kind of point.
  const std::vector<glm::vec3> path = mesh.FindPath({8.0f, 0.0f, 32.0f}, goal);
  ASSERT_FALSE(path.empty());
  EXPECT_LT(glm::length(path.back() - goal), 8.6f);
  const std::optional<glm::vec3> nearest = mesh.NearestReachablePoint({8.0f, 0.0f, 32.0f}, goal);
  ASSERT_TRUE(nearest.has_value());
  EXPECT_LT(glm::length(*nearest - goal), 8.6f);
  EXPECT_EQ(path.back(), *nearest);
}

TEST(NavCrowd, GoalOnAnIslandTakesTheNearestShore) {
  // A round hill 1 m high in the middle of a 20 m x 20 m lake whose surface is at 0.5 m: the
  // hill's top stays dry, an island; the lake's floor around it is water.
  HeightField ground = HeightField::Flat(64.0f, 65);
  for (int z = 0; z < 65; ++z) {
    for (int x = 0; x < 65; ++x) {
      const float r = std::hypot(static_cast<float>(x) - 32.0f, static_cast<float>(z) - 32.0f);
      ground.heights[static_cast<std::size_t>(z * 65 + x)] = std::clamp((8.0f - r) * 0.5f, 0.0f, 1.0f);
    }
  }
  NavBakeInput in = Field(ground);
  in.water.push_back(NavWaterArea::Box({22.0f, -5.0f, 22.0f}, {42.0f, 0.5f, 42.0f}));
  const NavMesh mesh = Bake(in);
  const glm::vec3 goal{32.0f, 1.0f, 32.0f};
  ASSERT_TRUE(mesh.IsOnMesh(goal)) << "the island is walkable";
  EXPECT_FALSE(mesh.IsOnMesh({24.0f, 0.0f, 32.0f})) << "the lake is not";

  const glm::vec3 end = EndOfUnreachableWalk(mesh, {8.0f, 0.0f, 32.0f}, goal);
  const float fromCentre = std::max(std::fabs(end.x - 32.0f), std::fabs(end.z - 32.0f));
  EXPECT_GE(fromCentre, 10.0f) << "ended in the lake";
  // The nearest shore: the lake's edge 10 m off, plus the 0.6 m kept from the water.
  EXPECT_LT(glm::length(glm::vec2(end.x, end.z) - glm::vec2(32.0f, 32.0f)), 11.6f);
}

TEST(NavCrowd, AgentOffTheMeshIsNotAdded) {
  const NavMesh mesh = BlockWorld();
  NavCrowd crowd(mesh);
  ASSERT_TRUE(crowd.Init(2).ok);
  NavStatus why;
  EXPECT_EQ(crowd.AddAgent({32.0f, 30.0f, 16.0f}, kRadius, kHeight, kSpeed, kAccel, &why), -1);  // in the sky
  EXPECT_NE(why.message.find("not on the navmesh"), std::string::npos) << why.message;
  EXPECT_EQ(crowd.AddAgent({300.0f, 0.0f, 300.0f}, kRadius, kHeight, kSpeed, kAccel, &why), -1);  // far away
  EXPECT_FALSE(why.ok);
  EXPECT_EQ(crowd.AddAgent({32.0f, 0.0f, 32.0f}, kRadius, kHeight, kSpeed, kAccel, &why), -1);  // inside the block
  EXPECT_EQ(crowd.AgentCount(), 0);

  // Slightly above the ground is fine: the agent lands on it.
  const int id = crowd.AddAgent({10.0f, 0.8f, 10.0f}, kRadius, kHeight, kSpeed, kAccel, &why);
  ASSERT_GE(id, 0) << why.message;
  EXPECT_NEAR(crowd.Position(id).y, 0.0f, 0.25f);
  EXPECT_FALSE(crowd.Teleport(id, {300.0f, 0.0f, 300.0f}));
  EXPECT_TRUE(crowd.Teleport(id, {50.0f, 0.0f, 50.0f}));
  EXPECT_LT(glm::length(crowd.Position(id) - glm::vec3(50.0f, 0.0f, 50.0f)), 0.01f);
  // Full: the crowd grows rather than turn the next one away.
  ASSERT_GE(crowd.AddAgent({12.0f, 0.0f, 12.0f}, kRadius, kHeight, kSpeed, kAccel), 0);
  EXPECT_GE(crowd.AddAgent({14.0f, 0.0f, 14.0f}, kRadius, kHeight, kSpeed, kAccel, &why), 0) << why.message;
  EXPECT_GT(crowd.Capacity(), 2);
}

TEST(NavCrowd, DestinationFarFromTheMeshTakesTheNearestGround) {
  const NavMesh mesh = BlockWorld();
  NavCrowd crowd(mesh);
  ASSERT_TRUE(crowd.Init(2).ok);
  const int id = crowd.AddAgent({10.0f, 0.0f, 32.0f}, kRadius, kHeight, kSpeed, kAccel);
  ASSERT_GE(id, 0);
  struct Case {
    const char* name;
    glm::vec3 target, expected;
  };
  const Case cases[] = {
      {"beyond the west edge", {-40.0f, 0.0f, 20.0f}, {0.0f, 0.0f, 20.0f}},
      {"high above the field", {50.0f, 80.0f, 12.0f}, {50.0f, 0.0f, 12.0f}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(crowd.SetDestination(id, c.target)) << c.name;
    ASSERT_TRUE(crowd.Destination(id).has_value()) << c.name;
    // The mesh stops short of the field's edge by the agent's radius and a cell.
    EXPECT_LT(glm::length(*crowd.Destination(id) - c.expected), 1.0f) << c.name;
  }
  EXPECT_FALSE(crowd.SetDestination(id, {NAN, 0.0f, 0.0f}));
  EXPECT_FALSE(crowd.SetDestination(id + 1, {1.0f, 0.0f, 1.0f})) << "no such agent";
}

// Twelve agents in two files crossing each other (so avoidance works hard), on a mesh baked
// with `threads`; every position of every 10th update.
std::vector<glm::vec3> CrossingPositions(int threads) {
  NavBakeInput in = Field(HeightField::Flat(64.0f, 65));
  in.boxes.push_back(kBlock);
  in.cylinders.push_back({{20.0f, 0.0f, 20.0f}, 1.0f, 3.0f});
  in.settings.threads = threads;
  const NavMesh mesh = Bake(in);
  NavCrowd crowd(mesh);
  EXPECT_TRUE(crowd.Init(16).ok);
  std::vector<int> ids;
  for (int i = 0; i < 6; ++i) {
    const float z = 12.0f + 1.5f * static_cast<float>(i);
    ids.push_back(crowd.AddAgent({6.0f, 0.0f, z}, kRadius, kHeight, kSpeed, kAccel));
    ids.push_back(crowd.AddAgent({58.0f, 0.0f, z + 0.7f}, kRadius, kHeight, kSpeed, kAccel));
  }
  for (std::size_t k = 0; k < ids.size(); ++k) {
    const glm::vec3 p = crowd.Position(ids[k]);
    crowd.SetDestination(ids[k], {64.0f - p.x, 0.0f, p.z + 30.0f});
  }
  std::vector<glm::vec3> trace;
  for (int step = 0; step < 900; ++step) {
    if (step == 300) crowd.Stop(ids[3]);
    if (step == 400) crowd.Resume(ids[3]);
    if (step == 500) crowd.SetSpeed(ids[5], 1.5f);
    crowd.Update(kDt);
    if (step % 10 == 0)
      for (int id : ids) trace.push_back(crowd.Position(id));
  }
  return trace;
}

TEST(NavCrowd, IdenticalRunsGiveBitIdenticalPositions) {
  const std::vector<glm::vec3> a = CrossingPositions(1);
  const std::vector<glm::vec3> b = CrossingPositions(1);
  const std::vector<glm::vec3> c = CrossingPositions(3);  // a bake on three threads makes the same mesh
  ASSERT_EQ(a.size(), b.size());
  ASSERT_EQ(a.size(), c.size());
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(glm::vec3)), 0);
  EXPECT_EQ(std::memcmp(a.data(), c.data(), a.size() * sizeof(glm::vec3)), 0);
  EXPECT_NE(a.front(), a.back()) << "the agents should have moved";
  // The files pass through each other without walking into one another (radii sum to 1 m;
  // avoidance lets them brush).
  float closest = 1e9f;
  for (std::size_t t = 0; t < a.size(); t += 12)
    for (std::size_t i = 0; i < 12; ++i)
      for (std::size_t j = i + 1; j < 12; ++j) closest = std::min(closest, glm::length(a[t + i] - a[t + j]));
  EXPECT_GT(closest, 0.8f);
}

// Level of detail: seven agents walk 40 m up the field in lanes 8 m apart (out of one another's
// separation range), the middle one round the block; some, all or none are far.
constexpr float kLaneX[] = {8.0f, 16.0f, 24.0f, 32.0f, 40.0f, 48.0f, 56.0f};
constexpr int kLanes = 7;

struct FarCase {
  const char* name;
  int interval;      // NavCrowdSettings::farUpdateInterval
  unsigned farMask;  // bit i: agent i is far
  int switchAt;      // update at which every agent's detail flips (-1: never)
  unsigned veryFarMask = 0;  // bit i: agent i is very far instead (moved every sixth update)
};

struct FarRun {
  std::vector<int> arrivedAt;     // update at which each agent settled, -1 if never
  std::vector<glm::vec3> ends;    // where each stood at the end
  bool enteredBlock = false;
};

FarRun WalkPastTheBlock(const NavMesh& mesh, const FarCase& c) {
  NavCrowdSettings settings;
  settings.farUpdateInterval = c.interval;
  NavCrowd crowd(mesh);
  EXPECT_TRUE(crowd.Init(8, settings).ok);
  constexpr int kAgents = kLanes;
  std::vector<int> ids;
  for (int i = 0; i < kAgents; ++i) {
    const float x = kLaneX[i];
    ids.push_back(crowd.AddAgent({x, 0.0f, 12.0f}, kRadius, kHeight, kSpeed, kAccel));
    EXPECT_GE(ids.back(), 0);
    crowd.SetFar(ids.back(), (c.farMask >> i) & 1u);
    if ((c.veryFarMask >> i) & 1u) crowd.SetDetail(ids.back(), NavDetail::kVeryFar);
    EXPECT_TRUE(crowd.SetDestination(ids.back(), {x, 0.0f, 52.0f}));
  }
  FarRun run;
  run.arrivedAt.assign(kAgents, -1);
  for (int step = 0; step < static_cast<int>(40.0f / kDt); ++step) {
    if (step == c.switchAt)
      for (int id : ids) crowd.SetFar(id, !crowd.IsFar(id));
    crowd.Update(kDt);
    bool walking = false;
    for (int i = 0; i < kAgents; ++i) {
      const glm::vec3 p = crowd.Position(ids[static_cast<std::size_t>(i)]);
      run.enteredBlock |= InsideBlock(p);
      if (run.arrivedAt[static_cast<std::size_t>(i)] < 0 && !crowd.Destination(ids[static_cast<std::size_t>(i)]))
        run.arrivedAt[static_cast<std::size_t>(i)] = step;
      walking |= run.arrivedAt[static_cast<std::size_t>(i)] < 0;
    }
    if (!walking) break;
  }
  for (int id : ids) run.ends.push_back(crowd.Position(id));
  return run;
}

// Each case's agents walk past the block and settle at their lane's end about when near agents
// do: the same path, neither cut short nor lost. `slack` is the extra updates a lower rate may take.
void ExpectTheNearAgentsPaths(const NavMesh& mesh, std::initializer_list<FarCase> cases, double slack) {
  const FarRun near = WalkPastTheBlock(mesh, {"all near", 3, 0u, -1});
  for (const FarCase& c : cases) {
    SCOPED_TRACE(c.name);
    const FarRun run = WalkPastTheBlock(mesh, c);
    EXPECT_FALSE(run.enteredBlock);
    for (std::size_t i = 0; i < run.ends.size(); ++i) {
      SCOPED_TRACE("agent " + std::to_string(i));
      ASSERT_GE(run.arrivedAt[i], 0) << "never arrived";
      EXPECT_LT(glm::length(run.ends[i] - glm::vec3(kLaneX[i], 0.0f, 52.0f)), 0.3f);
      EXPECT_NEAR(run.arrivedAt[i], near.arrivedAt[i], 0.15 * near.arrivedAt[i] + slack);
    }
  }
}

TEST(NavCrowd, FarAgentsStillReachTheirGoals) {
  ExpectTheNearAgentsPaths(BlockWorld(),
                           {
                               {"all far, every third update", 3, 0x7Fu, -1},
                               {"all far, every fifth update", 5, 0x7Fu, -1},
                               {"every other one far", 3, 0x55u, -1},
                               {"far at first, near halfway", 3, 0x7Fu, 300},
                               {"near at first, far halfway", 4, 0u, 300},
                           },
                           6);
}

TEST(NavCrowd, VeryFarAgentsStillReachTheirGoals) {
  ExpectTheNearAgentsPaths(BlockWorld(),
                           {
                               {"all very far", 3, 0u, -1, 0x7Fu},
                               {"near, far and very far side by side", 3, 0x24u, -1, 0x49u},
                           },
                           12);
}

TEST(NavCrowd, FarSettingsAreChecked) {
  const NavMesh mesh = BlockWorld();
  NavCrowd crowd(mesh);
  NavCrowdSettings s;
  s.farUpdateInterval = 0;
  EXPECT_FALSE(crowd.Init(4, s).ok);
  s.farUpdateInterval = 3;
  s.farAvoidanceQuality = 4;
  EXPECT_FALSE(crowd.Init(4, s).ok);
  s.farAvoidanceQuality = 0;
  s.veryFarUpdateInterval = 61;
  EXPECT_FALSE(crowd.Init(4, s).ok);
  ASSERT_TRUE(crowd.Init(4).ok);
  crowd.SetFar(7, true);  // no such agent: nothing happens
  EXPECT_FALSE(crowd.IsFar(7));
}

// An agent standing about (one that has come to rest is left out of updates while nobody is
// near) is still there for others: a walker sent through its spot goes round it or shoves it
// aside, never through it; and it sets off at once when given a goal of its own. Near and far.
TEST(NavCrowd, AnAgentAtRestIsMetByWalkersAndSetsOffWhenSent) {
  const NavMesh mesh = BlockWorld();
  for (const bool far : {false, true}) {
    SCOPED_TRACE(far ? "far" : "near");
    NavCrowd crowd(mesh);
    ASSERT_TRUE(crowd.Init(4).ok);
    const int resting = crowd.AddAgent({16.0f, 0.0f, 32.0f}, kRadius, kHeight, kSpeed, kAccel);
    const int walker = crowd.AddAgent({16.3f, 0.0f, 6.0f}, kRadius, kHeight, kSpeed, kAccel);
    ASSERT_GE(resting, 0);
    ASSERT_GE(walker, 0);
    crowd.SetFar(resting, far);
    crowd.SetFar(walker, far);
    for (int i = 0; i < 120; ++i) crowd.Update(kDt);  // long enough to be left alone
    ASSERT_TRUE(crowd.SetDestination(walker, {16.3f, 0.0f, 58.0f}));
    float closest = 1e9f;
    WalkUntilArrived(crowd, walker, 30.0f, [&](const glm::vec3& p) {
      closest = std::min(closest, glm::length(p - crowd.Position(resting)));
    });
    EXPECT_FALSE(crowd.Destination(walker).has_value()) << "the walker never got past";
    EXPECT_GT(closest, 0.8f) << "walked through the one at rest (radii sum to 1 m)";

    for (int i = 0; i < 120; ++i) crowd.Update(kDt);
    const glm::vec3 goal{8.0f, 0.0f, 20.0f};
    const glm::vec3 stood = crowd.Position(resting);
    ASSERT_TRUE(crowd.SetDestination(resting, goal));
    for (int i = 0; i < 6; ++i) crowd.Update(kDt);  // a far one moves every third update
    EXPECT_NE(crowd.Position(resting), stood) << "did not set off at once";
    WalkUntilArrived(crowd, resting, 30.0f);
    EXPECT_LT(glm::length(crowd.Position(resting) - goal), 0.3f);
  }
}

// A walker moves on its level's updates only, by the interval's time, and keeps its place and
// velocity in between: LastMove tells the two apart. One that has come to rest alone sits out.
TEST(NavCrowd, LastMoveSaysWhenAndByHowMuchAnAgentMoved) {
  const NavMesh mesh = BlockWorld();
  for (const auto& [level, interval] : {std::pair{NavDetail::kNear, 1}, {NavDetail::kFar, 3}, {NavDetail::kVeryFar, 6}}) {
    SCOPED_TRACE(interval);
    NavCrowd crowd(mesh);
    ASSERT_TRUE(crowd.Init(2).ok);
    const int id = crowd.AddAgent({8.0f, 0.0f, 8.0f}, kRadius, kHeight, kSpeed, kAccel);
    ASSERT_GE(id, 0);
    crowd.SetDetail(id, level);
    ASSERT_TRUE(crowd.SetDestination(id, {8.0f, 0.0f, 56.0f}));
    for (int i = 0; i < 30; ++i) crowd.Update(kDt);  // planned and under way
    int moves = 0;
    for (int i = 0; i < 36; ++i) {
      const glm::vec3 at = crowd.Position(id), vel = crowd.Velocity(id);
      crowd.Update(kDt);
      const float moved = crowd.LastMove(id);
      if (moved == 0.0f) {
        ASSERT_EQ(crowd.Position(id), at) << "update " << i;
        ASSERT_EQ(crowd.Velocity(id), vel) << "update " << i;
      } else {
        ++moves;
        EXPECT_FLOAT_EQ(moved, kDt * static_cast<float>(interval));
        EXPECT_NE(crowd.Position(id), at);
      }
    }
    EXPECT_EQ(moves, 36 / interval);
    crowd.ResetPath(id);
    for (int i = 0; i < 12; ++i) crowd.Update(kDt);
    EXPECT_EQ(crowd.LastMove(id), 0.0f) << "at rest with nobody near";
  }
}

// Far agents do not plan round each other: two walking head on along one line must still
// shoulder past and arrive, not stand nose to nose.
TEST(NavCrowd, FarAgentsMeetingHeadOnBothGetThrough) {
  const NavMesh mesh = BlockWorld();
  NavCrowd crowd(mesh);
  ASSERT_TRUE(crowd.Init(4).ok);
  const glm::vec3 south{16.0f, 0.0f, 8.0f}, north{16.0f, 0.0f, 56.0f};
  const int a = crowd.AddAgent(south, kRadius, kHeight, kSpeed, kAccel);
  const int b = crowd.AddAgent(north, kRadius, kHeight, kSpeed, kAccel);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  crowd.SetFar(a, true);
  crowd.SetFar(b, true);
  ASSERT_TRUE(crowd.SetDestination(a, north));
  ASSERT_TRUE(crowd.SetDestination(b, south));
  for (int i = 0; i < static_cast<int>(40.0f / kDt) && (crowd.Destination(a) || crowd.Destination(b)); ++i)
    crowd.Update(kDt);
  EXPECT_LT(glm::length(crowd.Position(a) - north), 0.3f);
  EXPECT_LT(glm::length(crowd.Position(b) - south), 0.3f);
}

// A crowd made for two takes twenty: it grows as they join (twice), and every agent keeps its
// id, place, speed and destination, whether it is walking, its path is still being planned or
// it is stopped, and then walks to its goal; the ones in the middle lanes go round the block.
TEST(NavCrowd, GrowsPastItsCapacityAndEveryAgentStillReachesItsGoal) {
  const NavMesh mesh = BlockWorld();
  NavCrowd crowd(mesh);
  ASSERT_TRUE(crowd.Init(2).ok);
  constexpr int kAgents = 20;
  std::vector<int> ids;
  std::vector<glm::vec3> goals;
  auto positions = [&] {
    std::vector<glm::vec3> at;
    for (int id : ids) at.push_back(crowd.Position(id));
    return at;
  };
  for (int i = 0; i < kAgents; ++i) {
    const float x = 6.0f + 2.6f * static_cast<float>(i);
    const std::vector<glm::vec3> before = positions();
    const int id = crowd.AddAgent({x, 0.0f, 8.0f}, kRadius, kHeight, kSpeed + 0.05f * static_cast<float>(i), kAccel);
    ASSERT_GE(id, 0) << "agent " << i;
    EXPECT_EQ(positions(), before) << "adding agent " << i << " moved the others";
    for (std::size_t k = 0; k < ids.size(); ++k) {
      EXPECT_EQ(crowd.Speed(ids[k]), kSpeed + 0.05f * static_cast<float>(k));
      EXPECT_EQ(crowd.IsStopped(ids[k]), k == 1);
      const std::optional<glm::vec3> dest = crowd.Destination(ids[k]);
      ASSERT_TRUE(dest.has_value()) << "agent " << k << " lost its destination";
      EXPECT_LT(glm::length(glm::vec2(dest->x - goals[k].x, dest->z - goals[k].z)), 0.01f);
    }
    ids.push_back(id);
    goals.push_back({x, 0.0f, 56.0f});
    ASSERT_TRUE(crowd.SetDestination(id, goals.back()));
    if (i == 1) crowd.Stop(id);  // stopped, with a destination, as the crowd first grows
    crowd.Update(kDt);           // a few paths planned between joins, the rest still waiting
  }
  EXPECT_GE(crowd.Capacity(), kAgents);
  EXPECT_EQ(crowd.AgentCount(), kAgents);
  std::vector<int> sorted = ids;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "an id handed out twice";
  crowd.Resume(ids[1]);
  bool entered = false;
  for (int step = 0; step < static_cast<int>(40.0f / kDt); ++step) {
    crowd.Update(kDt);
    bool walking = false;
    for (int id : ids) {
      entered |= InsideBlock(crowd.Position(id));
      walking |= crowd.Destination(id).has_value();
    }
    if (!walking) break;
  }
  EXPECT_FALSE(entered);
  for (std::size_t k = 0; k < ids.size(); ++k) {
    SCOPED_TRACE("agent " + std::to_string(k));
    EXPECT_FALSE(crowd.Destination(ids[k]).has_value()) << "never arrived";
    EXPECT_LT(glm::length(crowd.Position(ids[k]) - goals[k]), 0.3f);
  }
}

// Agents left out of an update (a far walker between its moves, a resting one nobody is near)
// keep their slots: those joining afterwards, with the crowd growing under them or not, get ids
// of their own, and the ones left out go on as before.
TEST(NavCrowd, AgentsJoiningAfterAnUpdateNeverTakeTheSlotOfOneLeftOut) {
  const NavMesh mesh = BlockWorld();
  NavCrowd crowd(mesh);
  ASSERT_TRUE(crowd.Init(3).ok);
  const int walker = crowd.AddAgent({8.0f, 0.0f, 8.0f}, kRadius, kHeight, kSpeed, kAccel);
  const int resting = crowd.AddAgent({56.0f, 0.0f, 56.0f}, kRadius, kHeight, kSpeed, kAccel);
  ASSERT_GE(walker, 0);
  ASSERT_GE(resting, 0);
  crowd.SetFar(walker, true);
  ASSERT_TRUE(crowd.SetDestination(walker, {8.0f, 0.0f, 56.0f}));
  for (int i = 0; i < 31; ++i) crowd.Update(kDt);  // planned, and the last update not one of its moves
  ASSERT_EQ(crowd.LastMove(walker), 0.0f);
  ASSERT_EQ(crowd.LastMove(resting), 0.0f);
  const glm::vec3 stood = crowd.Position(resting);
  std::vector<int> ids{walker, resting};
  for (int i = 0; i < 6; ++i) {  // past the first capacity, so the crowd grows too
    const int id = crowd.AddAgent({20.0f + 2.0f * static_cast<float>(i), 0.0f, 20.0f}, kRadius, kHeight, kSpeed, kAccel);
    ASSERT_GE(id, 0);
    ids.push_back(id);
  }
  std::vector<int> sorted = ids;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "an id handed out twice";
  EXPECT_EQ(crowd.AgentCount(), 8);
  EXPECT_EQ(crowd.Position(resting), stood);
  WalkUntilArrived(crowd, walker, 30.0f);
  EXPECT_LT(glm::length(crowd.Position(walker) - glm::vec3(8.0f, 0.0f, 56.0f)), 0.3f);
  EXPECT_EQ(crowd.Position(resting), stood);
}

// The grid answers as a walk over every filed point would, wherever the asker stands: beside a
// point across a cell border, diagonally a cell away, beyond the filed box, and far from all.
TEST(NavNearbyGrid, AnswersAsAWalkOverEveryPointWould) {
  std::vector<NavNearbyGrid::Point> points;
  for (int i = 0; i < 40; ++i)
    points.push_back({static_cast<float>((i * 37) % 101), static_cast<float>((i * 53) % 97), 0.5f + 0.1f * (i % 7)});
  points.push_back({300.0f, 300.0f, 6.0f});  // one far out, widening the box
  NavNearbyGrid grid;
  grid.Build(points, 6.0f);
  for (float x = -12.0f; x <= 320.0f; x += 1.37f) {
    for (float z = -12.0f; z <= 320.0f; z += 1.91f) {
      for (const float reach : {0.0f, 2.0f, 6.0f}) {
        int count = 0;
        for (const NavNearbyGrid::Point& q : points) {
          const float r = std::max(reach, q.reach);
          count += (q.x - x) * (q.x - x) + (q.z - z) * (q.z - z) < r * r ? 1 : 0;
        }
        ASSERT_EQ(grid.AnyWithin(x, z, reach), count > 0) << "at (" << x << ", " << z << ") within " << reach;
        ASSERT_EQ(grid.CountWithin(x, z, reach, 1000), count) << "at (" << x << ", " << z << ") within " << reach;
        ASSERT_EQ(grid.CountWithin(x, z, reach, 1), std::min(count, 1));
      }
    }
  }
  grid.Build({}, 6.0f);
  EXPECT_FALSE(grid.AnyWithin(0.0f, 0.0f, 6.0f)) << "nothing filed";
}

TEST(NavMeshBaker, ReportsBadInputAndCancellation) {
  NavMeshBaker baker;
  NavMesh mesh;
  NavBakeInput empty;
  NavStatus st = baker.Bake(empty, mesh);
  EXPECT_FALSE(st.ok);
  EXPECT_NE(st.message.find("no triangles"), std::string::npos) << st.message;
  EXPECT_FALSE(mesh.IsValid());

  NavBakeInput in = Field(HeightField::Flat(64.0f, 65));
  in.indices.push_back(9999);
  in.indices.push_back(0);
  in.indices.push_back(1);
  st = baker.Bake(in, mesh);
  EXPECT_NE(st.message.find("names vertex 9999"), std::string::npos) << st.message;

  in = Field(HeightField::Flat(64.0f, 65));
  in.settings.agentHeight = 0.1f;
  st = baker.Bake(in, mesh);
  EXPECT_NE(st.message.find("agentHeight"), std::string::npos) << st.message;

  in.settings = NavBakeSettings{};
  baker.Cancel();  // asked before the bake starts: that bake stops
  st = baker.Bake(in, mesh);
  EXPECT_NE(st.message.find("cancelled"), std::string::npos) << st.message;
  EXPECT_FALSE(mesh.IsValid());
  st = baker.Bake(in, mesh);  // the request was used up
  EXPECT_TRUE(st.ok) << st.message;
  EXPECT_GT(mesh.TileCount(), 0);
  EXPECT_EQ(baker.Progress(), 1.0f);
}

}  // namespace
}  // namespace wr
