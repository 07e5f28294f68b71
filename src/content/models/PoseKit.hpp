#pragma once
// The small vocabulary the motions are written in: eased keyframe tracks, rotations named for
// what they do to a creature, and a writer that ignores bones a model lacks.

#include <cmath>
#include <initializer_list>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/models/CreatureModel.hpp"

namespace wr::posekit {

inline constexpr float kPi = 3.14159265359f;
inline constexpr float kTwoPi = 6.28318530718f;

struct Key {
  float t;  // normalised time
  float v;  // value there
};

// Eased through its keys; flat before the first and after the last.
inline float Track(float t, std::initializer_list<Key> keys) {
  const Key* prev = keys.begin();
  if (t <= prev->t) return prev->v;
  for (const Key* k = prev + 1; k != keys.end(); prev = k, ++k) {
    if (t <= k->t) {
      const float span = k->t - prev->t;
      float u = span > 0.0f ? (t - prev->t) / span : 1.0f;
      u = u * u * (3.0f - 2.0f * u);
      return prev->v + (k->v - prev->v) * u;
    }
  }
  return prev->v;
}

inline float Wave(float t, float cycles, float phase = 0.0f) {
  return std::sin(kTwoPi * (cycles * t + phase));
}

inline float Fract(float t) { return t - std::floor(t); }

// Positive pitch lifts the front (nose up) and swings a hanging limb forward.
inline glm::quat Pitch(float a) { return glm::angleAxis(a, glm::vec3(-1.0f, 0.0f, 0.0f)); }
// Positive yaw turns the nose towards +X, the creature's left.
inline glm::quat Yaw(float a) { return glm::angleAxis(a, glm::vec3(0.0f, 1.0f, 0.0f)); }
// Positive roll lifts the left (+X) side.
inline glm::quat Roll(float a) { return glm::angleAxis(a, glm::vec3(0.0f, 0.0f, 1.0f)); }

// Writes into a pose already reset to rest; bones the model lacks (-1) are skipped.
class PoseWriter {
 public:
  PoseWriter(const CreatureModel& creature, Pose& pose) : model(creature), rig(creature.rig), pose_(pose) {}

  // Turns a bone further: the new rotation acts after what is already there.
  void Turn(int bone, const glm::quat& q) {
    if (bone < 0) return;
    auto& r = pose_.rotation[static_cast<std::size_t>(bone)];
    r = q * r;
  }
  void Move(int bone, const glm::vec3& d) {
    if (bone >= 0) pose_.offset[static_cast<std::size_t>(bone)] += d;
  }
  void Leg(int leg, float swing, float bend) {
    Turn(rig.legUpper[static_cast<std::size_t>(leg)], Pitch(swing));
    // Knees and hocks fold the foot back and up.
    Turn(rig.legLower[static_cast<std::size_t>(leg)], Pitch(-bend));
  }
  void Jaw(float open) { Turn(rig.jaw, Pitch(-open)); }

  const CreatureModel& model;
  const CreatureRig& rig;

 private:
  Pose& pose_;
};

}  // namespace wr::posekit
