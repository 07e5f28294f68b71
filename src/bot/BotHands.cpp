/*
 * Turns the bot's intentions into queued input: stick axes and keys go to Input under the Console
 * source, button presses go to the UiSystem as pointer events. World directions are first
 * converted to stick values relative to the camera's view. A press is sent only when a raycast at
 * the button's visible middle hits that button. The last stick sent is remembered so that an
 * unchanged one is not queued again.
 */
#include "bot/BotHands.hpp"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/UiSystem.hpp"

namespace wr {

namespace {

// The bot's own pointer, so a person's mouse or finger is never disturbed.
constexpr int kBotPointer = 2000;

// Drops the height and scales to length 1. A vector with almost no ground part gives exactly zero
// instead of a division by nearly nothing, and callers test for that zero.
glm::vec3 Flat(glm::vec3 v) {
  v.y = 0;
  const float len = glm::length(v);
  return len > 1e-5f ? v / len : glm::vec3(0.0f);
}

glm::vec3 ViewForward() {
  if (const Camera* cam = Camera::main()) {
    const glm::quat r = cam->transform().rotation();
    glm::vec3 f = Flat(r * glm::vec3(0, 0, 1));
    // A camera looking straight down has no forward on the ground, so its up axis, the top of the
    // picture, gives the heading instead.
    if (f == glm::vec3(0.0f)) f = Flat(r * glm::vec3(0, 1, 0));
    if (f != glm::vec3(0.0f)) return f;
  }
  return {0, 0, 1};
}

bool MiddleOnScreen(const GameObject& o, glm::vec2& point) {
  const Rect r = RectTransform::ScreenRectOf(o);
  // Only the part of the rect inside the screen counts: one from x = -100 to 300 on a wider screen
  // has its middle at 150, not 100.
  const glm::vec2 lo = glm::max(r.min, glm::vec2(0.0f));
  const glm::vec2 hi = glm::min(r.max(), glm::vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())));
  if (hi.x <= lo.x || hi.y <= lo.y) return false;
  point = (lo + hi) * 0.5f;
  return true;
}

}  // namespace

glm::vec2 StickFor(const glm::vec3& worldDir, const glm::vec3& viewForward, float amount) {
  const glm::vec3 d = Flat(worldDir);
  const glm::vec3 f = Flat(viewForward);
  if (d == glm::vec3(0.0f) || f == glm::vec3(0.0f) || amount <= 0) return {0, 0};
  // The view direction turned a quarter to the right: for a view along +z this is +x, so walking
  // toward +x gives the stick (1, 0).
  const glm::vec3 right{f.z, 0, -f.x};
  return glm::vec2(glm::dot(d, right), glm::dot(d, f)) * std::min(amount, 1.0f);
}

void BotHands::Stick(const glm::vec3& worldDir, float amount) {
  const glm::vec2 s = StickFor(worldDir, ViewForward(), amount);
  if (s == stick_) return;
  stick_ = s;
  Input::QueueAxis(InputSource::Console, Input::kHorizontal, s.x);
  Input::QueueAxis(InputSource::Console, Input::kVertical, s.y);
}

void BotHands::Key(const std::string& name, bool down) {
  if (Input::GetKey(name) == down) return;
  Input::QueueKey(InputSource::Console, name, down);
}

bool BotHands::CanPress(const GameObject* o) {
  if (!o || !o->activeInHierarchy()) return false;
  const auto* button = o->GetComponent<Button>();
  if (!button || !button->enabled() || !button->IsInteractable()) return false;
  const UiSystem* ui = UiSystem::Find();
  glm::vec2 point;
  if (!ui || !RectTransform::RootCanvasOf(*o) || !MiddleOnScreen(*o, point)) return false;
  // Whatever lies over the button's middle takes the hit instead, so a covered button does not
  // count as pressable.
  return ui->Raycast(point).target == button;
}

bool BotHands::Press(const GameObject* o) {
  if (!CanPress(o)) return false;
  glm::vec2 point;
  // The result needs no check, because CanPress has just found both this point and the UiSystem.
  MiddleOnScreen(*o, point);
  UiSystem* ui = UiSystem::Find();
  ui->QueuePointer(PointerEvent::Kind::Down, point, kBotPointer);
  ui->QueuePointer(PointerEvent::Kind::Up, point, kBotPointer);
  return true;
}

void BotHands::ReleaseAll() {
  // Without this reset, Stick would take the same direction as already sent after the release and
  // queue nothing.
  stick_ = {0, 0};
  Input::ReleaseSource(InputSource::Console);
}

}  // namespace wr
