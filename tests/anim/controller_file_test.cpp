// State machine files: refused with a message naming the file, the field and what was
// expected; a refused kind leaves its animators in a safe idle; the game's own files load and
// offer the parameter and state names the game code uses.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/anim/AnimatorLibrary.hpp"

namespace wr {
namespace {

namespace fs = std::filesystem;

// Feeds state machine files to the loader, first broken ones and then the game's own. Texts
// written here go through FromText or, by way of a temporary folder, through AnimatorLibrary,
// which finds a file by its kind. The game's files are read straight from the source data folder
// with FromFile, so they need no library root. A load result tests false when the file was
// refused, and its error then holds the message. The last test plays a loaded machine through an
// Animator, where parameters are set first and Advance then acts on them.
TEST(AnimatorFile, MalformedMachinesAreRefusedWithTheFieldAndWhatWasExpected) {
  struct Case {
    const char* text;
    // Searched for anywhere in the error, so a case may leave out the file name or the start of
    // the field path.
    const char* message;  // expected part of the error
  };
  // Neighbouring cases tell similar faults apart. 1e400 does not fit a double, so the text fails
  // as JSON, while 1e300 parses and is then refused by the range check. 9999999999 is a whole
  // number but lies above 2147483647, the largest of 32 bits.
  const Case cases[] = {
      {R"({"states": [{"name": "A", "length": 1})", "m.json: not valid JSON"},
      {R"({"states": []})", "m.json: states: expected a non-empty array"},
      {R"({"states": [{"name": "A", "length": 1e400}]})", "m.json: not valid JSON"},
      {R"({"parameters": [{"name": "v", "type": "float", "default": 1e300}], "states": [{"name": "A", "length": 1}]})",
       "parameters[0].default: expected a number between -1e30 and 1e30"},
      {R"({"parameters": [{"name": "n", "type": "int", "default": 9999999999}], "states": [{"name": "A", "length": 1}]})",
       "parameters[0].default: expected a whole number of 32 bits"},
      {R"({"states": [{"name": "A"}]})", "m.json: states[0].length: expected a clip length"},
      {R"({"states": [{"name": "A", "length": 1}, {"name": "A", "length": 1}]})", "states[1].name: expected a name not used before"},
      {R"({"states": [{"name": "A", "length": 1, "lenght": 2}]})", "states[0].lenght: expected no such key"},
      {R"({"defaultState": "B", "states": [{"name": "A", "length": 1}]})", "defaultState: expected the name of a state ('B' is none)"},
      {R"({"states": [{"name": "A", "length": 1}], "transitions": [{"from": "A", "to": "Run", "exitTime": 1}]})",
       "transitions[0].to: expected the name of a state ('Run' is none)"},
      {R"({"states": [{"name": "A", "length": 1}], "transitions": [{"from": "A", "to": "A"}]})",
       "transitions[0]: expected \"conditions\" or an \"exitTime\""},
      {R"({"states": [{"name": "A", "length": 1}], "transitions": [{"from": "*", "to": "A",
          "conditions": [{"parameter": "Walk", "equals": true}]}]})",
       "transitions[0].conditions[0].parameter: expected a declared parameter ('Walk' is none)"},
      {R"({"parameters": [{"name": "Move", "type": "int"}], "states": [{"name": "A", "length": 1}],
          "transitions": [{"from": "*", "to": "A", "conditions": [{"parameter": "Move", "greater": 0.5}]}]})",
       "conditions[0].greater: expected a whole number"},
      {R"({"parameters": [{"name": "Go", "type": "trigger"}], "states": [{"name": "A", "length": 1}],
          "transitions": [{"from": "*", "to": "A", "conditions": [{"parameter": "Go", "equals": true}]}]})",
       "expected no comparison"},
      {R"({"parameters": [{"name": "Go", "type": "toggle"}], "states": [{"name": "A", "length": 1}]})",
       "parameters[0].type: expected \"bool\", \"int\", \"float\" or \"trigger\""},
      {R"({"states": [{"name": "A", "length": 1, "events": [{"time": 1.5, "function": "Step"}]}]})",
       "states[0].events[0].time: expected a normalised time from 0 to 1"},
      {R"({"parameters": [{"name": "v", "type": "float"}], "states": [{"name": "A", "loop": true,
          "blend": {"parameter": "v", "motions": [{"clip": "a", "threshold": 1, "length": 1},
                                                  {"clip": "b", "threshold": 0, "length": 1}]}}]})",
       "states[0].blend.motions[1].threshold: expected a threshold above the previous motion's"},
  };
  for (const Case& c : cases) {
    AnimatorController::LoadResult r = AnimatorController::FromText(c.text, "m.json");
    EXPECT_FALSE(r) << c.text;
    // find gives npos when the part is missing. Both checks are EXPECT, so one bad case does not
    // hide the ones after it.
    EXPECT_NE(r.error.find(c.message), std::string::npos) << "got: " << r.error;
  }
}

class AnimatorLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the folder name, so two tests of this fixture do not write into
    // the same folder.
    dir_ = fs::temp_directory_path() / ("wr_anim_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    // Must come before a test's first Load or named Animator, since the kind's file is looked up
    // under this root.
    AnimatorLibrary::SetRoot(dir_);
  }
  void TearDown() override {
    fs::remove_all(dir_);
  }
  // The stream is a temporary that ends with the statement, so the text is flushed and the file
  // closed before the next line can load it. Writing a kind again replaces its earlier text.
  void Write(const std::string& kind, const std::string& text) { std::ofstream(dir_ / (kind + ".json")) << text; }

  // Built with the fixture, so it exists before SetUp runs and lasts until after TearDown.
  Engine engine;
  fs::path dir_;
};

// The file has a single fault, a transition to a state it never declares, and that is enough to
// refuse the whole machine.
TEST_F(AnimatorLibraryTest, ARefusedKindLeavesTheAnimatorInASafeIdle) {
  Write("griffin", R"({"states": [{"name": "Idle", "length": 1}],
                       "transitions": [{"from": "Idle", "to": "Glide", "exitTime": 1}]})");
  // The file has to be written before this point: the animator gets its kind on creation, and the
  // error is read right after.
  GameObject* o = GameObject::Create("Griffin");
  Animator* a = o->AddComponent<Animator>("griffin");
  EXPECT_NE(a->loadError().find("griffin.json: transitions[0].to: expected the name of a state ('Glide' is none)"),
            std::string::npos)
      << a->loadError();
  EXPECT_TRUE(Log::Contains("griffin.json: transitions[0].to"));
  EXPECT_EQ(a->currentStateName(), "Idle");
  a->SetTrigger("Jump");  // quietly ignored
  // Five seconds is far past the one-second clip and its exit time of 1, so a transition that was
  // still live would have fired by now.
  a->Advance(5.0f);
  EXPECT_EQ(a->currentStateName(), "Idle");
}

TEST_F(AnimatorLibraryTest, MissingFilesAndUnsafeKindNamesAreRefused) {
  EXPECT_NE(AnimatorLibrary::Load("nobody").error.find("nobody.json: cannot be read"), std::string::npos);
  // The name itself is refused here. The message speaks of the letters expected and not of a file
  // that cannot be read, so a kind cannot lead out of the root folder.
  EXPECT_NE(AnimatorLibrary::Load("../secret").error.find("expected lower-case letters"), std::string::npos);
}

TEST_F(AnimatorLibraryTest, AKindIsReadOnceAndShared) {
  Write("door", R"({"states": [{"name": "Door_open", "length": 1}]})");
  auto first = AnimatorLibrary::Load("door");
  // Spoils the file between the two loads. Reading it again would give an error, so a good second
  // result can only come from the first read.
  Write("door", R"(broken)");
  auto second = AnimatorLibrary::Load("door");
  // Needed before the comparison, because two refused loads could both hold a null controller and
  // still compare equal.
  ASSERT_TRUE(second);
  EXPECT_EQ(first.controller, second.controller);
}

// ---- the game's files ----

fs::path GameAnimators() { return fs::path(WR_SOURCE_DATA_DIR) / "animators"; }

TEST(GameAnimatorFiles, EveryFileLoads) {
  int files = 0;
  for (const auto& entry : fs::directory_iterator(GameAnimators())) {
    if (entry.path().extension() != ".json") continue;
    ++files;
    AnimatorController::LoadResult r = AnimatorController::FromFile(entry.path());
    EXPECT_TRUE(r) << r.error;
  }
  // Without this count an empty folder would pass, as the loop would have nothing to check.
  EXPECT_GT(files, 0);
}

TEST(GameAnimatorFiles, KindsOfferTheNamesTheGameUses) {
  using Params = std::vector<std::pair<const char*, AnimatorParameterType>>;
  constexpr auto B = AnimatorParameterType::Bool, I = AnimatorParameterType::Int, F = AnimatorParameterType::Float,
                 T = AnimatorParameterType::Trigger;
  // The names are matched exactly, including their mixed case, such as "vertical" beside "Move".
  const Params creature = {{"vertical", F}, {"Move", I},   {"Turn", F}, {"Pitch", F}, {"AttackNew", T},
                           {"FireAttack", T}, {"Jump", T}, {"Eat", T},  {"Drink", T}, {"Death", T}};
  const Params animal = {{"Walk", B}, {"Run", B}, {"Idle", T}, {"Attack", T}, {"Death", T}};
  const Params follower = {{"Walk", B}, {"Run", B}, {"Attack", T}};
  const Params buttons = {{"Forward", B}, {"BackWard", B}, {"Left", B}, {"Right", B},
                          {"Jump", B},    {"Run", B},      {"ClawAttack", B}};
  // A null list means that the kind just has to load. Names for door and task_panel are looked up
  // after the loop.
  const std::vector<std::pair<const char*, const Params*>> kinds = {
      {"lion", &creature},  {"lioness", &creature}, {"cub", &creature},     {"dragon", &creature},
      {"goat", &animal},    {"deer", &animal},      {"sheep", &animal},     {"rabbit", &animal},
      {"chicken", &animal}, {"wolf", &animal},      {"hyena", &animal},     {"buffalo", &animal},
      {"lioness_follower", &follower}, {"cub_follower", &follower}, {"lion_buttons", &buttons},
      {"task_panel", nullptr}, {"door", nullptr}, {"spin_timer", nullptr}, {"reward_chest", nullptr}};
  for (const auto& [kind, params] : kinds) {
    AnimatorController::LoadResult r = AnimatorController::FromFile(GameAnimators() / (std::string(kind) + ".json"));
    // Stops the test at the first kind that fails to load. The controller is used below, and the
    // lookups after the loop rely on door, task_panel and dragon having loaded here.
    ASSERT_TRUE(r) << r.error;
    if (!params) continue;
    for (const auto& [name, type] : *params) {
      const int i = r.controller->FindParameter(name);
      // FindParameter gives a negative index for an unknown name. The cast below would turn that
      // into a huge index, so the test must stop here.
      ASSERT_GE(i, 0) << kind << " lacks " << name;
      EXPECT_EQ(r.controller->parameters()[static_cast<std::size_t>(i)].type, type) << kind << "." << name;
    }
  }
  auto door = AnimatorController::FromFile(GameAnimators() / "door.json");
  EXPECT_GE(door.controller->FindState("Door_open"), 0);
  auto panel = AnimatorController::FromFile(GameAnimators() / "task_panel.json");
  EXPECT_GE(panel.controller->FindParameter("OpenBox"), 0);
  auto dragon = AnimatorController::FromFile(GameAnimators() / "dragon.json");
  for (const char* s : {"TakeOff", "Flight", "Land"}) EXPECT_GE(dragon.controller->FindState(s), 0) << s;
}

TEST(GameAnimatorFiles, ACreatureGoesFromLocomotionThroughAnActionBackToIdle) {
  Engine engine;
  auto lion = AnimatorController::FromFile(GameAnimators() / "lion.json");
  ASSERT_TRUE(lion) << lion.error;
  GameObject* o = GameObject::Create("Lion");
  Animator* a = o->AddComponent<Animator>();
  a->SetController(lion.controller);
  a->SetInteger("Move", 1);
  a->SetFloat("vertical", 1.0f);
  a->Advance(0.1f);
  // The new state is already reported 0.1 s in, while the blend from Idle is still running.
  EXPECT_EQ(a->currentStateName(), "Locomotion");
  a->Advance(0.3f);  // the blend from Idle ends
  // The creature controller stops the creature and fires the action in one go: the action
  // wins over the way back to Idle.
  a->SetInteger("Move", 0);
  // Both changes are made before the next Advance, so the machine sees Move at 0 and the trigger
  // together and has to choose between two ways out of Locomotion.
  a->SetTrigger("AttackNew");
  a->Advance(0.1f);
  EXPECT_EQ(a->currentStateName(), "ClawAttack");
  // 80 steps of 1/60 s are about 1.33 s, which lets the attack play out in frame-sized steps. Move
  // is still 0, so the creature settles in Idle and not in Locomotion.
  for (int i = 0; i < 80; ++i) a->Advance(1.0f / 60);
  EXPECT_EQ(a->currentStateName(), "Idle");
  a->SetTrigger("Death");
  a->Advance(0.1f);
  EXPECT_EQ(a->currentStateName(), "Death");
}

}  // namespace
}  // namespace wr
