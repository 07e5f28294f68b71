#pragma once
// The script of the tutorial level. What the level frame reads of it lives here already.

#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"

namespace wr {

class GameTutorial : public Behaviour {
 public:
  static inline Ref<GameTutorial> Instance;  // the tutorial level's script, when it is active

  Ref<GameObject> TutorialSpawnPoint;  // where the creature starts in the tutorial

  static void Describe();
  void Awake() override;
};

}  // namespace wr
