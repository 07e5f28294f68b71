// Every model the library builds is well formed, sized like its animal, and unlike the others.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "content/models/CreatureFeatures.hpp"
#include "content/models/ModelLibrary.hpp"
#include "content/models/Skinning.hpp"

namespace wr {
namespace {

// Faults a renderer would trip over: out-of-range indices, broken normals, NaNs, bad bones.
void ExpectWellFormed(const MeshData& mesh, std::size_t boneCount, const std::string& what) {
  ASSERT_FALSE(mesh.vertices.empty()) << what;
  ASSERT_FALSE(mesh.indices.empty()) << what;
  EXPECT_EQ(mesh.indices.size() % 3, 0u) << what;
  for (std::uint32_t i : mesh.indices) {
    ASSERT_LT(i, mesh.vertices.size()) << what;
  }
  for (const MeshVertex& v : mesh.vertices) {
    ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.position.z)) << what;
    ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << what;
    for (int c = 0; c < 4; ++c) ASSERT_TRUE(v.color[c] >= 0.0f && v.color[c] <= 1.0f) << what;
    ASSERT_LT(v.bone, boneCount == 0 ? 1u : boneCount) << what;
  }
  // Each triangle faces the way its normal says (counter-clockwise seen from outside).
  for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
    const MeshVertex& a = mesh.vertices[mesh.indices[t]];
    const MeshVertex& b = mesh.vertices[mesh.indices[t + 1]];
    const MeshVertex& c = mesh.vertices[mesh.indices[t + 2]];
    const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::length(n) < 1e-9f) continue;
    ASSERT_GT(glm::dot(n, a.normal), 0.0f) << what << " triangle " << t / 3;
  }
}

TEST(ModelLibrary, EveryCreatureIsWellFormed) {
  ASSERT_GE(ModelLibrary::CreatureNames().size(), 12u);
  for (const std::string& name : ModelLibrary::CreatureNames()) {
    SCOPED_TRACE(name);
    const CreatureModel* m = ModelLibrary::Creature(name);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->kind, name);
    const auto& bones = m->skeleton.bones;
    ASSERT_FALSE(bones.empty());
    ASSERT_LT(bones.size(), 65536u);
    ExpectWellFormed(m->mesh, bones.size(), name);
    std::set<std::string> names;
    for (std::size_t i = 0; i < bones.size(); ++i) {
      EXPECT_LT(bones[i].parent, static_cast<int>(i)) << bones[i].name << " comes before its parent";
      EXPECT_TRUE(names.insert(bones[i].name).second) << "two bones named " << bones[i].name;
      EXPECT_EQ(bones[i].restRotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    EXPECT_EQ(bones[0].parent, -1);
    // The rig points at real bones, and every model has what the poser needs most.
    const CreatureRig& r = m->rig;
    for (int b : {r.root, r.body, r.neck, r.head, r.jaw}) {
      ASSERT_GE(b, 0);
      ASSERT_LT(b, static_cast<int>(bones.size()));
    }
    for (int b : r.legUpper) EXPECT_LT(b, static_cast<int>(bones.size()));
    EXPECT_GE(r.legUpper[CreatureRig::kBackLeft], 0);
    EXPECT_GE(r.legUpper[CreatureRig::kBackRight], 0);
    EXPECT_EQ(m->winged, r.wingTip[0] >= 0 && r.wingTip[1] >= 0);
    // Standing at rest the model is on the ground, not under it or floating.
    EXPECT_NEAR(m->groundOffset, 0.0f, 0.02f);
    EXPECT_GT(m->grazePitch, -2.5f);
    EXPECT_LT(m->grazePitch, 0.0f);
  }
}

TEST(ModelLibrary, EveryPropIsWellFormed) {
  for (const char* kind : {"tree_acacia", "tree_baobab", "tree_palm", "grass_tuft", "rock", "boulder",
                           "cave", "hut", "bridge", "cage", "coin"}) {
    SCOPED_TRACE(kind);
    const PropModel* p = ModelLibrary::Prop(kind);
    ASSERT_NE(p, nullptr);
    ExpectWellFormed(p->mesh, 0, kind);
    EXPECT_GT(p->size.x, 0.05f);
    EXPECT_GT(p->size.y, 0.05f);
  }
}

TEST(ModelLibrary, UnknownKindsAreNamedInTheMessage) {
  EXPECT_EQ(ModelLibrary::Creature("lino"), nullptr);
  EXPECT_EQ(ModelLibrary::Prop("Tree_Acacia"), nullptr) << "kind names are case-sensitive";
  const std::string message = ModelLibrary::UnknownCreatureMessage("lino");
  EXPECT_NE(message.find("'lino'"), std::string::npos) << message;
  EXPECT_NE(message.find("lion"), std::string::npos) << message;
  EXPECT_EQ(ModelLibrary::Creature("lion"), ModelLibrary::Creature("lion")) << "built once, shared";
}

// Shoulder heights and lengths within real-world bounds, in metres.
TEST(ModelLibrary, SizesAreThoseOfTheRealAnimals) {
  struct Expect {
    const char* kind;
    float minShoulder, maxShoulder;  // withers
    float minLength, maxLength;      // nose to tail tip, as the box sees it
  };
  const Expect table[] = {
      {"lion", 0.95f, 1.25f, 2.2f, 3.4f},    {"lioness", 0.8f, 1.0f, 2.0f, 3.0f},
      {"cub", 0.3f, 0.55f, 0.8f, 1.4f},      {"dragon", 1.1f, 1.8f, 4.0f, 7.0f},
      {"zebra", 1.2f, 1.5f, 2.0f, 3.2f},     {"buffalo", 1.3f, 1.7f, 2.4f, 3.6f},
      {"antelope", 0.75f, 1.0f, 1.2f, 2.0f}, {"hyena", 0.7f, 0.9f, 1.3f, 2.0f},
      {"warthog", 0.6f, 0.85f, 1.1f, 1.9f},  {"rabbit", 0.15f, 0.3f, 0.35f, 0.65f},
      {"chicken", 0.25f, 0.45f, 0.3f, 0.6f}, {"goat", 0.6f, 0.85f, 1.0f, 1.7f},
  };
  for (const Expect& e : table) {
    SCOPED_TRACE(e.kind);
    const CreatureModel* m = ModelLibrary::Creature(e.kind);
    ASSERT_NE(m, nullptr);
    EXPECT_GE(m->shoulderHeight, e.minShoulder);
    EXPECT_LE(m->shoulderHeight, e.maxShoulder);
    EXPECT_GE(m->size.z, e.minLength);
    EXPECT_LE(m->size.z, e.maxLength);
    EXPECT_GE(m->size.y, m->shoulderHeight * 0.95f) << "nothing stands taller than its own shoulders";
  }
  EXPECT_GT(ModelLibrary::Prop("tree_acacia")->size.y, 3.0f);
  EXPECT_GT(ModelLibrary::Prop("hut")->size.x, 3.0f);
  EXPECT_GT(ModelLibrary::Prop("bridge")->size.z, 16.0f) << "spans the river";
  EXPECT_LT(ModelLibrary::Prop("coin")->size.x, 1.0f);
}

// Tell-apart-at-a-glance, measured: every pair of kinds differs clearly in the shape of its
// box or in its overall colour.
TEST(ModelLibrary, KindsDifferInSilhouetteOrColour) {
  struct Look {
    std::string kind;
    glm::vec3 size;
    glm::vec3 colour;
  };
  std::vector<Look> looks;
  for (const std::string& name : ModelLibrary::CreatureNames()) {
    const CreatureModel* m = ModelLibrary::Creature(name);
    glm::vec3 sum{0.0f};
    for (const MeshVertex& v : m->mesh.vertices) sum += glm::vec3(v.color);
    looks.push_back({name, m->size, sum / static_cast<float>(m->mesh.vertices.size())});
  }
  for (std::size_t i = 0; i < looks.size(); ++i) {
    for (std::size_t j = i + 1; j < looks.size(); ++j) {
      const Look& a = looks[i];
      const Look& b = looks[j];
      const glm::vec3 ratio = glm::abs(a.size - b.size) / glm::max(a.size, b.size);
      const float shape = std::max({ratio.x, ratio.y, ratio.z});
      const float colour = glm::length(a.colour - b.colour);
      EXPECT_TRUE(shape > 0.12f || colour > 0.12f)
          << a.kind << " and " << b.kind << " look alike: shape " << shape << ", colour " << colour;
    }
  }
  // The family: the lion's mane makes him broader than his mate; the cub is far smaller.
  const CreatureModel& lion = *ModelLibrary::Creature("lion");
  const CreatureModel& lioness = *ModelLibrary::Creature("lioness");
  const CreatureModel& cub = *ModelLibrary::Creature("cub");
  EXPECT_GT(lion.size.x, lioness.size.x * 1.2f);
  EXPECT_LT(cub.size.y, lioness.size.y * 0.6f);
  // A cub's head is large for its body.
  const auto headShare = [](const CreatureModel& m) {
    return m.size.y / m.shoulderHeight;
  };
  EXPECT_GT(headShare(cub), headShare(lioness));
}

// The spot colour a plan file gives, in the linear light the mesh holds.
glm::vec3 SpotColour(const std::string& kind) {
  std::ifstream in(std::filesystem::path(WR_SOURCE_DATA_DIR) / "models" / (kind + ".json"));
  const std::string hex = nlohmann::json::parse(in).at("pattern").at("colour").get<std::string>();
  glm::vec3 c;
  for (int i = 0; i < 3; ++i) c[i] = std::pow(static_cast<float>(std::stoi(hex.substr(1 + 2 * i, 2), nullptr, 16)) / 255.0f, 2.2f);
  return c;
}

// Coats are painted a face at a time, so a face much longer than it is wide carries a spot
// along its whole length as a band. The spotted kinds keep the spotted faces of their long
// heads and necks about as long as wide, and their heads do carry spots.
TEST(ModelLibrary, SpotsOnLongFacesStaySpots) {
  for (const char* kind : {"hyena", "goat", "cub"}) {
    const CreatureModel& m = *ModelLibrary::Creature(kind);
    const glm::vec3 spot = SpotColour(kind);
    const auto& v = m.mesh.vertices;
    const auto& idx = m.mesh.indices;
    int onHead = 0;
    float worst = 0.0f;
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
      const MeshVertex* corner[3] = {&v[idx[t]], &v[idx[t + 1]], &v[idx[t + 2]]};
      const int bone = corner[0]->bone;
      if ((bone != m.rig.head && bone != m.rig.neck) || glm::length(glm::vec3(corner[0]->color) - spot) > 1e-4f) continue;
      onHead += bone == m.rig.head ? 1 : 0;
      float longest = 0.0f, shortest = 1e9f;
      for (int e = 0; e < 3; ++e) {
        const float len = glm::length(corner[e]->position - corner[(e + 1) % 3]->position);
        longest = std::max(longest, len);
        shortest = std::min(shortest, len);
      }
      worst = std::max(worst, longest / std::max(shortest, 1e-6f));
    }
    EXPECT_GT(onHead, 3) << kind << ": no spots on the head";
    EXPECT_LT(worst, 3.0f) << kind << ": a spot is a band " << worst << " times longer than wide";
  }
}

// Spots sampled finely across a flank are round patches about their size across, covering
// about their share: neither speckle (a colour per point) nor bands (a spot drawn along a line).
TEST(CoatPatterns, SpotsAreRoundPatchesCoveringTheirShare) {
  constexpr float kSize = 0.15f, kShare = 0.3f, kStep = 0.01f;
  const glm::vec4 base{1, 1, 1, 1}, spot{0, 0, 0, 1};
  const Paint paint = features::Spots(base, spot, base, kShare, 7, kSize);
  constexpr int kN = 300;  // three metres square
  int covered = 0, runs = 0, runLength = 0, longest = 0, run = 0;
  for (int axis = 0; axis < 2; ++axis) {
    for (int i = 0; i < kN; ++i) {
      for (int j = 0; j <= kN; ++j) {
        const glm::vec2 uv = axis == 0 ? glm::vec2(j, i) : glm::vec2(i, j);
        const bool on = j < kN && paint(glm::vec3(uv * kStep, 0.37f), {0, 0, 1}) == spot;
        if (on) {
          ++run;
          covered += axis == 0 ? 1 : 0;
          continue;
        }
        if (run > 0) {
          ++runs;
          runLength += run;
          longest = std::max(longest, run);
        }
        run = 0;
      }
    }
  }
  const float share = static_cast<float>(covered) / (kN * kN);
  EXPECT_NEAR(share, kShare, 0.1f);
  ASSERT_GT(runs, 0);
  const float meanRun = static_cast<float>(runLength) / static_cast<float>(runs) * kStep;
  EXPECT_GT(meanRun, 0.3f * kSize) << "spots are speckles";
  // Two or three spots may run together; a band would cross the whole square.
  EXPECT_LT(static_cast<float>(longest) * kStep, 4.0f * kSize) << "spots run on as bands";
}

}  // namespace
}  // namespace wr
