#pragma once
// The reward chest: the gift (coins through the wallet, or experience into the stored "Xp") is
// credited and committed the moment it is known, before anything moves on screen; then the
// chest shows the gift's card, counts the amount up in steps that shrink as the count nears it
// and offers OK. Closing it early, or the game ending mid-count, keeps the gift. The daily
// reward opens it with that day's coins and credits it together with its own claim.

#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"

namespace wr {

class Text;

enum class RewardType { xp = 0, coins = 1, card = 2 };

class RewardBox : public Behaviour {
 public:
  RewardType mRewardType = RewardType::coins;  // kind of gift; the daily reward sets coins
  Ref<Text> cardsFoundText;         // the counter running from 0 to the amount
  Ref<GameObject> CharacterCard;    // character card; hidden on opening (the card gift does nothing)
  Ref<GameObject> CoinsCard;        // coin card; shown for a coin gift
  Ref<GameObject> XpCard;           // experience card; shown for an experience gift
  Ref<Text> TotalCashText;          // the balance: before the gift, then after it
  Ref<Text> TotalCashText2;         // "+" and the gift, at the end of a coin gift
  Ref<GameObject> highlightCash;    // optional highlight while the coin count pauses at its end
  int Cashtogive = 0;               // the amount of the gift (coins or experience)
  Ref<GameObject> OkBtn;            // OK, shown once the count has ended
  bool credited = false;            // the gift of this opening is already in the store
  int creditedFrom = 0;             // the balance (coins) or Xp before the gift, for the display

  // Credits the gift now (once per opening) and commits it; the count only shows it.
  void Credit();

  void UnlockChest();  // the opening sequence; started each time the chest's object becomes active
  void GiveCash();
  void GiveXP();
  void OK();           // closes the chest

  // The counter's next number after `k` on the way to `target`.
  static int NextCount(int k, int target);

  static void Describe();
  void OnEnable() override;

 private:
  Routine UnlockChestCo();
  Routine fillCoins();
  Routine fillXp();
  Routine CountUp();  // shows 0, then each step, until the count passes Cashtogive
};

}  // namespace wr
