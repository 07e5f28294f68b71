#pragma once
// The game's window: an SDL window with an OpenGL 3.3 core context (loaded through libepoxy),
// and the event pump that hands keyboard, mouse and gamepad events to the input state and
// pointer and text events to the user interface. What the program itself must act on (quit,
// full screen, screenshot, focus) comes back as a WindowEvents summary, so the program never
// sees SDL.

#include <memory>
#include <string>

namespace wr {

class SdlInputFeeder;

struct WindowSettings {
  int width = 1280;         // pixels, when windowed
  int height = 720;
  bool fullscreen = false;  // desktop full screen
  bool vsync = true;        // wait for the display between frames
  std::string title = "Wildroar";
};

// What one pump of the event queue found.
struct WindowEvents {
  bool quit = false;               // the window was closed
  bool toggleFullscreen = false;   // F11
  bool screenshot = false;         // F12
  bool focusLost = false;          // the window stopped taking the keyboard (or was minimised)
  bool focusGained = false;
  bool resized = false;            // the drawable size changed (Screen already follows it)
};

class Window {
 public:
  // Opens the window and its context, or returns null with the reason in `error` (no display,
  // no OpenGL 3.3).
  static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
  // A desktop message box over (or without) the game's window, for what a player must read even
  // when no terminal is in sight; waits for the player to close it. Quiet when no display answers.
  static void ShowMessage(bool isError, const std::string& text);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles every waiting event.
  WindowEvents Pump();
  void Swap();

  void SetFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  int drawableWidth() const;   // pixels of the GL surface
  int drawableHeight() const;
  // Seconds on a monotonic high-resolution clock, for the frame time.
  static double Now();
  // The OpenGL renderer and version strings (for the log).
  std::string glDescription() const;

 private:
  Window() = default;
  void FollowSize();

  struct Impl;
  std::unique_ptr<Impl> impl_;             // SDL handles
  std::unique_ptr<SdlInputFeeder> input_;  // keyboard, mouse and pads into Input
  bool fullscreen_ = false;
};

}  // namespace wr
