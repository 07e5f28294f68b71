#pragma once
// Puffs of dust from the hind feet while the creature runs on the ground: one puff for every
// stride it covers, left and right in turn. None while it walks, stands, leaps or flies, so
// the dust tells the player at a glance that stamina is being spent.

#include <glm/glm.hpp>

#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"

namespace wr {

class CreatureLocomotion;
class ParticleSystem;

class FootstepDust : public Behaviour {
 public:
  Ref<CreatureLocomotion> locomotion;  // whose gait and ground contact decide the puffs
  Ref<ParticleSystem> dust;            // the puff, on an object of its own under the creature
  float stride = 1.6f;                 // metres covered between two puffs
  float runGait = 0.8f;                // gait value (0 walk .. 1 run) from which the creature runs
  glm::vec3 foot{0.2f, 0.05f, -0.4f};  // the right hind foot in the creature's space, metres; the left mirrors it
  int puffs = 0;                       // puffs made since creation

  static void Describe();
  void Update() override;

 private:
  bool Running() const;

  float lastTravelled_ = 0.0f;  // the locomotion's distance at the last look, metres
  float owed_ = 0.0f;           // metres run since the last puff
  bool left_ = false;           // the next puff is from the left foot
};

}  // namespace wr
