#pragma once
// Advances every active animator once a frame, after LateUpdate, by the frame's scaled time
// (real time for animators that ask for it). Animators join when their object becomes active
// and leave when it becomes inactive; the system never looks for them. A resting animator
// (see Animator::SetResting) is advanced one frame in four, not all on the same frame.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Engine.hpp"

namespace wr {

class Animator;

class AnimationSystem : public EngineSystem {
 public:
  AnimationSystem();
  ~AnimationSystem() override;
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  // The run's system, or null before one is made (animators then stand still).
  static AnimationSystem* Current();

  void PostUpdate() override;

  std::size_t animatorCount() const { return animators_.size() - holes_; }

 private:
  friend class Animator;
  void Join(Animator& a);
  void Leave(Animator& a);
  void Compact();

  std::vector<Animator*> animators_;  // in joining order; null where one left mid-frame
  std::size_t holes_ = 0;             // nulls in animators_
  std::uint64_t frames_ = 0;          // passes run, to spread resting animators over frames
};

}  // namespace wr
