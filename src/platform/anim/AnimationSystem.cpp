#include "platform/anim/AnimationSystem.hpp"

#include "platform/Time.hpp"
#include "platform/anim/Animator.hpp"

namespace wr {

namespace {
AnimationSystem* g_current = nullptr;  // the run's system

// Frames between advances of a resting animator: its pose is not drawn, and a state machine
// without events changes nothing else, so only the grain of its transitions coarsens.
constexpr std::uint64_t kRestStride = 4;
}

AnimationSystem::AnimationSystem() { g_current = this; }

AnimationSystem::~AnimationSystem() {
  for (const Slot& s : slots_)
    if (s.animator) s.animator->systemSlot_ = -1;
  if (g_current == this) g_current = nullptr;
}

AnimationSystem* AnimationSystem::Current() { return g_current; }

void AnimationSystem::Join(Animator& a) {
  if (a.systemSlot_ >= 0) return;
  a.systemSlot_ = static_cast<std::int64_t>(slots_.size());
  // Time owed from before it left comes along, whichever clock it advances on.
  slots_.push_back({&a, a.resting_, a.owedSeconds_, a.owedSeconds_});
  a.owedSeconds_ = 0.0f;
}

void AnimationSystem::Leave(Animator& a) {
  const std::int64_t slot = a.systemSlot_;
  if (slot < 0 || static_cast<std::size_t>(slot) >= slots_.size() || slots_[static_cast<std::size_t>(slot)].animator != &a)
    return;
  Slot& s = slots_[static_cast<std::size_t>(slot)];
  a.owedSeconds_ += a.unscaledTime ? s.owedUnscaled : s.owedScaled;
  s = Slot{};
  a.systemSlot_ = -1;
  ++holes_;
}

void AnimationSystem::MarkResting(const Animator& a) {
  const auto slot = static_cast<std::size_t>(a.systemSlot_);
  if (a.systemSlot_ >= 0 && slot < slots_.size() && slots_[slot].animator == &a) slots_[slot].resting = a.resting_;
}

float AnimationSystem::TakeOwed(const Animator& a) {
  const auto slot = static_cast<std::size_t>(a.systemSlot_);
  if (a.systemSlot_ < 0 || slot >= slots_.size() || slots_[slot].animator != &a) return 0.0f;
  Slot& s = slots_[slot];
  const float owed = a.unscaledTime ? s.owedUnscaled : s.owedScaled;
  s.owedScaled = s.owedUnscaled = 0.0f;
  return owed;
}

void AnimationSystem::PostUpdate() {
  // Animators that join during the pass (an event showing an object) start next frame. The
  // slots are indexed afresh each turn: an advance may make animators join and move them.
  const std::size_t count = slots_.size();
  const float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
  ++frames_;
  for (std::size_t i = 0; i < count; ++i) {
    Slot& s = slots_[i];
    if (!s.animator) continue;
    if (!s.resting) {
      s.animator->Advance(s.animator->unscaledTime ? unscaled : scaled);
      continue;
    }
    s.owedScaled += scaled;
    s.owedUnscaled += unscaled;
    if ((frames_ + i) % kRestStride != 0) continue;
    Animator* a = s.animator;
    const float seconds = a->unscaledTime ? s.owedUnscaled : s.owedScaled;
    s.owedScaled = s.owedUnscaled = 0.0f;
    a->Advance(seconds);
  }
  if (holes_) Compact();
}

void AnimationSystem::Compact() {
  std::size_t kept = 0;
  for (const Slot& s : slots_) {
    if (!s.animator) continue;
    s.animator->systemSlot_ = static_cast<std::int64_t>(kept);
    slots_[kept++] = s;
  }
  slots_.resize(kept);
  holes_ = 0;
}

}  // namespace wr
