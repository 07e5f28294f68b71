#pragma once
// Button-driven control of an animated creature: each on-screen button's press sets one of
// the animation controller's flags and its release clears it, so the controller's state
// machine walks, turns, runs, jumps or claws while the button is held. Scenes bind the
// fourteen operations to press and release events; no game code calls them.
//
// The controller on the same object must offer the bools "Forward", "BackWard", "Left",
// "Right", "Jump", "Run" and "ClawAttack" (data/animators/lion_buttons.json does).

#include <string_view>

#include "platform/Behaviour.hpp"

namespace wr {

class LionController : public Behaviour {
 public:
  void MoveForward();        // "Forward" on
  void MoveForwardToidal();  // "Forward" off
  void Backward();           // "Forward" off, then "BackWard" on
  void BackwardToIdel();     // "BackWard" off
  void LeftMove();
  void LeftExit();
  void RightMove();
  void RighExit();
  void Run();
  void RunExit();
  void Jump();
  void JumpExit();
  void ClawAttack();
  void ClawAttackExit();

  static void Describe();

 private:
  // Looked up at every call: the object's controller may be swapped between presses.
  void Set(std::string_view parameter, bool value);
};

}  // namespace wr
