#include "creature/CameraView.hpp"

#include <cmath>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Time.hpp"
#include "platform/render/Camera.hpp"

namespace wr {

namespace {
// The running engine's view while it lives: every bar and every animal asks each frame, and
// going through the engine's service table each time cost more than the answer.
CameraView* g_view = nullptr;
}  // namespace

CameraView::CameraView() { g_view = this; }

CameraView::~CameraView() {
  if (g_view == this) g_view = nullptr;
}

const CameraView& CameraView::ThisFrame() {
  CameraView& view = g_view ? *g_view : Engine::Get().Service<CameraView>();
  if (view.frame_ != Time::frameCount()) view.Measure();
  return view;
}

void CameraView::Measure() {
  frame_ = Time::frameCount();
  eyes_.clear();
  main_ = -1;
  const Camera* main = Camera::main();
  const float aspect = Camera::ScreenAspect();
  for (const Camera* cam : Camera::All()) {
    const Transform& t = cam->transform();
    Eye eye;
    eye.position = t.position();
    const glm::quat rotation = t.rotation();
    eye.right = rotation * glm::vec3(1, 0, 0);
    eye.up = rotation * glm::vec3(0, 1, 0);
    eye.forward = rotation * glm::vec3(0, 0, 1);
    const float halfUp = glm::radians(cam->fieldOfView) * 0.5f;
    const float halfAcross = std::atan(std::tan(halfUp) * (aspect > 0.0f ? aspect : 1.0f));
    eye.sideCos = {std::cos(halfAcross), std::cos(halfUp)};
    eye.sideSin = {std::sin(halfAcross), std::sin(halfUp)};
    eye.reach = cam->farClipPlane;
    if (cam == main) main_ = static_cast<int>(eyes_.size());
    eyes_.push_back(eye);
  }
}

bool CameraView::Eye::Sees(const glm::vec3& point, float margin) const {
  const glm::vec3 d = point - position;
  const float along = glm::dot(d, forward);
  if (along < -margin) return false;
  const float reachWithMargin = reach + margin;
  if (glm::dot(d, d) > reachWithMargin * reachWithMargin) return false;
  // Right beside the camera the side planes meet: too close to call, so it counts as seen.
  if (along <= margin) return true;
  // Distance outside each side plane of the frustum; the sphere shows while none exceeds it.
  const float across = std::abs(glm::dot(d, right));
  const float upward = std::abs(glm::dot(d, up));
  return across * sideCos.x - along * sideSin.x <= margin && upward * sideCos.y - along * sideSin.y <= margin;
}

bool CameraView::AnySees(const glm::vec3& point, float margin) const {
  for (const Eye& eye : eyes_)
    if (eye.Sees(point, margin)) return true;
  return false;
}

bool CameraView::MainSees(const glm::vec3& point, float margin) const {
  return main_ >= 0 && eyes_[static_cast<std::size_t>(main_)].Sees(point, margin);
}

}  // namespace wr
