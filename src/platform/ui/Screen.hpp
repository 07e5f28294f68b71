#pragma once
// The size of the surface the user interface is laid out on, in pixels. Headless runs keep
// the default; the window sets it when it opens and whenever it is resized. The size is the
// live engine's: each engine starts at the default, and with none running the default reads.

namespace wr {

class Screen {
 public:
  static constexpr int kDefaultWidth = 1920;
  static constexpr int kDefaultHeight = 1080;

  static int width();
  static int height();
  // Sizes below one pixel are raised to one, so layout never divides by zero. Needs an engine.
  static void SetSize(int width, int height);
};

}  // namespace wr
