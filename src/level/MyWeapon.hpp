#pragma once
// The free-flight camera's test projectile: thrown ahead along its own forward axis, it falls
// as a stone does. The spawner makes it on the E key and removes it after a second, so it
// needs no collision of its own; it is a way to see aim and scale while flying about.

#include <glm/glm.hpp>

#include "platform/Behaviour.hpp"

namespace wr {

class MyWeapon : public Behaviour {
 public:
  float speed = 30.0f;        // metres per second along its forward axis when thrown
  float gravity = 9.81f;      // metres per second squared, downward
  glm::vec3 velocity{0.0f};   // metres per second, world space; set from speed at start

  static void Describe();
  void Start() override;
  void Update() override;
};

}  // namespace wr
