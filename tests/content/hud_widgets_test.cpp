// The play screen's moving parts: a reward that counts up while the game keeps the true value,
// a bar's trail that holds and then drains, a panel that clears the controls, and the tutorial's
// buttons lying exactly on the HUD's, on a wide and a very wide screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Game.hpp"
#include "content/ui/HudMotion.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/Time.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/Text.hpp"

namespace wr {
namespace {

// Builds small object trees by hand, or starts the real game, and checks what the interface shows
// after a counted number of frames. The widget tests share one pattern: wire the components inside
// a BuildScope, leave the scope, change the source object, run frames, and read the result. Time
// moves in fixed steps of a sixtieth of a second, so the holds, drains and counts do not depend on
// the speed of the machine. The layout test runs the game until the play scene is active, then
// compares screen rectangles at two screen sizes.
void RunSeconds(Engine& engine, double seconds) {
  // Adding 0.5 rounds to the nearest whole frame, so a product just under a whole number does not
  // lose one: 0.05 s gives 3 frames and 1.0 / 60 gives one.
  for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engine.Frame(1.0 / 60);
}

TEST(CountUp, CountsToTheValueAndOnToTheNextWhileTheSourceKeepsIt) {
  Engine engine;
  Text* source = nullptr;
  Text* shown = nullptr;
  GameObject* panel = nullptr;
  {
    BuildScope scope;
    panel = GameObject::Create("Panel");
    source = GameObject::Create("Reward", panel)->AddComponent<Text>();
    // The counter sits under the reward it reads, so opening the panel brings both into play
    // together.
    GameObject* counter = GameObject::Create("Counter", &source->gameObject());
    shown = counter->AddComponent<Text>();
    auto* count = counter->AddComponent<CountUp>();
    count->source = source;
    count->seconds = 1.0f;
    source->SetText("600");
    // The panel starts closed, so no counting time passes before the test opens it.
    panel->SetActive(false);
  }
  panel->SetActive(true);
  // After 0.3 s of a 1 s count the number must be on its way, neither still at 0 nor already at
  // 600.
  RunSeconds(engine, 0.3);
  const int early = std::stoi(shown->text());
  EXPECT_GT(early, 0);
  EXPECT_LT(early, 600);
  RunSeconds(engine, 1.0);
  EXPECT_EQ(shown->text(), "600");
  source->SetText("1200");  // a doubled reward counts on from where it stood
  // A count begun again from 0 would have to pass 600 within 0.2 s to meet the lower bound, so
  // this tells counting on from starting over.
  RunSeconds(engine, 0.2);
  const int between = std::stoi(shown->text());
  EXPECT_GT(between, 600);
  EXPECT_LT(between, 1200);
  RunSeconds(engine, 1.0);
  EXPECT_EQ(shown->text(), "1200");
  EXPECT_EQ(source->text(), "1200");
  source->SetText("TIME's UP");  // words are shown as they are
  RunSeconds(engine, 0.05);
  EXPECT_EQ(shown->text(), "TIME's UP");
}

TEST(BarTrail, HoldsAfterAHitThenDrainsToTheBarAndJumpsUpWithIt) {
  Engine engine;
  Image* bar = nullptr;
  Image* trail = nullptr;
  {
    BuildScope scope;
    GameObject* back = GameObject::Create("Bar");
    trail = GameObject::Create("Trail", back)->AddComponent<Image>();
    bar = GameObject::Create("Fill", back)->AddComponent<Image>();
    auto* follow = trail->gameObject().AddComponent<BarTrail>();
    follow->target = bar;
    // With these values a fall from 1.0 to 0.4 is held for 0.3 s and then drains 0.6 at 0.5 per
    // second, about 1.2 s. The checks come 0.2, 0.7 and 2.2 s after the hit: during the hold,
    // partway down near 0.8, and after the end.
    follow->hold = 0.3f;
    follow->drainPerSecond = 0.5f;
  }
  // A few frames with the bar still full let the trail settle at 1.0 before the hit.
  RunSeconds(engine, 0.1);
  bar->SetFillAmount(0.4f);
  RunSeconds(engine, 0.2);
  EXPECT_FLOAT_EQ(trail->fillAmount(), 1.0f) << "the lost share stays in view for a moment";
  RunSeconds(engine, 0.5);
  EXPECT_LT(trail->fillAmount(), 1.0f);
  EXPECT_GT(trail->fillAmount(), 0.4f);
  RunSeconds(engine, 1.5);
  EXPECT_FLOAT_EQ(trail->fillAmount(), 0.4f);
  bar->SetFillAmount(0.9f);  // healing shows at once
  // One frame is all the trail gets, so a rise that was held or eased like a fall would not pass.
  RunSeconds(engine, 1.0 / 60);
  EXPECT_FLOAT_EQ(trail->fillAmount(), 0.9f);
}

TEST(HideWhileShown, ClearsItsTargetsEachTimeThePanelOpens) {
  Engine engine;
  GameObject *panel = nullptr, *stick = nullptr, *buttons = nullptr;
  {
    BuildScope scope;
    stick = GameObject::Create("Stick");
    buttons = GameObject::Create("Buttons");
    panel = GameObject::Create("Panel");
    auto* hide = panel->AddComponent<HideWhileShown>();
    // The empty reference at the end checks that a target which is not there does not stop the
    // others from being hidden.
    hide->targets = {Ref<GameObject>(stick), Ref<GameObject>(buttons), Ref<GameObject>()};
    panel->SetActive(false);
  }
  // Creating the panel and closing it during the build must leave the targets alone; it is the
  // later opening that hides them.
  EXPECT_TRUE(stick->activeSelf());
  panel->SetActive(true);
  EXPECT_FALSE(stick->activeSelf());
  EXPECT_FALSE(buttons->activeSelf());
  panel->SetActive(false);
  // The stick is switched on by hand, so the second opening has something to hide and the check
  // cannot pass on the state left by the first.
  stick->SetActive(true);
  panel->SetActive(true);
  EXPECT_FALSE(stick->activeSelf());
}

// The tutorial teaches the HUD's controls where the HUD has them: each of its buttons (and the
// ring round it) sits on the HUD button of the same role.
TEST(HudLayout, TutorialButtonsLieOnTheHudButtons) {
  GameOptions options;
  options.playMode = 0;
  options.playLevel = 1;
  std::string error;
  auto game = Game::Create(options, error);
  ASSERT_TRUE(game) << error;
  game->Start();
  // Loading takes a number of frames that is not fixed, so the loop gives it up to 1200, which is
  // 20 s at 60 a second, and stops as soon as the play scene is active. The assertion after it
  // tells arrival from running out of frames.
  for (int i = 0; i < 60 * 20 && Engine::Get().scenes().activeScene()->buildIndex() != 2; ++i) game->Frame();
  ASSERT_EQ(Engine::Get().scenes().activeScene()->buildIndex(), 2);
  GameObject* hud = nullptr;
  GameObject* tutorial = nullptr;
  for (const auto& root : Engine::Get().scenes().activeScene()->roots()) {
    if (root->name == "HUD") hud = root.get();
    // The HUD is matched as a root by name, but the tutorial canvas is looked for below every
    // root, as it may be nested deeper.
    if (GameObject* t = root->FindDescendant("TutorialCanvas")) tutorial = t;
  }
  ASSERT_TRUE(hud && tutorial);
  const std::pair<const char*, const char*> pairs[] = {{"AttackButton", "TutorialClawButton"},
                                                       {"FireButton", "TutorialFireButton"},
                                                       {"JumpButton", "TutorialJumpButton"},
                                                       {"FlyButton", "TutorialFlyButton"},
                                                       {"EatButton", "TutorialEatButton"},
                                                       {"JoyStick", "TutorialJoystick"}};
  // The shapes are 16:9 and 20:9, so two layouts that agree on one by chance but scale or anchor
  // differently come apart on the other.
  for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{800, 360}}) {
    Screen::SetSize(w, h);
    for (const auto& [hudName, lessonName] : pairs) {
      SCOPED_TRACE(std::string(lessonName) + " at " + std::to_string(w) + " x " + std::to_string(h));
      GameObject* a = hud->FindDescendant(hudName);
      GameObject* b = tutorial->FindDescendant(lessonName);
      ASSERT_TRUE(a && b);
      const Rect ra = RectTransform::ScreenRectOf(*a), rb = RectTransform::ScreenRectOf(*b);
      EXPECT_NEAR(ra.center().x, rb.center().x, 0.5f);
      EXPECT_NEAR(ra.center().y, rb.center().y, 0.5f);
      EXPECT_NEAR(ra.width(), rb.width(), 0.5f);
      // A lesson button without an object named after it plus "Circle" skips the ring checks.
      if (GameObject* ring = tutorial->FindDescendant(std::string(lessonName) + "Circle")) {
        const Rect rr = RectTransform::ScreenRectOf(*ring);
        EXPECT_NEAR(rr.center().x, ra.center().x, 0.5f);
        EXPECT_NEAR(rr.center().y, ra.center().y, 0.5f);
        // The ring shares the button's centre but must be wider, or it would be hidden behind the
        // button or cut across it.
        EXPECT_GT(rr.width(), ra.width());
      }
    }
  }
}

}  // namespace
}  // namespace wr
