#pragma once
// The game in a window: opens it, adds the renderer to the run, and plays frames at the real
// frame rate until the window is closed (or, for --screenshot, until the picture is saved).

#include <filesystem>
#include <functional>
#include <optional>

#include "app/Options.hpp"

namespace wr {

class Game;

struct WindowRunHooks {
  // Runs the game once the window is up, instead of the frame loop (the scenario console);
  // its result is the program's exit status.
  std::function<int()> drive;
  // Called before each frame of the play loop (the autoplay bot's hands); it is called no
  // more once it has returned false.
  std::function<bool()> beforeFrame;
  // Starts the play instead of the splash (the autoplay run's first level).
  std::function<void()> start;
};

// Exit status: 0 after a normal close or a saved screenshot, 1 when the window, its context or
// the screenshot failed.
int RunWindow(Game& game, const AppOptions& options, const WindowRunHooks& hooks = {});

}  // namespace wr
