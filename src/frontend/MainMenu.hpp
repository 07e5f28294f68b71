#pragma once
// The main menu of scene 1. What the gameplay scene reads of it lives here already: the career
// level the player chose, kept for the whole run.

#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"

namespace wr {

class MainMenu : public Behaviour {
 public:
  // The career level chosen (1 = the tutorial level); 0 until a level is first chosen. Not
  // stored: it lasts as long as the process.
  static inline int levelNumber = 0;
  static inline Ref<MainMenu> instance;  // the live menu, while scene 1 is up

  void FreeVedioReward() {}  // pays the free-coins advert reward (filled in by the menu)

  static void Describe();
};

}  // namespace wr
