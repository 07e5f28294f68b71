/*
 * Places circle and box colliders in a plane and tests two placed shapes for overlap. Placed reads
 * the object's frame at the time of the call, from its canvas layout or its world transform, and
 * returns a value that Overlaps can use without the collider. Overlaps rejects shapes on different
 * planes, then picks the test for the pair of kinds. Activation joins the current 2D world, if
 * there is one, and leaving goes through the stored world pointer.
 */
#include "platform/physics2d/Collider2D.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Reflection.hpp"
#include "platform/physics2d/Physics2DWorld.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"

namespace wr {

Collider2D::~Collider2D() {
  if (world_) world_->Leave(*this);
}

void Collider2D::Describe() {
  WR_CLASS(Collider2D)
      .WR_FIELD(shape)
      .WR_FIELD(radius)
      .WR_FIELD(isTrigger);
}

void Collider2D::SetEnabled(bool value) {
  ChangeEnabled(enabled_, value);
}

const std::string& Collider2D::tag() const { return gameObject().tag; }

void Collider2D::HandleActivate() {
  if (Physics2DWorld* w = Physics2DWorld::Current()) w->Join(*this);
}
void Collider2D::HandleDeactivate() {
  if (world_) world_->Leave(*this);
}
void Collider2D::HandleDestroy() {
  if (world_) world_->Leave(*this);
}

PlacedShape2D Collider2D::Placed() const {
  // The object's own 2D frame: origin plus a linear map of its local units into the plane.
  glm::vec2 origin;
  glm::mat2 map;
  PlacedShape2D out;
  out.shape = shape;
  if (const Canvas* canvas = RectTransform::RootCanvasOf(gameObject())) {
    const UiFrame f = RectTransform::FrameOf(gameObject());
    origin = f.origin;
    const float c = std::cos(f.angle), s = std::sin(f.angle);
    // The columns are the element's turned and scaled axes: at 90 degrees with scale (2, 1), an
    // offset of (1, 0) lands at about (0, 2) from the origin.
    map = glm::mat2(glm::vec2(c, s) * f.scale.x, glm::vec2(-s, c) * f.scale.y);
    out.plane = canvas;
  } else {
    const glm::mat4 m = gameObject().transform().localToWorld();
    origin = glm::vec2(m[3]);
    map = glm::mat2(glm::vec2(m[0]), glm::vec2(m[1]));
  }
  out.centre = origin + map * offset;
  if (shape == Shape2D::Circle) {
    // One radius must stand for both axes, so it grows by the square root of the area factor:
    // scale 4 by 1 turns 0.5 into 1. The determinant is negative for a mirrored map, hence the abs
    // around it.
    out.radius = std::abs(radius) * std::sqrt(std::abs(glm::determinant(map)));
  } else {
    const glm::vec2 h = glm::abs(size) * 0.5f;
    const glm::vec2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    for (int i = 0; i < 4; ++i) out.corners[i] = origin + map * (offset + local[i]);
  }
  return out;
}

namespace {

// The corners' extent along `axis`.
std::pair<float, float> Project(const std::array<glm::vec2, 4>& poly, glm::vec2 axis) {
  float lo = std::numeric_limits<float>::max(), hi = -lo;
  for (const glm::vec2& p : poly) {
    const float d = glm::dot(p, axis);
    lo = std::min(lo, d);
    hi = std::max(hi, d);
  }
  return {lo, hi};
}

// Separating axes: a gap along any edge normal of either box means no overlap.
bool BoxesOverlap(const std::array<glm::vec2, 4>& a, const std::array<glm::vec2, 4>& b) {
  for (const auto* poly : {&a, &b})
    for (int i = 0; i < 4; ++i) {
      const glm::vec2 e = (*poly)[(i + 1) % 4] - (*poly)[i];
      const glm::vec2 axis(-e.y, e.x);
      // A zero-length edge has no normal; both projections would be 0 and tell nothing.
      if (axis == glm::vec2(0.0f)) continue;
      const auto [alo, ahi] = Project(a, axis);
      const auto [blo, bhi] = Project(b, axis);
      // Strict comparisons, so boxes that only touch still overlap.
      if (ahi < blo || bhi < alo) return false;
    }
  return true;
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // Clamping keeps the nearest point on the segment: for (7, 4) against (0, 0) to (4, 0), t is
  // 1.75, held at 1, giving distance 5. A zero-length segment uses its start.
  const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

bool Inside(glm::vec2 p, const std::array<glm::vec2, 4>& poly) {
  // Same side of every edge, whichever way round the corners go.
  int sign = 0;
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 e = poly[(i + 1) % 4] - poly[i];
    const glm::vec2 d = p - poly[i];
    const float cross = e.x * d.y - e.y * d.x;
    const int s = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
    // A point on an edge's line favours neither side.
    if (s == 0) continue;
    if (sign == 0) sign = s;
    else if (s != sign) return false;
  }
  return true;
}

bool CircleBox(const PlacedShape2D& c, const PlacedShape2D& box) {
  // A small circle deep inside the box reaches no edge, so the edge distances alone would miss it.
  if (Inside(c.centre, box.corners)) return true;
  for (int i = 0; i < 4; ++i)
    if (SegmentDistance(c.centre, box.corners[i], box.corners[(i + 1) % 4]) <= c.radius) return true;
  return false;
}

}  // namespace

bool Overlaps(const PlacedShape2D& a, const PlacedShape2D& b) {
  if (a.plane != b.plane) return false;
  if (a.shape == Shape2D::Circle && b.shape == Shape2D::Circle)
    return glm::length(a.centre - b.centre) <= a.radius + b.radius;
  if (a.shape == Shape2D::Circle) return CircleBox(a, b);
  if (b.shape == Shape2D::Circle) return CircleBox(b, a);
  return BoxesOverlap(a.corners, b.corners);
}

}  // namespace wr
