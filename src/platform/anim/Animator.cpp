/*
 * Runs a state machine described by a shared, read-only controller, while parameters, clocks and
 * blend are kept per animator. Advance moves the clocks, fires the events passed on the way, then
 * looks for a transition to take. Parameter changes and state entries set recheck_, without which
 * that look is skipped. Time banked during dormancy must be played before anything it depends on
 * changes, so writes and jumps call Wake first. Each state entry raises generation_, which tells
 * event delivery that a callback has moved the machine.
 */
#include "platform/anim/Animator.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Reflection.hpp"
#include "platform/anim/AnimationSystem.hpp"
#include "platform/anim/AnimatorLibrary.hpp"

namespace wr {

namespace {

// A long frame on a very short looping clip could pass hundreds of loops; beyond this many in
// one advance the earlier loops' events are skipped rather than flooding the game.
constexpr double kMaxLoopsPerAdvance = 16;

// State machines handed to animators so far; scenes may be built on a loading thread.
std::atomic<std::uint64_t> g_machines{0};

const char* TypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "?";
}

}  // namespace

Animator::Animator(std::string kind) { SetKind(std::move(kind)); }

// Leaving empties the slot, so the system keeps no pointer to a freed animator. A system destroyed
// first has already set systemSlot_ to -1.
Animator::~Animator() {
  if (systemSlot_ >= 0)
    if (AnimationSystem* s = AnimationSystem::Current()) s->Leave(*this);
}

void Animator::Describe() {
  WR_CLASS(Animator)
      .WR_FIELD(speed)
      .WR_FIELD(unscaledTime)
      .WR_FIELD(keepStateOnDisable);
}

// An empty kind gets the safe idle silently. A failed load gets it too, but logs the reason and
// keeps it in loadError_.
void Animator::SetKind(std::string kind) {
  kind_ = std::move(kind);
  loadError_.clear();
  if (kind_.empty()) {
    SetController(AnimatorController::SafeIdle());
    return;
  }
  AnimatorController::LoadResult loaded = AnimatorLibrary::Load(kind_);
  if (!loaded) {
    loadError_ = loaded.error;
    Log::Write("Animator of kind '" + kind_ + "' runs a safe idle: " + loadError_);
  }
  SetController(loaded ? loaded.controller : AnimatorController::SafeIdle());
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  // Null is replaced here because the other methods dereference controller_ without checking.
  controller_ = controller ? std::move(controller) : AnimatorController::SafeIdle();
  // A new number makes every AnimatorParam look its name up again, since indices into the old
  // parameter list may no longer fit.
  machine_ = ++g_machines;
  warned_.clear();
  // Must follow the assignment of controller_: Restart sizes the values and picks the first state
  // from it.
  Restart();
}

void Animator::SetEnabled(bool value) {
  ChangeEnabled(enabled_, value);
}

bool Animator::isActiveAndEnabled() const { return Component::isActiveAndEnabled(); }

void Animator::HandleActivate() {
  // The first activation keeps what was set up before it, including parameters already written.
  // Later ones start over unless keepStateOnDisable is set.
  if (everActive_ && !keepStateOnDisable) Restart();
  everActive_ = true;
  if (AnimationSystem* s = AnimationSystem::Current()) s->Join(*this);
}

void Animator::HandleDeactivate() {
  if (AnimationSystem* s = AnimationSystem::Current()) s->Leave(*this);
}

void Animator::HandleDestroy() { HandleDeactivate(); }

void Animator::SetResting(bool rest) {
  // The request is stored apart from its effect, so Restart can apply it again when the controller
  // changes.
  restAsked_ = rest;
  // A state machine with events does not rest, because advancing only on some frames would deliver
  // its events late.
  const bool now = rest && !controller_->hasEvents();
  if (now == resting_) return;
  resting_ = now;
  dormant_ = false;  // taking the owed time below takes the banked time too
  AnimationSystem* system = systemSlot_ >= 0 ? AnimationSystem::Current() : nullptr;
  if (system) system->MarkResting(*this);
  if (resting_) return;
  // Back from rest, the time owed here and in the slot is played in one advance: 0.05 s here and
  // 0.03 s there make 0.08 s.
  float owed = owedSeconds_;
  owedSeconds_ = 0.0f;
  if (system) owed += system->TakeOwed(*this);
  Advance(owed);
}

// Puts parameters back to their defaults and enters the default state without a blend. Time owed
// or banked is thrown away, as it belonged to the run that ends here.
void Animator::Restart() {
  // The owner's word on resting stands across a restart; a new state machine may forbid it.
  resting_ = restAsked_ && !controller_->hasEvents();
  owedSeconds_ = 0.0f;
  dormant_ = false;
  if (systemSlot_ >= 0)
    if (AnimationSystem* system = AnimationSystem::Current()) {
      system->MarkResting(*this);
      // Called only to clear the slot; the returned seconds are dropped on purpose.
      system->TakeOwed(*this);
    }
  const auto& defs = controller_->parameters();
  // values_ runs parallel to the controller's parameters, so one index serves both.
  values_.assign(defs.size(), {});
  for (std::size_t i = 0; i < defs.size(); ++i) values_[i] = {defs[i].defaultBool, defs[i].defaultInt, defs[i].defaultFloat};
  previous_ = -1;
  Enter(controller_->defaultState(), 0.0);
}

// Plays the banked seconds of a dormant animator. Call it before changing a parameter or state, so
// that this time passes under the old values.
void Animator::Wake() {
  if (!dormant_) return;
  // Cleared first because Advance calls Wake itself and would otherwise come back here.
  dormant_ = false;
  AnimationSystem* system = systemSlot_ >= 0 ? AnimationSystem::Current() : nullptr;
  // Nothing could have changed in the banked time but the clock, so one advance does it.
  if (system) Advance(system->TakeBanked(*this));
}

// Starts a state at a time counted in passes of its clip, so 1.5 is halfway through the second
// pass. fresh_ lets the first advance include an event placed exactly at the start.
void Animator::Enter(int state, double normalizedTime) {
  current_ = state;
  time_ = normalizedTime;
  fresh_ = true;
  recheck_ = true;
  ++generation_;
}

// ---- parameters ----

void Animator::Warn(const std::string& message, std::string_view key) const {
  // Each key is reported once per state machine, so a call repeated every frame does not flood the
  // log.
  if (!warned_.insert(std::string(key)).second) return;
  GameObject* owner = ObjectOf(const_cast<Animator*>(this));
  Log::Write("Animator on '" + (owner ? owner->Path() : std::string("?")) + "' (" +
             (kind_.empty() ? std::string("safe idle") : kind_) + "): " + message);
}

// Returns an index valid for both the parameter list and values_, or -1 after a warning. Setters
// then write nothing and getters return false or 0.
int Animator::Param(std::string_view name, AnimatorParameterType type, bool triggerReadsAsBool) const {
  const int index = controller_->FindParameter(name);
  if (index < 0) {
    Warn("no parameter '" + std::string(name) + "'", name);
    return -1;
  }
  const AnimatorParameterType actual = controller_->parameters()[static_cast<std::size_t>(index)].type;
  if (actual == type || (triggerReadsAsBool && type == AnimatorParameterType::Bool && actual == AnimatorParameterType::Trigger))
    return index;
  Warn("parameter '" + std::string(name) + "' is a " + TypeName(actual) + ", not a " + TypeName(type), name);
  return -1;
}

int Animator::Param(AnimatorParam& param) const {
  // Machine numbers are unique across animators, so a handle used on another animator is looked up
  // again. A failed lookup is cached as -1 too and is not repeated.
  if (param.machine_ != machine_) {
    param.index_ = Param(param.name_, param.type_);
    param.machine_ = machine_;
  }
  return param.index_;
}

void Animator::Write(int index, bool value) {
  bool& b = values_[static_cast<std::size_t>(index)].b;
  if (b == value) return;  // most writers say the same every step
  // Wake must come before both lines below. Were recheck_ set first, the banked advance could use
  // it up on the old value, and the new one would never be examined.
  Wake();
  b = value;
  recheck_ = true;
}

void Animator::SetBool(AnimatorParam& param, bool value) {
  if (int i = Param(param); i >= 0) Write(i, value);
}
void Animator::SetTrigger(AnimatorParam& param) {
  if (int i = Param(param); i >= 0) Write(i, true);
}

void Animator::SetBool(std::string_view name, bool value) {
  if (int i = Param(name, AnimatorParameterType::Bool); i >= 0) Write(i, value);
}
void Animator::SetInteger(std::string_view name, int value) {
  if (int i = Param(name, AnimatorParameterType::Int); i >= 0) {
    int& v = values_[static_cast<std::size_t>(i)].i;
    if (v == value) return;
    Wake();
    v = value;
    recheck_ = true;
  }
}
void Animator::SetFloat(std::string_view name, float value) {
  // Infinities and NaN are ignored, which keeps them out of blend weights and conditions.
  if (!std::isfinite(value)) return;
  if (int i = Param(name, AnimatorParameterType::Float); i >= 0) {
    float& v = values_[static_cast<std::size_t>(i)].f;
    if (v != value) {
      Wake();  // a blend's rate may follow the value
      recheck_ = true;
    }
    v = value;  // stored as written even when equal (a -0 stays -0)
  }
}
// A trigger stays set until a transition that tests it is taken, ResetTrigger clears it or the
// machine restarts. Setting it twice before that counts once.
void Animator::SetTrigger(std::string_view name) {
  if (int i = Param(name, AnimatorParameterType::Trigger); i >= 0) Write(i, true);
}
void Animator::ResetTrigger(std::string_view name) {
  if (int i = Param(name, AnimatorParameterType::Trigger); i >= 0) Write(i, false);
}
bool Animator::GetBool(std::string_view name) const {
  // The last argument lets a trigger be read as a bool; SetBool on a trigger is still refused.
  const int i = Param(name, AnimatorParameterType::Bool, true);
  return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}
int Animator::GetInteger(std::string_view name) const {
  const int i = Param(name, AnimatorParameterType::Int);
  return i >= 0 ? values_[static_cast<std::size_t>(i)].i : 0;
}
float Animator::GetFloat(std::string_view name) const {
  const int i = Param(name, AnimatorParameterType::Float);
  return i >= 0 ? values_[static_cast<std::size_t>(i)].f : 0.0f;
}
bool Animator::HasParameter(std::string_view name) const { return controller_->FindParameter(name) >= 0; }

// ---- states ----

void Animator::Play(std::string_view stateName, float normalizedTime) {
  const int state = controller_->FindState(stateName);
  if (state < 0) {
    Warn("no state '" + std::string(stateName) + "'", "state:" + std::string(stateName));
    return;
  }
  // The banked seconds belong to the state being left; taken after Enter they would move the new
  // one.
  Wake();
  previous_ = -1;
  // Negative and non-finite times become 0, while times above 1 are kept.
  Enter(state, std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f);
}

const AnimatorStateDef& Animator::currentState() const {
  return controller_->states()[static_cast<std::size_t>(current_)];
}

const AnimatorStateDef* Animator::previousState() const {
  return previous_ >= 0 ? &controller_->states()[static_cast<std::size_t>(previous_)] : nullptr;
}

// The current state's share of the pose: 0.1 s into a 0.4 s blend gives 0.25, and without a blend
// it is 1.
float Animator::blendWeight() const {
  if (previous_ < 0 || blendDuration_ <= 0.0f) return 1.0f;
  return std::clamp(blendElapsed_ / blendDuration_, 0.0f, 1.0f);
}

// Gives the clips a state plays and their weights, which add up to 1. The search relies on motions
// being in ascending order of threshold.
AnimatorMix Animator::Mix(int state) const {
  const AnimatorStateDef& s = controller_->states()[static_cast<std::size_t>(state)];
  AnimatorMix mix;
  if (s.motions.empty()) {
    mix.clips[0] = {s.clip, 1.0f, s.length};
    mix.count = 1;
    return mix;
  }
  const ParamValue& p = values_[static_cast<std::size_t>(s.blendParameter)];
  const bool isInt = controller_->parameters()[static_cast<std::size_t>(s.blendParameter)].type == AnimatorParameterType::Int;
  const float v = isInt ? static_cast<float>(p.i) : p.f;
  const auto& m = s.motions;
  std::size_t hi = 0;
  while (hi < m.size() && m[hi].threshold < v) ++hi;
  // At or below the first threshold, or above the last, the end motion plays alone.
  if (hi == 0 || hi == m.size()) {
    const BlendMotion& only = m[hi == 0 ? 0 : m.size() - 1];
    mix.clips[0] = {only.clip, 1.0f, only.length};
    mix.count = 1;
    return mix;
  }
  const BlendMotion& a = m[hi - 1];
  const BlendMotion& b = m[hi];
  // a.threshold < v <= b.threshold holds here, so the divisor is positive. Thresholds 0 and 2 with
  // v = 0.5 give w = 0.25, thus weights 0.75 and 0.25.
  const float w = (v - a.threshold) / (b.threshold - a.threshold);
  mix.clips[0] = {a.clip, 1.0f - w, a.length};
  mix.clips[1] = {b.clip, w, b.length};
  mix.count = 2;
  return mix;
}

// Passes of the state's clip per second. A 0.5 s clip with state speed 2 and animator speed 1
// gives 4.
double Animator::Rate(int state) const {
  const AnimatorStateDef& s = controller_->states()[static_cast<std::size_t>(state)];
  double length = s.length;
  if (!s.motions.empty()) {
    const AnimatorMix mix = Mix(state);
    // A blended state uses the weighted mean length: 1 s at 0.75 and 2 s at 0.25 make 1.25 s.
    length = 0.0;
    for (int i = 0; i < mix.count; ++i) length += mix.clips[static_cast<std::size_t>(i)].weight * mix.clips[static_cast<std::size_t>(i)].length;
  }
  // A negative animator speed counts as 0, and the floor on length prevents division by zero.
  return std::max(0.0f, speed) * s.speed / std::max(length, 0.001);
}

void Animator::Advance(float seconds) {
  // Banked time is older than `seconds`, so it is played first.
  Wake();
  // Zero, negative and NaN durations change nothing, and fresh_ stays set for the first real
  // advance.
  if (!(seconds > 0.0f)) return;
  if (previous_ >= 0) {
    // The state blended out of keeps playing under the blend.
    previousTime_ += Rate(previous_) * seconds;
    blendElapsed_ += seconds;
    // Ending the blend before transitions are examined lets the state's own ones be taken in this
    // same advance.
    if (blendElapsed_ >= blendDuration_) {
      previous_ = -1;
      recheck_ = true;  // the state's own transitions are open again
    }
  }
  const double before = time_;
  time_ += Rate(current_) * seconds;
  // Read and cleared before events fire: a callback may enter a state and set fresh_ again, and
  // clearing it afterwards would lose that.
  const bool includeFrom = fresh_;
  fresh_ = false;
  if (!FireEvents(before, time_, includeFrom)) return;  // we may be gone, or elsewhere
  EvaluateTransitions(before);
}

// Fires the current state's events in (from, to], or [from, to] on the first advance, so an event
// on the boundary of two advances fires once. Returns false when a callback destroyed, deactivated
// or moved the animator; the caller must then touch no member.
bool Animator::FireEvents(double from, double to, bool includeFrom) {
  const AnimatorStateDef& state = currentState();
  if (state.events.empty() || to < from) return true;
  auto due = [&](double t) { return (includeFrom ? t >= from : t > from) && t <= to; };
  // Comparing generations also catches a jump back into the same state, which comparing state
  // indices would miss.
  const std::uint64_t generation = generation_;
  Ref<Animator> self(this);
  auto stillHere = [&] { return self && generation_ == generation && isActiveAndEnabled(); };
  double firstLoop = 0.0, lastLoop = 0.0;
  if (state.loop) {
    // Event times are offsets within a pass. Going from 0.9 to 2.3 with an event at 0.5 visits
    // passes 0 to 2 and fires only at 1.5.
    lastLoop = std::floor(to);
    // Keeps the newest passes: from 0 to 40.2 the loop starts at 25 and covers 16 of them. A state
    // that does not loop has only pass 0.
    firstLoop = std::max(std::floor(from), lastLoop - kMaxLoopsPerAdvance + 1);
  }
  for (double loop = firstLoop; loop <= lastLoop; loop += 1.0) {
    for (const AnimationEventDef& event : state.events) {
      if (!due(loop + event.time)) continue;
      const std::string function = event.function;  // the state machine may be swapped by the call
      const std::string stateName = state.name;
      const int receivers = SendEvent(event);
      // Must come before Warn, which reads members of an animator the callback may have destroyed.
      if (!self) return false;
      if (receivers == 0)
        Warn("animation event '" + function + "' of state '" + stateName + "': no behaviour on the object has that operation",
             "event:" + function);
      if (!stillHere()) return false;
    }
  }
  return true;
}

// Calls the named operation on every component of the object that has it and returns how many did.
// After a call only locals are used, because the callback may destroy this animator.
int Animator::SendEvent(const AnimationEventDef& event) {
  // A copied list of Refs is walked because callbacks may add or remove components; destroyed ones
  // read as null and are skipped.
  std::vector<Ref<Component>> receivers;
  for (const auto& c : gameObject().components()) receivers.emplace_back(c.get());
  const std::string function = event.function;
  int called = 0;
  for (const Ref<Component>& ref : receivers) {
    Component* c = ref.get();
    if (!c) continue;
    const ClassInfo* info = Reflection::Of(*c);
    const OperationInfo* op = info ? info->FindOperation(function) : nullptr;
    if (!op) continue;
    ++called;
    op->call(info->fromComponent(c));
  }
  return called;
}

// All conditions must hold, so an empty list always does. Triggers are only read here;
// TryTransition clears them once the transition is taken.
bool Animator::ConditionsHold(const AnimatorTransitionDef& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    const ParamValue& v = values_[static_cast<std::size_t>(c.parameter)];
    const AnimatorParameterType type = controller_->parameters()[static_cast<std::size_t>(c.parameter)].type;
    if (c.mode == ConditionMode::Trigger) {
      if (!v.b) return false;
      continue;
    }
    if (type == AnimatorParameterType::Bool) {
      if (v.b != c.boolValue) return false;
      continue;
    }
    // Floats compare in float, as the game code that writes them reasons about them (a stick
    // at 0.6f is not above 0.6).
    const bool isInt = type == AnimatorParameterType::Int;
    const double x = isInt ? static_cast<double>(v.i) : static_cast<double>(v.f);
    // The threshold is narrowed to float for floats only. An integer keeps the full value, so 3 is
    // greater than 2.5.
    const double limit = isInt ? c.threshold : static_cast<double>(static_cast<float>(c.threshold));
    const bool ok = c.mode == ConditionMode::Equals      ? x == limit
                    : c.mode == ConditionMode::NotEquals ? x != limit
                    : c.mode == ConditionMode::Greater   ? x > limit
                                                         : x < limit;
    if (!ok) return false;
  }
  return true;
}

// `before` is the state's time at the start of this advance, needed to tell whether the exit point
// was crossed during it.
bool Animator::ExitTimeReached(const AnimatorTransitionDef& t, double before) const {
  if (!t.hasExitTime) return true;
  // With exit 0.75, going from 1.7 to 1.8 raises the floor from 0 to 1 and opens the exit; going
  // on to 1.9 does not, and the next chance is at 2.75.
  const double exit = t.exitTime;
  // A looping state offers its exit point once per loop; the transition takes it only if its
  // conditions hold at that moment. Past the end of a clip, or beyond one loop, it stays open.
  if (currentState().loop && exit < 1.0) return std::floor(time_ - exit) > std::floor(before - exit);
  return time_ >= exit;
}

// Takes at most one transition per advance, the first in list order that qualifies.
bool Animator::EvaluateTransitions(double before) {
  // Conditions read only the parameters and the state: while neither changed since a look that
  // found none holding, none holds now. One that holds but waits for its exit time keeps us looking.
  if (!recheck_) return false;
  bool waiting = false;
  // Any-state transitions come first and may cut into a running blend; the others wait for
  // the blend to end.
  for (int index : controller_->anyStateTransitions()) {
    const AnimatorTransitionDef& t = controller_->transitions()[static_cast<std::size_t>(index)];
    // Without this, a condition that stays true would restart the state on each advance.
    if (t.to == current_ && !t.toSelf) continue;
    if (TryTransition(t, before, waiting)) return true;
  }
  // A look during a blend skips these and may clear recheck_; Advance sets it again when the blend
  // ends, so they are not missed.
  if (previous_ < 0)
    for (int index : controller_->transitionsFrom(current_))
      if (TryTransition(controller_->transitions()[static_cast<std::size_t>(index)], before, waiting)) return true;
  recheck_ = waiting;
  return false;
}

// Sets `waiting` when the conditions hold but the exit time has not come. Triggers are left set in
// that case, so the request survives until the exit point.
bool Animator::TryTransition(const AnimatorTransitionDef& t, double before, bool& waiting) {
  if (!ConditionsHold(t)) return false;
  waiting = true;
  if (!ExitTimeReached(t, before)) return false;
  for (const AnimatorCondition& c : t.conditions)
    if (c.mode == ConditionMode::Trigger) values_[static_cast<std::size_t>(c.parameter)].b = false;
  // The outgoing state and its time must be saved before Enter overwrites them. A duration of 0
  // cuts without a blend, and a transition that interrupts a blend drops the older outgoing state.
  previous_ = t.duration > 0.0f ? current_ : -1;
  previousTime_ = time_;
  blendElapsed_ = 0.0f;
  blendDuration_ = t.duration;
  // The new state starts at 0; time that ran past the exit point is not carried over.
  Enter(t.to, 0.0);
  return true;
}

}  // namespace wr
