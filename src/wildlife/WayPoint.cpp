/*
 * Turns a world position into a screen marker at two rates: placement at the physics rate, fading
 * and edge detection once a frame. Start derives the margins from the icon's size; FixedUpdate
 * projects the target, clamps the result to those margins and eases the icon toward it; Update
 * reads where the icon really is, stores the edge in ClampDirection and raises onClamp. Clamping
 * only shows what ClampDirection holds, so it has to run after Update has set it.
 */
#include "wildlife/WayPoint.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Log.hpp"
#include "platform/Reflection.hpp"
#include "platform/Time.hpp"
#include "platform/Transform.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/Text.hpp"

namespace wr {

namespace {

constexpr float kTopBand = 220.0f;       // pixels kept clear of markers under the top edge
constexpr float kEdgeSlack = 2.0f;       // pixels a pinned marker sits past its margin
constexpr float kFollowRate = 40.0f;     // share per second the icon moves toward its place
constexpr float kFadeOutRate = 8.0f;
constexpr float kFadeInRate = 3.0f;
constexpr float kFadeInStop = 0.9f;      // fading in stops once the opacity reaches this

std::string Number(float v) { return Log::Number(v); }

}  // namespace

void WayPoint::Describe() {
  WR_CLASS(WayPoint)
      .WR_FIELD(Hide_Range)
      .WR_FIELD(UIWayPoint)
      .WR_FIELD(DistanceTxt)
      .WR_FIELD(cam)
      .WR_FIELD(Player)
      .WR_FIELD(target)
      .WR_FIELD(Arrow)
      .WR_FIELD(HideOnClamp)
      .WR_FIELD(Group)
      .WR_FIELD(offset)
      .WR_FIELD(ClampDirection)
      .WR_FIELD(Distance)
      .WR_FIELD(isHide)
      .WR_FIELD(pos)
      .WR_FIELD(minX)
      .WR_FIELD(maxX)
      .WR_FIELD(minY)
      .WR_FIELD(maxY)
      .WR_OP(Clamping);
}

void WayPoint::Start() {
  const Rect icon = RectTransform::ScreenRectOf(UIWayPoint->gameObject());
  // With a 64 by 64 icon on a 1280 by 720 screen the margins become x 64 to 1216 and y 64 to 500.
  minX = icon.width();
  maxX = static_cast<float>(Screen::width()) - minX;
  minY = icon.height();
  maxY = static_cast<float>(Screen::height()) - kTopBand;
  Log::Write("MinY" + Number(minY));
  Log::Write("MaxY" + Number(maxY));
  Log::Write("MinX" + Number(minX));
  Log::Write("MaxX" + Number(maxX));
}

void WayPoint::FixedUpdate() {
  if (!Player || !target) return;
  const glm::vec3 player = Player->transform().position();
  const glm::vec3 goal = target->transform().position();
  isHide = glm::distance(goal, player) <= Hide_Range;
  pos = cam->WorldToScreenPoint(goal + offset);
  // Behind the player the projection is mirrored: pin to the side opposite the mirror image.
  if (glm::dot(goal - player, Player->transform().forward()) < 0) {
    if (pos.x < static_cast<float>(Screen::width() / 2))
      pos.x = maxX + kEdgeSlack;
    else
      pos.x = minX - kEdgeSlack;
  }
  // The slack lets a pinned icon settle 2 pixels past the margin; stopped on the margin itself, it
  // would fail EdgeDirection's strict tests and count as not pinned.
  const float x = std::clamp(pos.x, minX - kEdgeSlack, maxX + kEdgeSlack);
  const float y = std::clamp(pos.y, minY - kEdgeSlack, maxY + kEdgeSlack);
  auto* rect = UIWayPoint->gameObject().GetComponent<RectTransform>();
  const glm::vec2 at = rect->screenPosition();
  // A 0.02 s step closes 0.8 of the gap; from 0.025 s upward the cap makes the icon land exactly
  // instead of overshooting.
  const float t = std::clamp(Time::fixedDeltaTime() * kFollowRate, 0.0f, 1.0f);
  rect->SetScreenPosition(at + (glm::vec2(x, y) - at) * t);
  Distance = glm::distance(goal, player);
  DistanceTxt->SetText(std::to_string(static_cast<long long>(std::nearbyint(Distance))) + "m");
}

void WayPoint::Update() {
  const float dt = Time::deltaTime();
  // While hidden, the frame ends after the fade, so ClampDirection keeps its last value and
  // onClamp is not raised.
  if (isHide) {
    Group->alpha += (0.0f - Group->alpha) * std::clamp(dt * kFadeOutRate, 0.0f, 1.0f);
    return;
  }
  if (Group->alpha < kFadeInStop) Group->alpha += (1.0f - Group->alpha) * std::clamp(dt * kFadeInRate, 0.0f, 1.0f);
  const auto* rect = UIWayPoint->gameObject().GetComponent<RectTransform>();
  ClampDirection = EdgeDirection(rect->screenPosition());
  onClamp.Raise();
}

float WayPoint::EdgeDirection(const glm::vec2& at) const {
  // The sides are tested before bottom and top, so an icon in a corner gets 180 or 0.
  if (at.x < minX) return 180;
  if (at.x > maxX) return 0;
  if (at.y < minY) return 270;
  if (at.y > maxY) return 90;
  return -1;
}

void WayPoint::Clamping() {
  // Exact comparison works on this float because EdgeDirection returns the literal -1 and no
  // arithmetic touches it.
  if (ClampDirection == -1) {
    Arrow->SetActive(false);
    HideOnClamp->SetActive(true);
    return;
  }
  Arrow->SetActive(true);
  Arrow->transform().SetLocalRotation(QuatFromEuler({0, 0, ClampDirection}));
  HideOnClamp->SetActive(false);
}

}  // namespace wr
