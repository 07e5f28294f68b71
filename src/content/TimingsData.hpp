#pragma once
// The timed beats of the level flow, the play around it and the tutorial, from data/timings.json:
// one section per flow ("level", "play", "tutorial"), each field a number of seconds. A section or a field left out keeps
// the game's own value; a field the game does not know is refused, so a misspelt name cannot
// quietly leave a beat at its old value.

#include <string>

#include <nlohmann/json.hpp>

#include "level/LevelTimings.hpp"
#include "level/PlayTimings.hpp"
#include "tutorial/TutorialTimings.hpp"

namespace wr {

struct GameTimingsData {
  LevelTimings level;        // the career levels' delays and cut scene
  PlayTimings play;          // the start and result sequences of every play, career or free
  TutorialTimings tutorial;  // the tutorial's lesson delays
};

struct TimingsLoad {
  GameTimingsData data;  // valid when `error` is empty
  std::string error;     // the refused file's first fault: "timings.json: level.mateDelay: expected ..."
};

TimingsLoad ParseTimings(const nlohmann::json& doc);
// Reads and checks data/timings.json.
TimingsLoad LoadTimings();
// The timings the game runs with, read once and kept; a missing or refused file stops the game
// naming the fault, as every other data file does (a field left out keeps its usual value).
const GameTimingsData& GameTimings();

}  // namespace wr
