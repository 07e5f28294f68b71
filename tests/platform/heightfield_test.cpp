// HeightField: bilinear sampling between grid points, normals, the emitted mesh, validation.

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/HeightField.hpp"

namespace wr {
namespace {

// 3 x 3 samples, 1 m apart, corner at (10, 5, 20). Rows are z.
HeightField Small() {
  HeightField f;
  f.size = 2.0f;
  f.resolution = 3;
  f.origin = {10.0f, 5.0f, 20.0f};
  f.heights = {0, 1, 2,   // z = 20
               2, 4, 8,   // z = 21
               4, 4, 0};  // z = 22
  return f;
}

TEST(NavHeightField, SamplesBilinearlyBetweenGridPoints) {
  const HeightField f = Small();
  ASSERT_TRUE(f.Validate().ok) << f.Validate().message;
  struct Case {
    float x, z, expected;
  };
  const Case cases[] = {
      {10.0f, 20.0f, 5.0f},     // grid point (0, 0)
      {11.0f, 21.0f, 9.0f},     // grid point (1, 1)
      {12.0f, 22.0f, 5.0f},     // far corner
      {10.25f, 20.0f, 5.25f},   // along the first row
      {10.5f, 20.5f, 6.75f},    // centre of the first cell: (0 + 1 + 2 + 4) / 4
      {11.5f, 21.5f, 9.0f},     // centre of the last cell: (4 + 8 + 4 + 0) / 4
      {10.5f, 20.75f, 7.375f},  // rows blend 0.5 and 3 at 3/4
      {9.0f, 19.0f, 5.0f},      // outside: clamped to the corner
      {13.0f, 20.5f, 10.0f},    // outside in x: the edge column, 2 .. 8 halfway
      {10.5f, 30.0f, 9.0f},     // outside in z: the last row, 4 .. 4
  };
  for (const Case& c : cases) {
    EXPECT_EQ(f.SampleHeight(c.x, c.z), c.expected) << "at x " << c.x << ", z " << c.z;
  }
}

TEST(NavHeightField, NormalOfASlopeAndAFlat) {
  HeightField slope = HeightField::Flat(4.0f, 5, {0, 0, 0});
  for (int z = 0; z < 5; ++z)
    for (int x = 0; x < 5; ++x) slope.heights[z * 5 + x] = 0.5f * static_cast<float>(x);
  const glm::vec3 n = slope.Normal(1.3f, 2.7f);
  const glm::vec3 expected = glm::normalize(glm::vec3(-0.5f, 1.0f, 0.0f));
  EXPECT_NEAR(n.x, expected.x, 1e-6f);
  EXPECT_NEAR(n.y, expected.y, 1e-6f);
  EXPECT_NEAR(n.z, expected.z, 1e-6f);
  const glm::vec3 up = HeightField::Flat(4.0f, 5).Normal(2.0f, 2.0f);
  EXPECT_EQ(up, glm::vec3(0.0f, 1.0f, 0.0f));
}

TEST(NavHeightField, AppendsAnUpwardMeshAfterWhatIsThere) {
  const HeightField f = Small();
  std::vector<glm::vec3> verts(2, glm::vec3(-1.0f));
  std::vector<std::uint32_t> idx{0, 1, 0};
  f.AppendTriangles(verts, idx);
  ASSERT_EQ(verts.size(), 2u + 9u);
  ASSERT_EQ(idx.size(), 3u + 8u * 3u);
  EXPECT_EQ(verts[2 + 5], glm::vec3(12.0f, 13.0f, 21.0f));  // sample (2, 1) = 8 m
  for (std::size_t t = 3; t < idx.size(); t += 3) {
    for (int k = 0; k < 3; ++k) EXPECT_GE(idx[t + k], 2u);
    const glm::vec3 a = verts[idx[t]], b = verts[idx[t + 1]], c = verts[idx[t + 2]];
    EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f) << "triangle " << t / 3 << " faces down";
  }
}

TEST(NavHeightField, ValidationNamesEachFault) {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  constexpr float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    std::function<void(HeightField&)> spoil;
    const char* message;  // expected part of the message; null when valid
  };
  const Case cases[] = {
      {"valid", [](HeightField&) {}, nullptr},
      {"resolution 1", [](HeightField& f) { f.resolution = 1; f.heights = {0}; }, "resolution 1 is below 2"},
      {"resolution 0", [](HeightField& f) { f.resolution = 0; f.heights.clear(); }, "resolution 0 is below 2"},
      {"zero size", [](HeightField& f) { f.size = 0; }, "size 0 m is not a positive"},
      {"negative size", [](HeightField& f) { f.size = -5; }, "size -5 m is not a positive"},
      {"NaN size", [](HeightField& f) { f.size = nan; }, "is not a positive finite length"},
      {"too few samples", [](HeightField& f) { f.heights.pop_back(); }, "holds 8 samples but resolution 3 needs 9"},
      {"too many samples", [](HeightField& f) { f.heights.push_back(0); }, "holds 10 samples"},
      {"NaN height", [](HeightField& f) { f.heights[4] = nan; }, "sample 4 (x 1, z 1) is not finite"},
      {"infinite height", [](HeightField& f) { f.heights[8] = -inf; }, "sample 8 (x 2, z 2) is not finite"},
      {"NaN origin", [](HeightField& f) { f.origin.y = nan; }, "origin is not finite"},
  };
  for (const Case& c : cases) {
    HeightField f = Small();
    c.spoil(f);
    const NavStatus st = f.Validate();
    if (!c.message) {
      EXPECT_TRUE(st.ok) << c.name << ": " << st.message;
      continue;
    }
    EXPECT_FALSE(st.ok) << c.name;
    EXPECT_NE(st.message.find(c.message), std::string::npos) << c.name << ": got \"" << st.message << "\"";
  }
  // A field with the wrong shape is never read out of bounds.
  HeightField broken = Small();
  broken.heights.resize(2);
  EXPECT_EQ(broken.SampleHeight(11.0f, 21.0f), 5.0f);
}

}  // namespace
}  // namespace wr
