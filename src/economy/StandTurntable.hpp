#pragma once
// The selection stand's turntable: turns the creature on it slowly about the vertical, and is
// shown only while its panel is up (it sits on the panel and switches the stand with it).

#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"

namespace wr {

class StandTurntable : public Behaviour {
 public:
  Ref<GameObject> stand;         // the stand's scene root: shown while our panel is active
  Ref<GameObject> turntable;     // the turning disc the models stand on
  float degreesPerSecond = 20;   // turning speed, degrees per second of game time

  static void Describe();
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};

}  // namespace wr
