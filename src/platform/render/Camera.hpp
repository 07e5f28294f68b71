#pragma once
// A perspective camera looking along its object's +Z with +Y up. The renderer draws through
// the current camera; game code projects world points onto the screen with it (markers, bars).
// Screen points are pixels from the bottom-left corner of the Screen, like the UI's.

#include <vector>

#include <glm/glm.hpp>

#include "platform/Behaviour.hpp"
#include "platform/ui/UiTypes.hpp"

namespace wr {

class Camera : public Behaviour {
 public:
  // Leaves the live list even when its object is freed without the usual hooks.
  ~Camera() override;

  float fieldOfView = 60.0f;     // vertical, degrees
  float nearClipPlane = 0.3f;    // metres
  float farClipPlane = 1000.0f;  // metres
  float depth = 0.0f;            // of several enabled cameras the one with the highest depth draws
  Color backgroundColor{0.45f, 0.62f, 0.85f, 1.0f};  // behind the sky while it loads, and fog's fallback

  // World to view: view space has the camera at the origin looking down -Z (OpenGL's way).
  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix(float aspect) const;
  // The same with the far plane brought in to `farLimit` metres when that is nearer.
  glm::mat4 projectionMatrix(float aspect, float farLimit) const;
  // Width over height of the Screen.
  static float ScreenAspect();

  // Pixel x and y of the point against the Screen size, and in z its distance in metres along
  // the camera's forward axis: negative for a point behind the camera (x and y are then
  // mirrored, as any projection mirrors them).
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  // The world direction through a screen pixel (unit length), from the camera's position.
  glm::vec3 ScreenPointToDirection(glm::vec2 pixel) const;

  // The enabled camera of an active object tagged "MainCamera" (highest depth, then the one
  // enabled last), or null.
  static Camera* main();
  // The camera the renderer draws with: the enabled one with the highest depth (ties: the
  // one enabled last), or null.
  static Camera* current();
  static const std::vector<Camera*>& All();

  static void Describe();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace wr
