// The input state through the frame: key edges, keyboard axes, several sources at once, motion
// that lasts one frame, the gamepad's dead zone and the SDL events that feed it all.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputBindings.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/SdlInputFeeder.hpp"

namespace wr {
namespace {

// Feeds input from several sources into the shared input state and checks what game code reads
// from it. Queued keys and axes take effect at the next Frame, while SetAxis, AddAxisDelta and
// ReleaseMovement act at once, so the place of each Frame call matters. Key edges and motion last
// one frame; held keys and stick positions stay until changed. The SDL tests add one step in
// front: events go through the feeder, which turns them into the same queued input.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    engine.AddSystem(&system);
  }
  void Frame() { engine.Frame(1.0 / 60); }

  InputSystem system;  // starts the run with nothing held; outlives the engine
  Engine engine;
};

TEST_F(InputTest, KeyboardKeysPushTheMovementAxes) {
  struct Case {
    std::vector<const char*> keys;
    float horizontal, vertical;
  };
  const Case cases[] = {
      {{"W"}, 0, 1},      {{"Up"}, 0, 1},          {{"S"}, 0, -1},     {{"Down"}, 0, -1},
      {{"A"}, -1, 0},     {{"Left"}, -1, 0},       {{"D"}, 1, 0},      {{"Right"}, 1, 0},
      {{"A", "D"}, 0, 0}, {{"W", "Right"}, 1, 1},  {{"W", "Up"}, 0, 1}, {{"Space"}, 0, 0},
  };
  // Opposite keys cancel out, so A with D gives 0, and two keys for the same direction do not add
  // up, so W with Up gives 1 and not 2.
  for (const Case& c : cases) {
    for (const char* k : c.keys) Input::QueueKey(InputSource::Keyboard, k, true);
    Frame();
    EXPECT_EQ(Input::GetAxis(Input::kHorizontal), c.horizontal) << c.keys[0];
    EXPECT_EQ(Input::GetAxis(Input::kVertical), c.vertical) << c.keys[0];
    // The keys are let go and a frame is run so that the next case starts with nothing held.
    for (const char* k : c.keys) Input::QueueKey(InputSource::Keyboard, k, false);
    Frame();
    EXPECT_EQ(Input::GetAxis(Input::kVertical), 0.0f);
  }
}

// A panel that takes the controls lets go of the movement: a key still held down moves nothing
// after it, until the player presses it again; other keys and the touch joystick stay.
TEST_F(InputTest, ReleasedMovementWaitsForAFreshPress) {
  Input::QueueKey(InputSource::Keyboard, "W", true);
  Input::QueueKey(InputSource::Keyboard, "Left Shift", true);
  Input::QueueAxis(InputSource::Gamepad, Input::kHorizontal, 0.8f);
  Frame();
  Input::ReleaseMovement();
  EXPECT_EQ(Input::GetAxis(Input::kVertical), 0.0f);
  EXPECT_EQ(Input::GetAxis(Input::kHorizontal), 0.0f);
  // The forced release reads as a key-up straight away, with no frame in between, although the
  // keyboard has not let go of W.
  EXPECT_TRUE(Input::GetKeyUp("W"));
  EXPECT_TRUE(Input::GetKey("Left Shift"));
  Frame();
  EXPECT_EQ(Input::GetAxis(Input::kVertical), 0.0f) << "the key is still down, but not pressed afresh";
  Input::QueueKey(InputSource::Keyboard, "W", false);
  Frame();
  // ReleaseMovement has already reported this key-up, so the real release must not report a second
  // one.
  EXPECT_FALSE(Input::GetKeyUp("W")) << "its release was told already";
  Input::QueueKey(InputSource::Keyboard, "W", true);
  Frame();
  EXPECT_EQ(Input::GetAxis(Input::kVertical), 1.0f);

  // The touch axis is set directly and survives ReleaseMovement, unlike the gamepad's 0.8 above,
  // which was cleared.
  Input::SetAxis(InputSource::Touch, Input::kVertical, -0.5f);
  Input::ReleaseMovement();
  EXPECT_EQ(Input::GetAxis(Input::kVertical), -0.5f);
}

TEST_F(InputTest, AKeyReadsDownInOneFrameHeldInTheNextAndUpWhenReleased) {
  Input::QueueKey(InputSource::Keyboard, "Space", true);
  EXPECT_FALSE(Input::GetKey("Space")) << "queued input waits for the next frame";
  Frame();
  EXPECT_TRUE(Input::GetKeyDown("Space"));
  EXPECT_TRUE(Input::GetKey("Space"));
  Frame();
  EXPECT_FALSE(Input::GetKeyDown("Space"));
  EXPECT_TRUE(Input::GetKey("Space"));
  Input::QueueKey(InputSource::Keyboard, "Space", false);
  Frame();
  EXPECT_TRUE(Input::GetKeyUp("Space"));
  EXPECT_FALSE(Input::GetKey("Space"));
  Frame();
  EXPECT_FALSE(Input::GetKeyUp("Space"));
}

TEST_F(InputTest, ATapBetweenTwoFramesIsSeenDownForOneFrameThenUp) {
  Input::QueueKey(InputSource::Keyboard, "Space", true);
  Input::QueueKey(InputSource::Keyboard, "Space", false);
  // Both edges arrive before the same frame, so the release is put off to the next one. If they
  // cancelled out, a quick tap would be lost.
  Frame();
  EXPECT_TRUE(Input::GetKeyDown("Space"));
  EXPECT_TRUE(Input::GetKey("Space"));
  Frame();
  EXPECT_TRUE(Input::GetKeyUp("Space"));
  EXPECT_FALSE(Input::GetKey("Space"));
}

TEST_F(InputTest, AKeyHeldByTwoSourcesStaysHeldUntilBothLetGo) {
  Input::QueueKey(InputSource::Keyboard, "W", true);
  Input::QueueKey(InputSource::Console, "W", true);
  Frame();
  Input::QueueKey(InputSource::Keyboard, "W", false);
  Frame();
  // Each source holds the key separately, so the keyboard's release gives no key-up while the
  // console still holds W.
  EXPECT_TRUE(Input::GetKey("W"));
  EXPECT_FALSE(Input::GetKeyUp("W"));
  Input::ReleaseSource(InputSource::Console);
  Frame();
  EXPECT_TRUE(Input::GetKeyUp("W"));
  EXPECT_EQ(Input::GetAxis(Input::kVertical), 0.0f);
}

TEST_F(InputTest, TheSourceFarthestFromZeroGivesTheAxis) {
  Input::SetAxis(InputSource::Touch, Input::kHorizontal, 0.3f);
  Input::QueueAxis(InputSource::Gamepad, Input::kHorizontal, -0.5f);
  Frame();
  // The values are compared by size without their sign: 0.5 beats 0.3, and the winner keeps its
  // minus sign. The sources are not added, which would give -0.2.
  EXPECT_FLOAT_EQ(Input::GetAxis(Input::kHorizontal), -0.5f);
  Input::SetAxis(InputSource::Gamepad, Input::kHorizontal, 0.0f);  // stick let go: the joystick shows again
  EXPECT_FLOAT_EQ(Input::GetAxis(Input::kHorizontal), 0.3f);
  Input::SetAxis(InputSource::Console, Input::kHorizontal, 4.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis(Input::kHorizontal), 1.0f) << "movement axes stay within -1..1";
  Input::SetAxis(InputSource::Console, Input::kMouseX, 4.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis(Input::kMouseX), 4.0f) << "look axes are unbounded";
}

TEST_F(InputTest, MotionCountsForOneFrameAndAddsUpWithinIt) {
  Input::QueueKey(InputSource::Mouse, "Mouse Right", true);  // the mouse looks only while asked to
  Input::QueueAxisDelta(InputSource::Mouse, Input::kMouseX, 0.5f);
  Input::QueueAxisDelta(InputSource::Mouse, Input::kMouseX, 0.25f);
  Frame();
  // Movements within a frame add up, 0.5 + 0.25 = 0.75, where a plain axis value would replace the
  // one before.
  EXPECT_FLOAT_EQ(Input::GetAxis(Input::kMouseX), 0.75f);
  Input::AddAxisDelta(InputSource::Touch, Input::kMouseY, -0.2f);  // a look-area drag inside the frame
  EXPECT_FLOAT_EQ(Input::GetAxis(Input::kMouseY), -0.2f);
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis(Input::kMouseX), 0.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis(Input::kMouseY), 0.0f);
}

TEST_F(InputTest, TheMouseLooksOnlyWithTheRightButtonOrThePointerLocked) {
  struct Case {
    const char* what;
    const char* button;  // held while the mouse moves, or null
    bool locked;
    float reads;
  };
  for (const Case c : {Case{"bare", nullptr, false, 0}, Case{"right button", "Mouse Right", false, 0.5f},
                       Case{"left button", "Mouse Left", false, 0}, Case{"locked", nullptr, true, 0.5f}}) {
    // The input state is shared, so each case clears the keys and axes of the one before. The lock
    // is set after the reset because Reset also turns it off.
    Input::Reset();
    Input::SetPointerLocked(c.locked);
    if (c.button) Input::QueueKey(InputSource::Mouse, c.button, true);
    Input::QueueAxisDelta(InputSource::Mouse, Input::kMouseX, 0.5f);
    Input::QueueAxis(InputSource::Gamepad, Input::kMouseY, 0.25f);  // the stick always looks
    Frame();
    // Motion and level are read separately: the mouse's 0.5 is movement that depends on the button
    // or the lock, while the stick's 0.25 is a position that counts in all four cases.
    EXPECT_FLOAT_EQ(Input::GetAxisMotion(Input::kMouseX), c.reads) << c.what;
    EXPECT_FLOAT_EQ(Input::GetAxisLevel(Input::kMouseY), 0.25f) << c.what;
  }
  Input::Reset();
  EXPECT_FALSE(Input::pointerLocked());
}

TEST_F(InputTest, AnUnknownAxisReadsZeroAndIsLoggedOnce) {
  EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
  EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
  int lines = 0;
  // Each comparison adds 1 for a matching line and 0 otherwise. SetUp cleared the log, so only
  // lines from this test are counted.
  for (const std::string& l : Log::Lines()) lines += l.find("'Jump' is not an input axis") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST(StickDeadZone, IgnoresSmallDeflectionsAndRescalesTheRest) {
  struct Case {
    StickValue raw;
    StickValue expected;
  };
  const Case cases[] = {
      {{0.0f, 0.0f}, {0.0f, 0.0f}},    {{0.1f, -0.1f}, {0.0f, 0.0f}}, {{0.2f, 0.0f}, {0.0f, 0.0f}},
      {{0.6f, 0.0f}, {0.5f, 0.0f}},    {{0.0f, -1.0f}, {0.0f, -1.0f}}, {{0.6f, 0.8f}, {0.6f, 0.8f}},
      {{-0.36f, -0.48f}, {-0.3f, -0.4f}},  // length 0.6 -> 0.5, direction kept
      {{1.0f, 1.0f}, {0.70710677f, 0.70710677f}},  // a square gate's corner is clamped to 1
  };
  for (const Case& c : cases) {
    // The dead zone works on the stick's length, not on each axis: (0.1, -0.1) has length 0.14 and
    // gives zero, as does exactly 0.2. Beyond that the length is rescaled as (length - 0.2) / 0.8,
    // so 0.6 becomes 0.5 and 1 stays 1.
    const StickValue v = ApplyDeadZone(c.raw, 0.2f);
    EXPECT_NEAR(v.x, c.expected.x, 1e-5f) << c.raw.x << "," << c.raw.y;
    EXPECT_NEAR(v.y, c.expected.y, 1e-5f) << c.raw.x << "," << c.raw.y;
  }
}

class SdlFeederTest : public InputTest {
 protected:
  SDL_Event Key(SDL_Keycode sym, bool down) {
    // Zeroing the event leaves its repeat field at 0, so it counts as a fresh press unless a test
    // sets that field.
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    return e;
  }
  SDL_Event PadAxis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    // The device number must match the one in the button and removal events, so that unplugging
    // device 3 releases what these events set.
    e.caxis.which = 3;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
  }
  SdlInputFeeder feeder;
};

TEST_F(SdlFeederTest, KeysMouseAndWheelBecomeKeysAndAxes) {
  feeder.Feed(Key(SDLK_w, true));
  feeder.Feed(Key(SDLK_LEFT, true));
  feeder.Feed(Key(SDLK_LSHIFT, true));
  feeder.Feed(Key(SDLK_LCTRL, true));
  feeder.Feed(Key(SDLK_ESCAPE, true));
  SDL_Event press{};  // the mouse's motion looks while its right button is held
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_RIGHT;
  // The button press is fed before the motion because mouse movement counts for looking only while
  // the right button is held or the pointer is locked.
  feeder.Feed(press);
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.xrel = 10;
  motion.motion.yrel = 5;
  feeder.Feed(motion);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.preciseY = 2.0f;
  feeder.Feed(wheel);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown("W"));
  EXPECT_TRUE(Input::GetKeyDown(keys::kMouseRight));
  for (std::string_view k : {keys::kLeftShift, keys::kLeftControl, keys::kEscape}) EXPECT_TRUE(Input::GetKeyDown(k)) << k;
  EXPECT_EQ(Input::GetAxis(Input::kVertical), 1.0f);
  EXPECT_EQ(Input::GetAxis(Input::kHorizontal), -1.0f);
  // Ten units of movement read as 1.0, a factor of 0.1. The vertical factor is -0.1, so 5 down
  // reads -0.5, and two wheel steps read 0.2.
  EXPECT_FLOAT_EQ(Input::GetAxis(Input::kMouseX), 1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis(Input::kMouseY), -0.5f) << "moving down the screen looks down";
  EXPECT_FLOAT_EQ(Input::GetAxis(Input::kMouseScrollWheel), 0.2f);
  SDL_Event repeat = Key(SDLK_w, true);
  repeat.key.repeat = 1;
  feeder.Feed(repeat);
  Frame();
  EXPECT_FALSE(Input::GetKeyDown("W")) << "auto-repeat is not a new press";
  EXPECT_FLOAT_EQ(Input::GetAxis(Input::kMouseX), 0.0f);
}

TEST_F(SdlFeederTest, GamepadSticksPassTheDeadZoneAndButtonsBecomeKeys) {
  // SDL reports a stick pushed up as negative, so the feeder must flip the sign for forward to
  // read +1.
  feeder.Feed(PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768));  // pushed fully forward
  // 3000 of 32767 is about 0.09, inside the dead zone of 0.2, so it must read exactly 0.
  feeder.Feed(PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 3000));   // resting noise
  SDL_Event button{};
  button.type = SDL_CONTROLLERBUTTONDOWN;
  button.cbutton.which = 3;
  button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  feeder.Feed(button);
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis(Input::kVertical), 1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis(Input::kMouseX), 0.0f);
  EXPECT_TRUE(Input::GetKeyDown("Gamepad A"));
  // The stick is first brought back to centre on this axis. Its two axes share one length, so a
  // leftover forward push would change the 0.5 expected below.
  feeder.Feed(PadAxis(SDL_CONTROLLER_AXIS_LEFTY, 0));
  feeder.Feed(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 19661));  // 0.6 -> 0.5
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis(Input::kVertical), 0.0f);
  EXPECT_NEAR(Input::GetAxis(Input::kHorizontal), 0.5f, 1e-4f);
  // Unplugged: whatever it held lets go.
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = 3;
  // No button-up or centring event is sent; the removal alone must reset the axis and produce the
  // key-up.
  feeder.Feed(removed);
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis(Input::kHorizontal), 0.0f);
  EXPECT_TRUE(Input::GetKeyUp("Gamepad A"));
}

}  // namespace
}  // namespace wr
