#pragma once
// One career level button of the menu's level list: its star mark (the level was completed)
// and its highlight (the level to play next). The menu decides which shows.

#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"

namespace wr {

class levelBtn : public Behaviour {
 public:
  Ref<GameObject> Stars;      // the star mark of a completed level
  Ref<GameObject> Highlight;  // the marker of the level to play next
  // The level has content to play; a button without it stays locked whatever the progress says.
  bool hasContent = true;

  void TurnOnStar();
  void TurnOfStar();

  static void Describe();
};

}  // namespace wr
