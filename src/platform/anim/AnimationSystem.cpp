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
  for (Animator* a : animators_)
    if (a) a->systemSlot_ = -1;
  if (g_current == this) g_current = nullptr;
}

AnimationSystem* AnimationSystem::Current() { return g_current; }

void AnimationSystem::Join(Animator& a) {
  if (a.systemSlot_ >= 0) return;
  a.systemSlot_ = static_cast<std::int64_t>(animators_.size());
  animators_.push_back(&a);
}

void AnimationSystem::Leave(Animator& a) {
  const std::int64_t slot = a.systemSlot_;
  if (slot < 0 || static_cast<std::size_t>(slot) >= animators_.size() || animators_[static_cast<std::size_t>(slot)] != &a)
    return;
  animators_[static_cast<std::size_t>(slot)] = nullptr;
  a.systemSlot_ = -1;
  ++holes_;
}

void AnimationSystem::PostUpdate() {
  // Animators that join during the pass (an event showing an object) start next frame.
  const std::size_t count = animators_.size();
  const float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
  ++frames_;
  for (std::size_t i = 0; i < count; ++i) {
    Animator* a = animators_[i];
    if (!a) continue;
    float seconds = a->unscaledTime ? unscaled : scaled;
    if (a->resting_) {
      a->owedSeconds_ += seconds;
      if ((frames_ + i) % kRestStride != 0) continue;
      seconds = a->owedSeconds_;
      a->owedSeconds_ = 0.0f;
    }
    a->Advance(seconds);
  }
  if (holes_) Compact();
}

void AnimationSystem::Compact() {
  std::size_t kept = 0;
  for (Animator* a : animators_) {
    if (!a) continue;
    a->systemSlot_ = static_cast<std::int64_t>(kept);
    animators_[kept++] = a;
  }
  animators_.resize(kept);
  holes_ = 0;
}

}  // namespace wr
