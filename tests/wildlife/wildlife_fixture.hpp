#pragma once
// Hand-built animals for the wildlife tests: an engine without a navmesh (agents stay where they
// are and remember their destination), a HUD with the kill text, a spawner whose creature is the
// target, and helpers that step whole physics steps.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/DataFiles.hpp"
#include "frontend/MainMenu.hpp"
#include "level/GameManager.hpp"
#include "level/GameUIManager.hpp"
#include "level/LevelObjectivesChecker.hpp"
#include "level/manager.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/MemoryPrefs.hpp"
#include "platform/nav/NavAgent.hpp"
#include "platform/Prefs.hpp"
#include "platform/Random.hpp"
#include "platform/Time.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/anim/AnimatorLibrary.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/Minimap.hpp"
#include "platform/ui/Text.hpp"
#include "wildlife/EnemyAI.hpp"
#include "wildlife/Tarv_Health.hpp"

namespace wr::test {

class WildlifeTest : public ::testing::Test {
 protected:
  WildlifeTest() {
    Random::Seed(1);
    MainMenu::levelNumber = 5;
    AnimatorLibrary::SetRoot(DataPath("animators"));
  }

  // The player's creature at `at`, also the spawner's creature so SetTarget finds it.
  GameObject* MakePlayer(glm::vec3 at = {0, 0, 0}) {
    BuildScope scope;
    GameObject* p = GameObject::Create("Player");
    p->tag = "Player";
    p->transform().SetPosition(at);
    GameObject* cam = GameObject::Create("Spawner");
    cam->SetActive(false);  // its Start would make a creature of its own
    spawner = cam->AddComponent<manager>();
    manager::Instance = spawner;
    spawner->spawnedcreature = p;
    return p;
  }

  void MakeHud() {
    BuildScope scope;
    GameObject* root = GameObject::Create("HUD");
    hud = root->AddComponent<GameUIManager>();
    GameUIManager::Instance = hud;
    GameObject* kill = GameObject::Create("KillTextContainer", root);
    kill->SetActive(false);
    hud->killTextContainer = kill;
    hud->KillText = GameObject::Create("KillText", kill)->AddComponent<Text>();
  }

  // An animal at `at` facing +Z, with every part its behaviour needs.
  EnemyAI* MakeAnimal(bool wild, glm::vec3 at = {0, 0, 0}, const std::string& name = "Wolf") {
    BuildScope scope;
    GameObject* a = GameObject::Create(name);
    a->tag = "Enemy";
    a->transform().SetPosition(at);
    a->AddComponent<Animator>(wild ? "wolf" : "deer");
    auto* body = a->AddComponent<Rigidbody>();
    body->isKinematic = true;
    a->AddComponent<CapsuleCollider>();
    a->AddComponent<AudioSource>();
    a->AddComponent<MinimapIcon>();
    auto* agent = a->AddComponent<NavAgent>();
    auto* health = a->AddComponent<Tarv_Health>();
    auto* ai = a->AddComponent<EnemyAI>();
    ai->EnemyNameString = name;
    ai->WildAnimal = wild;
    ai->EnemyRunSpeed = 7;
    ai->EnemyWalkSpeed = 2;
    ai->StopDistance = 2;
    ai->DamageRate = 8;
    ai->_agent = agent;
    ai->_anim = a->GetComponent<Animator>();
    if (wild) {
      GameObject* strike = GameObject::Create("AttackTrigger", a);
      strike->tag = "Enemy";
      strike->SetActive(false);
      ai->attackTrigger = strike;
    }
    Ref<EnemyAI> self = ai;
    health->OnDeath.Add([self](Tarv_Health&) {
      if (self) self->Die();
    });
    return ai;
  }

  // Frames of exactly one physics step each.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(Time::kFixedDeltaTime);
  }
  void Run(double seconds) { Steps(static_cast<int>(seconds / Time::kFixedDeltaTime + 0.5)); }

  Engine engine;
  manager* spawner = nullptr;
  GameUIManager* hud = nullptr;
};

}  // namespace wr::test
