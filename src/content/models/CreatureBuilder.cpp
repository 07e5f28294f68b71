#include "content/models/CreatureBuilder.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "content/models/CreaturePoser.hpp"
#include "content/models/Skinning.hpp"

namespace wr {

namespace {

const glm::vec4 kMouth = Rgb(120, 40, 45);
const glm::vec4 kGlint = Rgb(250, 250, 245);

glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * t; }

// Extra rings between the given ones, so no face of the loft is much longer than it is wide.
// Coats are painted a face at a time: a long muzzle drawn from a few rings would carry a spot
// down its whole length as a band. The added rings lie on the straight line between their
// neighbours, so the outline stays as it was.
std::vector<LoftRing> EvenRings(std::span<const LoftRing> rings, int sides) {
  std::vector<LoftRing> out;
  for (std::size_t i = 0; i < rings.size(); ++i) {
    out.push_back(rings[i]);
    if (i + 1 == rings.size()) break;
    const LoftRing& a = rings[i];
    const LoftRing& b = rings[i + 1];
    const glm::vec2 r = (a.radius + b.radius) * 0.5f;
    const float faceWidth = 3.14159265f * (r.x + r.y) / static_cast<float>(sides);
    const float length = glm::length(b.centre - a.centre);
    const int steps = std::clamp(static_cast<int>(std::ceil(length / std::max(faceWidth, 1e-3f))), 1, 6);
    for (int k = 1; k < steps; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(steps);
      out.push_back({Lerp(a.centre, b.centre, t), a.radius + (b.radius - a.radius) * t});
    }
  }
  return out;
}

// A loft's rings as the coat needs them: spots want faces about as long as wide everywhere.
std::vector<LoftRing> CoatRings(const BodyPlan& plan, std::span<const LoftRing> rings, int sides) {
  return plan.fineCoat ? EvenRings(rings, sides) : std::vector<LoftRing>(rings.begin(), rings.end());
}

// A leg from its joint to the sole: upper and lower segments on their own bones, then the foot.
void BuildLeg(CreatureBuild& build, const BodyPlan& plan, int upper, int lower, bool hind,
              const glm::vec3& foot, const Paint& coat) {
  const glm::vec3 joint = build.JointOf(upper);
  const glm::vec3 knee = build.JointOf(lower);
  const float t = plan.legThickness * 0.5f;
  const float thigh = hind ? 1.7f : 1.35f;  // the hind thigh is the widest part of a leg
  const float footHeight = std::max(plan.pawSize * 0.35f, 0.02f);
  const glm::vec3 ankle = foot + glm::vec3(0.0f, footHeight, 0.0f);

  // Enough rings on each segment that stripes and socks have faces to land on.
  const std::array<LoftRing, 4> upperRings{
      LoftRing{joint + glm::vec3(0.0f, t * 0.8f, 0.0f), glm::vec2(t * thigh * 0.8f, t * thigh)},
      LoftRing{Lerp(joint, knee, 0.3f), glm::vec2(t * thigh * 0.75f, t * thigh * 0.95f)},
      LoftRing{Lerp(joint, knee, 0.7f), glm::vec2(t * 0.75f, t * 0.85f)},
      LoftRing{knee, glm::vec2(t * 0.6f, t * 0.7f)}};
  build.On(upper, coat).Loft(CoatRings(plan, upperRings, 6), 6, true, false);

  const float shin = plan.hooves ? 0.5f : 0.62f;
  // The shin starts a little inside the thigh, so a bent knee shows no gap.
  const std::array<LoftRing, 4> lowerRings{
      LoftRing{knee + glm::vec3(0.0f, t * 0.6f, 0.0f), glm::vec2(t * 0.6f, t * 0.7f)},
      LoftRing{Lerp(knee, ankle, 0.35f), glm::vec2(t * shin, t * shin * 1.1f)},
      LoftRing{Lerp(knee, ankle, 0.7f), glm::vec2(t * shin * 0.95f, t * shin)},
      LoftRing{ankle, glm::vec2(t * shin, t * shin)}};
  if (plan.shinColor) {
    build.On(lower, *plan.shinColor).Loft(lowerRings, 6, false, false);
  } else {
    build.On(lower, coat).Loft(CoatRings(plan, lowerRings, 6), 6, false, false);
  }

  const float len = plan.pawSize;
  if (plan.hooves) {
    build.On(lower, plan.dark)
        .TaperedBox(foot + glm::vec3(0.0f, footHeight * 0.5f, len * 0.1f), {t * 1.3f, len},
                    {t * shin * 2.0f, len * 0.7f}, footHeight);
  } else {
    // A soft, rounded paw, wider than the wrist above it, toes forward.
    build.On(lower, coat)
        .Ellipsoid(foot + glm::vec3(0.0f, footHeight * 0.7f, len * 0.2f),
                   {t * 0.95f, footHeight * 0.9f, len * 0.62f}, 3, 6);
  }
}

// Where the parts of a head sit: the skull from the top of the neck, the snout ahead of it.
struct HeadLines {
  glm::vec3 size{0.0f};   // metres: skull width, height, length (the plan's headSize)
  glm::vec3 skull{0.0f};  // model space: middle of the skull
  float snoutW = 0.0f;    // metres across the snout
  float snoutMid = 0.0f;  // metres: height of the snout's middle line
  float snoutH = 0.0f;    // metres, top to bottom of the snout
  float snoutBack = 0.0f; // model z where the snout leaves the skull
  float tipZ = 0.0f;      // model z of the front of the nose
};

HeadLines HeadLinesOf(const BodyPlan& plan, const BodyFrame& frame) {
  HeadLines h;
  const glm::vec3 s = plan.headSize;
  h.size = s;
  h.skull = frame.neckTop + glm::vec3(0.0f, s.y * 0.15f, s.z * 0.3f);
  h.snoutW = s.x * plan.snoutWidth;
  const float snoutTop = h.skull.y + s.y * 0.05f;
  const float snoutBottom = h.skull.y - s.y * 0.45f;
  h.snoutBack = h.skull.z + s.z * 0.4f;
  h.tipZ = h.skull.z + s.z * 0.5f + plan.snoutLength;
  h.snoutMid = (snoutTop + snoutBottom) * 0.5f;
  h.snoutH = snoutTop - snoutBottom;
  return h;
}

// Skull and muzzle in one loft: a rounded cranium, the brow and cheeks at their widest, the
// muzzle narrowing to the nose. Its underside ahead of the cheeks is the roof of the mouth,
// seen when the jaw drops.
void BuildSkull(CreatureBuild& build, const BodyPlan& plan, const HeadLines& h) {
  const glm::vec3 s = h.size;
  const glm::vec3 skull = h.skull;
  const float snoutBack = h.snoutBack;
  const float tipZ = h.tipZ;
  const float mouthFrom = snoutBack - (snoutBack - skull.z) * 0.3f;
  const std::array<LoftRing, 6> headRings{
      LoftRing{{0.0f, skull.y + s.y * 0.05f, skull.z - s.z * 0.5f}, {s.x * 0.22f, s.y * 0.22f}},
      LoftRing{{0.0f, skull.y + s.y * 0.04f, skull.z - s.z * 0.3f}, {s.x * 0.43f, s.y * 0.46f}},
      LoftRing{{0.0f, skull.y, skull.z + s.z * 0.05f}, {s.x * 0.5f, s.y * 0.5f}},
      LoftRing{{0.0f, skull.y - s.y * 0.08f, snoutBack - (snoutBack - skull.z) * 0.2f}, {s.x * 0.44f, s.y * 0.42f}},
      LoftRing{{0.0f, h.snoutMid, snoutBack + (tipZ - snoutBack) * 0.4f}, {h.snoutW * 0.5f, h.snoutH * 0.5f}},
      LoftRing{{0.0f, h.snoutMid - h.snoutH * 0.04f, tipZ}, {h.snoutW * 0.4f, h.snoutH * 0.4f}}};
  const Paint face = plan.faceColor
                         ? Paint([colour = *plan.faceColor](const glm::vec3&, const glm::vec3&) { return colour; })
                         : CoatPaint(plan);
  // A muzzle unlike the face (a lion's pale whisker pads, a hyena's dark snout) from the cheeks on.
  const std::optional<glm::vec4> muzzle = plan.muzzleColor;
  const float muzzleFrom = snoutBack;
  build.On(build.rig().head, [face, mouthFrom, muzzle, muzzleFrom](const glm::vec3& c, const glm::vec3& n) {
         if (n.y < -0.6f && c.z > mouthFrom) return kMouth;
         if (muzzle && c.z > muzzleFrom) return *muzzle;
         return face(c, n);
       })
      .Loft(EvenRings(headRings, 8), 8);
}

void BuildNose(CreatureBuild& build, const BodyPlan& plan, const HeadLines& h) {
  const float noseH = h.snoutH * 0.35f;
  build.On(build.rig().head, plan.dark)
      .Ellipsoid({0.0f, h.snoutMid + h.snoutH * 0.2f, h.tipZ - 0.004f},
                 {h.snoutW * 0.3f, noseH * 0.5f, 0.012f + plan.snoutLength * 0.08f}, 3, 6);
}

// The jaw hangs from a hinge under the back of the skull and closes inside the snout: a slim
// lower jaw tucked under the muzzle, its chin just showing below the nose.
void BuildJaw(CreatureBuild& build, const BodyPlan& plan, const HeadLines& h) {
  CreatureRig& rig = build.rig();
  const glm::vec3 s = h.size;
  const glm::vec3 skull = h.skull;
  const glm::vec3 hinge{0.0f, skull.y - s.y * 0.35f, skull.z + s.z * 0.05f};
  rig.jaw = build.AddBone("jaw", rig.head, hinge);
  const float jawTip = h.tipZ - 0.01f;
  const std::array<LoftRing, 3> jawRings{
      LoftRing{{0.0f, hinge.y, hinge.z}, {h.snoutW * 0.36f, s.y * 0.09f}},
      LoftRing{{0.0f, skull.y - s.y * 0.38f, (hinge.z + jawTip) * 0.5f}, {h.snoutW * 0.36f, s.y * 0.07f}},
      LoftRing{{0.0f, skull.y - s.y * 0.4f, jawTip}, {h.snoutW * 0.28f, s.y * 0.05f}}};
  const glm::vec4 belly = plan.belly;
  build.On(rig.jaw, [belly](const glm::vec3&, const glm::vec3& n) {
         return n.y > 0.6f ? kMouth : belly;
       })
      .Loft(jawRings, 6);
}

// An eye set into the face under the brow, standing a little proud so it catches the light, with
// a glint high on it, which makes the face look alive from afar.
void BuildEye(CreatureBuild& build, const BodyPlan& plan, const HeadLines& h, float side) {
  const glm::vec3 s = h.size;
  const glm::vec3 eye{side * s.x * 0.4f, h.skull.y + s.y * 0.12f, h.skull.z + s.z * 0.3f};
  build.On(build.rig().head, plan.eye).Ellipsoid(eye, {s.x * 0.09f, s.y * 0.1f, s.z * 0.1f}, 3, 5);
  build.On(build.rig().head, kGlint)
      .Box(eye + glm::vec3(side * s.x * 0.075f, s.y * 0.04f, s.z * 0.03f), glm::vec3(s.x * 0.03f, s.y * 0.035f, s.z * 0.035f));
}

// An ear on top of the skull, leaning back by the plan's droop and out to its side.
void BuildEar(CreatureBuild& build, const BodyPlan& plan, const HeadLines& h, float side) {
  const glm::vec3 s = h.size;
  const glm::vec4 outer = plan.faceColor.value_or(plan.coat);
  const glm::vec4 inner = plan.innerEar;
  const glm::mat4 place =
      glm::translate(glm::mat4(1.0f), {side * s.x * 0.28f, h.skull.y + s.y * 0.45f, h.skull.z - s.z * 0.25f}) *
      glm::rotate(glm::mat4(1.0f), -plan.earDroop, glm::vec3(1.0f, 0.0f, 0.0f)) *
      glm::rotate(glm::mat4(1.0f), side * -0.25f, glm::vec3(0.0f, 0.0f, 1.0f));
  MeshBuilder& ear = build.On(build.rig().head, [outer, inner](const glm::vec3&, const glm::vec3& n) {
    return n.z > 0.5f ? inner : outer;
  });
  ear.SetTransform(place);
  const float tip = std::clamp(plan.earRound, 0.1f, 1.0f);
  ear.TaperedBox({0.0f, plan.earLength * 0.5f, 0.0f}, {plan.earWidth, plan.earWidth * 0.35f},
                 {plan.earWidth * tip, plan.earWidth * 0.15f}, plan.earLength);
  ear.SetTransform(glm::mat4(1.0f));
}

// Skull, snout with nose, hinged lower jaw with the mouth's inside, eyes and ears.
void BuildHead(CreatureBuild& build, const BodyPlan& plan, BodyFrame& frame) {
  const HeadLines h = HeadLinesOf(plan, frame);
  frame.skullCentre = h.skull;
  BuildSkull(build, plan, h);
  frame.snoutTip = {0.0f, h.snoutMid, h.tipZ};
  BuildNose(build, plan, h);
  BuildJaw(build, plan, h);
  for (float side : {1.0f, -1.0f}) {
    BuildEye(build, plan, h, side);
    BuildEar(build, plan, h, side);
  }
}

void BuildTail(CreatureBuild& build, const BodyPlan& plan, int body, BodyFrame& frame) {
  CreatureRig& rig = build.rig();
  const int bones = std::clamp(plan.tailBones, 1, 3);
  const float segment = plan.tailLength / static_cast<float>(bones);
  const Paint coat = CoatPaint(plan);
  glm::vec3 at = frame.tailRoot;
  float droop = plan.tailDroop;
  float radius = plan.tailThickness;
  int parent = body;
  static const std::array<const char*, 3> kNames{"tail_1", "tail_2", "tail_3"};
  for (int i = 0; i < bones; ++i) {
    const int bone = build.AddBone(kNames[static_cast<std::size_t>(i)], parent, at);
    rig.tail[static_cast<std::size_t>(i)] = bone;
    const glm::vec3 dir{0.0f, -std::sin(droop), -std::cos(droop)};
    const glm::vec3 end = at + dir * segment;
    const float endRadius = radius * 0.7f;
    const std::array<LoftRing, 3> rings{LoftRing{at, glm::vec2(radius)},
                                        LoftRing{Lerp(at, end, 0.5f), glm::vec2((radius + endRadius) * 0.5f)},
                                        LoftRing{end, glm::vec2(endRadius)}};
    build.On(bone, coat).Loft(rings, 5, i == 0, i == bones - 1);
    frame.tailDir = dir;
    at = end;
    radius = endRadius;
    droop = std::min(droop + plan.tailCurl, 1.5f);
    parent = bone;
  }
  frame.tailTip = at;
}

// The torso's main lines, which the legs, the neck and the tail hang from.
struct TorsoLines {
  float length = 0.0f;  // metres, rump to chest (the plan's bodyLength)
  float width = 0.0f;   // metres across the ribs
  float depth = 0.0f;   // metres, withers to belly
  float frontY = 0.0f;  // metres: height of the torso's middle line at the chest
  float rearY = 0.0f;   // metres: height of the torso's middle line at the rump
};

TorsoLines TorsoLinesOf(const BodyPlan& plan) {
  TorsoLines b;
  b.length = plan.bodyLength;
  b.width = plan.bodyWidth;
  b.depth = plan.bodyDepth;
  b.frontY = plan.shoulderHeight - b.depth * 0.5f;
  b.rearY = plan.hipHeight - b.depth * 0.45f;
  return b;
}

// The torso's ring `t` of the way from the rump (0) to the chest (1): girth rises to the ribs
// and the chest.
LoftRing TorsoRing(const BodyPlan& plan, const TorsoLines& b, float t) {
  struct Section { float t, girth; };
  constexpr std::array<Section, 7> kProfile{{{0.0f, 0.55f}, {0.1f, 0.85f}, {0.3f, 0.95f},
                                             {0.55f, 0.95f}, {0.78f, 1.0f}, {0.93f, 0.85f},
                                             {1.0f, 0.5f}}};
  const float L = b.length;
  const float W = b.width;
  const float D = b.depth;
  std::size_t k = 1;
  while (k + 1 < kProfile.size() && kProfile[k].t < t) ++k;
  const float u = (t - kProfile[k - 1].t) / (kProfile[k].t - kProfile[k - 1].t);
  const float girth = kProfile[k - 1].girth + (kProfile[k].girth - kProfile[k - 1].girth) * u;
  const float chest = 1.0f + (plan.chestScale - 1.0f) * std::clamp((t - 0.4f) / 0.4f, 0.0f, 1.0f);
  const float g = girth * chest;
  // A hump over the shoulders deepens the top of the torso; a sag dips the middle of the back.
  const float rise = plan.hump * D * std::exp(-std::pow((t - 0.78f) / 0.14f, 2.0f));
  const float dip = plan.sag * D * std::sin(3.14159265f * t) * 0.5f;
  // The belly line rises in front of the hind legs (a cat's or a hound's waist).
  const float tuck = plan.tuck * D * std::exp(-std::pow((t - 0.22f) / 0.13f, 2.0f));
  return {{0.0f, b.rearY + (b.frontY - b.rearY) * t + (rise + tuck) * 0.5f - dip, -L * 0.5f + L * t},
          glm::vec2(W * 0.5f * g, std::max(D * 0.5f * g + (rise - tuck) * 0.5f, D * 0.15f))};
}

void BuildTorso(CreatureBuild& build, const BodyPlan& plan, const TorsoLines& b, const Paint& coat, BodyFrame& frame) {
  // Sampled finer than the profile so stripes and spots have faces to fall on.
  constexpr int kRings = 13;
  std::array<LoftRing, kRings> torso{};
  for (int i = 0; i < kRings; ++i)
    torso[static_cast<std::size_t>(i)] = TorsoRing(plan, b, static_cast<float>(i) / static_cast<float>(kRings - 1));
  // A spotted coat gets more sides, so the flank's faces are no taller than they are long.
  const int torsoSides = plan.fineCoat ? 16 : 10;
  build.On(build.rig().body, coat).Loft(CoatRings(plan, torso, torsoSides), torsoSides);
  frame.withers = {0.0f, plan.shoulderHeight, b.length * 0.3f};
  frame.rump = {0.0f, plan.hipHeight, -b.length * 0.35f};
  frame.chest = {0.0f, b.frontY, b.length * 0.5f};
}

// Legs: shoulder and hip joints inside the torso, knees about halfway down.
void BuildLegs(CreatureBuild& build, const BodyPlan& plan, const TorsoLines& b, const Paint& coat, BodyFrame& frame) {
  CreatureRig& rig = build.rig();
  const float L = b.length;
  const float W = b.width;
  const float D = b.depth;
  static const std::array<const char*, 4> kUpper{"leg_fl", "leg_fr", "leg_bl", "leg_br"};
  static const std::array<const char*, 4> kLower{"leg_fl_lower", "leg_fr_lower", "leg_bl_lower", "leg_br_lower"};
  for (int i = 0; i < 4; ++i) {
    const bool hind = i >= 2;
    const float side = (i % 2 == 0) ? 1.0f : -1.0f;
    const float jointY = hind ? b.rearY - D * 0.05f : b.frontY - D * 0.1f;
    const float z = hind ? -L * 0.5f + L * 0.15f : L * 0.5f - L * 0.15f;
    const glm::vec3 joint{side * W * 0.3f, jointY, z};
    const glm::vec3 knee{side * W * 0.3f, jointY * (hind ? 0.45f : 0.48f), z - (hind ? jointY * 0.08f : 0.0f)};
    const glm::vec3 foot{side * W * 0.3f, 0.0f, z - (hind ? jointY * 0.02f : 0.0f)};
    const auto idx = static_cast<std::size_t>(i);
    rig.legUpper[idx] = build.AddBone(kUpper[idx], rig.body, joint);
    rig.legLower[idx] = build.AddBone(kLower[idx], rig.legUpper[idx], knee);
    BuildLeg(build, plan, rig.legUpper[idx], rig.legLower[idx], hind, foot, coat);
    frame.footPos.push_back(foot);
  }
}

// The neck rises from the front of the torso at the plan's angle; the head's joint is its top.
void BuildNeck(CreatureBuild& build, const BodyPlan& plan, const TorsoLines& b, const Paint& coat, BodyFrame& frame) {
  CreatureRig& rig = build.rig();
  frame.neckBase = {0.0f, b.frontY + b.depth * 0.15f, b.length * 0.5f - b.length * 0.08f};
  const glm::vec3 neckDir{0.0f, std::sin(plan.neckAngle), std::cos(plan.neckAngle)};
  frame.neckTop = frame.neckBase + neckDir * plan.neckLength;
  rig.neck = build.AddBone("neck", rig.body, frame.neckBase);
  rig.head = build.AddBone("head", rig.neck, frame.neckTop);
  const float r = plan.neckThickness;
  const std::array<LoftRing, 3> neck{
      LoftRing{frame.neckBase - neckDir * (r * 0.6f), glm::vec2(r, r * 1.25f)},
      LoftRing{Lerp(frame.neckBase, frame.neckTop, 0.55f), glm::vec2(r * 0.85f, r * 1.05f)},
      LoftRing{frame.neckTop + neckDir * (r * 0.3f), glm::vec2(r * 0.75f, r * 0.9f)}};
  build.On(rig.neck, coat).Loft(EvenRings(neck, 7), 7);
}

// What the poser and the colliders read of a four-legged body.
void SetBodyMeasures(CreatureModel& model, const BodyPlan& plan, const TorsoLines& b, const BodyFrame& frame) {
  model.shoulderHeight = plan.shoulderHeight;
  model.legLength = b.frontY - b.depth * 0.1f;
  model.bodyLength = b.length;
  model.bodyWidth = b.width * plan.chestScale;
  SetGrazeReach(model, frame.neckBase, frame.snoutTip, plan.headSize.y * 0.3f);
}

}  // namespace

Paint CoatPaint(const BodyPlan& plan) {
  if (plan.coatPaint) return plan.coatPaint;
  const glm::vec4 coat = plan.coat;
  const glm::vec4 belly = plan.belly;
  return [coat, belly](const glm::vec3&, const glm::vec3& n) { return n.y < -0.55f ? belly : coat; };
}

void SetGrazeReach(CreatureModel& model, const glm::vec3& neckBase, const glm::vec3& mouth, float mouthHeight) {
  const glm::vec3 v = mouth - neckBase;
  const float reach = std::max(glm::length(v), 1e-4f);
  const float fall = neckBase.y - mouthHeight;
  const float below = std::asin(std::clamp(fall / reach, 0.0f, 1.0f));
  model.grazePitch = -(std::atan2(v.y, v.z) + below);
  model.grazeDrop = std::max(0.0f, fall - reach);
}

CreatureBuild::CreatureBuild(std::string kind) : mesh_(model_.mesh) { model_.kind = std::move(kind); }

int CreatureBuild::AddBone(const std::string& name, int parent, const glm::vec3& modelPos) {
  Bone bone;
  bone.name = name;
  bone.parent = parent;
  bone.restPosition = parent >= 0 ? modelPos - joints_[static_cast<std::size_t>(parent)] : modelPos;
  model_.skeleton.bones.push_back(std::move(bone));
  joints_.push_back(modelPos);
  return static_cast<int>(model_.skeleton.bones.size()) - 1;
}

MeshBuilder& CreatureBuild::On(int bone, const glm::vec4& color) {
  mesh_.SetBone(static_cast<std::uint16_t>(std::max(bone, 0)));
  mesh_.SetTransform(glm::mat4(1.0f));
  mesh_.SetColor(color);
  return mesh_;
}

MeshBuilder& CreatureBuild::On(int bone, Paint paint) {
  mesh_.SetBone(static_cast<std::uint16_t>(std::max(bone, 0)));
  mesh_.SetTransform(glm::mat4(1.0f));
  mesh_.SetPaint(std::move(paint));
  return mesh_;
}

CreatureModel CreatureBuild::Finish() {
  Pose standing;
  CreaturePoser::Sample(model_, Motion::Idle, 0.0f, standing);
  const ModelBox b = PosedBounds(model_.mesh, model_.skeleton, &standing);
  model_.groundOffset = std::max(0.0f, -b.min.y);
  model_.size = b.size();
  model_.centre = b.centre();
  return std::move(model_);
}

BodyFrame BuildQuadruped(CreatureBuild& build, const BodyPlan& plan) {
  CreatureRig& rig = build.rig();
  BodyFrame frame;
  const TorsoLines lines = TorsoLinesOf(plan);
  const Paint coat = CoatPaint(plan);
  rig.root = build.AddBone("root", -1, glm::vec3(0.0f));
  rig.body = build.AddBone("body", rig.root, {0.0f, (lines.frontY + lines.rearY) * 0.5f, 0.0f});
  BuildTorso(build, plan, lines, coat, frame);
  BuildLegs(build, plan, lines, coat, frame);
  BuildNeck(build, plan, lines, coat, frame);
  BuildHead(build, plan, frame);
  frame.tailRoot = {0.0f, lines.rearY + lines.depth * 0.3f, -lines.length * 0.5f + 0.02f};
  if (plan.tailLength > 0.0f) BuildTail(build, plan, rig.body, frame);
  SetBodyMeasures(build.model(), plan, lines, frame);
  return frame;
}

}  // namespace wr
