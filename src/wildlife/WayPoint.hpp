#pragma once
// An on-screen marker pointing the player at a place or an animal of the current objective.
// It sits over the target while the target is in view, slides to the nearest screen edge with
// an arrow when it is not, shows the distance in metres and fades out once the player is close.

#include <glm/glm.hpp>

#include "platform/Behaviour.hpp"
#include "platform/Event.hpp"
#include "platform/GameObject.hpp"

namespace wr {

class Camera;
class CanvasGroup;
class Image;
class Text;

class WayPoint : public Behaviour {
 public:
  // Raised every frame the marker is visible, once the edge it is pinned to is settled.
  class OnClamp : public Event<> {};

  float Hide_Range = 0;           // metres from the target within which the marker fades out
  Ref<Image> UIWayPoint;          // the icon; its size also sets the screen margins
  Ref<Text> DistanceTxt;          // "37m"
  Ref<Camera> cam;                // projects the target onto the screen
  Ref<GameObject> Player;         // gives the player's position and facing
  Ref<GameObject> target;         // what the marker points at
  Ref<GameObject> Arrow;          // edge arrow, turned about the screen's normal
  Ref<GameObject> HideOnClamp;    // parts shown only while the target is on screen
  Ref<CanvasGroup> Group;         // fades the whole marker
  glm::vec3 offset{0.0f};         // metres added to the target's position before projecting
  OnClamp onClamp;
  float ClampDirection = -1;      // pinned edge in degrees: 0 right, 90 top, 180 left, 270 bottom; -1 none
  float Distance = 0;             // metres from player to target
  bool isHide = false;            // the player is within Hide_Range
  glm::vec3 pos{0.0f};            // latest projected screen position: pixels, z the depth in metres
  float minX = 0, maxX = 0, minY = 0, maxY = 0;  // screen margins, pixels, fixed before the first frame

  OnClamp& onClick() { return onClamp; }
  void SetOnClick(OnClamp value) { onClamp = std::move(value); }

  // Shows the edge arrow turned to ClampDirection, or the on-screen parts when not pinned.
  void Clamping();

  static void Describe();
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  float EdgeDirection(const glm::vec2& at) const;
};

}  // namespace wr
