#pragma once
// Shows each objective marker of a level only while its objective is open: a trigger's marker
// while the trigger stands, a hut's while the hut has health, a mate's or cub's until it
// follows, the bridge's until it has burnt. Without it a marker would go on pointing at a
// place the player has already been to, or at a den that has not opened yet.

#include <functional>
#include <vector>

#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"

namespace wr {

class MarkerSwitch : public Behaviour {
 public:
  struct Entry {
    Ref<GameObject> marker;     // the marker shown or hidden
    std::function<bool()> open;  // whether its objective still waits for the player
  };
  std::vector<Entry> entries;

  void Add(GameObject* marker, std::function<bool()> open) { entries.push_back({marker, std::move(open)}); }
  // Shows the markers of open objectives and hides the others.
  void Refresh();

  static void Describe();
  void OnEnable() override { Refresh(); }
  void LateUpdate() override { Refresh(); }
};

}  // namespace wr
