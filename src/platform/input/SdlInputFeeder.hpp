#pragma once
// Turns the window's SDL events into input: keyboard keys, mouse motion and wheel, mouse
// buttons, and gamepads through SDL's game-controller layer (left stick -> "Horizontal" /
// "Vertical", right stick -> "Mouse X" / "Mouse Y", both with a dead zone; buttons -> keys
// named "Gamepad ..."). Everything is queued for the next frame (see Input). The window owns
// one feeder and hands it every event it pumps; SDL must be initialised with its
// game-controller subsystem for pads to be opened.

#include <cstdint>
#include <map>

union SDL_Event;
struct _SDL_GameController;

namespace wr {

class SdlInputFeeder {
 public:
  SdlInputFeeder() = default;
  ~SdlInputFeeder();  // closes the pads it opened
  SdlInputFeeder(const SdlInputFeeder&) = delete;
  SdlInputFeeder& operator=(const SdlInputFeeder&) = delete;

  // True when the event was input and has been queued.
  bool Feed(const SDL_Event& event);

 private:
  struct Pad {
    _SDL_GameController* controller = nullptr;  // opened by us; null for a pad we only hear of
    float leftX = 0, leftY = 0;                  // raw stick deflection, -1..1, y down
    float rightX = 0, rightY = 0;
    bool leftTrigger = false, rightTrigger = false;  // past the press threshold
    std::uint32_t buttons = 0;                   // one bit per SDL button held
  };

  bool FeedPadAxis(std::int32_t which, int axis, std::int16_t value);
  bool FeedPadButton(std::int32_t which, int button, bool down);
  void OpenPad(int deviceIndex);
  void ClosePad(std::int32_t which);
  static void QueueSticks(const Pad& pad);

  std::map<std::int32_t, Pad> pads_;  // by joystick instance id
};

}  // namespace wr
