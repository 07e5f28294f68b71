#pragma once
// Creature selection. What the spawner reads of it lives here already: the chosen creature.

#include "platform/Behaviour.hpp"

namespace wr {

class PlayerSelManager : public Behaviour {
 public:
  static inline int selectedPlayer = 0;  // index in the creature list; also stored as "SelectedPlayer"

  void UnlockWithAd() {}  // one watched advert toward the creature on the stand (filled in by selection)

  static void Describe();
};

}  // namespace wr
