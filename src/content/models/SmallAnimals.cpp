// The hunters and the small fry of the levels: hyena, wolf, warthog and rabbit.

#include <array>

#include "content/models/CreatureFeatures.hpp"
#include "content/models/CreatureKinds.hpp"

namespace wr {

namespace {

// Shared last step for the four animals, none of which has claws. Callers add every feature
// beforehand, because build.Finish() hands over the model here.
CreatureModel Finish(CreatureBuild& build, GaitStyle gait, AttackStyle attack) {
  CreatureModel& m = build.model();
  m.gait = gait;
  m.attack = attack;
  m.hasClaws = false;
  return build.Finish();
}

}  // namespace

// The order matters in all four functions: the plan is filled first, BuildQuadruped turns it into
// a body and returns the frame, and the extra features are then placed from that frame. Plan
// fields not assigned keep BodyPlan's own values.
CreatureModel MakeHyena() {
  BodyPlan p;
  // High shoulders, a back sloping down to low hips, a big head on a thick neck.
  p.shoulderHeight = 0.82f;
  // The hips sit 0.2 below the shoulders over a body length of 1.0, which gives the slope.
  p.hipHeight = 0.62f;
  p.bodyLength = 1.0f;
  p.bodyWidth = 0.36f;
  p.bodyDepth = 0.44f;
  p.chestScale = 1.15f;
  p.legThickness = 0.1f;
  p.pawSize = 0.1f;
  p.hooves = false;
  p.neckLength = 0.3f;
  p.neckAngle = 0.35f;
  p.neckThickness = 0.13f;
  p.headSize = {0.2f, 0.2f, 0.22f};
  p.snoutLength = 0.14f;
  p.snoutWidth = 0.6f;
  p.earLength = 0.09f;
  p.earWidth = 0.085f;
  p.tailLength = 0.3f;
  p.tailThickness = 0.03f;
  p.tailDroop = 1.3f;
  p.coat = Rgb(172, 146, 100);
  p.belly = Rgb(192, 172, 132);
  p.dark = Rgb(40, 30, 25);
  // Set after coat and belly because both are passed to the spot painter.
  p.coatPaint = features::Spots(p.coat, Rgb(72, 56, 40), p.belly, 0.3f, 23);

  CreatureBuild build("hyena");
  const BodyFrame f = BuildQuadruped(build, p);
  // Square to the neck and pointing out of its top side: a neck direction of (0, 0.6, 0.8) gives
  // (0, 0.8, -0.6). The neck must have length and not run along X, or normalising divides by zero.
  const glm::vec3 up = glm::normalize(glm::cross(glm::normalize(f.neckTop - f.neckBase), glm::vec3(1.0f, 0.0f, 0.0f)));
  // The mane starts 0.143 off the neck's centre line at the base and ends 0.104 off it at the top.
  // It goes on the neck bone so that it follows the neck; the strip after it belongs to the body
  // bone.
  features::Crest(build, build.rig().neck, f.neckBase + up * (p.neckThickness * 1.1f),
                  f.neckTop + up * (p.neckThickness * 0.8f), 0.07f, 0.04f, Rgb(60, 45, 32));
  features::Crest(build, build.rig().body, f.withers - glm::vec3(0.0f, 0.03f, 0.0f),
                  f.withers - glm::vec3(0.0f, 0.08f, p.bodyLength * 0.35f), 0.05f, 0.04f, Rgb(60, 45, 32));
  features::TailTuft(build, f, 0.045f, p.dark);
  return Finish(build, GaitStyle::Walker, AttackStyle::Bite);
}

CreatureModel MakeWolf() {
  BodyPlan p;
  p.shoulderHeight = 0.8f;
  p.hipHeight = 0.78f;
  p.bodyLength = 1.0f;
  p.bodyWidth = 0.32f;
  p.bodyDepth = 0.4f;
  p.legThickness = 0.09f;
  p.pawSize = 0.1f;
  p.hooves = false;
  p.neckLength = 0.3f;
  p.neckAngle = 0.5f;
  p.neckThickness = 0.12f;
  p.headSize = {0.18f, 0.18f, 0.2f};
  p.snoutLength = 0.16f;
  p.snoutWidth = 0.5f;
  p.earLength = 0.12f;
  p.earWidth = 0.08f;
  p.tailLength = 0.45f;
  p.tailThickness = 0.065f;  // bushy
  p.tailDroop = 1.0f;
  p.coat = Rgb(122, 122, 128);
  p.belly = Rgb(205, 205, 205);
  p.dark = Rgb(40, 40, 45);
  p.innerEar = Rgb(205, 205, 205);
  p.coatPaint = Mottle(Rgb(122, 122, 128), Rgb(105, 105, 112), 29);
  // Both are copied so the painter below owns what it needs after the plan is gone. The fur copy
  // also keeps the old painter reachable: a lambda calling p.coatPaint itself would end up calling
  // itself without end.
  const glm::vec4 belly = p.belly;
  const Paint fur = p.coatPaint;
  // Faces within about 57 degrees of straight down take the belly colour; the rest keep the
  // mottled fur.
  p.coatPaint = [fur, belly](const glm::vec3& c, const glm::vec3& n) { return n.y < -0.55f ? belly : fur(c, n); };

  CreatureBuild build("wolf");
  const BodyFrame f = BuildQuadruped(build, p);
  features::TailTuft(build, f, 0.06f, p.dark);
  return Finish(build, GaitStyle::Walker, AttackStyle::Bite);
}

CreatureModel MakeWarthog() {
  BodyPlan p;
  p.shoulderHeight = 0.7f;
  p.hipHeight = 0.64f;
  p.bodyLength = 0.95f;
  p.bodyWidth = 0.4f;
  p.bodyDepth = 0.45f;
  p.chestScale = 1.1f;
  p.legThickness = 0.08f;
  p.pawSize = 0.06f;
  p.hooves = true;
  p.neckLength = 0.12f;
  p.neckAngle = 0.2f;
  p.neckThickness = 0.15f;
  p.headSize = {0.24f, 0.22f, 0.26f};
  p.snoutLength = 0.14f;
  p.snoutWidth = 0.8f;
  p.earLength = 0.08f;
  p.earWidth = 0.07f;
  p.earDroop = 0.5f;
  p.tailLength = 0.3f;
  p.tailThickness = 0.015f;
  p.tailDroop = -1.2f;  // the tail stands straight up
  p.tailCurl = 0.0f;
  p.tailBones = 1;
  p.coat = Rgb(112, 96, 86);
  p.belly = Rgb(100, 86, 76);
  p.dark = Rgb(45, 35, 30);
  p.innerEar = Rgb(150, 110, 100);

  CreatureBuild build("warthog");
  const BodyFrame f = BuildQuadruped(build, p);
  CreatureRig& rig = build.rig();
  const glm::vec4 bristle = Rgb(62, 46, 36);
  // The bristles are lifted straight up, not square to the neck as on the hyena: 0.15 at the base
  // and 0.135 at the top.
  features::Crest(build, rig.neck, f.neckBase + glm::vec3(0.0f, p.neckThickness, 0.0f),
                  f.neckTop + glm::vec3(0.0f, p.neckThickness * 0.9f, 0.0f), 0.1f, 0.04f, bristle);
  features::Crest(build, rig.body, f.withers - glm::vec3(0.0f, 0.02f, 0.0f),
                  f.withers - glm::vec3(0.0f, 0.05f, p.bodyLength * 0.45f), 0.09f, 0.04f, bristle);
  // Tusks curl up out of the sides of the snout.
  const glm::vec3 tip = f.snoutTip;
  // Half the snout's width, taken as a share of the head's: 0.24 * 0.8 * 0.5 = 0.096.
  const float half = p.headSize.x * p.snoutWidth * 0.5f;
  // Points run from root to tip on the +X side. The root lies at x = 0.0864, just within the
  // snout's half-width, and the later points move outwards to 0.1464 while rising from 0.03 below
  // the snout tip to 0.11 above it.
  const std::array<glm::vec3, 3> tusk{tip + glm::vec3(half * 0.9f, -0.03f, -0.06f),
                                      tip + glm::vec3(half * 0.9f + 0.05f, 0.03f, -0.03f),
                                      tip + glm::vec3(half * 0.9f + 0.06f, 0.11f, -0.07f)};
  // One radius per tusk point, in the same order, narrowing almost to nothing at the tip.
  const std::array<float, 3> radii{0.018f, 0.012f, 0.002f};
  features::Horns(build, rig.head, tusk, radii, Rgb(240, 232, 210), 4);
  // Warts on the cheeks.
  const glm::vec3 skull = f.skullCentre;
  // The sign mirrors the wart across the head. Its centre at 0.1152 is just inside the head's
  // half-width of 0.12, so the 0.05 wide base straddles the cheek surface instead of floating
  // beside it.
  for (float side : {1.0f, -1.0f}) {
    build.On(rig.head, p.coat)
        .TaperedBox(skull + glm::vec3(side * p.headSize.x * 0.48f, -0.02f, p.headSize.z * 0.45f),
                    {0.05f, 0.05f}, {0.025f, 0.025f}, 0.05f);
  }
  features::TailTuft(build, f, 0.025f, p.dark);
  return Finish(build, GaitStyle::Walker, AttackStyle::Butt);
}

CreatureModel MakeRabbit() {
  BodyPlan p;
  // Hunched: a low front, a high round rump over long hind legs.
  p.shoulderHeight = 0.18f;
  // Hips 0.1 above the shoulders over a body only 0.3 long make a much steeper line than on the
  // other three, and here it rises towards the rear.
  p.hipHeight = 0.28f;
  p.bodyLength = 0.3f;
  p.bodyWidth = 0.18f;
  p.bodyDepth = 0.2f;
  p.chestScale = 0.9f;
  p.legThickness = 0.05f;
  p.pawSize = 0.07f;
  p.hooves = false;
  p.neckLength = 0.04f;
  p.neckAngle = 0.9f;
  p.neckThickness = 0.055f;
  p.headSize = {0.1f, 0.1f, 0.12f};
  p.snoutLength = 0.03f;
  p.snoutWidth = 0.7f;
  p.earLength = 0.15f;
  p.earWidth = 0.045f;
  p.earDroop = 0.3f;
  p.tailLength = 0.03f;
  p.tailThickness = 0.02f;
  p.tailDroop = 0.3f;
  p.tailBones = 1;
  p.coat = Rgb(150, 125, 98);
  p.belly = Rgb(225, 215, 200);
  p.dark = Rgb(200, 130, 130);  // a pink nose
  p.innerEar = Rgb(225, 170, 165);

  CreatureBuild build("rabbit");
  const BodyFrame f = BuildQuadruped(build, p);
  // The tuft gets its own near-white because p.dark holds the nose's pink here; the other three
  // animals pass p.dark.
  features::TailTuft(build, f, 0.045f, Rgb(245, 245, 240));
  // The one animal of the four that hops instead of walking.
  return Finish(build, GaitStyle::Hopper, AttackStyle::Bite);
}

}  // namespace wr
