#include "creature/HealthBar.hpp"

#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "creature/CameraView.hpp"
#include "platform/Reflection.hpp"
#include "platform/render/WorldSpaceCanvas.hpp"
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
  rangeKnown_ = false;  // the panel may have been moved under another canvas meanwhile
  if (!_isPlayer) StartRoutine(StartFill());
}

void HealthBar::ReadDrawRange() {
  rangeKnown_ = true;
  drawRange_ = std::numeric_limits<float>::infinity();
  // The panel is drawn as a whole, from its outermost canvas: that one's range is the one.
  const Canvas* canvas = nullptr;
  for (const Transform* t = &transform(); t; t = t->parent())
    if (const Canvas* c = t->gameObject().GetComponent<Canvas>()) canvas = c;
  if (!canvas) return;
  if (const WorldSpaceCanvas* world = WorldSpaceCanvas::Of(*canvas)) drawRange_ = world->drawRange;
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
  const CameraView& view = CameraView::ThisFrame();
  if (!view.hasMain()) return;
  // A bar out of the camera's view is not drawn, and most of a herd's bars are; it turns again
  // in the frame it comes back into view, before that frame is drawn. The margin keeps a bar
  // whose middle is just out of view but whose edge shows.
  constexpr float kMargin = 3.0f;  // metres, more than half a bar's width
  // The bar's place and turn follow from its parent's pose and its own local one. Its parent
  // (the animal) is current already, and reading through it leaves the bar's own world values
  // stale while it waits out of view, instead of recomputing them every frame its animal moves.
  Transform& t = transform();
  const Transform* parent = t.parent();
  const glm::vec3& eye = view.mainPosition();
  // A bar that has not moved since its last turn, seen from where the camera was then, faces
  // it already: seen or not, there is nothing to do.
  const std::uint64_t parentStamp = parent ? parent->worldStamp() : 0;
  if (turned_ && turnedParentStamp_ == parentStamp && turnedParent_ == parent && turnedFrom_ == eye &&
      turnedLocal_ == t.localPosition() && turnedLocalRotation_ == t.localRotation())
    return;
  const glm::vec3 at = parent ? parent->TransformPoint(t.localPosition()) : t.position();
  // Beyond its canvas's draw range the panel is not drawn either: most bars of a spread-out
  // herd are, and turning them would only mark their transforms changed for every later read.
  if (!rangeKnown_) ReadDrawRange();
  const glm::vec3 fromEye = at - eye;
  const float reach = drawRange_ + kMargin;
  if (glm::dot(fromEye, fromEye) > reach * reach) return;
  if (!view.MainSees(at, kMargin)) return;
  // A panel in the world is read from behind its forward, as the screen reads a canvas, so the
  // bar faces the camera by looking the way the camera looks at it: along the line from the eye
  // through `at`, where the bar stands (asking the bar itself would recompute its stale world
  // values first).
  if (!(glm::length(fromEye) < 1e-6f)) t.SetRotation(glm::quatLookAtLH(glm::normalize(fromEye), glm::vec3(0, 1, 0)));
  turned_ = true;
  turnedFrom_ = eye;
  turnedParent_ = parent;
  turnedParentStamp_ = parentStamp;  // our own turn leaves the parent as it was
  turnedLocal_ = t.localPosition();
  turnedLocalRotation_ = t.localRotation();
}

}  // namespace wr
