#pragma once
// A destructible building of a level. Its Tarv_Health's death event is connected (by the level
// content) to onHealthFinish: the hut bursts into flames, loses its marker and counts as one
// kill for the level's objective tracker, whatever kind of kill the level asks for.

#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"

namespace wr {

class Hut : public Behaviour {
 public:
  Ref<GameObject> FireParticles;  // the flames, inactive until the hut is destroyed
  Ref<GameObject> CanvasIcon;     // the marker above it, hidden once the hut is destroyed

  // The hut's health ran out: flames on, marker off, one more kill, then the tracker's kill check.
  void onHealthFinish();

  static void Describe();
};

}  // namespace wr
