// The one builder of every kind: the body its plan names, then each listed feature on it.

#include <array>
#include <cmath>

#include "content/models/BodyPlanData.hpp"
#include "content/models/CreatureFeatures.hpp"

namespace wr {

namespace {

using FT = FeaturePlan::Type;

// Skull-relative point: x across, y up from the skull's top, z forward from its middle.
glm::vec3 OnSkull(const BodyFrame& f, const BodyPlan& p, const glm::vec3& v) {
  // A zero offset gives the middle of the skull's top, which is the origin the horn paths are
  // measured from.
  return f.skullCentre + glm::vec3(v.x, p.headSize.y * 0.5f + v.y, v.z);
}

glm::vec3 NeckUp(const BodyFrame& f) {
  // Lies in the plane that divides the body left from right, square to the neck. Neck base and top
  // must be apart for the inner normalise to have a direction.
  return glm::normalize(glm::cross(glm::normalize(f.neckTop - f.neckBase), glm::vec3(1.0f, 0.0f, 0.0f)));
}

// Shifts a path without turning or scaling it. The result is a new list, so the plan stays as it
// was and can be built again.
std::vector<glm::vec3> Placed(const std::vector<glm::vec3>& path, const glm::vec3& origin) {
  std::vector<glm::vec3> out;
  for (const glm::vec3& p : path) out.push_back(origin + p);
  return out;
}

// Gives every used tail bone its own row of f.count spikes, bound to that bone, so the total grows
// with the number of tail bones.
void TailSpikes(CreatureBuild& build, const BodyPlan& p, const BodyFrame& frame, const FeaturePlan& f) {
  const auto& tail = build.rig().tail;
  for (std::size_t i = 0; i < tail.size(); ++i) {
    if (tail[i] < 0) continue;
    const glm::vec3 from = build.JointOf(tail[i]);
    // Runs to the next bone's joint, or to the tail tip when the next slot is past the end or
    // unused.
    const glm::vec3 to = i + 1 < tail.size() && tail[i + 1] >= 0 ? build.JointOf(tail[i + 1]) : frame.tailTip;
    const float r = p.tailThickness * (1.0f - 0.3f * static_cast<float>(i));
    // Slots 0, 1 and 2 get 1, 0.78 and 0.56 of the height. The thickness factor above falls faster
    // and drops below zero at slot 4, so both formulas suit tails of up to four slots.
    const float shrink = 1.0f - 0.22f * static_cast<float>(i);
    features::Spikes(build, tail[i], from + glm::vec3(0.0f, r * 0.8f, 0.0f), to + glm::vec3(0.0f, r * 0.6f, 0.0f),
                     f.count, f.height * shrink, {0.0f, 1.0f, 0.0f}, f.color);
  }
}

void TailSpade(CreatureBuild& build, const BodyFrame& frame, const FeaturePlan& f) {
  int last = -1;
  // Keeps the last used slot, so the spade fits a tail of any bone count; with no tail bone at all
  // nothing is added.
  for (int bone : build.rig().tail) last = bone >= 0 ? bone : last;
  if (last < 0) return;
  const glm::vec3 tip = frame.tailTip;
  const glm::vec3 d = frame.tailDir;
  const float w = f.width, l = f.length;
  // Widest at 0.36 of its length and pointed at both ends. With a length of 0.42, the wide part
  // comes 0.15 past the tip.
  const std::array<glm::vec2, 4> spade{glm::vec2(tip.x, tip.z), glm::vec2(tip.x + w, tip.z + d.z * l * 0.36f),
                                       glm::vec2(tip.x, tip.z + d.z * l), glm::vec2(tip.x - w, tip.z + d.z * l * 0.36f)};
  build.On(last, f.color).Plate(spade, tip.y + d.y * l * 0.36f, 0.04f);
}

void Block(CreatureBuild& build, const BodyPlan& p, const BodyFrame& frame, const FeaturePlan& f) {
  for (float side : {1.0f, -1.0f}) {
    // The positive side comes first, so a block that is not mirrored stays at the x its plan
    // gives. A block centred on x = 0 should not be mirrored, or it would be made twice in the
    // same place.
    if (side < 0.0f && !f.mirrored) break;
    const glm::vec3 at = OnSkull(frame, p, {f.at.x * side, f.at.y, f.at.z});
    // Here size.z is the height, while size.x and size.y are the width and depth of the base. A
    // topScale of 1 gives a plain box and 0 brings the top to a point.
    build.On(build.rig().head, f.color)
        .TaperedBox(at, {f.size.x, f.size.y}, {f.size.x * f.topScale, f.size.y * f.topScale}, f.size.z);
  }
}

void Wings(CreatureBuild& build, const BodyPlan& p, const FeaturePlan& f) {
  features::WingPlan w;
  // Where the wings join comes from the body's measures; the feature only decides their lengths
  // and colours.
  w.shoulder = {p.bodyWidth * 0.3f, p.shoulderHeight - p.bodyDepth * 0.12f, p.bodyLength * 0.22f};
  w.arm = f.length;
  w.hand = f.hand;
  w.chord = f.chord;
  w.bone = f.color;
  w.membrane = f.color2;
  features::Wings(build, w);
}

// Each type reads just the fields it needs, and the same field can mean different things: length
// is a beard's length, a spade's or a wing's arm. A type with no case here adds nothing.
void AddFeature(CreatureBuild& build, const BodyPlan& p, const BodyFrame& frame, const FeaturePlan& f) {
  CreatureRig& rig = build.rig();
  const glm::vec3 up = NeckUp(frame);
  switch (f.type) {
    case FT::Mane: features::Mane(build, frame, f.radius, f.color, f.color2); break;
    case FT::TailTuft: features::TailTuft(build, frame, f.radius, f.color); break;
    case FT::Horns: {
      const auto path = Placed(f.path, OnSkull(frame, p, glm::vec3(0.0f)));
      features::Horns(build, rig.head, path, f.radii, f.color, f.sides);
      break;
    }
    case FT::Tusks: {
      // Measured from the tip of the snout, unlike horns, so tusks follow a longer or shorter
      // muzzle.
      const auto path = Placed(f.path, frame.snoutTip);
      features::Horns(build, rig.head, path, f.radii, f.color, f.sides);
      break;
    }
    case FT::Block: Block(build, p, frame, f); break;
    case FT::NeckCrest:
      features::Crest(build, rig.neck, frame.neckBase + up * (p.neckThickness * 1.1f),
                      frame.neckTop + up * (p.neckThickness * 0.8f), f.height, f.width, f.color);
      break;
    case FT::BackCrest:
      // Starts 3 cm under the withers and runs back by span times the body length, sinking by a
      // tenth of the body depth. With a length of 2 and a span of 0.5 it is 1 long.
      features::Crest(build, rig.body, frame.withers - glm::vec3(0.0f, 0.03f, 0.0f),
                      frame.withers - glm::vec3(0.0f, 0.03f + p.bodyDepth * 0.1f, p.bodyLength * f.span), f.height,
                      f.width, f.color);
      break;
    case FT::NeckSpikes:
      features::Spikes(build, rig.neck, frame.neckBase + up * (p.neckThickness * 1.1f),
                       frame.neckTop + up * (p.neckThickness * 0.8f), f.count, f.height, up, f.color);
      break;
    case FT::BackSpikes:
      features::Spikes(build, rig.body, frame.withers - glm::vec3(0.0f, 0.04f, 0.0f),
                       frame.rump - glm::vec3(0.0f, 0.04f, 0.0f), f.count, f.height, {0.0f, 1.0f, 0.0f}, f.color);
      break;
    case FT::TailSpikes: TailSpikes(build, p, frame, f); break;
    case FT::TailSpade: TailSpade(build, frame, f); break;
    case FT::Beard: features::Beard(build, frame, f.length, f.color); break;
    case FT::Wool: features::Wool(build, p, f.color, f.color2); break;
    case FT::Wings: Wings(build, p, f); break;
  }
}

}  // namespace

// The body has to come first, because its frame and bones are what the features attach to. The
// traits are written last, just before Finish returns the model.
CreatureModel BuildKind(const KindPlan& plan) {
  CreatureBuild build(plan.kind);
  if (plan.shape == BodyShape::Bird) {
    // A bird takes only its body plan; the plan's feature list is not read on this path.
    BuildBird(build, plan.body);
  } else {
    const BodyFrame frame = BuildQuadruped(build, plan.body);
    for (const FeaturePlan& f : plan.features) AddFeature(build, plan.body, frame, f);
  }
  CreatureModel& m = build.model();
  m.gait = plan.gait;
  m.attack = plan.attack;
  m.hasClaws = plan.claws;
  // Read from the finished rig and not from the plan, so it must stay after the body and features.
  // A wing tip bone of 0 or more means there are wings.
  m.winged = m.rig.wingTip[0] >= 0;
  return build.Finish();
}

}  // namespace wr
