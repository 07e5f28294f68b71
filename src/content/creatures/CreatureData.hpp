#pragma once
// The player creatures' tunable values, from data/creatures.json: body, health, damage,
// stamina, jump, gaits and turning, the reach and aim of its attacks, flight for winged kinds,
// and the keys that run and fly.

#include <array>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "creature/LocomotionSettings.hpp"

namespace wr {

// How the follow camera frames the kind (see CameraFraming); absent: the camera's own framing.
struct CameraSettings {
  bool given = false;         // the kind names its framing
  float distance = 25.0f;     // metres behind the aim point, at rest
  float aimHeight = -1.0f;    // metres above the root; below 0: 1.5 x the withers height
  float minDistance = 3.0f;   // zoom limits, metres
  float maxDistance = 40.0f;
};

struct CreatureSettings {
  float mass = 200.0f;         // kilograms
  float health = 100.0f;       // hit points when full
  int damage = 25;             // per claw or fire hit
  float eatHeal = 25.0f;       // hit points a meal gives
  float maxStamina = 100.0f;   // stamina capacity
  float staminaUse = 10.0f;    // stamina per second of running
  float jumpForce = 20000.0f;  // newtons for one physics step
  float clawReach = 2.4f;      // metres from the creature's position to the claw's far edge
  float aimCone = 70.0f;       // degrees either side of the heading an attack turns to its target
  float aimTurnRate = 540.0f;  // degrees per second of that turn
  std::string roarClip = "LionRoar";     // clip names (see the sound bank)
  std::string footClip = "FootSteps";
  std::string drinkClip = "WaterDrink";
  std::string wingClip = "WingBeat";
  LocomotionSettings locomotion;         // gaits, turning, ground, flight, keys
  std::array<std::string, 3> runKeys{"Left Shift", "Right Shift", "Gamepad LeftStick"};  // held: run; "" unused
  CameraSettings camera;                 // the follow camera's framing
};

struct CreatureTable {
  std::map<std::string, CreatureSettings> kinds;  // by kind name ("lion")
  FlightKeys keys;                                // shared by every kind
  std::array<std::string, 3> runKeys{"Left Shift", "Right Shift", "Gamepad LeftStick"};  // held: run; "" unused
};

struct CreatureLoad {
  CreatureTable table;  // valid when `error` is empty
  std::string error;    // the refused file's first fault: "creatures.json: creatures.lion.runSpeed: ..."
};

CreatureLoad ParseCreatures(const nlohmann::json& doc);
// Reads and checks data/creatures.json.
CreatureLoad LoadCreatures();
// The values of `kind` from the file, read once and kept; a refused file stops the program. A
// kind the file leaves out (the start-up check makes sure the roster's are all there) gets the
// values a new entry starts from, with one log line.
const CreatureSettings& CreatureSettingsOf(const std::string& kind);

}  // namespace wr
