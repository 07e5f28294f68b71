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
  Slot slot;
  slot.animator = &a;
  slot.resting = a.resting_;
  slot.owedScaled = slot.owedUnscaled = a.owedSeconds_;
  slots_.push_back(slot);
  a.owedSeconds_ = 0.0f;
  a.dormant_ = false;
}

void AnimationSystem::Leave(Animator& a) {
  const std::int64_t slot = a.systemSlot_;
  if (slot < 0 || static_cast<std::size_t>(slot) >= slots_.size() || slots_[static_cast<std::size_t>(slot)].animator != &a)
    return;
  Slot& s = slots_[static_cast<std::size_t>(slot)];
  // Advances it would have had by now are made before it goes; the rest it takes along.
  const float banked = a.unscaledTime ? s.bankedUnscaled : s.bankedScaled;
  a.owedSeconds_ += a.unscaledTime ? s.owedUnscaled : s.owedScaled;
  s = Slot{};
  a.dormant_ = false;
  a.Advance(banked);
  a.systemSlot_ = -1;
  ++holes_;
}

AnimationSystem::Slot* AnimationSystem::SlotOf(const Animator& a) {
  const auto slot = static_cast<std::size_t>(a.systemSlot_);
  if (a.systemSlot_ < 0 || slot >= slots_.size() || slots_[slot].animator != &a) return nullptr;
  return &slots_[slot];
}

void AnimationSystem::MarkResting(const Animator& a) {
  if (Slot* s = SlotOf(a)) s->resting = a.resting_;
}

float AnimationSystem::TakeOwed(const Animator& a) {
  Slot* s = SlotOf(a);
  if (!s) return 0.0f;
  const float owed = a.unscaledTime ? s->bankedUnscaled + s->owedUnscaled : s->bankedScaled + s->owedScaled;
  s->owedScaled = s->owedUnscaled = s->bankedScaled = s->bankedUnscaled = 0.0f;
  s->dormant = false;
  return owed;
}

float AnimationSystem::TakeBanked(const Animator& a) {
  Slot* s = SlotOf(a);
  if (!s) return 0.0f;
  const float banked = a.unscaledTime ? s->bankedUnscaled : s->bankedScaled;
  s->bankedScaled = s->bankedUnscaled = 0.0f;
  s->dormant = false;
  return banked;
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
    if (s.dormant) {
      // The advance would only move its clock: it is banked, and the animator left untouched.
      s.bankedScaled += s.owedScaled;
      s.bankedUnscaled += s.owedUnscaled;
      s.owedScaled = s.owedUnscaled = 0.0f;
      continue;
    }
    Animator* a = s.animator;
    const float seconds = a->unscaledTime ? s.owedUnscaled : s.owedScaled;
    s.owedScaled = s.owedUnscaled = 0.0f;
    a->Advance(seconds);
    // Without a blend or a transition that might hold, nothing but the clock moves until the
    // animator is written to: it goes dormant. Resting ones have no events to fire meanwhile.
    if (a->resting_ && a->previous_ < 0 && !a->recheck_ && a->systemSlot_ == static_cast<std::int64_t>(i))
      slots_[i].dormant = a->dormant_ = true;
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
