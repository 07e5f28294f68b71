// The main menu's start-up: level buttons, the free-mode lock, and its timed rewards and hints.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/CurrencyManager.hpp"
#include "frontend/MainMenu.hpp"
#include "frontend/levelBtn.hpp"
#include "platform/AppServices.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/MemoryPrefs.hpp"
#include "platform/Time.hpp"
#include "platform/ui/Button.hpp"

namespace wr {
namespace {

// Builds a main menu by hand, runs it for a few frames and checks what the player would see and
// what was stored. Build wires 20 level buttons, the free-mode button with its lock, and a hint
// into one MainMenu, and Run advances the engine in steps of 1/60 s. Looks then folds the state of
// the level buttons into one string, a character per level. Settings live in an in-memory store
// that is replaced before each test, so stored progress does not pass from one test to the next.
class Menu : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    Prefs::Install(std::make_unique<MemoryPrefs>());
    Prefs::Current().SetInt("firstTimeUpdate", 1);
    Time::SetTimeScale(1);
  }

  // A menu with 20 level buttons; levels above `withContent` have nothing to play yet.
  void Build(int withContent = 20) {
    BuildScope scope;
    wallet = GameObject::Create("Wallet")->AddComponent<CurrencyManager>();
    GameObject* root = GameObject::Create("Menu");
    for (int n = 1; n <= 20; ++n) {
      GameObject* b = GameObject::Create("LevelButton" + std::to_string(n), root);
      auto* button = b->AddComponent<Button>();
      auto* marks = b->AddComponent<levelBtn>();
      marks->Stars = GameObject::Create("Stars", b);
      marks->Highlight = GameObject::Create("Highlight", b);
      // With withContent at 8, buttons 1 to 8 can be played and 9 to 20 cannot.
      marks->hasContent = n <= withContent;
      // The three lists grow together: index i holds the marks, button and lock of level i + 1,
      // and Looks relies on that.
      buttons.push_back(marks);
      menuButtons.push_back(button);
      locks.push_back(GameObject::Create("Lock", b));
    }
    GameObject* free = GameObject::Create("FreeModeButton", root);
    freeMode = free->AddComponent<Button>();
    freeLock = GameObject::Create("UnlockFreeMod", root);
    hint = GameObject::Create("UnlockFreeMImage", root);
    hint->SetActive(false);
    menu = root->AddComponent<MainMenu>();
    for (Button* b : menuButtons) menu->levelButtons.push_back(b);
    for (GameObject* l : locks) menu->LockedImg.push_back(l);
    menu->FreeModeButton = freeMode;
    menu->UnlockFreeMod = freeLock;
    menu->UnlockFreeMImage = hint;
  }

  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not lose
    // one: 0.05 s gives 3.5, cut to 3 frames.
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) engine.Frame(1.0 / 60);
  }

  // Each level's look: '*' star, 'H' highlighted, 'L' locked (and not interactable), '.' open.
  std::string Looks() const {
    std::string out;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      const bool star = buttons[i]->Stars->activeSelf(), high = buttons[i]->Highlight->activeSelf();
      const bool locked = locks[i]->activeSelf();
      EXPECT_EQ(locked, !menuButtons[i]->interactable) << "level " << i + 1;
      // A '?' marks a contradiction, such as a locked level with a star or a star together with a
      // highlight. No expected string contains it, so such a state fails the comparison.
      out += locked ? (star || high ? '?' : 'L') : star ? (high ? '?' : '*') : high ? 'H' : '.';
    }
    return out;
  }

  Engine engine;
  CurrencyManager* wallet = nullptr;
  MainMenu* menu = nullptr;
  std::vector<levelBtn*> buttons;
  std::vector<Button*> menuButtons;
  std::vector<GameObject*> locks;
  Button* freeMode = nullptr;
  GameObject* freeLock = nullptr;
  GameObject* hint = nullptr;
};

TEST_F(Menu, LevelButtonsAndFreeModeFollowTheStoredProgress) {
  const struct {
    int stored;  // -1: absent
    int withContent;
    const char* looks;
    bool freeOpen;
  } cases[] = {
      {-1, 20, "HLLLLLLLLLLLLLLLLLLL", false},  // first start ever
      {-4, 20, "HLLLLLLLLLLLLLLLLLLL", false},  // a damaged store would lock even level 1
      {4, 20, "***HLLLLLLLLLLLLLLLL", false},
      {5, 20, "****HLLLLLLLLLLLLLLL", true},
      {25, 20, "********************", true},
      {12, 8, "********LLLLLLLLLLLL", true},  // levels without content stay locked
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("lvlunlock " + std::to_string(c.stored));
    // Build appends to these lists, and after the first case they still point at the destroyed
    // menu's objects.
    buttons.clear();
    menuButtons.clear();
    locks.clear();
    Prefs::Install(std::make_unique<MemoryPrefs>());
    if (c.stored != -1) Prefs::Current().SetInt("lvlunlock", c.stored);
    Build(c.withContent);
    Run(0.05);
    EXPECT_EQ(Looks(), c.looks);
    // The fallback of -7 matches no expected value, so a key that was not written back fails here.
    // Absent and -4 both become 1, while 25 stays 25 although there are only 20 levels.
    EXPECT_EQ(Prefs::Current().GetInt("lvlunlock", -7), c.stored < 1 ? 1 : c.stored) << "written back";
    EXPECT_EQ(freeMode->interactable, c.freeOpen);
    EXPECT_EQ(freeLock->activeSelf(), !c.freeOpen);
    EXPECT_EQ(MainMenu::instance.get(), menu);
    // The wallet is a root object of its own, so destroying the menu does not remove it. Frames
    // run after both calls, before the next case builds its menu.
    Destroy(&menu->gameObject());
    Destroy(&wallet->gameObject());
    Run(0.05);
  }
}

TEST_F(Menu, FreeCoinsArriveWithTheAdvertAndTheHintGoesAfterFiveSeconds) {
  Build();
  Run(0.1);
  const int before = wallet->GetCoins();
  menu->FreeVedioReward();
  menu->UnlockFreeM();
  EXPECT_EQ(wallet->GetCoins(), before + 1000);
  Run(1.1);
  EXPECT_EQ(wallet->GetCoins(), before + 1000) << "paid once";
  // 1.1 s and 3.8 s add up to 4.9 s, just before the hint is due to go; the next 0.2 s reaches 5.1
  // s, just after it.
  Run(3.8);
  EXPECT_TRUE(hint->activeSelf());
  Run(0.2);
  EXPECT_FALSE(hint->activeSelf());
}

TEST_F(Menu, StoreLinksOpenTheirAddressesAndTheRatingPageCarriesOurIdentifier) {
  Build();
  std::vector<std::string> opened;
  AppServices::SetOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  AppServices::SetIdentifier("com.example.game");
  menu->moreGamesAddress = "https://store.example/dev?id=Maker";
  menu->appDetailsAddress = "https://store.example/details?id=";
  menu->siblingGameAddress = "https://store.example/details?id=com.example.other";
  menu->MoreGamesLink();
  menu->RateUSLink();
  menu->adlink();
  // The opener holds a reference to the local list, so it is removed before that list goes out of
  // scope.
  AppServices::SetOpener({});
  EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/dev?id=Maker",
                                              "https://store.example/details?id=com.example.game",
                                              "https://store.example/details?id=com.example.other"}));
}

}  // namespace
}  // namespace wr
