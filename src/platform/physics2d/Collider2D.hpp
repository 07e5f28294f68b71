#pragma once
// A flat trigger or solid shape, a circle or a box, for things that live in a plane: user
// interface elements (laid out in their canvas's units, turning with their element) and
// objects of the world seen in its x-y plane. Two colliders meet only when they lie in the
// same plane: under the same root canvas, or both outside any canvas. Overlaps that begin are
// reported to the behaviours of both objects through OnTriggerEnter2D when either is a trigger.
// Colliders join the 2D physics world while their object is active and they are enabled.

#include <array>
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "platform/Component.hpp"

namespace wr {

class Canvas;
class Physics2DWorld;

enum class Shape2D : std::uint8_t { Circle, Box };

// A shape placed in its plane: a circle (centre, radius) or a box (four corners in order).
struct PlacedShape2D {
  Shape2D shape = Shape2D::Circle;
  glm::vec2 centre{0.0f};              // plane units
  float radius = 0.0f;                 // Circle
  std::array<glm::vec2, 4> corners{};  // Box, counter-clockwise or clockwise
  const Canvas* plane = nullptr;       // the root canvas the shape lies on; null = the world's x-y plane
};

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  Shape2D shape = Shape2D::Circle;
  float radius = 0.5f;          // Circle: in the object's own units (canvas units for an element)
  glm::vec2 size{1.0f};         // Box: edge lengths, likewise
  glm::vec2 offset{0.0f};       // centre relative to the object's pivot, likewise
  bool isTrigger = false;       // reports overlaps (every pair with a trigger in it is reported)

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool inWorld() const { return world_ != nullptr; }
  const std::string& tag() const;  // the object's tag

  // Where the shape is now (sizes made non-negative).
  PlacedShape2D Placed() const;

  static void Describe();

 private:
  friend class Physics2DWorld;
  bool WantsActivation() const override { return enabled_; }
  void HandleActivate() override;
  void HandleDeactivate() override;
  void HandleDestroy() override;

  bool enabled_ = true;              // the collider's own flag
  Physics2DWorld* world_ = nullptr;  // the world we are in, while in one
};

// Whether two placed shapes overlap (touching counts). Shapes on different planes never do.
bool Overlaps(const PlacedShape2D& a, const PlacedShape2D& b);

}  // namespace wr
