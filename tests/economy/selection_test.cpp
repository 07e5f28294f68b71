// Creature selection on the menu's own panel: the roster of data/economy.json (lion owned from
// the start, lioness after level 5, dragon for three adverts or 5000 coins).

#include <string>

#include "content/menu/MenuPanels.hpp"
#include "creature/PlayerStatus.hpp"
#include "economy/PlayerSelManager.hpp"
#include "economy_fixture.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

namespace wr::test {
namespace {

// Drives the creature selection panel through its own calls and checks the widgets, the scene and
// the stored keys after each step. Open builds the panel once and shows it, ShowCreature steps
// forward from the current selection, and Restart replaces the panel and its stand while the store
// stays, which is how kept progress is told from screen state. The constants are roster indices,
// and the same number ends the stored keys: the dragon, index 2, is owned under Cars2. Tests put
// the wallet and the keys they need in the store before opening the panel.
constexpr int kLion = 0, kLioness = 1, kDragon = 2;

class Selection : public EconomyTest {
 protected:
  // Safe to call again: an existing panel is only switched on. The frame lets it start up before a
  // test reads its state.
  PlayerSelManager* Open() {
    if (!panel) panel = BuildCreatureSelectionPanel(Canvas());
    panel->SetActive(true);
    Frames(1);
    return panel->GetComponent<PlayerSelManager>();
  }
  // Steps forward only, so a lower index leaves the selection where it is. The index must be
  // inside the roster: nextPlayer stops at the last creature, and a higher index would keep the
  // loop running forever.
  PlayerSelManager* ShowCreature(int index) {
    PlayerSelManager* sel = Open();
    while (sel->SelectedPlayerNum < index) sel->nextPlayer();
    return sel;
  }
  // The screen made again, as after a restart of the game.
  PlayerSelManager* Restart() {
    // The stand is a root of the scene and not a child of the panel, so it has to be destroyed
    // separately.
    Destroy(panel);
    if (GameObject* stand = engine.scenes().activeScene()->FindRoot("SelectionStand")) Destroy(stand);
    // A frame between the old screen and the new one lets the destroyed objects go before Open
    // builds their replacements.
    Frames(1);
    panel = nullptr;
    return Open();
  }
  // An empty reference counts as not shown, and so does an object whose parent is switched off.
  static bool Shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
  // A missing text yields a marker that matches no expected label, so the check fails instead of
  // reading through an empty reference.
  static std::string TextOf(const Ref<Text>& t) { return t ? t->text() : "<none>"; }

  // Null makes the next Open build a new panel.
  GameObject* panel = nullptr;
};

TEST_F(Selection, AFreshInstallOwnsTheFirstCreatureAndShowsIt) {
  Wallet(500);
  PlayerSelManager* sel = Open();
  // The defaults of 0 here and below mean the values must really have been written when the panel
  // opened.
  EXPECT_EQ(Prefs::Current().GetInt("FirstTime", 0), 1);
  EXPECT_EQ(Prefs::Current().GetInt("Cars0", 0), 1);
  EXPECT_EQ(sel->SelectedPlayerNum, 0);
  EXPECT_TRUE(sel->_Player[kLion]->activeInHierarchy());
  EXPECT_FALSE(sel->_Player[kLioness]->activeInHierarchy());
  EXPECT_EQ(TextOf(sel->DinoNameTxt), "LION");
  EXPECT_TRUE(Shown(sel->SelectButton));
  EXPECT_TRUE(Shown(sel->PlayerOwnedImg));
  EXPECT_FALSE(Shown(sel->BuyButton));
  EXPECT_FALSE(sel->PreviousButton->interactable);
  EXPECT_TRUE(sel->NextButton->interactable);
  // The lion's numbers from creatures.json: walk 1.7 (one space after), health 100 (none).
  EXPECT_EQ(sel->_Player[kLion]->FindChild("Model") != nullptr, true);
  EXPECT_EQ(TextOf(panel->FindDescendant("WalkSpeed")->GetComponent<Text>()), "1.7 ");
  EXPECT_EQ(TextOf(panel->FindDescendant("Health")->GetComponent<Text>()), "100");
  // The bar is a share of 150, so a health of 100 fills about 0.667 of it.
  EXPECT_FLOAT_EQ(panel->FindDescendant("HealthSlider")->GetComponent<Slider>()->value(), 100.0f / 150.0f);
  EXPECT_TRUE(engine.scenes().activeScene()->FindRoot("SelectionStand")->activeSelf()) << "the stand shows with the panel";
  // Hiding the panel must hide the stand as well, although the stand lies outside the panel's
  // hierarchy.
  panel->SetActive(false);
  EXPECT_FALSE(engine.scenes().activeScene()->FindRoot("SelectionStand")->activeSelf());
}

TEST_F(Selection, BrowsingStaysInsideTheRoster) {
  Wallet(500);
  PlayerSelManager* sel = Open();
  // Already at index 0, so the call must leave the selection there.
  sel->PreviousPlayer();
  EXPECT_EQ(sel->SelectedPlayerNum, 0);
  sel->nextPlayer();
  sel->nextPlayer();
  EXPECT_EQ(sel->SelectedPlayerNum, kDragon);
  EXPECT_FALSE(sel->NextButton->interactable);
  EXPECT_TRUE(sel->PreviousButton->interactable);
  sel->nextPlayer();  // the button is off; the call itself is clamped too
  EXPECT_EQ(sel->SelectedPlayerNum, kDragon);
  EXPECT_EQ(TextOf(sel->DinoNameTxt), "DRAGON");
  EXPECT_TRUE(sel->_Player[kDragon]->activeInHierarchy());
  EXPECT_FALSE(sel->_Player[kLion]->activeInHierarchy());

  Prefs::Current().SetInt("SelectedPlayer", 7);  // an index the roster no longer has
  // The stored 7 lies past the last index, 2, and is brought back to it.
  sel = Restart();
  EXPECT_EQ(sel->SelectedPlayerNum, kDragon) << "the nearest creature is shown";
}

TEST_F(Selection, CoinsBuyACreatureOnlyWhenTheWalletPays) {
  // One coin short of the dragon's price of 5000.
  CurrencyManager* wallet = Wallet(4999);
  PlayerSelManager* sel = ShowCreature(kDragon);
  EXPECT_TRUE(Shown(sel->BuyButton));
  EXPECT_TRUE(Shown(sel->PlayerLockedImage));
  EXPECT_EQ(TextOf(sel->PriceText), "5000");
  sel->Buy();
  EXPECT_TRUE(Shown(sel->buyWarning));
  EXPECT_FALSE(Shown(sel->ConformPanel));
  EXPECT_EQ(wallet->GetCoins(), 4999);

  // Hidden by hand, so that the warning seen after the refused confirmation has to be a new one.
  sel->buyWarning->SetActive(false);
  // 4999 + 1 is exactly the price, which is enough to open the confirmation.
  wallet->AddCoins(1);
  sel->Buy();
  EXPECT_TRUE(Shown(sel->ConformPanel));
  EXPECT_EQ(TextOf(sel->PrizeToUnlockTxt), "5000 Coins");
  // The balance falls while the confirmation is open: the debit is refused, nothing is given.
  wallet->SubtractCoins(10);
  // The wallet now holds 4990, so the payment has to be decided here and not by the earlier Buy.
  sel->BuyConform();
  EXPECT_EQ(Prefs::Current().GetInt("Cars2", 0), 0);
  EXPECT_EQ(wallet->GetCoins(), 4990);
  EXPECT_TRUE(Shown(sel->buyWarning));
  EXPECT_FALSE(Shown(sel->ConformPanel));

  // Back to exactly 5000, so the purchase that succeeds leaves 0.
  wallet->AddCoins(10);
  sel->Buy();
  sel->BuyConform();
  EXPECT_EQ(wallet->GetCoins(), 0);
  EXPECT_EQ(Prefs::Current().GetInt("Cars2", 0), 1);
  EXPECT_TRUE(Shown(sel->SelectButton));
  EXPECT_TRUE(Shown(sel->PlayerOwnedImg));
  // Ownership also ends the advert offer, even though no advert was watched.
  EXPECT_FALSE(Shown(sel->UnlockWithAdBtn));
}

TEST_F(Selection, ThreeAdvertsUnlockTheDragonAcrossARestart) {
  Wallet(0);
  PlayerSelManager* sel = ShowCreature(kDragon);
  // A static count, filled in when the dragon is shown.
  EXPECT_EQ(PlayerSelManager::AdsToWatchNum, 3);
  EXPECT_TRUE(Shown(sel->UnlockWithAdBtn));
  EXPECT_EQ(TextOf(sel->TotalAdsToWatchTxt), "3");
  sel->UnlockWithAd();
  EXPECT_EQ(TextOf(sel->AdsWatchedTxt), "1");
  EXPECT_FLOAT_EQ(sel->AdsProgressBar->fillAmount(), 1.0f / 3.0f);

  sel = Restart();
  EXPECT_EQ(PlayerSelManager::AdsToWatchNum, 0) << "reset when the screen is made";
  while (sel->SelectedPlayerNum < kDragon) sel->nextPlayer();
  EXPECT_EQ(TextOf(sel->AdsWatchedTxt), "1") << "the count was kept";
  sel->UnlockWithAd();
  // Two adverts of three, one before the restart and one after, are not enough.
  EXPECT_EQ(Prefs::Current().GetInt("Cars2", 0), 0);
  sel->UnlockWithAd();
  // The third advert brings the stored count to the target, and ownership is written in the same
  // call.
  EXPECT_EQ(Prefs::Current().GetInt("AdsToWatch2", 0), 3);
  EXPECT_EQ(Prefs::Current().GetInt("Cars2", 0), 1);
  EXPECT_FALSE(Shown(sel->UnlockWithAdBtn));
  EXPECT_TRUE(Shown(sel->SelectButton));
}

TEST_F(Selection, TheLionessIsOwnedOnceItsLevelIsCompleted) {
  Wallet(0);
  // The key holds the highest open level, so level 5 counts as completed only from 6 upwards.
  Prefs::Current().SetInt("lvlunlock", 5);  // level 5 open, not finished
  PlayerSelManager* sel = ShowCreature(kLioness);
  EXPECT_TRUE(Shown(sel->UnlockWithLevelMsg));
  EXPECT_EQ(TextOf(sel->UnlockLevelNumTxt), "5");
  EXPECT_FALSE(Shown(sel->BuyButton));
  EXPECT_FALSE(Shown(sel->UnlockWithAdBtn));
  EXPECT_FALSE(Shown(sel->SelectButton));
  EXPECT_TRUE(Log::Contains("UnlockingWithLevels"));

  Prefs::Current().SetInt("lvlunlock", 6);  // level 5 completed
  // Stepping to the lion and back shows the lioness again, and that is when her level is compared
  // with the store.
  sel->PreviousPlayer();
  sel->nextPlayer();
  EXPECT_EQ(Prefs::Current().GetInt("Cars1", 0), 1);
  EXPECT_TRUE(Shown(sel->SelectButton));
  EXPECT_FALSE(Shown(sel->UnlockWithLevelMsg));
}

TEST_F(Selection, AnAdvertCreatureWithoutACountKeepsTheCountShownBefore) {
  Wallet(0);
  PlayerSelManager* sel = ShowCreature(kDragon);  // sets 3
  // Changed on the creature in the scene, so that showing it again meets a count of zero. The
  // static count must then stay at 3 and not be overwritten.
  sel->_Player[kDragon]->GetComponent<PlayerStatus>()->AdsToWatch = 0;
  sel->PreviousPlayer();
  sel->nextPlayer();
  EXPECT_EQ(PlayerSelManager::AdsToWatchNum, 3);
}

TEST_F(Selection, BrowsingOnBeforeTheRoarEndsItsWait) {
  Wallet(0);
  PlayerSelManager* sel = Open();
  auto* lion = sel->_Player[kLion]->GetComponent<PlayerStatus>();
  EXPECT_EQ(lion->runningRoutineCount(), 1) << "waiting 1.9 s to roar";
  // Only 1.0 s of the 1.9 s has passed, so the wait is still pending when the lion is hidden.
  Seconds(1.0);
  sel->nextPlayer();
  EXPECT_EQ(lion->runningRoutineCount(), 0) << "hidden: no roar";
  auto* lioness = sel->_Player[kLioness]->GetComponent<PlayerStatus>();
  // Longer than the 1.9 s wait, so the lioness's routine has run to its end.
  Seconds(2.0);
  EXPECT_EQ(lioness->runningRoutineCount(), 0) << "waited and roared";
  EXPECT_NE(sel->_Player[kLioness]->GetComponent<AudioSource>(), nullptr);
}

}  // namespace
}  // namespace wr::test
