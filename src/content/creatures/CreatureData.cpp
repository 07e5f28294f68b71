/*
 * Reads creatures.json into a table of settings by creature kind and answers lookups from it.
 * ParseCreatures takes the optional controls first, because the key lists are copied into each
 * creature afterwards, then sends each entry through ReadCreature, which calls ReadCamera and
 * ReadFlight when those blocks are present. The readers share one error string that must be empty
 * on entry; a fault puts a message in it and ends the parse. CreatureSettingsOf loads the table on
 * its first call and gives kinds absent from it one shared set of defaults.
 */
#include "content/creatures/CreatureData.hpp"

#include <set>

#include "content/DataFiles.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"

namespace wr {

namespace {

// Upper limit for health, eatHeal, maxStamina and staminaUse; jumpForce has a larger one of its
// own.
constexpr float kBig = 1e6f;

bool ReadKeys(const nlohmann::json& controls, const char* key, std::array<std::string, 3>& out, std::string& error) {
  if (!controls.contains(key)) return true;  // the usual keys stay
  const nlohmann::json& list = controls[key];
  const std::string where = std::string("creatures.json: controls.") + key;
  // The size test also protects the loop below, which writes out[i] without a bounds check.
  if (!list.is_array() || list.size() > out.size()) {
    error = where + ": expected a list of at most " + std::to_string(out.size()) + " key names";
    return false;
  }
  // Clears the usual keys so that a short list replaces them all: a list holding just "F" gives
  // "F" and two empty names, and an empty list leaves no key.
  out = {};
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!list[i].is_string()) {
      error = where + "[" + std::to_string(i) + "]: expected a key name";
      return false;
    }
    out[i] = list[i].get<std::string>();
  }
  return true;
}

bool ReadFlight(const nlohmann::json& o, const std::string& where, FlightSettings& f, std::string& error) {
  JsonFields r(o, where);
  // The presence of a flight block is what makes a creature fly; the file has no separate switch
  // for it.
  f.canFly = true;
  const bool ok = r.Float("takeOffSpeed", f.takeOffSpeed, 0.1f, 100) &&
                  r.Float("takeOffHeight", f.takeOffHeight, 0.1f, 100) &&
                  r.Float("glideSpeed", f.glideSpeed, 0, 200) && r.Float("flySpeed", f.flySpeed, 0, 200) &&
                  r.Float("climbSpeed", f.climbSpeed, 0, 100) && r.Float("descendSpeed", f.descendSpeed, 0, 100) &&
                  r.Float("glideSink", f.glideSink, 0, 100) && r.Float("landingSpeed", f.landingSpeed, 0.1f, 100) &&
                  r.Float("minAltitude", f.minAltitude, 0, 1000) && r.Float("maxAltitude", f.maxAltitude, 0, 10000) &&
                  r.Float("turnRate", f.turnRate, 1, 3600) && r.Float("acceleration", f.acceleration, 0.1f, 1000) &&
                  r.Float("bankAngle", f.bankAngle, 0, 89, false);
  if (!ok) error = r.error();
  // Equal values pass here and in the next check. With minAltitude 5, a takeOffHeight of 4 is
  // refused and 5 is accepted. If both checks fail, the takeOffHeight message is the one kept.
  if (ok && f.maxAltitude < f.minAltitude) error = where + ".maxAltitude: expected at least minAltitude";
  if (ok && f.takeOffHeight < f.minAltitude) error = where + ".takeOffHeight: expected at least minAltitude";
  // Judges by the string and not by ok, so text left over from an earlier step would count as a
  // failure.
  return error.empty();
}

bool ReadCamera(const nlohmann::json& o, const std::string& where, CameraSettings& c, std::string& error) {
  if (!o.is_object()) {
    error = where + ": expected an object";
    return false;
  }
  JsonFields r(o, where);
  if (!(r.Float("distance", c.distance, 0.5f, 200) && r.Float("aimHeight", c.aimHeight, 0, 50) &&
        r.Float("minDistance", c.minDistance, 0.5f, 200) && r.Float("maxDistance", c.maxDistance, 0.5f, 200))) {
    error = r.error();
    return false;
  }
  // Both ends are allowed: with limits 3 and 12, a distance of 3, 8 or 12 passes and 14 is
  // refused.
  if (c.minDistance > c.distance || c.distance > c.maxDistance)
    error = where + ".distance: expected between minDistance and maxDistance";
  // Set only once the whole block has passed, so it marks settings that came from the file.
  c.given = error.empty();
  return c.given;
}

bool ReadCreature(const nlohmann::json& o, const std::string& where, CreatureSettings& c, std::string& error) {
  if (!o.is_object()) {
    error = where + ": expected an object";
    return false;
  }
  JsonFields r(o, where);
  // An alias into c: the gait fields stand beside mass and health in the JSON entry but are stored
  // in c.locomotion.
  LocomotionSettings& m = c.locomotion;
  const bool ok = r.Float("mass", c.mass, 0.1f, 100000) && r.Float("health", c.health, 1, kBig) &&
                  r.Int("damage", c.damage, 0, 1000000) && r.Float("eatHeal", c.eatHeal, 0, kBig, false) &&
                  r.Float("maxStamina", c.maxStamina, 1, kBig) && r.Float("staminaUse", c.staminaUse, 0, kBig) &&
                  r.Float("jumpForce", c.jumpForce, 0, 1e9f) && r.Float("clawReach", c.clawReach, 0.5f, 10, false) &&
                  r.Float("aimCone", c.aimCone, 0, 180, false) && r.Float("aimTurnRate", c.aimTurnRate, 1, 3600, false) &&
                  r.Float("walkSpeed", m.walkSpeed, 0, 100) &&
                  r.Float("trotSpeed", m.trotSpeed, 0, 100) && r.Float("runSpeed", m.runSpeed, 0, 100) &&
                  r.Float("turnRate", m.turnRate, 1, 3600) && r.Float("acceleration", m.acceleration, 0.1f, 1000) &&
                  r.Float("deceleration", m.deceleration, 0.1f, 1000) && r.Float("deadZone", m.deadZone, 0, 0.5f) &&
                  r.Float("groundSnap", m.groundSnap, 0.01f, 5, false) &&
                  r.Float("holdAcceleration", m.holdAcceleration, 0, 1000, false) &&
                  r.Float("maxTilt", m.maxTilt, 0, 60, false) && r.Float("tiltRate", m.tiltRate, 0.1f, 100, false) &&
                  r.String("roarClip", c.roarClip, false) && r.String("footClip", c.footClip, false) &&
                  r.String("drinkClip", c.drinkClip, false) && r.String("wingClip", c.wingClip, false);
  if (!ok) {
    error = r.error();
    return false;
  }
  // The gaits must rise, or the clips would slide against the ground at some stick.
  if (m.trotSpeed < m.walkSpeed) error = where + ".trotSpeed: expected at least walkSpeed";
  else if (m.runSpeed < m.trotSpeed) error = where + ".runSpeed: expected at least trotSpeed";
  // Catches the gait checks above, which only write a message. Walk 2, trot 5, run 4 stops here
  // with the runSpeed text, while equal gaits pass.
  if (!error.empty()) return false;
  if (o.contains("camera") && !ReadCamera(o["camera"], where + ".camera", c.camera, error)) return false;
  if (o.contains("flight")) {
    const nlohmann::json& f = o["flight"];
    // ReadFlight doesn't test for an object itself, as ReadCamera does, so the test is made before
    // the call.
    if (!f.is_object()) {
      error = where + ".flight: expected an object";
      return false;
    }
    return ReadFlight(f, where + ".flight", m.flight, error);
  }
  return true;
}

// Kinds missing from the file, told once per run.
struct UnknownKindsNoted {
  std::set<std::string> kinds;  // already logged
};

}  // namespace

CreatureLoad ParseCreatures(const nlohmann::json& doc) {
  CreatureLoad load;
  if (!doc.is_object()) {
    load.error = "creatures.json: expected an object";
    return load;
  }
  if (doc.contains("controls")) {
    const nlohmann::json& controls = doc["controls"];
    if (!controls.is_object()) {
      load.error = "creatures.json: controls: expected an object";
      return load;
    }
    // The file's "fly" list fills keys.toggle. The run keys are kept apart from the three flight
    // lists, which is why two copies are made per creature below.
    if (!ReadKeys(controls, "fly", load.table.keys.toggle, load.error) ||
        !ReadKeys(controls, "climb", load.table.keys.climb, load.error) ||
        !ReadKeys(controls, "descend", load.table.keys.descend, load.error) ||
        !ReadKeys(controls, "run", load.table.runKeys, load.error))
      return load;
  }
  JsonFields root(doc, "creatures.json:");
  const nlohmann::json* creatures = nullptr;
  if (!root.Object("creatures", creatures)) {
    load.error = root.error();
    return load;
  }
  // nlohmann::json keeps object keys sorted, so with several faulty creatures the first by name is
  // reported, not the first in the file.
  for (const auto& [kind, value] : creatures->items()) {
    // A new object for each entry, so fields left out get the defaults and nothing carries over
    // from the creature before.
    CreatureSettings c;
    if (!ReadCreature(value, "creatures.json: creatures." + kind, c, load.error)) return load;
    c.locomotion.keys = load.table.keys;
    c.runKeys = load.table.runKeys;
    load.table.kinds.emplace(kind, std::move(c));
  }
  return load;
}

CreatureLoad LoadCreatures() { return LoadDataFile<CreatureLoad>(DataPath("creatures.json"), ParseCreatures); }

const CreatureSettings& CreatureSettingsOf(const std::string& kind) {
  // Both statics live until the program ends, so callers may keep the returned reference.
  static const CreatureTable table = RequiredData(LoadCreatures()).table;
  static const CreatureSettings fresh{};
  const auto it = table.kinds.find(kind);
  if (it != table.kinds.end()) return it->second;
  // insert reports true only when the kind is new to the set, so a second lookup of the same
  // missing kind gets the defaults without another log line.
  if (Engine::Get().Service<UnknownKindsNoted>().kinds.insert(kind).second)
    Log::Write("creatures.json: no creature \"" + kind + "\"; it plays with the values a new entry starts from");
  return fresh;
}

}  // namespace wr
