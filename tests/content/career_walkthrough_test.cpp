// Each level of the career from 9 on can be won by the lion: its tasks are done in their order,
// with real fights. Teleports stand in for the walking between places (the distances are the
// level designer's to weigh against the countdown), and each animal to be killed is set in
// front of the lion as a player would turn to face it. The kills, the bridge, the triggers
// and the companion are the level's own; the level completes and the progress moves on. The
// finale's completion ends the career: no Next button, progress 21, every star in the list.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "content/animals/AnimalData.hpp"
#include "content/gameplay/WorldData.hpp"
#include "content/levels/LevelCatalog.hpp"
#include "content/levels/LevelData.hpp"
#include "platform/WallClock.hpp"

#include "ScriptRunner.hpp"

namespace wr {
namespace {

constexpr float kPi = 3.14159265f;

const HeightField& WalkGround() {
  static const HeightField heights = MakeWorldHeights(GameWorld());
  return heights;
}

// Writes the walk-through of one level as console lines.
class Walkthrough {
 public:
  explicit Walkthrough(const LevelData& d) : d_(d), level_("Gameplay/Level" + std::to_string(d.number)) {
    const float yaw = d.spawn.yaw * kPi / 180;
    facing_ = {std::sin(yaw), std::cos(yaw)};  // the lion is never turned: it keeps its spawn's facing
  }

  std::string Script() {
    const int n = d_.number;
    s_ << "pref set int ModeToPlay 0\npref set int lvlunlock " << n << "\nset static MainMenu.levelNumber " << n
       << "\nload 2\nuntil static TimeManager.IstimeStart == true within 12\n";
    WalkToTheFirstPlace();
    Kills();
    if (d_.bridge) Bridge();
    if (d_.FirstTrigger) FirstTrigger();
    if (d_.SecondTrigger) Den();
    s_ << "until field Gameplay IsCompleted == true within 3\n"
       << "print static TimeManager.TotalTime\n"
       << "run 7\nexpect pref lvlunlock == " << n + 1 << "\n";
    return s_.str();
  }

 private:
  void At(const std::string& path, glm::vec2 p) {
    s_ << "teleport " << path << " " << p.x << " " << WalkGround().SampleHeight(p.x, p.y) + 0.5f << " " << p.y << "\n";
  }
  void Lion(glm::vec2 p) { At("**/lion", p); }

  // Strikes until `dead` holds: claws with a fire breath between, the target kept in front.
  void Fight(const std::string& target, glm::vec2 at, float health, const std::string& dead, bool keepInFront) {
    Lion(at - facing_ * 2.6f);
    const int strikes = static_cast<int>(std::ceil(health / 25.0f)) + 4;
    for (int i = 0; i < strikes; ++i) {
      if (keepInFront) At(target, at);
      // Through the HUD's forwards, which do nothing once the level has taken the controls away.
      s_ << "call **/HUD " << (i % 4 == 2 ? "FireAttack" : "ClawAttack") << "\nrun " << (i % 4 == 2 ? 2.6 : 1.2) << "\n";
    }
    s_ << "until " << dead << " within 2\nexpect " << dead << "\nprint field **/lion HitPoints\n";
  }

  // The first leg on foot: the level starts the lion facing its first objective, so holding the
  // stick forward takes it there unless something on the way stops it.
  void WalkToTheFirstPlace() {
    glm::vec2 first = FirstPlace();
    const float metres = glm::length(first - glm::vec2(d_.spawn.x, d_.spawn.z)) - 15.0f;
    if (metres <= 0) return;
    s_ << "axis Vertical 1\nuntil field **/lion travelled > " << metres << " within " << metres / 2 + 20
       << "\naxis Vertical 0\nrun 0.5\nprint static TimeManager.TotalTime\nprint field **/lion HitPoints\n";
  }
  glm::vec2 FirstPlace() const {
    if (!d_.EnemyNameTokill.empty())
      for (const LevelAnimal& a : d_.animals)
        if (a.animal == d_.EnemyNameTokill) return {a.at.x, a.at.z};
    if (!d_.huts.empty()) return {d_.huts.front().at.x, d_.huts.front().at.z};
    if (d_.bridge) return {GameWorld().RiverCentreX(GameWorld().bridgeZ), GameWorld().bridgeZ};
    if (d_.FirstTrigger) return {d_.FirstTrigger->x, d_.FirstTrigger->z};
    for (const LevelAnimal& a : d_.animals) {
      const AnimalKind* kind = GameAnimals().Find(a.animal);
      if (kind->tag == "Enemy" && a.wild.value_or(kind->wild)) return {a.at.x, a.at.z};
    }
    return {d_.spawn.x, d_.spawn.z};
  }

  // The kills the level asks for: the named kind first, then the huts, then the wild animals.
  void Kills() {
    if (d_.EnemiesToKill == 0) return;
    int left = d_.EnemiesToKill;
    std::map<std::string, int> made;
    struct Target {
      std::string path;
      const LevelAnimal* a;
    };
    std::vector<Target> named, wild;
    for (const LevelAnimal& a : d_.animals) {
      const int k = made[a.animal]++;
      const std::string path = "\"" + level_ + "/Animals/" + (k == 0 ? a.animal : a.animal + " (" + std::to_string(k) + ")") + "\"";
      const AnimalKind* kind = GameAnimals().Find(a.animal);
      if (!d_.EnemyNameTokill.empty() && a.animal == d_.EnemyNameTokill)
        named.push_back({path, &a});
      else if (kind->tag == "Enemy" && a.wild.value_or(kind->wild))
        wild.push_back({path, &a});
    }
    auto kill = [&](const Target& t) {
      const AnimalKind* kind = GameAnimals().Find(t.a->animal);
      Fight(t.path, {t.a->at.x, t.a->at.z}, t.a->health.value_or(kind->health), "field " + t.path + " Dead == true", true);
      --left;
    };
    if (!named.empty()) kill(named.front());
    for (std::size_t i = 0; i < d_.huts.size() && left > 0; ++i) {
      const std::string path = level_ + "/Hut" + std::to_string(i);
      const LevelHut& h = d_.huts[i];
      Fight(path, glm::vec2(h.at.x, h.at.z) - facing_ * 1.5f, h.health, "field " + path + " HitPoints <= 0", false);
      --left;
    }
    for (std::size_t i = 0; i < wild.size() && left > 0; ++i) kill(wild[i]);
    s_ << "expect static GameManager.EnemyKilled >= " << d_.EnemiesToKill << "\n";
  }

  void Bridge() {
    const WorldData& w = GameWorld();
    const float centre = w.RiverCentreX(w.bridgeZ);
    const float side = d_.spawn.x > centre ? 1.0f : -1.0f;  // burnt from the spawn's bank
    Lion(glm::vec2(centre + side * 12, w.bridgeZ) - facing_ * 3.0f);
    s_ << "run 0.5\ncall **/HUD FireAttack\nuntil field " << level_ << " bridgedestroyed == true within 7\n";
  }

  void FirstTrigger() {
    Lion({d_.FirstTrigger->x, d_.FirstTrigger->z});
    s_ << "run 0.3\nexpect field " << level_ << " Obj1 == true\n";
    // The companion starts to follow as the trigger goes.
    if (d_.Mate || d_.CuB) s_ << "until active " << level_ << "/FirstTrigger == false within 4\nrun 0.5\n";
  }

  void Den() {
    const WorldData& w = GameWorld();
    glm::vec2 den{d_.SecondTrigger->x, d_.SecondTrigger->z};
    if (d_.secondTriggerIsCave) den = w.cave + glm::vec2(std::sin(kPi / 4), std::cos(kPi / 4)) * 7.0f;
    s_ << "until active " << level_ << "/SecondTrigger == true within 2\n";
    if (d_.Mate || d_.CuB) {
      // The companion is led home beside the lion.
      const std::string companion = level_ + "/" + (d_.Mate ? "Mate" : "CuB");
      At(companion, den + glm::vec2(1.5f, 0));
      s_ << "until field " << level_ << " MateIsHome == true within 2\n";
    }
    Lion(den);
    s_ << "run 0.3\nexpect field " << level_ << " Obj2 == true\n";
  }

  const LevelData& d_;
  std::string level_;  // the level object's path
  glm::vec2 facing_;   // the lion's facing on the ground, unit
  std::ostringstream s_;
};

test::ScriptOutcome Play(const std::string& script) { return test::RunScript(script); }

class CareerWalkthrough : public ::testing::TestWithParam<int> {};

TEST_P(CareerWalkthrough, WinsTheLevelWithTheLion) {
  LevelLoad load = LoadLevelFile(GetParam());
  ASSERT_EQ(load.error, "");
  std::string script = Walkthrough(load.data).Script();
  const bool finale = GetParam() == kCareerLevelCount;
  if (finale)
    script += "until active **/LevelCompletePanel == true within 6\nexpect active **/NextButton == false\n"
              "load 1\ncall MainMenu CareerModeSel\nexpect pref lvlunlock == 21\n"
              "expect active **/LevelButton1/Stars == true\nexpect active **/LevelButton20/Stars == true\n"
              "expect active **/LevelButton20/Highlight == false\nexpect active **/LevelButton20/Lock == false\n";
  const test::ScriptOutcome p = Play(script);
  ASSERT_EQ(p.status, 0) << p.err << "\n" << script;
  float lowest = 100;
  std::vector<float> clock;  // the countdown after the first leg, and at the end
  for (const auto& a : p.answers) {
    if (a["expr"] == "field **/lion HitPoints") lowest = std::min(lowest, a["value"].get<float>());
    if (a["expr"] == "static TimeManager.TotalTime") clock.push_back(a["value"].get<float>());
  }
  EXPECT_GT(lowest, 0.0f);
  // For the designer: the first leg walked, then the fights and waits with the other legs
  // teleported.
  const float t = load.data.LevelTime;
  const float walked = clock.size() > 1 ? t - clock.front() : 0;
  std::cout << "level " << GetParam() << ": health fell to " << lowest << "; first leg walked in " << walked
            << " s; fights and waits " << (clock.empty() ? 0 : clock.back() < t ? t - walked - clock.back() : 0)
            << " s; countdown " << t << " s\n";
}

INSTANTIATE_TEST_SUITE_P(Levels, CareerWalkthrough, ::testing::Range(9, kCareerLevelCount + 1),
                         [](const auto& level) { return "Level" + std::to_string(level.param); });

}  // namespace
}  // namespace wr
