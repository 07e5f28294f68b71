// The player's creatures: the lion, his mate, their cub, and the dragon.

#include <array>

#include "content/models/CreatureFeatures.hpp"
#include "content/models/CreatureKinds.hpp"

namespace wr {

namespace {

// The common start for the three cats: each maker takes a copy and overwrites what differs. The
// lion keeps the coat and belly set here, while the other two replace both. Overrides have to be
// in place before BuildQuadruped, which is handed the plan.
BodyPlan BigCat() {
  BodyPlan p;
  p.hooves = false;
  p.coat = Rgb(196, 150, 82);
  p.belly = Rgb(228, 200, 150);
  p.dark = Rgb(70, 45, 30);
  p.eye = Rgb(45, 35, 20);
  p.innerEar = Rgb(150, 100, 70);
  p.snoutWidth = 0.65f;
  p.tailBones = 3;
  p.tailDroop = 0.9f;
  p.tailCurl = 0.1f;
  return p;
}

// Takes the build by reference, so the traits land on the model that Finish then returns. They
// have to be written before that call, and features must already be on the body.
CreatureModel FinishCat(CreatureBuild& build) {
  CreatureModel& m = build.model();
  m.gait = GaitStyle::Walker;
  m.attack = AttackStyle::Swipe;
  m.hasClaws = true;
  return build.Finish();
}

}  // namespace

// The plan comes first, then BuildQuadruped, whose frame tells the mane and tail tuft where to
// sit. The shoulder is 5 cm higher than the hip (1.05 against 1.0), so the back falls slightly
// toward the rump.
CreatureModel MakeLion() {
  BodyPlan p = BigCat();
  p.shoulderHeight = 1.05f;
  p.hipHeight = 1.0f;
  p.bodyLength = 1.7f;
  p.bodyWidth = 0.5f;
  p.bodyDepth = 0.55f;
  p.chestScale = 1.1f;
  p.legThickness = 0.16f;
  p.pawSize = 0.18f;
  p.neckLength = 0.3f;
  p.neckAngle = 0.45f;
  p.neckThickness = 0.17f;
  p.headSize = {0.32f, 0.3f, 0.32f};
  p.snoutLength = 0.14f;
  p.earLength = 0.08f;
  p.earWidth = 0.08f;
  p.tailLength = 0.9f;
  p.tailThickness = 0.045f;

  CreatureBuild build("lion");
  const BodyFrame frame = BuildQuadruped(build, p);
  features::Mane(build, frame, 0.3f, Rgb(150, 92, 42), Rgb(108, 62, 30));
  features::TailTuft(build, frame, 0.07f, Rgb(95, 58, 30));
  return FinishCat(build);
}

// Lighter than the lion in each body and leg measure, and without a mane. Chest scale is not set
// here, so it stays at the plan's own default instead of the lion's 1.1.
CreatureModel MakeLioness() {
  BodyPlan p = BigCat();
  p.shoulderHeight = 0.92f;
  p.hipHeight = 0.9f;
  p.bodyLength = 1.55f;
  p.bodyWidth = 0.42f;
  p.bodyDepth = 0.46f;
  p.legThickness = 0.13f;
  p.pawSize = 0.15f;
  p.neckLength = 0.32f;
  p.neckAngle = 0.5f;
  p.neckThickness = 0.14f;
  p.headSize = {0.26f, 0.25f, 0.3f};
  p.snoutLength = 0.13f;
  p.earLength = 0.08f;
  p.earWidth = 0.08f;
  p.tailLength = 0.8f;
  p.tailThickness = 0.035f;
  p.coat = Rgb(210, 170, 105);
  p.belly = Rgb(238, 218, 175);

  CreatureBuild build("lioness");
  const BodyFrame frame = BuildQuadruped(build, p);
  features::TailTuft(build, frame, 0.05f, Rgb(95, 58, 30));
  return FinishCat(build);
}

// The proportions carry the age: the head is 0.22 wide on a body of 0.25, or 88 percent, where the
// lion's 0.32 on 0.5 is 64 percent. Scaling the lion down would lose that.
CreatureModel MakeCub() {
  BodyPlan p = BigCat();
  // Small, short-legged and round, with a head far too big for its body.
  p.shoulderHeight = 0.42f;
  p.hipHeight = 0.41f;
  p.bodyLength = 0.6f;
  p.bodyWidth = 0.25f;
  p.bodyDepth = 0.25f;
  p.legThickness = 0.085f;
  p.pawSize = 0.1f;
  p.neckLength = 0.1f;
  p.neckAngle = 0.6f;
  p.neckThickness = 0.09f;
  p.headSize = {0.22f, 0.21f, 0.2f};
  p.snoutLength = 0.06f;
  p.earLength = 0.07f;
  p.earWidth = 0.075f;
  p.tailLength = 0.35f;
  p.tailThickness = 0.025f;
  p.tailBones = 2;
  // Coat and belly are settled before the spots are made, because Spots is handed both colours at
  // the call. Changing them further down would leave the paint and the plan out of step.
  p.coat = Rgb(205, 168, 110);
  p.belly = Rgb(240, 222, 185);
  // Young lions still carry faint rosettes.
  p.coatPaint = features::Spots(p.coat, Rgb(178, 138, 88), p.belly, 0.22f, 5);

  CreatureBuild build("cub");
  const BodyFrame frame = BuildQuadruped(build, p);
  features::TailTuft(build, frame, 0.03f, Rgb(120, 80, 45));
  return FinishCat(build);
}

// Starts from a bare plan, not from BigCat, so hooves are switched off here and the colours are
// set in full. The horns, spikes, tail spade and wings are then placed by hand from the frame and
// the rig's bones.
CreatureModel MakeDragon() {
  BodyPlan p;
  p.shoulderHeight = 1.3f;
  p.hipHeight = 1.25f;
  p.bodyLength = 2.1f;
  p.bodyWidth = 0.75f;
  p.bodyDepth = 0.8f;
  p.chestScale = 1.15f;
  p.legThickness = 0.22f;
  p.pawSize = 0.26f;
  p.hooves = false;
  p.neckLength = 1.0f;
  p.neckAngle = 0.75f;
  p.neckThickness = 0.22f;
  p.headSize = {0.36f, 0.32f, 0.5f};
  p.snoutLength = 0.3f;
  p.snoutWidth = 0.7f;
  p.earLength = 0.16f;   // swept-back frills
  p.earWidth = 0.1f;
  p.earDroop = 0.9f;
  p.tailLength = 2.2f;
  p.tailThickness = 0.2f;
  p.tailDroop = 0.45f;
  p.tailCurl = -0.15f;
  p.tailBones = 3;
  p.coat = Rgb(150, 35, 35);
  p.belly = Rgb(228, 165, 65);
  p.dark = Rgb(45, 20, 20);
  p.eye = Rgb(255, 205, 40);
  p.innerEar = Rgb(228, 165, 65);
  const glm::vec4 bone = Rgb(236, 226, 200);

  CreatureBuild build("dragon");
  const BodyFrame frame = BuildQuadruped(build, p);
  CreatureRig& rig = build.rig();

  const glm::vec3 skull = frame.skullCentre;
  const glm::vec3 s = p.headSize;
  // Root offsets are shares of the head size, so they follow a resized head, while the later
  // points add fixed lengths. The root is 0.4 * 0.32 = 0.128 above the skull's centre, under the
  // top at 0.16, so the horn starts inside the head. Only the positive x side is described.
  const std::array<glm::vec3, 3> horn{skull + glm::vec3(s.x * 0.3f, s.y * 0.4f, -s.z * 0.3f),
                                      skull + glm::vec3(s.x * 0.3f + 0.05f, s.y * 0.4f + 0.12f, -s.z * 0.3f - 0.18f),
                                      skull + glm::vec3(s.x * 0.3f + 0.08f, s.y * 0.4f + 0.18f, -s.z * 0.3f - 0.42f)};
  // One radius for each point of the path, in the same order; adding a point means adding a
  // radius.
  const std::array<float, 3> hornRadii{0.06f, 0.04f, 0.004f};
  features::Horns(build, rig.head, horn, hornRadii, bone);

  const glm::vec3 neckDir = glm::normalize(frame.neckTop - frame.neckBase);
  // Crossing the neck's direction with +X gives the side of the neck that faces up and back. A
  // neck pointing straight along +Z gives +Y; one pointing straight up gives -Z. The two neck
  // points must differ, or there is no direction to normalise.
  const glm::vec3 neckUp = glm::normalize(glm::cross(neckDir, glm::vec3(1.0f, 0.0f, 0.0f)));
  // The row is lifted off the neck's middle line by 0.242 at the base and 0.176 at the top, so it
  // follows a neck that narrows toward the head.
  features::Spikes(build, rig.neck, frame.neckBase + neckUp * (p.neckThickness * 1.1f),
                   frame.neckTop + neckUp * (p.neckThickness * 0.8f), 5, 0.15f, neckUp, p.dark);
  features::Spikes(build, rig.body, frame.withers - glm::vec3(0.0f, 0.04f, 0.0f),
                   frame.rump + glm::vec3(0.0f, -0.04f, 0.0f), 6, 0.22f, {0.0f, 1.0f, 0.0f}, p.dark);
  for (std::size_t i = 0; i < rig.tail.size(); ++i) {
    // A negative entry is an unused tail slot and has no joint to ask for.
    if (rig.tail[i] < 0) continue;
    const glm::vec3 from = build.JointOf(rig.tail[i]);
    // Each row ends where the next bone starts, and the last one ends at the tail tip. The bounds
    // test comes first so that the entry past the end is not read.
    const glm::vec3 to = i + 1 < rig.tail.size() && rig.tail[i + 1] >= 0 ? build.JointOf(rig.tail[i + 1]) : frame.tailTip;
    // Thins with the tail: 0.2, 0.14 and 0.08 for slots 0, 1 and 2. The spikes shrink alongside,
    // from 0.14 to 0.11 to 0.08.
    const float r = p.tailThickness * (1.0f - 0.3f * static_cast<float>(i));
    features::Spikes(build, rig.tail[i], from + glm::vec3(0.0f, r * 0.8f, 0.0f), to + glm::vec3(0.0f, r * 0.6f, 0.0f),
                     3, 0.14f - 0.03f * static_cast<float>(i), {0.0f, 1.0f, 0.0f}, p.dark);
  }
  // The spade at the end of the tail.
  const glm::vec3 tip = frame.tailTip;
  const glm::vec3 d = frame.tailDir;
  // A kite in x and z: it starts at the tip, is widest at 0.15 along the tail and ends at 0.42.
  // Plate sorts out the winding, so it does not matter which way d.z points.
  const std::array<glm::vec2, 4> spade{glm::vec2(tip.x, tip.z), glm::vec2(tip.x + 0.16f, tip.z + d.z * 0.15f),
                                       glm::vec2(tip.x, tip.z + d.z * 0.42f), glm::vec2(tip.x - 0.16f, tip.z + d.z * 0.15f)};
  // Index 2 relies on tailBones being 3 above; a shorter tail needs another index. The plate is
  // level, so the tail's slope only sets its height, taken at the widest part.
  build.On(rig.tail[2], p.dark).Plate(spade, tip.y + d.y * 0.15f, 0.04f);

  features::WingPlan wings;
  // Derived from the body so the wings follow a resized plan: here 0.225 out from the middle,
  // 1.204 up and 0.462 forward.
  wings.shoulder = {p.bodyWidth * 0.3f, p.shoulderHeight - p.bodyDepth * 0.12f, p.bodyLength * 0.22f};
  wings.arm = 1.1f;
  wings.hand = 1.5f;
  wings.chord = 1.3f;
  wings.bone = Rgb(125, 28, 28);
  wings.membrane = Rgb(196, 86, 42);
  features::Wings(build, wings);

  CreatureModel& m = build.model();
  m.gait = GaitStyle::Walker;
  m.attack = AttackStyle::Swipe;
  m.hasClaws = true;
  m.winged = true;
  return build.Finish();
}

}  // namespace wr
