#pragma once
// Stands in for a scene's own controller until that scene is built: logs that the scene is
// up and, when told to, moves on to the next scene after a delay, as the splash does.

#include <string>

#include "platform/Behaviour.hpp"

namespace wr {

class SceneStandIn : public Behaviour {
 public:
  std::string label;    // what the log calls this scene
  int nextScene = -1;   // scene to load after `delay`; -1 stays
  float delay = 1.0f;   // seconds of scaled time before loading

  static void Describe();
  void Start() override;

 private:
  Routine MoveOn();
};

}  // namespace wr
