#include "platform/ui/Screen.hpp"

#include <algorithm>

namespace wr {

void Screen::SetSize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

}  // namespace wr
