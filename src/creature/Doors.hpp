#pragma once
// A door that swings open, once and for good, when the creature walks into its volume. The
// door's object carries the animator with the "Door_open" state.

#include "platform/Behaviour.hpp"

namespace wr {

class Doors : public Behaviour {
 public:
  static void Describe();
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace wr
