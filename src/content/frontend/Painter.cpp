/*
 * Paints shapes onto a canvas of float colours with straight alpha and turns the result into 8-bit
 * RGBA. The shape methods supply a bounding box and a distance function; Shape samples it at pixel
 * centres, turns distance into coverage and passes that to Blend, which mixes it over what is
 * there. Later calls therefore lie on top of earlier ones. Finish only reads the canvas, so
 * painting may go on after it.
 */
#include "content/frontend/Painter.hpp"

#include <algorithm>
#include <cmath>

namespace wr::paint {

Painter::Painter(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Rgba(0.0f)) {}

void Painter::VerticalGradient(Rgba top, Rgba bottom) {
  for (int y = 0; y < height_; ++y) {
    // Dividing by height - 1 gives the first row exactly the top colour and the last exactly the
    // bottom one; a single row takes the top colour.
    const float t = height_ > 1 ? static_cast<float>(y) / static_cast<float>(height_ - 1) : 0.0f;
    const Rgba c = glm::mix(top, bottom, t);
    for (int x = 0; x < width_; ++x) Blend(x, y, c, 1.0f);
  }
}

void Painter::VerticalStops(const std::vector<std::pair<float, Rgba>>& stops) {
  if (stops.empty()) return;
  for (int y = 0; y < height_; ++y) {
    const float t = height_ > 1 ? static_cast<float>(y) / static_cast<float>(height_ - 1) : 0.0f;
    Rgba c = stops.back().second;
    if (t <= stops.front().first) c = stops.front().second;
    for (std::size_t i = 1; i < stops.size(); ++i) {
      if (t >= stops[i - 1].first && t <= stops[i].first) {
        // Two stops at one position would divide by zero; the floor on the span prevents it, and
        // such a pair makes a hard edge.
        const float span = std::max(stops[i].first - stops[i - 1].first, 1e-6f);
        c = glm::mix(stops[i - 1].second, stops[i].second, (t - stops[i - 1].first) / span);
        break;
      }
    }
    for (int x = 0; x < width_; ++x) Blend(x, y, c, 1.0f);
  }
}

// Source-over blending; x and y must lie on the canvas, as nothing is checked here.
// Half-transparent paint over half-transparent paint gives alpha 0.5 + 0.5 * 0.5 = 0.75, and
// dividing by that makes the new colour two thirds of the mix.
void Painter::Blend(int x, int y, Rgba color, float coverage) {
  Rgba& dst = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
  const float a = color.a * coverage;
  if (a <= 0.0f) return;
  const float outA = a + dst.a * (1.0f - a);
  const glm::vec3 rgb = (glm::vec3(color) * a + glm::vec3(dst) * dst.a * (1.0f - a)) / std::max(outA, 1e-6f);
  dst = Rgba(rgb, outA);
}

void Painter::Shape(glm::vec2 min, glm::vec2 max, Rgba color, const std::function<float(glm::vec2)>& distance) {
  // The extra pixel on each side leaves room for the soft edge, and clamping to the canvas keeps
  // Blend's index in range.
  const int x0 = std::max(0, static_cast<int>(std::floor(min.x)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(min.y)) - 1);
  const int x1 = std::min(width_, static_cast<int>(std::ceil(max.x)) + 1);
  const int y1 = std::min(height_, static_cast<int>(std::ceil(max.y)) + 1);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const float d = distance({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
      // Half a pixel inside counts fully, the edge itself by half, half a pixel outside not at
      // all.
      const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      if (coverage > 0.0f) Blend(x, y, color, coverage);
    }
  }
}

void Painter::Circle(glm::vec2 c, float r, Rgba color) {
  Shape(c - r, c + r, color, [c, r](glm::vec2 p) { return glm::length(p - c) - r; });
}

void Painter::Ring(glm::vec2 c, float r, float thickness, Rgba color) {
  const float half = thickness / 2;
  Shape(c - r - half, c + r + half, color, [c, r, half](glm::vec2 p) { return std::abs(glm::length(p - c) - r) - half; });
}

void Painter::Ellipse(glm::vec2 c, glm::vec2 radii, Rgba color) {
  // The smaller radius scales the unit-circle value back to pixels; this is exact along the
  // shorter axis and an estimate elsewhere.
  const float scale = std::min(radii.x, radii.y);
  Shape(c - radii, c + radii, color,
        [c, radii, scale](glm::vec2 p) { return (glm::length((p - c) / radii) - 1.0f) * scale; });
}

void Painter::RoundedBox(glm::vec2 min, glm::vec2 max, float corner, Rgba color) {
  const glm::vec2 centre = (min + max) * 0.5f;
  // The box is shrunk by the corner radius and grown back by the distance, which rounds it. For
  // 100 by 40 with corner 10, half is (40, 10); a point 50 right of the centre has q.x = 10, and
  // 10 - 10 = 0 puts it on the edge. The corner must not exceed half the shorter side.
  const glm::vec2 half = (max - min) * 0.5f - corner;
  Shape(min, max, color, [centre, half, corner](glm::vec2 p) {
    const glm::vec2 q = glm::abs(p - centre) - half;
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - corner;
  });
}

void Painter::Polygon(const std::vector<glm::vec2>& corners, Rgba color) {
  if (corners.size() < 3) return;
  glm::vec2 lo = corners[0], hi = corners[0];
  float area = 0;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    lo = glm::min(lo, corners[i]);
    hi = glm::max(hi, corners[i]);
    const glm::vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
    area += a.x * b.y - b.x * a.y;
  }
  // The sign of the doubled area tells which way round the corners run, so the normals can be
  // turned outwards.
  const float turn = area >= 0 ? 1.0f : -1.0f;
  Shape(lo, hi, color, [&corners, turn](glm::vec2 p) {
    float d = -1e9f;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const glm::vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
      const glm::vec2 edge = glm::normalize(b - a);
      const glm::vec2 outward = glm::vec2(edge.y, -edge.x) * turn;
      // The largest distance to an edge line is negative only inside all of them, which is why the
      // shape must be convex.
      d = std::max(d, glm::dot(p - a, outward));
    }
    return d;
  });
}

void Painter::Line(glm::vec2 a, glm::vec2 b, float width, Rgba color) {
  const float half = width / 2;
  Shape(glm::min(a, b) - half, glm::max(a, b) + half, color, [a, b, half](glm::vec2 p) {
    const glm::vec2 ab = b - a;
    // Clamping to the segment makes the round ends; if a equals b, t is 0 and a dot is painted.
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t)) - half;
  });
}

wr::Picture Painter::Finish() const {
  wr::Picture out;
  out.width = width_;
  out.height = height_;
  out.rgba.resize(pixels_.size() * 4);
  for (std::size_t i = 0; i < pixels_.size(); ++i) {
    const Rgba c = glm::clamp(pixels_[i], 0.0f, 1.0f);
    for (int k = 0; k < 4; ++k) out.rgba[i * 4 + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(std::lround(c[k] * 255.0f));
  }
  return out;
}

void Star(Painter& p, glm::vec2 centre, float outer, float inner, Rgba color, int points) {
  // A convex centre pentagon plus one triangle per point, so each piece is convex.
  std::vector<glm::vec2> core;
  const float step = 3.14159265f / static_cast<float>(points);
  for (int i = 0; i < points; ++i) {
    // The first tip points straight up, since rows grow downwards. With five points step is 36
    // degrees, so tips stand 72 apart and neighbouring kites share an inner corner.
    const float tip = -1.5707963f + 2.0f * step * static_cast<float>(i);
    const glm::vec2 t = centre + outer * glm::vec2(std::cos(tip), std::sin(tip));
    const glm::vec2 l = centre + inner * glm::vec2(std::cos(tip - step), std::sin(tip - step));
    const glm::vec2 r = centre + inner * glm::vec2(std::cos(tip + step), std::sin(tip + step));
    p.Polygon({l, t, r, centre}, color);
  }
}

}  // namespace wr::paint
