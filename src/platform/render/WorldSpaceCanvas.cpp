#include "platform/render/WorldSpaceCanvas.hpp"

#include "platform/GameObject.hpp"
#include "platform/Reflection.hpp"
#include "platform/ui/Canvas.hpp"

namespace wr {

void WorldSpaceCanvas::Describe() { WR_CLASS(WorldSpaceCanvas).WR_FIELD(metresPerUnit).WR_FIELD(drawRange); }

glm::vec3 WorldSpaceCanvas::CanvasToWorld(glm::vec2 p) const {
  // A screen-mode canvas lays out from its bottom-left corner, so its middle sits on the object;
  // a world-mode one already lays out about its pivot, which is the object's point.
  const Canvas* canvas = gameObject().GetComponent<Canvas>();
  const bool aboutPivot = canvas && canvas->renderMode == CanvasRenderMode::WorldSpace;
  const glm::vec2 centre = canvas && !aboutPivot ? canvas->size() * 0.5f : glm::vec2(0.0f);
  const glm::vec2 local = (p - centre) * metresPerUnit;
  // The object's +X to the right, +Y up; its scale is left out, `metresPerUnit` is the size.
  const Transform& t = transform();
  return t.position() + t.rotation() * glm::vec3(local.x, local.y, 0.0f);
}

const WorldSpaceCanvas* WorldSpaceCanvas::Of(const Canvas& canvas) {
  const auto* w = canvas.gameObject().GetComponent<WorldSpaceCanvas>();
  return w && w->isActiveAndEnabled() ? w : nullptr;
}

}  // namespace wr
