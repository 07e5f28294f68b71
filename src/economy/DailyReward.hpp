#pragma once
// One day card of the daily reward: its day number, its coin amount and one of three states
// (claimable now, claimed, still locked), shown by a highlight, a tick or a lock and by the
// card's outline.

#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"

namespace wr {

class Text;

class DailyReward : public Behaviour {
 public:
  Ref<Text> rewardText;       // "+" and the amount ("+100")
  Ref<Text> dayText;          // "DAY " and id + 1 ("DAY 1")
  int rewardCount = 1;        // coins this day pays
  int id = 0;                 // day index of the card, 0..6
  Ref<GameObject> xlock;      // lock mark
  Ref<GameObject> hint;       // highlight of the claimable day
  Ref<GameObject> tickmark;   // tick of a claimed day

  // Puts the card in its state for the day `availableReward` (index) that is claimable.
  void UpdateInfo(int availableReward);
  void Available();
  void Claimed();
  void Locked();

  static void Describe();
  void Start() override;  // the two texts, once
};

}  // namespace wr
