#pragma once
// Flat-shaded low-poly geometry, made shape by shape. Every face gets its own vertices with the
// face's normal and colour, so facets stay crisp under any light. Shapes are given in the
// builder's current placement (a model-space transform) and land on the current bone; since
// every skeleton here has identity rest rotations, model space at rest is the space each bone's
// vertices are written in.
//
// Faces with no area (a cone's collapsed tip, a zero-radius cap) are dropped rather than given
// a made-up normal.

#include <cstdint>
#include <functional>
#include <span>

#include <glm/glm.hpp>

#include "platform/render/MeshData.hpp"

namespace wr {

// Colour of one face, from its centre and normal in model space: stripes, spots, bellies.
using Paint = std::function<glm::vec4(const glm::vec3& centre, const glm::vec3& normal)>;

// RGB in 0..255 as a linear 0..1 colour with full opacity; palettes read better this way.
glm::vec4 Rgb(int r, int g, int b);

// A repeatable value in [0, 1) for a point: spot patterns and rock dents without touching the
// game's seeded generator.
float HashNoise(const glm::vec3& p, std::uint32_t salt = 0);

// Two close tones picked per face: fur, thatch and stone that do not read as flat plastic.
Paint Mottle(glm::vec4 a, glm::vec4 b, std::uint32_t salt);

// One cross-section of a loft: an ellipse of `sides` corners around `centre`, spread along the
// ring's own x and y axes (the plane across the loft's direction of travel).
struct LoftRing {
  glm::vec3 centre{0.0f};   // metres
  glm::vec2 radius{0.1f};   // half-width (x) and half-height (y), metres
};

class MeshBuilder {
 public:
  explicit MeshBuilder(MeshData& out) : out_(out) {}

  // ---- state applied to every shape added afterwards ----
  void SetBone(std::uint16_t bone) { bone_ = bone; }
  void SetTransform(const glm::mat4& transform);
  const glm::mat4& transform() const { return transform_; }
  void SetColor(const glm::vec4& color);
  void SetPaint(Paint paint) { paint_ = std::move(paint); }

  // ---- faces, corners counter-clockwise seen from outside ----
  void Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
  void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d);
  // A convex polygon, fanned from its first corner.
  void Polygon(std::span<const glm::vec3> corners);

  // ---- solids ----
  void Box(const glm::vec3& centre, const glm::vec3& size);
  // A box whose top face (at +height/2) is `topSize` and bottom face `bottomSize` (x, z).
  void TaperedBox(const glm::vec3& centre, const glm::vec2& bottomSize, const glm::vec2& topSize,
                  float height);
  // Rings joined in order by quads; the ring planes face the direction between neighbours.
  // `up` fixes the ring's y axis where the path allows it.
  void Loft(std::span<const LoftRing> rings, int sides, bool capStart = true, bool capEnd = true,
            const glm::vec3& up = {0.0f, 1.0f, 0.0f});
  // A tube from `a` to `b`; `radiusB` = 0 makes a cone.
  void Cylinder(const glm::vec3& a, const glm::vec3& b, float radiusA, float radiusB, int sides);
  // An ellipsoid with its long axis along model Z: `rings` slices, `sides` corners a slice.
  void Ellipsoid(const glm::vec3& centre, const glm::vec3& radii, int rings, int sides);
  // A convex outline in the local XY plane pushed `depth` metres along Z, centred on z = 0.
  void Extrude(std::span<const glm::vec2> outline, float depth);
  // A flat convex plate: `outline` gives (x, z) corners in either turning order, at height `y`,
  // `thickness` metres thick. Wing membranes, planks, leaves.
  void Plate(std::span<const glm::vec2> outline, float y, float thickness);

 private:
  glm::vec3 Place(const glm::vec3& p) const;
  // Appends one flat face of already placed corners (3 or more, convex).
  void Face(std::span<const glm::vec3> placed);

  MeshData& out_;
  glm::mat4 transform_{1.0f};   // local -> model space
  bool mirrors_ = false;        // the transform flips handedness: windings are reversed
  Paint paint_;                 // colour of the next faces
  std::uint16_t bone_ = 0;      // bone of the next vertices
};

}  // namespace wr
