#pragma once
// Hands the player's creature to the parts of a level that need it but do not learn it for
// themselves: a companion whose follower waits switched off (so it is not listening when the
// creature is spawned) and the objective markers, whose player nothing else fills in. It
// listens to the enemy-target event while its level is active and, when the level wakes after
// the creature already exists, hands it over at once.

#include <functional>
#include <vector>

#include "platform/Behaviour.hpp"
#include "platform/Event.hpp"
#include "platform/GameObject.hpp"

namespace wr {

class PlayerLink : public Behaviour {
 public:
  using Receiver = std::function<void(GameObject& creature)>;

  std::vector<Receiver> receivers;  // each is told the creature once
  bool linked = false;              // the creature has been handed over

  void Add(Receiver receiver) { receivers.push_back(std::move(receiver)); }
  // Tells every receiver the spawner's creature, if there is one yet.
  void HandOver();

  static void Describe();
  void OnEnable() override;
  void OnDisable() override;

 private:
  EventSubscription<> spawn_;  // our place in the enemy-target event
};

}  // namespace wr
