// Every objective level of the career can be lost to its own countdown: it starts from the
// level's time when the cut scene ends, counts down while the lion waits out of harm's way,
// and at zero the play ends as a time-out that pays the consolation and keeps the progress.
// The clock is wound on to its last seconds after a stretch of real counting: the time-out
// path is the same for every length, and the full lengths would cost minutes of the suite.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "content/animals/AnimalData.hpp"
#include "content/gameplay/WorldData.hpp"
#include "content/levels/LevelCatalog.hpp"
#include "content/levels/LevelData.hpp"
#include "platform/WallClock.hpp"

#include "ScriptRunner.hpp"

namespace wr {
namespace {

const HeightField& Ground() {
  static const HeightField heights = MakeWorldHeights(GameWorld());
  return heights;
}

// A dry place as far as can be from every animal that hunts, where an idle lion waits.
glm::vec2 OutOfHarmsWay(const LevelData& d) {
  const WorldData& w = GameWorld();
  glm::vec2 best{0, 0};
  float bestGap = -1;
  for (float x = -240; x <= 240; x += 20)
    for (float z = -240; z <= 240; z += 20) {
      if (std::abs(x - w.RiverCentreX(z)) < 30) continue;
      float gap = 1e9f;
      for (const LevelAnimal& a : d.animals) {
        const AnimalKind* kind = GameAnimals().Find(a.animal);
        if (a.wild.value_or(kind->wild)) gap = std::min(gap, glm::length(glm::vec2(a.at.x - x, a.at.z - z)));
      }
      if (gap > bestGap) bestGap = gap, best = {x, z};
    }
  return best;
}

std::string TimeOutScript(const LevelData& d) {
  const int n = d.number;
  const float t = d.LevelTime;
  const glm::vec2 safe = OutOfHarmsWay(d);
  std::ostringstream s;
  s << "pref set int ModeToPlay 0\n"
    << "pref set int lvlunlock " << n << "\n"
    << "set static MainMenu.levelNumber " << n << "\n"
    << "load 2\n"
    << "until static TimeManager.IstimeStart == true within 12\n"
    << "expect static TimeManager.TotalTime > " << t - 1 << "\n"
    << "expect static TimeManager.TotalTime <= " << t << "\n"
    << "teleport **/lion " << safe.x << " " << Ground().SampleHeight(safe.x, safe.y) + 0.5f << " " << safe.y << "\n"
    << "run 10\n"
    << "expect static TimeManager.TotalTime < " << t - 9 << "\n"
    << "expect static TimeManager.TotalTime > " << t - 11 << "\n"
    << "expect static TimeManager.IstimeStart == true\n"
    << "set static TimeManager.TotalTime 4\n"
    << "run 2\n"
    << "expect static TimeManager.IstimeStart == true\n"
    << "until static TimeManager.IstimeStart == false within 3\n"
    << "expect static TimeManager.TotalTime == 0\n"
    << "expect field Gameplay IsCompleted == false\n"
    << "expect text **/LevelFailedPanel/Title == \"TIME's UP ! Try Again !\"\n"
    << "until active **/LevelFailedPanel == true within 8\n"
    << "expect text **/LevelFailedPanel/Reward == \"50\"\n"
    << "expect pref lvlunlock == " << n << "\n";
  return s.str();
}

class CareerCountdown : public ::testing::TestWithParam<int> {};

TEST_P(CareerCountdown, RunsOutAndFailsTheLevel) {
  LevelLoad load = LoadLevelFile(GetParam());
  ASSERT_EQ(load.error, "");
  const std::string script = TimeOutScript(load.data);
  const test::ScriptOutcome o = test::RunScript(script);
  EXPECT_EQ(o.status, 0) << o.err << "\n" << script;
}

INSTANTIATE_TEST_SUITE_P(Levels, CareerCountdown, ::testing::Range(9, kCareerLevelCount + 1),
                         [](const auto& level) { return "Level" + std::to_string(level.param); });

}  // namespace
}  // namespace wr
