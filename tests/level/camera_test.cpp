// The follow camera's look input: what turns it (and what must not), the same turn at any frame
// rate, and the pitch it keeps.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "level/manager.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/MemoryPrefs.hpp"
#include "platform/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Joystick.hpp"
#include "platform/ui/LookArea.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/UiSystem.hpp"
#include "state/SavedKeys.hpp"

namespace wr {
namespace {

constexpr float kSensitivity = 2.5f;  // degrees per look unit, the stored default

// Tests queue input, run frames and read the result from the camera's yaw `vx` and pitch `vy`.
// Queued input takes effect in a later frame, so a check made right after queueing still sees the
// old angles.
class FollowCamera : public ::testing::Test {
 public:  // the case tables drive the fixture
  FollowCamera() {
    Screen::SetSize(1920, 1080);  // the canvas's reference size: a pixel is a canvas unit
    engine.AddSystem(&input);
    engine.AddSystem(&ui);
    BuildHud();
    BuildRig();
    engine.Frame(1.0 / 60);  // the spawner starts and spawns
  }

  // The HUD's arrangement: the look area under everything, a stick bottom-left, a button right.
  void BuildHud() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* look = Box(canvas, "LookArea", 0, 0, 1920, 1080);
    look->AddComponent<Image>()->color = Color::Clear();
    look->AddComponent<LookArea>();
    Box(canvas, "JoyStick", 100, 100, 300, 300)->AddComponent<Image>()->gameObject().AddComponent<Joystick>();
    Box(canvas, "Claw", 1600, 100, 200, 200)->AddComponent<Image>()->gameObject().AddComponent<Button>();
  }
  static GameObject* Box(GameObject* parent, const std::string& name, float x, float y, float w, float h) {
    GameObject* o = GameObject::Create(name, parent);
    // With the canvas at its reference size these are plain pixels: the stick covers 100 to 400 on
    // both axes.
    o->AddComponent<RectTransform>()->Place({0, 0}, {w, h}, {x, y});
    return o;
  }
  void BuildRig() {
    BuildScope scope;
    GameObject* rig = GameObject::Create("Rig");
    // The rig stays inactive while it is put together, so the manager comes alive with its
    // CollectionList already filled.
    rig->SetActive(false);
    camera = GameObject::Create("Camera", rig)->AddComponent<manager>();
    // A bare object will do as the creature, since these tests read the look angles and not where
    // the camera stands.
    camera->CollectionList.push_back([](const glm::vec3& p, const glm::quat& r) {
      GameObject* c = GameObject::Create("Creature");
      c->transform().SetPositionAndRotation(p, r);
      return c;
    });
    rig->SetActive(true);
  }

  // Runs `frames` frames of `dt`, calling `each` before every one (to queue its input).
  void Run(int frames, double dt, const std::function<void(int)>& each = {}) {
    for (int i = 0; i < frames; ++i) {
      if (each) each(i);
      engine.Frame(dt);
    }
  }
  // The yaw turned by what `feed` does, once the camera has spent all of it.
  float TurnOf(const std::function<void()>& feed) {
    // Read before `feed`, because some gestures run frames of their own and the turn made in those
    // must count too.
    const float before = camera->vx;
    feed();
    Run(6, 1.0 / 60);
    return camera->vx - before;
  }
  void Pointer(PointerEvent::Kind kind, glm::vec2 p, int id = 0) { ui.QueuePointer(kind, p, id); }
  // A frame runs after the press and after the move, so each is handled separately. The release is
  // merely queued: the caller has to run another frame to deliver it, as TurnOf does.
  void Drag(glm::vec2 from, float dx) {
    Pointer(PointerEvent::Kind::Down, from);
    Run(1, 1.0 / 60);
    Pointer(PointerEvent::Kind::Move, from + glm::vec2(dx, 0));
    Run(1, 1.0 / 60);
    Pointer(PointerEvent::Kind::Up, from + glm::vec2(dx, 0));
  }
  void MouseMotion(float axisUnits) { Input::QueueAxisDelta(InputSource::Mouse, Input::kMouseX, axisUnits); }

  InputSystem input;
  UiSystem ui;
  // Declared after the systems it was given, so it is destroyed before them and never holds a
  // pointer to a dead one.
  Engine engine;
  manager* camera = nullptr;
};

TEST_F(FollowCamera, TurnsOnlyForTheLookGestures) {
  struct Case {
    const char* what;
    std::function<void(FollowCamera&)> feed;
    float turn;  // degrees of yaw
  };
  // The start points follow from BuildHud's boxes: (250, 250) is on the stick, (1700, 200) on the
  // button, and (960, 700) on neither, which leaves the look area. There a drag of 100 pixels is
  // 10 look units, so 25 degrees.
  const Case cases[] = {
      {"a bare mouse moving to a button", [](FollowCamera& f) { f.MouseMotion(40); }, 0},
      {"the mouse with the right button held",
       [](FollowCamera& f) {
         Input::QueueKey(InputSource::Mouse, "Mouse Right", true);
         f.MouseMotion(4);
         f.Run(1, 1.0 / 60);
         // The release and the 40 units after it reach the same frame, so their order within the
         // queue matters. The expected turn is 4 * 2.5 = 10 degrees; counting the late motion as
         // well would give 110.
         Input::QueueKey(InputSource::Mouse, "Mouse Right", false);
         f.MouseMotion(40);  // after the release: nothing
       },
       4 * kSensitivity},
      {"a drag that starts on the joystick", [](FollowCamera& f) { f.Drag({250, 250}, 300); }, 0},
      {"a drag that starts on a button", [](FollowCamera& f) { f.Drag({1700, 200}, -300); }, 0},
      {"a drag that starts on empty screen", [](FollowCamera& f) { f.Drag({960, 700}, 100); },
       100 * 0.1f * kSensitivity},
      {"the mouse with the pointer locked",
       [](FollowCamera& f) {
         Input::SetPointerLocked(true);
         f.MouseMotion(-6);
       },
       -6 * kSensitivity},
  };
  for (const Case& c : cases) {
    // The lock is shared state that outlives a case, and a locked pointer turns the camera with no
    // button held.
    Input::SetPointerLocked(false);
    EXPECT_NEAR(TurnOf([&] { c.feed(*this); }), c.turn, 1e-3f) << c.what;
  }
}

TEST_F(FollowCamera, TheSameGestureTurnsAsFarAtAnyFrameRate) {
  // One second of a steady mouse sweep (40 look units) or of a half-pushed right stick.
  struct Gesture {
    const char* what;
    std::function<void(int frames)> start;  // queued before each frame
    std::function<void()> end;
  };
  const Gesture gestures[] = {
      {"mouse sweep",
       [](int frames) {
         Input::QueueKey(InputSource::Mouse, "Mouse Right", true);
         // The sweep is split over the frames, 2 units each at 20 and about 0.28 at 144, so both
         // rates add up to 40 units, or 100 degrees.
         Input::QueueAxisDelta(InputSource::Mouse, Input::kMouseX, 40.0f / static_cast<float>(frames));
       },
       [] { Input::QueueKey(InputSource::Mouse, "Mouse Right", false); }},
      {"stick", [](int) { Input::QueueAxis(InputSource::Gamepad, Input::kMouseX, 0.5f); },
       [] { Input::QueueAxis(InputSource::Gamepad, Input::kMouseX, 0); }},
  };
  for (const Gesture& g : gestures) {
    float turns[2] = {};
    const int rates[2] = {20, 144};
    for (int i = 0; i < 2; ++i) {
      const float before = camera->vx;
      // As many frames as the rate, each one over the rate long: one second of play either way.
      Run(rates[i], 1.0 / rates[i], [&](int) { g.start(rates[i]); });
      g.end();
      Run(6, 1.0 / 60);
      turns[i] = camera->vx - before;
    }
    EXPECT_NEAR(turns[0], turns[1], 0.01f * std::abs(turns[0])) << g.what;
    // Two turns of zero would pass the comparison above, so the gesture must also have turned the
    // camera noticeably.
    EXPECT_GT(std::abs(turns[0]), 30.0f) << g.what;
  }
}

TEST_F(FollowCamera, PitchStaysBetweenTwentyAndThirtyDegreesEitherWay) {
  for (const bool inverted : {false, true}) {
    camera->InvertYAxis = inverted;
    // Midway between the limits, so the single unit's 2.5 degrees lands on 27.5 or 22.5 without
    // being clamped.
    camera->vy = 25;
    Input::QueueAxisDelta(InputSource::Console, Input::kMouseY, 1);
    Run(2, 1.0 / 60);
    EXPECT_FLOAT_EQ(camera->vy, inverted ? 25 - kSensitivity : 25 + kSensitivity) << inverted;
    for (const float push : {1000.0f, -1000.0f}) {
      Input::QueueAxisDelta(InputSource::Console, Input::kMouseY, push);
      Run(2, 1.0 / 60);
      // Inversion swaps the ends: a push of 1000 stops at 30 normally and at 20 when inverted.
      EXPECT_FLOAT_EQ(camera->vy, (push > 0) != inverted ? 30.0f : 20.0f) << inverted << " " << push;
    }
  }
}

TEST_F(FollowCamera, TheStoredLookSpeedIsUsedWithinItsLimits) {
  struct Case {
    float stored;
    float used;
  };
  // Values out of range come back as the nearer limit. NaN needs its own handling, since it
  // compares false with both limits and would slip through a plain clamp; it yields the default.
  for (const Case c : {Case{4.0f, 4.0f}, Case{100.0f, keys::kLookSensitivityMax}, Case{-1.0f, keys::kLookSensitivityMin},
                       Case{std::nanf(""), keys::kLookSensitivityDefault}}) {
    Prefs::Current().SetFloat(keys::kLookSensitivity, c.stored);
    EXPECT_FLOAT_EQ(keys::ReadLookSensitivity(Prefs::Current()), c.used) << c.stored;
  }
}

TEST_F(FollowCamera, EscapeLocksThePointerAndAPauseGivesItBack) {
  Input::QueueKey(InputSource::Keyboard, "Escape", true);
  Run(1, 1.0 / 60);
  EXPECT_TRUE(Input::pointerLocked());
  Input::QueueKey(InputSource::Keyboard, "Escape", false);
  Run(1, 1.0 / 60);
  // Letting go of the key must not undo the lock its press made.
  EXPECT_TRUE(Input::pointerLocked());
  Time::SetTimeScale(0);
  Run(1, 1.0 / 60);
  EXPECT_FALSE(Input::pointerLocked());
  Time::SetTimeScale(1);
  // Locked again by hand so that switching off the rig has something to release. No frame runs
  // before the check: the release happens during SetActive.
  Input::SetPointerLocked(true);
  camera->gameObject().parent()->SetActive(false);
  EXPECT_FALSE(Input::pointerLocked());
}

}  // namespace
}  // namespace wr
