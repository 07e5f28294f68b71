#pragma once
// The gameplay layer on the player's creature: stamina, the five actions, eating, drinking and
// death. The HUD forwards its action buttons here.

#include "platform/Behaviour.hpp"

namespace wr {

class BlendTreeController : public Behaviour {
 public:
  static inline Ref<BlendTreeController> Instance;  // the player's creature of the current play

  float withersHeight = 1.0f;  // metres from the ground to the shoulders: the camera aims above it

  void Attack();
  void Jump();
  void FireAttack();
  void Eat();
  void Drink();

  static void Describe();
  void Awake() override;
};

}  // namespace wr
