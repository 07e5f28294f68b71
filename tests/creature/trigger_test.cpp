// What the creature touches: water and carcass volumes, cages, small prey, coins and doors.

#include <gtest/gtest.h>

#include "creature/Doors.hpp"
#include "creature/coin.hpp"
#include "creature_fixture.hpp"
#include "wildlife/EnemyAI.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/SphereCollider.hpp"

namespace wr::test {
namespace {

// Feeds trigger and collision events straight into the creature's TriggerCheck, and into coins and
// doors, without moving bodies into contact. Each test makes its own volume or contact, calls the
// handler, and checks the buttons, forces, counters or health that result. Delayed effects are
// checked by running the clock from a mark to just before and just after the expected moment.
// Several results live in static members, so tests that depend on them set them first.
class Triggers : public CreatureTest {
 protected:
  void SetUp() override {
    Build();
    check = lion->AddComponent<TriggerCheck>();
    Run(0.02);
  }
  // A trigger volume tagged `tag`, under `parent` when given.
  BoxCollider* Volume(const std::string& tag, GameObject* parent = nullptr) {
    GameObject* o = GameObject::Create(tag + "Volume", parent);
    o->tag = tag;
    auto* box = o->AddComponent<BoxCollider>();
    box->SetTrigger(true);
    return box;
  }
  TriggerCheck* check = nullptr;
};

// The carcass is the parent of the volume touched, and each entry replaces the one before. With
// two overlapping carcasses the button therefore acts on the second, even after its volume has
// been left.
TEST_F(Triggers, TheEatButtonRefersToTheLastCarcassEntered) {
  GameObject* first = GameObject::Create("Zebra");
  GameObject* second = GameObject::Create("Deer");
  BoxCollider* a = Volume("Food", first);
  BoxCollider* b = Volume("Food", second);
  check->OnTriggerEnter(*a);
  check->OnTriggerEnter(*b);
  EXPECT_EQ(TriggerCheck::DeadAnimal.get(), second);
  EXPECT_EQ(TriggerCheck::FoodCollider.get(), &b->gameObject());
  EXPECT_TRUE(Shown(flow->EatButton));
  check->OnTriggerExit(*b);  // leaving a carcass changes nothing
  EXPECT_EQ(TriggerCheck::DeadAnimal.get(), second);
}

TEST_F(Triggers, WaterShowsTheDrinkButtonUntilTheCreatureLeaves) {
  BoxCollider* water = Volume("Water");
  check->OnTriggerEnter(*water);
  EXPECT_TRUE(Shown(flow->DrinkButton));
  // Drinking is started first, so leaving the water must hide the button in the middle of a drink
  // as well.
  controller->Drink();
  check->OnTriggerExit(*water);
  EXPECT_FALSE(Shown(flow->DrinkButton));
}

TEST_F(Triggers, ACageIsPushedAlongTheCreaturesUpAndForwardAndRemovedFiveSecondsLater) {
  lion->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));  // facing +x
  GameObject* cage = GameObject::Create("Cage");
  cage->tag = "cage";
  // The cage faces -z and the creature +x, so the push shows whose axes are used: the cage's own
  // forward would put the 500 on z.
  cage->transform().SetRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
  GameObject* door = GameObject::Create("Open", cage);
  door->SetActive(false);
  auto* cageBody = cage->AddComponent<Rigidbody>();
  cageBody->useGravity = false;
  Collision contact;
  contact.gameObject = cage;
  contact.rigidbody = cageBody;
  Mark();
  check->OnCollisionEnter(contact);
  EXPECT_TRUE(door->activeSelf());
  // Read before any frame runs, while the force is still waiting to be applied. It is 2000 along
  // the creature's up and 500 along its forward.
  const glm::vec3 push = cageBody->pendingForce(ForceMode::Force);
  EXPECT_NEAR(push.x, 500, 1e-2f);
  EXPECT_NEAR(push.y, 2000, 1e-2f);
  EXPECT_NEAR(push.z, 0, 1e-2f);
  // A Ref turns false once its object is destroyed, so the removal can be checked without touching
  // a dead pointer.
  Ref<GameObject> alive(cage);
  RunTo(4.9);
  EXPECT_TRUE(alive);
  RunTo(5.1);
  EXPECT_FALSE(alive);
}

// The prey is put in the jaw and removed in both passes. Only before completion are the controls
// hidden for a while and 25 health added, taking 50 to 75.
TEST_F(Triggers, CatchingPreyAfterTheLevelIsCompleteNeitherHoldsTheControlsNorHeals) {
  for (bool completed : {false, true}) {
    SCOPED_TRACE(completed);
    flow->IsCompleted = completed;
    health->HitPoints = 50;
    GameObject* rabbit = GameObject::Create("Rabbit");
    rabbit->tag = "Rabbit";
    rabbit->AddComponent<CapsuleCollider>();
    rabbit->AddComponent<BoxCollider>();
    auto* preyAnimator = rabbit->AddComponent<Animator>("rabbit");
    Collision contact;
    contact.gameObject = rabbit;
    Mark();
    check->OnCollisionEnter(contact);
    EXPECT_FALSE(preyAnimator->enabled());
    EXPECT_EQ(rabbit->parent(), controller->LionJaw.get());
    EXPECT_EQ(Shown(hud->JoyStick), completed);
    Ref<GameObject> prey(rabbit);
    RunTo(4.1);
    EXPECT_FALSE(prey);
    EXPECT_TRUE(Shown(hud->JoyStick));
    EXPECT_FLOAT_EQ(health->HitPoints, completed ? 50.0f : 75.0f);
    // Lets about three more seconds pass before the next pass reuses the same creature.
    RunTo(7.2);
  }
}

// Catching small prey is hunting it down: it counts as a kill where a death would, once.
TEST_F(Triggers, CaughtPreyCountsAsAKillWhereADeathWould) {
  struct Case {
    const char* what;
    int level;
    int mode;      // 0 career, 1 free mode
    bool friendly; // pacified before the catch
    int kills;
  };
  const Case cases[] = {
      {"career level 2", 2, 0, false, 1},
      {"free mode", 2, 1, false, 1},
      {"the tutorial", 1, 0, false, 0},
      {"a pacified animal", 2, 0, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MainMenu::levelNumber = c.level;
    SetMode(c.mode);
    // The counter is static and would otherwise carry the kills of the previous case into this
    // one.
    GameManager::EnemyKilled = 0;
    GameObject* chicken = GameObject::Create("Chicken");
    chicken->tag = "Chicken";
    // A pacified animal is already marked Dead, and that is why catching it adds no kill.
    chicken->AddComponent<EnemyAI>()->Dead = c.friendly;
    Collision contact;
    contact.gameObject = chicken;
    Mark();
    check->OnCollisionEnter(contact);
    check->OnCollisionEnter(contact);  // a second touch before it is gone
    EXPECT_EQ(GameManager::EnemyKilled, c.kills);
    RunTo(4.5);
  }
}

// Two entries 0.2 seconds apart pay 25 each, 50 in all. The second does not restart the removal
// delay: the coin is gone 0.6 seconds after the first touch, which is less than half a second
// after the second.
TEST_F(Triggers, ACoinCollectedTwiceWithinHalfASecondCountsTwice) {
  GameObject* c = GameObject::Create("Coin");
  auto* pickup = c->AddComponent<coin>();
  for (const char* n : {"Sparkle", "Ring"}) {
    GameObject* p = GameObject::Create(n, c);
    p->SetActive(false);
    pickup->particles.push_back(p);
  }
  auto* playerBox = lion->AddComponent<BoxCollider>();
  Run(0.02);
  Ref<GameObject> alive(c);
  pickup->OnTriggerEnter(*playerBox);
  Run(0.2);
  pickup->OnTriggerEnter(*playerBox);
  EXPECT_EQ(hud->PickedCoins, 50);
  EXPECT_TRUE(pickup->particles[1]->activeSelf());
  Run(0.4);
  EXPECT_FALSE(alive);
}

TEST_F(Triggers, ADoorOpensOnceForThePlayer) {
  GameObject* d = GameObject::Create("Door");
  auto* doorAnimator = d->AddComponent<Animator>("door");
  auto* door = d->AddComponent<Doors>();
  auto* playerBox = lion->AddComponent<BoxCollider>();
  Run(0.02);
  door->OnTriggerEnter(*playerBox);
  EXPECT_EQ(doorAnimator->currentStateName(), "Door_open");
  // The door switches its own component off after opening, which is how it opens only once.
  EXPECT_FALSE(door->enabled());
}

}  // namespace
}  // namespace wr::test
