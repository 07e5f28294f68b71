// The career level files: the twenty shipped ones are accepted and between them ask for every
// kind of task and the combinations of them; a broken or missing file is refused with a message
// naming the file, the field and what is wrong.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "content/DataFiles.hpp"
#include "content/animals/AnimalData.hpp"
#include "content/levels/LevelCatalog.hpp"
#include "content/levels/LevelData.hpp"

namespace wr {
namespace {

// Reads the career's level files and checks both what is accepted and the exact words of each
// refusal. Shipped files are loaded by number, while the broken ones are made in memory by
// changing one valid level and passing it to ParseLevel with the game's animals. The level number
// is an input of its own, not part of the JSON: it picks the file name in the message and decides
// whether the level must be the tutorial.
TEST(LevelFiles, TheShippedLevelsAreAcceptedAndCoverEveryKindOfTask) {
  // Labels gathered over all the levels; a single level may add several, and it does not matter
  // which level supplies which.
  std::set<std::string> kinds;
  std::set<std::string> texts;
  float longest = 0;
  for (int n = 1; n <= kCareerLevelCount; ++n) {
    ASSERT_TRUE(HasLevelData(n)) << n;
    LevelLoad load = LoadLevelFile(n);
    ASSERT_EQ(load.error, "") << "level " << n;
    const LevelData& d = load.data;
    EXPECT_EQ(d.tutorial, n == 1);
    // The tutorial is left out of the checks on time, coins, prey and tasks below.
    if (d.tutorial) continue;
    EXPECT_GE(d.LevelTime, 120.0f) << n;
    EXPECT_FALSE(d.coins.empty()) << n;
    // insert reports false in second when the text is already in the set, so the later of two
    // levels sharing an objective is the one named.
    EXPECT_TRUE(texts.insert(d.ObjectiveText).second) << "level " << n << " repeats another level's objective";
    // The finale is kept out of the maximum, because it is compared with it at the end and could
    // never be longer than itself.
    if (n < kCareerLevelCount) longest = std::max(longest, d.LevelTime);
    const bool smallPrey = std::any_of(d.animals.begin(), d.animals.end(),
                                       [](const LevelAnimal& a) { return a.animal == "Rabbit" || a.animal == "Chicken"; });
    EXPECT_TRUE(smallPrey) << "level " << n << " has no small prey";
    // A level with kills counts as one or the other, depending on whether it names a kind.
    if (d.EnemiesToKill > 0) kinds.insert(d.EnemyNameTokill.empty() ? "kill count" : "named kind");
    // With a companion the first trigger is where that companion is found, so only a trigger
    // without one counts as a plain place to reach.
    if (d.FirstTrigger && !d.Mate && !d.CuB) kinds.insert("reach a place");
    if (d.Mate) kinds.insert("mate");
    if (d.CuB) kinds.insert("cub");
    if (d.bridge) kinds.insert("bridge");
    if (!d.huts.empty()) kinds.insert("huts");
    if (d.Friend) kinds.insert("friend");
    if (d.SecondTrigger) kinds.insert("cave");
    if (!d.EnemyNameTokill.empty() && d.FirstTrigger) kinds.insert("named kind with a first trigger");
    if (!d.EnemyNameTokill.empty() && d.FirstTrigger && d.SecondTrigger) kinds.insert("named kind, first trigger, cave");
    if (d.bridge && d.animals.size() > 0) kinds.insert("bridge with guards");
    if (d.Friend && d.SecondTrigger) kinds.insert("friend, then the den");
    if (!d.huts.empty() && d.animals.size() > d.huts.size()) kinds.insert("huts guarded");
  }
  // The sets must be equal, so a label added in the loop has to be added here too, and a task that
  // no shipped level uses any longer fails the test.
  EXPECT_EQ(kinds, (std::set<std::string>{"kill count", "named kind", "reach a place", "mate", "cub", "bridge", "huts",
                                          "friend", "cave", "named kind with a first trigger",
                                          "named kind, first trigger, cave", "bridge with guards",
                                          "friend, then the den", "huts guarded"}));
  // The finale is the longest play of the career.
  EXPECT_GT(LoadLevelFile(kCareerLevelCount).data.LevelTime, longest);
}

TEST(LevelFiles, AMissingFileIsRefusedNamingIt) {
  // The folder is never created. The message gives the short name the game uses as well as the
  // full path that was tried.
  const std::filesystem::path gone = std::filesystem::temp_directory_path() / "wildroar-no-such-level" / "12.json";
  LevelLoad load = LoadLevelFile(gone, 12);
  EXPECT_EQ(load.error, "levels/12.json: the file is missing from the game's data (" + gone.string() +
                            "); reinstalling the game brings it back");
  // The number is filled in even when loading fails, so a caller can still tell which level was
  // refused.
  EXPECT_EQ(load.data.number, 12);
}

// A small valid level to break one field at a time.
nlohmann::json GoodLevel() {
  // One wolf and one kill are the least that make a task which can be met. There are no huts,
  // triggers or companions, so a case that needs one has to add it itself.
  return nlohmann::json::parse(R"({
    "kind": "objectives", "ObjectiveText": "Hunt.", "LevelTime": 200,
    "spawn": {"x": 0, "z": 0, "yaw": 0},
    "EnemiesToKill": 1,
    "animals": [{"animal": "Wolf", "x": 10, "z": 10}],
    "coins": [{"x": 1, "z": 2}]
  })");
}

TEST(LevelFiles, AGoodLevelReadsWithItsOverrides) {
  nlohmann::json doc = GoodLevel();
  // An animal entry may override values of its kind. The ones left out stay empty instead of being
  // filled in here, which is why damage has no value below.
  doc["animals"][0]["runSpeed"] = 3.5;
  doc["animals"][0]["wild"] = false;
  LevelLoad load = ParseLevel(doc, 3, GameAnimals());
  ASSERT_EQ(load.error, "");
  EXPECT_EQ(load.data.number, 3);
  ASSERT_EQ(load.data.animals.size(), 1u);
  EXPECT_FLOAT_EQ(*load.data.animals[0].runSpeed, 3.5f);
  EXPECT_FALSE(*load.data.animals[0].wild);
  EXPECT_FALSE(load.data.animals[0].damage.has_value());
  // The coin gives no height, so this is the default.
  EXPECT_FLOAT_EQ(load.data.coins[0].height, 1.0f);
}

struct BrokenLevelCase {
  const char* change;   // a JSON merge patch applied to the good level
  const char* message;  // the refusal
};

class BrokenLevel : public ::testing::TestWithParam<BrokenLevelCase> {};

TEST_P(BrokenLevel, IsRefusedNamingFileAndField) {
  nlohmann::json doc = GoodLevel();
  // A merge patch merges objects but replaces lists whole: {"spawn": {"x": 900}} keeps z and yaw,
  // while a new animals list drops the wolf.
  doc.merge_patch(nlohmann::json::parse(GetParam().change));
  EXPECT_EQ(ParseLevel(doc, 3, GameAnimals()).error, GetParam().message);
}

// A case may break more than one rule, and then the order of the checks matters. The Tiger
// companion also lacks a FirstTrigger, yet the unknown name is what must be reported. Other cases
// add fields to get past earlier rules: the bridge without a marker is given a SecondTrigger,
// since a bridge without one is refused for that. Asking for 2 kills fails because one wolf and no
// huts make 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenLevel,
    ::testing::Values(
        BrokenLevelCase{R"({"LevelTime": "long"})", "levels/03.json: LevelTime: expected a number"},
        BrokenLevelCase{R"({"LevelTime": 5})", "levels/03.json: LevelTime: expected a number from 30 to 3600"},
        BrokenLevelCase{R"({"kind": "tutorial"})", "levels/03.json: kind: only level 1 is the tutorial: expected \"objectives\""},
        BrokenLevelCase{R"({"ObjectiveText": ""})", "levels/03.json: ObjectiveText: expected a text that is not empty"},
        BrokenLevelCase{R"({"ObjectiveText": "Hunt down every last one of the animals that roam the plains around your cave, then go back to the cave before night falls."})",
               "levels/03.json: ObjectiveText: expected at most 120 characters, which the cut scene has time to type (it has 123)"},
        BrokenLevelCase{R"({"spawn": {"x": 900}})", "levels/03.json: spawn.x: expected a number from -290 to 290"},
        BrokenLevelCase{R"({"Firsttrigger": {"x": 1, "z": 1}})",
               "levels/03.json: Firsttrigger: not a field of a level file (a misspelt name?)"},
        BrokenLevelCase{R"({"animals": [{"animal": "Lion", "x": 1, "z": 1}]})",
               "levels/03.json: animals[0].animal: no animal is named \"Lion\" in animals.json"},
        BrokenLevelCase{R"({"animals": [{"animal": "Wolf", "x": 1, "z": 1, "damage": 2.5}]})",
               "levels/03.json: animals[0].damage: expected a whole number"},
        BrokenLevelCase{R"({"coins": [{"x": 1}]})", "levels/03.json: coins[0].z: expected a number"},
        BrokenLevelCase{R"({"EnemiesToKill": 2})",
               "levels/03.json: EnemiesToKill: 2 kills asked for, but the level has only 1 animals and huts to kill"},
        BrokenLevelCase{R"({"EnemyNameTokill": "Deer"})",
               "levels/03.json: EnemyNameTokill: no animal of the level is named \"Deer\""},
        BrokenLevelCase{R"({"EnemyNameTokill": "Wolf", "Friend": true})",
               "levels/03.json: Friend: a friend is made only in a kill-count level without a named kind"},
        BrokenLevelCase{R"({"Mate": {"companion": "Lioness", "x": 5, "z": 5}})",
               "levels/03.json: Mate: is found at the first trigger: the level needs a FirstTrigger"},
        BrokenLevelCase{R"({"Mate": {"companion": "Tiger", "x": 5, "z": 5}})",
               "levels/03.json: Mate.companion: no companion is named \"Tiger\" in animals.json"},
        BrokenLevelCase{R"({"bridge": true})", "levels/03.json: bridge: a bridge level needs a SecondTrigger to go to afterwards"},
        BrokenLevelCase{R"({"SecondTrigger": "house"})",
               "levels/03.json: SecondTrigger: expected \"cave\" or an object with x, z and radius"},
        BrokenLevelCase{R"({"haspartner": true})", "levels/03.json: haspartner: set, but the level has no Mate or CuB"},
        BrokenLevelCase{R"({"EnemiesToKill": 0})",
               "levels/03.json: EnemiesToKill: the level has no task: give it kills, a FirstTrigger or the bridge"},
        BrokenLevelCase{R"({"markers": ["CuB"]})", "levels/03.json: markers[0]: the level has no CuB to point at"},
        BrokenLevelCase{R"({"bridge": true, "SecondTrigger": "cave", "markers": ["SecondTrigger"]})",
               "levels/03.json: markers: the level's bridge carries no marker: add \"bridge\""},
        BrokenLevelCase{R"({"markers": ["Bridge"]})",
               "levels/03.json: markers[0]: \"Bridge\" is not an objective a marker can point at (FirstTrigger, "
               "SecondTrigger, Mate, CuB, huts, EnemyNameTokill, bridge)"},
        BrokenLevelCase{R"({"huts": [{"x": 1, "z": 1, "health": 0}]})",
               "levels/03.json: huts[0].health: expected a number from 1 to 100000"}));

TEST(LevelFiles, TheTutorialNeedsEveryCheckpoint) {
  // The tutorial object is present but empty, so the refusal is about its first checkpoint and not
  // about the object.
  nlohmann::json doc = nlohmann::json::parse(R"({"kind": "tutorial", "ObjectiveText": "Learn.",
    "spawn": {"x": 0, "z": 0}, "tutorial": {}})");
  EXPECT_EQ(ParseLevel(doc, 1, GameAnimals()).error,
            "levels/01.json: tutorial.Trigger1st: expected an object with x, z and radius");
  // The same document is accepted as level 3, so the number alone makes it wrong here.
  EXPECT_EQ(ParseLevel(GoodLevel(), 1, GameAnimals()).error,
            "levels/01.json: kind: level 1 is the tutorial: expected \"tutorial\"");
}

}  // namespace
}  // namespace wr

namespace wr {
namespace {

TEST(LevelFiles, AnAbsurdNumberOfAnimalsIsRefused) {
  nlohmann::json doc = GoodLevel();
  nlohmann::json many = nlohmann::json::array();
  // Each inner list is made of pairs that start with a string, which the JSON library turns into
  // an object and not into a list of lists.
  for (int i = 0; i < 700; ++i) many.push_back({{"animal", "Wolf"}, {"x", 1}, {"z", 1}});
  doc["animals"] = many;
  // The wolves are valid entries and the one kill asked for can be met, so the count of 700
  // against a limit of 200 is what is refused.
  EXPECT_EQ(ParseLevel(doc, 3, GameAnimals()).error, "levels/03.json: animals: expected at most 200 entries (700 given)");
}

}  // namespace
}  // namespace wr
