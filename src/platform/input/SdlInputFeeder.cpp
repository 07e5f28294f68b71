/*
 * Translates SDL events into queued Input calls; nothing here changes the current frame's
 * readings. Feed handles keyboard, mouse and focus events itself and passes gamepad events to
 * helpers that keep a Pad record per joystick instance. That record remembers stick positions,
 * because each SDL axis event carries one axis while the dead zone needs two, and held buttons and
 * triggers, so that ClosePad can release them when the pad goes away.
 */
#include "platform/input/SdlInputFeeder.hpp"

#include <SDL.h>

#include <array>
#include <string>

#include "platform/Log.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputBindings.hpp"

namespace wr {

namespace {

// Indexed by SDL's button number, so the order must match SDL_GameControllerButton. Slots without
// a name would be null, which FeedPadButton checks for.
constexpr std::array<const char*, SDL_CONTROLLER_BUTTON_MAX> kPadButtonKeys = {
    "Gamepad A",         "Gamepad B",           "Gamepad X",         "Gamepad Y",
    "Gamepad Back",      "Gamepad Guide",       "Gamepad Start",     "Gamepad LeftStick",
    "Gamepad RightStick", "Gamepad LeftShoulder", "Gamepad RightShoulder", "Gamepad DPadUp",
    "Gamepad DPadDown",  "Gamepad DPadLeft",    "Gamepad DPadRight", "Gamepad Misc",
    "Gamepad Paddle1",   "Gamepad Paddle2",     "Gamepad Paddle3",   "Gamepad Paddle4",
    "Gamepad Touchpad",
};
constexpr const char* kLeftTriggerKey = "Gamepad LeftTrigger";
constexpr const char* kRightTriggerKey = "Gamepad RightTrigger";

// The 16-bit range is lopsided, so each side has its own divisor: -32768 gives exactly -1 and
// 32767 exactly 1.
float Normalised(std::int16_t raw) { return raw < 0 ? raw / 32768.0f : raw / 32767.0f; }

const char* MouseButtonKey(std::uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return "Mouse Left";
    case SDL_BUTTON_RIGHT: return "Mouse Right";
    case SDL_BUTTON_MIDDLE: return "Mouse Middle";
    default: return nullptr;
  }
}

}  // namespace

SdlInputFeeder::~SdlInputFeeder() {
  // A pad known only from its axis or button events has no controller to close.
  for (auto& [id, pad] : pads_)
    if (pad.controller) SDL_GameControllerClose(pad.controller);
}

bool SdlInputFeeder::Feed(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return true;  // a held key is already held
      const char* name = SDL_GetKeyName(e.key.keysym.sym);
      // SDL gives an empty name for a key it cannot name; such a key is reported as not handled.
      if (!name || !*name) return false;
      Input::QueueKey(InputSource::Keyboard, name, e.type == SDL_KEYDOWN);
      return true;
    }
    case SDL_MOUSEMOTION:
      // Ten pixels to the right queue 1.0. Motion is queued whether or not a button is held; Input
      // decides on applying it whether it turns the view.
      Input::QueueAxisDelta(InputSource::Mouse, Input::kMouseX, e.motion.xrel * InputTuning::kMousePixelsToAxis);
      // Screen y grows downwards; looking up reads positive.
      Input::QueueAxisDelta(InputSource::Mouse, Input::kMouseY, -e.motion.yrel * InputTuning::kMousePixelsToAxis);
      return true;
    case SDL_MOUSEWHEEL: {
      // A flipped wheel reports its values with the opposite sign, so negating them gives both
      // kinds the same direction.
      const float notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
      Input::QueueAxisDelta(InputSource::Mouse, Input::kMouseScrollWheel, notches * InputTuning::kWheelStepToAxis);
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const char* key = MouseButtonKey(e.button.button);
      if (!key) return false;
      Input::QueueKey(InputSource::Mouse, key, e.type == SDL_MOUSEBUTTONDOWN);
      return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // For this event `which` is a device index, while in the removal event below it is the
      // joystick instance id that keys pads_.
      OpenPad(e.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      ClosePad(e.cdevice.which);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      return FeedPadAxis(e.caxis.which, e.caxis.axis, e.caxis.value);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      return FeedPadButton(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
    case SDL_WINDOWEVENT:
      // Keys released while another window has focus never reach us: let go of them now.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Gamepad holds are left alone; only the keyboard and the mouse are released.
        Input::ReleaseSource(InputSource::Keyboard);
        Input::ReleaseSource(InputSource::Mouse);
        return true;
      }
      return false;
    default:
      return false;
  }
}

bool SdlInputFeeder::FeedPadAxis(std::int32_t which, int axis, std::int16_t value) {
  // Creates a record on first sight, so a pad this feeder did not open still works, with a null
  // controller.
  Pad& pad = pads_[which];
  const float v = Normalised(value);
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: pad.leftX = v; break;
    case SDL_CONTROLLER_AXIS_LEFTY: pad.leftY = v; break;
    case SDL_CONTROLLER_AXIS_RIGHTX: pad.rightX = v; break;
    case SDL_CONTROLLER_AXIS_RIGHTY: pad.rightY = v; break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
      bool& held = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? pad.leftTrigger : pad.rightTrigger;
      const bool pressed = v > InputTuning::kTriggerPressed;
      // A trigger sends a stream of positions, but a key event is queued only when it crosses the
      // threshold. Raw 16384 is just above 0.5 and presses; 16383 is just below and releases.
      if (pressed != held) {
        held = pressed;
        Input::QueueKey(InputSource::Gamepad, axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? kLeftTriggerKey : kRightTriggerKey,
                        pressed);
      }
      return true;
    }
    default: return false;
  }
  // One moved axis requeues both sticks, since a change in x can also carry y across the radial
  // dead zone.
  QueueSticks(pad);
  return true;
}

bool SdlInputFeeder::FeedPadButton(std::int32_t which, int button, bool down) {
  if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return false;
  Pad& pad = pads_[which];
  const char* key = kPadButtonKeys[static_cast<std::size_t>(button)];
  if (!key) return false;
  const std::uint32_t bit = 1u << button;
  // Remembered for ClosePad, which has no other record of which keys this pad still holds.
  pad.buttons = down ? (pad.buttons | bit) : (pad.buttons & ~bit);
  Input::QueueKey(InputSource::Gamepad, key, down);
  return true;
}

// Queues levels, not motion: a stick held still sends no further events, and its last value must
// stay in force. A left stick pushed fully forward has y = -1 and gives "Vertical" +1.
void SdlInputFeeder::QueueSticks(const Pad& pad) {
  const StickValue left = ApplyDeadZone({pad.leftX, pad.leftY}, InputTuning::kStickDeadZone);
  const StickValue right = ApplyDeadZone({pad.rightX, pad.rightY}, InputTuning::kStickDeadZone);
  // Stick y grows towards the player; pushing forward (and looking up) reads positive.
  Input::QueueAxis(InputSource::Gamepad, Input::kHorizontal, left.x);
  Input::QueueAxis(InputSource::Gamepad, Input::kVertical, -left.y);
  Input::QueueAxis(InputSource::Gamepad, Input::kMouseX, right.x * InputTuning::kRightStickLook);
  Input::QueueAxis(InputSource::Gamepad, Input::kMouseY, -right.y * InputTuning::kRightStickLook);
}

void SdlInputFeeder::OpenPad(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    Log::Write(std::string("Gamepad ") + std::to_string(deviceIndex) + " could not be opened: " + SDL_GetError());
    return;
  }
  // The device index can change as pads come and go, so the record is kept under the instance id,
  // which later events carry.
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  pads_[id].controller = controller;
  const char* name = SDL_GameControllerName(controller);
  Log::Write(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
}

void SdlInputFeeder::ClosePad(std::int32_t which) {
  auto it = pads_.find(which);
  if (it == pads_.end()) return;
  Pad& pad = it->second;
  // Releases the recorded buttons one by one instead of calling ReleaseSource, because all pads
  // share the Gamepad source and that would also drop keys held only on another pad.
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
    if (pad.buttons & (1u << b)) Input::QueueKey(InputSource::Gamepad, kPadButtonKeys[static_cast<std::size_t>(b)], false);
  if (pad.leftTrigger) Input::QueueKey(InputSource::Gamepad, kLeftTriggerKey, false);
  if (pad.rightTrigger) Input::QueueKey(InputSource::Gamepad, kRightTriggerKey, false);
  Input::QueueAxis(InputSource::Gamepad, Input::kHorizontal, 0.0f);
  Input::QueueAxis(InputSource::Gamepad, Input::kVertical, 0.0f);
  Input::QueueAxis(InputSource::Gamepad, Input::kMouseX, 0.0f);
  Input::QueueAxis(InputSource::Gamepad, Input::kMouseY, 0.0f);
  // Must come before the erase, which destroys the record that `pad` refers to and the controller
  // pointer in it.
  if (pad.controller) SDL_GameControllerClose(pad.controller);
  pads_.erase(it);
  Log::Write("Gamepad disconnected");
}

}  // namespace wr
