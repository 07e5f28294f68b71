// Destructible health and hit volumes: who gets hurt by which volume, by how much, and in what
// order health reports damage and death.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "creature/BlendTreeController.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "wildlife/Tarv_Bullet.hpp"
#include "wildlife_fixture.hpp"

namespace wr::test {
namespace {

class Health : public WildlifeTest {
 protected:
  Tarv_Health* MakeHealth(const std::string& name, const std::string& tag, float max = 100) {
    BuildScope scope;
    GameObject* o = GameObject::Create(name);
    o->tag = tag;
    o->AddComponent<Rigidbody>()->useGravity = false;
    auto* h = o->AddComponent<Tarv_Health>();
    h->MaxHitPoints = max;
    return h;
  }
  // A strike volume made while the statics hold these values, started by one frame.
  Tarv_Bullet* MakeVolume(const std::string& tag, int animalDamage, int lionDamage) {
    EnemyAI::CurrentPlayerDamage = animalDamage;
    BlendTreeController::CurrentLionDamage = lionDamage;
    Tarv_Bullet* b = nullptr;
    {
      BuildScope scope;
      GameObject* o = GameObject::Create("Strike");
      o->tag = tag;
      b = o->AddComponent<Tarv_Bullet>();
    }
    Steps(1);
    return b;
  }
};

TEST_F(Health, StartsFullAndDiesOnceAtZeroOrBelow) {
  struct Case {
    float hit;
    float left;
    bool dead;
  };
  for (const Case c : {Case{30, 0, true}, Case{29.5f, 0.5f, false}, Case{45, -15, true}}) {
    Tarv_Health* h = MakeHealth("Target", "Enemy", 30);
    EXPECT_EQ(h->HitPoints, 30);
    h->ApplyDamage(c.hit, nullptr);
    EXPECT_FLOAT_EQ(h->HitPoints, c.left) << c.hit;
    EXPECT_EQ(h->isdead, c.dead) << c.hit;
  }
}

TEST_F(Health, ReportsDamageBeforeDeathAndIgnoresHitsOnceDead) {
  Tarv_Health* h = MakeHealth("Target", "Enemy", 20);
  GameObject* carcass = GameObject::Create("Carcass");
  carcass->SetActive(false);
  h->DeathObject = carcass;
  std::vector<std::string> heard;
  h->OnDamageTaken.Add([&](Tarv_Health& x) { heard.push_back("damage " + std::to_string(int(x.HitPoints))); });
  h->OnDeath.Add([&](Tarv_Health&) { heard.push_back("death"); });

  h->ApplyDamage(5);
  h->ApplyDamage(15);
  h->ApplyDamage(15);
  EXPECT_EQ(heard, (std::vector<std::string>{"damage 15", "damage 0", "death"}));
  EXPECT_TRUE(carcass->activeSelf());
  EXPECT_FLOAT_EQ(h->HitPoints, 0);

  // Healing raises the points but does not bring it back.
  h->HitPoints = 50;
  h->ApplyDamage(10);
  EXPECT_FLOAT_EQ(h->HitPoints, 50);
  EXPECT_EQ(heard.size(), 3u);
}

TEST_F(Health, AHitOnPointsAlreadySpentKillsWithoutSubtracting) {
  Tarv_Health* h = MakeHealth("Target", "Enemy");
  h->HitPoints = -3;
  int damageEvents = 0;
  h->OnDamageTaken.Add([&](Tarv_Health&) { ++damageEvents; });
  h->ApplyDamage(10);
  EXPECT_TRUE(h->isdead);
  EXPECT_FLOAT_EQ(h->HitPoints, -3);
  EXPECT_EQ(damageEvents, 0);
}

TEST_F(Health, ThePlayersHitsFlashTheHud) {
  MakeHud();
  GameObject* flash = GameObject::Create("Bloody");
  flash->SetActive(false);
  hud->BloodyImg = flash;
  Steps(1);
  Tarv_Health* player = MakeHealth("Player", "Player");
  Tarv_Health* animal = MakeHealth("Wolf", "Enemy");
  player->_isPlayer = true;
  animal->ApplyDamage(5);
  EXPECT_FALSE(flash->activeSelf());
  player->ApplyDamage(5);
  EXPECT_TRUE(flash->activeSelf());
}

TEST_F(Health, VolumesHurtOnlyTheOtherSide) {
  struct Case {
    const char* volumeTag;
    const char* targetTag;
    float expectedLeft;
  };
  // Animals' strikes (tagged "Enemy") deal the animals' damage to the player and never hurt
  // animals; the player's strikes deal the player's damage to animals.
  for (const Case c : {Case{"Enemy", "Player", 92}, Case{"Enemy", "Enemy", 100}, Case{"Untagged", "Enemy", 75},
                       Case{"Untagged", "Player", 92}, Case{"Untagged", "Untagged", 100}}) {
    Tarv_Bullet* volume = MakeVolume(c.volumeTag, 8, 25);
    Tarv_Health* target = MakeHealth("Target", c.targetTag);
    volume->Hit(target->gameObject());
    EXPECT_FLOAT_EQ(target->HitPoints, c.expectedLeft) << c.volumeTag << " on " << c.targetTag;
  }
}

TEST_F(Health, AVolumeKeepsTheDamageOfTheMomentItStarted) {
  Tarv_Bullet* volume = MakeVolume("Untagged", 8, 25);
  EnemyAI::CurrentPlayerDamage = 50;
  BlendTreeController::CurrentLionDamage = 60;
  Steps(2);
  EXPECT_EQ(volume->Damage, 8);
  EXPECT_EQ(volume->DamageToEnemy, 25);
}

TEST_F(Health, ThePushFollowsTheAnimalsDamageForEveryVolume) {
  Tarv_Bullet* lions = MakeVolume("Untagged", 0, 25);  // no animal has struck yet
  Tarv_Health* animal = MakeHealth("Wolf", "Enemy");
  lions->Hit(animal->gameObject());
  EXPECT_EQ(animal->gameObject().GetComponent<Rigidbody>()->pendingForce(ForceMode::Force), glm::vec3(0));

  Tarv_Bullet* turned = MakeVolume("Untagged", 8, 25);
  turned->transform().SetEulerAngles({0, 90, 0});  // facing +X
  Tarv_Health* other = MakeHealth("Deer", "Enemy");
  turned->Hit(other->gameObject());
  const glm::vec3 push = other->gameObject().GetComponent<Rigidbody>()->pendingForce(ForceMode::Force);
  EXPECT_NEAR(push.x, 80, 1e-3);
  EXPECT_NEAR(push.z, 0, 1e-3);
}

// The same rules reached the way play reaches them: a volume switched on over a body.
TEST_F(Health, ASwitchedOnVolumeHurtsTheAnimalItOverlaps) {
  PhysicsWorld world;
  engine.AddSystem(&world);
  Tarv_Health* animal = MakeHealth("Wolf", "Enemy");
  animal->gameObject().AddComponent<SphereCollider>()->SetRadius(0.5f);
  EnemyAI::CurrentPlayerDamage = 8;
  BlendTreeController::CurrentLionDamage = 30;
  GameObject* strike = nullptr;
  {
    BuildScope scope;
    strike = GameObject::Create("Claw");
    strike->SetActive(false);
    auto* box = strike->AddComponent<BoxCollider>();
    box->SetTrigger(true);
    strike->AddComponent<Tarv_Bullet>();
  }
  Steps(3);
  EXPECT_FLOAT_EQ(animal->HitPoints, 100);
  strike->SetActive(true);
  Steps(3);
  EXPECT_FLOAT_EQ(animal->HitPoints, 70);
  engine.RemoveSystem(&world);
}

// The hit effect marks a strike that lands, where it lands: an effect of its own goes to the
// face of the struck body nearest the volume (the player's claw); one on the volume itself
// plays where the volume is (an animal's bite); a miss on scenery shows nothing.
TEST_F(Health, AHitEffectPlaysWhereTheStrikeMeetsTheTarget) {
  struct Case {
    const char* targetTag;
    bool ownObject;
    bool plays;
    glm::vec3 at;
  };
  for (const Case c : {Case{"Enemy", true, true, {0, 0.5f, 1.5f}}, Case{"Enemy", false, true, {0, 0.5f, 0}},
                       Case{"Untagged", true, false, {0, 0, 0}}}) {
    Tarv_Bullet* volume = MakeVolume("Untagged", 8, 25);
    GameObject& strike = volume->gameObject();
    strike.AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    strike.transform().SetPosition({0, 0.5f, 0});
    GameObject* holder = c.ownObject ? GameObject::Create("Sparks") : &strike;
    auto* effect = holder->AddComponent<ParticleSystem>();
    ParticlePreset spark;
    spark.burst = 20;
    effect->SetPreset("spark", spark);
    effect->Stop();
    volume->_particle = effect;
    // A 1 m box standing 2 m ahead: its near face is at z = 1.5.
    Tarv_Health* target = MakeHealth("Deer", c.targetTag);
    target->gameObject().AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    target->transform().SetPosition({0, 0.5f, 2});
    volume->Hit(target->gameObject());
    EXPECT_EQ(effect->isPlaying(), c.plays) << c.targetTag << (c.ownObject ? " with its own effect" : "");
    if (c.plays) {
      const glm::vec3 at = holder->transform().position();
      EXPECT_NEAR(glm::distance(at, c.at), 0.0f, 1e-4f) << "played at " << at.x << ", " << at.y << ", " << at.z;
    }
    EXPECT_NEAR(strike.transform().position().z, 0.0f, 1e-6f) << "the strike itself never moves";
  }
}

}  // namespace
}  // namespace wr::test
