#pragma once
// An animation controller on a scene object: named parameters that the game writes, and the
// state machine of the object's model kind (AnimatorController) that reacts to them. Each
// frame, after LateUpdate, the AnimationSystem advances it: the current state's time moves on,
// the animation events passed on the way call operations of the object's behaviours by name,
// and the first transition whose conditions hold starts a blend into its target state.
// An event calls the named operation (see Reflection) on every component of the object whose
// class declares it; one with no taker is logged once.
//
// While its object is inactive, or while it is disabled, the animator stands still. When it
// becomes active again it restarts from the default state with its parameters at their
// defaults (a panel shown again plays its opening again), unless keepStateOnDisable is set.
//
// A model kind whose file is refused leaves the animator in a safe idle: one looping "Idle"
// state, no parameters; the log names the file, the field and what was expected.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.hpp"
#include "platform/anim/AnimatorController.hpp"

namespace wr {

class AnimationSystem;

// The clips one state plays at this moment: a plain state plays one clip; a blended state
// mixes the two motions around its parameter's value.
struct ClipWeight {
  std::string_view clip;  // clip name (owned by the state machine)
  float weight = 0.0f;    // share of the pose, 0..1
  float length = 0.0f;    // seconds of the clip at speed 1
};
struct AnimatorMix {
  std::array<ClipWeight, 2> clips{};  // the first `count` are used
  int count = 0;
};

// A parameter that game code writes every step, found by name once per state machine instead of
// on every write. The name must outlive the handle (a string literal, normally).
class AnimatorParam {
 public:
  constexpr AnimatorParam(std::string_view name, AnimatorParameterType type) : name_(name), type_(type) {}

 private:
  friend class Animator;
  std::string_view name_;          // the parameter's name
  AnimatorParameterType type_;     // the type the writer means
  std::uint64_t machine_ = 0;      // which animator's state machine index_ belongs to; 0 = none yet
  int index_ = -1;                 // slot in that state machine, -1 when it lacks the parameter
};

class Animator : public Component {
 public:
  // Reads the state machine of `kind` (data/animators/<kind>.json); empty = safe idle.
  explicit Animator(std::string kind = {});
  ~Animator() override;

  static void Describe();

  // Swaps the state machine; the animator starts afresh at its default state.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  void SetKind(std::string kind);
  const std::string& kind() const { return kind_; }
  const AnimatorController& controller() const { return *controller_; }
  // Why the kind's file was refused; empty when it loaded.
  const std::string& loadError() const { return loadError_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const override;

  // ---- parameters; a name the state machine lacks (or of another type) is ignored, logged once ----
  void SetBool(std::string_view name, bool value);
  void SetInteger(std::string_view name, int value);
  void SetFloat(std::string_view name, float value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;  // also reads whether a trigger is set
  int GetInteger(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  bool HasParameter(std::string_view name) const;
  // The same writes through a handle (see AnimatorParam); misses are logged as above.
  void SetBool(AnimatorParam& param, bool value);
  void SetTrigger(AnimatorParam& param);

  // Jumps to the state at once, without a blend; an unknown name is ignored, logged once.
  void Play(std::string_view stateName, float normalizedTime = 0.0f);

  // Advances by `seconds` (the AnimationSystem passes the frame's scaled time, or real time
  // when unscaledTime is set). Tests drive it directly.
  void Advance(float seconds);

  // ---- what the renderer samples ----
  const AnimatorStateDef& currentState() const;
  const std::string& currentStateName() const { return currentState().name; }
  // Loops count up past 1 (2.25 = a quarter into the third loop); the clip time is the
  // fractional part for loops and min(t, 1) otherwise.
  float normalizedTime() const {
    // A dormant animator's clock is brought up to date first (see SetResting); the object
    // itself is never const, only this view of it.
    if (dormant_) const_cast<Animator*>(this)->Wake();
    return static_cast<float>(time_);
  }
  // Where in its clip a state at normalised time `t` is, 0..1.
  static float ClipPhase(const AnimatorStateDef& state, float t) {
    return state.loop ? t - std::floor(t) : std::min(t, 1.0f);
  }
  bool IsInTransition() const { return previous_ >= 0; }
  // The state being blended out of and its time; meaningful while IsInTransition().
  const AnimatorStateDef* previousState() const;
  float previousNormalizedTime() const { return static_cast<float>(previousTime_); }
  // Weight of the current state, 0..1 (1 when no blend runs).
  float blendWeight() const;
  AnimatorMix currentMix() const { return Mix(current_); }
  AnimatorMix previousMix() const { return previous_ >= 0 ? Mix(previous_) : AnimatorMix{}; }

  // ---- rest while unseen ----
  // While nothing draws the object's pose, its owner may let the animator rest: the
  // AnimationSystem then advances it only every few frames, by all the time it is owed, so the
  // state machine keeps up in coarser steps. A state machine with events never rests (events are
  // the game's own logic). Waking hands over the owed time at once, so the next pose read is
  // current. The word stands until the owner says otherwise, across restarts and a new state
  // machine, so an owner need say it only when it changes.
  // A resting animator with nothing to decide (no blend, no transition that could hold) goes
  // dormant: the system banks its advances instead of making them, and any write, jump or read
  // of its time first makes them in one go, so it stands where it would have. A change of
  // `speed` meanwhile applies to the banked time too.
  void SetResting(bool rest);
  bool resting() const { return resting_; }

  float speed = 1.0f;               // multiplier on every state's rate
  bool unscaledTime = false;        // advance on real time (panels animating while paused)
  bool keepStateOnDisable = false;  // resume where it stood instead of restarting

 private:
  friend class AnimationSystem;
  void HandleActivate() override;
  void HandleDeactivate() override;
  void HandleDestroy() override;
  bool WantsActivation() const override { return enabled_; }

  struct ParamValue {
    bool b = false;  // bools and triggers
    int i = 0;       // ints
    float f = 0.0f;  // floats
  };

  void Restart();
  void Enter(int state, double normalizedTime);
  void Wake();  // ends dormancy, making the advances banked meanwhile
  // Index of the parameter, or -1 (logged once) when absent or of another type.
  int Param(std::string_view name, AnimatorParameterType type, bool triggerReadsAsBool = false) const;
  int Param(AnimatorParam& param) const;  // the same, looked up only when the state machine changed
  void Warn(const std::string& message, std::string_view key) const;  // once per key
  AnimatorMix Mix(int state) const;
  double Rate(int state) const;  // normalised time per second
  bool ConditionsHold(const AnimatorTransitionDef& t) const;
  bool ExitTimeReached(const AnimatorTransitionDef& t, double before) const;
  bool EvaluateTransitions(double before);
  // Fires `t` when it holds; `waiting` is set when its conditions hold, whether or not it fired.
  bool TryTransition(const AnimatorTransitionDef& t, double before, bool& waiting);
  void Write(int index, bool value);  // a bool or trigger value; a change asks for a new look
  // False when a call made the animator go away, change state or stop.
  bool FireEvents(double from, double to, bool includeFrom);
  int SendEvent(const AnimationEventDef& event);  // how many behaviours took it

  std::string kind_;                                     // model kind, names the file
  std::string loadError_;                                // refusal message, or empty
  std::shared_ptr<const AnimatorController> controller_; // never null
  std::uint64_t machine_ = 0;                            // unique among all animators' state machines so far
  std::vector<ParamValue> values_;                       // one per controller parameter
  int current_ = 0;                                      // state index
  double time_ = 0.0;                                    // normalised time of current_
  bool fresh_ = true;                                    // events at time_ itself still due
  std::uint64_t generation_ = 0;                         // counts state entries
  int previous_ = -1;                                    // state blended out of, -1 for none
  double previousTime_ = 0.0;                            // its normalised time
  float blendElapsed_ = 0.0f;                            // seconds into the blend
  float blendDuration_ = 0.0f;                           // seconds the blend takes
  bool enabled_ = true;                                  // the component's own flag
  bool everActive_ = false;                              // has been active once
  std::int64_t systemSlot_ = -1;                         // index in the AnimationSystem, -1 = not in it
  bool recheck_ = true;                                  // a transition may hold: values or state changed
                                                         // since a look found none (see EvaluateTransitions)
  bool restAsked_ = false;                               // the owner's last word to SetResting
  bool resting_ = false;                                 // advanced only now and then (see SetResting)
  bool dormant_ = false;                                 // resting with its advances banked by the system
  float owedSeconds_ = 0.0f;                             // seconds passed while resting outside the
                                                         // AnimationSystem, not yet advanced (inside it,
                                                         // the system keeps them)
  mutable std::set<std::string, std::less<>> warned_;    // names already logged
};

}  // namespace wr
