// data/creatures.json: the shipped file, and faults named by file and field.

#include <string>

#include <gtest/gtest.h>

#include "content/DataFiles.hpp"
#include "content/creatures/CreatureData.hpp"

namespace wr {
namespace {

// A complete creature entry that the fault cases copy and then spoil in one field, so the message
// can be traced to that field alone. The two cases about controls use it unchanged, which leaves
// the key lists as the only fault.
nlohmann::json Lion() {
  return nlohmann::json::parse(R"({
    "mass": 190, "health": 100, "damage": 25, "maxStamina": 100, "staminaUse": 12, "jumpForce": 57000,
    "walkSpeed": 1.7, "trotSpeed": 4.2, "runSpeed": 11, "turnRate": 240,
    "acceleration": 9, "deceleration": 16, "deadZone": 0.1 })");
}

TEST(CreatureData, TheShippedFileHasEveryPlayerCreatureAndOnlyTheDragonFlies) {
  nlohmann::json doc;
  std::string error;
  ASSERT_TRUE(ReadJsonFile(DataPath("creatures.json"), doc, error)) << error;
  const CreatureLoad load = ParseCreatures(doc);
  ASSERT_EQ(load.error, "");
  // Asserted rather than expected, because the at() calls below throw for a missing kind.
  for (const char* kind : {"lion", "lioness", "dragon"}) ASSERT_EQ(load.table.kinds.count(kind), 1u) << kind;
  EXPECT_FALSE(load.table.kinds.at("lion").locomotion.flight.canFly);
  EXPECT_TRUE(load.table.kinds.at("dragon").locomotion.flight.canFly);
  EXPECT_EQ(load.table.kinds.at("dragon").locomotion.keys.toggle[0], "F");
  EXPECT_EQ(load.table.kinds.at("lion").runKeys[0], "Left Shift");
  for (const auto& [kind, c] : load.table.kinds) EXPECT_TRUE(c.camera.given) << kind << " has its framing";
}

TEST(CreatureData, AFaultNamesTheFileAndTheField) {
  struct Case {
    const char* what;
    nlohmann::json doc;
    const char* expected;  // the start of the message
  };
  nlohmann::json wrongKind = Lion();
  wrongKind["runSpeed"] = "fast";
  nlohmann::json slowTrot = Lion();
  // Below the walkSpeed of 1.7 in the same entry: the number is valid alone and wrong only beside
  // its neighbour.
  slowTrot["trotSpeed"] = 1.0;
  nlohmann::json noMass = Lion();
  noMass.erase("mass");
  nlohmann::json badFlight = Lion();
  badFlight["flight"] = 3;
  nlohmann::json wideCone = Lion();
  wideCone["aimCone"] = 270;
  nlohmann::json farCamera = Lion();
  // A distance of 30 lies outside the 3 to 16 range given next to it.
  farCamera["camera"] = {{"distance", 30}, {"aimHeight", 1.4}, {"minDistance", 3}, {"maxDistance", 16}};
  // Nested braces become JSON objects when each element is a pair starting with a string, and
  // arrays otherwise. So {"fly", {1}} inside controls gives the list [1], whose element 0 is the
  // fault.
  const Case cases[] = {
      {"not an object", nlohmann::json::array(), "creatures.json: expected an object"},
      {"no creatures", nlohmann::json::object(), "creatures.json: creatures"},
      {"a word for a speed", {{"creatures", {{"lion", wrongKind}}}}, "creatures.json: creatures.lion.runSpeed"},
      {"trot slower than walk", {{"creatures", {{"lion", slowTrot}}}}, "creatures.json: creatures.lion.trotSpeed"},
      {"no mass", {{"creatures", {{"lion", noMass}}}}, "creatures.json: creatures.lion.mass"},
      {"flight not an object", {{"creatures", {{"lion", badFlight}}}}, "creatures.json: creatures.lion.flight"},
      {"a camera beyond its zoom", {{"creatures", {{"lion", farCamera}}}}, "creatures.json: creatures.lion.camera.distance"},
      {"a key that is a number", {{"controls", {{"fly", {1}}}}, {"creatures", {{"lion", Lion()}}}},
       "creatures.json: controls.fly[0]"},
      {"an aim cone wider than all round", {{"creatures", {{"lion", wideCone}}}},
       "creatures.json: creatures.lion.aimCone"},
      {"run keys that are not a list", {{"controls", {{"run", "Shift"}}}, {"creatures", {{"lion", Lion()}}}},
       "creatures.json: controls.run"},
  };
  for (const Case& c : cases) {
    const CreatureLoad load = ParseCreatures(c.doc);
    // Searching backwards from position 0 can match only at the very start, so 0 means the message
    // begins with the expected text and its remaining wording is free. An empty error gives npos
    // and fails too.
    EXPECT_EQ(load.error.rfind(c.expected, 0), 0u) << c.what << ": " << load.error;
  }
}

}  // namespace
}  // namespace wr
