#pragma once
// Shows the frame rate: measured every frame on real time, written out every physics step (so
// the text stands still while the game is paused).

#include <string>

#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"

namespace wr {

class Text;

class FPSCount : public Behaviour {
 public:
  Ref<Text> FPS;         // the read-out
  int avgFrameRate = 0;  // frames per second of the last frame, whole

  // "59 FPS": the rate in decimal followed by " FPS".
  static std::string Label(int frameRate);

  static void Describe();
  void Update() override;
  void FixedUpdate() override;
};

}  // namespace wr
