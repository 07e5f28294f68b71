// The coin wallet and its counters.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/CurrencyManager.hpp"
#include "economy/CurrencyUi.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/MemoryPrefs.hpp"
#include "platform/SceneManager.hpp"
#include "platform/ui/Text.hpp"

namespace wr {
namespace {

// Tests the coin wallet and the counters that display it. SetUp records the key of each change
// event in raised, so a test can tell a silent change from an announced one. MakeWallet and
// MakeCounter finish setting fields inside a BuildScope, before the new components start, and the
// tests then compare the balance, the store and the counter's text.
class Wallet : public ::testing::Test {
 protected:
  void SetUp() override {
    CurrencyManager::coinsChangedEvent.Add([this](const std::string& k) { raised.push_back(k); });
  }

  CurrencyManager* MakeWallet(int startingBalance) {
    BuildScope scope;
    auto* w = GameObject::Create("Wallet")->AddComponent<CurrencyManager>();
    // Set while the scope is still open, because the first-run grant reads it when the wallet
    // starts.
    w->_CoinDefaultValue = startingBalance;
    return w;
  }
  // ui is optional and receives the counter component for tests that need to change it.
  Text* MakeCounter(CurrencyUi** ui = nullptr) {
    BuildScope scope;
    GameObject* o = GameObject::Create("Counter");
    auto* text = o->AddComponent<Text>();
    // A placeholder, so that a number seen later must come from a refresh.
    text->SetText("-");
    auto* c = o->AddComponent<CurrencyUi>();
    c->_coinsText = text;
    if (ui) *ui = c;
    return text;
  }

  Engine engine;
  std::vector<std::string> raised;
};

TEST_F(Wallet, FirstRunGrantsTheStartingBalanceOncePerInstall) {
  Prefs::Current().SetInt("Coins", 20);  // coins credited before the wallet first ran
  CurrencyManager* w = MakeWallet(500);
  // The grant is added to what is already there: 20 + 500.
  EXPECT_EQ(w->GetCoins(), 520);
  EXPECT_EQ(Prefs::Current().GetInt("firstTimeUpdate", 0), 1);
  EXPECT_TRUE(raised.empty()) << "the grant raises no event";

  Destroy(&w->gameObject());
  // The first wallet has to be gone before another is made, while the store keeps the grant's
  // mark.
  engine.Frame(0.02);
  MakeWallet(500);
  EXPECT_EQ(CurrencyManager::instance->GetCoins(), 520) << "never granted twice";
}

TEST_F(Wallet, AbsentKeyReadsTheStartingBalance) {
  Prefs::Current().SetInt("firstTimeUpdate", 1);  // grant already done, balance key gone
  CurrencyManager* w = MakeWallet(300);
  EXPECT_EQ(w->GetCoins(), 300);
  w->AddCoins(25);
  // The sum starts from the default of 300 and is then written under the key.
  EXPECT_EQ(Prefs::Current().GetInt("Coins", 0), 325);
}

TEST_F(Wallet, DebitsDownToZeroButNeverBelow) {
  CurrencyManager* w = MakeWallet(100);
  // A debit equal to the whole balance is allowed.
  w->SubtractCoins(100);
  EXPECT_EQ(w->GetCoins(), 0);
  EXPECT_EQ(raised, (std::vector<std::string>{"Coins"}));
  w->SubtractCoins(1);
  EXPECT_EQ(w->GetCoins(), 0);
  EXPECT_EQ(raised.size(), 1u) << "a refused debit raises nothing";
  EXPECT_TRUE(Log::Contains("'dont have enough coins"));
}

TEST_F(Wallet, OtherKeysAndHugeSumsAreHandled) {
  CurrencyManager* w = MakeWallet(10);
  w->AddCurrency("Gems", 5);  // absent: starts from the coin balance
  EXPECT_EQ(Prefs::Current().GetInt("Gems", 0), 15);
  EXPECT_EQ(raised.back(), "Gems");
  // 10 + INT32_MAX does not fit in 32 bits, so the sum has to be capped.
  w->AddCoins(INT32_MAX);
  EXPECT_EQ(w->GetCoins(), INT32_MAX) << "stays at the top of the range rather than wrapping";
  // INT32_MIN + 1 is used because its negative is exactly INT32_MAX; INT32_MIN itself has no
  // positive counterpart.
  w->SubtractCoins(INT32_MIN + 1);  // a negative debit is a credit, and still saturates
  EXPECT_EQ(w->GetCoins(), INT32_MAX);
}

TEST_F(Wallet, ASecondWalletRemovesItselfAndTheFirstSurvivesLoads) {
  CurrencyManager* first = MakeWallet(50);
  // A Ref turns empty once its object is destroyed, which a raw pointer could not show.
  Ref<CurrencyManager> second(MakeWallet(50));
  EXPECT_EQ(CurrencyManager::instance.get(), first);
  engine.Frame(0.02);
  EXPECT_FALSE(second);
  // Still 50: the second wallet granted nothing on top.
  EXPECT_EQ(first->GetCoins(), 50);
  EXPECT_EQ(first->gameObject().scene(), engine.scenes().keptScene());
}

TEST_F(Wallet, CountersShowChangesOnlyWhileActive) {
  MakeWallet(40);
  CurrencyUi* ui = nullptr;
  Text* text = MakeCounter(&ui);
  engine.Frame(0.02);
  EXPECT_EQ(text->text(), "40") << "the start-time refresh";
  CurrencyManager::instance->AddCoins(2);
  EXPECT_EQ(text->text(), "42");

  ui->gameObject().SetActive(false);
  // The balance becomes 50, but the hidden counter misses the event and keeps showing 42.
  CurrencyManager::instance->AddCoins(8);
  ui->gameObject().SetActive(true);
  engine.Frame(0.02);
  EXPECT_EQ(text->text(), "42") << "no second start-time refresh";
  CurrencyManager::instance->SubtractCoins(1);
  // The next event shows the full balance, 50 - 1, so the missed change is caught up.
  EXPECT_EQ(text->text(), "49");
}

TEST_F(Wallet, ACounterWithoutTextIgnoresUpdates) {
  MakeWallet(40);
  CurrencyUi* ui = nullptr;
  MakeCounter(&ui);
  ui->_coinsText = nullptr;
  engine.Frame(0.02);
  CurrencyManager::instance->AddCoins(1);
  // Without a text the update leaves the flag unset.
  EXPECT_FALSE(ui->_updatedOnce);
}

}  // namespace
}  // namespace wr
