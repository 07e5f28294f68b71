#pragma once
// A health bar over a creature or on the HUD. The display itself comes with the creature's
// status; the HUD already holds one for the player.

#include "platform/Behaviour.hpp"

namespace wr {

class HealthBar : public Behaviour {
 public:
  static void Describe();
};

}  // namespace wr
