#pragma once
// The wheel's pointer: it ticks each time a peg between two segments passes under it.

#include "platform/Behaviour.hpp"

namespace wr {

class SpinWheelArrow : public Behaviour {
 public:
  // A 2D trigger tagged "SpinSound" (a peg) entered the pointer's volume: "ButtonClick".
  void OnTriggerEnter2D(Collider2D& other) override;

  static void Describe();
};

}  // namespace wr
