#include "platform/ui/Screen.hpp"

#include <algorithm>

#include "platform/Engine.hpp"

namespace wr {

namespace {
struct ScreenSize {
  int width = Screen::kDefaultWidth;    // pixels
  int height = Screen::kDefaultHeight;  // pixels
};
}  // namespace

int Screen::width() {
  const ScreenSize* s = Engine::FindService<ScreenSize>();
  return s ? s->width : kDefaultWidth;
}

int Screen::height() {
  const ScreenSize* s = Engine::FindService<ScreenSize>();
  return s ? s->height : kDefaultHeight;
}

void Screen::SetSize(int width, int height) {
  ScreenSize& s = Engine::Get().Service<ScreenSize>();
  s.width = std::max(1, width);
  s.height = std::max(1, height);
}

}  // namespace wr
