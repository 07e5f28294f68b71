/*
 * Sorts the creature's contacts by tag. Trigger volumes go through EnterVolume to the game flow,
 * the objectives or the tutorial, each skipped when its instance is absent. Solid contacts go to
 * KnockCage or CatchPrey. A catch disables the prey, hangs it from the jaw and starts CatchCo,
 * which hides the controls, waits, then shows them again and calls the creature's eating routine.
 * The carcass record is static, shared by the whole class.
 */
#include "creature/TriggerCheck.hpp"

#include <array>
#include <utility>

#include "audio/AudioManager.hpp"
#include "creature/BlendTreeController.hpp"
#include "level/GameManager.hpp"
#include "level/GameUIManager.hpp"
#include "level/LevelObjectivesChecker.hpp"
#include "platform/Engine.hpp"
#include "platform/nav/NavAgent.hpp"
#include "platform/Reflection.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "tutorial/GameTutorial.hpp"
#include "wildlife/EnemyAI.hpp"

namespace wr {

namespace {

// The tutorial's checkpoints: the volume's tag and the step of the tutorial script it runs.
constexpr std::array<std::pair<std::string_view, void (GameTutorial::*)()>, 7> kTutorialSteps{{
    {"TutorialTriggerOne", &GameTutorial::TurnOnSecondTrigger},
    {"TutorialTriggerTwo", &GameTutorial::TurnOnThirdTrigger},
    {"TutorialTriggerThree", &GameTutorial::ON3rdTriggerEnter},
    {"FlyTrigger1", &GameTutorial::FlyTrigger1st},
    {"FlyTrigger2", &GameTutorial::FlyTrigger2nd},
    {"FlyTrigger3", &GameTutorial::FlyTrigger3rd},
    {"TutorialFinish", &GameTutorial::ONTutorialCompleteTrigger},
}};

void Play(const char* name) {
  if (AudioManager::instance) AudioManager::instance->PlaySound(name);
}

void ShowObject(const Ref<GameObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}

// Enables or disables the object's component of type T. An object without one is passed over, so
// one list of calls serves prey built from different parts.
template <class T>
void Switch(GameObject& o, bool on) {
  if (T* c = o.GetComponent<T>()) c->SetEnabled(on);
}

}  // namespace

void TriggerCheck::Describe() {
  WR_CLASS(TriggerCheck)
      .WR_FIELD(CagePushUp)
      .WR_FIELD(CagePushForward)
      .WR_FIELD(CageLifetime)
      .WR_FIELD(PreyLifetime)
      .WR_STATIC(DeadAnimal)
      .WR_STATIC(FoodCollider);
}

// Statics outlive this object, so without the reset a carcass recorded in an earlier play would
// still be on record.
void TriggerCheck::Start() {
  DeadAnimal = nullptr;
  FoodCollider = nullptr;
}

void TriggerCheck::OnTriggerEnter(Collider& other) { EnterVolume(other.gameObject()); }

// Each tag is tested on its own; an object has one tag, so at most one reaction runs.
void TriggerCheck::EnterVolume(GameObject& volume) {
  GameManager* flow = GameManager::instance.get();
  if (volume.CompareTag("Water") && flow) flow->DrinkButtonActive();
  if (volume.CompareTag("Food")) {
    // The volume is expected to be a child of the carcass; one without a parent records null. The
    // record is made even when there is no game flow to show the button.
    DeadAnimal = volume.parent();
    if (flow) flow->EatButtonActive();
    FoodCollider = &volume;
  }
  LevelObjectivesChecker* level = LevelObjectivesChecker::Instance.get();
  if (volume.CompareTag("FirstTrigger") && level) {
    level->Obj1 = true;
    level->FirstTriggerFunction();
    // Tested after FirstTriggerFunction, so it sees whatever that call left in SecondTrigger.
    if (level->SecondTrigger && GameUIManager::Instance) GameUIManager::Instance->TaskBtnClick();
  }
  if (volume.CompareTag("Home") && level) level->ObjCompleteCheck();
  // With no tutorial instance the table is not searched; with one, the matching row's member
  // function is called on it.
  if (GameTutorial* tutorial = GameTutorial::Instance.get())
    for (const auto& [tag, step] : kTutorialSteps)
      if (volume.CompareTag(tag)) (tutorial->*step)();
}

// Only water is undone on leaving: the eat button and the carcass record stay as EnterVolume left
// them.
void TriggerCheck::OnTriggerExit(Collider& other) {
  if (other.gameObject().CompareTag("Water") && GameManager::instance) GameManager::instance->DrinkButtonFalse();
}

void TriggerCheck::OnCollisionEnter(Collision& contact) {
  // The collider that was hit may sit on a child of the body, so the tag is read from the body's
  // object when there is one, and otherwise from the object touched.
  GameObject* touched = contact.rigidbody ? &contact.rigidbody->gameObject() : contact.gameObject;
  if (!touched) return;
  if (touched->CompareTag("cage")) KnockCage(*touched);
  if (touched->CompareTag("Rabbit") || touched->CompareTag("Chicken")) CatchPrey(*touched);
}

// The push follows our own up and forward, so the cage flies away from the creature.
void TriggerCheck::KnockCage(GameObject& cage) {
  if (GameObject* door = cage.GetChild(0)) door->SetActive(true);
  if (auto* body = cage.GetComponent<Rigidbody>()) {
    body->AddForce(transform().up() * CagePushUp, ForceMode::Force);
    body->AddForce(transform().forward() * CagePushForward, ForceMode::Force);
  }
  Destroy(&cage, CageLifetime);
}

void TriggerCheck::CatchPrey(GameObject& prey) {
  // The caller lets only two tags through, so prey that is not a rabbit is a chicken.
  const bool rabbit = prey.CompareTag("Rabbit");
  if (auto* animal = prey.GetComponent<EnemyAI>()) animal->Caught();
  // An agent or animator left on could go on driving the transform that is about to hang from the
  // jaw, and live colliders could report further contacts.
  Switch<EnemyAI>(prey, false);
  Switch<CapsuleCollider>(prey, false);
  Switch<BoxCollider>(prey, false);
  Switch<NavAgent>(prey, false);
  Switch<Animator>(prey, false);
  Play(rabbit ? "Sheep" : "Deer");

  BlendTreeController* creature = BlendTreeController::Instance.get();
  // Without a jaw to hang from, the prey stays where it was caught and is still removed after
  // PreyLifetime.
  if (creature && creature->LionJaw) {
    prey.SetParent(creature->LionJaw.get(), true);
    prey.transform().SetPositionAndRotation(creature->LionJaw->transform().position(),
                                            creature->LionJaw->transform().rotation());
  }
  // Once the level is completed CatchCo is not started, so it neither hides the controls nor
  // brings them back 4 s later. The eating animation and sounds still play.
  const bool completed = GameManager::instance && GameManager::instance->IsCompleted;
  if (!rabbit && !completed) StartRoutine(camera2());
  if (creature && creature->animator) creature->animator->SetTrigger("Eat");
  Play("Eating");
  if (rabbit && !completed) StartRoutine(camera1());
  // The default of 4 s equals the wait in CatchCo, so the prey goes at about the time the controls
  // return; change the two together.
  Destroy(&prey, PreyLifetime);
}

Routine TriggerCheck::camera1() { return CatchCo(); }
Routine TriggerCheck::camera2() { return CatchCo(); }

Routine TriggerCheck::CatchCo() {
  if (GameUIManager* hud = GameUIManager::Instance.get()) {
    ShowObject(hud->JoyStick, false);
    ShowObject(hud->AbilityButtons, false);
  }
  co_await Wait{4.0};
  // Looked up afresh, since the pointer taken before the wait may no longer be valid.
  if (GameUIManager* hud = GameUIManager::Instance.get()) {
    ShowObject(hud->JoyStick, true);
    ShowObject(hud->AbilityButtons, true);
  }
  if (BlendTreeController* creature = BlendTreeController::Instance.get()) creature->EatingCoroutine1();
}

}  // namespace wr
