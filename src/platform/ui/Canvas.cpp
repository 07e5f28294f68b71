/*
 * Sizes canvases and keeps the engine's list of active ones. Activation enters a canvas under a
 * fresh serial, while deactivation and destruction both take it out. A screen canvas's size is the
 * screen divided by scaleFactor(), so a larger scale, compact boost included, leaves fewer canvas
 * units.
 */
#include "platform/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Screen.hpp"

namespace wr {

namespace {
// The engine's enabled canvases, and the serial the next one to enable takes.
struct Canvases {
  std::vector<Canvas*> enabled;  // in enabling order
  std::uint64_t nextSerial = 0;  // serials order canvases of equal sorting order
};
std::vector<Canvas*>& Registry() { return Engine::Get().Service<Canvases>().enabled; }
}  // namespace

// Blending logarithms makes halving and doubling cancel evenly: a 960 x 1080 screen against 1920 x
// 1080 at match 0.5 gives 2^-0.5, about 0.71. The floors of 1 keep the divisions valid.
float Canvas::scaleFactor() const {
  if (renderMode == CanvasRenderMode::WorldSpace) return 1.0f;
  const float rw = std::max(1.0f, referenceResolution.x), rh = std::max(1.0f, referenceResolution.y);
  const float byWidth = std::log2(static_cast<float>(Screen::width()) / rw);
  const float byHeight = std::log2(static_cast<float>(Screen::height()) / rh);
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float scale = std::exp2(byWidth + (byHeight - byWidth) * match);
  return Screen::height() < compactHeight ? scale * std::max(compactBoost, 0.01f) : scale;
}

glm::vec2 Canvas::size() const {
  if (renderMode == CanvasRenderMode::WorldSpace) {
    const auto* rt = gameObject().GetComponent<RectTransform>();
    return rt ? glm::max(rt->sizeDelta, glm::vec2(0.0f)) : referenceResolution;
  }
  return glm::vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / scaleFactor();
}

bool Canvas::isRootCanvas() const {
  for (const GameObject* o = gameObject().parent(); o; o = o->parent())
    if (o->GetComponent<Canvas>()) return false;
  return true;
}

const std::vector<Canvas*>& Canvas::Active() { return Registry(); }

void Canvas::HandleActivate() {
  // Leaving first prevents a duplicate entry on repeated activation; the canvas moves to the back.
  Leave();
  Canvases& c = Engine::Get().Service<Canvases>();
  serial_ = ++c.nextSerial;
  c.enabled.push_back(this);
}

void Canvas::HandleDeactivate() { Leave(); }
void Canvas::HandleDestroy() { Leave(); }

void Canvas::Leave() {
  if (Canvases* c = Engine::FindService<Canvases>()) std::erase(c->enabled, this);
}

}  // namespace wr
