/*
 * Pays a gift once per opening and then plays a count-up that only illustrates it. Activating the
 * object starts UnlockChestCo, which waits for the end of the frame so the opener can set the kind
 * and amount, credits the gift if that has not been done, and hands over to the coin or experience
 * animation. The credited flag joins these paths, and creditedFrom carries the earlier balance to
 * the display.
 */
#include "economy/RewardBox.hpp"

#include <string>

#include "economy/CurrencyManager.hpp"
#include "audio/SceneCalls.hpp"
#include "platform/Prefs.hpp"
#include "platform/Reflection.hpp"
#include "platform/ui/Text.hpp"
#include "state/Saturate.hpp"
#include "state/SavedKeys.hpp"

namespace wr {

void RewardBox::Describe() {
  WR_CLASS(RewardBox)
      .WR_FIELD(mRewardType)
      .WR_FIELD(cardsFoundText)
      .WR_FIELD(CharacterCard)
      .WR_FIELD(CoinsCard)
      .WR_FIELD(XpCard)
      .WR_FIELD(TotalCashText)
      .WR_FIELD(TotalCashText2)
      .WR_FIELD(highlightCash)
      .WR_FIELD(Cashtogive)
      .WR_FIELD(OkBtn)
      .WR_OP(UnlockChest)
      .WR_OP(GiveCash)
      .WR_OP(GiveXP)
      .WR_OP(OK);
}

// The step never exceeds the distance left, so a count starting below the target lands on it
// exactly. For 1000 it goes by 50 to 500, by 20 to 900, by 10 to 990, then by 1. At the target
// itself it still returns one more, which is what ends CountUp.
int RewardBox::NextCount(int k, int target) {
  // Widened before subtracting, so a distance between far-apart values cannot overflow int.
  const long long diff = static_cast<long long>(target) - k;
  int step = 1;
  if (diff > 5000) step = 1000;
  else if (diff > 2000) step = 500;
  else if (diff > 1000) step = 100;
  else if (diff > 500) step = 50;
  else if (diff > 100) step = 20;
  else if (diff > 10) step = 10;
  return k + step;
}

void RewardBox::OnEnable() { UnlockChest(); }

void RewardBox::UnlockChest() { StartRoutine(UnlockChestCo()); }

// Can be called from several places in one opening; the flag lets the first call through and turns
// the rest into no-ops. The kind and amount must therefore be final before that first call.
void RewardBox::Credit() {
  if (credited) return;
  credited = true;
  Prefs& prefs = Prefs::Current();
  if (mRewardType == RewardType::coins) {
    CurrencyManager* wallet = CurrencyManager::instance.get();
    // Read before the coins are added, because the display shows this figure first and then adds
    // the gift to it.
    creditedFrom = wallet ? wallet->GetCoins() : 0;
    if (wallet) wallet->AddCoins(Cashtogive);
  } else if (mRewardType == RewardType::xp) {
    creditedFrom = prefs.GetInt(keys::kXp, 0);
    prefs.SetInt(keys::kXp, keys::SaturatingAdd(creditedFrom, Cashtogive));
  } else {
    return;  // the card gift pays nothing
  }
  prefs.Save();
}

Routine RewardBox::UnlockChestCo() {
  credited = false;  // a new opening; the opener may credit it before the frame ends
  Show(OkBtn, false);
  Show(CharacterCard, false);
  Show(CoinsCard, false);
  // The opener sets the gift's kind and amount right after switching us on, in this frame.
  co_await EndOfFrame{};
  if (cardsFoundText) cardsFoundText->SetText("");
  // Does nothing if the opener has already credited the gift during the wait, as the daily reward
  // does; otherwise the gift is paid here.
  Credit();
  if (mRewardType == RewardType::coins)
    GiveCash();
  else if (mRewardType == RewardType::xp)
    GiveXP();
}

void RewardBox::GiveCash() {
  Credit();
  Show(CoinsCard, true);
  StartRoutine(fillCoins());
}

void RewardBox::GiveXP() {
  Credit();
  Show(XpCard, true);
  StartRoutine(fillXp());
}

// A gift of 0 shows a single 0, and a negative amount shows nothing.
Routine RewardBox::CountUp() {
  for (int k = 0; k <= Cashtogive; k = NextCount(k, Cashtogive)) {
    if (cardsFoundText) cardsFoundText->SetText(std::to_string(k));
    co_await Wait{0.01};
  }
}

Routine RewardBox::fillCoins() {
  GameObject* counter = cardsFoundText ? &cardsFoundText->gameObject() : nullptr;
  if (counter) counter->SetActive(false);
  // Kept as a local copy because creditedFrom changes if another gift is credited while this
  // routine is waiting.
  const int start = creditedFrom;
  if (TotalCashText) TotalCashText->SetText(std::to_string(start));
  co_await Wait{0.1};
  if (cardsFoundText) cardsFoundText->gameObject().SetActive(true);
  co_await Wait{0.1};
  co_await CountUp();
  Show(highlightCash, true);
  co_await Wait{1.2};
  if (highlightCash) {
    if (TotalCashText2) {
      const std::string cash = std::to_string(Cashtogive);
      TotalCashText2->SetText("+" + cash);
    }
    highlightCash->SetActive(false);
  }
  // Built from the starting balance, not read from the wallet, so it matches the count just shown:
  // 250 before and a gift of 100 give 350.
  if (TotalCashText) TotalCashText->SetText(std::to_string(keys::SaturatingAdd(start, Cashtogive)));
  co_await Wait{0.1};
  Show(OkBtn, true);
}

Routine RewardBox::fillXp() {
  if (cardsFoundText) cardsFoundText->gameObject().SetActive(false);
  co_await Wait{0.1};
  if (cardsFoundText) cardsFoundText->gameObject().SetActive(true);
  co_await Wait{0.1};
  co_await CountUp();
  co_await Wait{0.1};
  Show(OkBtn, true);
}

// Deactivating is what lets the next activation run OnEnable and start a new opening.
void RewardBox::OK() { gameObject().SetActive(false); }

}  // namespace wr
