// Easing curves: values at and between keys, clamping outside, the presets and the data form.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationCurve.hpp"

namespace wr {
namespace {

TEST(AnimationCurve, PresetsMatchTheirClosedForms) {
  const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  const AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 1);
  for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f}) {
    EXPECT_NEAR(ease.Evaluate(t), 3 * t * t - 2 * t * t * t, 1e-6f) << t;  // smoothstep
    EXPECT_NEAR(line.Evaluate(t), t, 1e-6f) << t;
  }
  // A wheel's turn from 100 to 460 degrees over 4 s.
  const AnimationCurve spin = AnimationCurve::EaseInOut(0, 100, 4, 460);
  EXPECT_NEAR(spin.Evaluate(2), 280, 1e-4f);
}

TEST(AnimationCurve, HoldsTheEndValuesOutsideItsKeys) {
  const AnimationCurve c = AnimationCurve::Linear(1, 2, 3, 6);
  EXPECT_FLOAT_EQ(c.Evaluate(-5), 2);
  EXPECT_FLOAT_EQ(c.Evaluate(1), 2);
  EXPECT_FLOAT_EQ(c.Evaluate(3), 6);
  EXPECT_FLOAT_EQ(c.Evaluate(10), 6);
  EXPECT_FLOAT_EQ(c.Evaluate(NAN), 2);
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0);
  EXPECT_FLOAT_EQ(AnimationCurve({{0.5f, 7, 0, 0}}).Evaluate(0.9f), 7);
}

TEST(AnimationCurve, HermiteBetweenKeysUsesTheSlopesScaledByTheSpan) {
  // Three keys, the middle one with a slope: exact at the keys, the Hermite value between.
  AnimationCurve c({{2, 1, 0, 0}, {0, 0, 0, 1}, {1, 0.5f, 1, 1}});  // unordered on purpose
  EXPECT_FLOAT_EQ(c.Evaluate(0), 0);
  EXPECT_FLOAT_EQ(c.Evaluate(1), 0.5f);
  EXPECT_FLOAT_EQ(c.Evaluate(2), 1);
  // s = 0.5 on [0, 1]: h00*0 + h10*1*1 + h01*0.5 + h11*1*1 = 0.125 + 0.25 - 0.125
  EXPECT_NEAR(c.Evaluate(0.5f), 0.25f, 1e-6f);
  // s = 0.5 on [1, 2] with slopes 1 and 0: 0.5*0.5 + 0.125 + 0.5*1 + 0 = 0.875
  EXPECT_NEAR(c.Evaluate(1.5f), 0.875f, 1e-6f);
  c.AddKey({1.5f, 3, 0, 0});
  EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 3);
}

TEST(AnimationCurve, ReadsPresetsAndKeysFromDataAndNamesFaults) {
  AnimationCurve c;
  std::string error;
  ASSERT_TRUE(AnimationCurve::FromJson("EaseInOut", "curves[0]", c, error));
  EXPECT_NEAR(c.Evaluate(0.25f), 0.15625f, 1e-6f);
  ASSERT_TRUE(AnimationCurve::FromJson(nlohmann::json::parse(R"({"keys": [{"time": 0, "value": 0, "outTangent": 2},
                                                                            {"time": 1, "value": 1}]})"),
                                       "curves[1]", c, error))
      << error;
  EXPECT_EQ(c.keys().size(), 2u);
  EXPECT_FALSE(AnimationCurve::FromJson("Bounce", "curves[2]", c, error));
  EXPECT_NE(error.find("curves[2]: expected \"EaseInOut\""), std::string::npos);
  EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse(R"({"keys": [{"time": 0}]})"), "curves[3]", c, error));
  EXPECT_EQ(error, "curves[3].keys[0].value: expected a number");
}

}  // namespace
}  // namespace wr
