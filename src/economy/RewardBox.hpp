#pragma once
// The reward chest: when it opens it shows the gift's card, counts the amount up on screen in
// steps that shrink as the count nears it, then credits the gift (coins through the wallet, or
// experience into the stored "Xp") and offers OK. Closing it while it counts stops the count
// and the gift is not credited. The daily reward opens it with that day's coins.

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
  Ref<GameObject> OkBtn;            // OK, shown once the gift is credited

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
