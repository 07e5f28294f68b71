/*
 * Builds a small object tree under a creature: a ring object carrying the TargetRing behaviour,
 * with two child marks handed to it. Both marks draw one shared mesh, made on first use, and
 * differ only in name and material. They start inactive, and nothing here shows or moves them.
 */
#include "content/creatures/TargetRingBuilder.hpp"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "creature/TargetRing.hpp"
#include "platform/GameObject.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace wr {

namespace {

constexpr int kSegments = 40;
constexpr float kInner = 0.86f;  // of the unit ring's radius: a thin band reads as a hint, not a target sign

// A flat band between kInner and 1 m in the XZ plane, facing up.
MeshData RingData() {
  MeshData d;
  // Runs one step past the last segment: i = 40 repeats the position of i = 0, so the index loop
  // needs no wrap-around. That makes 41 pairs, 82 vertices.
  for (int i = 0; i <= kSegments; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / kSegments;
    const glm::vec3 dir{std::sin(a), 0, std::cos(a)};
    for (float r : {kInner, 1.0f}) {
      MeshVertex v;
      v.position = dir * r;
      v.normal = {0, 1, 0};
      v.color = glm::vec4(1.0f);
      d.vertices.push_back(v);
    }
  }
  for (std::uint32_t i = 0; i < kSegments; ++i) {
    // Even indices are inner, odd ones outer. Segment 0 gives triangles 0,1,2 and 1,3,2, both
    // wound to face +Y like the normals.
    const std::uint32_t a = 2 * i, b = a + 1, c = a + 2, e = a + 3;
    d.indices.insert(d.indices.end(), {a, b, c, b, e, c});
  }
  return d;
}

const MeshPtr& RingMesh() {
  static const MeshPtr mesh = MakeMesh(RingData(), "target_ring");
  return mesh;
}

GameObject* Mark(GameObject& ring, const char* name, Color color) {
  GameObject* mark = GameObject::Create(name, &ring);
  auto* renderer = mark->AddComponent<MeshRenderer>();
  renderer->mesh = RingMesh();
  renderer->castShadows = false;
  renderer->SetMaterial(MakeMaterial(std::string("target_ring_") + name, color, Shading::Transparent));
  mark->SetActive(false);
  return mark;
}

}  // namespace

GameObject* MakeTargetRing(GameObject& creature) {
  GameObject* ring = GameObject::Create("TargetRing", &creature);
  auto* role = ring->AddComponent<TargetRing>();
  role->ClawMark = Mark(*ring, "ClawMark", {1.0f, 0.96f, 0.85f, 0.55f});
  role->FireMark = Mark(*ring, "FireMark", {1.0f, 0.6f, 0.2f, 0.5f});
  return ring;
}

}  // namespace wr
