#pragma once
// The 2D trigger world: once per fixed step, after the 3D physics, it finds which pairs of
// active 2D colliders overlap and reports each pair that began overlapping since the last step
// to the behaviours of both objects (OnTriggerEnter2D), in the order the colliders joined.
// Shapes are few and small (a prize wheel's pegs and pointer), so every pair is tested.

#include <utility>
#include <vector>

#include "platform/Engine.hpp"
#include "platform/Object.hpp"

namespace wr {

class Collider2D;

class Physics2DWorld : public EngineSystem {
 public:
  Physics2DWorld();
  ~Physics2DWorld() override;

  // The world colliders join; null when none has been made.
  static Physics2DWorld* Current();
  // The current world, made if there is none, and added to the live engine if it is not in
  // it. Call outside the engine's system passes (scene building, set-up), never from a hook
  // that a system's pass runs (a button click).
  static Physics2DWorld& Install();

  void FixedStep(double seconds) override;

  void Join(Collider2D& c);
  void Leave(Collider2D& c);
  int colliderCount() const { return static_cast<int>(colliders_.size()); }

 private:
  using Pair = std::pair<Collider2D*, Collider2D*>;  // in joining order
  bool WasTouching(const Pair& p) const;

  std::vector<Collider2D*> colliders_;  // in joining order
  std::vector<Pair> touching_;          // pairs that overlapped at the last step
};

}  // namespace wr
