/*
 * Holds the minimap's arithmetic and the lists of enabled maps and icons; it draws nothing itself.
 * World points go through MapPoint, which measures them from centre() and scales them into
 * screenRect(). An icon's removal is stored as a start time, and its opacity is worked out from
 * the game clock on demand, so nothing has to update it each frame.
 */
#include "platform/render/Minimap.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Reflection.hpp"
#include "platform/Time.hpp"
#include "platform/Engine.hpp"
#include "platform/render/ActiveList.hpp"
#include "platform/ui/Screen.hpp"

namespace wr {

namespace {
ActiveList<MinimapIcon>& Icons() { return Engine::Get().Service<ActiveList<MinimapIcon>>(); }
ActiveList<Minimap>& Maps() { return Engine::Get().Service<ActiveList<Minimap>>(); }
}  // namespace

void MinimapIcon::RemoveIcon(bool immediately) {
  // A repeated request cannot restart a fade, but an immediate one may still cut a running fade
  // short.
  if (removed() && (immediate_ || !immediately)) return;
  if (!removed()) removedAt_ = Time::timeExact();
  // A zero or negative fade counts as immediate, so opacity() returns before dividing by it.
  immediate_ = immediately || fadeSeconds <= 0;
}

float MinimapIcon::opacity() const {
  if (!removed()) return 1.0f;
  if (immediate_) return 0.0f;
  // With a fade of 0.5 s, 0.2 s after the request gives 1 - 0.4 = 0.6.
  const double t = (Time::timeExact() - removedAt_) / static_cast<double>(fadeSeconds);
  return static_cast<float>(std::clamp(1.0 - t, 0.0, 1.0));
}

const std::vector<MinimapIcon*>& MinimapIcon::All() { return Icons().items(); }
MinimapIcon::~MinimapIcon() { Icons().Remove(this); }
void MinimapIcon::OnEnable() { Icons().Add(this); }
void MinimapIcon::OnDisable() { Icons().Remove(this); }
void MinimapIcon::OnDestroy() { Icons().Remove(this); }

void MinimapIcon::Describe() {
  WR_CLASS(MinimapIcon)
      .WR_FIELD(size)
      .Op("RemoveIcon", &MinimapIcon::RemoveLater)
      .Op("RemoveIconNow", &MinimapIcon::RemoveNow);
}

Rect Minimap::screenRect() const {
  const float h = static_cast<float>(Screen::height()), w = static_cast<float>(Screen::width());
  const float side = h * sizeFraction, margin = h * marginFraction;
  // The corner value slides the map between the two margins: at 1920x1080 with the default
  // fractions, side is 237.6 and margin 21.6, so corner.x = 1 gives x = 1660.8.
  const float x = margin + (w - side - 2 * margin) * std::clamp(corner.x, 0.0f, 1.0f);
  const float y = margin + (h - side - 2 * margin) * std::clamp(corner.y, 0.0f, 1.0f);
  return {{x, y}, {side, side}};
}

glm::vec3 Minimap::centre() const { return target ? target->transform().position() : transform().position(); }

glm::vec2 Minimap::MapPoint(const glm::vec3& world, bool* inside) const {
  const Rect r = screenRect();
  glm::vec2 d{world.x - centre().x, world.z - centre().z};  // east, north
  if (rotateWithTarget && target) {
    const glm::vec3 f = target->transform().forward();
    const float yaw = std::atan2(f.x, f.z);
    const float c = std::cos(yaw), s = std::sin(yaw);
    // Turns the offset so the target's facing points up: facing east, c = 0 and s = 1, so a point
    // 10 m east, (10, 0), becomes (0, 10).
    d = {c * d.x - s * d.y, s * d.x + c * d.y};
  }
  const glm::vec2 unit = d / std::max(worldRadius, 1e-3f);  // -1..1 across the map
  if (inside) *inside = std::abs(unit.x) <= 1 && std::abs(unit.y) <= 1;
  // The point is not clamped, so it lies off the map's square when `inside` is false.
  return r.center() + unit * (r.size * 0.5f);
}

std::array<glm::vec2, 4> Minimap::ArrowPoints(glm::vec2 point, float radius, const glm::vec3& forward) const {
  glm::vec2 f{forward.x, forward.z};  // east, north: the map's right and up
  // A heading that is straight up or down flattens to almost nothing and cannot be normalised, so
  // it falls back to up.
  if (rotateWithTarget || glm::length(f) < 1e-4f) f = {0, 1};
  f = glm::normalize(f);
  const glm::vec2 side{f.y, -f.x};  // to the arrow's right
  return {point + f * (1.7f * radius), point - f * (0.8f * radius) - side * (0.75f * radius),
          point - f * (0.3f * radius), point - f * (0.8f * radius) + side * (0.75f * radius)};
}

Minimap* Minimap::current() { return Maps().items().empty() ? nullptr : Maps().items().back(); }
Minimap::~Minimap() { Maps().Remove(this); }
void Minimap::OnEnable() { Maps().Add(this); }
void Minimap::OnDisable() { Maps().Remove(this); }
void Minimap::OnDestroy() { Maps().Remove(this); }

void Minimap::Describe() {
  WR_CLASS(Minimap)
      .WR_FIELD(target)
      .WR_FIELD(worldRadius)
      .WR_FIELD(rotateWithTarget);
}

}  // namespace wr
