// Trees of the savanna and tufts of grass.

#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "content/models/MeshBuilder.hpp"
#include "content/models/PoseKit.hpp"
#include "content/models/PropModels.hpp"

namespace wr {

namespace {

using posekit::kTwoPi;

// A canopy or leaf clump: a lens of foliage around a vertical axis.
void Canopy(MeshBuilder& mesh, glm::vec3 centre, float radius, float height, int sides) {
  // The radius jumps from 0.3 to 0.95 of full within the lowest fifth, which gives a flat
  // underside, then tapers more slowly above the widest ring. `height` is the whole thickness and
  // `centre` its middle, so a clump at 4.0 with height 0.9 covers 3.55 to 4.45.
  const std::array<LoftRing, 5> rings{LoftRing{centre + glm::vec3(0.0f, -height * 0.5f, 0.0f), glm::vec2(radius * 0.3f)},
                                      LoftRing{centre + glm::vec3(0.0f, -height * 0.3f, 0.0f), glm::vec2(radius * 0.95f)},
                                      LoftRing{centre + glm::vec3(0.0f, height * 0.1f, 0.0f), glm::vec2(radius)},
                                      LoftRing{centre + glm::vec3(0.0f, height * 0.4f, 0.0f), glm::vec2(radius * 0.7f)},
                                      LoftRing{centre + glm::vec3(0.0f, height * 0.5f, 0.0f), glm::vec2(radius * 0.15f)}};
  mesh.Loft(rings, sides);
}

}  // namespace

PropModel MakeAcacia() {
  MeshData data;
  MeshBuilder mesh(data);
  const glm::vec4 bark = Rgb(95, 70, 50);
  mesh.SetColor(bark);
  // A leaning trunk that forks into three limbs under a wide, flat crown.
  const glm::vec3 fork{0.25f, 1.9f, 0.05f};
  // The last ring sits on `fork`, where the limbs also start, so moving that point keeps trunk and
  // limbs joined. The limbs' starting radius of 0.1 fits inside the trunk's 0.13.
  const std::array<LoftRing, 3> trunk{LoftRing{{0.0f, -0.1f, 0.0f}, glm::vec2(0.2f)},
                                      LoftRing{{0.12f, 1.0f, 0.02f}, glm::vec2(0.15f)},
                                      LoftRing{fork, glm::vec2(0.13f)}};
  mesh.Loft(trunk, 6);
  // The limb ends lie between 3.6 and 3.8, above the main crown's underside at 3.55, so their tips
  // are buried in leaves. Lowering an end or raising the crown would expose them.
  const std::array<glm::vec3, 3> limbs{glm::vec3(1.5f, 3.6f, 0.4f), glm::vec3(-0.9f, 3.7f, 0.8f),
                                       glm::vec3(0.1f, 3.8f, -1.2f)};
  for (const glm::vec3& end : limbs) mesh.Cylinder(fork, end, 0.1f, 0.05f, 5);

  const glm::vec4 leafA = Rgb(96, 130, 48);
  const glm::vec4 leafB = Rgb(78, 112, 40);
  mesh.SetPaint(Mottle(leafA, leafB, 3));
  // The main crown comes first, then two lower side clumps. These reach about as far out as it
  // does, for example 1.30 + 1.5 = 2.80 from its axis, so they thicken the crown without widening
  // the tree much.
  Canopy(mesh, {0.3f, 4.0f, 0.0f}, 2.8f, 0.9f, 11);
  Canopy(mesh, {1.4f, 3.8f, 0.7f}, 1.5f, 0.6f, 8);
  Canopy(mesh, {-1.0f, 3.9f, -0.6f}, 1.4f, 0.55f, 8);
  return FinishProp("tree_acacia", std::move(data));
}

PropModel MakeBaobab() {
  MeshData data;
  MeshBuilder mesh(data);
  // The bottle trunk: broad, bulging, cut off flat where stubby limbs splay out.
  mesh.SetPaint(Mottle(Rgb(152, 132, 116), Rgb(138, 118, 104), 7));
  const std::array<LoftRing, 5> trunk{LoftRing{{0.0f, -0.1f, 0.0f}, glm::vec2(1.15f)},
                                      LoftRing{{0.0f, 1.2f, 0.0f}, glm::vec2(1.05f)},
                                      LoftRing{{0.0f, 2.6f, 0.0f}, glm::vec2(0.92f)},
                                      LoftRing{{0.0f, 3.7f, 0.0f}, glm::vec2(0.72f)},
                                      LoftRing{{0.0f, 4.1f, 0.0f}, glm::vec2(0.55f)}};
  mesh.Loft(trunk, 9);
  const glm::vec4 leafA = Rgb(90, 128, 52);
  const glm::vec4 leafB = Rgb(110, 140, 60);
  for (int i = 0; i < 6; ++i) {
    const float a = kTwoPi * static_cast<float>(i) / 6.0f + 0.3f;
    // The limbs root 0.35 from the axis at height 3.9, where the trunk is still about 0.63 in
    // radius. With their own 0.22 they stay inside it, so no open ends show.
    const glm::vec3 base{std::cos(a) * 0.35f, 3.9f, std::sin(a) * 0.35f};
    // The noise gets only the limb's angle and a constant, so the lengths differ between limbs
    // without any outside random state.
    const float reach = 1.4f + 0.4f * HashNoise({a, 0.0f, 0.0f}, 9);
    // Odd limbs rise 0.3 more than even ones, ending at 5.2 against 4.9, so neighbouring clumps
    // are staggered.
    const glm::vec3 end = base + glm::vec3(std::cos(a) * reach, 1.0f + 0.3f * static_cast<float>(i % 2), std::sin(a) * reach);
    // The paint has to be set again on each pass because the previous pass ended on leaf colours.
    // The same colours and number as the trunk make the limbs match it.
    mesh.SetPaint(Mottle(Rgb(152, 132, 116), Rgb(138, 118, 104), 7));
    mesh.Cylinder(base, end, 0.22f, 0.08f, 5);
    mesh.SetPaint(Mottle(leafA, leafB, 13));
    // The clump is centred 0.2 above the limb's end and is 0.3 deep below its centre, so it
    // swallows the tip.
    Canopy(mesh, end + glm::vec3(0.0f, 0.2f, 0.0f), 0.75f, 0.6f, 7);
  }
  return FinishProp("tree_baobab", std::move(data));
}

PropModel MakePalm() {
  MeshData data;
  MeshBuilder mesh(data);
  // A ringed trunk bowing gently to one side.
  std::array<LoftRing, 8> trunk{};
  for (std::size_t i = 0; i < trunk.size(); ++i) {
    // `t` runs from 0 at the foot to 1 at the top. Squaring it for x keeps the foot upright and
    // puts most of the bend high up: at 3/7 the trunk has moved only 0.17 sideways, at the top
    // 0.9.
    const float t = static_cast<float>(i) / static_cast<float>(trunk.size() - 1);
    trunk[i] = {{0.9f * t * t, 5.5f * t - 0.1f, 0.0f}, glm::vec2(0.2f - 0.07f * t)};
  }
  const glm::vec4 ringA = Rgb(125, 95, 65);
  const glm::vec4 ringB = Rgb(105, 78, 52);
  mesh.SetPaint([=](const glm::vec3& c, const glm::vec3&) {
    // Bands are 0.4 tall and alternate by parity. Rounding down rather than towards zero matters
    // below ground: a height of -0.05 falls in band -1 and not in band 0, so that band keeps its
    // full height.
    return static_cast<int>(std::floor(c.y * 2.5f)) % 2 == 0 ? ringA : ringB;
  });
  mesh.Loft(trunk, 7);
  // Taking the crown's position from the last ring keeps fronds and fruit attached if the trunk's
  // curve is changed.
  const glm::vec3 top = trunk.back().centre;

  const glm::vec4 frondA = Rgb(70, 135, 55);
  const glm::vec4 frondB = Rgb(58, 118, 46);
  // A kite-shaped outline, 2.6 long and 0.9 across at its widest. It begins at the origin, so the
  // rotations below pivot it about its stalk.
  const std::array<glm::vec2, 4> leaf{glm::vec2(0.0f, 0.0f), glm::vec2(0.45f, 0.9f), glm::vec2(0.0f, 2.6f),
                                      glm::vec2(-0.45f, 0.9f)};
  for (int i = 0; i < 10; ++i) {
    const float a = kTwoPi * static_cast<float>(i) / 10.0f;
    const float droop = 0.55f + 0.3f * static_cast<float>(i % 2);
    mesh.SetColor(i % 2 == 0 ? frondA : frondB);
    // The matrices act from right to left: droop first, then the turn about the trunk, then the
    // move to the top. Drooping after the turn would tip all the fronds about one shared axis
    // instead of each about its own.
    mesh.SetTransform(glm::translate(glm::mat4(1.0f), top) * glm::rotate(glm::mat4(1.0f), a, glm::vec3(0.0f, 1.0f, 0.0f)) *
                      glm::rotate(glm::mat4(1.0f), droop, glm::vec3(1.0f, 0.0f, 0.0f)));
    mesh.Plate(leaf, 0.0f, 0.03f);
  }
  // The transform stays set until replaced. Without this reset the fruit, already placed relative
  // to `top`, would be moved and turned again by the last frond's matrix.
  mesh.SetTransform(glm::mat4(1.0f));
  mesh.SetColor(Rgb(90, 60, 30));
  for (int i = 0; i < 3; ++i) {
    const float a = kTwoPi * static_cast<float>(i) / 3.0f;
    mesh.Ellipsoid(top + glm::vec3(std::cos(a) * 0.18f, -0.2f, std::sin(a) * 0.18f), glm::vec3(0.1f), 3, 5);
  }
  return FinishProp("tree_palm", std::move(data));
}

PropModel MakeGrassTuft() {
  MeshData data;
  MeshBuilder mesh(data);
  const std::array<glm::vec4, 3> greens{Rgb(120, 150, 60), Rgb(150, 160, 70), Rgb(100, 135, 50)};
  for (int i = 0; i < 9; ++i) {
    // Blades are spread 40 degrees apart and then nudged by noise. The second noise coordinate is
    // 0 for the angle and 1 for the height, so the two get separate draws.
    const float a = kTwoPi * static_cast<float>(i) / 9.0f + 0.4f * HashNoise({static_cast<float>(i), 0.0f, 0.0f}, 19);
    const float h = 0.35f + 0.2f * HashNoise({static_cast<float>(i), 1.0f, 0.0f}, 19);
    const glm::vec3 out{std::cos(a), 0.0f, std::sin(a)};
    // This is `out` turned a quarter in the ground plane, so the blade's width lies across the
    // direction it leans.
    const glm::vec3 across{-out.z, 0.0f, out.x};
    const glm::vec3 base = out * 0.06f;
    // The lean grows with the height: a blade 0.4 tall tips 0.18 outwards.
    const glm::vec3 tip = base + out * (h * 0.45f) + glm::vec3(0.0f, h, 0.0f);
    mesh.SetColor(greens[static_cast<std::size_t>(i) % greens.size()]);
    // Blades are seen from both sides, so each carries a face either way.
    const glm::vec3 l = base - across * 0.025f;
    const glm::vec3 r = base + across * 0.025f;
    mesh.Triangle(l, r, tip);
    mesh.Triangle(r, l, tip);
  }
  return FinishProp("grass_tuft", std::move(data));
}

}  // namespace wr
