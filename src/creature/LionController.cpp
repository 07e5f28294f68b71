/*
 * Each operation writes through Set to a bool on the object's Animator, and no state is kept here.
 * A flag therefore stays as it was last written until another operation changes it, so a press
 * needs its matching release. The operations are described by name in Describe, so a renamed
 * method also changes the name it is found by.
 */
#include "creature/LionController.hpp"

#include "platform/GameObject.hpp"
#include "platform/Reflection.hpp"
#include "platform/anim/Animator.hpp"

namespace wr {

void LionController::Describe() {
  WR_CLASS(LionController)
      .WR_OP(MoveForward)
      .WR_OP(MoveForwardToidal)
      .WR_OP(Backward)
      .WR_OP(BackwardToIdel)
      .WR_OP(LeftMove)
      .WR_OP(LeftExit)
      .WR_OP(RightMove)
      .WR_OP(RighExit)
      .WR_OP(Run)
      .WR_OP(RunExit)
      .WR_OP(Jump)
      .WR_OP(JumpExit)
      .WR_OP(ClawAttack)
      .WR_OP(ClawAttackExit);
}

void LionController::Set(std::string_view parameter, bool value) {
  if (auto* animator = gameObject().GetComponent<Animator>()) animator->SetBool(parameter, value);
}

void LionController::MoveForward() { Set("Forward", true); }
void LionController::MoveForwardToidal() { Set("Forward", false); }
// Clears "Forward" first, so the two directions are not both set after this press; releasing it
// does not bring "Forward" back.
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
