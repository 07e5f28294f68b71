/*
 * Turns a level's JSON into a LevelData, or refuses it with one message naming the file, the field
 * and the fault. LoadLevelFile checks that the file exists and reads it, then ParseLevel runs a
 * LevelReader over the document. Read takes the fields both kinds share, then either the
 * tutorial's places or the tasks and markers, and last the rules that span several fields. The
 * readers share one error text and return false on a fault, so their && chains stop there. The
 * data may be half filled by then, so it counts only when the error is empty.
 */
#include "content/levels/LevelData.hpp"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string_view>

#include "content/DataFiles.hpp"
#include "content/animals/AnimalData.hpp"

namespace wr {

namespace {

constexpr float kWorldReach = 290.0f;  // metres either side of the centre a level may place things
// The cut scene shows the objective for 8 s and types it at 20 characters a second after a
// second's pause: a longer text would be cut off before it is read.
constexpr std::size_t kObjectiveMaxCharacters = 120;
// The same names stand in the objectives table in Consistent, and the two must stay in step. A
// name only in this list is refused there as an objective the level lacks; a name only in that
// table would demand a marker that Markers refuses.
constexpr const char* kMarkerNames[] = {"FirstTrigger", "SecondTrigger", "Mate", "CuB", "huts", "EnemyNameTokill", "bridge"};

// Reads one level file; each reader returns false with `error` set at the first fault.
class LevelReader {
 public:
  // The document and the animals are held by reference, so both must outlive the reader; the file
  // name is its own copy.
  LevelReader(const nlohmann::json& doc, std::string file, const AnimalsData& animals)
      : doc_(doc), file_(std::move(file)), animals_(animals) {}

  bool Read(LevelData& d);
  const std::string& error() const { return error_; }

 private:
  // An empty path means the document itself: "levels/03.json" alone, against "levels/03.json:
  // spawn" for a field.
  std::string Where(const std::string& path) const { return path.empty() ? file_ : file_ + ": " + path; }
  // Keeps the message already set, if there is one, so the first fault wins. It returns false so
  // that a reader can report and leave in one statement.
  bool Fail(const std::string& path, const std::string& what) {
    if (error_.empty()) error_ = Where(path) + ": " + what;
    return false;
  }

  bool OnlyKnown(const nlohmann::json& o, const std::string& path, std::initializer_list<std::string_view> keys);
  bool Bool(const nlohmann::json& o, const std::string& path, const char* key, bool& out);
  bool Place(const nlohmann::json& o, const std::string& path, LevelPlace& p, bool withRadius);
  bool Companion(const char* key, std::optional<LevelCompanion>& out);
  // Only ever sets `isCave` to true, so the caller must start it at false.
  bool Trigger(const char* key, std::optional<LevelPlace>& out, bool caveAllowed, bool& isCave);
  bool Animal(const nlohmann::json& o, const std::string& path, LevelAnimal& a);
  template <class T, class Fn>
  bool List(const char* key, std::vector<T>& out, Fn read);
  bool Markers(LevelData& d);
  bool Tutorial(LevelData& d);
  bool Tasks(LevelData& d);
  bool Consistent(const LevelData& d);

  const nlohmann::json& doc_;
  std::string file_;
  const AnimalsData& animals_;
  std::string error_;
};

// Sub("tutorial.goat", "x") gives "tutorial.goat.x", while an empty path gives the bare key, as
// for top-level fields. Item("animals", 2) gives "animals[2]".
std::string Sub(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }
std::string Item(const char* list, std::size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

// Refuses unknown keys, because a misspelt optional field would otherwise be skipped and its
// default used without a word. `o` must already be known to be an object, since the keys of other
// JSON values cannot be read.
bool LevelReader::OnlyKnown(const nlohmann::json& o, const std::string& path,
                            std::initializer_list<std::string_view> keys) {
  for (auto it = o.begin(); it != o.end(); ++it)
    if (std::find(keys.begin(), keys.end(), it.key()) == keys.end())
      return Fail(Sub(path, it.key()), "not a field of a level file (a misspelt name?)");
  return true;
}

// An absent field leaves `out` as it was, so the default in LevelData stands. Numbers and texts
// such as 1 or "true" are refused.
bool LevelReader::Bool(const nlohmann::json& o, const std::string& path, const char* key, bool& out) {
  if (!o.contains(key)) return true;
  if (!o[key].is_boolean()) return Fail(Sub(path, key), "expected true or false");
  out = o[key].get<bool>();
  return true;
}

// Reads a position within the world's reach; x and z are needed, the rest keep LevelPlace's
// defaults when absent. The radius is read only for trigger volumes. Callers that limit the fields
// pair this with OnlyKnown, and call this first because it proves that `o` is an object.
bool LevelReader::Place(const nlohmann::json& o, const std::string& path, LevelPlace& p, bool withRadius) {
  if (!o.is_object()) return Fail(path, "expected an object");
  JsonFields f(o, Where(path));
  const bool ok = f.Float("x", p.x, -kWorldReach, kWorldReach) && f.Float("z", p.z, -kWorldReach, kWorldReach) &&
                  f.Float("yaw", p.yaw, -360, 360, false) && f.Float("height", p.height, 0, 200, false) &&
                  (!withRadius || f.Float("radius", p.radius, 1, 60, false));
  // Takes over the field reader's message unless one is already set; the comma expression only
  // serves to store it and yield false.
  if (!ok) return error_.empty() ? (error_ = f.error(), false) : false;
  return true;
}

// Fills a local companion and hands it over only after each check has passed, so a Mate or CuB
// that is present has a place and a name known to animals.json. An absent key is no fault.
bool LevelReader::Companion(const char* key, std::optional<LevelCompanion>& out) {
  if (!doc_.contains(key)) return true;
  const nlohmann::json& o = doc_[key];
  LevelCompanion c;
  if (!Place(o, key, c.at, false) || !OnlyKnown(o, key, {"companion", "x", "z", "yaw"})) return false;
  JsonFields f(o, Where(key));
  if (!f.String("companion", c.companion)) return Fail(Sub(key, "companion"), "expected a text");
  if (!animals_.FindCompanion(c.companion))
    return Fail(Sub(key, "companion"), "no companion is named \"" + c.companion + "\" in animals.json");
  out = c;
  return true;
}

// Accepts an object, or for a trigger that allows it the text "cave". When the cave is not
// allowed, a text falls through to Place and is refused there as not being an object.
bool LevelReader::Trigger(const char* key, std::optional<LevelPlace>& out, bool caveAllowed, bool& isCave) {
  if (!doc_.contains(key)) return true;
  const nlohmann::json& o = doc_[key];
  if (caveAllowed && o.is_string()) {
    if (o.get<std::string>() != "cave") return Fail(key, "expected \"cave\" or an object with x, z and radius");
    isCave = true;
    // An empty place still makes the optional present, so the rules in Consistent see a second
    // trigger. Its x and z of 0 are not a position: `isCave` says that the world's cave gives it.
    out = LevelPlace{};
    return true;
  }
  LevelPlace p;
  if (!Place(o, key, p, true) || !OnlyKnown(o, key, {"x", "z", "radius"})) return false;
  out = p;
  return true;
}

// Place runs before OnlyKnown because it checks that the entry is an object. The overrides stay
// unset when the file leaves them out, so that MakeLevelAnimal keeps the kind's own values.
bool LevelReader::Animal(const nlohmann::json& o, const std::string& path, LevelAnimal& a) {
  if (!Place(o, path, a.at, false)) return false;
  if (!OnlyKnown(o, path, {"animal", "x", "z", "yaw", "wild", "runSpeed", "walkSpeed", "followRange", "attackRange",
                           "stopDistance", "damage", "health"}))
    return false;
  JsonFields f(o, Where(path));
  if (!f.String("animal", a.animal)) return error_ = f.error(), false;
  if (!animals_.Find(a.animal)) return Fail(Sub(path, "animal"), "no animal is named \"" + a.animal + "\" in animals.json");
  // Tells an absent field from a given 0: "walkSpeed": 0 overrides the kind's speed with 0, while
  // no walkSpeed leaves the kind's speed alone.
  auto optional = [&](const char* key, std::optional<float>& out, float lo, float hi) {
    if (!o.contains(key)) return true;
    float v = 0;
    if (!f.Float(key, v, lo, hi)) return error_ = f.error(), false;
    out = v;
    return true;
  };
  if (!(optional("runSpeed", a.runSpeed, 0, 50) && optional("walkSpeed", a.walkSpeed, 0, 50) &&
        optional("followRange", a.followRange, 0, 500) && optional("attackRange", a.attackRange, 0, 500) &&
        optional("stopDistance", a.stopDistance, 0, 100) && optional("health", a.health, 1, 1000000)))
    return false;
  // Damage is a whole number, so it cannot go through the float helper above.
  if (o.contains("damage")) {
    int damage = 0;
    if (!f.Int("damage", damage, 0, 100000)) return error_ = f.error(), false;
    a.damage = damage;
  }
  // Without this test an absent "wild" would be stored as false and tame a wild kind.
  if (o.contains("wild")) {
    bool wild = false;
    if (!Bool(o, path, "wild", wild)) return false;
    a.wild = wild;
  }
  return true;
}

// Reads each entry into a fresh item and appends it only once `read` accepts it. `read` gets the
// entry, its path such as "coins[4]" for messages, and the item to fill. An absent list is an
// empty one; after a fault `out` keeps the entries read before it.
template <class T, class Fn>
bool LevelReader::List(const char* key, std::vector<T>& out, Fn read) {
  if (!doc_.contains(key)) return true;
  const nlohmann::json& list = doc_[key];
  if (!list.is_array()) return Fail(key, "expected a list");
  // Each entry is a live object of the level; thousands of them would stall every frame.
  constexpr std::size_t kMaxEntries = 200;
  // The count is checked before the entries are read, so an overlong list is refused without
  // building any of it.
  if (list.size() > kMaxEntries)
    return Fail(key, "expected at most " + std::to_string(kMaxEntries) + " entries (" + std::to_string(list.size()) + " given)");
  for (std::size_t i = 0; i < list.size(); ++i) {
    T item;
    if (!read(list[i], Item(key, i), item)) return false;
    out.push_back(std::move(item));
  }
  return true;
}

// Checks only that each name is one a marker can have. Whether this level has that objective is
// left to Consistent, which runs once everything is read.
bool LevelReader::Markers(LevelData& d) {
  return List("markers", d.markers, [&](const nlohmann::json& o, const std::string& path, std::string& name) {
    if (!o.is_string()) return Fail(path, "expected the name of an objective");
    name = o.get<std::string>();
    for (const char* known : kMarkerNames)
      if (name == known) return true;
    return Fail(path, "\"" + name +
                          "\" is not an objective a marker can point at (FirstTrigger, SecondTrigger, Mate, CuB, huts, "
                          "EnemyNameTokill, bridge)");
  });
}

// Every checkpoint and the goat are required, unlike the fields of an objective level, where most
// tasks may be left out.
bool LevelReader::Tutorial(LevelData& d) {
  if (!doc_.contains("tutorial") || !doc_["tutorial"].is_object()) return Fail("tutorial", "expected an object");
  const nlohmann::json& t = doc_["tutorial"];
  if (!OnlyKnown(t, "tutorial", {"Trigger1st", "Trigger2nd", "Trigger3rd", "FlyTrigger1", "FlyTrigger2",
                                 "FlyTrigger3", "HomeTrigger", "goat"}))
    return false;
  TutorialPlaces& p = d.tutorialPlaces;
  // Pairs each key with the field it fills, so one loop reads all seven places straight into `d`.
  // A new checkpoint needs an entry here and in the list of known keys above.
  const std::pair<const char*, LevelPlace*> places[] = {
      {"Trigger1st", &p.trigger1st},   {"Trigger2nd", &p.trigger2nd},   {"Trigger3rd", &p.trigger3rd},
      {"FlyTrigger1", &p.flyTrigger1}, {"FlyTrigger2", &p.flyTrigger2}, {"FlyTrigger3", &p.flyTrigger3},
      {"HomeTrigger", &p.homeTrigger}};
  for (const auto& [key, place] : places) {
    const std::string path = std::string("tutorial.") + key;
    if (!t.contains(key)) return Fail(path, "expected an object with x, z and radius");
    if (!Place(t[key], path, *place, true)) return false;
  }
  if (!t.contains("goat")) return Fail("tutorial.goat", "expected the tutorial's animal");
  return Animal(t["goat"], "tutorial.goat", p.goat);
}

// Reads the fields only objective levels have. It checks each by itself; how they fit together is
// judged later in Consistent.
bool LevelReader::Tasks(LevelData& d) {
  JsonFields f(doc_, file_ + ":");
  if (!(f.Float("LevelTime", d.LevelTime, 30, 3600) && f.Int("EnemiesToKill", d.EnemiesToKill, 0, 1000, false) &&
        f.String("EnemyNameTokill", d.EnemyNameTokill, false)))
    return error_ = f.error(), false;
  if (!Bool(doc_, "", "Friend", d.Friend) || !Bool(doc_, "", "haspartner", d.haspartner) ||
      !Bool(doc_, "", "bridge", d.bridge))
    return false;
  // Only fills the parameter: the first trigger may not be the cave, so Trigger never sets it.
  bool firstIsCave = false;
  return Trigger("FirstTrigger", d.FirstTrigger, false, firstIsCave) &&
         Trigger("SecondTrigger", d.SecondTrigger, true, d.secondTriggerIsCave) && Companion("Mate", d.Mate) &&
         Companion("CuB", d.CuB) &&
         List("huts", d.huts, [&](const nlohmann::json& o, const std::string& path, LevelHut& h) {
           if (!Place(o, path, h.at, false) || !OnlyKnown(o, path, {"x", "z", "yaw", "health"})) return false;
           JsonFields hf(o, Where(path));
           return hf.Float("health", h.health, 1, 100000, false) || (error_ = hf.error(), false);
         });
}

// The rules that make a level winnable and its settings mean what they say.
bool LevelReader::Consistent(const LevelData& d) {
  // Each hut counts as one kill, and so does each animal tagged "Enemy". With 3 such animals, 2 of
  // other tags and 1 hut the total is 4, so EnemiesToKill of 5 is refused and 4 passes.
  int killable = static_cast<int>(d.huts.size());
  bool namedPlaced = false;
  for (const LevelAnimal& a : d.animals) {
    // Cannot be null here: Animal has already refused names that animals.json lacks, so this must
    // run after the lists are read.
    const AnimalKind* kind = animals_.Find(a.animal);
    if (kind->tag == "Enemy") ++killable;  // small prey is caught whole, which is no kill
    if (a.animal == d.EnemyNameTokill) namedPlaced = true;
  }
  if (d.EnemiesToKill > killable)
    return Fail("EnemiesToKill", std::to_string(d.EnemiesToKill) + " kills asked for, but the level has only " +
                                     std::to_string(killable) + " animals and huts to kill");
  if (!d.EnemyNameTokill.empty() && d.EnemiesToKill == 0)
    return Fail("EnemyNameTokill", "a named kind needs a kill task (EnemiesToKill above 0)");
  if (!d.EnemyNameTokill.empty() && !namedPlaced)
    return Fail("EnemyNameTokill", "no animal of the level is named \"" + d.EnemyNameTokill + "\"");
  if (d.Friend && (d.EnemiesToKill == 0 || !d.EnemyNameTokill.empty()))
    return Fail("Friend", "a friend is made only in a kill-count level without a named kind");
  // Must come before the loop below, which checks Mate and CuB separately and would let a level
  // with both through.
  if (d.Mate && d.CuB) return Fail("CuB", "a level has a mate or a cub, not both");
  // `companion` points at the optional, so `*companion` asks whether the level has one. A
  // companion needs both triggers: the first to be found at, the second to be brought to.
  for (const auto& [key, companion] : {std::pair{"Mate", &d.Mate}, std::pair{"CuB", &d.CuB}}) {
    if (!*companion) continue;
    if (!d.FirstTrigger) return Fail(key, "is found at the first trigger: the level needs a FirstTrigger");
    if (!d.SecondTrigger) return Fail(key, "is brought home: the level needs a SecondTrigger");
  }
  if (d.haspartner && !d.Mate && !d.CuB) return Fail("haspartner", "set, but the level has no Mate or CuB");
  if (d.bridge && !d.SecondTrigger) return Fail("bridge", "a bridge level needs a SecondTrigger to go to afterwards");
  // A SecondTrigger alone is no task, since it only says where to go after another one.
  if (d.EnemiesToKill == 0 && !d.FirstTrigger && !d.bridge)
    return Fail("EnemiesToKill", "the level has no task: give it kills, a FirstTrigger or the bridge");
  // Says for each marker name whether this level has that objective. It is used in both
  // directions: first each listed marker must have its objective, then each objective must have
  // its marker.
  const std::pair<const char*, bool> objectives[] = {
      {"FirstTrigger", d.FirstTrigger.has_value()}, {"SecondTrigger", d.SecondTrigger.has_value()},
      {"Mate", d.Mate.has_value()},                 {"CuB", d.CuB.has_value()},
      {"huts", !d.huts.empty()},                    {"EnemyNameTokill", !d.EnemyNameTokill.empty()},
      {"bridge", d.bridge}};
  for (std::size_t i = 0; i < d.markers.size(); ++i) {
    const std::string& m = d.markers[i];
    const bool present = std::any_of(std::begin(objectives), std::end(objectives),
                                     [&](const auto& o) { return m == o.first && o.second; });
    if (!present) return Fail(Item("markers", i), "the level has no " + m + " to point at");
  }
  // A player can only go where the level points: every objective it names carries a marker.
  for (const auto& [name, present] : objectives)
    if (present && !d.HasMarker(name))
      return Fail("markers", std::string("the level's ") + name + " carries no marker: add \"" + name + "\"");
  return true;
}

// The document must be an object before any field is looked up. `d.number` must be set beforehand,
// as ParseLevel does, because the kind is checked against it.
bool LevelReader::Read(LevelData& d) {
  if (!doc_.is_object()) return Fail("", "expected an object");
  std::string kind;
  JsonFields top(doc_, file_ + ":");
  if (!top.String("kind", kind) || !top.String("ObjectiveText", d.ObjectiveText)) return error_ = top.error(), false;
  if (kind != "tutorial" && kind != "objectives") return Fail("kind", "expected \"tutorial\" or \"objectives\"");
  d.tutorial = kind == "tutorial";
  // Level 1 and the tutorial kind must go together: level 1 with "objectives" is refused, and so
  // is level 3 with "tutorial".
  if (d.tutorial != (d.number == 1))
    return Fail("kind", d.number == 1 ? "level 1 is the tutorial: expected \"tutorial\""
                                      : "only level 1 is the tutorial: expected \"objectives\"");
  if (d.ObjectiveText.empty()) return Fail("ObjectiveText", "expected a text that is not empty");
  // Counts characters and not bytes by skipping UTF-8 continuation bytes, whose top two bits are
  // 10. An "é" is stored as C3 A9; A9 & C0 is 80, so only C3 counts and the letter is one
  // character.
  const auto characters = std::count_if(d.ObjectiveText.begin(), d.ObjectiveText.end(),
                                        [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
  // At the limit, 120 characters take 6 s to type, 7 s with the pause, which leaves 1 s of the 8
  // to read. The tutorial's text is not held to this limit.
  if (!d.tutorial && static_cast<std::size_t>(characters) > kObjectiveMaxCharacters)
    return Fail("ObjectiveText", "expected at most " + std::to_string(kObjectiveMaxCharacters) +
                                     " characters, which the cut scene has time to type (it has " +
                                     std::to_string(characters) + ")");
  if (!doc_.contains("spawn")) return Fail("spawn", "expected an object with x, z and yaw");
  if (!Place(doc_["spawn"], "spawn", d.spawn, false)) return false;

  // Coins, cages, doors and camera points have no size of their own, so a radius is not read for
  // them.
  auto place = [&](const nlohmann::json& o, const std::string& path, LevelPlace& p) { return Place(o, path, p, false); };
  const bool common =
      List("animals", d.animals, [&](const nlohmann::json& o, const std::string& path, LevelAnimal& a) {
        return Animal(o, path, a);
      }) &&
      List("coins", d.coins, place) && List("cages", d.cages, place) && List("doors", d.doors, place) &&
      List("cutScene", d.cutScene, place) &&
      List("water", d.water, [&](const nlohmann::json& o, const std::string& path, LevelPool& w) {
        if (!o.is_object()) return Fail(path, "expected an object");
        JsonFields wf(o, Where(path));
        return (wf.Float("x", w.x, -kWorldReach, kWorldReach) && wf.Float("z", w.z, -kWorldReach, kWorldReach) &&
                wf.Float("width", w.width, 1, 100) && wf.Float("length", w.length, 1, 100)) ||
               (error_ = wf.error(), false);
      });
  if (!common) return false;

  // The two kinds allow different keys, so a tutorial with a LevelTime is refused. OnlyKnown runs
  // first so that a misspelt key is named itself, and not the missing task or field it leads to.
  if (d.tutorial) {
    return OnlyKnown(doc_, "", {"kind", "ObjectiveText", "spawn", "animals", "coins", "cages", "doors", "water",
                                "cutScene", "tutorial"}) &&
           Tutorial(d);
  }
  // The order matters: Consistent compares the tasks, markers and animals, so it can run only
  // after all of them are filled and checked.
  return OnlyKnown(doc_, "", {"kind", "ObjectiveText", "spawn", "animals", "coins", "cages", "doors", "water",
                              "cutScene", "LevelTime", "EnemiesToKill", "EnemyNameTokill", "Friend", "haspartner",
                              "FirstTrigger", "SecondTrigger", "Mate", "CuB", "bridge", "huts", "markers"}) &&
         Tasks(d) && Markers(d) && Consistent(d);
}

}  // namespace

bool LevelData::HasMarker(const std::string& name) const {
  return std::find(markers.begin(), markers.end(), name) != markers.end();
}

// The number is padded to two digits: 3 gives "levels/03.json" and 12 gives "levels/12.json".
std::string LevelFileName(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "levels/%02d.json", number);
  return name;
}

// Sets the number before reading, since the reader checks the kind against it. The caller must
// test `error` before using the data, which is returned either way.
LevelLoad ParseLevel(const nlohmann::json& doc, int number, const AnimalsData& animals) {
  LevelLoad load;
  load.data.number = number;
  LevelReader reader(doc, LevelFileName(number), animals);
  if (!reader.Read(load.data)) load.error = reader.error();
  return load;
}

LevelLoad LoadLevelFile(int number) { return LoadLevelFile(DataPath(LevelFileName(number)), number); }

// Messages name the level's usual file name even when `file` lies elsewhere; only the message for
// a missing file adds the full path.
LevelLoad LoadLevelFile(const std::filesystem::path& file, int number) {
  LevelLoad load;
  load.data.number = number;
  // With an error code the check returns false on a path that cannot be examined and does not
  // throw, so that case is refused like a missing file.
  std::error_code missing;
  if (!std::filesystem::is_regular_file(file, missing)) {
    load.error = LevelFileName(number) + ": the file is missing from the game's data (" + file.string() +
                 "); reinstalling the game brings it back";
    return load;
  }
  nlohmann::json doc;
  std::string error;
  if (!ReadJsonFile(file, doc, error)) {
    // The reader names the bare file; the level's name says which folder it is in.
    load.error = "levels/" + error;
    return load;
  }
  return ParseLevel(doc, number, GameAnimals());
}

}  // namespace wr
