#include "content/models/CreatureMotions.hpp"

#include <algorithm>
#include <array>

namespace wr::motions {

using namespace posekit;

namespace {

// How one gait moves the legs: a stance phase pushing back, a swing phase lifting forward.
struct GaitShape {
  float duty;                  // share of the cycle a foot is on the ground
  float amp;                   // radians each way from straight down
  float lift;                  // radians the knee folds at mid-swing
  float bob;                   // body drop, in leg lengths
  float bobCycles;             // drops per cycle
  std::array<float, 4> phase;  // start of stance per leg, front-left..back-right
};

// Front-left and front-right half a cycle apart, likewise the hind pair: the four-beat walk.
constexpr GaitShape kWalk{0.65f, 0.32f, 0.55f, 0.025f, 2.0f, {0.25f, 0.75f, 0.0f, 0.5f}};
constexpr GaitShape kTrot{0.45f, 0.45f, 0.8f, 0.04f, 2.0f, {0.0f, 0.5f, 0.5f, 0.0f}};
constexpr GaitShape kGallop{0.38f, 0.7f, 1.0f, 0.07f, 1.0f, {0.45f, 0.55f, 0.0f, 0.1f}};
// Hoppers land on the forepaws and bring both hind feet past them.
constexpr GaitShape kHopSlow{0.5f, 0.35f, 0.5f, 0.0f, 1.0f, {0.0f, 0.0f, 0.5f, 0.5f}};
constexpr GaitShape kHopFast{0.35f, 0.6f, 0.9f, 0.0f, 1.0f, {0.0f, 0.05f, 0.5f, 0.55f}};
// Birds: only the hind slots carry legs.
constexpr GaitShape kStep{0.6f, 0.45f, 0.7f, 0.03f, 2.0f, {0.0f, 0.0f, 0.0f, 0.5f}};
constexpr GaitShape kScurry{0.45f, 0.7f, 1.0f, 0.05f, 2.0f, {0.0f, 0.0f, 0.0f, 0.5f}};

struct LegMove {
  float swing;
  float bend;
};

// Stance sweeps the foot from front to back; swing lifts it and brings it forward again.
// Continuous and periodic, so a cycle ends exactly where it began.
LegMove LegCycle(float phase, const GaitShape& g) {
  const float p = Fract(phase);
  if (p < g.duty) {
    const float s = p / g.duty;
    return {g.amp * (1.0f - 2.0f * s), 0.0f};
  }
  const float s = (p - g.duty) / (1.0f - g.duty);
  const float eased = s * s * (3.0f - 2.0f * s);
  return {-g.amp + 2.0f * g.amp * eased, g.lift * std::sin(kPi * s)};
}

const GaitShape& ShapeFor(GaitStyle style, int speed) {
  switch (style) {
    case GaitStyle::Hopper: return speed == 0 ? kHopSlow : kHopFast;
    case GaitStyle::Biped: return speed == 0 ? kStep : kScurry;
    case GaitStyle::Walker: break;
  }
  return speed == 0 ? kWalk : (speed == 1 ? kTrot : kGallop);
}

// Swings the tail from side to side, each bone a little behind the one before; `lift`
// raises it (radians at the root).
void TailSway(PoseWriter& w, float t, float amp, float cycles, float lift) {
  for (std::size_t i = 0; i < w.rig.tail.size(); ++i) {
    const float lag = 0.12f * static_cast<float>(i);
    // The tail points backwards, so raising it is a nose-down pitch of its bones.
    w.Turn(w.rig.tail[i], Yaw(amp * Wave(t, cycles, -lag)) * Pitch(-(i == 0 ? lift : lift * 0.3f)));
  }
}

// Keeps the legs hanging straight down while the torso pitches by `pitch`.
void Plumb(PoseWriter& w, float pitch) {
  for (int i = 0; i < 4; ++i) w.Turn(w.rig.legUpper[static_cast<std::size_t>(i)], Pitch(-pitch));
}

void BodyPitch(PoseWriter& w, float pitch, bool keepFeet) {
  w.Turn(w.rig.body, Pitch(pitch));
  if (keepFeet) Plumb(w, pitch);
}

void FoldWings(PoseWriter& w) { Wings(w, 1.0f, 0.0f, 0.0f); }

// Zero at both ends of a one-shot: secondary motion that must not jolt a blend in or out.
float Ends(float t) { return std::sin(kPi * std::clamp(t, 0.0f, 1.0f)); }

// Lowers the body by `drop` metres on bent legs. The upper legs lean (front ones forward,
// hind ones back) and the lower legs fold back to upright, so the feet stay flat.
void Crouch(PoseWriter& w, float drop) {
  if (drop <= 0.0f) return;
  // The upper segment is about half the leg.
  const float upper = std::max(w.model.legLength * 0.52f, 1e-3f);
  const float a = std::acos(std::clamp(1.0f - drop / upper, 0.0f, 1.0f));
  w.Move(w.rig.root, {0.0f, -drop, 0.0f});
  w.Leg(CreatureRig::kFrontLeft, a, a);
  w.Leg(CreatureRig::kFrontRight, a, a);
  w.Leg(CreatureRig::kBackLeft, -a, -a);
  w.Leg(CreatureRig::kBackRight, -a, -a);
}

// A bird's small wings at its sides: positive raises both.
void Flap(PoseWriter& w, float a) {
  if (w.model.winged) return;
  w.Turn(w.rig.wing[0], Roll(a));
  w.Turn(w.rig.wing[1], Roll(-a));
}

void Bite(PoseWriter& w, float t) {
  const float L = w.model.bodyLength;
  w.Move(w.rig.root, {0.0f, 0.0f, L * Track(t, {{0.0f, 0.0f}, {0.3f, -0.05f}, {0.5f, 0.2f}, {0.85f, 0.0f}})});
  BodyPitch(w, Track(t, {{0.0f, 0.0f}, {0.3f, 0.05f}, {0.5f, -0.1f}, {0.85f, 0.0f}}), true);
  w.Turn(w.rig.neck, Pitch(Track(t, {{0.0f, 0.0f}, {0.3f, 0.15f}, {0.5f, -0.3f}, {0.85f, 0.0f}})));
  w.Jaw(Track(t, {{0.25f, 0.0f}, {0.4f, 0.6f}, {0.52f, 0.0f}, {0.6f, 0.3f}, {0.7f, 0.0f}}));
  const float reach = Track(t, {{0.3f, 0.0f}, {0.5f, 0.4f}, {0.85f, 0.0f}});
  w.Leg(CreatureRig::kFrontLeft, reach, 0.2f * reach);
  w.Leg(CreatureRig::kFrontRight, reach * 0.8f, 0.0f);
  w.Leg(CreatureRig::kBackLeft, -reach * 0.7f, 0.0f);
  w.Leg(CreatureRig::kBackRight, -reach * 0.6f, 0.0f);
}

void Butt(PoseWriter& w, float t) {
  const float L = w.model.bodyLength;
  w.Move(w.rig.root, {0.0f, 0.0f, L * Track(t, {{0.0f, 0.0f}, {0.3f, -0.08f}, {0.55f, 0.25f}, {0.9f, 0.0f}})});
  BodyPitch(w, Track(t, {{0.0f, 0.0f}, {0.3f, -0.05f}, {0.55f, -0.12f}, {0.9f, 0.0f}}), true);
  w.Turn(w.rig.neck, Pitch(Track(t, {{0.0f, 0.0f}, {0.3f, -0.7f}, {0.55f, -0.8f}, {0.7f, 0.2f}, {0.9f, 0.0f}})));
  w.Turn(w.rig.head, Pitch(Track(t, {{0.0f, 0.0f}, {0.3f, -0.3f}, {0.55f, -0.3f}, {0.7f, 0.15f}, {0.9f, 0.0f}})));
  const float drive = Track(t, {{0.3f, 0.0f}, {0.55f, 1.0f}, {0.9f, 0.0f}});
  w.Leg(CreatureRig::kFrontLeft, 0.3f * drive, 0.0f);
  w.Leg(CreatureRig::kFrontRight, 0.3f * drive, 0.0f);
  w.Leg(CreatureRig::kBackLeft, -0.35f * drive, 0.1f * drive);
  w.Leg(CreatureRig::kBackRight, -0.35f * drive, 0.1f * drive);
}

void Kick(PoseWriter& w, float t) {
  BodyPitch(w, Track(t, {{0.0f, 0.0f}, {0.3f, -0.3f}, {0.55f, -0.35f}, {0.85f, 0.0f}}), true);
  w.Move(w.rig.root, {0.0f, w.model.legLength * Track(t, {{0.0f, 0.0f}, {0.35f, 0.05f}, {0.85f, 0.0f}}), 0.0f});
  w.Turn(w.rig.neck, Pitch(Track(t, {{0.0f, 0.0f}, {0.3f, -0.4f}, {0.85f, 0.0f}})));
  const float swing = Track(t, {{0.0f, 0.0f}, {0.3f, 0.3f}, {0.45f, -1.1f}, {0.6f, -0.9f}, {0.85f, 0.0f}});
  const float bend = Track(t, {{0.0f, 0.0f}, {0.3f, 1.0f}, {0.45f, 0.0f}, {0.85f, 0.0f}});
  w.Leg(CreatureRig::kBackLeft, swing, bend);
  w.Leg(CreatureRig::kBackRight, swing, bend);
  TailSway(w, t, 0.0f, 1.0f, Track(t, {{0.0f, 0.0f}, {0.45f, 0.8f}, {0.85f, 0.0f}}));
}

void Peck(PoseWriter& w, float t) {
  const float dip = Track(t, {{0.0f, 0.0f}, {0.15f, 1.0f}, {0.3f, 0.1f}, {0.45f, 1.0f},
                              {0.6f, 0.1f}, {0.75f, 1.0f}, {1.0f, 0.0f}});
  BodyPitch(w, -0.25f * dip, true);
  w.Turn(w.rig.neck, Pitch(w.model.grazePitch * 0.7f * dip));
  w.Jaw(0.4f * dip);
  Flap(w, 0.5f * Track(t, {{0.0f, 0.0f}, {0.2f, 1.0f}, {0.8f, 1.0f}, {1.0f, 0.0f}}));
}

}  // namespace

void Wings(PoseWriter& w, float fold, float lift, float tipLift) {
  if (!w.model.winged) return;
  const float open = 1.0f - fold;
  for (int s = 0; s < 2; ++s) {
    const float side = s == 0 ? 1.0f : -1.0f;
    // The arm swings back along the flank; the outer wing folds forward onto it.
    w.Turn(w.rig.wing[static_cast<std::size_t>(s)],
           Yaw(side * fold * 1.45f) * Roll(side * (fold * 0.35f + open * lift)));
    w.Turn(w.rig.wingTip[static_cast<std::size_t>(s)],
           Yaw(side * fold * -2.8f) * Roll(side * open * tipLift));
  }
}

void Idle(PoseWriter& w, float t) {
  const float legLen = w.model.legLength;
  w.Move(w.rig.body, {0.0f, 0.01f * legLen * Wave(t, 1.0f), 0.0f});
  FoldWings(w);
  if (w.model.gait == GaitStyle::Biped) {
    // Birds look about in sudden turns of the head.
    const float look = Track(Fract(t), {{0.0f, 0.0f}, {0.1f, 0.5f}, {0.4f, 0.5f}, {0.5f, -0.4f},
                                        {0.8f, -0.4f}, {0.9f, 0.0f}, {1.0f, 0.0f}});
    w.Turn(w.rig.neck, Yaw(look));
    TailSway(w, t, 0.05f, 2.0f, 0.0f);
    return;
  }
  w.Turn(w.rig.neck, Yaw(0.12f * Wave(t, 1.0f)) * Pitch(0.04f * Wave(t, 2.0f)));
  TailSway(w, t, 0.25f, 1.0f, 0.0f);
}

void Gait(PoseWriter& w, float t, int speed, float direction, float turn) {
  const CreatureModel& m = w.model;
  const GaitShape& g = ShapeFor(m.gait, speed);
  GaitShape shape = g;
  if (turn != 0.0f) shape.amp *= 0.5f;
  const float c = t * direction;
  for (int i = 0; i < 4; ++i) {
    if (m.gait == GaitStyle::Biped && i < 2) continue;
    const LegMove move = LegCycle(c + shape.phase[static_cast<std::size_t>(i)], shape);
    w.Leg(i, move.swing, move.bend);
  }
  float drop = shape.bob * m.legLength * (0.5f - 0.5f * std::cos(kTwoPi * shape.bobCycles * c));
  if (m.gait == GaitStyle::Hopper) {
    // Airborne after the hind feet push off, down again for the forepaws.
    drop = -m.legLength * (speed == 0 ? 0.15f : 0.35f) * std::max(0.0f, Wave(c, 1.0f, -0.05f));
    BodyPitch(w, 0.15f * Wave(c, 1.0f, 0.2f), false);
  }
  w.Move(w.rig.root, {0.0f, -drop, 0.0f});
  FoldWings(w);

  if (m.gait == GaitStyle::Biped) {
    // The head holds still in space while the body strides under it.
    w.Turn(w.rig.neck, Pitch(0.15f * Wave(c, 2.0f)) * Yaw(turn * 0.3f));
    if (speed > 0) Flap(w, 0.3f + 0.25f * Wave(c, 4.0f));
    TailSway(w, c, 0.08f, 2.0f, 0.0f);
    return;
  }
  if (speed >= 2) {
    // The spine rocks through each bound and the head, held low, counters it.
    BodyPitch(w, 0.12f * Wave(c, 1.0f, 0.25f), false);
    w.Turn(w.rig.neck, Pitch(-0.14f - 0.1f * Wave(c, 1.0f, 0.25f)) * Yaw(turn * 0.25f));
    TailSway(w, c, 0.1f, 1.0f, 0.35f);
  } else if (speed == 1) {
    // A springy trot: a light roll onto each diagonal pair, the head steady, the tail up.
    w.Turn(w.rig.body, Roll(0.03f * Wave(c, 1.0f)) * Pitch(0.02f * Wave(c, 2.0f, 0.25f)));
    w.Turn(w.rig.neck, Pitch(0.04f * Wave(c, 2.0f, 0.5f)) * Yaw(turn * 0.25f));
    TailSway(w, c, 0.12f, 1.0f, 0.15f);
  } else {
    // The walk: the weight shifts onto the side whose forefoot is down, the shoulders swing,
    // and the head nods once for every footfall of the forelegs.
    w.Turn(w.rig.body, Roll(0.05f * Wave(c, 1.0f, 0.25f)) * Yaw(0.04f * Wave(c, 1.0f)) *
                           Pitch(0.02f * Wave(c, 2.0f)));
    w.Turn(w.rig.neck, Pitch(0.09f * Wave(c, 2.0f, 0.1f)) * Yaw(turn * 0.25f - 0.04f * Wave(c, 1.0f)));
    TailSway(w, c, 0.18f, 1.0f, 0.0f);
  }
}

void Swipe(PoseWriter& w, float t) {
  const float L = w.model.bodyLength;
  w.Move(w.rig.root, {0.0f, 0.0f, L * Track(t, {{0.0f, 0.0f}, {0.25f, -0.05f}, {0.45f, 0.12f}, {0.8f, 0.0f}})});
  const float pitch = Track(t, {{0.0f, 0.0f}, {0.25f, 0.22f}, {0.45f, -0.05f}, {0.75f, 0.0f}});
  BodyPitch(w, pitch, true);
  w.Turn(w.rig.body, Roll(Track(t, {{0.0f, 0.0f}, {0.25f, 0.08f}, {0.45f, -0.04f}, {0.75f, 0.0f}})));
  // The left forepaw rises high, curled, then rakes down and across.
  const float swing = Track(t, {{0.0f, 0.0f}, {0.25f, 1.5f}, {0.45f, -0.2f}, {0.7f, 0.0f}});
  const float curl = Track(t, {{0.0f, 0.0f}, {0.25f, 1.0f}, {0.45f, 0.1f}, {0.7f, 0.0f}});
  w.Leg(CreatureRig::kFrontLeft, swing, curl);
  w.Turn(w.rig.legUpper[CreatureRig::kFrontLeft],
         Yaw(Track(t, {{0.25f, 0.0f}, {0.45f, -0.35f}, {0.7f, 0.0f}})));
  w.Leg(CreatureRig::kFrontRight, 0.15f * pitch, 0.0f);
  w.Turn(w.rig.neck, Pitch(Track(t, {{0.0f, 0.0f}, {0.25f, 0.1f}, {0.45f, -0.25f}, {0.8f, 0.0f}})));
  w.Jaw(Track(t, {{0.2f, 0.0f}, {0.35f, 0.5f}, {0.6f, 0.0f}}));
  FoldWings(w);
  TailSway(w, t, 0.3f * Ends(t), 1.0f, 0.2f * pitch);
}

void Attack(PoseWriter& w, float t) {
  switch (w.model.attack) {
    case AttackStyle::Swipe: Swipe(w, t); break;
    case AttackStyle::Bite: Bite(w, t); break;
    case AttackStyle::Butt: Butt(w, t); break;
    case AttackStyle::Kick: Kick(w, t); break;
    case AttackStyle::Peck: Peck(w, t); break;
  }
  if (w.model.attack != AttackStyle::Swipe) FoldWings(w);
}

void Fire(PoseWriter& w, float t) {
  const float L = w.model.bodyLength;
  // Draw back with the head up, then thrust it forward low with the jaw wide open and sweep.
  const float pitch = Track(t, {{0.0f, 0.0f}, {0.12f, 0.12f}, {0.22f, -0.05f}, {0.85f, -0.05f}, {1.0f, 0.0f}});
  BodyPitch(w, pitch, true);
  w.Move(w.rig.root, {0.0f, 0.0f, L * Track(t, {{0.0f, 0.0f}, {0.12f, -0.06f}, {0.22f, 0.05f}, {0.85f, 0.03f}, {1.0f, 0.0f}})});
  const float breath = Track(t, {{0.15f, 0.0f}, {0.25f, 1.0f}, {0.8f, 1.0f}, {0.9f, 0.0f}});
  w.Turn(w.rig.neck, Yaw(0.2f * breath * Wave(t, 2.0f, -0.44f)) *
                         Pitch(Track(t, {{0.0f, 0.0f}, {0.12f, 0.35f}, {0.22f, -0.2f}, {0.85f, -0.2f}, {1.0f, 0.0f}})));
  w.Turn(w.rig.head, Pitch(Track(t, {{0.0f, 0.0f}, {0.12f, 0.2f}, {0.22f, -0.05f}, {0.85f, -0.05f}, {1.0f, 0.0f}})));
  w.Jaw(Track(t, {{0.0f, 0.0f}, {0.1f, 0.05f}, {0.2f, 0.75f}, {0.85f, 0.75f}, {0.95f, 0.0f}}));
  const float brace = Track(t, {{0.12f, 0.0f}, {0.22f, 0.25f}, {0.85f, 0.25f}, {1.0f, 0.0f}});
  w.Leg(CreatureRig::kFrontLeft, brace, 0.0f);
  w.Leg(CreatureRig::kFrontRight, brace, 0.0f);
  // A winged creature half opens its wings as it breathes.
  Wings(w, 1.0f - 0.6f * breath, 0.3f, 0.0f);
  TailSway(w, t, 0.2f * Ends(t), 2.0f, 0.3f * breath);
}

void Jump(PoseWriter& w, float t) {
  const float legLen = w.model.legLength;
  // Crouch, stretch out at take-off, tuck in the air, reach for the ground, recover.
  w.Move(w.rig.root, {0.0f, legLen * Track(t, {{0.0f, 0.0f}, {0.18f, -0.2f}, {0.32f, 0.05f}, {0.75f, 0.05f},
                                               {0.85f, -0.12f}, {1.0f, 0.0f}}), 0.0f});
  BodyPitch(w, Track(t, {{0.0f, 0.0f}, {0.18f, -0.05f}, {0.32f, 0.3f}, {0.55f, 0.0f}, {0.75f, -0.15f},
                         {0.88f, 0.02f}, {1.0f, 0.0f}}), false);
  const float frontSwing = Track(t, {{0.0f, 0.0f}, {0.18f, 0.25f}, {0.32f, 0.9f}, {0.5f, 0.5f}, {0.75f, 0.6f}, {0.88f, 0.0f}});
  const float frontBend = Track(t, {{0.0f, 0.0f}, {0.18f, 0.5f}, {0.32f, 0.1f}, {0.5f, 1.3f}, {0.7f, 0.2f}, {0.85f, 0.3f}, {1.0f, 0.0f}});
  const float hindSwing = Track(t, {{0.0f, 0.0f}, {0.18f, 0.3f}, {0.32f, -0.9f}, {0.5f, -0.2f}, {0.75f, 0.3f}, {0.88f, 0.1f}, {1.0f, 0.0f}});
  const float hindBend = Track(t, {{0.0f, 0.0f}, {0.18f, 0.8f}, {0.32f, 0.0f}, {0.5f, 1.2f}, {0.75f, 0.3f}, {0.88f, 0.4f}, {1.0f, 0.0f}});
  w.Leg(CreatureRig::kFrontLeft, frontSwing, frontBend);
  w.Leg(CreatureRig::kFrontRight, frontSwing, frontBend);
  w.Leg(CreatureRig::kBackLeft, hindSwing, hindBend);
  w.Leg(CreatureRig::kBackRight, hindSwing, hindBend);
  w.Turn(w.rig.neck, Pitch(Track(t, {{0.0f, 0.0f}, {0.18f, -0.1f}, {0.32f, 0.15f}, {0.75f, -0.1f}, {1.0f, 0.0f}})));
  TailSway(w, t, 0.0f, 1.0f, Track(t, {{0.2f, 0.0f}, {0.4f, 0.5f}, {0.8f, 0.3f}, {1.0f, 0.0f}}));
  FoldWings(w);
  Flap(w, Track(t, {{0.2f, 0.0f}, {0.35f, 1.0f}, {0.75f, 0.8f}, {0.9f, 0.0f}}));
}

void Feed(PoseWriter& w, float t, bool drinking) {
  const CreatureModel& m = w.model;
  const float down = Track(t, {{0.0f, 0.0f}, {0.12f, 1.0f}, {0.88f, 1.0f}, {1.0f, 0.0f}});
  // A bird tips its whole body forward over its feet, and its neck bends that much less.
  const float tip = m.gait == GaitStyle::Biped ? -1.0f : 0.0f;
  if (tip != 0.0f) {
    BodyPitch(w, tip * down, true);
  } else {
    // Short necks get down by crouching (cats lap water lying low); long ones just reach.
    const float extra = drinking && m.hasClaws ? 0.1f * m.legLength : 0.0f;
    Crouch(w, (m.grazeDrop + extra) * down);
  }
  const float neck = std::max(m.grazePitch - tip, -2.4f);
  w.Turn(w.rig.neck, Pitch(neck * down));
  // The face turns no further than straight down, which keeps horns and antlers out of the
  // ground.
  const float faceDown = m.gait == GaitStyle::Biped ? 0.0f : std::max(0.0f, -(kPi * 0.5f + 0.1f) - neck);
  if (drinking) {
    // Quick laps.
    w.Turn(w.rig.head, Pitch(down * (faceDown - 0.1f + 0.05f * Wave(t, 10.0f))));
    w.Jaw(down * 0.2f * std::abs(Wave(t, 10.0f)));
  } else {
    // Tugging at the meat or the grass, and chewing.
    w.Turn(w.rig.head, Pitch(down * (faceDown - 0.15f + 0.12f * Wave(t, 4.0f))));
    w.Jaw(down * 0.3f * std::abs(Wave(t, 8.0f)));
  }
  FoldWings(w);
  TailSway(w, t, 0.2f * Ends(t), 2.0f, 0.0f);
}

void Death(PoseWriter& w, float t) {
  const CreatureModel& m = w.model;
  const float fall = Track(t, {{0.0f, 0.0f}, {0.15f, 0.1f}, {0.55f, 1.0f}});
  const float roll = 1.5f * fall;
  // Rolled onto its right side about the ground under it, then lifted so the flank rests on
  // the ground instead of sinking through it.
  const float bodyHeight = m.legLength;
  w.Turn(w.rig.root, Roll(roll));
  w.Move(w.rig.root, {bodyHeight * std::sin(roll) * 0.5f, m.bodyWidth * 0.45f * fall, 0.0f});
  const float buckle = Track(t, {{0.0f, 0.0f}, {0.15f, 0.7f}, {0.55f, 0.3f}});
  const float splay = Track(t, {{0.15f, 0.0f}, {0.55f, 0.3f}});
  w.Leg(CreatureRig::kFrontLeft, splay, buckle);
  w.Leg(CreatureRig::kFrontRight, splay * 0.6f, buckle);
  w.Leg(CreatureRig::kBackLeft, -splay, buckle);
  w.Leg(CreatureRig::kBackRight, -splay * 0.6f, buckle);
  w.Turn(w.rig.neck, Pitch(-0.2f * fall) * Roll(-0.3f * fall));
  w.Jaw(0.25f * fall);
  // Wings fall open and drape to the ground on the side of the legs, flat rather than
  // folded up into the air or down into the ground.
  Wings(w, 1.0f - fall, 0.0f, 0.0f);
  w.Turn(w.rig.wing[0], Roll(-1.75f * fall));
  w.Turn(w.rig.wing[1], Roll(1.6f * fall));
  TailSway(w, 0.0f, 0.0f, 1.0f, -0.2f * fall);
}

void TakeOff(PoseWriter& w, float t) {
  const float legLen = w.model.legLength;
  w.Move(w.rig.root, {0.0f, legLen * Track(t, {{0.0f, 0.0f}, {0.22f, -0.18f}, {0.45f, 0.1f}, {1.0f, 0.0f}}), 0.0f});
  BodyPitch(w, Track(t, {{0.0f, 0.0f}, {0.22f, -0.05f}, {0.45f, 0.35f}, {1.0f, 0.3f}}), false);
  const float spread = Track(t, {{0.0f, 0.0f}, {0.25f, 1.0f}});
  // Wings rise as they open, then two full strokes drive the climb.
  const float stroke = t < 0.25f ? 0.9f * spread : 0.15f + 0.75f * std::cos(kTwoPi * 2.0f * (t - 0.25f) / 0.75f);
  const float tip = t < 0.25f ? 0.2f : 0.35f * std::cos(kTwoPi * 2.0f * (t - 0.25f) / 0.75f - 0.8f);
  Wings(w, 1.0f - spread, stroke, tip);
  const float crouch = Track(t, {{0.0f, 0.0f}, {0.22f, 1.0f}, {0.4f, 0.0f}});
  const float tuck = Track(t, {{0.4f, 0.0f}, {1.0f, 1.0f}});
  for (int i = 0; i < 4; ++i) {
    const bool hind = i >= 2;
    w.Leg(i, hind ? 0.3f * crouch - 0.9f * tuck : 0.2f * crouch - 0.6f * tuck, 0.8f * crouch + 0.9f * tuck);
  }
  w.Turn(w.rig.neck, Pitch(Track(t, {{0.0f, 0.0f}, {0.45f, -0.25f}, {1.0f, -0.2f}})));
  TailSway(w, t, 0.1f, 1.0f, 0.4f * tuck);
}

void Fly(PoseWriter& w, float t, Motion kind) {
  float pitch = 0.0f, stroke = 0.0f, tip = 0.0f, neck = 0.0f, tail = 0.0f;
  float tuck = 1.0f, bob = 0.0f;
  switch (kind) {
    case Motion::Hover:
      // Upright, legs hanging, deep strokes twice a cycle.
      pitch = 0.35f;
      stroke = 0.15f + 0.85f * Wave(t, 2.0f, 0.25f);
      tip = 0.35f * Wave(t, 2.0f, 0.25f - 0.13f);
      neck = -0.3f;
      tuck = 0.0f;
      bob = -0.04f * Wave(t, 2.0f, 0.25f);
      break;
    case Motion::Glide:
      stroke = 0.1f + 0.06f * Wave(t, 1.0f);
      tip = 0.05f * Wave(t, 1.0f, -0.1f);
      neck = -0.25f;
      tail = 0.8f;
      break;
    default:  // FlyFast
      pitch = -0.12f;
      stroke = 0.1f + 0.7f * Wave(t, 2.0f, 0.25f);
      tip = 0.3f * Wave(t, 2.0f, 0.25f - 0.13f);
      neck = -0.35f;
      tail = 0.9f;
      bob = -0.03f * Wave(t, 2.0f, 0.25f);
      break;
  }
  w.Move(w.rig.root, {0.0f, bob * w.model.legLength, 0.0f});
  BodyPitch(w, pitch, false);
  Wings(w, 0.0f, stroke, tip);
  w.Turn(w.rig.neck, Pitch(neck));
  for (int i = 0; i < 4; ++i) {
    const bool hind = i >= 2;
    const float hang = hind ? 0.3f : 0.2f;
    w.Leg(i, hang * (1.0f - tuck) + (hind ? -1.2f : -0.9f) * tuck, 0.4f * (1.0f - tuck) + (hind ? 0.3f : 1.2f) * tuck);
  }
  TailSway(w, t, 0.12f, 1.0f, tail - 0.3f * (1.0f - tuck));
}

void Land(PoseWriter& w, float t) {
  const float legLen = w.model.legLength;
  BodyPitch(w, Track(t, {{0.0f, 0.1f}, {0.3f, 0.5f}, {0.6f, 0.3f}, {0.8f, 0.0f}}), false);
  const float open = Track(t, {{0.0f, 1.0f}, {0.7f, 1.0f}, {1.0f, 0.0f}});
  const float strength = Track(t, {{0.0f, 1.0f}, {0.6f, 0.6f}, {0.75f, 0.2f}});
  // Braking strokes that die away as the feet take the weight.
  Wings(w, 1.0f - open, strength * (0.15f + 0.8f * Wave(t, 1.5f, 0.25f)), 0.3f * strength * Wave(t, 1.5f, 0.12f));
  const float reach = Track(t, {{0.0f, 0.3f}, {0.55f, 0.5f}, {0.7f, 0.0f}});
  const float give = Track(t, {{0.6f, 0.0f}, {0.75f, 1.0f}, {1.0f, 0.0f}});
  for (int i = 0; i < 4; ++i) w.Leg(i, reach, 0.3f * reach + 0.6f * give);
  w.Move(w.rig.root, {0.0f, -0.15f * legLen * give, 0.0f});
  w.Turn(w.rig.neck, Pitch(Track(t, {{0.0f, -0.2f}, {0.6f, -0.3f}, {1.0f, 0.0f}})));
  TailSway(w, t, 0.1f * Ends(t), 1.0f, Track(t, {{0.0f, 0.3f}, {1.0f, 0.0f}}));
}

}  // namespace wr::motions
