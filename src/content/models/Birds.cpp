// The two-legged body: a plump fowl with folded wings, a fanned tail, a beak, comb and wattle.
// Its proportions are a bird's own; the plan gives its colours.

#include <array>
#include <cmath>

#include "content/models/CreatureFeatures.hpp"
#include "content/models/CreatureBuilder.hpp"

namespace wr {

namespace {

// The plan's colours as a bird wears them.
struct BirdColours {
  glm::vec4 feather;      // body and thighs (the plan's coat)
  glm::vec4 neckFeather;  // neck and head (belly)
  glm::vec4 darkFeather;  // wings (dark)
  glm::vec4 yellow;       // shanks, feet and beak (shins)
  glm::vec4 red;          // comb and wattle (face)
  glm::vec4 eye;
  glm::vec4 tailFeather;  // (innerEar)
};

BirdColours BirdColoursOf(const BodyPlan& plan) {
  return {plan.coat,
          plan.belly,
          plan.dark,
          plan.shinColor.value_or(Rgb(235, 180, 50)),
          plan.faceColor.value_or(Rgb(210, 40, 35)),
          plan.eye,
          plan.innerEar};
}

constexpr float kBirdBodyY = 0.27f;  // metres from the ground to the body bone

// A plump body, breast forward and low, rear rising into the tail.
void BuildBirdBody(CreatureBuild& build, const BirdColours& c) {
  const float bodyY = kBirdBodyY;
  const std::array<LoftRing, 6> body{
      LoftRing{{0.0f, bodyY + 0.07f, -0.17f}, {0.03f, 0.03f}},
      LoftRing{{0.0f, bodyY + 0.04f, -0.12f}, {0.09f, 0.09f}},
      LoftRing{{0.0f, bodyY + 0.01f, -0.04f}, {0.125f, 0.125f}},
      LoftRing{{0.0f, bodyY, 0.05f}, {0.125f, 0.13f}},
      LoftRing{{0.0f, bodyY + 0.02f, 0.12f}, {0.09f, 0.1f}},
      LoftRing{{0.0f, bodyY + 0.06f, 0.16f}, {0.04f, 0.05f}}};
  build.On(build.rig().body, Mottle(c.feather, glm::vec4(glm::vec3(c.feather) * 0.94f, 1.0f), 41)).Loft(body, 8);
}

// Legs hang from under the body: feathered thighs, scaly shanks, three toes forward and one back.
void BuildBirdLegs(CreatureBuild& build, const BirdColours& c) {
  CreatureRig& rig = build.rig();
  static const std::array<const char*, 2> kLeg{"leg_l", "leg_r"};
  static const std::array<const char*, 2> kShank{"leg_l_lower", "leg_r_lower"};
  for (int k = 0; k < 2; ++k) {
    const float side = k == 0 ? 1.0f : -1.0f;
    const auto slot = static_cast<std::size_t>(CreatureRig::kBackLeft + k);
    const glm::vec3 hip{side * 0.05f, 0.19f, 0.0f};
    const glm::vec3 hock{side * 0.05f, 0.09f, -0.015f};
    rig.legUpper[slot] = build.AddBone(kLeg[static_cast<std::size_t>(k)], rig.body, hip);
    rig.legLower[slot] = build.AddBone(kShank[static_cast<std::size_t>(k)], rig.legUpper[slot], hock);
    build.On(rig.legUpper[slot], c.feather).Ellipsoid(hip + glm::vec3(0.0f, -0.02f, 0.0f), {0.035f, 0.05f, 0.045f}, 3, 6);
    build.On(rig.legUpper[slot], c.yellow).Cylinder(hip + glm::vec3(0.0f, -0.05f, 0.0f), hock, 0.012f, 0.01f, 4);
    MeshBuilder& foot = build.On(rig.legLower[slot], c.yellow);
    foot.Cylinder(hock, {hock.x, 0.01f, 0.0f}, 0.01f, 0.009f, 4);
    const glm::vec3 heel{hock.x, 0.007f, 0.0f};
    for (float spread : {-0.45f, 0.0f, 0.45f}) {
      foot.Cylinder(heel, heel + glm::vec3(std::sin(spread) * 0.06f, 0.0f, std::cos(spread) * 0.06f), 0.007f, 0.004f, 4);
    }
    foot.Cylinder(heel, heel + glm::vec3(0.0f, 0.0f, -0.035f), 0.006f, 0.004f, 4);
  }
}

// Folded wings along the flanks, on bones so they can flap.
void BuildBirdWings(CreatureBuild& build, const BirdColours& c) {
  CreatureRig& rig = build.rig();
  static const std::array<const char*, 2> kWing{"wing_l", "wing_r"};
  for (int k = 0; k < 2; ++k) {
    const float side = k == 0 ? 1.0f : -1.0f;
    const auto idx = static_cast<std::size_t>(k);
    const glm::vec3 shoulder{side * 0.11f, kBirdBodyY + 0.05f, 0.06f};
    rig.wing[idx] = build.AddBone(kWing[idx], rig.body, shoulder);
    build.On(rig.wing[idx], c.darkFeather)
        .Ellipsoid(shoulder + glm::vec3(side * 0.02f, -0.03f, -0.08f), {0.025f, 0.06f, 0.11f}, 4, 6);
  }
}

// Tail feathers fanned up and back.
void BuildBirdTail(CreatureBuild& build, const BirdColours& c) {
  CreatureRig& rig = build.rig();
  const float bodyY = kBirdBodyY;
  rig.tail[0] = build.AddBone("tail_1", rig.body, {0.0f, bodyY + 0.06f, -0.15f});
  MeshBuilder& tail = build.On(rig.tail[0], c.tailFeather);
  for (float fan : {-0.35f, 0.0f, 0.35f}) {
    const glm::vec3 base{std::sin(fan) * 0.03f, bodyY + 0.07f, -0.15f};
    tail.Cylinder(base, base + glm::vec3(std::sin(fan) * 0.05f, 0.13f, -0.08f), 0.025f, 0.006f, 4);
  }
}

// Where the neck starts and the beak sits: how far the bird reaches down to peck.
struct BirdReach {
  glm::vec3 neckBase{0.0f};  // model space
  glm::vec3 beakRoot{0.0f};  // model space, where the beak leaves the head
};

// Neck and head with beak, comb and wattle.
BirdReach BuildBirdHead(CreatureBuild& build, const BirdColours& c) {
  CreatureRig& rig = build.rig();
  const float bodyY = kBirdBodyY;
  const glm::vec3 neckBase{0.0f, bodyY + 0.08f, 0.12f};
  const glm::vec3 neckTop{0.0f, bodyY + 0.2f, 0.15f};
  rig.neck = build.AddBone("neck", rig.body, neckBase);
  rig.head = build.AddBone("head", rig.neck, neckTop);
  const std::array<LoftRing, 3> neck{LoftRing{neckBase - glm::vec3(0.0f, 0.03f, 0.01f), {0.055f, 0.06f}},
                                     LoftRing{(neckBase + neckTop) * 0.5f, {0.04f, 0.042f}},
                                     LoftRing{neckTop, {0.035f, 0.035f}}};
  build.On(rig.neck, c.neckFeather).Loft(neck, 6);
  const glm::vec3 skull = neckTop + glm::vec3(0.0f, 0.025f, 0.02f);
  build.On(rig.head, c.neckFeather).TaperedBox(skull, {0.06f, 0.075f}, {0.05f, 0.06f}, 0.06f);
  const glm::vec3 beakRoot = skull + glm::vec3(0.0f, -0.004f, 0.035f);
  build.On(rig.head, c.yellow).TaperedBox(beakRoot + glm::vec3(0.0f, 0.0f, 0.02f), {0.025f, 0.04f}, {0.02f, 0.03f}, 0.012f);
  rig.jaw = build.AddBone("jaw", rig.head, beakRoot + glm::vec3(0.0f, -0.008f, 0.0f));
  build.On(rig.jaw, glm::vec4(glm::vec3(c.yellow) * 0.92f, 1.0f)).TaperedBox(beakRoot + glm::vec3(0.0f, -0.012f, 0.015f), {0.015f, 0.03f}, {0.02f, 0.03f}, 0.008f);
  for (int i = 0; i < 3; ++i) {
    const float z = skull.z + 0.02f - 0.02f * static_cast<float>(i);
    build.On(rig.head, c.red).TaperedBox({0.0f, skull.y + 0.04f + 0.005f * static_cast<float>(i % 2), z},
                                         {0.008f, 0.02f}, {0.004f, 0.012f}, 0.025f);
  }
  build.On(rig.head, c.red).TaperedBox(beakRoot + glm::vec3(0.0f, -0.03f, -0.005f), {0.006f, 0.01f}, {0.014f, 0.02f}, 0.03f);
  for (float side : {1.0f, -1.0f}) {
    build.On(rig.head, c.eye).Box(skull + glm::vec3(side * 0.027f, 0.01f, 0.012f), {0.008f, 0.012f, 0.012f});
  }
  return {neckBase, beakRoot};
}

}  // namespace

void BuildBird(CreatureBuild& build, const BodyPlan& plan) {
  const BirdColours colours = BirdColoursOf(plan);
  CreatureRig& rig = build.rig();
  rig.root = build.AddBone("root", -1, glm::vec3(0.0f));
  rig.body = build.AddBone("body", rig.root, {0.0f, kBirdBodyY, 0.0f});
  BuildBirdBody(build, colours);
  BuildBirdLegs(build, colours);
  BuildBirdWings(build, colours);
  BuildBirdTail(build, colours);
  const BirdReach reach = BuildBirdHead(build, colours);

  CreatureModel& m = build.model();
  m.shoulderHeight = kBirdBodyY + 0.1f;
  m.legLength = 0.19f;
  m.bodyLength = 0.36f;
  m.bodyWidth = 0.25f;
  SetGrazeReach(m, reach.neckBase, reach.beakRoot + glm::vec3(0.0f, 0.0f, 0.04f), 0.02f);
}

}  // namespace wr
