// The console's user-interface words against a headless game: presses through the pointer
// route, sliders, typing, the read-outs, and the faults a script gets for widgets a player
// could not operate.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Game.hpp"
#include "platform/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

#include "ScriptRunner.hpp"

namespace wr {
namespace {

// Places the element by its parent's bottom-left corner, with x, y, w and h in canvas units.
// Nested boxes add up: Grouped at 0 inside Panel at 1000 starts at x = 1000.
GameObject* Box(GameObject* parent, const std::string& name, float x, float y, float w, float h) {
  GameObject* o = GameObject::Create(name, parent);
  o->AddComponent<RectTransform>()->Place({0, 0}, {w, h}, {x, y});
  return o;
}

// Builds one canvas holding a widget for each situation the scripts meet. The buttons stand in a
// row along the bottom edge, 100 units square, and the other widgets are stacked from y = 500 up,
// clear of Curtain and Panel, so that only Covered has something lying over it.
class UiConsole : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::Reset();
    std::string error;
    game = Game::Create(GameOptions{}, error);
    // A fatal failure here also keeps the test body from running, so no script ever gets a null
    // game.
    ASSERT_TRUE(game) << error;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    // Play is the only button with a listener, so `plays` counts clicks on it alone.
    Button(canvas, "Play", 0)->onClick.AddListener([this] { ++plays; });
    Button(canvas, "Hidden", 200)->gameObject().SetActive(false);
    Button(canvas, "Locked", 400)->interactable = false;
    Button(canvas, "Covered", 600);
    // Made after Covered, so it lies on top. It spans x 550 to 850, which takes in all of Covered
    // (600 to 700) but stops short of Locked (400 to 500).
    Box(canvas, "Curtain", 550, 0, 300, 300)->AddComponent<Image>();
    GameObject* panel = Box(canvas, "Panel", 1000, 0, 400, 400);
    // Grouped keeps its own interactable flag on; the group above it is what blocks it.
    panel->AddComponent<CanvasGroup>()->interactable = false;
    Button(panel, "Grouped", 0);

    GameObject* volume = Box(canvas, "Volume", 0, 500, 600, 40);
    volume->AddComponent<Image>();
    volume->AddComponent<Slider>();
    GameObject* name = Box(canvas, "Name", 0, 600, 600, 80);
    name->AddComponent<Image>();
    // The limit cuts "Lionheart the Great" to its first eight characters, "Lionhear".
    name->AddComponent<InputField>()->SetCharacterLimit(8);
    GameObject* bar = Box(canvas, "Bar", 0, 700, 600, 20);
    auto* fill = bar->AddComponent<Image>();
    fill->fillMethod = FillMethod::Horizontal;
    fill->SetFillAmount(0.5f);
    Box(canvas, "Title", 0, 800, 600, 80)->AddComponent<Text>()->SetText("TIME's UP");
  }
  void TearDown() override { game.reset(); }

  // Inside the fixture this name hides the widget class, hence the qualified wr::Button for the
  // type.
  wr::Button* Button(GameObject* parent, const std::string& name, float x) {
    GameObject* o = Box(parent, name, x, 0, 100, 100);
    o->AddComponent<Image>();
    return o->AddComponent<wr::Button>();
  }

  using Outcome = test::ScriptOutcome;
  // Runs on the fixture's one game, so changes made by a script stay for later calls in the same
  // test.
  Outcome Run(const std::string& script) { return test::RunScript(*game, script); }

  std::unique_ptr<Game> game;
  int plays = 0;
};

TEST_F(UiConsole, OperatesAndReadsWidgets) {
  const Outcome o = Run(
      "press Canvas/Play\n"
      "press Canvas/Play\n"
      "expect interactable Canvas/Play == true\n"
      "expect interactable Canvas/Locked == false\n"
      "expect interactable Canvas/Panel/Grouped == false\n"
      "slide Canvas/Volume 0.25\n"
      "expect slider Canvas/Volume == 0.25\n"
      "slide Canvas/Volume 7\n"
      "expect slider Canvas/Volume == 1\n"
      "type Canvas/Name \"Leo\"\n"
      "type Canvas/Name \"Lionheart the Great\"\n"
      "expect text Canvas/Name == \"Lionhear\"\n"
      "type Canvas/Name \"\"\n"
      "expect text Canvas/Name == \"\"\n"
      "expect fill Canvas/Bar == 0.5\n"
      "expect text Canvas/Title == \"TIME's UP\"\n"
      "expect rect Canvas/Bar == [0, 700, 600, 20]\n"
      "set Canvas/Locked interactable true\n"
      "press @Button\n"
      "set Canvas/Curtain raycastTarget false\n"
      "press Canvas/Covered\n"
      "expect field Canvas/Panel alpha == 1\n"
      "pointer down 50 50\n"
      "pointer up 50 50 0\n"
      "frames 1\n");
  EXPECT_EQ(o.status, 0) << o.err << o.out;
  // Two presses by path, one through @Button and one pointer pair at (50, 50), the middle of Play,
  // make 4. Covered adds nothing.
  EXPECT_EQ(plays, 4);
}

TEST_F(UiConsole, RefusesWhatAPlayerCouldNotPress) {
  struct Case {
    const char* line;
    const char* message;
  };
  // Messages are matched as substrings, so a row may give just the telling part. In the UTF-8 row,
  // \xC3 opens a two-byte character but a plain 'o' follows; counting from 0, the bad byte is
  // number 2.
  const Case cases[] = {
      {"press Canvas/Hidden", "press Canvas/Hidden: it is hidden"},
      {"press Canvas/Locked", "press Canvas/Locked: it is not interactable"},
      {"press Canvas/Covered", "press Canvas/Covered: it is covered by 'Canvas/Curtain'"},
      {"press Canvas/Panel/Grouped", "a canvas group above it is not interactable"},
      {"press Canvas/Title", "press Canvas/Title: there is no button on that object"},
      {"press Canvas/Nothing", "bad path 'Canvas/Nothing'"},
      {"slide Canvas/Volume many", "usage: slide PATH VALUE"},
      {"slide Canvas/Volume nan", "usage: slide PATH VALUE"},
      {"type Canvas/Name \"Le\xC3o\"", "type Canvas/Name: the text is not valid UTF-8 (byte 2)"},
      {"print fill Canvas/Title", "fill Canvas/Title: there is no image on that object"},
      {"print text Canvas", "text Canvas: there is no Text or InputField on that object"},
      {"pointer press 1 2", "usage: pointer down|move|up X Y [ID]"},
      {"pointer up 1 2 0.5", "usage: pointer down|move|up X Y [ID]"},
  };
  // One script per line, so that each fault gets its own status and message.
  for (const Case& c : cases) {
    const Outcome o = Run(std::string(c.line) + "\n");
    EXPECT_EQ(o.status, 2) << c.line;
    EXPECT_NE(o.err.find(c.message), std::string::npos) << c.line << " said: " << o.err;
  }
  EXPECT_EQ(plays, 0);
}

}  // namespace
}  // namespace wr
