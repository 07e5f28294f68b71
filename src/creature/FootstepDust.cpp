/*
 * Adds up the locomotion's change in travelled distance each frame and, while Running() holds,
 * moves and replays one particle system whenever a stride is full.
 */
#include "creature/FootstepDust.hpp"

#include <cmath>

#include "creature/CreatureLocomotion.hpp"
#include "platform/Reflection.hpp"
#include "platform/render/ParticleSystem.hpp"

namespace wr {

void FootstepDust::Describe() {
  WR_CLASS(FootstepDust)
      .WR_FIELD(locomotion)
      .WR_FIELD(dust)
      .WR_FIELD(stride)
      .WR_FIELD(runGait)
      .WR_FIELD(puffs);
}

bool FootstepDust::Running() const {
  const CreatureLocomotion* l = locomotion.get();
  return l && l->onGround && !l->levitating() && l->gait() >= runGait && std::abs(l->speed()) > 0.5f;
}

void FootstepDust::Update() {
  const CreatureLocomotion* l = locomotion.get();
  if (!l) return;
  const float moved = std::abs(l->travelled - lastTravelled_);
  // Updated even when not running, so walked distance never counts toward a puff.
  lastTravelled_ = l->travelled;
  // Starting a run again begins a fresh stride, so a hop or a landing never owes a puff.
  if (!Running()) {
    owed_ = 0.0f;
    return;
  }
  owed_ += moved;
  if (owed_ < stride || !dust) return;
  // Keeps the remainder: with stride 1.6, 3.5 metres owed gives one puff and leaves 0.3.
  owed_ = std::fmod(owed_, stride);
  const glm::vec3 at{left_ ? -foot.x : foot.x, foot.y, foot.z};
  left_ = !left_;
  dust->transform().SetLocalPosition(at);
  dust->Play();
  ++puffs;
}

}  // namespace wr
