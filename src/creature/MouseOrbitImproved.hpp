#pragma once
// A camera that orbits the object tagged "Player" under the look axes, zooms with the wheel
// within its limits, and eases toward its place behind and above the target.

#include "creature/CamStats.hpp"
#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"

namespace wr {

class Rigidbody;

class MouseOrbitImproved : public Behaviour {
 public:
  Ref<GameObject> FO;        // the object tagged "Player", found once before the first frame
  Ref<Rigidbody> _rigidBody; // our own body, if any: its rotation is frozen
  CamStats _stats;           // distance, height and zoom limits
  float xSpeed = 120.0f;     // horizontal orbit speed
  float ySpeed = 120.0f;     // vertical orbit speed
  float yMinLimit = -20.0f;  // pitch limits, degrees
  float yMaxLimit = 80.0f;
  float CamSpeed = 10.0f;    // position smoothing rate, per second
  float x = 0.0f;            // current yaw, degrees
  float y = 0.0f;            // current pitch, degrees

  // An angle brought back within one turn of 0 (below -360 gains 360, above 360 loses 360),
  // then clamped to [min, max].
  static float ClampAngle(float angle, float min, float max);

  static void Describe();
  void Start() override;
  void Update() override;
};

}  // namespace wr
