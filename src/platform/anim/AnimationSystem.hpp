#pragma once
// Advances every active animator once a frame, after LateUpdate, by the frame's scaled time
// (real time for animators that ask for it). Animators join when their object becomes active
// and leave when it becomes inactive; the system never looks for them. A resting animator
// (see Animator::SetResting) is advanced one frame in four, not all on the same frame; on the
// other frames the pass adds its time to its slot here and leaves the animator itself untouched.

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

  std::size_t animatorCount() const { return slots_.size() - holes_; }

 private:
  friend class Animator;
  struct Slot {
    Animator* animator = nullptr;  // null where one left mid-frame
    bool resting = false;          // the animator's resting flag, kept here for the skipped frames
    float owedScaled = 0.0f;       // game seconds passed while resting, not yet advanced
    float owedUnscaled = 0.0f;     // real seconds likewise (for an animator on real time)
  };

  void Join(Animator& a);
  void Leave(Animator& a);
  void MarkResting(const Animator& a);  // the animator's resting flag changed
  float TakeOwed(const Animator& a);    // the seconds its slot owes it, now cleared
  void Compact();

  std::vector<Slot> slots_;    // in joining order
  std::size_t holes_ = 0;      // slots left empty
  std::uint64_t frames_ = 0;   // passes run, to spread resting animators over frames
};

}  // namespace wr
