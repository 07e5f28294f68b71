#pragma once
// Poses a creature model from what its Animator is doing. Each motion is a pure function of the
// model and a normalised time (no clock, no randomness): looping motions repeat exactly at every
// whole number, one-shots hold their last pose past 1. A state change blends the previous
// state's pose into the current one by the animator's blend weight.
//
// The animators' states and clips are recognised by name, so the state machines stay data:
// "Locomotion" (or a clip "lion_trot"), "ClawAttack", "FireAttack", "TakeOff", "Flight" and so on.

#include <optional>
#include <span>
#include <string_view>

#include "content/models/CreatureModel.hpp"

namespace wr {

class Animator;

enum class Motion : std::uint8_t {
  Idle, Walk, Trot, Run, WalkBack, TurnLeft, TurnRight,
  Attack,    // the model's own plain attack (AttackStyle)
  Claw,      // a forepaw swipe where the model has claws, else its plain attack
  Fire,      // fire breath: head thrust forward, jaw wide
  Jump, Eat, Drink, Death,
  TakeOff, Hover, Glide, FlyFast, Land,
};

// The motion a state or clip name stands for: a state name ("Idle", "Locomotion", "ClawAttack",
// "TakeOff", "Flight"...) or a clip name ending in a motion ("lion_walk_back", "dragon_hover").
// Case and underscores do not matter. Empty when the name means none of them.
std::optional<Motion> MotionFromName(std::string_view name);

// Whether the motion repeats (true) or plays once and holds its end (false).
bool MotionLoops(Motion motion);

// One motion's share of a blended pose.
struct MotionSample {
  Motion motion = Motion::Idle;
  float time = 0.0f;    // normalised: loops count up past 1
  float weight = 1.0f;  // any non-negative share; shares are normalised
};

class CreaturePoser {
 public:
  // The pose of one motion. `out` is resized to the skeleton.
  static void Sample(const CreatureModel& model, Motion motion, float normalizedTime, Pose& out);

  // A weighted mix of motions; zero total weight gives the first sample's pose.
  void Mix(const CreatureModel& model, std::span<const MotionSample> samples, Pose& out);

  // The animator's view by state names: the previous state's pose blended into the current
  // one, `weight` being the current state's share (1 when no blend runs). A name that means no
  // motion poses as Idle.
  void Evaluate(const CreatureModel& model, std::string_view current, float currentTime,
                std::string_view previous, float previousTime, float weight, Pose& out);

  // Straight from an Animator: blended states contribute their clips by weight, and a running
  // transition blends the previous state's clips in. Where the state machine has a float
  // "Turn" (-1..1, positive to the right) the head looks into the turn, and a flying creature
  // banks with it.
  void Evaluate(const CreatureModel& model, const Animator& animator, Pose& out);

  // Adds steering on top of a pose: the neck turned into the turn, and a bank when flying.
  static void Steer(const CreatureModel& model, float turn, bool flying, Pose& pose);

 private:
  Pose scratch_;  // one motion's pose while mixing; kept to spare allocations each frame
};

}  // namespace wr
