/*
 * Reads animals.json into three lists (animals, companions and free mode placements) and refuses
 * the document at the first fault found. ReadList checks a list's shape and hands each entry to
 * its reader with a JsonFields that knows the entry's path. ParseAnimals then makes the checks
 * that need more than one entry: unique animal names, known creature models, and placements that
 * name a listed animal. Find and FindCompanion return pointers into the vectors, which hold only
 * while those vectors stay unchanged; GameAnimals keeps its data constant for the run.
 */
#include "content/animals/AnimalData.hpp"

#include "content/DataFiles.hpp"
#include "content/models/ModelLibrary.hpp"

namespace wr {

namespace {

constexpr const char* kFile = "animals.json";

// Builds the path that starts each message, counting from 0: At("animals", 2) gives "animals.json:
// animals[2]".
std::string At(const char* list, std::size_t i) { return std::string(kFile) + ": " + list + "[" + std::to_string(i) + "]"; }

// Reads the list `key` of the document, one entry at a time through `read`; the first fault wins.
template <class T, class Read>
bool ReadList(const nlohmann::json& doc, const char* key, std::vector<T>& out, std::string& error, Read read) {
  if (!doc.contains(key) || !doc[key].is_array()) {
    error = std::string(kFile) + ": " + key + ": expected a list";
    return false;
  }
  const nlohmann::json& list = doc[key];
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!list[i].is_object()) {
      error = At(key, i) + ": expected an object";
      return false;
    }
    T item;
    JsonFields f(list[i], At(key, i));
    std::string why;
    if (!read(f, list[i], item, why)) {
      // A reader fills why only for a fault it found itself. When it is empty, the failure came
      // from a JsonFields call, and the message is in f.
      error = why.empty() ? f.error() : why;
      return false;
    }
    out.push_back(std::move(item));
  }
  return true;
}

bool ReadBool(const nlohmann::json& object, JsonFields& f, const char* key, bool& out, std::string& error) {
  if (!object.contains(key) || !object[key].is_boolean()) {
    error = f.Where(key) + ": expected true or false";
    return false;
  }
  out = object[key].get<bool>();
  return true;
}

// When a field in the long chain fails, this returns false without touching error; ReadList then
// takes the message from f.
bool ReadAnimal(JsonFields& f, const nlohmann::json& o, AnimalKind& a, std::string& error) {
  if (!(f.String("name", a.name) && f.String("model", a.model) && f.String("tag", a.tag) &&
        f.Float("runSpeed", a.runSpeed, 0, 50) && f.Float("walkSpeed", a.walkSpeed, 0, 50) &&
        f.Float("stopDistance", a.stopDistance, 0, 100) && f.Float("followRange", a.followRange, 0, 500) &&
        f.Float("attackRange", a.attackRange, 0, 500) && f.Float("offsetDist", a.offsetDist, 0, 100) &&
        f.Int("damage", a.damage, 0, 100000) && f.Float("health", a.health, 1, 1000000) && f.String("cry", a.cry) &&
        f.Float("cryVolume", a.cryVolume, 0, 1)))
    return false;
  // The match is exact, including capitals. MakeAnimal treats any tag other than "Enemy" as small
  // prey, so a misspelt one would turn a hunter into something to catch.
  if (a.tag != "Enemy" && a.tag != "Rabbit" && a.tag != "Chicken") {
    error = f.Where("tag") + ": expected \"Enemy\", \"Rabbit\" or \"Chicken\"";
    return false;
  }
  return ReadBool(o, f, "wild", a.wild, error);
}

// There is no error parameter: a fault stays in f, and a lambda in ParseAnimals adapts the call to
// the shape ReadList expects.
bool ReadCompanion(JsonFields& f, CompanionKind& c) {
  return f.String("name", c.name) && f.String("model", c.model) && f.String("animator", c.animator) &&
         f.String("cry", c.cry) && f.Float("followRange", c.followRange, 0, 500) &&
         f.Float("stopDistance", c.stopDistance, 0, 100) && f.Float("offsetDist", c.offsetDist, 0, 100) &&
         f.Float("enemyFollowRange", c.enemyFollowRange, 0, 500) &&
         f.Float("enemyAttackRange", c.enemyAttackRange, 0, 500) &&
         f.Float("enemyChaseRunSpeed", c.enemyChaseRunSpeed, 0, 50) &&
         f.Float("enemyStopDistance", c.enemyStopDistance, 0, 100) &&
         f.Float("enemyOffsetDistance", c.enemyOffsetDistance, 0, 100);
}

bool ReadPlacement(JsonFields& f, AnimalPlacement& p) {
  return f.String("animal", p.animal) && f.Float("x", p.x, -5000, 5000) && f.Float("z", p.z, -5000, 5000) &&
         f.Float("yaw", p.yaw, -360, 360);
}

}  // namespace

const AnimalKind* AnimalsData::Find(const std::string& name) const {
  for (const AnimalKind& a : animals)
    if (a.name == name) return &a;
  return nullptr;
}

const CompanionKind* AnimalsData::FindCompanion(const std::string& name) const {
  // If two companions share a name, the earlier one in the file is returned.
  for (const CompanionKind& c : companions)
    if (c.name == name) return &c;
  return nullptr;
}

AnimalsLoad ParseAnimals(const nlohmann::json& doc) {
  AnimalsLoad load;
  // d and error both refer into load, so a failed parse returns the lists as far as they were
  // read, together with the message.
  AnimalsData& d = load.data;
  if (!doc.is_object()) {
    load.error = std::string(kFile) + ": expected an object";
    return load;
  }
  std::string& error = load.error;
  const bool ok =
      ReadList(doc, "animals", d.animals, error, ReadAnimal) &&
      ReadList(doc, "companions", d.companions, error,
               [](JsonFields& f, const nlohmann::json&, CompanionKind& c, std::string&) { return ReadCompanion(f, c); }) &&
      ReadList(doc, "freeMode", d.freeMode, error,
               [](JsonFields& f, const nlohmann::json&, AnimalPlacement& p, std::string&) { return ReadPlacement(f, p); });
  if (!ok) {
    // Callers take an empty error as success, so a failure must never leave here without a text.
    if (error.empty()) error = std::string(kFile) + ": unreadable";
    return load;
  }
  // Compares each animal with those before it, so the later one is blamed: with Wolf, Bear, Wolf
  // the message names animals[2] and points back to animals[0].
  for (std::size_t i = 0; i < d.animals.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (d.animals[i].name == d.animals[j].name) {
        load.error = At("animals", i) + ".name: \"" + d.animals[i].name + "\" is already the name of animals[" +
                     std::to_string(j) + "]";
        return load;
      }
  // MakeAnimal returns null for an unknown model, and the label panel reads the model's shoulder
  // height without a test, so names are settled here.
  for (std::size_t i = 0; i < d.animals.size(); ++i)
    if (!ModelLibrary::Creature(d.animals[i].model)) {
      load.error = At("animals", i) + ".model: no creature model is named \"" + d.animals[i].model + "\"";
      return load;
    }
  for (std::size_t i = 0; i < d.companions.size(); ++i)
    if (!ModelLibrary::Creature(d.companions[i].model)) {
      load.error = At("companions", i) + ".model: no creature model is named \"" + d.companions[i].model + "\"";
      return load;
    }
  // FillFreeMode skips a placement whose animal it can't find, so a misspelt name would otherwise
  // only show as a missing animal.
  for (std::size_t i = 0; i < d.freeMode.size(); ++i)
    if (!d.Find(d.freeMode[i].animal)) {
      load.error = At("freeMode", i) + ".animal: no animal is named \"" + d.freeMode[i].animal + "\"";
      return load;
    }
  return load;
}

AnimalsLoad LoadAnimals() { return LoadDataFile<AnimalsLoad>(DataPath(kFile), ParseAnimals); }

const AnimalsData& GameAnimals() {
  static const AnimalsData animals = RequiredData(LoadAnimals()).data;
  return animals;
}

}  // namespace wr
