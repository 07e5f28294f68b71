#pragma once
// Small value types shared by the user-interface classes.
//
// Screen space is in pixels with the origin at the bottom-left corner and y growing upwards,
// the same way round as the anchors (0,0 = bottom-left) and as OpenGL's viewport. Canvas
// space is the same, in reference pixels: screen pixels divided by the canvas scale factor.

#include <glm/glm.hpp>

namespace wr {

// Straight (not premultiplied) colour, each channel 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }

  friend Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
  friend bool operator==(const Color&, const Color&) = default;
};

// An axis-aligned rectangle: `min` is the bottom-left corner, `size` is never negative.
struct Rect {
  glm::vec2 min{0.0f};   // bottom-left corner
  glm::vec2 size{0.0f};  // width and height

  glm::vec2 max() const { return min + size; }
  glm::vec2 center() const { return min + size * 0.5f; }
  float width() const { return size.x; }
  float height() const { return size.y; }
  // Half-open on the top and right edges, so two rectangles that share an edge never both
  // take the same point.
  bool Contains(glm::vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace wr
