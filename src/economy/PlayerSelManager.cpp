/*
 * Moves a stand index through the creature models, redraws the buttons and badges for the model on
 * it, and turns coins, adverts or level progress into stored ownership. Browsing changes
 * SelectedPlayerNum and then runs UpdatePlayer, which clamps it and switches the models; the
 * model's own status answers by calling one of the Unlock...Fun operations, which picks the view.
 * The views read ownership back from the store, so an unlock is written first and drawn
 * afterwards. AdsToWatchNum and UnlockAtLevelNum are class-wide and describe only the creature on
 * the stand, so they must be set before its view is drawn.
 */
#include "economy/PlayerSelManager.hpp"

#include <algorithm>
#include <string>

#include "creature/PlayerStatus.hpp"
#include "economy/CurrencyManager.hpp"
#include "audio/SceneCalls.hpp"
#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "platform/Reflection.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "state/Saturate.hpp"
#include "state/SavedKeys.hpp"

namespace wr {

namespace {

// An unset label is skipped, so a screen laid out without it still runs.
void SetText(const Ref<Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

void SetInteractable(const Ref<Button>& button, bool on) {
  if (button) button->interactable = on;
}

// The balance, or none at all in a run without a wallet.
int Balance() { return CurrencyManager::instance ? CurrencyManager::instance->GetCoins() : 0; }

}  // namespace

void PlayerSelManager::Describe() {
  WR_CLASS(PlayerSelManager)
      .WR_FIELD(_Player)
      .WR_FIELD(SelectedPlayerNum)
      .WR_FIELD(PlayerLockedImage)
      .WR_FIELD(PlayerOwnedImg)
      .WR_FIELD(SelectButton)
      .WR_FIELD(BuyButton)
      .WR_FIELD(NextButton)
      .WR_FIELD(PreviousButton)
      .WR_FIELD(buyWarning)
      .WR_FIELD(PriceText)
      .WR_FIELD(PlayerPrice)
      .WR_FIELD(UnlockWithAdBtn)
      .WR_FIELD(AdsWatchedTxt)
      .WR_FIELD(TotalAdsToWatchTxt)
      .WR_FIELD(AdsProgressBar)
      .WR_FIELD(UnlockWithLevelMsg)
      .WR_FIELD(UnlockLevelNumTxt)
      .WR_FIELD(LionPos)
      .WR_FIELD(ConformPanel)
      .WR_FIELD(PrizeToUnlockTxt)
      .WR_FIELD(DinoNameTxt)
      .WR_OP(nextPlayer)
      .WR_OP(PreviousPlayer)
      .WR_OP(UpdatePlayer)
      .WR_OP(TurnOnSelectedPlyer)
      .WR_OP(UnlockWithCoinsFun)
      .WR_OP(UnlockWithAdFun)
      .WR_OP(UnlockWithLevelsFun)
      .WR_OP(PlayerUnlockingWithCoins)
      .WR_OP(PlayerUnlockingUiWithAd)
      .WR_OP(PlayerUnlockingWithLevels)
      .WR_OP(Buy)
      .WR_OP(OpenConformPanel)
      .WR_OP(buywarning)
      .WR_OP(BuyConform)
      .WR_OP(UnlockWithAd)
      .WR_OP(CheckPlayerStatus)
      .WR_STATIC(selectedPlayer)
      .WR_STATIC(AdsToWatchNum)
      .WR_STATIC(UnlockAtLevelNum);
}

// An absent key reads as 0, so a creature nobody has unlocked is not owned. A negative index is
// refused before a key is built from it; there is no upper limit here, because the roster size
// belongs to an instance.
bool PlayerSelManager::IsOwned(int index) {
  return index >= 0 && Prefs::Current().GetInt(keys::CarsKey(index), 0) != 0;
}

void PlayerSelManager::Awake() {
  // Both requirements are static and outlive this screen, so values left by an earlier one are
  // cleared before a model's status sets its own.
  AdsToWatchNum = 0;
  UnlockAtLevelNum = 0;
  Prefs& prefs = Prefs::Current();
  selectedPlayer = prefs.GetInt(keys::kSelectedPlayer, 0);
  if (prefs.GetInt(keys::kFirstTime, 0) == 0) {
    prefs.SetInt(keys::kFirstTime, 1);
    // Tests the stand index as the scene set it, so this has to run before TurnOnSelectedPlyer
    // overwrites it with the stored choice. The first-run mark is written in either case, so the
    // gift is considered once per store.
    if (SelectedPlayerNum == 0) prefs.SetInt(keys::CarsKey(0), 1);
  }
  TurnOnSelectedPlyer();
}

void PlayerSelManager::Start() { Show(PlayerLockedImage, false); }

void PlayerSelManager::nextPlayer() {
  // May step past the last creature; UpdatePlayer brings it back. With five models, 4 becomes 5
  // and is clamped to 4 again.
  ++SelectedPlayerNum;
  UpdatePlayer();
}

void PlayerSelManager::PreviousPlayer() {
  if (SelectedPlayerNum != 0) --SelectedPlayerNum;
  UpdatePlayer();
}

void PlayerSelManager::UpdatePlayer() {
  const int count = static_cast<int>(_Player.size());
  // The inner max keeps the upper bound at 0 for an empty roster, since clamp needs its low bound
  // not above its high one. The index is then 0 and both arrows end up disabled: 0 > 0 and 0 < -1
  // are false.
  SelectedPlayerNum = std::clamp(SelectedPlayerNum, 0, std::max(0, count - 1));
  if (count > 0) {
    GameObject* model = _Player[SelectedPlayerNum].get();
    // The model is placed while the switch below is still to come, so it appears on the stand and
    // not where it stood before.
    if (model && LionPos)
      model->transform().SetPositionAndRotation(LionPos->transform().position(), LionPos->transform().rotation());
    // Hides the current model too, even if it is already up, so that showing it again counts as a
    // fresh activation; the model's status draws its view when it is shown.
    for (const Ref<GameObject>& m : _Player) Show(m, false);
    Show(_Player[SelectedPlayerNum], true);
  }
  SetInteractable(PreviousButton, SelectedPlayerNum > 0);
  SetInteractable(NextButton, SelectedPlayerNum < count - 1);
}

void PlayerSelManager::TurnOnSelectedPlyer() {
  for (const Ref<GameObject>& m : _Player) Show(m, false);
  // A stored index past the roster (an older install, a tampered store) shows the nearest.
  if (selectedPlayer >= 0 && selectedPlayer < static_cast<int>(_Player.size())) Show(_Player[selectedPlayer], true);
  // Copies the choice unchecked and leaves the clamping to UpdatePlayer. With five models a stored
  // 9 shows nothing above, then becomes 4 on the stand, while selectedPlayer itself keeps the 9.
  SelectedPlayerNum = selectedPlayer;
  UpdatePlayer();
}

void PlayerSelManager::UnlockWithCoinsFun() {
  PlayerUnlockingWithCoins();
  Log::Write("UnlockingWithCoins");
}

// The view reads AdsToWatchNum at once, so the caller sets it before calling.
void PlayerSelManager::UnlockWithAdFun() {
  PlayerUnlockingUiWithAd();
  Log::Write("UnlockingWithAd");
}

// UnlockAtLevelNum must be set before the call: the view does not just print it but may grant the
// creature by comparing against it.
void PlayerSelManager::UnlockWithLevelsFun() {
  PlayerUnlockingWithLevels();
  Log::Write("UnlockingWithLevels");
}

int PlayerSelManager::PriceOf(int index) const {
  return index >= 0 && index < static_cast<int>(PlayerPrice.size()) ? PlayerPrice[index] : 0;
}

void PlayerSelManager::ShowOwnedSet() {
  Show(SelectButton, true);
  Show(BuyButton, false);
  Show(UnlockWithAdBtn, false);
  Show(PlayerLockedImage, false);
  Show(PlayerOwnedImg, true);
  Show(UnlockWithLevelMsg, false);
}

// Offers both coins and adverts, whichever of the two views asked for it. An index without a price
// entry shows a price of 0.
void PlayerSelManager::ShowLockedSet(int index) {
  Show(SelectButton, false);
  Show(UnlockWithLevelMsg, false);
  Show(BuyButton, true);
  Show(UnlockWithAdBtn, true);
  Show(PlayerLockedImage, true);
  Show(PlayerOwnedImg, false);
  SetText(PriceText, std::to_string(PriceOf(index)));
}

void PlayerSelManager::PlayerUnlockingWithCoins() {
  Log::Write("PlayerStatsUpdated");
  const int i = SelectedPlayerNum;
  if (IsOwned(i))
    ShowOwnedSet();
  else
    ShowLockedSet(i);
}

void PlayerSelManager::PlayerUnlockingUiWithAd() {
  Log::Write("PlayerStatsUpdated");
  const int i = SelectedPlayerNum;
  if (IsOwned(i)) {
    ShowOwnedSet();
    return;
  }
  ShowLockedSet(i);
  // The count is stored per creature, so progress toward one survives browsing to another. With 2
  // watched of 5 required the labels read 2 and 5 and the bar fills to 0.4.
  const int watched = Prefs::Current().GetInt(keys::AdsToWatchKey(i), 0);
  SetText(AdsWatchedTxt, PlayerStatus::FormatNumber(static_cast<float>(watched)));
  SetText(TotalAdsToWatchTxt, PlayerStatus::FormatNumber(static_cast<float>(AdsToWatchNum)));
  // With no requirement known yet the share is not a number; the bar then keeps its fill.
  const float fill = static_cast<float>(watched) / static_cast<float>(AdsToWatchNum);
  if (AdsProgressBar) AdsProgressBar->SetFillAmount(fill);
  Log::Write(PlayerStatus::FormatNumber(fill));
}

// This view can change the store as well as draw. The comparison is strict: for a required level
// of 5, stored progress of 5 stays locked and 6 grants the creature.
void PlayerSelManager::PlayerUnlockingWithLevels() {
  Log::Write("PlayerStatsUpdated");
  const int i = SelectedPlayerNum;
  // A level creature is earned by finishing its level: the stored progress then stands above it.
  if (!IsOwned(i) && keys::ReadLvlUnlock(Prefs::Current(), keys::kLvlUnlockDefault) > UnlockAtLevelNum)
    Prefs::Current().SetInt(keys::CarsKey(i), 1);
  // Ownership is read again after the possible grant, so a creature earned just now gets its owned
  // view in this same call.
  if (IsOwned(i)) {
    ShowOwnedSet();
    return;
  }
  Show(SelectButton, false);
  Show(BuyButton, false);
  Show(UnlockWithAdBtn, false);
  Show(UnlockWithLevelMsg, true);
  SetText(UnlockLevelNumTxt, std::to_string(UnlockAtLevelNum));
  Show(PlayerLockedImage, true);
  Show(PlayerOwnedImg, false);
}

// Only checks and asks; no coins move until BuyConform. A balance equal to the price passes: 2500
// coins cover a price of 2500, while 2499 bring up the warning.
void PlayerSelManager::Buy() {
  const int price = PriceOf(SelectedPlayerNum);
  if (Balance() < price) {
    buywarning();
    return;
  }
  SetText(PrizeToUnlockTxt, std::to_string(price) + " Coins");
  OpenConformPanel();
}

void PlayerSelManager::OpenConformPanel() {
  PlayNamedSound("ButtonClick");
  Show(ConformPanel, true);
}

void PlayerSelManager::buywarning() { Show(buyWarning, true); }

void PlayerSelManager::BuyConform() {
  PlayNamedSound("ButtonClick");
  // Index and price are taken afresh from the stand instead of being carried over from Buy, so the
  // debit and the ownership key below refer to the same creature.
  const int i = SelectedPlayerNum;
  const int price = PriceOf(i);
  // The wallet refuses a debit below zero without telling; the creature is only given for
  // coins actually taken (the balance may have fallen since the confirmation opened).
  if (!CurrencyManager::instance || Balance() - price < 0) {
    Show(ConformPanel, false);
    buywarning();
    return;
  }
  {
    PrefsGroup together(Prefs::Current());  // the price and the creature in one commit
    CurrencyManager::instance->SubtractCoins(price);
    Prefs::Current().SetInt(keys::CarsKey(i), 1);
  }
  // Drawn after the group has closed, so both views find the creature owned and switch to the
  // owned set.
  PlayerUnlockingWithCoins();
  PlayerUnlockingUiWithAd();
  Show(ConformPanel, false);
}

void PlayerSelManager::UnlockWithAd() {
  const int i = SelectedPlayerNum;
  Prefs& prefs = Prefs::Current();
  // Saturates so that a count already at the integer limit stays there instead of wrapping
  // negative and losing the progress.
  const int watched = keys::SaturatingAdd(prefs.GetInt(keys::AdsToWatchKey(i), 0), 1);
  // Decided from the new count, so the advert that reaches the requirement also unlocks: with 4
  // stored and 5 required, watched is 5 and the creature is given.
  const bool unlocked = watched >= AdsToWatchNum;
  {
    PrefsGroup together(prefs);  // the last advert and the unlock in one commit
    prefs.SetInt(keys::AdsToWatchKey(i), watched);
    if (unlocked) prefs.SetInt(keys::CarsKey(i), 1);
  }
  prefs.Save();
  if (unlocked) Show(UnlockWithAdBtn, false);
  // Reads the count and ownership back from the store, so it has to follow the writes above.
  PlayerUnlockingUiWithAd();
}

// Moves the index without switching models. For a creature not owned only the price is written;
// the buttons and badges stay as the last view left them.
void PlayerSelManager::CheckPlayerStatus() {
  SelectedPlayerNum = selectedPlayer;
  if (IsOwned(SelectedPlayerNum))
    ShowOwnedSet();
  else
    SetText(PriceText, std::to_string(PriceOf(SelectedPlayerNum)));
}

}  // namespace wr
