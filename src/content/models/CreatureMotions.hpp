#pragma once
// The motions themselves, one function each; CreaturePoser picks and mixes them.

#include "content/models/CreaturePoser.hpp"
#include "content/models/PoseKit.hpp"

namespace wr::motions {

// Ground locomotion and idling: t loops.
void Idle(posekit::PoseWriter& w, float t);
// `speed` 0 walk, 1 trot, 2 run; `direction` -1 walks backwards; `turn` ±1 steps on the spot.
void Gait(posekit::PoseWriter& w, float t, int speed, float direction, float turn);

// One-shots: t in 0..1, back at rest by 1 unless they end lying down.
void Swipe(posekit::PoseWriter& w, float t);
void Attack(posekit::PoseWriter& w, float t);  // by the model's AttackStyle
void Fire(posekit::PoseWriter& w, float t);
void Jump(posekit::PoseWriter& w, float t);
void Feed(posekit::PoseWriter& w, float t, bool drinking);
void Death(posekit::PoseWriter& w, float t);

// Winged creatures.
void TakeOff(posekit::PoseWriter& w, float t);
void Fly(posekit::PoseWriter& w, float t, Motion kind);  // Hover, Glide or FlyFast; t loops
void Land(posekit::PoseWriter& w, float t);
// Wings folded along the back (1) or spread (0), raised by `lift` radians, tips by `tipLift`.
void Wings(posekit::PoseWriter& w, float fold, float lift, float tipLift);

}  // namespace wr::motions
