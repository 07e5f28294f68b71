#pragma once
// A small software painter for the front end's pictures: shapes given by signed distance (inside
// below zero) are blended over the canvas with one pixel of soft edge, so every picture is
// smooth at its drawn size without any file.

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Pictures.hpp"

namespace wr::paint {

using Rgba = glm::vec4;  // straight colour, 0..1

// Colour from 0..255 channels.
constexpr Rgba Rgb(int r, int g, int b, float a = 1.0f) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

class Painter {
 public:
  Painter(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  // Vertical gradient over the whole canvas, `top` at the top row.
  void VerticalGradient(Rgba top, Rgba bottom);
  // Vertical gradient through stops (row fraction 0 = top, colour), in increasing order.
  void VerticalStops(const std::vector<std::pair<float, Rgba>>& stops);
  // Blends `color` wherever `distance` (pixels, negative inside) says, inside [min, max).
  void Shape(glm::vec2 min, glm::vec2 max, Rgba color, const std::function<float(glm::vec2)>& distance);

  void Circle(glm::vec2 centre, float radius, Rgba color);
  void Ring(glm::vec2 centre, float radius, float thickness, Rgba color);
  void Ellipse(glm::vec2 centre, glm::vec2 radii, Rgba color);
  void RoundedBox(glm::vec2 min, glm::vec2 max, float corner, Rgba color);
  // A convex polygon, corners in order (either way round).
  void Polygon(const std::vector<glm::vec2>& corners, Rgba color);
  // A line segment of `width` with round ends.
  void Line(glm::vec2 a, glm::vec2 b, float width, Rgba color);

  Picture Finish() const;

 private:
  void Blend(int x, int y, Rgba color, float coverage);

  int width_, height_;       // pixels
  std::vector<Rgba> pixels_; // top row first
};

// A star of `points` points around `centre`, painted as one convex kite per point.
void Star(Painter& p, glm::vec2 centre, float outer, float inner, Rgba color, int points = 5);

}  // namespace wr::paint
