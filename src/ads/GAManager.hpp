#pragma once
// The analytics seat: kept so scenes can carry it, it sends nothing.

#include "platform/Behaviour.hpp"

namespace wr {

class GAManager : public Behaviour {
 public:
  void Start() override {}

  static void Describe();
};

}  // namespace wr
