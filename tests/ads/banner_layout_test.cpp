// The top banner on the real menu, HUD and tutorial screens: no control a player can press lies
// under the strip, nor the minimap, and the screens take their full height back without it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/BannerInset.hpp"
#include "app/Game.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/WallClock.hpp"
#include "platform/render/Minimap.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"

#include "ScriptRunner.hpp"

namespace wr {
namespace {

// Looks at the object itself first and then goes depth first through the children, so with
// duplicate names the first in that order wins. Returns null when no object has the name.
GameObject* FindUnder(GameObject& o, const std::string& name) {
  if (o.name == name) return &o;
  for (const auto& c : o.children())
    if (GameObject* found = FindUnder(*c, name)) return found;
  return nullptr;
}

// The comparisons are strict, so rectangles that only share an edge do not overlap. A button
// reaching from y 0 to 100 under a strip from 100 to 150 gives 100 < 100, which is false.
bool Overlap(const Rect& a, const Rect& b) {
  return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

class BannerLayout : public ::testing::Test {
 protected:
  // A fatal failure here makes the test framework skip the test body, so the tests use the game
  // without checking it again.
  void SetUp() override {
    std::string error;
    game = Game::Create(GameOptions{}, error);
    ASSERT_TRUE(game) << error;
  }
  // The wall clock is global and outlives the game. The game is destroyed first and the system
  // clock installed after it, so the next test does not inherit a clock set by this one.
  void TearDown() override {
    game.reset();
    WallClock::Install(std::make_unique<SystemWallClock>());
  }

  void Script(const std::string& lines) {
    const test::ScriptOutcome o = test::RunScript(*game, lines);
    // ASSERT_EQ returns only from this helper. The calling test goes on after a failed script,
    // already marked as failed.
    ASSERT_EQ(o.status, 0) << o.err;
  }

  // Searches the loaded scenes in order and returns the first match or null, so a name used in two
  // scenes gives the object of the earlier one.
  GameObject* Find(const std::string& name) {
    for (Scene* s : Engine::Get().scenes().loadedScenes())
      for (const auto& root : s->roots())
        if (GameObject* o = FindUnder(*root, name)) return o;
    return nullptr;
  }

  // Every button shown now on the game's own canvases that the strip covers, by name.
  std::vector<std::string> CoveredButtons(const Rect& strip) {
    std::vector<std::string> covered;
    for (Scene* s : Engine::Get().scenes().loadedScenes())
      for (const auto& root : s->roots()) {
        // The adverts' own canvas lies at the strip by design, so its buttons would count as
        // covered.
        if (root->name == "HouseAds") continue;
        for (Button* b : root->GetComponentsInChildren<Button>())
          if (b->gameObject().activeInHierarchy() && Overlap(RectTransform::ScreenRectOf(b->gameObject()), strip))
            covered.push_back(b->gameObject().name);
      }
    return covered;
  }

  std::unique_ptr<Game> game;
};

TEST_F(BannerLayout, TheStripCoversNoControlOnAnyScreen) {
  Script("pref set int firstTime 2\npref set int lvlunlock 3\nstart\nuntil ads shown banner == 1 within 3\n"
         "until scene == 1 within 5\ncall MainMenu DailyRewardBack\nrun 0.1\n");
  GameObject* banner = Find("Banner");
  ASSERT_TRUE(banner);
  // Measured once on the menu and reused for both levels below, which assumes that the strip keeps
  // its place across scene loads.
  const Rect strip = RectTransform::ScreenRectOf(*banner);
  // A strip without height could overlap nothing, and the checks after it would pass without
  // proving anything.
  ASSERT_GT(strip.height(), 0.0f);
  EXPECT_EQ(CoveredButtons(strip), std::vector<std::string>{}) << "main menu";

  // A career level once its controls are up, and the tutorial with its own canvas.
  for (const char* level : {"2", "1"}) {
    // The objective panel has to close before the controls are switched on. PauseButton is then
    // called and a short run lets the layout settle before the buttons are measured.
    Script(std::string("pref set int ModeToPlay 0\nset static MainMenu.levelNumber ") + level +
           "\nload 2\nrun 2\nuntil active **/StartObjectivePanel == false within 12\nrun 0.1\n"
           "call **/HUD ControlsOn\ncall **/HUD PauseButton\nrun 0.1\n");
    EXPECT_EQ(CoveredButtons(strip), std::vector<std::string>{}) << "level " << level;
    Minimap* map = Minimap::current();
    ASSERT_TRUE(map);
    EXPECT_FALSE(Overlap(map->screenRect(), strip)) << "level " << level;
  }
}

TEST_F(BannerLayout, TheTopRowStepsBackWhenTheBannerGoes) {
  Script("pref set int firstTime 2\nstart\nuntil ads shown banner == 1 within 3\nuntil scene == 1 within 5\n"
         "pref set int ModeToPlay 0\nset static MainMenu.levelNumber 2\nload 2\nrun 2\n");
  GameObject* pause = Find("PauseButton");
  ASSERT_TRUE(pause);
  // The top edge while the banner is up. Screen y grows upwards, so after the banner closes a
  // larger value means the button has moved back up.
  const float lowered = RectTransform::ScreenRectOf(*pause).max().y;
  Script("call AdsManager CloseBanner\nrun 0.1\n");
  EXPECT_GT(RectTransform::ScreenRectOf(*pause).max().y, lowered);
  // The inset has to return to exactly zero. A button that only moved part of the way would
  // satisfy the check before this one.
  EXPECT_EQ(Find("HUD")->GetComponent<BannerInset>()->applied, 0.0f);
}

}  // namespace
}  // namespace wr
