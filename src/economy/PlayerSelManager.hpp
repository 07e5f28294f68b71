#pragma once
// The creature-selection screen of the main menu: one creature at a time on the display stand,
// previous and next through the roster, and for the creature on the stand whether it is owned
// and, if not, how it is unlocked (coins, rewarded adverts or a level). Ownership lives in the
// stored settings ("Cars" + index, "AdsToWatch" + index); the chosen creature is the class-wide
// `selectedPlayer`, which the menu sets on confirmation and the gameplay spawner reads.
//
// The screen never reads a creature's unlock mode itself: each model's PlayerStatus, when the
// model is shown, calls the matching Unlock...Fun operation below.

#include <string>
#include <vector>

#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"

namespace wr {

class Button;
class Image;
class Text;

class PlayerSelManager : public Behaviour {
 public:
  std::vector<Ref<GameObject>> _Player;  // the creature models, by creature index (0 = given on first run)
  static inline int selectedPlayer = 0;  // the chosen creature index; also stored as "SelectedPlayer"
  int SelectedPlayerNum = 0;             // index of the creature on the stand
  Ref<GameObject> PlayerLockedImage;     // lock badge, for a creature not owned
  Ref<GameObject> PlayerOwnedImg;        // owned badge
  Ref<GameObject> SelectButton;          // shown only while the creature on the stand is owned
  Ref<GameObject> BuyButton;             // starts a coin purchase (Buy)
  Ref<Button> NextButton;                // steps forward; not interactive on the last creature
  Ref<Button> PreviousButton;            // steps back; not interactive on the first
  Ref<GameObject> buyWarning;            // the not-enough-coins panel
  Ref<Text> PriceText;                   // the creature's coin price
  std::vector<int> PlayerPrice;          // coin price per creature index
  Ref<GameObject> UnlockWithAdBtn;       // a rewarded advert that counts toward the creature
  Ref<Text> AdsWatchedTxt;               // adverts watched so far
  Ref<Text> TotalAdsToWatchTxt;          // adverts required
  Ref<Image> AdsProgressBar;             // watched / required, 0..1
  static inline int AdsToWatchNum = 0;   // adverts required for the creature on the stand (set by its status)
  static inline int UnlockAtLevelNum = 0;  // level required for the creature on the stand (set by its status)
  Ref<GameObject> UnlockWithLevelMsg;    // the unlock-at-level message
  Ref<Text> UnlockLevelNumTxt;           // the required level number
  Ref<GameObject> LionPos;               // the stand: position and rotation given to the creature shown
  Ref<GameObject> ConformPanel;          // purchase confirmation
  Ref<Text> PrizeToUnlockTxt;            // price line of the confirmation ("2500 Coins")
  Ref<Text> DinoNameTxt;                 // the creature's name; written by its status

  // Browsing.
  void nextPlayer();
  void PreviousPlayer();
  void UpdatePlayer();          // shows the creature at SelectedPlayerNum
  void TurnOnSelectedPlyer();   // shows the creature at selectedPlayer

  // Called by the shown creature's PlayerStatus: draw a view, then log which.
  void UnlockWithCoinsFun();
  void UnlockWithAdFun();
  void UnlockWithLevelsFun();
  // The three views.
  void PlayerUnlockingWithCoins();
  void PlayerUnlockingUiWithAd();
  void PlayerUnlockingWithLevels();

  // Purchase with coins.
  void Buy();
  void OpenConformPanel();
  void buywarning();
  void BuyConform();

  // One rewarded advert toward the creature on the stand (reward 3 of the advert rewards).
  void UnlockWithAd();
  // The stand back on the chosen creature's index; for an owned one its owned view.
  void CheckPlayerStatus();

  // Whether creature `index` is owned ("Cars" + index is non-zero).
  static bool IsOwned(int index);

  static void Describe();
  void Awake() override;
  void Start() override;

 private:
  int PriceOf(int index) const;  // the price list's entry, 0 for an index without one
  void ShowOwnedSet();
  void ShowLockedSet(int index);
};

}  // namespace wr
