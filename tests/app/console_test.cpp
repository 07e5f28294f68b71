// The scenario console: its commands and expressions against a headless game, and the three exit
// statuses with their messages.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "app/Game.hpp"
#include "economy/CurrencyManager.hpp"
#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"
#include "platform/HeightField.hpp"
#include "platform/Prefs.hpp"
#include "platform/Random.hpp"
#include "platform/Reflection.hpp"
#include "platform/WallClock.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Terrain.hpp"

#include "ScriptRunner.hpp"

namespace wr {
namespace {

// A behaviour with something of every kind the console reads and writes.
class ConsoleProbe : public Behaviour {
 public:
  // Raised by Bump, so tests can tell from it how many times a script's lines really ran.
  int count = 0;
  float speed = 1.5f;
  std::string label = "probe";
  glm::vec3 offset{0.0f};
  std::vector<int> steps{1, 2};
  // Lets a script reach another object through a field, as in @ConsoleProbe.buddy. Set to null,
  // the path finds nothing and exists answers false.
  Ref<GameObject> buddy;
  // Belongs to the class and not to the probe, so a new fixture does not reset it. A test that
  // reads it should set it first.
  static int Shared;

  void Bump() { ++count; }

  // Scripts find members by the names given here, not by their C++ names. A field, operation or
  // static left out of this list cannot be reached from the console, so a new member needs its own
  // entry.
  static void Describe() {
    Reflection::Class<ConsoleProbe>("ConsoleProbe")
        .Field("count", &ConsoleProbe::count)
        .Field("speed", &ConsoleProbe::speed)
        .Field("label", &ConsoleProbe::label)
        .Field("offset", &ConsoleProbe::offset)
        .Field("steps", &ConsoleProbe::steps)
        .Field("buddy", &ConsoleProbe::buddy)
        .Op("Bump", &ConsoleProbe::Bump)
        .Static("Shared", &ConsoleProbe::Shared);
  }
};
int ConsoleProbe::Shared = 0;

using Outcome = test::ScriptOutcome;

// Gives each test a fresh headless game with three objects: Holder, its child Probe, and Buddy.
// Tests act through Run or Print and then check either the script's outcome or the live probe.
class Console : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    game = Game::Create(GameOptions{}, error);
    // A fatal failure in SetUp keeps the test body from running, so tests can use the game without
    // checking it again.
    ASSERT_TRUE(game) << error;
    ConsoleProbe::Describe();
    GameObject* holder = GameObject::Create("Holder");
    GameObject* child = GameObject::Create("Probe", holder);
    probe = child->AddComponent<ConsoleProbe>();
    GameObject* buddy = GameObject::Create("Buddy");
    // An inactive object tells two expressions apart: active Buddy is false while exists Buddy is
    // true.
    buddy->SetActive(false);
    probe->buddy = Ref<GameObject>(buddy);
  }
  void TearDown() override {
    game.reset();
  }

  Outcome Run(const std::string& script) { return test::RunScript(*game, script); }
  // The value of the only print of a script.
  nlohmann::ordered_json Print(const std::string& script) {
    Outcome o = Run(script);
    // Not fatal, since a function that returns a value cannot use ASSERT. On a wrong number of
    // answers the text returned below fails the caller's comparison.
    EXPECT_EQ(o.status, 0) << o.err;
    if (o.answers.size() != 1) return "no single answer";
    return o.answers[0]["value"];
  }

  std::unique_ptr<Game> game;
  // Not owned here. It is set by SetUp and must not be used once the game has been reset.
  ConsoleProbe* probe = nullptr;
};

TEST_F(Console, AnswersCarryLineExpressionAndValue) {
  Outcome o = Run("# a comment line\n\nprint exists Holder/Probe   # trailing comment\n");
  ASSERT_EQ(o.status, 0) << o.err;
  ASSERT_EQ(o.answers.size(), 1u);
  // Compares the whole text, so the order of the keys counts too. The line is 3 because the
  // comment and the blank line are counted, and the expression comes back without the word print
  // and the trailing comment.
  EXPECT_EQ(o.answers[0].dump(), R"({"line":3,"expr":"exists Holder/Probe","value":true})");
}

struct ExprCase {
  const char* script;
  // Compared as text, so the kind of number matters: 1.0 and 1 are different answers.
  const char* expected;  // the printed value as JSON
};

// Test names show the script on one line.
std::string OneLine(std::string s) {
  for (char& c : s)
    if (c == '\n') c = ';';
  return s;
}
// GoogleTest finds this overload through the namespace of ExprCase and uses it to show the
// parameter. OneLine turns line breaks into semicolons, so a script of several lines stays
// readable.
void PrintTo(const ExprCase& c, std::ostream* os) { *os << OneLine(c.script); }

class ConsoleExpressions : public Console, public ::testing::WithParamInterface<ExprCase> {};

TEST_P(ConsoleExpressions, ReadTheGame) {
  EXPECT_EQ(Print(GetParam().script).dump(), GetParam().expected) << GetParam().script;
}

// Each case gets its own game, so time and count start from 0. 30 frames give 0.5 s, which makes a
// frame 1/60 s. An unknown object is no fault for active, which answers false, and a preference
// never set prints null.
INSTANTIATE_TEST_SUITE_P(
    Each, ConsoleExpressions,
    ::testing::Values(
        ExprCase{"print active Holder/Probe", "true"},
        ExprCase{"print active Buddy", "false"},
        ExprCase{"print active Nowhere", "false"},
        ExprCase{"print exists Buddy", "true"},
        ExprCase{"print exists **/Probe", "true"},
        ExprCase{"print exists @ConsoleProbe.buddy", "true"},
        ExprCase{"teleport @ConsoleProbe 1 2.5 -3\nprint pos Holder/Probe", "[1.0,2.5,-3.0]"},
        ExprCase{"print field Holder/Probe speed", "1.5"},
        ExprCase{"print field Holder/Probe label", "\"probe\""},
        ExprCase{"set Holder/Probe steps [4,5,6]\nprint field Holder/Probe steps", "[4,5,6]"},
        ExprCase{"set Holder/Probe offset [1,2,3]\nprint field Holder/Probe offset", "[1.0,2.0,3.0]"},
        ExprCase{"set Holder/Probe buddy null\nprint exists @ConsoleProbe.buddy", "false"},
        ExprCase{"call Holder/Probe Bump\ncall Holder/Probe Bump\nprint field Holder/Probe count", "2"},
        ExprCase{"set static ConsoleProbe.Shared 7\nprint static ConsoleProbe.Shared", "7"},
        ExprCase{"pref set float vol -12.5\nprint pref vol", "-12.5"},
        ExprCase{"pref set string PlayerName \"Sam Lee\"\nprint pref PlayerName", "\"Sam Lee\""},
        ExprCase{"print pref nothing", "null"},
        ExprCase{"frames 30\nprint time", "0.5"},
        ExprCase{"run 2\nprint realtime", "2.0"},
        ExprCase{"print timescale", "1.0"},
        ExprCase{"print scene", "-1"},
        ExprCase{"load 2\nprint scene", "2"},
        ExprCase{"load 1\nprint logged \"MainMenu is up\"", "true"},
        ExprCase{"print logged \"never written\"", "false"}));

TEST_F(Console, StartRunsTheGameFromTheSplash) {
  Outcome o = Run("start\nexpect scene == 0\nuntil scene == 1 within 3\nprint exists **/MainMenu\n");
  EXPECT_EQ(o.status, 0) << o.err;
  ASSERT_EQ(o.answers.size(), 1u);
  EXPECT_EQ(o.answers[0]["value"], true);
}

TEST_F(Console, UntilRunsFramesOnlyAsLongAsNeeded) {
  Outcome o = Run("until time >= 0.25\nprint time\n");
  ASSERT_EQ(o.status, 0) << o.err;
  // At 1/60 s a frame, 0.25 s is 15 frames. The tolerance of one frame allows for rounding that
  // makes the condition true a frame later.
  EXPECT_NEAR(o.answers[0]["value"].get<double>(), 0.25, 1.0 / 60);
}

TEST_F(Console, WritesReachTheGame) {
  Outcome o = Run("seed 42\npref set int lvlunlock 3\nclock set 2026-03-01 23:59:30\nclock add 45\n"
                  "set Holder/Probe count 9\n");
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(Prefs::Current().GetInt("lvlunlock", 0), 3);
  EXPECT_EQ(probe->count, 9);
  // 23:59:30 plus 45 s passes midnight, so the date has to move on as well.
  EXPECT_EQ(WallClock::Current().Now().Format(DateTime::kStoredPattern), "2026/03/02 00:00:15");
  // Draws once after the script, then seeds with the same 42 and draws again. Equal numbers show
  // that the script's seed command reached the generator that the game uses.
  const auto afterScript = Random::Range(0, 1000000);
  Random::Seed(42);
  EXPECT_EQ(Random::Range(0, 1000000), afterScript);
}

TEST_F(Console, TheClockMovesOnWithTheFrames) {
  Outcome o = Run("clock set 2026-12-31 23:59:59\nrun 2\n");
  ASSERT_EQ(o.status, 0) << o.err;
  // Two seconds of frames after 23:59:59 carry over into the next day, month and year.
  EXPECT_EQ(WallClock::Current().Now().Format(DateTime::kStoredPattern), "2027/01/01 00:00:01");
}

TEST_F(Console, AFalseExpectationStopsWithStatusOne) {
  Outcome o = Run("run 1\nexpect time >= 5\nprint time\n");
  EXPECT_EQ(o.status, 1);
  ASSERT_EQ(o.answers.size(), 1u) << "nothing runs after the failure";
  // The one answer is the failed expectation itself, with the value found: run 1 has brought the
  // time to 1.0.
  EXPECT_EQ(o.answers[0].dump(), R"({"line":2,"expect":"time >= 5","actual":1.0})");
  EXPECT_NE(o.err.find("line 2: expectation failed: time >= 5"), std::string::npos) << o.err;
}

TEST_F(Console, AnUntilPastItsLimitFailsWithStatusOne) {
  Outcome o = Run("until time > 100 within 0.5\n");
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("line 1: expectation failed"), std::string::npos) << o.err;
  // The wait is given up at the limit of 0.5 s, give or take a frame. at throws when there is no
  // answer, so an empty list fails the test instead of being read past its end.
  EXPECT_NEAR(o.answers.at(0)["actual"].get<double>(), 0.5, 1.0 / 60);
}

TEST_F(Console, QuitEndsWithItsCode) {
  Outcome o = Run("quit 3\nprint time\n");
  EXPECT_EQ(o.status, 3);
  EXPECT_TRUE(o.answers.empty());
  // With no number after it, quit ends with status 0.
  EXPECT_EQ(Run("expect time == 0\nquit\n").status, 0);
}

struct FaultCase {
  const char* script;
  const char* message;  // part of the standard-error line
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << OneLine(c.script); }

class ConsoleFaults : public Console, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ConsoleFaults, StopWithStatusTwoAndSayWhere) {
  const FaultCase& c = GetParam();
  Outcome o = Run(std::string("print time\n") + c.script + "\nprint time\n");
  EXPECT_EQ(o.status, 2) << c.script;
  EXPECT_EQ(o.answers.size(), 1u) << "nothing runs after the fault";
  // rfind from position 0 can match only at the very start, so this checks that the message begins
  // with the line number.
  EXPECT_EQ(o.err.rfind("line 2: ", 0), 0u) << o.err;
  EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
}

// The numbers sit just outside what is taken: 4294967296 is 2 to the power of 32, and repeat
// refuses 0, 2.5 and 10001. Teleporting Holder near its own child is refused because the target
// would move along with it.
INSTANTIATE_TEST_SUITE_P(
    Each, ConsoleFaults,
    ::testing::Values(
        FaultCase{"jump 3", "unknown command 'jump'"},
        FaultCase{"print \"unclosed", "unclosed quote"},
        FaultCase{"print colour Holder", "unknown expression"},
        FaultCase{"expect time ~ 3", "expected one of == != < <= > >="},
        FaultCase{"expect time ==", "value"},
        FaultCase{"pref set int lvlunlock three", "'three' is not a 32-bit whole number"},
        FaultCase{"pref set int lvlunlock 4294967296", "not a 32-bit whole number"},
        FaultCase{"pref set float vol loud", "'loud' is not a number"},
        FaultCase{"pref set bool x 1", "unknown kind 'bool'"},
        FaultCase{"teleport Nowhere 1 2 3", "Nowhere"},
        FaultCase{"teleport Holder/Probe 1 2", "usage: teleport"},
        FaultCase{"teleport Holder/Probe near", "usage: teleport"},
        FaultCase{"teleport Holder/Probe near Buddy 2 3", "usage: teleport"},
        FaultCase{"teleport Holder/Probe near Nowhere", "Nowhere"},
        FaultCase{"teleport Nowhere near Buddy", "Nowhere"},
        FaultCase{"teleport Holder/Probe near Buddy close", "'close' is not a distance"},
        FaultCase{"teleport Holder/Probe near Buddy 1e9", "'1e9' is not a distance"},
        FaultCase{"teleport Holder near Holder/Probe", "'Holder/Probe' moves with 'Holder'"},
        FaultCase{"teleport Holder/Probe near Holder/Probe", "moves with"},
        FaultCase{"repeat\nend", "usage: repeat N"},
        FaultCase{"repeat 0\nend", "usage: repeat N"},
        FaultCase{"repeat 2.5\nend", "usage: repeat N"},
        FaultCase{"repeat 10001\nend", "usage: repeat N"},
        FaultCase{"repeat 2 3\nend", "usage: repeat N"},
        FaultCase{"repeat 2\nrun 1", "repeat has no end"},  // nothing of an unclosed block runs
        FaultCase{"end", "end without a repeat"},
        FaultCase{"call Holder/Probe Explode", "no behaviour on 'Holder/Probe' has an operation 'Explode'"},
        FaultCase{"set Holder/Probe count \"many\"", "count"},
        FaultCase{"set static Nobody.Value 1", "unknown class 'Nobody'"},
        FaultCase{"print field @Nobody count", "unknown class 'Nobody'"},
        FaultCase{"print field Holder/Probe steps[x]", "steps"},
        FaultCase{"clock set yesterday", "'yesterday' is not a date and time"},
        FaultCase{"until time > 1 within soon", "'within' needs a number of seconds"},
        FaultCase{"load 77", "no scene 77"},
        FaultCase{"screenshot shot.png", "not available"},
        FaultCase{"print coins", "no wallet"},
        // Words that need a component name the object and what it lacks.
        FaultCase{"print animstate Holder/Probe", "'Holder/Probe' has no animator"},
        FaultCase{"print animstate Nowhere", "bad path 'Nowhere'"},
        FaultCase{"navgo Holder/Probe 1 2 3", "'Holder/Probe' has no NavAgent"}));

TEST_F(Console, RepeatRunsItsBlockAsOftenAsAskedNestedBlocksIncluded) {
  Outcome o = Run("repeat 3\n"
                  "  call Holder/Probe Bump\n"
                  "  repeat 2   # inner\n"
                  "    call Holder/Probe Bump\n"
                  "  end\n"
                  "  print field Holder/Probe count\n"
                  "end\n"
                  "print field Holder/Probe count\n");
  ASSERT_EQ(o.status, 0) << o.err;
  ASSERT_EQ(o.answers.size(), 4u);
  // Each outer pass bumps once and then twice in the inner block, so the prints give 3, 6 and 9.
  // The print after the block adds the fourth answer.
  EXPECT_EQ(o.answers[0]["value"], 3);
  EXPECT_EQ(o.answers[2]["value"], 9);
  EXPECT_EQ(o.answers[2]["line"], 6) << "answers name the line as written";
  EXPECT_EQ(o.answers[3]["line"], 8) << "lines after a block keep their numbers";
}

TEST_F(Console, FaultsInsideABlockNameTheLineAndThePass) {
  struct Case {
    const char* script;
    int status;
    const char* message;  // the start of the standard-error text
  };
  // In the first case count is 1 and then 2, so "< 2" fails in pass 2. In the second the first
  // outer pass ends at 4, and the next reaches 6 in its second inner pass. Faults of form, such as
  // an open quote or a missing end, name no pass because they are found before the block runs.
  const Case cases[] = {
      {"repeat 3\ncall Holder/Probe Bump\nexpect field Holder/Probe count < 2\nend\n", 1,
       "line 3 (pass 2 of 3): expectation failed"},
      {"repeat 2\nrepeat 4\ncall Holder/Probe Bump\nexpect field Holder/Probe count != 6\nend\nend\n", 1,
       "line 4 (pass 2 of 4, in pass 2 of 2): expectation failed"},
      {"repeat 2\njump\nend\n", 2, "line 2 (pass 1 of 2): unknown command 'jump'"},
      {"call Holder/Probe Bump\nrepeat 2\nprint \"open\nend\n", 2, "line 3: malformed line"},
      {"repeat 2\nrun 1\nend now\n", 2, "line 3: end takes nothing after it"},
      {"repeat 2\nrepeat 2\nend\n", 2, "line 1: repeat has no end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(OneLine(c.script));
    // All cases share one game and one probe, and the expected passes are worked out from a count
    // of 0.
    probe->count = 0;
    Outcome o = Run(c.script);
    EXPECT_EQ(o.status, c.status);
    EXPECT_EQ(o.err.rfind(c.message, 0), 0u) << o.err;
  }
  EXPECT_EQ(probe->count, 0) << "a block that cannot be read runs none of its lines";
}

std::string Text(const glm::vec3& v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// Ground that rises 1 m for every 10 m east, so a wrong spot shows in the height too.
void SlopingGround() {
  HeightField field;
  field.size = 100;
  field.resolution = 11;
  // x runs fastest, so the heights are stored row by row along z. Each height is its x index, and
  // 11 samples over 100 m lie 10 m apart, which gives the slope.
  for (int z = 0; z < 11; ++z)
    for (int x = 0; x < 11; ++x) field.heights.push_back(static_cast<float>(x));
  GameObject* ground = GameObject::Create("Ground");
  // Moves the ground so that it spans -50 to 50 on both axes and starts at 3 m. At x = 10 the
  // height is 3 + 60 / 10 = 9.
  ground->transform().SetPosition({-50, 3, -50});
  ground->AddComponent<Terrain>()->SetHeights(field);
}

TEST_F(Console, TeleportNearStandsOnTheGroundInFrontOfTheObjectFacingIt) {
  SlopingGround();
  GameObject* deer = GameObject::Create("Deer");
  deer->transform().SetPosition({10, 20, 5});  // up in the air: the ground counts, not its height
  deer->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));  // facing +x
  struct Case {
    const char* distance;
    glm::vec3 spot;     // ground height: 3 + (x + 50) / 10
    glm::vec3 facing;   // the probe's forward after the move
  };
  // The deer is at x = 10 and faces +x, so 4.5 leads to x = 14.5 and a height of 3 + 64.5 / 10 =
  // 9.45. A negative distance leads the other way, to x = 7 and 8.7 m. The default reach is 2 m.
  const Case cases[] = {
      {"", {12, 9.2f, 5}, {-1, 0, 0}},  // the default reach
      {"4.5", {14.5f, 9.45f, 5}, {-1, 0, 0}},
      {"-3", {7, 8.7f, 5}, {1, 0, 0}},  // behind it, facing its back
  };
  // A reference to the live transform, so it shows the new place after each script without being
  // fetched again.
  Transform& moved = probe->transform();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    const std::string line = std::string("teleport Holder/Probe near Deer ") + c.distance + "\n";
    const Outcome o = Run(line);
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NEAR(glm::distance(moved.position(), c.spot), 0.0f, 1e-3f) << Text(moved.position());
    EXPECT_NEAR(glm::distance(moved.forward(), c.facing), 0.0f, 1e-3f) << Text(moved.forward());
  }
  // At no distance it stands in the object's place, on the ground, and keeps its heading.
  moved.SetRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
  const glm::vec3 heading = moved.forward();
  ASSERT_EQ(Run("teleport Holder/Probe near Deer 0\n").status, 0);
  EXPECT_NEAR(glm::distance(moved.position(), glm::vec3(10, 9, 5)), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::distance(moved.forward(), heading), 0.0f, 1e-4f);
}

TEST_F(Console, TeleportNearWithoutATerrainStandsOnTheSurfaceBelowButNeverOnEitherObject) {
  GameObject* floor = GameObject::Create("Floor");
  floor->transform().SetPosition({0, 2, 0});
  floor->AddComponent<BoxCollider>()->SetSize({100, 1, 100});  // its top at 2.5 m
  GameObject* deer = GameObject::Create("Deer");
  deer->transform().SetPosition({0, 6, 0});
  // The box spans 2 to 10 m in height and -4 to 4 m along z, so it covers the spot at z = 3. A
  // plain search from above would stop on the deer's box at 10 m instead of the floor at 2.5 m.
  deer->AddComponent<BoxCollider>()->SetSize({1, 8, 8});  // reaches over the spot 3 m ahead
  probe->gameObject().AddComponent<BoxCollider>();
  // The second time the probe's own box stands on the spot.
  const Outcome o = Run("frames 1\nteleport Holder/Probe near Deer 3\nframes 1\nteleport Holder/Probe near Deer 3\n");
  ASSERT_EQ(o.status, 0) << o.err;
  // Checked after the second teleport, when a search that did not leave out the probe's own box
  // would have put it higher than 2.5 m.
  EXPECT_NEAR(glm::distance(probe->transform().position(), glm::vec3(0, 2.5f, 3)), 0.0f, 1e-3f)
      << Text(probe->transform().position());
}

TEST_F(Console, CoinsReadTheWallet) {
  auto* wallet = GameObject::Create("Wallet")->AddComponent<CurrencyManager>();
  wallet->AddCoins(120);
  EXPECT_EQ(Print("print coins").dump(), "120");
}

TEST_F(Console, ReadsTheScriptFromAFileOrStandardInputThroughTheProgram) {
  // The program itself: a missing script file is a script fault too.
  const std::string cmd = std::string(WR_WILDROAR_EXE) + " --headless --script /nonexistent.wrs 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  char buf[512] = {};
  std::string text;
  while (fgets(buf, sizeof buf, p)) text += buf;
  // pclose returns a wait status and not the exit code itself, so WEXITSTATUS has to take the code
  // out of it.
  const int status = pclose(p);
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_NE(text.find("/nonexistent.wrs"), std::string::npos) << text;
}

}  // namespace
}  // namespace wr
