// The hoofed animals of the levels: zebra, antelope, deer, buffalo, goat and sheep.

#include <array>

#include "content/models/CreatureFeatures.hpp"
#include "content/models/CreatureKinds.hpp"

namespace wr {

namespace {

// Coat and belly are left out on purpose of each maker's own list: every animal below sets both.
// Zebra and buffalo also replace the dark colour, and the buffalo the inner ear.
BodyPlan Hoofed() {
  BodyPlan p;
  p.hooves = true;
  p.dark = Rgb(40, 32, 28);
  p.innerEar = Rgb(200, 160, 150);
  return p;
}

// The attack is the one trait that differs between these animals: the zebra kicks and the others
// butt. With no claws, a request for the claw motion falls back to that attack.
CreatureModel FinishGrazer(CreatureBuild& build, AttackStyle attack) {
  CreatureModel& m = build.model();
  m.gait = GaitStyle::Walker;
  m.attack = attack;
  m.hasClaws = false;
  return build.Finish();
}

// Skull-relative point: x across, y up from the skull's top, z back from its middle.
glm::vec3 OnSkull(const BodyFrame& f, const BodyPlan& p, float x, float y, float z) {
  // Only y is shifted by the head's size; x and z are added as plain lengths, so a negative z
  // moves toward -Z. For the deer, with a head 0.16 high, y = -0.02 lands 0.06 above the skull's
  // centre, 2 cm under its top. Horn roots use such small negative values to start inside the
  // head.
  return f.skullCentre + glm::vec3(x, p.headSize.y * 0.5f + y, z);
}

glm::vec3 NeckUp(const BodyFrame& f) {
  // The result is square to the neck and has no sideways part, so a crest offset along it stays on
  // the middle line. It needs a neck of some length that does not run along X.
  return glm::normalize(glm::cross(glm::normalize(f.neckTop - f.neckBase), glm::vec3(1.0f, 0.0f, 0.0f)));
}

}  // namespace

// Overrides Hoofed's dark colour as well as setting the coat, so the plan's dark parts match the
// black used for stripes, mane and tuft.
CreatureModel MakeZebra() {
  BodyPlan p = Hoofed();
  p.shoulderHeight = 1.35f;
  p.hipHeight = 1.32f;
  p.bodyLength = 1.5f;
  p.bodyWidth = 0.5f;
  p.bodyDepth = 0.6f;
  p.legThickness = 0.12f;
  p.pawSize = 0.12f;
  p.neckLength = 0.65f;
  p.neckAngle = 0.85f;
  p.neckThickness = 0.17f;
  p.headSize = {0.2f, 0.24f, 0.4f};
  p.snoutLength = 0.25f;
  p.snoutWidth = 0.75f;
  p.earLength = 0.16f;
  p.earWidth = 0.07f;
  p.earDroop = 0.1f;
  p.tailLength = 0.55f;
  p.tailThickness = 0.03f;
  p.tailDroop = 1.35f;
  p.coat = Rgb(238, 238, 232);
  p.belly = Rgb(238, 238, 232);
  p.dark = Rgb(28, 28, 28);
  // Made after coat and belly, since both are passed in. The two are equal here, so the pale
  // ground is the same above and below.
  p.coatPaint = features::Stripes(p.coat, Rgb(28, 28, 28), p.belly, 4.5f);

  CreatureBuild build("zebra");
  const BodyFrame f = BuildQuadruped(build, p);
  const glm::vec3 up = NeckUp(f);
  // The mane's line sits 0.187 off the neck's middle at the base and 0.136 at the top, keeping to
  // the surface of a neck 0.17 thick as it narrows.
  features::Crest(build, build.rig().neck, f.neckBase + up * (p.neckThickness * 1.1f),
                  f.neckTop + up * (p.neckThickness * 0.8f), 0.1f, 0.045f, Rgb(28, 28, 28));
  features::TailTuft(build, f, 0.04f, Rgb(28, 28, 28));
  return FinishGrazer(build, AttackStyle::Kick);
}

// The only animal here that writes its own coat paint in place; the others use a helper from
// features or plain colours.
CreatureModel MakeAntelope() {
  BodyPlan p = Hoofed();
  p.shoulderHeight = 0.9f;
  p.hipHeight = 0.93f;
  p.bodyLength = 1.0f;
  p.bodyWidth = 0.32f;
  p.bodyDepth = 0.38f;
  p.legThickness = 0.07f;
  p.pawSize = 0.06f;
  p.neckLength = 0.4f;
  p.neckAngle = 0.9f;
  p.neckThickness = 0.085f;
  p.headSize = {0.13f, 0.15f, 0.22f};
  p.snoutLength = 0.12f;
  p.snoutWidth = 0.6f;
  p.earLength = 0.13f;
  p.earWidth = 0.06f;
  p.earDroop = 0.25f;
  p.tailLength = 0.2f;
  p.tailThickness = 0.025f;
  p.tailBones = 1;
  p.coat = Rgb(192, 122, 62);
  p.belly = Rgb(242, 234, 220);
  // A darker saddle over a bright flank, white beneath: the impala's three tones.
  const glm::vec4 saddle = Rgb(160, 95, 50);
  // Picks a tone from the face's normal alone and ignores its position. A face looking straight up
  // has n.y = 1 and gets the saddle, one looking sideways has 0 and gets the coat, one looking
  // down has -1 and gets the belly; the limit of 0.45 is a tilt of about 27 degrees. The colours
  // are captured as copies, so the paint does not depend on p staying alive.
  p.coatPaint = [coat = p.coat, belly = p.belly, saddle](const glm::vec3&, const glm::vec3& n) {
    return n.y < -0.45f ? belly : (n.y > 0.45f ? saddle : coat);
  };

  CreatureBuild build("antelope");
  const BodyFrame f = BuildQuadruped(build, p);
  // Lyre-shaped horns, ringed at the base.
  const std::array<glm::vec3, 5> horn{OnSkull(f, p, 0.035f, -0.02f, -0.06f), OnSkull(f, p, 0.07f, 0.1f, -0.11f),
                                      OnSkull(f, p, 0.055f, 0.22f, -0.14f), OnSkull(f, p, 0.075f, 0.33f, -0.12f),
                                      OnSkull(f, p, 0.1f, 0.4f, -0.07f)};
  // Pairs with the five path points by index, thinning from 24 mm at the root to 2 mm at the tip.
  const std::array<float, 5> radii{0.024f, 0.02f, 0.015f, 0.01f, 0.002f};
  features::Horns(build, build.rig().head, horn, radii, Rgb(58, 44, 34));
  return FinishGrazer(build, AttackStyle::Butt);
}

// The antlers are built from four separate horn paths on the same head bone: one main beam and
// three tines that start along it.
CreatureModel MakeDeer() {
  BodyPlan p = Hoofed();
  p.shoulderHeight = 1.0f;
  p.hipHeight = 1.03f;
  p.bodyLength = 1.15f;
  p.bodyWidth = 0.36f;
  p.bodyDepth = 0.42f;
  p.legThickness = 0.08f;
  p.pawSize = 0.07f;
  p.neckLength = 0.45f;
  p.neckAngle = 0.95f;
  p.neckThickness = 0.1f;
  p.headSize = {0.15f, 0.16f, 0.25f};
  p.snoutLength = 0.13f;
  p.earLength = 0.14f;
  p.earWidth = 0.08f;
  p.earDroop = 0.35f;
  p.tailLength = 0.14f;
  p.tailThickness = 0.04f;
  p.tailDroop = 0.9f;
  p.tailBones = 1;
  p.coat = Rgb(150, 100, 62);
  p.belly = Rgb(225, 205, 175);

  CreatureBuild build("deer");
  const BodyFrame f = BuildQuadruped(build, p);
  const int head = build.rig().head;
  const glm::vec4 antler = Rgb(205, 185, 150);
  // The main beam sweeps up and back; tines rise from it.
  const std::array<glm::vec3, 4> beam{OnSkull(f, p, 0.04f, -0.02f, -0.06f), OnSkull(f, p, 0.12f, 0.15f, -0.12f),
                                      OnSkull(f, p, 0.16f, 0.32f, -0.08f), OnSkull(f, p, 0.13f, 0.48f, 0.0f)};
  const std::array<float, 4> beamRadii{0.022f, 0.018f, 0.013f, 0.004f};
  // The last argument is the number of sides; four is enough for rods this thin and keeps the
  // antlers cheap.
  features::Horns(build, head, beam, beamRadii, antler, 4);
  const std::array<float, 2> tineRadii{0.011f, 0.002f};
  // Each tine's first point lies on or close to the beam. The brow tine starts at x = 0.07, where
  // the beam has y of about 0.044, against 0.05 here; the middle tine starts halfway between the
  // beam's second and third points. If the beam is moved, these starts have to move with it or the
  // tines will float.
  const std::array<glm::vec3, 2> brow{OnSkull(f, p, 0.07f, 0.05f, -0.08f), OnSkull(f, p, 0.09f, 0.14f, 0.06f)};
  const std::array<glm::vec3, 2> mid{OnSkull(f, p, 0.14f, 0.24f, -0.1f), OnSkull(f, p, 0.12f, 0.36f, 0.02f)};
  const std::array<glm::vec3, 2> back{OnSkull(f, p, 0.16f, 0.34f, -0.08f), OnSkull(f, p, 0.22f, 0.46f, -0.15f)};
  features::Horns(build, head, brow, tineRadii, antler, 4);
  features::Horns(build, head, mid, tineRadii, antler, 4);
  features::Horns(build, head, back, tineRadii, antler, 4);
  features::TailTuft(build, f, 0.05f, Rgb(245, 245, 240));
  return FinishGrazer(build, AttackStyle::Butt);
}

// The shoulder stands 15 cm above the hip and the neck angle of 0.1 is the smallest in this set,
// which together give the sloping back and low head.
CreatureModel MakeBuffalo() {
  BodyPlan p = Hoofed();
  // Heavy, deep-chested, head carried low on a short thick neck.
  p.shoulderHeight = 1.5f;
  p.hipHeight = 1.35f;
  p.bodyLength = 1.9f;
  p.bodyWidth = 0.8f;
  p.bodyDepth = 0.85f;
  p.chestScale = 1.2f;
  p.legThickness = 0.2f;
  p.pawSize = 0.18f;
  p.neckLength = 0.3f;
  p.neckAngle = 0.1f;
  p.neckThickness = 0.3f;
  p.headSize = {0.42f, 0.4f, 0.45f};
  p.snoutLength = 0.2f;
  p.snoutWidth = 0.8f;
  p.earLength = 0.14f;
  p.earWidth = 0.11f;
  p.earDroop = 1.4f;
  p.tailLength = 0.7f;
  p.tailThickness = 0.04f;
  p.tailDroop = 1.45f;
  p.coat = Rgb(58, 52, 50);
  p.belly = Rgb(72, 66, 60);
  p.dark = Rgb(25, 22, 20);
  p.innerEar = Rgb(110, 90, 80);

  CreatureBuild build("buffalo");
  const BodyFrame f = BuildQuadruped(build, p);
  const int head = build.rig().head;
  // Shared by the boss and both horns, so that the join between them does not show as a change of
  // colour.
  const glm::vec4 horn = Rgb(100, 90, 80);
  // The boss across the brow, and horns that drop away to the sides and hook up at the tips.
  build.On(head, horn).TaperedBox(OnSkull(f, p, 0.0f, 0.03f, -0.05f), {0.36f, 0.2f}, {0.3f, 0.16f}, 0.07f);
  // The path starts at the boss's own height and depth, at x = 0.12, inside its half width of 0.15
  // to 0.18, so there is no gap. From there y falls from 0.03 to -0.16 and climbs back to 0.1,
  // which makes the hook.
  const std::array<glm::vec3, 5> path{OnSkull(f, p, 0.12f, 0.03f, -0.05f), OnSkull(f, p, 0.3f, -0.02f, -0.08f),
                                      OnSkull(f, p, 0.45f, -0.16f, -0.02f), OnSkull(f, p, 0.53f, -0.08f, 0.06f),
                                      OnSkull(f, p, 0.55f, 0.1f, 0.05f)};
  const std::array<float, 5> radii{0.08f, 0.065f, 0.045f, 0.028f, 0.004f};
  // Six sides instead of the antlers' four, because horns 8 cm in radius at the root would look
  // square with fewer.
  features::Horns(build, head, path, radii, horn, 6);
  features::TailTuft(build, f, 0.06f, p.dark);
  return FinishGrazer(build, AttackStyle::Butt);
}

// Uses the same order as the other animals: finish the plan, build the body, then hang horns and
// beard on the frame it returns.
CreatureModel MakeGoat() {
  BodyPlan p = Hoofed();
  p.shoulderHeight = 0.7f;
  p.hipHeight = 0.72f;
  p.bodyLength = 0.85f;
  p.bodyWidth = 0.32f;
  p.bodyDepth = 0.36f;
  p.legThickness = 0.07f;
  p.pawSize = 0.06f;
  p.neckLength = 0.3f;
  p.neckAngle = 0.8f;
  p.neckThickness = 0.08f;
  p.headSize = {0.13f, 0.15f, 0.22f};
  p.snoutLength = 0.1f;
  p.earLength = 0.11f;
  p.earWidth = 0.05f;
  p.earDroop = 1.3f;
  p.tailLength = 0.1f;
  p.tailThickness = 0.025f;
  p.tailDroop = -0.6f;  // carried up
  p.tailBones = 1;
  p.coat = Rgb(242, 238, 228);
  p.belly = Rgb(230, 225, 215);
  // Passed the coat and belly as set just above, so this has to follow them.
  p.coatPaint = features::Spots(p.coat, Rgb(140, 95, 60), p.belly, 0.28f, 17);

  CreatureBuild build("goat");
  const BodyFrame f = BuildQuadruped(build, p);
  // Rises to 0.11 above the skull and then drops to 0.04 while z keeps going back to -0.29, so the
  // horn arches over the neck instead of standing up.
  const std::array<glm::vec3, 4> horn{OnSkull(f, p, 0.03f, -0.02f, -0.04f), OnSkull(f, p, 0.05f, 0.09f, -0.1f),
                                      OnSkull(f, p, 0.07f, 0.11f, -0.21f), OnSkull(f, p, 0.08f, 0.04f, -0.29f)};
  const std::array<float, 4> radii{0.025f, 0.02f, 0.013f, 0.003f};
  features::Horns(build, build.rig().head, horn, radii, Rgb(120, 108, 92));
  features::Beard(build, f, 0.12f, Rgb(205, 198, 185));
  return FinishGrazer(build, AttackStyle::Butt);
}

// The body plan is slim in the legs and broad in the trunk, and the fleece is added as a separate
// feature on top of it.
CreatureModel MakeSheep() {
  BodyPlan p = Hoofed();
  p.shoulderHeight = 0.75f;
  p.hipHeight = 0.75f;
  p.bodyLength = 0.95f;
  p.bodyWidth = 0.5f;
  p.bodyDepth = 0.48f;
  p.legThickness = 0.06f;
  p.pawSize = 0.06f;
  p.neckLength = 0.2f;
  p.neckAngle = 0.6f;
  p.neckThickness = 0.12f;
  p.headSize = {0.14f, 0.16f, 0.22f};
  p.snoutLength = 0.08f;
  p.earLength = 0.09f;
  p.earWidth = 0.05f;
  p.earDroop = 1.3f;
  p.tailLength = 0.12f;
  p.tailThickness = 0.05f;
  p.tailDroop = 1.4f;
  p.tailBones = 1;
  p.coat = Rgb(238, 232, 215);
  p.belly = Rgb(222, 215, 198);
  // Face and shins get their own colour, so they stay dark while the coat is pale. The sheep is
  // the only animal here that needs them.
  p.faceColor = Rgb(35, 32, 30);
  p.shinColor = Rgb(35, 32, 30);

  CreatureBuild build("sheep");
  // The returned frame is not kept, because Wool works from the plan. It must get the same plan
  // the body was built from, or the fleece will not fit.
  BuildQuadruped(build, p);
  features::Wool(build, p, Rgb(242, 236, 220), Rgb(225, 218, 200));
  return FinishGrazer(build, AttackStyle::Butt);
}

}  // namespace wr
