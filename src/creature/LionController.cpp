#include "creature/LionController.hpp"

#include "platform/GameObject.hpp"
#include "platform/Reflection.hpp"
#include "platform/anim/Animator.hpp"

namespace wr {

void LionController::Describe() {
  Reflection::Class<LionController>("LionController")
      .Op("MoveForward", &LionController::MoveForward)
      .Op("MoveForwardToidal", &LionController::MoveForwardToidal)
      .Op("Backward", &LionController::Backward)
      .Op("BackwardToIdel", &LionController::BackwardToIdel)
      .Op("LeftMove", &LionController::LeftMove)
      .Op("LeftExit", &LionController::LeftExit)
      .Op("RightMove", &LionController::RightMove)
      .Op("RighExit", &LionController::RighExit)
      .Op("Run", &LionController::Run)
      .Op("RunExit", &LionController::RunExit)
      .Op("Jump", &LionController::Jump)
      .Op("JumpExit", &LionController::JumpExit)
      .Op("ClawAttack", &LionController::ClawAttack)
      .Op("ClawAttackExit", &LionController::ClawAttackExit);
}

void LionController::Set(std::string_view parameter, bool value) {
  if (auto* animator = gameObject().GetComponent<Animator>()) animator->SetBool(parameter, value);
}

void LionController::MoveForward() { Set("Forward", true); }
void LionController::MoveForwardToidal() { Set("Forward", false); }
void LionController::Backward() {
  Set("Forward", false);
  Set("BackWard", true);
}
void LionController::BackwardToIdel() { Set("BackWard", false); }
void LionController::LeftMove() { Set("Left", true); }
void LionController::LeftExit() { Set("Left", false); }
void LionController::RightMove() { Set("Right", true); }
void LionController::RighExit() { Set("Right", false); }
void LionController::Run() { Set("Run", true); }
void LionController::RunExit() { Set("Run", false); }
void LionController::Jump() { Set("Jump", true); }
void LionController::JumpExit() { Set("Jump", false); }
void LionController::ClawAttack() { Set("ClawAttack", true); }
void LionController::ClawAttackExit() { Set("ClawAttack", false); }

}  // namespace wr
