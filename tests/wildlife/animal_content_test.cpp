// The animals' data file and the templates made from it.

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/DataFiles.hpp"
#include "content/animals/AnimalData.hpp"
#include "content/animals/AnimalTemplates.hpp"
#include "content/models/ModelLibrary.hpp"
#include "creature/HealthBar.hpp"
#include "platform/ui/Image.hpp"
#include "platform/HeightField.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "wildlife/LionesFollow.hpp"
#include "wildlife/Tarv_Bullet.hpp"
#include "wildlife_fixture.hpp"

namespace wr::test {
namespace {

// A fatal assertion needs a function returning void, so a failed read is only recorded here and
// the caller still gets a document.
nlohmann::json ShippedFile() {
  nlohmann::json doc;
  std::string error;
  EXPECT_TRUE(ReadJsonFile(DataPath("animals.json"), doc, error)) << error;
  return doc;
}

// A small animals file of the test's own: a wild hunter, a tame grazer, the two small prey, a
// companion and one free-mode placement.
nlohmann::json SmallFile() {
  // The order of the entries matters, since the fault cases below spoil them by index: 0 Prowler,
  // 1 Grazer, 2 Hopper, 3 Clucker. Each call parses a new document, so a test can change its copy
  // freely.
  return nlohmann::json::parse(R"({
    "animals": [
      {"name": "Prowler", "model": "wolf", "tag": "Enemy", "wild": true, "runSpeed": 4, "walkSpeed": 1, "stopDistance": 1.5,
       "followRange": 9, "attackRange": 2.5, "offsetDist": 3, "damage": 7, "health": 70, "cry": "Hyena", "cryVolume": 0.5},
      {"name": "Grazer", "model": "deer", "tag": "Enemy", "wild": false, "runSpeed": 5, "walkSpeed": 1, "stopDistance": 2,
       "followRange": 6, "attackRange": 3, "offsetDist": 5, "damage": 0, "health": 40, "cry": "Deer", "cryVolume": 1},
      {"name": "Hopper", "model": "rabbit", "tag": "Rabbit", "wild": false, "runSpeed": 3, "walkSpeed": 1, "stopDistance": 1,
       "followRange": 5, "attackRange": 2, "offsetDist": 5, "damage": 0, "health": 10, "cry": "Rabbit", "cryVolume": 1},
      {"name": "Clucker", "model": "chicken", "tag": "Chicken", "wild": false, "runSpeed": 2, "walkSpeed": 1, "stopDistance": 1,
       "followRange": 5, "attackRange": 2, "offsetDist": 5, "damage": 0, "health": 10, "cry": "Chicken", "cryVolume": 1}
    ],
    "companions": [
      {"name": "Mate", "model": "lioness", "animator": "lioness_follower", "cry": "LionRoar", "followRange": 20,
       "stopDistance": 3, "offsetDist": 1, "enemyFollowRange": 15, "enemyAttackRange": 2, "enemyChaseRunSpeed": 6,
       "enemyStopDistance": 1, "enemyOffsetDistance": 1}
    ],
    "freeMode": [{"animal": "Grazer", "x": 12, "z": -8, "yaw": 45}]
  })");
}

class AnimalContent : public WildlifeTest {};

TEST_F(AnimalContent, EveryPartOfTheFileIsRead) {
  const AnimalsLoad load = ParseAnimals(SmallFile());
  // An empty error is how ParseAnimals reports success, so it is asserted before any of the data
  // is read.
  ASSERT_EQ(load.error, "");
  const AnimalKind* prowler = load.data.Find("Prowler");
  ASSERT_NE(prowler, nullptr);
  EXPECT_TRUE(prowler->wild);
  EXPECT_EQ(prowler->model, "wolf");
  // Prowler's numbers differ from field to field, run speed 4, attack range 2.5, damage 7, health
  // 70, so a value read into the wrong one of these fields shows up.
  EXPECT_FLOAT_EQ(prowler->runSpeed, 4.0f);
  EXPECT_FLOAT_EQ(prowler->attackRange, 2.5f);
  EXPECT_EQ(prowler->damage, 7);
  EXPECT_FLOAT_EQ(prowler->health, 70.0f);
  EXPECT_FLOAT_EQ(prowler->cryVolume, 0.5f);
  EXPECT_FALSE(load.data.Find("Grazer")->wild);
  EXPECT_EQ(load.data.Find("Hopper")->tag, "Rabbit");
  ASSERT_EQ(load.data.companions.size(), 1u);
  EXPECT_EQ(load.data.companions[0].animator, "lioness_follower");
  EXPECT_FLOAT_EQ(load.data.companions[0].enemyChaseRunSpeed, 6.0f);
  ASSERT_EQ(load.data.freeMode.size(), 1u);
  EXPECT_EQ(load.data.freeMode[0].animal, "Grazer");
  EXPECT_FLOAT_EQ(load.data.freeMode[0].yaw, 45.0f);
}

TEST_F(AnimalContent, TheShippedFileNamesKnownModelsAndHasWildTameAndSmallPrey) {
  const AnimalsLoad load = ParseAnimals(ShippedFile());
  ASSERT_EQ(load.error, "");
  bool wild = false, tame = false;
  for (const AnimalKind& a : load.data.animals) {
    EXPECT_NE(ModelLibrary::Creature(a.model), nullptr) << a.name;
    wild |= a.wild;
    // Rabbits and chickens are tame too. Asking for the "Enemy" tag keeps them from standing in
    // for the larger tame animals that the file must also hold.
    tame |= !a.wild && a.tag == "Enemy";
  }
  EXPECT_TRUE(wild && tame);
  ASSERT_NE(load.data.Find("Rabbit"), nullptr);
  ASSERT_NE(load.data.Find("Chicken"), nullptr);
  EXPECT_EQ(load.data.Find("Rabbit")->tag, "Rabbit");
  EXPECT_EQ(load.data.Find("Chicken")->tag, "Chicken");
  EXPECT_FALSE(load.data.freeMode.empty());
  for (const CompanionKind& c : load.data.companions) EXPECT_NE(ModelLibrary::Creature(c.model), nullptr) << c.name;
}

TEST_F(AnimalContent, AFaultyFileIsRefusedNamingTheField) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing; each one edits the
    // document it is given.
    void (*spoil)(nlohmann::json&);
    const char* message;
  };
  // Each message gives the list, the index and the field, so whoever edits the file can find the
  // entry. The twin case also leaves the placement of "Grazer" without an animal, yet the twin
  // name is what gets reported, so names must be checked before placements.
  const Case cases[] = {
      {"negative speed", [](nlohmann::json& d) { d["animals"][1]["runSpeed"] = -2; },
       "animals.json: animals[1].runSpeed: expected a number from 0 to 50"},
      {"missing health", [](nlohmann::json& d) { d["animals"][0].erase("health"); },
       "animals.json: animals[0].health: expected a number"},
      {"unknown tag", [](nlohmann::json& d) { d["animals"][2]["tag"] = "Player"; },
       "animals.json: animals[2].tag: expected \"Enemy\", \"Rabbit\" or \"Chicken\""},
      {"wild as text", [](nlohmann::json& d) { d["animals"][0]["wild"] = "yes"; },
       "animals.json: animals[0].wild: expected true or false"},
      {"no list", [](nlohmann::json& d) { d["companions"] = 3; }, "animals.json: companions: expected a list"},
      {"unknown placement", [](nlohmann::json& d) { d["freeMode"][0]["animal"] = "Dodo"; },
       "animals.json: freeMode[0].animal: no animal is named \"Dodo\""},
      {"unknown model", [](nlohmann::json& d) { d["animals"][3]["model"] = "dodo"; },
       "animals.json: animals[3].model: no creature model is named \"dodo\""},
      {"twin names", [](nlohmann::json& d) { d["animals"][1]["name"] = d["animals"][0]["name"]; },
       "animals.json: animals[1].name: \"Prowler\" is already the name of animals[0]"},
  };
  for (const Case& c : cases) {
    // Every case starts again from a valid file, so no fault carries over into the next one.
    nlohmann::json doc = SmallFile();
    c.spoil(doc);
    EXPECT_EQ(ParseAnimals(doc).error, c.message) << c.what;
  }
}

TEST_F(AnimalContent, AWildAnimalCarriesEveryPartAndDiesIntoACarcass) {
  const AnimalsData data = ParseAnimals(ShippedFile()).data;
  GameObject* root = GameObject::Create("FreeMode");
  // glm takes w first, so this quaternion is the identity and the wolf stands unturned at the
  // origin.
  GameObject* wolf = wr::MakeAnimal(*data.Find("Wolf"), {0, 0, 0}, glm::quat(1, 0, 0, 0), root);
  ASSERT_NE(wolf, nullptr);
  Steps(1);
  EXPECT_EQ(wolf->parent(), root);
  EXPECT_EQ(wolf->tag, "Enemy");
  auto* ai = wolf->GetComponent<EnemyAI>();
  auto* health = wolf->GetComponent<Tarv_Health>();
  // All the parts are asserted at once because the checks below read through several of these
  // pointers.
  ASSERT_TRUE(ai && health && ai->_agent && ai->_anim && ai->_rb && ai->_source && ai->_capsule && ai->_icon);
  EXPECT_TRUE(ai->WildAnimal);
  EXPECT_EQ(ai->EnemyNameString, "Wolf");
  ASSERT_TRUE(ai->attackTrigger);
  EXPECT_EQ(ai->attackTrigger->tag, "Enemy");
  EXPECT_NE(ai->attackTrigger->GetComponent<Tarv_Bullet>(), nullptr);
  // The strike's trigger carries the damage part but starts switched off, so touching the wolf
  // between strikes does not set it off.
  EXPECT_FALSE(ai->attackTrigger->activeSelf());
  ASSERT_TRUE(health->DeathObject);
  EXPECT_EQ(health->DeathObject->tag, "Food");
  EXPECT_FALSE(health->DeathObject->activeSelf());
  // Hit points start at the health given in the file. The bar check below relies on the wolf being
  // unhurt at this point.
  EXPECT_EQ(health->HitPoints, data.Find("Wolf")->health);
  EXPECT_TRUE(ai->_anim->resting()) << "nothing draws a headless run, so an animal's animator rests";

  ASSERT_TRUE(ai->EnemyCanvas && ai->EnemyNameText);
  EXPECT_EQ(ai->EnemyNameText->text(), "Wolf");
  auto* bar = ai->EnemyCanvas->GetComponent<HealthBar>();
  ASSERT_NE(bar, nullptr);
  // A quarter of the maximum leaves three quarters, so the bar must read 0.75.
  health->ApplyDamage(health->MaxHitPoints / 4);
  EXPECT_FLOAT_EQ(bar->healthBar->fillAmount(), 0.75f);

  // Only three quarters are left, so a full maximum of damage goes past zero and the wolf must
  // still die normally: the name canvas goes off and the carcass comes on.
  health->ApplyDamage(health->MaxHitPoints);
  EXPECT_TRUE(ai->Dead);
  EXPECT_FALSE(ai->EnemyCanvas->activeSelf());
  EXPECT_TRUE(health->DeathObject->activeSelf());
  // The carcass has to stay below the animal in the hierarchy, or this search upwards would not
  // reach its EnemyAI.
  EXPECT_EQ(health->DeathObject->GetComponentInParent<EnemyAI>(), ai);  // eating finds the animal
}

TEST_F(AnimalContent, SmallPreyIsTameAndCatchable) {
  const AnimalsData data = ParseAnimals(ShippedFile()).data;
  GameObject* rabbit = wr::MakeAnimal(*data.Find("Rabbit"), {0, 0, 0}, glm::quat(1, 0, 0, 0));
  ASSERT_NE(rabbit, nullptr);
  EXPECT_EQ(rabbit->tag, "Rabbit");
  EXPECT_FALSE(rabbit->GetComponent<EnemyAI>()->WildAnimal);
  // A rabbit does not strike, so it is built without an attack trigger, and code that handles
  // every animal must allow for an empty one.
  EXPECT_FALSE(rabbit->GetComponent<EnemyAI>()->attackTrigger);
  EXPECT_NE(rabbit->GetComponent<BoxCollider>(), nullptr);
}

TEST_F(AnimalContent, FreeModeGetsOneAnimalPerPlacementOnTheGround) {
  const AnimalsData data = ParseAnimals(ShippedFile()).data;
  // The ground lies at height 3 and not at 0, so an animal left at its placement's default height
  // would fail the check below.
  HeightField ground = HeightField::Flat(400, 11, glm::vec3(-200, 3, -200));
  GameObject* root = GameObject::Create("FreeMode");
  FillFreeMode(*root, ground, data);
  // The count is asserted first: one skipped or doubled placement would make the checks on the
  // children misleading.
  ASSERT_EQ(root->childCount(), static_cast<int>(data.freeMode.size()));
  EXPECT_NE(root->FindChild("Wolf (1)"), nullptr);
  for (int i = 0; i < root->childCount(); ++i) EXPECT_FLOAT_EQ(root->GetChild(i)->transform().position().y, 3);
}

TEST_F(AnimalContent, ACompanionFollowsWithItsOwnAnimator) {
  const AnimalsData data = ParseAnimals(ShippedFile()).data;
  GameObject* mate = wr::MakeCompanion(*data.FindCompanion("Lioness"), {0, 0, 0}, glm::quat(1, 0, 0, 0));
  ASSERT_NE(mate, nullptr);
  auto* follow = mate->GetComponent<LionesFollow>();
  ASSERT_NE(follow, nullptr);
  EXPECT_EQ(follow->_anim->kind(), "lioness_follower");
  // The kind alone would not show that the animator's data was found; an empty load error does.
  EXPECT_EQ(follow->_anim->loadError(), "");
  Steps(1);
  EXPECT_FALSE(follow->_anim->resting()) << "only the animals rest unseen";
  // The companion strikes too, so unlike the rabbit it must have a trigger, and as with the wolf
  // it starts switched off.
  EXPECT_TRUE(follow->attackTrigger && !follow->attackTrigger->activeSelf());
  // The "Enemy" tag marks the animals that can be fought, so a companion must not carry it.
  EXPECT_NE(mate->tag, "Enemy");
}

}  // namespace
}  // namespace wr::test
