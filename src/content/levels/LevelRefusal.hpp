#pragma once
// Stands in for a level whose file was refused. When the level flow switches the level on,
// it stops the game clock, so the start sequence never places the creature and no countdown
// runs, and its panel says which file and field are wrong, with a way back to the menu.

#include <string>

#include "platform/Behaviour.hpp"

namespace wr {

class LevelRefusal : public Behaviour {
 public:
  std::string message;  // the refused file's first fault, as the panel shows it

  // Back to the main menu (through the HUD when there is one), the clock running again.
  void HomeButton();

  static void Describe();
  void Awake() override;
};

}  // namespace wr
