#include "platform/render/Camera.hpp"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/GameObject.hpp"
#include "platform/Reflection.hpp"
#include "platform/Engine.hpp"
#include "platform/render/ActiveList.hpp"
#include "platform/ui/Screen.hpp"

namespace wr {

namespace {
ActiveList<Camera>& LiveCameras() { return Engine::Get().Service<ActiveList<Camera>>(); }

Camera* Best(bool mainOnly) {
  Camera* best = nullptr;
  for (Camera* c : LiveCameras().items()) {
    if (mainOnly && !c->gameObject().CompareTag("MainCamera")) continue;
    if (!best || c->depth >= best->depth) best = c;
  }
  return best;
}
}  // namespace

glm::mat4 Camera::viewMatrix() const {
  // The camera's world placement without scale, then its +Z forward mirrored into OpenGL's -Z.
  // A mirror rather than a half turn keeps the object's +X (right()) on the right of the
  // screen; it also reverses the winding, which the renderer accounts for when it culls.
  const Transform& t = transform();
  const glm::mat4 world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  const glm::mat4 flip = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
  return flip * glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix(float aspect) const { return projectionMatrix(aspect, farClipPlane); }

glm::mat4 Camera::projectionMatrix(float aspect, float farLimit) const {
  const float n = std::max(nearClipPlane, 1e-4f);
  const float f = std::max(std::min(farClipPlane, farLimit), n * 1.001f);
  return glm::perspective(glm::radians(fieldOfView), aspect > 0 ? aspect : 1.0f, n, f);
}

float Camera::ScreenAspect() { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::vec4 view = viewMatrix() * glm::vec4(world, 1.0f);
  const glm::vec4 clip = projectionMatrix(ScreenAspect()) * view;
  const float depthAlong = -view.z;  // metres in front of the camera
  // On the camera's own plane the projection is infinite: push it far out instead.
  const float w = std::abs(clip.w) < 1e-6f ? (clip.w < 0 ? -1e-6f : 1e-6f) : clip.w;
  const glm::vec2 ndc = glm::vec2(clip) / w;
  const float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
  return {(ndc.x * 0.5f + 0.5f) * sw, (ndc.y * 0.5f + 0.5f) * sh, depthAlong};
}

glm::vec3 Camera::ScreenPointToDirection(glm::vec2 pixel) const {
  const float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
  const glm::vec2 ndc{pixel.x / sw * 2.0f - 1.0f, pixel.y / sh * 2.0f - 1.0f};
  const glm::mat4 inv = glm::inverse(projectionMatrix(ScreenAspect()) * viewMatrix());
  glm::vec4 farPoint = inv * glm::vec4(ndc, 1.0f, 1.0f);
  farPoint /= farPoint.w;
  return glm::normalize(glm::vec3(farPoint) - transform().position());
}

Camera* Camera::main() { return Best(true); }
Camera* Camera::current() { return Best(false); }
const std::vector<Camera*>& Camera::All() { return LiveCameras().items(); }

Camera::~Camera() { LiveCameras().Remove(this); }
void Camera::OnEnable() { LiveCameras().Add(this); }
void Camera::OnDisable() { LiveCameras().Remove(this); }
void Camera::OnDestroy() { LiveCameras().Remove(this); }

void Camera::Describe() {
  WR_CLASS(Camera)
      .WR_FIELD(fieldOfView)
      .WR_FIELD(nearClipPlane)
      .WR_FIELD(farClipPlane)
      .WR_FIELD(depth);
}

}  // namespace wr
