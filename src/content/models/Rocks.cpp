// Stone: rocks, boulders and the mouth of the cave.

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "content/models/MeshBuilder.hpp"
#include "content/models/PropModels.hpp"

namespace wr {

namespace {

constexpr float kPi = 3.14159265359f;

const glm::vec4 kStoneA = Rgb(128, 122, 114);
const glm::vec4 kStoneB = Rgb(112, 106, 100);
const glm::vec4 kStoneC = Rgb(140, 132, 120);

Paint Stone(std::uint32_t salt) {
  return [salt](const glm::vec3& c, const glm::vec3& n) {
    const float h = HashNoise(c, salt);
    // Tops catch a little moss-free light; the rest varies between greys.
    if (n.y > 0.7f) return kStoneC;
    return h < 0.5f ? kStoneA : kStoneB;
  };
}

// A lumpy ellipsoid: every corner pushed in or out by a repeatable amount, anything below the
// ground cut flat so it sits firmly.
void Blob(MeshBuilder& mesh, glm::vec3 centre, glm::vec3 radii, int rings, int sides, float roughness,
          std::uint32_t salt) {
  const auto at = [&](int i, int j) {
    const float phi = kPi * static_cast<float>(i) / static_cast<float>(rings);
    const float theta = 2.0f * kPi * static_cast<float>(j % sides) / static_cast<float>(sides);
    const glm::vec3 dir{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
    const glm::vec3 key = (i == 0 || i == rings) ? glm::vec3(0.0f, dir.y, 0.0f) : dir;
    const float push = 1.0f - roughness * 0.5f + roughness * HashNoise(key * 10.0f, salt);
    glm::vec3 p = centre + dir * radii * push;
    p.y = std::max(p.y, 0.0f);
    return p;
  };
  for (int i = 0; i < rings; ++i) {
    for (int j = 0; j < sides; ++j) mesh.Quad(at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
  }
}

}  // namespace

PropModel MakeRock() {
  MeshData data;
  MeshBuilder mesh(data);
  mesh.SetPaint(Stone(51));
  Blob(mesh, {0.0f, 0.3f, 0.0f}, {0.7f, 0.5f, 0.6f}, 5, 7, 0.35f, 51);
  return FinishProp("rock", std::move(data));
}

PropModel MakeBoulder() {
  MeshData data;
  MeshBuilder mesh(data);
  mesh.SetPaint(Stone(53));
  Blob(mesh, {0.0f, 0.8f, 0.0f}, {1.6f, 1.3f, 1.4f}, 6, 8, 0.3f, 53);
  Blob(mesh, {1.2f, 0.3f, 0.8f}, {0.7f, 0.5f, 0.6f}, 4, 6, 0.35f, 54);
  return FinishProp("boulder", std::move(data));
}

PropModel MakeCaveMouth() {
  MeshData data;
  MeshBuilder mesh(data);
  // A hill of rock with a dark arched opening on its front, framed by fallen stones.
  mesh.SetPaint(Stone(61));
  Blob(mesh, {0.0f, 0.6f, -1.6f}, {3.4f, 3.0f, 2.4f}, 7, 10, 0.2f, 61);

  constexpr float kHalfWidth = 1.2f;
  constexpr float kShoulder = 1.5f;  // where the arch starts to curve
  std::vector<glm::vec2> arch{{kHalfWidth, 0.0f}};
  for (int i = 0; i <= 6; ++i) {
    const float a = kPi * static_cast<float>(i) / 6.0f;
    arch.emplace_back(kHalfWidth * std::cos(a), kShoulder + kHalfWidth * std::sin(a));
  }
  arch.emplace_back(-kHalfWidth, 0.0f);
  mesh.SetColor(Rgb(18, 16, 15));
  mesh.SetTransform(glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, 0.95f}));
  mesh.Extrude(arch, 0.1f);
  mesh.SetTransform(glm::mat4(1.0f));

  mesh.SetPaint(Stone(62));
  for (int i = 0; i <= 8; ++i) {
    const float a = kPi * static_cast<float>(i) / 8.0f;
    const glm::vec3 p{(kHalfWidth + 0.35f) * std::cos(a), kShoulder + (kHalfWidth + 0.35f) * std::sin(a), 0.9f};
    const float r = 0.5f + 0.2f * HashNoise(p, 63);
    Blob(mesh, p, {r, r * 0.9f, r * 0.8f}, 3, 5, 0.3f, 64 + static_cast<std::uint32_t>(i));
  }
  for (float side : {1.0f, -1.0f}) {
    Blob(mesh, {side * (kHalfWidth + 0.4f), 0.6f, 0.9f}, {0.55f, 0.8f, 0.6f}, 4, 6, 0.3f, side > 0 ? 71u : 72u);
  }
  return FinishProp("cave", std::move(data));
}

}  // namespace wr
