#pragma once
// Keeps its object turned straight at the main camera, every physics step.

#include "platform/Behaviour.hpp"

namespace wr {

class Lookat : public Behaviour {
 public:
  static void Describe();
  void FixedUpdate() override;
};

}  // namespace wr
