/*
 * Reads a timings document over the defaults of GameTimingsData, so whatever the file leaves out
 * keeps its built-in value. Each section is described as a list of beats, pairing a key with the
 * address of the float it fills, and one shared reader refuses unknown keys and reads the numbers.
 * Sections are read in a fixed order, level, play, then tutorial, and the first fault stops the
 * rest. The values reach the result only when all sections have passed.
 */
#include "content/TimingsData.hpp"

#include <initializer_list>

#include "content/DataFiles.hpp"

namespace wr {

namespace {

constexpr float kLongestBeat = 60.0f;            // seconds: no single wait of a flow runs longer
constexpr float kLongestTutorialClock = 86400.0f;  // seconds the tutorial's countdown may be given

// One field of a section: its name, where its seconds go and the seconds it may hold.
struct Beat {
  const char* key;
  // Points into the caller's timings, which must outlive the read.
  float* out;
  float min = 0.0f;
  // Beats listed with just a key and an address get the range 0 to 60 seconds; the tutorial's
  // countdown alone passes its own.
  float max = kLongestBeat;
};

// Reads the named beats of one section. Any other key is refused, except those in `inner`,
// sections of their own that the caller reads.
bool ReadBeats(const nlohmann::json& section, const std::string& where, std::initializer_list<Beat> beats,
               std::string& error, std::initializer_list<const char*> inner = {}) {
  if (!section.is_object()) {
    error = where + ": expected an object";
    return false;
  }
  for (const auto& item : section.items()) {
    bool known = false;
    // Inner sections are only let through by name here; their contents are checked when the caller
    // reads them.
    for (const char* name : inner) known = known || item.key() == name;
    for (const Beat& b : beats) known = known || item.key() == b.key;
    if (!known) {
      error = where + "." + item.key() + ": not a timing the game knows";
      return false;
    }
  }
  JsonFields f(section, where);
  // The last argument makes the field optional: a missing beat leaves its float at the default.
  // Beats before a faulty one have already been written, so a caller must not use the timings
  // after a failure.
  for (const Beat& b : beats)
    if (!f.Float(b.key, *b.out, b.min, b.max, false)) return error = f.error(), false;
  return true;
}

bool ReadLevel(const nlohmann::json& doc, LevelTimings& t, std::string& error) {
  // A missing section is no fault; its defaults stand.
  if (!doc.contains("level")) return true;
  const nlohmann::json& s = doc["level"];
  if (!ReadBeats(s, "timings.json: level",
                 {{"mateDelay", &t.mateDelay}, {"cubDelay", &t.cubDelay}, {"bridgeShot", &t.bridgeShot},
                  {"completeDelay", &t.completeDelay}},
                 error, {"cutScene"}))
    return false;
  // Reached only once the level's own beats have passed, so a fault among them is reported before
  // one in the cut scene.
  if (!s.contains("cutScene")) return true;
  CutSceneTimings& c = t.cutScene;
  return ReadBeats(s["cutScene"], "timings.json: level.cutScene",
                   {{"darkBeforeCameras", &c.darkBeforeCameras}, {"fadeBeforeView", &c.fadeBeforeView},
                    {"view", &c.view}, {"darkAfterView", &c.darkAfterView}},
                   error);
}

// An inner section of "play", when the file has it.
bool ReadPlayPart(const nlohmann::json& play, const char* key, std::initializer_list<Beat> beats, std::string& error) {
  // The key also becomes part of the path in the error text, as in "timings.json:
  // play.levelFailed.endDelay".
  if (!play.contains(key)) return true;
  return ReadBeats(play[key], std::string("timings.json: play.") + key, beats, error);
}

bool ReadPlay(const nlohmann::json& doc, PlayTimings& t, std::string& error) {
  if (!doc.contains("play")) return true;
  const nlohmann::json& s = doc["play"];
  if (!ReadBeats(s, "timings.json: play",
                 {{"spawnDelay", &t.spawnDelay}, {"mapFollowDelay", &t.mapFollowDelay},
                  {"freeModeControlsDelay", &t.freeModeControlsDelay}, {"eatButtonShown", &t.eatButtonShown},
                  {"typingLeadIn", &t.typingLeadIn}, {"multiplierDelay", &t.multiplierDelay}},
                 error, {"levelComplete", "levelFailed", "freeModeEnd"}))
    return false;
  LevelCompleteTimings& won = t.levelComplete;
  LevelFailedTimings& lost = t.levelFailed;
  FreeModeEndTimings& freeEnd = t.freeModeEnd;
  // The chain stops at the first part that fails, which keeps that part's error from being
  // overwritten.
  return ReadPlayPart(s, "levelComplete",
                      {{"fireworksDelay", &won.fireworksDelay}, {"winSoundDelay", &won.winSoundDelay},
                       {"panelDelay", &won.panelDelay}, {"fireworksStopDelay", &won.fireworksStopDelay}},
                      error) &&
         ReadPlayPart(s, "levelFailed", {{"panelDelay", &lost.panelDelay}, {"endDelay", &lost.endDelay}}, error) &&
         ReadPlayPart(s, "freeModeEnd",
                      {{"titleDelay", &freeEnd.titleDelay}, {"winSoundDelay", &freeEnd.winSoundDelay},
                       {"panelDelay", &freeEnd.panelDelay}},
                      error);
}

bool ReadTutorial(const nlohmann::json& doc, TutorialTimings& t, std::string& error) {
  if (!doc.contains("tutorial")) return true;
  // The countdown takes from 1 second up to 86400, a full day, where the other beats here keep to
  // 0 to 60.
  return ReadBeats(doc["tutorial"], "timings.json: tutorial",
                   {{"tutorialTime", &t.tutorialTime, 1.0f, kLongestTutorialClock},
                    {"goatHideDelay", &t.goatHideDelay}, {"clawLands", &t.clawLands}, {"eatSeconds", &t.eatSeconds},
                    {"jumpLessonAfterEating", &t.jumpLessonAfterEating}, {"jumpLesson", &t.jumpLesson},
                    {"winSoundDelay", &t.winSoundDelay}, {"panelDelay", &t.panelDelay}},
                   error);
}

}  // namespace

TimingsLoad ParseTimings(const nlohmann::json& doc) {
  TimingsLoad load;
  if (!doc.is_object()) {
    load.error = "timings.json: expected an object";
    return load;
  }
  for (const auto& [key, value] : doc.items())
    if (key != "level" && key != "play" && key != "tutorial") {
      load.error = "timings.json: " + key + ": not a section the game knows (\"level\", \"play\" or \"tutorial\")";
      return load;
    }
  // Filled apart from the result, so a refused file hands back untouched defaults next to its
  // error and no half-read values.
  GameTimingsData d;
  if (!ReadLevel(doc, d.level, load.error) || !ReadPlay(doc, d.play, load.error) ||
      !ReadTutorial(doc, d.tutorial, load.error))
    return load;
  load.data = d;
  return load;
}

TimingsLoad LoadTimings() { return LoadDataFile<TimingsLoad>(DataPath("timings.json"), ParseTimings); }

const GameTimingsData& GameTimings() {
  // The file is read on the first call; later calls return the same object, so the reference stays
  // valid to the program's end.
  static const GameTimingsData data = RequiredData(LoadTimings()).data;
  return data;
}

}  // namespace wr
