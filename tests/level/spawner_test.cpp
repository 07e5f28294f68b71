// The creature spawner: which template it copies, where, and how it sets up ground following.

#include <gtest/gtest.h>

#include "economy/PlayerSelManager.hpp"
#include "level/GameManager.hpp"
#include "level/manager.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/HeightField.hpp"
#include "platform/Log.hpp"
#include "platform/physics/Terrain.hpp"
#include "support/EngineFixture.hpp"

namespace wr {
namespace {

// Checks what a manager on a camera does when its rig wakes up. Make builds the rig inactive with
// three templates, and Spawn activates it and runs one frame, after which the tests read the
// creature, the flags and the log. The static selectedPlayer and the terrain must be in place
// before Spawn, as they decide which template is copied and whether raycasting stays on.
constexpr const char* kDisabled =
    "Use Raycast disabled : please, add a ''walkable'' layer on your terrain to use Raycast";
constexpr const char* kEnabled = "Terrain Collider not found : Use Raycast enabled, please, add a ''walkable'' layer";

class Spawner : public ::testing::Test {
 protected:
  // A spawner with three templates named after their index, inactive until Spawn.
  manager* Make(bool useRaycast) {
    BuildScope scope;
    GameObject* rig = GameObject::Create("Rig");
    // Inactive before the camera and its manager are added, so the settings below are complete by
    // the time Spawn wakes them.
    rig->SetActive(false);
    GameObject* cam = GameObject::Create("Cam", rig);
    cam->transform().SetPosition({3, 1, 4});
    auto* s = cam->AddComponent<manager>();
    s->UseRaycast = useRaycast;
    for (int i = 0; i < 3; ++i)
      s->CollectionList.push_back([i](const glm::vec3& p, const glm::quat& r) {
        GameObject* c = GameObject::Create("Creature" + std::to_string(i));
        c->transform().SetPositionAndRotation(p, r);
        return c;
      });
    return s;
  }
  void Spawn(manager* s) {
    s->gameObject().parent()->SetActive(true);
    engine.Frame(1.0 / 60);
  }
  GameObject* MakeTerrain(int layer) {
    GameObject* t = GameObject::Create("Terrain");
    t->layer = layer;
    t->AddComponent<Terrain>()->SetHeights(HeightField::Flat(100, 11));
    return t;
  }

  Engine engine;
};

TEST_F(Spawner, CopiesTheSelectedTemplateAtItsOwnPlaceAndRaisesTheEventOnce) {
  int raised = 0;
  GameManager::OnPLayerSpawn.Add([&] { ++raised; });
  PlayerSelManager::selectedPlayer = 2;
  manager* s = Make(false);
  Spawn(s);
  ASSERT_TRUE(s->spawnedcreature);
  EXPECT_EQ(s->spawnedcreature->name, "Creature2");
  EXPECT_EQ(s->spawnedcreature->transform().position(), glm::vec3(3, 1, 4));
  ASSERT_EQ(s->creaturesList.size(), 1u);
  // Template 2 was chosen, yet selected is 0: the list holds just the one spawned creature.
  EXPECT_EQ(s->selected, 0);
  EXPECT_EQ(manager::Instance.get(), s);
  EXPECT_EQ(raised, 1);
  // Layer numbers become bit masks: layer 8 gives 256 and layer 9 gives 512.
  EXPECT_EQ(s->walkableLayer, 1 << 8);
  EXPECT_EQ(s->treeLayer, 1 << 9);
}

TEST_F(Spawner, GroundFollowingIsCorrectedWithItsWarning) {
  struct Case {
    int terrainLayer;  // -1: no terrain
    bool useRaycast;
    bool raycastAfter;
    const char* warning;  // null: none
  };
  // A terrain on layer 8 keeps raycasting and one on layer 0 switches it off. Without a terrain it
  // is switched on, with a warning only if it was off before.
  for (const Case c : {Case{8, true, true, nullptr}, Case{0, true, false, kDisabled}, Case{-1, false, true, kEnabled},
                       Case{-1, true, true, nullptr}}) {
    const wr::test::LogMark since;
    GameObject* terrain = c.terrainLayer >= 0 ? MakeTerrain(c.terrainLayer) : nullptr;
    manager* s = Make(c.useRaycast);
    Spawn(s);
    EXPECT_EQ(s->UseRaycast, c.raycastAfter) << c.terrainLayer;
    // This compares pointers, which works because the table holds these same constants and not
    // copies of their text.
    EXPECT_EQ(since.Contains(kDisabled), c.warning == kDisabled) << c.terrainLayer;
    EXPECT_EQ(since.Contains(kEnabled), c.warning == kEnabled) << c.terrainLayer;
    // Each case on its own objects.
    for (GameObject* root : {terrain, s->gameObject().parent(), s->spawnedcreature.get()})
      if (root) engine.DestroyImmediate(root);
  }
}

TEST_F(Spawner, AnIndexOutsideTheCollectionSpawnsTheFirstCreature) {
  PlayerSelManager::selectedPlayer = 9;
  manager* s = Make(false);
  Spawn(s);
  ASSERT_TRUE(s->spawnedcreature);
  EXPECT_EQ(s->spawnedcreature->name, "Creature0");
  EXPECT_TRUE(Log::Contains("Creature 9 is not in the collection"));
}

TEST_F(Spawner, TheCameraFallsBackToFreeFlightWhenTheCreatureGoes) {
  manager* s = Make(false);
  Spawn(s);
  ASSERT_EQ(s->CameraMode, 1);
  // Deactivating is enough for the camera to let go; the creature need not be destroyed.
  s->spawnedcreature->SetActive(false);
  engine.Frame(0.02);
  EXPECT_EQ(s->CameraMode, 0);
}

}  // namespace
}  // namespace wr
