#pragma once
// Advances every active animator once a frame, after LateUpdate, by the frame's scaled time
// (real time for animators that ask for it). Animators join when their object becomes active
// and leave when it becomes inactive; the system never looks for them. A resting animator
// (see Animator::SetResting) is advanced one frame in four, not all on the same frame; on the
// other frames the pass adds its time to its slot here and leaves the animator itself untouched.
// A resting animator whose state machine has nothing left to decide (no blend running, no
// transition that could hold) is not advanced at all: its due advances are banked in its slot
// and handed over at once when anything could change that (a parameter written, a jump to a
// state, its time read, waking), so it ends where the advances one by one would have left it.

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
    bool dormant = false;          // resting with nothing to decide: its advances are banked
    float owedScaled = 0.0f;       // game seconds passed while resting, not yet advanced
    float owedUnscaled = 0.0f;     // real seconds likewise (for an animator on real time)
    float bankedScaled = 0.0f;     // game seconds of the advances skipped while dormant
    float bankedUnscaled = 0.0f;   // real seconds likewise
  };

  void Join(Animator& a);
  void Leave(Animator& a);
  void MarkResting(const Animator& a);  // the animator's resting flag changed
  float TakeOwed(const Animator& a);    // the seconds its slot owes it, banked ones too, now cleared
  // Ends the animator's dormancy: returns the banked seconds, now cleared, and keeps the rest owed.
  float TakeBanked(const Animator& a);
  Slot* SlotOf(const Animator& a);      // its slot, or null when it has none here
  void Compact();

  std::vector<Slot> slots_;    // in joining order
  std::size_t holes_ = 0;      // slots left empty
  std::uint64_t frames_ = 0;   // passes run, to spread resting animators over frames
};

}  // namespace wr
