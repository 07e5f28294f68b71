#pragma once
// How one kind of creature moves: its gaits, turning, ground following and, for winged kinds,
// flight. The values come from data/creatures.json (see content/creatures/CreatureData).

#include <array>
#include <string>

namespace wr {

// Keys that drive flight besides the HUD's fly button. Names as Input knows them; an empty
// entry is unused. "Fly Up" and "Fly Down" are held by on-screen buttons. The toggle keys press
// the shown fly button (the HUD's key shortcuts), so a key does what a tap does, lesson and all.
struct FlightKeys {
  std::array<std::string, 3> toggle{"F", "Gamepad Y", ""};              // take off / land
  std::array<std::string, 3> climb{"Space", "Gamepad A", "Fly Up"};      // held: climb
  std::array<std::string, 3> descend{"Left Ctrl", "Gamepad B", "Fly Down"};  // held: descend
};

struct FlightSettings {
  bool canFly = false;        // the kind has wings: the fly button takes off and lands
  float takeOffSpeed = 4.0f;  // metres per second upward while taking off
  float takeOffHeight = 3.0f; // metres above the ground at which take-off turns into flight
  float glideSpeed = 8.0f;    // metres per second at full stick, unhurried
  float flySpeed = 16.0f;     // metres per second while the forward stick is paid for with stamina
  float climbSpeed = 6.0f;    // metres per second upward while climb is held
  float descendSpeed = 8.0f;  // metres per second downward while descend is held
  float glideSink = 0.6f;     // metres per second lost while gliding forward with neither held
  float landingSpeed = 5.0f;  // metres per second downward after a landing press
  float minAltitude = 1.5f;   // metres: flight never sinks below this without a landing press
  float maxAltitude = 120.0f; // metres above the ground
  float turnRate = 120.0f;    // degrees per second
  float acceleration = 8.0f;  // metres per second squared toward the wanted speed
  float bankAngle = 25.0f;    // degrees of roll at the full turn rate
};

struct LocomotionSettings {
  float walkSpeed = 1.6f;     // metres per second at the walk clip ("vertical" 0)
  float trotSpeed = 4.0f;     // metres per second at the trot clip ("vertical" 0.36)
  float runSpeed = 10.0f;     // metres per second at the run clip ("vertical" 1)
  float turnRate = 270.0f;    // degrees per second at most
  float acceleration = 10.0f; // metres per second squared, speeding up
  float deceleration = 16.0f; // metres per second squared, slowing down
  float deadZone = 0.1f;      // stick deflection below which the creature stands
  float groundSnap = 0.3f;    // metres above the ground that still count as standing on it
  float holdAcceleration = 20.0f;  // metres per second squared pressing a walker to the ground
  float maxTilt = 25.0f;      // degrees the body leans to follow a slope
  float tiltRate = 6.0f;      // per second: how fast the lean follows the ground
  FlightSettings flight;
  FlightKeys keys;
};

}  // namespace wr
