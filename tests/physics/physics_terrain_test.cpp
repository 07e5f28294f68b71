// Terrain heights, the active terrain, bad height data, collider bounds and bad sizes.

#include <gtest/gtest.h>

#include <cmath>

#include "physics/physics_fixture.hpp"

namespace wr::test {
namespace {

// 3 x 3 samples over 10 m: spacing 5 m; heights rise by 1 m per column and 2 m per row.
HeightField Slope() {
  HeightField f;
  f.size = 10;
  f.resolution = 3;
  for (int z = 0; z < 3; ++z)
    for (int x = 0; x < 3; ++x) f.heights.push_back(static_cast<float>(x + 2 * z));
  return f;
}

GameObject* TerrainAt(const std::string& name, glm::vec3 corner, HeightField f, bool collider = true) {
  BuildScope scope;
  GameObject* o = GameObject::Create(name);
  o->transform().SetLocalPosition(corner);
  o->AddComponent<Terrain>()->SetHeights(std::move(f));
  if (collider) o->AddComponent<TerrainCollider>();
  return o;
}

struct HeightCase {
  float x, z;      // world position
  float expected;  // above the terrain object's own height
};

TEST_F(PhysicsTest, TerrainSamplesBlendBetweenGridPointsFromItsCorner) {
  Terrain* t = TerrainAt("Land", {100, 3, 200}, Slope())->GetComponent<Terrain>();
  const HeightCase cases[] = {
      {100, 200, 0},       // the corner sample
      {110, 210, 6},       // the far corner
      {102.5f, 200, 0.5f}, // half way between two columns
      {100, 202.5f, 1},    // half way between two rows
      {103.75f, 206.25f, 0.75f + 2.5f},  // inside a cell, both axes blended
      {90, 205, 2},        // outside: the nearest edge point (x 100, z 205)
  };
  for (const HeightCase& c : cases) {
    EXPECT_NEAR(t->SampleHeight(c.x, c.z), c.expected, 1e-5f) << c.x << ", " << c.z;
    EXPECT_NEAR(t->WorldHeight(c.x, c.z), c.expected + 3, 1e-5f);
  }
  EXPECT_NEAR(t->WorldHeightField().SampleHeight(105, 205), 3 + 3, 1e-5f);  // placed for the baker
  const Bounds b = t->worldBounds();
  EXPECT_EQ(b.min, glm::vec3(100, 3, 200));
  EXPECT_EQ(b.max, glm::vec3(110, 9, 210));
}

TEST_F(PhysicsTest, ABallRestsOnTheTerrainAtItsSampledHeight) {
  Terrain* t = TerrainAt("Land", {-5, 0, -5}, Slope())->GetComponent<Terrain>();
  // The slope is gentle enough at the centre cell to hold a box-footed body still.
  Rigidbody* rb = Ball("Rock", {0, 6, 0}, 0.5f, true);
  rb->constraints = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ;
  Steps(150);
  const float ground = t->WorldHeight(0, 0);
  EXPECT_NEAR(rb->transform().position().y, ground + 0.5f * std::sqrt(1 + 0.2f * 0.2f + 0.4f * 0.4f), 0.06f);
}

TEST_F(PhysicsTest, HeightsThatDoNotFitTheResolutionGiveFlatGroundAndALogLine) {
  HeightField bad = Slope();
  bad.heights.pop_back();  // 8 samples for a resolution of 3
  GameObject* o = TerrainAt("Broken Hills", {-5, 0, -5}, bad);
  Terrain* t = o->GetComponent<Terrain>();
  EXPECT_TRUE(Log::Contains("Terrain on 'Broken Hills'"));
  EXPECT_TRUE(Log::Contains("8 samples"));
  EXPECT_TRUE(Log::Contains("the ground is flat instead"));
  EXPECT_TRUE(t->hasGround());
  EXPECT_FLOAT_EQ(t->SampleHeight(3, 3), 0.0f);
  Rigidbody* rb = Ball("Rock", {0, 2, 0}, 0.5f, true);
  Steps(100);
  EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.05f);  // the game goes on, on flat ground
}

TEST_F(PhysicsTest, AnUnusableHeightFieldHasNoGroundAndNoCollider) {
  HeightField bad;
  bad.size = 10;
  bad.resolution = 1;
  bad.heights = {5};
  GameObject* o = TerrainAt("Nowhere", {0, 0, 0}, bad);
  EXPECT_TRUE(Log::Contains("Terrain on 'Nowhere'"));
  EXPECT_FALSE(o->GetComponent<Terrain>()->hasGround());
  EXPECT_FLOAT_EQ(o->GetComponent<Terrain>()->SampleHeight(1, 1), 0.0f);
  Steps(1);
  RaycastHit hit;
  EXPECT_FALSE(world.Raycast({1, 10, 1}, {0, -1, 0}, 100, hit));
  // Given good heights later, the collider builds itself.
  o->GetComponent<Terrain>()->SetHeights(Slope());
  Steps(1);
  EXPECT_TRUE(world.Raycast({1, 10, 1}, {0, -1, 0}, 100, hit));
}

TEST_F(PhysicsTest, TheActiveTerrainIsTheLatestStillActive) {
  EXPECT_FALSE(Terrain::activeTerrain());
  GameObject* first = TerrainAt("First", {0, 0, 0}, Slope(), false);
  GameObject* second = TerrainAt("Second", {0, 0, 0}, Slope(), false);
  second->layer = 8;
  EXPECT_EQ(Terrain::activeTerrain().get(), second->GetComponent<Terrain>());
  EXPECT_EQ(Terrain::activeTerrain()->layer(), 8);
  second->SetActive(false);
  EXPECT_EQ(Terrain::activeTerrain().get(), first->GetComponent<Terrain>());
  Destroy(first);
  Steps(1);
  EXPECT_FALSE(Terrain::activeTerrain());
}

TEST_F(PhysicsTest, ANegativeSizeIsLoggedOnceAndItsMagnitudeUsed) {
  BoxCollider* box = Box("Hut", {0, 0, 0}, {-2, 2, 2});
  Steps(3);
  int lines = 0;
  for (const std::string& l : Log::Lines())
    if (l.find("BoxCollider on 'Hut' has a negative size") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);
  const Bounds b = box->worldBounds();
  EXPECT_EQ(b.min, glm::vec3(-1, -1, -1));
  EXPECT_EQ(b.max, glm::vec3(1, 1, 1));
  RaycastHit hit;
  EXPECT_TRUE(world.Raycast({0, 10, 0}, {0, -1, 0}, 100, hit));
}

TEST_F(PhysicsTest, WorldBoundsFollowPlacementScaleAndRotation) {
  BoxCollider* box = Box("Rock", {10, 0, 0}, {2, 4, 6});
  box->SetCenter({0, 1, 0});
  box->transform().SetLocalScale({2, 2, 2});
  box->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  Bounds b = box->worldBounds();
  EXPECT_NEAR(b.center().x, 10, 1e-4f);
  EXPECT_NEAR(b.center().y, 2, 1e-4f);
  EXPECT_NEAR(b.size().x, 12, 1e-4f);  // the 6 m side turned onto x, doubled
  EXPECT_NEAR(b.size().y, 8, 1e-4f);
  EXPECT_NEAR(b.size().z, 4, 1e-4f);

  GameObject* o = GameObject::Create("Trunk");
  auto* capsule = o->AddComponent<CapsuleCollider>();
  capsule->SetRadius(0.5f);
  capsule->SetHeight(4);
  b = capsule->worldBounds();
  EXPECT_EQ(b.min, glm::vec3(-0.5f, -2, -0.5f));
  EXPECT_EQ(b.max, glm::vec3(0.5f, 2, 0.5f));
  EXPECT_TRUE(capsule->isStatic());
}

}  // namespace
}  // namespace wr::test
