#pragma once
// What the player's creature touches, in one dispatcher on the creature: tagged trigger volumes
// show the drink and eat buttons, record the carcass to eat, advance the level objectives and
// step the tutorial; bodies it bumps into are cages to knock open or small prey to catch.

#include <string_view>

#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"

namespace wr {

class TriggerCheck : public Behaviour {
 public:
  // The carcass record the eat action uses: the parent of the last "Food" volume entered, and
  // that volume. Cleared before the first frame of each play.
  static inline Ref<GameObject> DeadAnimal;
  static inline Ref<GameObject> FoodCollider;

  float CagePushUp = 2000;      // newtons along our up direction, for one step
  float CagePushForward = 500;  // newtons along our forward direction
  float CageLifetime = 5;       // seconds a knocked cage stays
  float PreyLifetime = 4;       // seconds caught prey hangs from the jaw

  Routine camera1();  // after catching a rabbit: controls away for 4 s, then the heal
  Routine camera2();  // the same after catching a chicken

  static void Describe();
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnCollisionEnter(Collision& contact) override;

 private:
  void EnterVolume(GameObject& volume);
  void KnockCage(GameObject& cage);
  void CatchPrey(GameObject& prey);
  Routine CatchCo();
};

}  // namespace wr
