/*
 * Poses a creature for a motion at a given time, or for a weighted blend of several. Names of
 * states and clips become motions by how they end. Sample resets the pose and lets one function
 * from motions write it; Mix samples each weighted motion into scratch_ and sums the results. Both
 * Evaluate overloads just build the list of samples for Mix. The animator overload then calls
 * Steer, which has to come last because Mix overwrites the whole pose.
 */
#include "content/models/CreaturePoser.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "content/models/CreatureMotions.hpp"
#include "platform/anim/Animator.hpp"

namespace wr {

namespace {

// A row of the name table. The first row whose suffix ends the name wins, so a new row must go
// above every shorter suffix that it ends with.
struct NamedMotion {
  std::string_view suffix;  // lower case, underscores removed
  Motion motion;
};

// Names are matched as endings, longest first, so "clawattack" is not read as "attack".
constexpr std::array<NamedMotion, 26> kNames{{
    {"locomotion", Motion::Walk},   {"fireattack", Motion::Fire},
    {"clawattack", Motion::Claw},   {"turnright", Motion::TurnRight},
    {"turnleft", Motion::TurnLeft}, {"walkback", Motion::WalkBack},
    {"flyfast", Motion::FlyFast},   {"takeoff", Motion::TakeOff},
    {"attack", Motion::Attack},     {"flight", Motion::Hover},
    {"hover", Motion::Hover},       {"glide", Motion::Glide},
    {"drink", Motion::Drink},       {"death", Motion::Death},
    {"idle", Motion::Idle},         {"walk", Motion::Walk},
    {"trot", Motion::Trot},         {"jump", Motion::Jump},
    {"claw", Motion::Claw},         {"fire", Motion::Fire},
    {"land", Motion::Land},         {"dead", Motion::Death},
    {"run", Motion::Run},           {"eat", Motion::Eat},
    {"fly", Motion::FlyFast},       {"die", Motion::Death},
}};

// The motion functions turn only some of the bones, so every bone is first sized to the skeleton
// and put at rest; otherwise a reused pose would keep its earlier values.
void Reset(const Skeleton& skeleton, Pose& pose) {
  pose.offset.assign(skeleton.bones.size(), glm::vec3(0.0f));
  pose.rotation.assign(skeleton.bones.size(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

// Loops wrap to 0..1; one-shots hold their last pose.
float ClipTime(Motion motion, float t) {
  // Walk at 2.25 gives 0.25, a quarter into its third cycle; Death at 2.25 stays at 1, lying down.
  if (MotionLoops(motion)) return posekit::Fract(t);
  return std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

// Case and separators are dropped first, so "Lion_Walk-Back" becomes "lionwalkback" and matches
// "walkback". An empty or unknown name gives nullopt, which both Evaluate overloads turn into a
// fallback motion.
std::optional<Motion> MotionFromName(std::string_view name) {
  std::string key;
  key.reserve(name.size());
  for (char c : name) {
    if (c == '_' || c == ' ' || c == '-') continue;
    // tolower is undefined for negative values other than EOF, and char may be signed, hence the
    // cast to unsigned char.
    key.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  for (const NamedMotion& n : kNames) {
    // The length test comes first because the unsigned subtraction would wrap for a key shorter
    // than the suffix.
    if (key.size() >= n.suffix.size() && key.compare(key.size() - n.suffix.size(), n.suffix.size(), n.suffix) == 0) {
      return n.motion;
    }
  }
  return std::nullopt;
}

// A motion not listed here counts as a one-shot, so a new looping motion has to be added or it
// will freeze at time 1.
bool MotionLoops(Motion motion) {
  switch (motion) {
    case Motion::Idle: case Motion::Walk: case Motion::Trot: case Motion::Run:
    case Motion::WalkBack: case Motion::TurnLeft: case Motion::TurnRight:
    case Motion::Hover: case Motion::Glide: case Motion::FlyFast:
      return true;
    default:
      return false;
  }
}

void CreaturePoser::Sample(const CreatureModel& model, Motion motion, float normalizedTime, Pose& out) {
  Reset(model.skeleton, out);
  posekit::PoseWriter w(model, out);
  // Time follows the motion asked for, before any swap below: Land on a wingless creature is
  // clamped, though it is drawn as Idle.
  const float t = ClipTime(motion, normalizedTime);
  // Creatures without wings have no flight of their own; they keep to the ground poses.
  if (!model.winged) {
    if (motion == Motion::TakeOff) motion = Motion::Jump;
    if (motion == Motion::Hover || motion == Motion::Glide || motion == Motion::FlyFast || motion == Motion::Land) {
      motion = Motion::Idle;
    }
  }
  switch (motion) {
    case Motion::Idle: motions::Idle(w, t); break;
    case Motion::Walk: motions::Gait(w, t, 0, 1.0f, 0.0f); break;
    case Motion::Trot: motions::Gait(w, t, 1, 1.0f, 0.0f); break;
    case Motion::Run: motions::Gait(w, t, 2, 1.0f, 0.0f); break;
    case Motion::WalkBack: motions::Gait(w, t, 0, -1.0f, 0.0f); break;
    // For Gait a positive turn is to the left, the opposite of the sign Steer takes.
    case Motion::TurnLeft: motions::Gait(w, t, 0, 1.0f, 1.0f); break;
    case Motion::TurnRight: motions::Gait(w, t, 0, 1.0f, -1.0f); break;
    case Motion::Attack: motions::Attack(w, t); break;
    case Motion::Claw:
      if (model.hasClaws) {
        motions::Swipe(w, t);
      } else {
        motions::Attack(w, t);
      }
      break;
    case Motion::Fire: motions::Fire(w, t); break;
    case Motion::Jump: motions::Jump(w, t); break;
    case Motion::Eat: motions::Feed(w, t, false); break;
    case Motion::Drink: motions::Feed(w, t, true); break;
    case Motion::Death: motions::Death(w, t); break;
    case Motion::TakeOff: motions::TakeOff(w, t); break;
    case Motion::Hover: case Motion::Glide: case Motion::FlyFast: motions::Fly(w, t, motion); break;
    case Motion::Land: motions::Land(w, t); break;
  }
}

// Weights need not add up to 1, since each is divided by their total: 0.5 and 0.25 count as two
// thirds and one third. Samples with zero or negative weight are left out.
void CreaturePoser::Mix(const CreatureModel& model, std::span<const MotionSample> samples, Pose& out) {
  float total = 0.0f;
  int used = 0;
  // Should no sample have a positive weight, the first one is used in full; an empty list gives
  // the rest pose.
  const MotionSample* only = samples.empty() ? nullptr : &samples.front();
  for (const MotionSample& s : samples) {
    if (s.weight > 0.0f) {
      total += s.weight;
      only = &s;
      ++used;
    }
  }
  if (only == nullptr) {
    Reset(model.skeleton, out);
    return;
  }
  if (used <= 1) {
    // A lone motion is copied as it is, so weights 0 and 1 give each pose exactly.
    Sample(model, only->motion, only->time, out);
    return;
  }
  const std::size_t n = model.skeleton.bones.size();
  out.offset.assign(n, glm::vec3(0.0f));
  // The sum starts from all zeros, not from the identity, which would pull every blend towards
  // rest.
  out.rotation.assign(n, glm::quat(0.0f, 0.0f, 0.0f, 0.0f));
  for (const MotionSample& s : samples) {
    if (s.weight <= 0.0f) continue;
    Sample(model, s.motion, s.time, scratch_);
    const float k = s.weight / total;
    for (std::size_t i = 0; i < n; ++i) {
      out.offset[i] += scratch_.offset[i] * k;
      // Every pose is a modest turn from rest, so keeping each on the identity's side of the
      // sphere makes the weighted sum a fair blend.
      const glm::quat q = scratch_.rotation[i].w < 0.0f ? -scratch_.rotation[i] : scratch_.rotation[i];
      out.rotation[i] = out.rotation[i] + q * k;
    }
  }
  for (glm::quat& q : out.rotation) {
    // A weighted sum of unit quaternions is generally shorter than 1, so it is scaled back to a
    // rotation; a sum near zero has no direction and becomes the identity.
    const float len = glm::length(q);
    q = len > 1e-6f ? q / len : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  }
}

// Weight 0 shows the previous motion, 1 the current one. Names that match nothing play Idle.
void CreaturePoser::Evaluate(const CreatureModel& model, std::string_view current, float currentTime,
                             std::string_view previous, float previousTime, float weight, Pose& out) {
  const float w = std::clamp(weight, 0.0f, 1.0f);
  const std::array<MotionSample, 2> samples{
      MotionSample{MotionFromName(previous).value_or(Motion::Idle), previousTime, 1.0f - w},
      MotionSample{MotionFromName(current).value_or(Motion::Idle), currentTime, w}};
  Mix(model, samples, out);
}

void CreaturePoser::Evaluate(const CreatureModel& model, const Animator& animator, Pose& out) {
  std::array<MotionSample, 4> samples{};
  std::size_t count = 0;
  const auto add = [&](const AnimatorStateDef& state, const AnimatorMix& mix, float time, float share) {
    if (share <= 0.0f) return;
    // The state's own name decides the motion when it has no clips, or when a clip's name is not
    // recognised.
    const Motion fallback = MotionFromName(state.name).value_or(Motion::Idle);
    if (mix.count == 0) {
      samples[count++] = {fallback, time, share};
      return;
    }
    for (int i = 0; i < mix.count && count < samples.size(); ++i) {
      const ClipWeight& clip = mix.clips[static_cast<std::size_t>(i)];
      // A clip's weight is scaled by its state's share: with the transition at 0.25, a clip of
      // weight 0.5 in the previous state counts 0.75 * 0.5 = 0.375.
      samples[count++] = {MotionFromName(clip.clip).value_or(fallback), time, share * clip.weight};
    }
  };
  const float w = animator.IsInTransition() ? std::clamp(animator.blendWeight(), 0.0f, 1.0f) : 1.0f;
  if (const AnimatorStateDef* prev = animator.IsInTransition() ? animator.previousState() : nullptr) {
    add(*prev, animator.previousMix(), animator.previousNormalizedTime(), 1.0f - w);
  }
  add(animator.currentState(), animator.currentMix(), animator.normalizedTime(), w);
  Mix(model, std::span<const MotionSample>(samples.data(), count), out);

  if (animator.HasParameter("Turn")) {
    // Banking depends on the current state's name alone, even while a transition still blends in
    // the previous state.
    const Motion now = MotionFromName(animator.currentStateName()).value_or(Motion::Idle);
    const bool flying = now == Motion::Hover || now == Motion::Glide || now == Motion::FlyFast;
    Steer(model, animator.GetFloat("Turn"), flying, out);
  }
}

void CreaturePoser::Steer(const CreatureModel& model, float turn, bool flying, Pose& pose) {
  turn = std::clamp(turn, -1.0f, 1.0f);
  // A pose whose size does not match the skeleton is left alone, as the bone indices would not fit
  // it.
  if (turn == 0.0f || pose.rotation.size() != model.skeleton.bones.size()) return;
  posekit::PoseWriter w(model, pose);
  // +X is the creature's left, so a turn to the right is a negative yaw.
  w.Turn(model.rig.neck, posekit::Yaw(-0.35f * turn));
  // At turn 0.5 the neck yaws by -0.175 radians, and a winged creature in flight also rolls its
  // body by -0.15.
  if (flying && model.winged) w.Turn(model.rig.body, posekit::Roll(-0.3f * turn));
}

}  // namespace wr
