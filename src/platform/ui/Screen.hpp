#pragma once
// The size of the surface the user interface is laid out on, in pixels. Headless runs keep
// the default; the window sets it when it opens and whenever it is resized.

namespace wr {

class Screen {
 public:
  static constexpr int kDefaultWidth = 1920;
  static constexpr int kDefaultHeight = 1080;

  static int width() { return width_; }
  static int height() { return height_; }
  // Sizes below one pixel are raised to one, so layout never divides by zero.
  static void SetSize(int width, int height);
  static void Reset() { SetSize(kDefaultWidth, kDefaultHeight); }

 private:
  static inline int width_ = kDefaultWidth;    // pixels
  static inline int height_ = kDefaultHeight;  // pixels
};

}  // namespace wr
