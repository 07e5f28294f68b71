// Things people made: the hut, the bridge, the cage, and the coin.

#include <array>
#include <cmath>

#include "content/models/MeshBuilder.hpp"
#include "content/models/PoseKit.hpp"
#include "content/models/PropModels.hpp"
#include "content/models/Skinning.hpp"

namespace wr {

namespace {

using posekit::kTwoPi;

}  // namespace

// The box is measured before the mesh is moved into the prop, because after the move `mesh` no
// longer holds its vertices. An empty skeleton and a null last argument are passed, so no bones or
// animation take part in the size and centre. The Make functions for props end here.
PropModel FinishProp(std::string kind, MeshData mesh) {
  PropModel prop;
  prop.kind = std::move(kind);
  const ModelBox b = PosedBounds(mesh, Skeleton{}, nullptr);
  prop.size = b.size();
  prop.centre = b.centre();
  prop.mesh = std::move(mesh);
  return prop;
}

// The builder writes into `data`, so `data` may be moved out only after the last `mesh` call. The
// other prop builders keep the same order.
PropModel MakeHut() {
  MeshData data;
  MeshBuilder mesh(data);
  // A round mud wall under a steep thatched cone, a dark doorway at the front.
  mesh.SetPaint(Mottle(Rgb(168, 122, 82), Rgb(152, 110, 74), 81));
  // The wall starts 0.05 below ground so no gap shows at its foot, and it leans in from radius 1.6
  // to 1.5. Its top at 1.85 is above the eave at 1.6, which hides the rim inside the thatch.
  const std::array<LoftRing, 3> wall{LoftRing{{0.0f, -0.05f, 0.0f}, glm::vec2(1.6f)},
                                     LoftRing{{0.0f, 0.9f, 0.0f}, glm::vec2(1.56f)},
                                     LoftRing{{0.0f, 1.85f, 0.0f}, glm::vec2(1.5f)}};
  mesh.Loft(wall, 10);
  mesh.SetPaint(Mottle(Rgb(205, 172, 96), Rgb(182, 150, 80), 82));
  // The lowest ring is the eave, standing about 0.6 out from the wall. The last ring has radius
  // zero, which closes the cone to a point.
  const std::array<LoftRing, 4> roof{LoftRing{{0.0f, 1.6f, 0.0f}, glm::vec2(2.15f)},
                                     LoftRing{{0.0f, 1.8f, 0.0f}, glm::vec2(2.0f)},
                                     LoftRing{{0.0f, 3.2f, 0.0f}, glm::vec2(0.25f)},
                                     LoftRing{{0.0f, 3.45f, 0.0f}, glm::vec2(0.0f)}};
  mesh.Loft(roof, 10);
  mesh.SetColor(Rgb(48, 34, 24));
  // Box takes a centre and full sizes, so this slab runs from the ground to 1.4 and its front face
  // lies at z 1.62, just ahead of the wall's 1.6 radius.
  mesh.Box({0.0f, 0.7f, 1.55f}, {0.8f, 1.4f, 0.14f});
  mesh.SetColor(Rgb(110, 80, 52));
  for (float side : {1.0f, -1.0f}) mesh.Box({side * 0.47f, 0.72f, 1.57f}, {0.12f, 1.5f, 0.16f});
  // The lintel's width is the outer span of the two posts, 2 × (0.47 + 0.06) = 1.06. It covers
  // 1.44 to 1.56, so it overlaps the post tops at 1.47 and stays under the eave.
  mesh.Box({0.0f, 1.5f, 1.57f}, {1.06f, 0.12f, 0.16f});
  return FinishProp("hut", std::move(data));
}

PropModel MakeBridge() {
  MeshData data;
  MeshBuilder mesh(data);
  // A plank deck on two beams along Z, posts and rope rails either side; long enough to span
  // the river with a bank at each end.
  constexpr float kLength = 20.0f;
  constexpr float kWidth = 2.2f;
  constexpr float kDeck = 0.6f;
  const glm::vec4 beam = Rgb(92, 66, 44);
  mesh.SetColor(beam);
  // The beam tops reach 0.58 while the plank undersides are at 0.57, so the deck rests slightly
  // sunk into them.
  for (float side : {1.0f, -1.0f}) mesh.Box({side * kWidth * 0.45f, kDeck - 0.12f, 0.0f}, {0.16f, 0.2f, kLength});
  const glm::vec4 plankA = Rgb(150, 110, 70);
  const glm::vec4 plankB = Rgb(132, 96, 60);
  // The cast truncates 66.67 to 66 planks. Each is 0.26 wide on a 0.3 pitch, which leaves gaps of
  // 0.04. The pitch is written again in the z formula below, so change both together.
  const int planks = static_cast<int>(kLength / 0.3f);
  for (int i = 0; i < planks; ++i) {
    const float z = -kLength * 0.5f + 0.15f + 0.3f * static_cast<float>(i);
    mesh.SetColor(i % 2 == 0 ? plankA : plankB);
    // The comparison becomes 0 or 1, so every third plank is 2.3 wide instead of 2.2 and sticks
    // out 0.05 on either side.
    mesh.Box({0.0f, kDeck, z}, {kWidth + 0.1f * static_cast<float>(i % 3 == 0), 0.06f, 0.26f});
  }
  mesh.SetColor(beam);
  const int spans = static_cast<int>(kLength / 2.5f);
  // The inclusive bound gives one more pair of posts than spans: 8 spans of 2.5 put 9 pairs from z
  // -10 to 10. A length under 2.5 would make `spans` zero and break the division.
  for (int i = 0; i <= spans; ++i) {
    const float z = -kLength * 0.5f + kLength * static_cast<float>(i) / static_cast<float>(spans);
    for (float side : {1.0f, -1.0f}) mesh.Box({side * kWidth * 0.5f, kDeck + 0.5f, z}, {0.12f, 1.0f, 0.12f});
  }
  mesh.SetColor(Rgb(190, 165, 110));
  for (float side : {1.0f, -1.0f}) {
    // Each rail is one box over the full length, running through the posts, which stand from 0.6
    // to 1.6. The rails sit at 1.5 and 1.1.
    mesh.Box({side * kWidth * 0.5f, kDeck + 0.9f, 0.0f}, {0.05f, 0.05f, kLength});
    mesh.Box({side * kWidth * 0.5f, kDeck + 0.5f, 0.0f}, {0.04f, 0.04f, kLength});
  }
  return FinishProp("bridge", std::move(data));
}

PropModel MakeCage() {
  MeshData data;
  MeshBuilder mesh(data);
  constexpr float kSide = 2.0f;
  constexpr float kHeight = 1.8f;
  const glm::vec4 wood = Rgb(110, 78, 48);
  mesh.SetColor(wood);
  mesh.Box({0.0f, 0.08f, 0.0f}, {kSide, 0.16f, kSide});
  // Half the slab's thickness is added to the height, so its underside meets the posts and bars at
  // exactly 1.8.
  mesh.Box({0.0f, kHeight + 0.06f, 0.0f}, {kSide + 0.1f, 0.12f, kSide + 0.1f});
  for (float x : {1.0f, -1.0f}) {
    // Moving in by half a post's width puts the outer faces flush with the floor's edge at 1.0.
    for (float z : {1.0f, -1.0f}) mesh.Box({x * (kSide * 0.5f - 0.06f), kHeight * 0.5f, z * (kSide * 0.5f - 0.06f)}, {0.12f, kHeight, 0.12f});
  }
  // Iron bars on every side.
  mesh.SetColor(Rgb(70, 72, 78));
  const int bars = 6;
  for (int i = 1; i <= bars; ++i) {
    // Dividing by bars + 1 leaves out both ends, where the corner posts stand. The six bars fall
    // 2/7, about 0.286, apart, from -0.714 to 0.714.
    const float u = -kSide * 0.5f + kSide * static_cast<float>(i) / static_cast<float>(bars + 1);
    const float e = kSide * 0.5f - 0.06f;
    for (const glm::vec3& p : {glm::vec3(u, 0.0f, e), glm::vec3(u, 0.0f, -e), glm::vec3(e, 0.0f, u), glm::vec3(-e, 0.0f, u)}) {
      // Bars run from the floor's top at 0.16 to the roof's underside, on the centre line of the
      // posts.
      mesh.Cylinder(p + glm::vec3(0.0f, 0.16f, 0.0f), p + glm::vec3(0.0f, kHeight, 0.0f), 0.025f, 0.025f, 4);
    }
  }
  mesh.SetColor(Rgb(200, 160, 50));
  mesh.Box({0.25f, kHeight * 0.5f, kSide * 0.5f}, {0.14f, 0.18f, 0.08f});
  return FinishProp("cage", std::move(data));
}

PropModel MakeCoin() {
  MeshData data;
  MeshBuilder mesh(data);
  // An upright gold disc facing +Z, a raised face and a star on each side.
  constexpr float kRadius = 0.35f;
  constexpr float kThick = 0.08f;
  mesh.SetColor(Rgb(232, 178, 40));
  mesh.Cylinder({0.0f, 0.0f, -kThick * 0.5f}, {0.0f, 0.0f, kThick * 0.5f}, kRadius, kRadius, 16);
  mesh.SetColor(Rgb(250, 206, 70));
  // One longer, narrower cylinder makes both raised faces, since it pokes 0.015 out of the rim
  // disc at either end.
  mesh.Cylinder({0.0f, 0.0f, -kThick * 0.5f - 0.015f}, {0.0f, 0.0f, kThick * 0.5f + 0.015f}, kRadius * 0.75f, kRadius * 0.75f, 16);
  mesh.SetColor(Rgb(255, 236, 140));
  // The star floats 0.003 in front of the raised face at 0.055, because surfaces in the same plane
  // would flicker.
  const float z = kThick * 0.5f + 0.018f;
  for (int k = 0; k < 5; ++k) {
    // The quarter turn points the first tip straight up. Each arm is a kite from the centre to a
    // tip, with notches 36 degrees to either side: arm 0 has its tip at 90 and notches at 126 and
    // 54, and arm 1, at 162, shares the notch at 126.
    const float a0 = kTwoPi * static_cast<float>(k) / 5.0f + kTwoPi * 0.25f;
    const float a1 = a0 + kTwoPi / 10.0f;
    const float a2 = a0 - kTwoPi / 10.0f;
    const glm::vec2 outer = glm::vec2(std::cos(a0), std::sin(a0)) * (kRadius * 0.55f);
    const glm::vec2 left = glm::vec2(std::cos(a1), std::sin(a1)) * (kRadius * 0.22f);
    const glm::vec2 right = glm::vec2(std::cos(a2), std::sin(a2)) * (kRadius * 0.22f);
    for (float side : {1.0f, -1.0f}) {
      const glm::vec3 c{0.0f, 0.0f, side * z};
      const glm::vec3 o{outer, side * z};
      const glm::vec3 l{left, side * z};
      const glm::vec3 r{right, side * z};
      // Going from `r` to `o` to `l` increases the angle, which is counter-clockwise seen from +Z.
      // The back star is seen from the other side, so its corners are swapped to keep it facing
      // outwards.
      if (side > 0.0f) {
        mesh.Triangle(c, r, o);
        mesh.Triangle(c, o, l);
      } else {
        mesh.Triangle(c, o, r);
        mesh.Triangle(c, l, o);
      }
    }
  }
  return FinishProp("coin", std::move(data));
}

}  // namespace wr
