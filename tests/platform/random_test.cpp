// The game's one generator: pinned output, repeatability, ranges.

#include <climits>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Engine.hpp"
#include "platform/Random.hpp"

using namespace wr;

namespace {

// Reference values of splitmix64-seeded xoshiro256** computed outside this code base: any
// platform or library change that alters the stream fails here.
TEST(Random, PinnedStreamForKnownSeeds) {
  const Engine engine;  // the generator is the run's
  Random::Seed(1);
  EXPECT_EQ(Random::NextUInt64(), 0xb3f2af6d0fc710c5ull);
  EXPECT_EQ(Random::NextUInt64(), 0x853b559647364ceaull);
  EXPECT_EQ(Random::NextUInt64(), 0x92f89756082a4514ull);
  EXPECT_EQ(Random::NextUInt64(), 0x642e1c7bc266a3a7ull);
  Random::Seed(42);
  EXPECT_EQ(Random::NextUInt64(), 0x15780b2e0c2ec716ull);
  EXPECT_EQ(Random::NextUInt64(), 0x6104d9866d113a7eull);
}

TEST(Random, PinnedReductions) {
  const Engine engine;  // the generator is the run's
  Random::Seed(1);
  // 0xb3f2af6d0fc710c5 % 6 + 3 and (0x853b559647364cea >> 40) / (2^24 - 1).
  EXPECT_EQ(Random::Range(3, 9), static_cast<int>(0xb3f2af6d0fc710c5ull % 6) + 3);
  EXPECT_EQ(Random::value(), static_cast<float>(0x853b559647364ceaull >> 40) / 16777215.0f);
}

TEST(Random, SameSeedSameSequence) {
  const Engine engine;  // the generator is the run's
  auto draw = [](std::uint64_t seed) {
    Random::Seed(seed);
    std::vector<double> out;
    for (int i = 0; i < 200; ++i) {
      out.push_back(Random::Range(0, 1000));
      out.push_back(Random::Range(-5.0f, 5.0f));
      out.push_back(Random::value());
    }
    return out;
  };
  EXPECT_EQ(draw(1), draw(1));
  EXPECT_EQ(draw(99), draw(99));
  EXPECT_NE(draw(1), draw(2));
}

TEST(Random, StateCanBeSavedAndReplayed) {
  const Engine engine;  // the generator is the run's
  Random::Seed(5);
  Random::Range(0, 10);
  const Random::State saved = Random::GetState();
  const int a = Random::Range(0, 1000000);
  const float b = Random::value();
  Random::SetState(saved);
  EXPECT_EQ(Random::Range(0, 1000000), a);
  EXPECT_EQ(Random::value(), b);
}

TEST(Random, IntegerRangeIsHalfOpenAndCoversEveryValue) {
  const Engine engine;  // the generator is the run's
  Random::Seed(3);
  std::set<int> seen;
  for (int i = 0; i < 10000; ++i) {
    const int r = Random::Range(3, 9);  // the spin wheel's "3 to 8 inclusive"
    ASSERT_GE(r, 3);
    ASSERT_LE(r, 8);
    seen.insert(r);
  }
  EXPECT_EQ(seen.size(), 6u);
  for (int i = 0; i < 1000; ++i) {
    const int r = Random::Range(-3, 0);
    ASSERT_GE(r, -3);
    ASSERT_LT(r, 0);
    const int wide = Random::Range(INT_MIN, INT_MAX);
    ASSERT_LT(wide, INT_MAX);
  }
  EXPECT_EQ(Random::Range(0, 1), 0);
}

TEST(Random, IntegerRangeWithMaxNotAboveMinGivesMin) {
  const Engine engine;  // the generator is the run's
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(7, 2), 7);
  EXPECT_EQ(Random::Range(INT_MAX, INT_MIN), INT_MAX);
  // No draw is consumed for an empty range.
  Random::Seed(11);
  const Random::State before = Random::GetState();
  Random::Range(4, 4);
  EXPECT_EQ(Random::GetState(), before);
}

TEST(Random, FloatRangeIsInclusive) {
  const Engine engine;  // the generator is the run's
  Random::Seed(4);
  float lo = 1, hi = 0;
  for (int i = 0; i < 20000; ++i) {
    const float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    const float r = Random::Range(-2.5f, 7.25f);
    ASSERT_GE(r, -2.5f);
    ASSERT_LE(r, 7.25f);
    const float rev = Random::Range(5.0f, 1.0f);
    ASSERT_GE(rev, 1.0f);
    ASSERT_LE(rev, 5.0f);
  }
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
  EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

}  // namespace
