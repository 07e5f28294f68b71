/*
 * Gives creature tests a running engine with physics, and a scene they can build, step and tear
 * down. The constructor registers the physics world and sets the shared statics; a test then calls
 * Build, which fills the raw pointers that tests read and change directly. Time moves only when
 * Run or RunTo steps the engine, so each test decides how many frames pass between a change and
 * its check. Clear removes the built objects so that Build can be called again.
 */
#pragma once
// A small play built by hand around the player's creature: the HUD parts the creature talks to,
// the level flow, a physics world, and a lion with its controller, health and hit boxes.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/DataFiles.hpp"
#include "creature/BlendTreeController.hpp"
#include "creature/HealthBar.hpp"
#include "creature/TriggerCheck.hpp"
#include "frontend/MainMenu.hpp"
#include "level/GameManager.hpp"
#include "level/GameUIManager.hpp"
#include "level/TimeManager.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/MemoryPrefs.hpp"
#include "platform/Prefs.hpp"
#include "platform/Time.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/anim/AnimatorLibrary.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "wildlife/Tarv_Health.hpp"

namespace wr::test {

class CreatureTest : public ::testing::Test {
 protected:
  CreatureTest() {
    engine.AddSystem(&world);
    AnimatorLibrary::SetRoot(DataPath("animators"));
    // These statics outlive a single test, so they are set afresh for each one.
    MainMenu::levelNumber = 3;
    TimeManager::TotalTime = 100;
    TimeManager::IstimeStart = true;
  }
  ~CreatureTest() override {
    // The world is declared after the engine and so is destroyed first; unregistering it here
    // keeps the engine from holding a pointer to a dead system.
    engine.RemoveSystem(&world);
  }

  void SetMode(int mode) { Prefs::Current().SetInt("ModeToPlay", mode); }

  GameObject* Hidden(GameObject* parent, const std::string& name) {
    GameObject* o = GameObject::Create(name, parent);
    o->SetActive(false);
    return o;
  }
  Text* MakeText(GameObject* parent, const std::string& name) {
    return GameObject::Create(name, parent)->AddComponent<Text>();
  }

  // The HUD and the level flow, then the creature. Nothing runs until the first frame.
  void Build(float maxStamina = 100, float reduce = 10) {
    BuildScope scope;
    GameObject* hudRoot = GameObject::Create("HUD");
    hud = hudRoot->AddComponent<GameUIManager>();
    hud->JoyStick = GameObject::Create("JoyStick", hudRoot);
    hud->AbilityButtons = GameObject::Create("AbilityButtons", hudRoot);
    // Nested under AbilityButtons, so hiding that parent also hides these, and Shown reports them
    // as hidden.
    hud->AttackButtons = GameObject::Create("AttackButtons", hud->AbilityButtons.get());
    hud->FlyButton = GameObject::Create("FlyButton", hud->AbilityButtons.get())->AddComponent<Button>();
    hud->LevelFailedPanel = Hidden(hudRoot, "LevelFailedPanel");
    hud->FreeModeCompletePanel = Hidden(hudRoot, "FreeModeCompletePanel");
    hud->FailTxt = MakeText(hudRoot, "FailTxt");
    hud->LevelCompleteText = MakeText(hudRoot, "LevelCompleteText");
    hud->HealthTextContainer = Hidden(hudRoot, "HealthTextContainer");
    hud->HealthIncreaseText = MakeText(hud->HealthTextContainer.get(), "HealthIncreaseText");
    hud->EatingTxtContainer = Hidden(hudRoot, "EatingTxtContainer");
    hud->EatingAnimName = MakeText(hud->EatingTxtContainer.get(), "EatingAnimName");
    stamina = GameObject::Create("StaminaBar", hudRoot)->AddComponent<Image>();
    stamina->fillMethod = FillMethod::Horizontal;
    hud->StaminaBar = stamina;
    GameObject* bar = GameObject::Create("PlayerHealthBar", hudRoot);
    healthFill = GameObject::Create("Fill", bar)->AddComponent<Image>();
    healthFill->fillMethod = FillMethod::Horizontal;
    // Starts half full, so a later update to either full or empty shows as a change.
    healthFill->SetFillAmount(0.5f);
    auto* healthBar = bar->AddComponent<HealthBar>();
    healthBar->_isPlayer = true;
    hud->PlayerHealthBar = healthBar;

    GameObject* flowRoot = GameObject::Create("Flow");
    flow = flowRoot->AddComponent<GameManager>();
    flow->EatButton = Hidden(flowRoot, "EatButton");
    flow->DrinkButton = Hidden(flowRoot, "DrinkButton");

    lion = GameObject::Create("Lion");
    lion->tag = "Player";
    animator = lion->AddComponent<Animator>("lion");
    body = lion->AddComponent<Rigidbody>();
    body->mass = 200;
    // Build makes no ground, so gravity would pull the lion down during every run.
    body->useGravity = false;
    controller = lion->AddComponent<BlendTreeController>();
    controller->MaxStamina = maxStamina;
    controller->SReduceSpeed = reduce;
    controller->animator = animator;
    controller->EnemyDamageBox = Hidden(lion, "ClawBox");
    controller->EnemyFireDamageBox = Hidden(lion, "FireBox");
    GameObject* fire = Hidden(lion, "FireBreath");
    breath = fire->AddComponent<ParticleSystem>();
    breath->playOnAwake = false;
    controller->FireParticle = fire;
    controller->LionJaw = GameObject::Create("Jaw", lion);
    health = lion->AddComponent<Tarv_Health>();
    health->_isPlayer = true;
    Ref<BlendTreeController> owner(controller);
    // Death reaches the controller through this handler. It holds a Ref and tests it, so a
    // controller that is already gone is skipped.
    health->OnDeath.Add([owner](Tarv_Health&) {
      if (owner) owner->OnDeath();
    });
  }

  // A carcass with its "Food" volume, recorded as the trigger check would.
  GameObject* Carcass(const std::string& name) {
    GameObject* carcass = GameObject::Create(name);
    GameObject* food = GameObject::Create("Food", carcass);
    food->tag = "Food";
    // Set directly, with no overlap needed. Both are static, so a second carcass replaces the
    // first as the recorded one.
    TriggerCheck::DeadAnimal = carcass;
    TriggerCheck::FoodCollider = food;
    return carcass;
  }

  // Frames of one physics step each.
  void Run(double seconds) {
    // Rounds to the nearest whole step, so a quotient just under a whole number loses no frame.
    // With a 0.02 s step, Run(1.0 / 60) gives 0.83 + 0.5, cut to one frame.
    const int steps = static_cast<int>(seconds / Time::kFixedDeltaTime + 0.5);
    for (int i = 0; i < steps; ++i) engine.Frame(Time::kFixedDeltaTime);
  }
  // Runs until `seconds` of game time have passed since the last Mark().
  void Mark() { mark_ = Time::timeExact(); }
  // Counts from Mark, not from the previous RunTo: RunTo(0.06) then RunTo(0.14) adds only 0.08 s.
  // The small tolerance stops rounding in the summed time from costing an extra frame, and a
  // moment already passed runs none.
  void RunTo(double seconds) {
    while (Time::timeExact() - mark_ < seconds - 1e-6) engine.Frame(Time::kFixedDeltaTime);
  }
  // Removes the play built by Build, so a test can build another.
  void Clear() {
    // Needs an earlier Build, since hud and flow are dereferenced. Objects a test made itself,
    // such as a carcass or camera, are not in this list, and the fixture's pointers stay stale
    // until the next Build.
    for (GameObject* o : {&hud->gameObject(), &flow->gameObject(), lion}) Destroy(o);
    Run(0.02);
  }
  // False for an empty reference as well as for an object hidden by itself or through a parent.
  static bool Shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }

  Engine engine;       // first made, last gone
  PhysicsWorld world;  // gone before the objects
  // This and the pointers below are null until Build; the scene owns the objects.
  GameUIManager* hud = nullptr;
  GameManager* flow = nullptr;
  Image* stamina = nullptr;
  Image* healthFill = nullptr;
  GameObject* lion = nullptr;
  Animator* animator = nullptr;
  Rigidbody* body = nullptr;
  BlendTreeController* controller = nullptr;
  ParticleSystem* breath = nullptr;
  Tarv_Health* health = nullptr;
  double mark_ = 0;
};

}  // namespace wr::test
