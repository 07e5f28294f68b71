// Hunts played through the controls by a stand-in for a person: it sees the field a quarter of
// a second late, re-decides only every quarter of a second, and pushes the stick in one of eight
// directions relative to the camera, as a thumb on a joystick or fingers on WASD would. Nothing
// is teleported once the chase begins.

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.hpp"
#include "app/ObjectPaths.hpp"
#include "platform/GameObject.hpp"
#include "platform/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Button.hpp"
#include "wildlife/EnemyAI.hpp"
#include "wildlife/Tarv_Health.hpp"

#include "ScriptRunner.hpp"

namespace wr {
namespace {

constexpr double kReaction = 0.25;  // seconds from seeing to acting, and between decisions

class HumanPilot {
 public:
  // `strikes`: the attack buttons a person would press, in order of preference; the first one
  // shown and pressable is pressed once the prey is close.
  HumanPilot(GameObject& hunter, GameObject& prey, std::vector<Button*> strikes, float push)
      : hunter_(hunter), prey_(prey), strikes_(std::move(strikes)), push_(push) {}

  // Call once before each frame.
  void Frame() {
    const double now = Time::timeExact();
    Seen s{now, hunter_.transform().position(), prey_.transform().position(), ViewForward()};
    seen_.push_back(s);
    if (now < nextDecision_) return;
    nextDecision_ = now + kReaction;
    while (seen_.size() > 1 && seen_[1].at <= now - kReaction) seen_.pop_front();
    Decide(seen_.front());
  }
  int presses = 0;  // strikes pressed

 private:
  struct Seen {
    double at;
    glm::vec3 hunter, prey, view;
  };

  static glm::vec3 ViewForward() {
    const Camera* cam = Camera::main();
    glm::vec3 f = cam ? cam->transform().forward() : glm::vec3(0, 0, 1);
    f.y = 0;
    return glm::length(f) > 1e-4f ? glm::normalize(f) : glm::vec3(0, 0, 1);
  }

  void Decide(const Seen& s) {
    glm::vec3 d = s.prey - s.hunter;
    d.y = 0;
    const float distance = glm::length(d);
    // A person watches a blow land before the next press.
    if (distance < 2.6f && s.at >= lastPress_ + 1.0)
      for (Button* b : strikes_)
        if (b->gameObject().activeInHierarchy() && b->interactable && b->Press()) {
          ++presses;
          lastPress_ = s.at;
          break;
        }
    const glm::vec3 right{s.view.z, 0, -s.view.x};
    // Stuck against a rock or a tree, a person steers round it for a second.
    if (s.at >= lastMoved_ + 1.0 && glm::distance(s.hunter, movedFrom_) < 0.5f && !detourUntil_) {
      detourUntil_ = s.at + 1.0;
      detourSide_ = -detourSide_;
    }
    if (glm::distance(s.hunter, movedFrom_) >= 0.5f) {
      movedFrom_ = s.hunter;
      lastMoved_ = s.at;
    }
    if (detourUntil_ && s.at > detourUntil_) {
      detourUntil_ = 0;
      movedFrom_ = s.hunter;
      lastMoved_ = s.at;
    }
    float angle = std::atan2(glm::dot(d, right), glm::dot(d, s.view));
    if (detourUntil_) angle += detourSide_ * glm::radians(90.0f);
    const float step = glm::radians(45.0f);
    const float coarse = std::round(angle / step) * step;  // one of eight directions
    // Close by, a nudge of the stick turns the creature toward its prey without running past it.
    const float push = distance < 2.6f ? 0.3f : push_;
    Input::QueueAxis(InputSource::Console, Input::kHorizontal, std::sin(coarse) * push);
    Input::QueueAxis(InputSource::Console, Input::kVertical, std::cos(coarse) * push);
  }

  GameObject& hunter_;
  GameObject& prey_;
  std::vector<Button*> strikes_;
  float push_;               // stick deflection while closing in
  std::deque<Seen> seen_;    // what was seen, oldest first
  glm::vec3 movedFrom_{0.0f};  // where the hunter was when last seen making headway
  double lastMoved_ = 0;       // when that was
  double detourUntil_ = 0;     // steering round an obstacle until then; 0 when not
  float detourSide_ = 1;       // +1 right, -1 left; alternates
  double nextDecision_ = 0;  // game seconds
  double lastPress_ = -1e9;  // when a strike was last pressed
};

// The game's random generator decides where fleeing prey runs, so a hunt is played at a few seeds.
class Hunt : public ::testing::TestWithParam<std::uint64_t> {
 protected:
  void SetUp() override {
    std::string error;
    GameOptions options;
    options.seed = GetParam();
    game = Game::Create(options, error);
    ASSERT_TRUE(game) << error;
  }
  void Script(const std::string& lines) {
    const test::ScriptOutcome o = test::RunScript(*game, lines);
    ASSERT_EQ(o.status, 0) << o.err;
  }
  GameObject& Find(const std::string& path) {
    GameObject* o = FindObjectByPath(path).object;
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  // Runs the pilot until the prey dies or `seconds` pass; the seconds it took. `fled` tells
  // whether the prey was seen fleeing on the way.
  double Chase(HumanPilot& pilot, GameObject& prey, double seconds, bool* fled = nullptr) {
    const double start = Time::timeExact();
    const auto* ai = prey.GetComponent<EnemyAI>();
    if (fled) *fled = false;
    while (Time::timeExact() - start < seconds && !ai->Dead) {
      pilot.Frame();
      game->Frame();
      if (fled && ai->_currentState == EnemyAI::enemyStates::Scare && ai->scaring()) *fled = true;
    }
    return Time::timeExact() - start;
  }

  std::unique_ptr<Game> game;
};

TEST_P(Hunt, APersonCatchesAndKillsAFleeingDeer) {
  Script(
      "pref set int ModeToPlay 1\n"
      "load 2\n"
      "until active **/JoyStick == true within 5\n"
      "press **/OkButton\n");
  GameObject& lion = Find("**/lion");
  GameObject& deer = Find("Gameplay/FreeMode/Deer");
  auto& claw = *Find("**/AttackButton").GetComponent<Button>();
  HumanPilot pilot(lion, deer, {&claw}, 1.0f);
  bool fled = false;
  const double took = Chase(pilot, deer, 45, &fled);
  EXPECT_TRUE(fled) << "the deer never ran: no chase took place";
  EXPECT_TRUE(deer.GetComponent<EnemyAI>()->Dead) << "after " << took << " s and " << pilot.presses << " claws, "
                                                  << deer.GetComponent<Tarv_Health>()->HitPoints << " hit points left";
}

// The lesson as its panel words it: walk up to the goat, strike with CLAW, finish it with FIRE.
TEST_P(Hunt, ANewcomerWalksUpToTheTutorialGoatAndKillsItAsTheLessonSays) {
  Script(
      "pref set int ModeToPlay 0\n"
      "pref set int lvlunlock 1\n"
      "set static MainMenu.levelNumber 1\n"
      "load 2\n"
      "run 1.2\n"
      "press **/ObjectiveOkButton\n"
      "press **/JoystickOkButton\n"
      "teleport **/lion -40 18.4 72\n"
      "run 0.3\n"
      "press **/ObjectiveNextButton\n"
      "press **/AttackOkButton\n"
      "expect active Gameplay/Level1/Goat == true\n");
  GameObject& lion = Find("**/lion");
  GameObject& goat = Find("Gameplay/Level1/Goat");
  Button* claw = Find("**/TutorialClawButton").GetComponent<Button>();
  Button* fire = Find("**/TutorialFireButton").GetComponent<Button>();
  HumanPilot pilot(lion, goat, {claw, fire}, 0.5f);  // half a stick: a walk, as the lesson asks
  const double took = Chase(pilot, goat, 30);
  EXPECT_TRUE(goat.GetComponent<EnemyAI>()->Dead) << "after " << took << " s and " << pilot.presses << " presses";
  EXPECT_FALSE(claw->interactable);
  Script("expect active **/TutorialEatButton == true\n");
}

INSTANTIATE_TEST_SUITE_P(Seeds, Hunt, ::testing::Values(1u, 2u, 3u));

}  // namespace
}  // namespace wr
