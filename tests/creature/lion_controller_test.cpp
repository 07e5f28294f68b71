// The button controller drives the animation flags of its own object's controller.

#include <gtest/gtest.h>

#include "content/DataFiles.hpp"
#include "creature/LionController.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/anim/AnimatorLibrary.hpp"

namespace wr {
namespace {

// Presses and releases a lion's movement and attack buttons by calling the controller's methods
// directly, then reads the matching bool flags back from the Animator on the same object. SetUp
// builds a new lion for each test, so no flag carries over from one test to the next. No engine
// frame is run, so a flag has to change inside the call itself.
class Buttons : public ::testing::Test {
 protected:
  void SetUp() override {
    AnimatorLibrary::SetRoot(DataPath("animators"));
    GameObject* o = GameObject::Create("Lion");
    animator = o->AddComponent<Animator>("lion_buttons");
    lion = o->AddComponent<LionController>();
    // A fatal failure in SetUp skips the test body, so a definition that did not load is reported
    // here and not as a string of wrong flags.
    ASSERT_EQ(animator->loadError(), "");
  }
  bool Flag(const char* name) const { return animator->GetBool(name); }

  Engine engine;
  Animator* animator = nullptr;
  LionController* lion = nullptr;
};

TEST_F(Buttons, EachPressSetsItsFlagAndEachReleaseClearsIt) {
  using Op = void (LionController::*)();
  struct Pair {
    const char* flag;
    Op press;
    Op release;
  };
  // Flag names are matched as text, so the capital W in "BackWard" matters.
  static const Pair kPairs[] = {Pair{"Forward", &LionController::MoveForward, &LionController::MoveForwardToidal},
                        Pair{"BackWard", &LionController::Backward, &LionController::BackwardToIdel},
                        Pair{"Left", &LionController::LeftMove, &LionController::LeftExit},
                        Pair{"Right", &LionController::RightMove, &LionController::RighExit},
                        Pair{"Run", &LionController::Run, &LionController::RunExit},
                        Pair{"Jump", &LionController::Jump, &LionController::JumpExit},
                        Pair{"ClawAttack", &LionController::ClawAttack, &LionController::ClawAttackExit}};
  LionController* c = lion;
  for (const Pair& p : kPairs) {
    SCOPED_TRACE(p.flag);
    (c->*p.release)();  // a release without a press is harmless
    EXPECT_FALSE(Flag(p.flag));
    (c->*p.press)();
    EXPECT_TRUE(Flag(p.flag));
    (c->*p.release)();
    EXPECT_FALSE(Flag(p.flag));
  }
}

// The two directions are not symmetric: Backward clears "Forward", but MoveForward leaves
// "BackWard" alone, so both flags can be true together. BackwardToIdel then clears only its own
// flag and the lion is left moving forward.
TEST_F(Buttons, BackwardReleasesForwardButForwardDoesNotReleaseBackward) {
  lion->MoveForward();
  lion->Backward();
  EXPECT_FALSE(Flag("Forward"));
  EXPECT_TRUE(Flag("BackWard"));
  lion->MoveForward();
  EXPECT_TRUE(Flag("Forward"));
  EXPECT_TRUE(Flag("BackWard"));
  lion->BackwardToIdel();
  EXPECT_TRUE(Flag("Forward"));
  EXPECT_FALSE(Flag("BackWard"));
}

TEST_F(Buttons, WithoutAControllerEveryOperationDoesNothing) {
  // This object gets a LionController but no Animator, so the calls below must cope with a missing
  // component.
  GameObject* bare = GameObject::Create("Bare");
  auto* c = bare->AddComponent<LionController>();
  for (void (LionController::*op)() :
       {&LionController::MoveForward, &LionController::MoveForwardToidal, &LionController::Backward,
        &LionController::BackwardToIdel, &LionController::LeftMove, &LionController::LeftExit,
        &LionController::RightMove, &LionController::RighExit, &LionController::Run, &LionController::RunExit,
        &LionController::Jump, &LionController::JumpExit, &LionController::ClawAttack,
        &LionController::ClawAttackExit})
    (c->*op)();
  // Nothing to drive: no controller is made up, and the object is left as it was.
  EXPECT_EQ(bare->GetComponent<Animator>(), nullptr);
  EXPECT_TRUE(bare->activeSelf());
}

}  // namespace
}  // namespace wr
