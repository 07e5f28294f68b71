// data/particles.json: each effect is read field by field, what an entry leaves out keeps the
// preset's default, a broken entry is refused naming the effect and the field, and the shipped
// file holds every effect the game plays.

#include <gtest/gtest.h>

#include <string>

#include "content/GameEffects.hpp"
#include "content/ParticleData.hpp"

namespace wr {
namespace {

// The spark entry names many fields and ripple only two, so the one document shows both a value
// being read and a value being left out. The "about" note is accepted as a field without any check
// on what it says.
TEST(ParticleData, AnEntrySetsWhatItNamesAndLeavesTheRestAtThePresetsDefaults) {
  const ParticlesLoad load = ParseParticles(nlohmann::json::parse(R"({"effects": {
    "spark": {"about": "a test spark", "shape": "sphere", "burst": 20, "burstInterval": 10, "lifeMin": 0.2,
              "lifeMax": 0.38, "gravity": -2, "colorStart": [1, 0.5, 0.25], "colorEnd": [0.5, 0.25, 0, 0],
              "additive": true, "flat": true, "loop": true, "duration": 0.38, "maxParticles": 48},
    "ripple": {"shape": "ring", "rate": 2.5}
  }})"));
  // An empty error means the document was accepted. The test stops here otherwise, because the
  // table read below would not describe the JSON above.
  ASSERT_EQ(load.error, "");
  ASSERT_EQ(load.data.effects.size(), 2u);
  const ParticlePreset* spark = load.data.Find("spark");
  // Find gives a null pointer for a name it does not hold, so the test must stop here before the
  // fields are read through it.
  ASSERT_NE(spark, nullptr);
  EXPECT_EQ(spark->shape, EmitShape::Sphere);
  EXPECT_EQ(spark->burst, 20);
  EXPECT_FLOAT_EQ(spark->lifeMax, 0.38f);
  EXPECT_FLOAT_EQ(spark->gravity, -2.0f);
  EXPECT_EQ(spark->colorStart, (Color{1, 0.5f, 0.25f, 1})) << "three channels are opaque";
  // A fourth channel is taken as written, even at 0: only a missing alpha becomes 1, as in
  // colorStart above.
  EXPECT_EQ(spark->colorEnd, (Color{0.5f, 0.25f, 0, 0}));
  EXPECT_TRUE(spark->additive && spark->flat && spark->loop);
  EXPECT_EQ(spark->maxParticles, 48);

  const ParticlePreset* ripple = load.data.Find("ripple");
  ASSERT_NE(ripple, nullptr);
  // A default-built preset supplies the expected values, so a changed default does not break the
  // comparisons with it.
  const ParticlePreset plain;
  EXPECT_EQ(ripple->shape, EmitShape::Ring);
  EXPECT_FLOAT_EQ(ripple->rate, 2.5f);
  EXPECT_FLOAT_EQ(ripple->spread, plain.spread);
  EXPECT_FLOAT_EQ(ripple->duration, plain.duration);
  EXPECT_EQ(ripple->maxParticles, plain.maxParticles);
  // These two defaults are pinned as false outright, not compared with the plain preset: an effect
  // neither loops nor adds its colours unless its entry says so.
  EXPECT_FALSE(ripple->loop || ripple->additive);
  EXPECT_EQ(load.data.Find("Ripple"), nullptr) << "names are matched exactly";
}

// The first half runs the check on the shipped file. The second takes one effect away and expects
// a refusal, which proves that the check can fail at all.
TEST(ParticleData, TheShippedFileHoldsEveryEffectTheGamePlays) {
  const ParticlesLoad load = LoadParticles();
  ASSERT_EQ(load.error, "");
  std::string error;
  EXPECT_TRUE(CheckGameEffects(load.data, error)) << error;

  // The loaded result is const, so the effect is removed from a copy.
  ParticleTable lacking = load.data;
  lacking.effects.erase(std::string(effect::kRunDust));
  EXPECT_FALSE(CheckGameEffects(lacking, error));
  // The whole message is compared, so it must name the missing effect. It also shows that a failed
  // check writes its reason into the string passed to it.
  EXPECT_EQ(error, "particles.json: effects: no effect \"runDust\", which the game plays");
}

// One refused document. The text has to be well-formed JSON, since the fault lies in its content
// and the test parses it before handing it on.
struct BrokenParticles {
  const char* json;
  // The complete error, compared character for character: rewording a message in the parser means
  // changing it here too.
  const char* message;
};

class ParticlesRefused : public ::testing::TestWithParam<BrokenParticles> {};

// Parsing the text and checking its content are separate steps. Malformed JSON would throw in the
// first one and never reach the comparison, so each case must get past it.
TEST_P(ParticlesRefused, NamesTheEffectAndTheField) {
  EXPECT_EQ(ParseParticles(nlohmann::json::parse(GetParam().json)).error, GetParam().message);
}

// Each entry has one fault, and many carry a valid rate so that they are not also refused for
// emitting nothing. A pair of limits is checked after defaults are filled in: with speedMin at 3
// and no speedMax, the error names speedMax, the field the entry never wrote, because its default
// is below 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParticlesRefused,
    ::testing::Values(
        BrokenParticles{"[]", "particles.json: expected an object"},
        BrokenParticles{"{}", "particles.json: effects: expected an object"},
        BrokenParticles{R"({"effects": {}, "colours": 1})",
                        "particles.json: colours: not a section the game knows (\"effects\")"},
        BrokenParticles{R"({"effects": {"puff": 3}})", "particles.json: effects.puff: expected an object"},
        BrokenParticles{
            R"({"effects": {"two words": {"rate": 1}}})",
            "particles.json: effects: \"two words\": expected a name of letters and digits, a letter first, "
            "at most 64"},
        // A misspelt field would otherwise leave its value at the default without a word.
        BrokenParticles{R"({"effects": {"puff": {"burst": 4, "sped": 2}}})",
                        "particles.json: effects.puff.sped: not a field of an effect"},
        BrokenParticles{R"({"effects": {"puff": {"burst": 1.5}}})",
                        "particles.json: effects.puff.burst: expected a whole number"},
        BrokenParticles{R"({"effects": {"puff": {"rate": "lots"}}})",
                        "particles.json: effects.puff.rate: expected a number"},
        BrokenParticles{R"({"effects": {"puff": {"rate": 5, "spread": 2}}})",
                        "particles.json: effects.puff.spread: expected a number from 0 to 1.5"},
        BrokenParticles{R"({"effects": {"puff": {"rate": 5, "maxParticles": 0}}})",
                        "particles.json: effects.puff.maxParticles: expected a whole number from 1 to 10000"},
        BrokenParticles{R"({"effects": {"puff": {"rate": 5, "loop": 1}}})",
                        "particles.json: effects.puff.loop: expected true or false"},
        BrokenParticles{R"({"effects": {"puff": {"rate": 5, "colorEnd": [1, 1, 2]}}})",
                        "particles.json: effects.puff.colorEnd: expected [r, g, b] or [r, g, b, a], each from 0 to 1"},
        BrokenParticles{
            R"({"effects": {"puff": {"rate": 5, "colorStart": [1, 1]}}})",
            "particles.json: effects.puff.colorStart: expected [r, g, b] or [r, g, b, a], each from 0 to 1"},
        BrokenParticles{R"({"effects": {"puff": {"rate": 5, "shape": "cube"}}})",
                        "particles.json: effects.puff.shape: expected \"cone\", \"sphere\" or \"ring\""},
        BrokenParticles{R"({"effects": {"puff": {"rate": 5, "lifeMin": 2, "lifeMax": 1}}})",
                        "particles.json: effects.puff.lifeMax: expected at least lifeMin (2)"},
        BrokenParticles{R"({"effects": {"puff": {"rate": 5, "speedMin": 3}}})",
                        "particles.json: effects.puff.speedMax: expected at least speedMin (3)"},
        BrokenParticles{R"({"effects": {"puff": {"about": "no rate, no burst"}}})",
                        "particles.json: effects.puff: emits nothing (give it a rate or a burst)"}));

}  // namespace
}  // namespace wr
