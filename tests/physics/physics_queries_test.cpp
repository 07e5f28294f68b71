// Ray tests and overlap queries: nearest hit, layer masks, triggers, parts of a body.

#include <gtest/gtest.h>

#include <algorithm>

#include "physics/physics_fixture.hpp"

namespace wr::test {
namespace {

// Puts boxes, spheres and a terrain at known places, then checks what ray and overlap queries
// return against distances worked out from those places. The first tests share three boxes in a
// row along z, built before each test; the later ones build a two-part body or a small hill
// themselves. A step is run after building and before the first query. Overlap results are turned
// into object names here, keeping their order, so a comparison checks order and duplicates as well
// as membership.
std::vector<std::string> Names(const std::vector<Collider*>& found) {
  std::vector<std::string> out;
  for (Collider* c : found) out.push_back(c->gameObject().name);
  return out;
}

class PhysicsQueries : public PhysicsTest {
 protected:
  // Along z, Water covers 1.5 to 2.5, Near 4 to 6 and Tree 9 to 11. They are made out of distance
  // order, so a result sorted by distance can be told from one in join order.
  void SetUp() override {
    Box("Near", {0, 0, 5}, {2, 2, 2}, false, 0);
    Box("Tree", {0, 0, 10}, {2, 2, 2}, false, 9);
    Box("Water", {0, 0, 2}, {2, 2, 1}, true, 4);
    Steps(1);
  }
};

TEST_F(PhysicsQueries, RayFindsTheNearestColliderItsPointNormalAndDistance) {
  RaycastHit hit;
  // The direction has length 2, yet the distance must come out as 4, in metres and not in
  // multiples of the direction. Triggers are ignored because Water, at 1.5, would otherwise be the
  // nearest hit.
  ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 2}, 100, hit, kAllLayers, QueryTriggers::Ignore));
  EXPECT_EQ(hit.collider->gameObject().name, "Near");
  EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  EXPECT_EQ(hit.rigidbody, nullptr);
  // Too short to reach it; pointing away; no direction at all.
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, 3.9f, hit, kAllLayers, QueryTriggers::Ignore));
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, -1}, 100, hit));
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0}, 100, hit));
}

TEST_F(PhysicsQueries, LayerMaskAndTriggerChoiceFilterRays) {
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
  EXPECT_EQ(hit.collider->gameObject().name, "Water");  // triggers are seen unless asked not to
  // The mask holds one bit per layer, so 1 << 9 keeps layer 9 alone. Tree's near face is at 10 - 1
  // = 9.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit, 1 << 9));
  EXPECT_EQ(hit.collider->gameObject().name, "Tree");  // Near (layer 0) and Water (4) let through
  EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, 1 << 3));

  // Sorted by distance: 1.5, 4, then 9. Join order would have put Water last.
  std::vector<RaycastHit> all = world.RaycastAll({0, 0, 0}, {0, 0, 1}, 100);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].collider->gameObject().name, "Water");
  EXPECT_EQ(all[1].collider->gameObject().name, "Near");
  EXPECT_EQ(all[2].collider->gameObject().name, "Tree");
}

TEST_F(PhysicsQueries, OverlapsFindEachColliderOnceInJoinOrder) {
  // The sphere covers z 1.5 to 6.5, reaching Water and Near but not Tree at 9. Near comes first
  // because it was made first.
  EXPECT_EQ(Names(world.OverlapSphere({0, 0, 4}, 2.5f)), (std::vector<std::string>{"Near", "Water"}));
  EXPECT_EQ(Names(world.OverlapSphere({0, 0, 4}, 2.5f, 1 << 0)), (std::vector<std::string>{"Near"}));
  EXPECT_EQ(Names(world.OverlapSphere({0, 0, 4}, 2.5f, kAllLayers, QueryTriggers::Ignore)),
            (std::vector<std::string>{"Near"}));
  EXPECT_TRUE(world.OverlapSphere({0, 20, 0}, 1).empty());
  // Taken as half extents, the last vector makes the box cover z 4.5 to 10.5: into Near, which
  // ends at 6, and into Tree, which starts at 9.
  EXPECT_EQ(Names(world.OverlapBox({0, 0, 7.5f}, {0.5f, 0.5f, 3.0f})), (std::vector<std::string>{"Near", "Tree"}));
  // Turned a quarter about y, the same box lies across the gap between them.
  const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  // The long side now runs along x, leaving only z 7 to 8 covered, inside the gap from 6 to 9.
  EXPECT_TRUE(world.OverlapBox({0, 0, 7.5f}, {0.5f, 0.5f, 3.0f}, quarter).empty());
}

TEST_F(PhysicsTest, QueriesSeeEachPartOfABodyOnItsOwnLayer) {
  GameObject* animal;
  {
    BuildScope scope;
    animal = GameObject::Create("Animal");
    animal->layer = 10;
    animal->AddComponent<Rigidbody>()->useGravity = false;
    animal->AddComponent<SphereCollider>()->SetRadius(0.5f);
    // The head has a collider but no Rigidbody of its own, so it belongs to the animal's body
    // while keeping its own layer. It covers z 1.5 to 2.5, clear of the sphere, which ends at 0.5.
    GameObject* head = GameObject::Create("Head", animal);
    head->layer = 11;
    head->transform().SetLocalPosition({0, 0, 2});
    head->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
  }
  Steps(1);
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({0, 0, -5}, {0, 0, 1}, 100, hit));
  EXPECT_EQ(hit.collider->gameObject().name, "Animal");
  EXPECT_EQ(hit.rigidbody, animal->GetComponent<Rigidbody>());
  // The ray passes the masked-out sphere and meets the head's near face: 1.5 - (-5) = 6.5.
  ASSERT_TRUE(world.Raycast({0, 0, -5}, {0, 0, 1}, 100, hit, 1 << 11));
  EXPECT_EQ(hit.collider->gameObject().name, "Head");
  EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
  ASSERT_TRUE(world.Raycast({0, 0, 10}, {0, 0, -1}, 100, hit, 1 << 10));
  EXPECT_EQ(hit.collider->gameObject().name, "Animal");  // through the head to the body
  EXPECT_EQ(Names(world.OverlapSphere({0, 0, 2}, 0.2f)), (std::vector<std::string>{"Head"}));
  // This sphere covers z 0 to 2 and so reaches both parts; the mask alone leaves the head out.
  EXPECT_EQ(Names(world.OverlapSphere({0, 0, 1}, 1.0f, 1 << 10)), (std::vector<std::string>{"Animal"}));
}

// A 10 m square of ground on layer 8 at height 2 with one peak in the middle, its top at y 6.
GameObject* Hills() {
  BuildScope scope;
  GameObject* o = GameObject::Create("Hills");
  o->layer = 8;
  o->transform().SetLocalPosition({0, 2, 0});
  HeightField f = HeightField::Flat(10, 3);
  // Three samples a side make nine, so index 4 is the middle one, at x 5, z 5. Its height adds to
  // the object's own: 2 + 4 = 6.
  f.heights[4] = 4;
  o->AddComponent<Terrain>()->SetHeights(f);
  o->AddComponent<TerrainCollider>();
  return o;
}

TEST_F(PhysicsTest, RayFindsTheTerrainSurface) {
  GameObject* o = Hills();
  Steps(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({5, 50, 5}, {0, -1, 0}, 100, hit, 1 << 8));
  EXPECT_NEAR(hit.point.y, 6.0f, 1e-3f);
  EXPECT_EQ(hit.collider, o->GetComponent<TerrainCollider>());
  // The tolerance allows for either way of splitting the cell into triangles. With the diagonal
  // through the peak, the ground at (1, 1) is 4 * 1/5 = 0.8 above the base; with the other
  // diagonal it is level with it.
  ASSERT_TRUE(Physics::Raycast({1, 50, 1}, {0, -1, 0}, 100, hit, 1 << 8));
  EXPECT_NEAR(hit.point.y, 2.0f, 0.81f);  // low ground near the corner
  EXPECT_FALSE(Physics::Raycast({5, 50, 5}, {0, -1, 0}, 100, hit, 1 << 0));
}

TEST_F(PhysicsTest, SpheresMeetTheTerrainWhereTheyTouchIt) {
  Hills();
  Steps(1);
  struct Case {
    const char* what;
    glm::vec3 centre;
    float radius;
    int mask;
    bool meets;
  };
  // The peak is at y 6, so a radius of 0.5 reaches it from 6.2 but not from 7. The edge is at x 0,
  // 0.3 m or 1 m away. The last case shows that the terrain counts as a surface, not as solid
  // ground all the way down.
  const Case cases[] = {
      {"resting on the peak", {5, 6.2f, 5}, 0.5f, kAllLayers, true},
      {"half a metre clear of the peak", {5, 7.0f, 5}, 0.5f, kAllLayers, false},
      {"beside the edge, touching it", {-0.3f, 2.0f, 5}, 0.5f, kAllLayers, true},
      {"beside the edge, out of reach", {-1.0f, 2.0f, 5}, 0.5f, kAllLayers, false},
      {"resting on the peak, its layer masked out", {5, 6.2f, 5}, 0.5f, 1 << 0, false},
      {"deep under the ground", {5, -5.0f, 5}, 1.0f, kAllLayers, false},
  };
  for (const Case& c : cases) {
    const std::vector<Collider*> found = Physics::OverlapSphere(c.centre, c.radius, c.mask);
    // The terrain is the only collider in the world, so the count is enough to tell what was
    // found.
    EXPECT_EQ(found.size(), c.meets ? 1u : 0u) << c.what;
  }
}

}  // namespace
}  // namespace wr::test
