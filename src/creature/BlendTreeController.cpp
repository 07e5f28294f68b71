#include "creature/BlendTreeController.hpp"

#include "platform/Reflection.hpp"

namespace wr {

void BlendTreeController::Describe() {
  Reflection::Class<BlendTreeController>("BlendTreeController")
      .Op("Attack", &BlendTreeController::Attack)
      .Op("Jump", &BlendTreeController::Jump)
      .Op("FireAttack", &BlendTreeController::FireAttack)
      .Op("Eat", &BlendTreeController::Eat)
      .Op("Drink", &BlendTreeController::Drink)
      .Static("Instance", &BlendTreeController::Instance);
}

void BlendTreeController::Awake() { Instance = this; }

// The actions themselves come with the creature's controller.
void BlendTreeController::Attack() {}
void BlendTreeController::Jump() {}
void BlendTreeController::FireAttack() {}
void BlendTreeController::Eat() {}
void BlendTreeController::Drink() {}

}  // namespace wr
