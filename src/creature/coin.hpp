#pragma once
// A coin lying in a level: the creature running through it plays the pickup effects and adds
// 25 to the coins picked up in this play. It stays for half a second after the pickup and is
// not switched off meanwhile, so a second pass in that time counts again.

#include <vector>

#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"

namespace wr {

class coin : public Behaviour {
 public:
  std::vector<Ref<GameObject>> particles;  // pickup effects; the first two are shown
  float Lifetime = 0.5f;                   // seconds the coin stays after a pickup

  static void Describe();
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace wr
