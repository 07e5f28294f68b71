/*
 * Decorates a creature body under construction with manes, horns, fleece, wings and the like, and
 * supplies the coat paints that colour a face from its centre and normal. The paints are closures
 * holding copies of their arguments, so they stay valid after the call that made them. The
 * geometry helpers select a bone and colour through `On`, then add shapes in model space. Those
 * that read bones from the rig, or positions from a `BodyFrame`, need the body built first. Wings
 * also adds bones of its own, which the others do not.
 */
#include "content/models/CreatureFeatures.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

namespace wr::features {

namespace {

glm::vec3 Mirror(const glm::vec3& p) { return {-p.x, p.y, p.z}; }

// A loft along a path, tapering by the given radii.
void Tube(MeshBuilder& mesh, std::span<const glm::vec3> path, std::span<const float> radii, int sides) {
  // Equal radii both ways make the rings round. If the two spans differ in length, the extra
  // entries of the longer one are dropped.
  std::vector<LoftRing> rings;
  const std::size_t n = std::min(path.size(), radii.size());
  for (std::size_t i = 0; i < n; ++i) rings.push_back({path[i], glm::vec2(radii[i])});
  mesh.Loft(rings, sides);
}

}  // namespace

Paint Stripes(glm::vec4 base, glm::vec4 stripe, glm::vec4 belly, float perMetre) {
  return [=](const glm::vec3& c, const glm::vec3& n) {
    if (n.y < -0.7f) return belly;
    // Bands run round the body and lean back over the haunches, as on a zebra.
    const float band = c.z * perMetre + c.y * perMetre * 0.15f;
    return band - std::floor(band) < 0.45f ? stripe : base;
  };
}

// Only the slope of a face counts, not its place: beyond about 27 degrees from vertical it takes
// the saddle or belly colour, and steeper flanks keep the base.
Paint Saddle(glm::vec4 base, glm::vec4 saddle, glm::vec4 belly) {
  return [=](const glm::vec3&, const glm::vec3& n) { return n.y < -0.45f ? belly : (n.y > 0.45f ? saddle : base); };
}

Paint Spots(glm::vec4 base, glm::vec4 spot, glm::vec4 belly, float share, std::uint32_t salt, float size) {
  // Every cell of a `size` grid holds one candidate spot, a ball at a random place in it; a
  // share of them are drawn. A surface through balls of half a cell's radius is covered over
  // about 0.52 of its area when every one is drawn, so that many fewer are.
  const float radius = 0.5f * size;
  // A share of 0.26 draws half of the candidates. From 0.52 upwards all of them are drawn and the
  // cover grows no further.
  const float drawn = std::clamp(share / 0.52f, 0.0f, 1.0f);
  return [=](const glm::vec3& c, const glm::vec3& n) {
    if (n.y < -0.6f) return belly;
    // `size` must be above zero, since it divides here.
    const glm::vec3 cell = glm::floor(c / size);
    // A ball's centre stays in its own cell and its radius is half a cell, so it can reach into a
    // neighbour but no further. Looking one cell out in each direction therefore finds every ball
    // that could cover this point; a radius above one cell would need a wider search.
    for (int dz = -1; dz <= 1; ++dz)
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const glm::vec3 at = cell + glm::vec3(dx, dy, dz);
          // Cells are hashed by their index (in millimetres, as HashNoise quantises).
          const glm::vec3 key = at * 0.001f;
          // The choice must come out the same for all faces near a cell, or a spot would break up
          // between them, so it hangs on the cell and not on the face. `salt` decides whether the
          // spot is drawn and the next three values place it, so patterns meant to be independent
          // need salts at least four apart.
          if (HashNoise(key, salt) >= drawn) continue;
          const glm::vec3 centre = (at + glm::vec3(HashNoise(key, salt + 1), HashNoise(key, salt + 2),
                                                   HashNoise(key, salt + 3))) * size;
          if (glm::distance(c, centre) < radius) return spot;
        }
    return base;
  };
}

void Mane(CreatureBuild& build, const BodyFrame& frame, float radius, glm::vec4 light, glm::vec4 dark) {
  const int neck = build.rig().neck;
  // The neck's base and top must differ, or this direction is undefined. The ruff's rings follow
  // one another along it only while the neck is longer than half of `radius`: the second sits 0.3
  // r above the base and the third 0.2 r below the top.
  const glm::vec3 dir = glm::normalize(frame.neckTop - frame.neckBase);
  const float r = radius;
  // Widest just behind the face, thinning down the neck towards the shoulders.
  const std::array<LoftRing, 5> ruff{
      LoftRing{frame.neckBase - dir * (r * 0.5f) + glm::vec3(0.0f, r * 0.1f, 0.0f), {r * 0.6f, r * 0.7f}},
      LoftRing{frame.neckBase + dir * (r * 0.3f), {r * 0.85f, r * 0.95f}},
      LoftRing{frame.neckTop - dir * (r * 0.2f), {r * 1.05f, r * 1.15f}},
      LoftRing{frame.neckTop + dir * (r * 0.25f), {r * 1.0f, r * 1.1f}},
      LoftRing{frame.neckTop + dir * (r * 0.45f), {r * 0.55f, r * 0.6f}}};
  build.On(neck, Mottle(light, dark, 11)).Loft(ruff, 9, true, false);
  // The mane runs on down the throat onto the chest as a shaggy bib.
  const glm::vec3 throat = frame.neckBase + dir * (r * 0.2f) + glm::vec3(0.0f, -r * 0.55f, r * 0.15f);
  build.On(neck, Mottle(dark, light, 13)).Ellipsoid(throat, glm::vec3(r * 0.7f, r * 0.85f, r * 0.6f), 4, 7);
  // Shaggy locks standing out of the ruff.
  MeshBuilder& locks = build.On(neck, Mottle(dark, light, 12));
  // The half step puts the locks at 20, 60, 100 degrees and so on around the neck. They start at
  // 0.9 r, inside the ruff, so no gap shows at the root, and end in a point 1.35 r out, swept back
  // towards the shoulders.
  for (int i = 0; i < 9; ++i) {
    const float a = 6.2831853f * (static_cast<float>(i) + 0.5f) / 9.0f;
    const glm::vec3 side = glm::normalize(glm::cross(dir, glm::vec3(1.0f, 0.0f, 0.0f)));
    const glm::vec3 across{1.0f, 0.0f, 0.0f};
    const glm::vec3 out = across * std::cos(a) + side * std::sin(a);
    const glm::vec3 base = frame.neckTop - dir * (r * 0.1f) + out * (r * 0.9f);
    locks.Cylinder(base, base + out * (r * 0.45f) - dir * (r * 0.3f), r * 0.22f, 0.0f, 4);
  }
}

void TailTuft(CreatureBuild& build, const BodyFrame& frame, float radius, glm::vec4 color) {
  const auto& tail = build.rig().tail;
  int last = -1;
  // Unused tail slots are negative, so this keeps the last bone in use: {5, 6, -1} gives 6. A body
  // without tail bones gets no tuft.
  for (int bone : tail) last = bone >= 0 ? bone : last;
  if (last < 0) return;
  // Pushing the centre 0.6 r past the tip still leaves the tip buried in the tuft, whose smallest
  // half-size is 0.8 r.
  build.On(last, color).Ellipsoid(frame.tailTip + frame.tailDir * (radius * 0.6f),
                                  glm::vec3(radius * 0.8f, radius * 0.8f, radius * 1.3f), 4, 6);
}

// `path` describes one horn in model space and the other is its copy across x = 0. The mirrored
// points are lofted afresh instead of reflecting finished faces, so no mirror transform is
// involved.
void Horns(CreatureBuild& build, int bone, std::span<const glm::vec3> path,
           std::span<const float> radii, glm::vec4 color, int sides) {
  MeshBuilder& mesh = build.On(bone, color);
  Tube(mesh, path, radii, sides);
  std::vector<glm::vec3> mirrored(path.begin(), path.end());
  for (glm::vec3& p : mirrored) p = Mirror(p);
  Tube(mesh, mirrored, radii, sides);
}

void Crest(CreatureBuild& build, int bone, glm::vec3 from, glm::vec3 to, float height,
           float width, glm::vec4 color) {
  MeshBuilder& mesh = build.On(bone, color);
  const float length = glm::length(to - from);
  // Fits as many whole blocks as the length holds, but at least two. A 0.5 m crest of width 0.06
  // has blocks 0.096 long, so 5.2 becomes 5, centred at t = 0.1, 0.3 up to 0.9. `width` must not
  // be zero.
  const int count = std::max(2, static_cast<int>(length / (width * 1.6f)));
  for (int i = 0; i < count; ++i) {
    const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    const glm::vec3 p = from + (to - from) * t;
    // Raised by half the height because the box is placed by its middle, which leaves its foot on
    // the line.
    mesh.TaperedBox(p + glm::vec3(0.0f, height * 0.5f, 0.0f), {width * 0.45f, width * 1.6f},
                    {width * 0.15f, width * 0.9f}, height);
  }
}

void Spikes(CreatureBuild& build, int bone, glm::vec3 from, glm::vec3 to, int count, float height,
            glm::vec3 up, glm::vec4 color) {
  MeshBuilder& mesh = build.On(bone, color);
  for (int i = 0; i < count; ++i) {
    // Spikes stand on both ends of the line; a lone one goes in the middle, which also avoids
    // dividing by zero.
    const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.5f;
    const glm::vec3 p = from + (to - from) * t;
    // The row is tallest at 0.4 of the way along and falls to 84% of `height` at the start and 76%
    // at the end. Lean and thickness follow `h`, so shorter spikes keep the same shape.
    const float h = height * (1.0f - 0.4f * std::abs(t - 0.4f));
    mesh.Cylinder(p, p + glm::normalize(up) * h - glm::vec3(0.0f, 0.0f, h * 0.35f), h * 0.35f, 0.0f, 4);
  }
}

// Hung on the jaw bone so that it moves with the mouth. The chin offsets are fixed metres and
// don't scale with the head.
void Beard(CreatureBuild& build, const BodyFrame& frame, float length, glm::vec4 color) {
  const int jaw = build.rig().jaw;
  const glm::vec3 chin = frame.snoutTip + glm::vec3(0.0f, -0.05f, -0.06f);
  build.On(jaw, color).TaperedBox(chin + glm::vec3(0.0f, -length * 0.5f, 0.0f), {0.01f, 0.015f},
                                  {0.05f, 0.06f}, length);
}

void Wool(CreatureBuild& build, const BodyPlan& plan, glm::vec4 light, glm::vec4 dark) {
  const int body = build.rig().body;
  MeshBuilder& mesh = build.On(body, Mottle(light, dark, 31));
  const float L = plan.bodyLength;
  const float W = plan.bodyWidth;
  const float D = plan.bodyDepth;
  // Mid-height of the torso: the mean of withers and rump less half the depth. Heights of 0.8 and
  // 0.84 with a depth of 0.4 give 0.62. `plan` must be the one the body was built from, or the
  // fleece will not line up with it.
  const float midY = (plan.shoulderHeight + plan.hipHeight) * 0.5f - D * 0.5f;
  const float r = W * 0.34f;
  // Overlapping puffs in rings round the torso, top and flanks, so the fleece swells the whole
  // body out rather than sitting on it like cushions.
  constexpr int kAlong = 5;
  // With the 0.3 shift below, the furthest angle is 1.55, just under a quarter turn, so no puff is
  // centred below mid-height.
  constexpr std::array<float, 5> kAround{-1.25f, -0.6f, 0.0f, 0.6f, 1.25f};  // radians from the top
  for (int i = 0; i < kAlong; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(kAlong - 1);
    const float z = -L * 0.42f + L * 0.84f * t;
    // Puffs are full size at mid-body and shrink to 75% at the chest and rump rings.
    const float bulge = 1.0f - 0.25f * std::abs(t - 0.5f) * 2.0f;
    for (std::size_t k = 0; k < kAround.size(); ++k) {
      const float a = kAround[k] + (i % 2 ? 0.3f : 0.0f) * (k % 2 ? -1.0f : 1.0f);
      const glm::vec3 c{std::sin(a) * W * 0.42f, midY + std::cos(a) * D * 0.4f, z};
      const float size = r * bulge * (1.0f - 0.12f * static_cast<float>((i * 7 + static_cast<int>(k) * 3) % 3));
      mesh.Ellipsoid(c, glm::vec3(size, size * 0.9f, size * 1.15f), 4, 7);
    }
  }
}

// `plan.shoulder` is the left joint, on the +x side, as the arm and hand lengths are added along
// +x. The body bone must already exist, because both arms are attached to it.
void Wings(CreatureBuild& build, const WingPlan& plan) {
  CreatureRig& rig = build.rig();
  static const std::array<const char*, 2> kArm{"wing_l", "wing_r"};
  static const std::array<const char*, 2> kHand{"wing_l_tip", "wing_r_tip"};
  const glm::vec3 s = plan.shoulder;
  const glm::vec3 wrist = s + glm::vec3(plan.arm, 0.05f, -0.1f * plan.arm);
  const glm::vec3 tip = wrist + glm::vec3(plan.hand, -0.05f, 0.1f * plan.hand);
  const float c = plan.chord;
  // Trailing ends of the fingers: the membrane scallops between them.
  const std::array<glm::vec3, 3> fingers{wrist + glm::vec3(plan.hand * 0.8f, 0.0f, -c * 0.55f),
                                         wrist + glm::vec3(plan.hand * 0.45f, 0.0f, -c * 0.75f),
                                         wrist + glm::vec3(plan.hand * 0.1f, 0.0f, -c * 0.7f)};
  // Directly behind the wrist and shared by the inner and outer membranes, so the two meet along
  // one line at the joint where the tip bends.
  const glm::vec3 elbowBack = wrist + glm::vec3(0.0f, 0.0f, -c * 0.65f);
  const glm::vec3 rootBack = s + glm::vec3(0.0f, 0.0f, -c);
  const float thick = 0.03f;

  for (int k = 0; k < 2; ++k) {
    const auto idx = static_cast<std::size_t>(k);
    // Joints go straight to `AddBone` and never pass through the mesh transform, so they are
    // mirrored here point by point.
    const auto side = [k](const glm::vec3& p) { return k == 0 ? p : Mirror(p); };
    // The arm bone comes before its tip, since a parent must exist first.
    rig.wing[idx] = build.AddBone(kArm[idx], rig.body, side(s));
    rig.wingTip[idx] = build.AddBone(kHand[idx], rig.wing[idx], side(wrist));
    // Both wings are built as the left one and mirrored, which keeps their faces outward.
    const glm::mat4 mirror = k == 0 ? glm::mat4(1.0f) : glm::scale(glm::mat4(1.0f), {-1.0f, 1.0f, 1.0f});

    MeshBuilder& inner = build.On(rig.wing[idx], plan.membrane);
    inner.SetTransform(mirror);
    const float y = s.y;
    const std::array<glm::vec2, 4> innerOutline{glm::vec2(s.x, s.z + 0.05f), glm::vec2(wrist.x, wrist.z),
                                                glm::vec2(elbowBack.x, elbowBack.z), glm::vec2(rootBack.x, rootBack.z)};
    inner.Plate(innerOutline, y, thick);

    MeshBuilder& arm = build.On(rig.wing[idx], plan.bone);
    arm.SetTransform(mirror);
    arm.Cylinder(s, wrist, 0.07f, 0.05f, 5);

    MeshBuilder& outer = build.On(rig.wingTip[idx], plan.membrane);
    outer.SetTransform(mirror);
    // Runs from the wing tip back along the trailing edge to the seam. Each neighbouring pair
    // forms a triangle with the wrist, so five points give four panels and the notched outline
    // never has to be one plate.
    std::array<glm::vec3, 5> edge{tip, fingers[0], fingers[1], fingers[2], elbowBack};
    for (std::size_t i = 0; i + 1 < edge.size(); ++i) {
      const std::array<glm::vec2, 3> tri{glm::vec2(wrist.x, wrist.z), glm::vec2(edge[i].x, edge[i].z),
                                         glm::vec2(edge[i + 1].x, edge[i + 1].z)};
      outer.Plate(tri, y, thick);
    }
    MeshBuilder& hand = build.On(rig.wingTip[idx], plan.bone);
    hand.SetTransform(mirror);
    hand.Cylinder(wrist, tip, 0.05f, 0.015f, 5);
    for (const glm::vec3& f : fingers) hand.Cylinder(wrist, f, 0.025f, 0.01f, 4);
    hand.Cylinder(wrist, wrist + glm::vec3(0.0f, 0.05f, 0.14f), 0.03f, 0.0f, 4);  // thumb claw
  }
}

}  // namespace wr::features
