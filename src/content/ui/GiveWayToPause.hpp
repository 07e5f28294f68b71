#pragma once
// Keeps an overlay canvas drawn above the HUD (the tutorial's) out of the way while the HUD's
// pause panel is up, so the panel's buttons can be seen and pressed.

#include "platform/Behaviour.hpp"

namespace wr {

class CanvasGroup;

class GiveWayToPause : public Behaviour {
 public:
  static void Describe();
  void Awake() override;
  void Update() override;

 private:
  CanvasGroup* group_ = nullptr;  // on our object, made if missing
};

}  // namespace wr
