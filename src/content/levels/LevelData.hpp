#pragma once
// One career level as data (data/levels/NN.json): where the creature starts, what the level
// asks, its countdown, and everything placed in it. Level 1 is the tutorial ("kind":
// "tutorial"), the others objective levels ("kind": "objectives").
//
// The fields the objective tracker has under the same name keep that name in the file
// ("ObjectiveText", "EnemiesToKill", "EnemyNameTokill", "LevelTime", "FirstTrigger",
// "SecondTrigger", "Mate", "CuB", "Friend", "haspartner"); the rest is lower camel case:
//   "spawn"      {x, z, yaw}                     where the creature starts (the ground gives y)
//   "FirstTrigger" / "SecondTrigger"  {x, z, radius} or, for the second, "cave" (the world's cave)
//   "Mate" / "CuB" {companion, x, z, yaw}        a companion of data/animals.json, found at the first trigger
//   "bridge"     true                            the first task is burning the world's bridge
//   "huts"       [{x, z, yaw, health}]
//   "animals"    [{animal, x, z, yaw, and optional overrides of the kind:
//                  wild, runSpeed, walkSpeed, followRange, attackRange, stopDistance, damage, health}]
//   "coins"      [{x, z, height}]                height in metres above the ground (default 1)
//   "cages"      [{x, z, yaw}]
//   "doors"      [{x, z, yaw}]
//   "water"      [{x, z, width, length}]         a drinking pool
//   "markers"    ["FirstTrigger", "SecondTrigger", "Mate", "CuB", "huts", "EnemyNameTokill", "bridge"]
//                the on-screen markers: every objective the level has needs its own
//   "cutScene"   [{x, z, height}]                optional camera path; height above the ground
// The tutorial's file has "tutorial" instead of the tasks: the places of its checkpoints
// ("Trigger1st" ... "FlyTrigger3", "HomeTrigger": {x, z, radius}) and its "goat" {animal, x, z, yaw}.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace wr {

struct AnimalsData;

struct LevelPlace {
  float x = 0, z = 0;  // world metres; the ground gives the height
  float yaw = 0;       // degrees about the vertical
  float radius = 6;    // metres: the size of a trigger volume
  float height = 1;    // metres above the ground (coins, camera points)
};

struct LevelAnimal {
  std::string animal;  // a kind of data/animals.json
  LevelPlace at;
  // Overrides of the kind's values, when the file gives them.
  std::optional<bool> wild;
  std::optional<float> runSpeed, walkSpeed, followRange, attackRange, stopDistance, health;  // m/s, metres, points
  std::optional<int> damage;  // points per strike
};

struct LevelCompanion {
  std::string companion;  // a companion of data/animals.json
  LevelPlace at;
};

struct LevelHut {
  LevelPlace at;
  float health = 150;  // hit points
};

struct LevelPool {
  float x = 0, z = 0;
  float width = 10, length = 10;  // metres
};

struct TutorialPlaces {
  LevelPlace trigger1st, trigger2nd, trigger3rd;
  LevelPlace flyTrigger1, flyTrigger2, flyTrigger3;
  LevelPlace homeTrigger;
  LevelAnimal goat;
};

struct LevelData {
  int number = 0;              // 1-based career level
  bool tutorial = false;       // level 1's script instead of an objective tracker
  std::string ObjectiveText;   // typed during the cut scene; the tutorial's opening text
  float LevelTime = 0;         // seconds of countdown (objective levels)
  LevelPlace spawn;
  int EnemiesToKill = 0;
  std::string EnemyNameTokill;
  bool Friend = false;
  bool haspartner = false;
  std::optional<LevelPlace> FirstTrigger;
  std::optional<LevelPlace> SecondTrigger;
  bool secondTriggerIsCave = false;  // "SecondTrigger": "cave": placed at the world's cave mouth
  std::optional<LevelCompanion> Mate, CuB;
  bool bridge = false;
  std::vector<LevelHut> huts;
  std::vector<LevelAnimal> animals;
  std::vector<LevelPlace> coins, cages, doors;
  std::vector<LevelPool> water;
  std::vector<std::string> markers;
  std::vector<LevelPlace> cutScene;
  TutorialPlaces tutorialPlaces;  // level 1 only

  bool HasMarker(const std::string& name) const;
};

struct LevelLoad {
  LevelData data;     // valid when `error` is empty
  std::string error;  // "levels/03.json: animals[2].animal: no animal is named \"Lion\""
};

// "levels/NN.json", the level's file under the data folder.
std::string LevelFileName(int number);

// Checks `doc` as level `number`'s file against the game's animals; the first fault wins.
LevelLoad ParseLevel(const nlohmann::json& doc, int number, const AnimalsData& animals);
// Reads and checks data/levels/NN.json with the game's animals.
LevelLoad LoadLevelFile(int number);
// The same for level `number` read from `file`; a missing file is refused like a broken one.
LevelLoad LoadLevelFile(const std::filesystem::path& file, int number);

}  // namespace wr
