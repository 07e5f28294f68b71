// The autoplay bot's rules that need no running game: target choice, the eat and drink
// thresholds, path following past corners, the stick through the camera's view, and the
// --autoplay options.
#include <gtest/gtest.h>

#include "app/Options.hpp"
#include "bot/BotDecisions.hpp"
#include "bot/BotHands.hpp"
#include "bot/BotPath.hpp"
#include "bot/BotSkill.hpp"

namespace wr {
namespace {

TEST(BotDecisions, ChoosesTheCheapestTargetItMaySee) {
  const std::vector<TargetCandidate> herd = {
      {{30, 0, 0}, "Deer", 60, false, true},     // near, but it runs
      {{50, 0, 0}, "Hyena", 80, true, true},     // farther, comes to fight
      {{5, 0, 0}, "Buffalo", 150, true, false},  // nearest, but out of view
      {{70, 0, 0}, "Buffalo", 150, true, true},
  };
  struct Case {
    const char* what;
    std::string wanted;
    int expected;
  };
  const Case cases[] = {
      {"any kind: the fighter beats the runner despite the walk", "", 1},
      {"a named kind: only that kind, and only one in view", "Buffalo", 3},
      {"a kind nobody is: none", "Zebra", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseTarget(herd, {0, 0, 0}, c.wanted), c.expected) << c.what;
  EXPECT_EQ(ChooseTarget({}, {0, 0, 0}, ""), -1);
  // Ties go to the first, so a run repeats.
  EXPECT_EQ(ChooseTarget({{{10, 0, 0}, "Wolf", 50, true, true}, {{-10, 0, 0}, "Wolf", 50, true, true}}, {0, 0, 0}, ""), 0);
  // Dead targets are never chosen.
  EXPECT_EQ(ChooseTarget({{{10, 0, 0}, "Wolf", 0, true, true}}, {0, 0, 0}, ""), -1);
}

TEST(BotDecisions, EatsWhenHurtAndDrinksWhenTiredOnlyWithinReach) {
  const NeedThresholds t;
  struct Case {
    float value, max, distance;
    bool eat, drink;
  };
  const Case cases[] = {
      {100, 100, 5, false, false},                          // full: neither
      {t.eatBelowHealth * 100 - 1, 100, 5, true, false},   // just under the eat line, near
      {t.eatBelowHealth * 100 + 1, 100, 5, false, false},  // just over it
      {10, 100, t.eatReach + 1, false, true},              // hurt, but the meal is too far; water is not
      {t.drinkBelowStamina * 100 - 1, 100, 5, true, true},
      {10, 100, t.drinkReach + 1, false, false},
      {10, 0, 5, false, false},                            // no bar at all
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WantsToEat(c.value, c.max, c.distance, t), c.eat) << c.value << "/" << c.max << " at " << c.distance;
    EXPECT_EQ(WantsToDrink(c.value, c.max, c.distance, t), c.drink) << c.value << "/" << c.max << " at " << c.distance;
  }
}

TEST(BotDecisions, OnceOffForWaterItKeepsGoingUntilRested) {
  const NeedThresholds t;
  const float between = (t.drinkBelowStamina + t.drinkUntilStamina) * 50;  // won back on the walk there
  struct Case {
    float stamina;
    bool going, drink;
  };
  for (const Case c : {Case{between, false, false}, Case{between, true, true},
                       Case{t.drinkUntilStamina * 100 + 1, true, false}}) {
    EXPECT_EQ(WantsToDrink(c.stamina, 100, 5, t, c.going), c.drink) << c.stamina << (c.going ? " going" : "");
  }
  EXPECT_FALSE(WantsToDrink(10, 100, t.drinkReach + 1, t, true));  // water out of reach even so
}

TEST(BotPath, FollowsPastACornerItOvershoots) {
  BotPathFollower f;
  f.SetPath({{10, 0, 0}, {10, 0, 10}, {0, 0, 10}});
  EXPECT_EQ(f.Aim({0, 0, 0}), glm::vec3(10, 0, 0));
  // At a run the creature sweeps wide of the corner, past the line of the next leg: on to it.
  EXPECT_EQ(f.Aim({12, 0, 3}), glm::vec3(10, 0, 10));
  EXPECT_NEAR(f.Remaining({12, 0, 3}), glm::distance(glm::vec3(12, 0, 3), glm::vec3(10, 0, 10)) + 10, 1e-3f);
  // Near the second corner: on to the goal, which it keeps aiming at to the end.
  EXPECT_EQ(f.Aim({10.5f, 0, 9.5f}), glm::vec3(0, 0, 10));
  EXPECT_EQ(f.Aim({0.2f, 0, 10}), glm::vec3(0, 0, 10));
  EXPECT_FALSE(f.empty());
}

TEST(BotHands, TheStickFollowsTheCameraView) {
  struct Case {
    glm::vec3 want, view;
    glm::vec2 stick;
  };
  const Case cases[] = {
      {{0, 0, 1}, {0, 0, 1}, {0, 1}},     // ahead is up
      {{1, 0, 0}, {0, 0, 1}, {1, 0}},     // the camera's right is right
      {{0, 0, 1}, {1, 0, 0}, {-1, 0}},    // looking east, north is to the left
      {{0, 0, -1}, {0, 0, 1}, {0, -1}},   // behind is down
      {{0, 0, 0}, {0, 0, 1}, {0, 0}},     // nowhere: centred
  };
  for (const Case& c : cases) {
    const glm::vec2 s = StickFor(c.want, c.view, 1.0f);
    EXPECT_NEAR(s.x, c.stick.x, 1e-5f);
    EXPECT_NEAR(s.y, c.stick.y, 1e-5f);
  }
  EXPECT_NEAR(StickFor({0, 0, 5}, {0, 0, 1}, 0.5f).y, 0.5f, 1e-5f);  // the push, not the distance
}

TEST(BotOptions, AutoplayAndSkillAreParsed) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    int first, last;
    bool free;
    std::string skill;
  };
  const Case cases[] = {
      {{"--autoplay", "career"}, true, 0, 0, false, "expert"},
      {{"--autoplay", "career:3"}, true, 3, 3, false, "expert"},
      {{"--autoplay", "career:2-8", "--bot-skill", "human"}, true, 2, 8, false, "human"},
      {{"--autoplay", "free"}, true, 0, 0, true, "expert"},
      {{"--autoplay", "career:8-2"}, false, 0, 0, false, ""},
      {{"--autoplay", "career:0"}, false, 0, 0, false, ""},
      {{"--autoplay", "career:21"}, false, 0, 0, false, ""},
      {{"--autoplay", "levels"}, false, 0, 0, false, ""},
      {{"--bot-skill", "god"}, false, 0, 0, false, ""},
      {{"--autoplay", "free", "--script", "x.wrs"}, false, 0, 0, false, ""},
  };
  for (const Case& c : cases) {
    const ParsedOptions p = ParseOptions(c.args);
    EXPECT_EQ(p.error.empty(), c.ok) << c.args[0] << " " << c.args[1] << ": " << p.error;
    if (!c.ok || !p.error.empty()) continue;
    EXPECT_TRUE(p.options.autoplay.requested);
    EXPECT_EQ(p.options.autoplay.firstLevel, c.first);
    EXPECT_EQ(p.options.autoplay.lastLevel, c.last);
    EXPECT_EQ(p.options.autoplay.freeMode, c.free);
    EXPECT_EQ(p.options.autoplay.skill, c.skill);
  }
  EXPECT_TRUE(BotSkill::Named("human")->onScreenOnly);
  EXPECT_FALSE(BotSkill::Named("expert")->onScreenOnly);
  EXPECT_FALSE(BotSkill::Named("god"));
}

}  // namespace
}  // namespace wr
