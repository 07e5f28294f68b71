// Velocity sampling only where it can steer: a walker with nobody and nothing in reach takes its
// desired velocity straight, and walks the same as one that samples round nothing.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <recastnavigation/DetourObstacleAvoidance.h>

#include "platform/HeightField.hpp"
#include "platform/nav/NavCrowd.hpp"
#include "platform/nav/NavCrowdImpl.hpp"
#include "platform/nav/NavMesh.hpp"
#include "platform/nav/NavMeshBaker.hpp"

namespace wr {
// Named apart: the suite's files are compiled as one.
namespace avoidance_test {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kRadius = 0.5f, kHeight = 1.5f, kSpeed = 3.5f, kAccel = 8.0f;

// With no obstacle the sampler hands back the desired velocity at full speed, whatever the
// current velocity and however fine it samples: the shortcut's premise.
TEST(NavAvoidance, SamplerWithNothingNearGivesTheDesiredVelocity) {
  dtObstacleAvoidanceQuery* query = dtAllocObstacleAvoidanceQuery();
  ASSERT_TRUE(query->init(6, 8));
  const float pos[3] = {10.0f, 0.0f, 10.0f};
  struct Case {
    float heading;  // radians from +x
    float vel[3];   // current velocity, m/s
  };
  const Case cases[] = {{0.0f, {0.0f, 0.0f, 0.0f}}, {0.7f, {2.0f, 0.0f, -1.0f}}, {2.9f, {-3.5f, 0.0f, 0.2f}},
                        {-1.3f, {0.3f, 0.0f, -3.4f}}};
  for (int quality = 0; quality <= 3; ++quality) {
    const dtObstacleAvoidanceParams p = nav_crowd::AvoidancePreset(quality);
    for (const Case& c : cases) {
      SCOPED_TRACE("quality " + std::to_string(quality) + ", heading " + std::to_string(c.heading));
      const float dvel[3] = {kSpeed * std::cos(c.heading), 0.0f, kSpeed * std::sin(c.heading)};
      float nvel[3] = {0.0f, 0.0f, 0.0f};
      query->reset();
      query->sampleVelocityAdaptive(pos, kRadius, kSpeed, c.vel, dvel, nvel, &p);
      EXPECT_NEAR(nvel[0], dvel[0], 1e-5f);
      EXPECT_NEAR(nvel[2], dvel[2], 1e-5f);
      // A wall more than a second's walk away changes nothing either; one close ahead does.
      const float farA[3] = {pos[0] - 20.0f, 0.0f, pos[2] + 4.0f * kSpeed}, farB[3] = {pos[0] + 20.0f, 0.0f, pos[2] + 4.0f * kSpeed};
      query->addSegment(farA, farB);
      const float farC[3] = {pos[0] - 20.0f, 0.0f, pos[2] - 4.0f * kSpeed}, farD[3] = {pos[0] + 20.0f, 0.0f, pos[2] - 4.0f * kSpeed};
      query->addSegment(farD, farC);
      float withWalls[3] = {0.0f, 0.0f, 0.0f};
      query->sampleVelocityAdaptive(pos, kRadius, kSpeed, c.vel, dvel, withWalls, &p);
      EXPECT_EQ(withWalls[0], nvel[0]);
      EXPECT_EQ(withWalls[2], nvel[2]);
    }
  }
  dtFreeObstacleAvoidanceQuery(query);
}

NavMesh BlockWorld() {
  NavBakeInput in;
  HeightField::Flat(64.0f, 65).AppendTriangles(in.vertices, in.indices);
  in.boxes.push_back({{32.0f, 1.0f, 32.0f}, {4.0f, 1.0f, 4.0f}});  // an 8 m block mid-field
  NavMeshBaker baker;
  NavMesh mesh;
  const NavStatus st = baker.Bake(in, mesh);
  EXPECT_TRUE(st.ok) << st.message;
  return mesh;
}

struct Walker {
  glm::vec3 from, to;
  bool far = false;
};

// Every agent's position after every update until all have arrived (or 40 s).
std::vector<glm::vec3> Walk(const NavMesh& mesh, const std::vector<Walker>& walkers, bool skipIdle) {
  NavCrowdSettings settings;
  settings.skipIdleAvoidance = skipIdle;
  NavCrowd crowd(mesh);
  EXPECT_TRUE(crowd.Init(4, settings).ok);
  std::vector<int> ids;
  for (const Walker& w : walkers) {
    ids.push_back(crowd.AddAgent(w.from, kRadius, kHeight, kSpeed, kAccel));
    EXPECT_GE(ids.back(), 0);
    crowd.SetFar(ids.back(), w.far);
    EXPECT_TRUE(crowd.SetDestination(ids.back(), w.to));
  }
  std::vector<glm::vec3> trace;
  for (int step = 0; step < static_cast<int>(40.0f / kDt); ++step) {
    crowd.Update(kDt);
    bool walking = false;
    for (const int id : ids) {
      trace.push_back(crowd.Position(id));
      walking = walking || crowd.Destination(id).has_value();
    }
    if (!walking) break;
  }
  for (std::size_t k = 0; k < ids.size(); ++k)
    EXPECT_LT(glm::length(crowd.Position(ids[k]) - walkers[k].to), 0.3f) << "agent " << k << " did not arrive";
  return trace;
}

// Alone in the open (near or far), past the block's walls, and two meeting head on: the same
// positions step by step whether the idle walkers sample or not, and the pair still steer round
// each other.
TEST(NavAvoidance, WalksTheSameWithAndWithoutSamplingRoundNothing) {
  const NavMesh mesh = BlockWorld();
  ASSERT_TRUE(mesh.IsValid());
  struct Case {
    const char* name;
    std::vector<Walker> walkers;
  };
  const glm::vec3 south{20.0f, 0.0f, 6.0f}, north{20.0f, 0.0f, 58.0f};
  const Case cases[] = {
      {"alone in the open", {{{6.0f, 0.0f, 6.0f}, {58.0f, 0.0f, 20.0f}}}},
      {"alone and far", {{{6.0f, 0.0f, 6.0f}, {58.0f, 0.0f, 20.0f}, true}}},
      {"round the block", {{{32.0f, 0.0f, 14.0f}, {33.0f, 0.0f, 50.0f}}}},
      {"head on", {{south, north}, {north, south}}},
      {"head on and far", {{south, north, true}, {north, south, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<glm::vec3> cut = Walk(mesh, c.walkers, true);
    const std::vector<glm::vec3> full = Walk(mesh, c.walkers, false);
    if (cut.size() != full.size()) {
      ADD_FAILURE() << "arrived on a different update";
      continue;
    }
    float worst = 0.0f;
    for (std::size_t i = 0; i < cut.size(); ++i) worst = std::max(worst, glm::length(cut[i] - full[i]));
    EXPECT_LT(worst, 1e-3f) << "metres apart at worst";
    if (c.walkers.size() == 2) {
      float closest = 1e9f;
      for (std::size_t i = 0; i + 1 < cut.size(); i += 2) closest = std::min(closest, glm::length(cut[i] - cut[i + 1]));
      EXPECT_GT(closest, 1.6f * kRadius) << "they walked into each other";
    }
  }
}

}  // namespace
}  // namespace avoidance_test
}  // namespace wr
