#pragma once
// Keyboard and pad shortcuts for on-screen buttons: a key going down presses its button as a
// click would, but only while the button is shown and can be pressed, so a key never does what
// the screen does not offer (no claw while it cools down, no eating away from a carcass, no
// jump in the air). While the pointer is locked the mouse's own clicks are shortcuts too: the
// left button claws and the right one breathes fire, as in desktop action games, since the
// hidden pointer cannot reach the buttons.
//
// One key presses at most one button per frame: the first shown one in the list.

#include <array>
#include <string>
#include <vector>

#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"

namespace wr {

class Button;

class HudKeys : public Behaviour {
 public:
  struct Binding {
    Ref<Button> button;               // pressed while shown and interactable
    std::array<std::string, 3> keys;  // any of them going down presses it; "" unused
    std::string lockedClick;          // a mouse button ("Mouse Left") that presses it while the pointer is locked
    bool grounded = false;            // only while the player's creature is on the ground
    bool flightKeys = false;          // the keys are the player's creature's take-off keys instead
  };

  std::vector<Binding> bindings;  // in order of preference

  // The game's action buttons with their keys, as the controls help lists them: claw Q (or a
  // locked left click), fire breath R (or a locked right click), jump Space, fly F, eat and
  // drink E; on a pad X, right shoulder, A, Y and left shoulder. Absent buttons are skipped.
  void BindActions(Button* claw, Button* fire, Button* jump, Button* fly, Button* eat, Button* drink);
  // A panel's confirming button (OK, NEXT): Return.
  void BindConfirm(Button* button);

  static void Describe();
  void Update() override;

 private:
  bool Pressed(const Binding& b) const;
};

}  // namespace wr
