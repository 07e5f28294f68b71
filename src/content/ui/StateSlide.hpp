#pragma once
// Slides a panel in from off screen while its animator is in one state and back out when it
// leaves it, so a panel's open and closed states read as movement without a clip of its own.

#include <string>

#include <glm/glm.hpp>

#include "platform/Behaviour.hpp"

namespace wr {

class Animator;
class RectTransform;

class StateSlide : public Behaviour {
 public:
  std::string shownState = "Open";  // animator state during which the panel is in view
  glm::vec2 hiddenOffset{0.0f};     // canvas units added to the shown place when out of view
  float seconds = 0.3f;             // real seconds of one slide

  static void Describe();
  void Awake() override;
  void Update() override;

 private:
  Animator* animator_ = nullptr;
  RectTransform* rect_ = nullptr;
  glm::vec2 shownPosition_{0.0f};  // the laid-out place, canvas units
  float amount_ = 0.0f;            // 0 out of view .. 1 in view
};

}  // namespace wr
