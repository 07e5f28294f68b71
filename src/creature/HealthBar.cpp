#include "creature/HealthBar.hpp"

#include "platform/Reflection.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "wildlife/Tarv_Health.hpp"

namespace wr {

void HealthBar::Describe() {
  WR_CLASS(HealthBar)
      .WR_FIELD(healthBar)
      .WR_FIELD(_isPlayer)
      .WR_OP(UpdateAtStart);
}

void HealthBar::Awake() {
  // A bar drawn flat on the screen has no camera to turn to, whoever it belongs to.
  const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  onScreen_ = canvas && canvas->renderMode == CanvasRenderMode::ScreenSpaceOverlay;
  if (healthBar) return;
  // A bar built as a frame with a filled image inside: the filled one is the bar.
  for (Image* image : gameObject().GetComponentsInChildren<Image>(true))
    if (image->fillMethod != FillMethod::None) {
      healthBar = image;
      return;
    }
}

void HealthBar::OnEnable() {
  if (!_isPlayer) StartRoutine(StartFill());
}

Routine HealthBar::StartFill() {
  co_await Wait{0.1};
  UpdateAtStart();
}

void HealthBar::UpdateHealthBar(Tarv_Health& _mhealth) {
  if (healthBar) healthBar->SetFillAmount(_mhealth.HitPoints / _mhealth.MaxHitPoints);
}

void HealthBar::UpdateAtStart() {
  if (Tarv_Health* health = gameObject().GetComponentInParent<Tarv_Health>()) UpdateHealthBar(*health);
}

void HealthBar::LateUpdate() {
  if (_isPlayer || onScreen_) return;
  Camera* cam = Camera::main();
  if (!cam) return;
  const Transform& eye = cam->transform();
  const glm::vec3 from = eye.position();
  const glm::vec3 toBar = transform().position() - from;
  // A bar behind the camera or past its far plane is not drawn, and most of a herd's bars are
  // one or the other; it turns again in the frame it comes back into view, before that frame is
  // drawn. The margin keeps a bar whose middle is just behind the camera but whose edge shows.
  constexpr float kMargin = 3.0f;  // metres, more than half a bar's width
  const float reach = cam->farClipPlane + kMargin;
  if (glm::dot(toBar, eye.forward()) < -kMargin || glm::dot(toBar, toBar) > reach * reach) return;
  transform().LookAt(from);
}

}  // namespace wr
