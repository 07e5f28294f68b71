/*
 * Stores the surface size as a service of the running engine; reads fall back to the defaults when
 * no such service is found.
 */
#include "platform/ui/Screen.hpp"

#include <algorithm>

#include "platform/Engine.hpp"

namespace wr {

namespace {
struct ScreenPixels {
  int width = Screen::kDefaultWidth;    // pixels
  int height = Screen::kDefaultHeight;  // pixels
};
}  // namespace

int Screen::width() {
  const ScreenPixels* s = Engine::FindService<ScreenPixels>();
  return s ? s->width : kDefaultWidth;
}

int Screen::height() {
  const ScreenPixels* s = Engine::FindService<ScreenPixels>();
  return s ? s->height : kDefaultHeight;
}

void Screen::SetSize(int width, int height) {
  // Goes through Engine::Get(), unlike the two reads, so an engine has to be running by now.
  ScreenPixels& s = Engine::Get().Service<ScreenPixels>();
  s.width = std::max(1, width);
  s.height = std::max(1, height);
}

}  // namespace wr
