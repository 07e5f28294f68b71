#pragma once
// Shows and hides the menu's group of animals together with its own object.

#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"

namespace wr {

class OnEnableCheck : public Behaviour {
 public:
  Ref<GameObject> AllMenuAnimals;  // the group that follows our visibility

  static void Describe();
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace wr
