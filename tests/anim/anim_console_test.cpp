// The console reads animators through the game's own run: the kind's file from the data
// folder, advanced by the frames the script runs.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Game.hpp"
#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"
#include "platform/Reflection.hpp"
#include "platform/anim/Animator.hpp"

#include "ScriptRunner.hpp"

namespace wr {
namespace {

// Stands in for the creature controller: its operations write the animator's parameters.
class StrideProbe : public Behaviour {
 public:
  static void Describe() {
    Reflection::Class<StrideProbe>("AnimTestStrideProbe")
        .Op("Walk", &StrideProbe::Walk)
        .Op("Claw", &StrideProbe::Claw);
  }
  void Walk() { gameObject().GetComponent<Animator>()->SetInteger("Move", 1); }
  void Claw() {
    auto* a = gameObject().GetComponent<Animator>();
    a->SetInteger("Move", 0);
    a->SetTrigger("AttackNew");
  }
};

TEST(AnimConsole, ReadsStateTimeAndParametersOfARunningAnimator) {
  std::string error;
  std::unique_ptr<Game> game = Game::Create(GameOptions{}, error);
  ASSERT_TRUE(game) << error;
  StrideProbe::Describe();
  GameObject* lion = GameObject::Create("Lion");
  lion->AddComponent<StrideProbe>();
  Animator* a = lion->AddComponent<Animator>("lion");
  ASSERT_TRUE(a->loadError().empty()) << a->loadError();

  const test::ScriptOutcome run = test::RunScript(*game, R"(expect animstate Lion == "Idle"
expect animparam Lion Move == 0
call Lion Walk
frames 1
expect animstate Lion == "Locomotion"
expect animparam Lion Move == 1
frames 30
expect animtime Lion > 0
call Lion Claw
expect animparam Lion AttackNew == true
frames 1
expect animstate Lion == "ClawAttack"
expect animparam Lion AttackNew == false
)");
  EXPECT_EQ(run.status, 0) << run.err;

  for (const char* bad : {"expect animstate Nowhere == \"Idle\"\n", "expect animparam Lion Fly == true\n"}) {
    const test::ScriptOutcome o = test::RunScript(*game, bad);
    EXPECT_EQ(o.status, 2) << bad;
    EXPECT_FALSE(o.err.empty());
  }
}

}  // namespace
}  // namespace wr
