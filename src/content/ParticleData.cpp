/*
 * Turns particles.json into a table of effect presets by name. ParseParticles checks the top level
 * and each effect's name, then gives every entry to an EffectReader, which lays the fields present
 * over a default preset and checks the result as a whole. The first fault ends the parse, and the
 * table is handed over only when all effects are sound. GameParticles keeps one checked table for
 * the run.
 */
#include "content/ParticleData.hpp"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "content/DataFiles.hpp"

namespace wr {

namespace {

constexpr const char* kParticlesFile = "particles.json";
constexpr std::size_t kLongestEffectName = 64;  // bytes of an effect's name
constexpr float kLongestEffectSeconds = 3600.0f;

// An effect's name appears in messages and in code: letters and digits, a letter first.
bool IsEffectName(std::string_view name) {
  // The casts matter: isalpha and isalnum are undefined for negative values, which a plain char
  // can hold. "runDust" passes; "2fire" and "run dust" do not.
  return !name.empty() && name.size() <= kLongestEffectName && std::isalpha(static_cast<unsigned char>(name[0])) &&
         std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// A refused name is shown printable and short, so the message stays one readable line.
std::string PrintableEffectName(std::string_view name) {
  std::string out;
  for (char c : name.substr(0, kLongestEffectName)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
  return name.size() > kLongestEffectName ? out + "..." : out;
}

// Reads the fields of one effect that JsonFields has no reader for: flags, colours, the shape.
class EffectReader {
 public:
  // Keeps a reference to `entry`, which must outlive the reader; the `where` text is copied.
  EffectReader(const nlohmann::json& entry, const std::string& where)
      : entry_(entry), where_(where), fields_(entry, where) {}

  bool Read(ParticlePreset& p, std::string& error);

 private:
  bool Known(std::string& error) const;
  bool Numbers(ParticlePreset& p);
  bool Flag(const char* key, bool& out, std::string& error) const;
  bool Colour(const char* key, Color& out, std::string& error) const;
  bool Shape(EmitShape& out, std::string& error) const;
  bool Consistent(const ParticlePreset& p, std::string& error) const;

  const nlohmann::json& entry_;  // the effect's object
  std::string where_;            // "particles.json: effects.<name>"
  JsonFields fields_;            // its numeric and text fields
};

// Nearly every field is optional, so a misspelt "lifeMn" would otherwise be ignored and the
// default used unnoticed. A new field has to be added to this list as well as to its reader.
bool EffectReader::Known(std::string& error) const {
  static constexpr const char* kKeys[] = {
      "about",      "shape",    "rate",     "burst",   "burstInterval", "lifeMin",   "lifeMax",
      "speedMin",   "speedMax", "spread",   "gravity", "drag",          "sizeStart", "sizeEnd",
      "colorStart", "colorEnd", "additive", "flat",    "loop",          "duration",  "maxParticles"};
  for (const auto& item : entry_.items())
    if (std::none_of(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return item.key() == k; })) {
      error = fields_.Where(PrintableEffectName(item.key()).c_str()) + ": not a field of an effect";
      return false;
    }
  return true;
}

bool EffectReader::Numbers(ParticlePreset& p) {
  struct Range {
    const char* key;
    float* out;
    float min, max;
  };
  // Each row points into `p`, so a value read lands in the preset at once and an absent key leaves
  // the default. Rows are read in this order, which decides the fault reported first.
  const Range ranges[] = {{"rate", &p.rate, 0, 10000},
                          {"burstInterval", &p.burstInterval, 0.01f, kLongestEffectSeconds},
                          {"lifeMin", &p.lifeMin, 0.01f, 60},
                          {"lifeMax", &p.lifeMax, 0.01f, 60},
                          {"speedMin", &p.speedMin, 0, 1000},
                          {"speedMax", &p.speedMax, 0, 1000},
                          {"spread", &p.spread, 0, 1.5f},  // a cone's half-angle, short of a right angle
                          {"gravity", &p.gravity, -1000, 1000},
                          {"drag", &p.drag, 0, 100},
                          {"sizeStart", &p.sizeStart, 0, 100},
                          {"sizeEnd", &p.sizeEnd, 0, 100},
                          {"duration", &p.duration, 0.01f, kLongestEffectSeconds}};
  for (const Range& r : ranges)
    if (!fields_.Float(r.key, *r.out, r.min, r.max, false)) return false;
  std::string about;  // the designer's note, for people only
  // The note is read only to refuse one of the wrong kind, and is then dropped. Faults from this
  // method stay in `fields_`, where Read fetches them.
  return fields_.Int("burst", p.burst, 0, 10000, false) &&
         fields_.Int("maxParticles", p.maxParticles, 1, 10000, false) && fields_.String("about", about, false);
}

bool EffectReader::Flag(const char* key, bool& out, std::string& error) const {
  if (!entry_.contains(key)) return true;
  if (!entry_[key].is_boolean()) return error = fields_.Where(key) + ": expected true or false", false;
  out = entry_[key].get<bool>();
  return true;
}

bool EffectReader::Colour(const char* key, Color& out, std::string& error) const {
  if (!entry_.contains(key)) return true;
  const nlohmann::json& v = entry_[key];
  // The order of the tests matters: the number test comes before the conversion to double, which
  // would throw on a text.
  const bool shaped =
      v.is_array() && (v.size() == 3 || v.size() == 4) && std::all_of(v.begin(), v.end(), [](const auto& c) {
        return c.is_number() && c.template get<double>() >= 0 && c.template get<double>() <= 1;
      });
  if (!shaped) return error = fields_.Where(key) + ": expected [r, g, b] or [r, g, b, a], each from 0 to 1", false;
  // Alpha starts at 1, so [1, 0.5, 0] becomes an opaque {1, 0.5, 0, 1}.
  float c[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < v.size(); ++i) c[i] = v[i].get<float>();
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

bool EffectReader::Shape(EmitShape& out, std::string& error) const {
  if (!entry_.contains("shape")) return true;
  const nlohmann::json& v = entry_["shape"];
  // A shape that is not text matches none of the names below and gets the same message as an
  // unknown one.
  const std::string name = v.is_string() ? v.get<std::string>() : std::string();
  if (name == "cone") out = EmitShape::Cone;
  else if (name == "sphere") out = EmitShape::Sphere;
  else if (name == "ring") out = EmitShape::Ring;
  else return error = fields_.Where("shape") + ": expected \"cone\", \"sphere\" or \"ring\"", false;
  return true;
}

// A stream drops trailing zeros: 0.5 is shown as "0.5", where std::to_string would give
// "0.500000".
std::string EffectNumber(float f) {
  std::ostringstream s;
  s << f;
  return s.str();
}

// Judges the merged preset, defaults included: an effect that sets only lifeMin is compared with
// the default lifeMax. Equal bounds pass.
bool EffectReader::Consistent(const ParticlePreset& p, std::string& error) const {
  if (p.lifeMax < p.lifeMin)
    return error = fields_.Where("lifeMax") + ": expected at least lifeMin (" + EffectNumber(p.lifeMin) + ")", false;
  if (p.speedMax < p.speedMin)
    return error = fields_.Where("speedMax") + ": expected at least speedMin (" + EffectNumber(p.speedMin) + ")", false;
  // Either source is enough: a rate of 0 with a burst of 12 passes, 0 and 0 does not.
  if (p.rate <= 0 && p.burst <= 0) return error = where_ + ": emits nothing (give it a rate or a burst)", false;
  return true;
}

// Unknown keys are refused first and Consistent comes last, since it compares fields that must all
// be in place. On a fault `p` may be partly filled, and the caller drops it.
bool EffectReader::Read(ParticlePreset& p, std::string& error) {
  if (!Known(error)) return false;
  if (!Numbers(p)) return error = fields_.error(), false;
  return Flag("additive", p.additive, error) && Flag("flat", p.flat, error) && Flag("loop", p.loop, error) &&
         Colour("colorStart", p.colorStart, error) && Colour("colorEnd", p.colorEnd, error) && Shape(p.shape, error) &&
         Consistent(p, error);
}

}  // namespace

ParticlesLoad ParseParticles(const nlohmann::json& doc) {
  ParticlesLoad load;
  // Writes the fault into `load` and returns a copy, so a refusal is a single return statement.
  const auto refuse = [&load](const std::string& what) {
    load.error = std::string(kParticlesFile) + ": " + what;
    return load;
  };
  if (!doc.is_object()) return refuse("expected an object");
  for (const auto& item : doc.items())
    if (item.key() != "effects")
      return refuse(PrintableEffectName(item.key()) + ": not a section the game knows (\"effects\")");
  if (!doc.contains("effects") || !doc["effects"].is_object()) return refuse("effects: expected an object");
  ParticleTable table;
  for (const auto& [name, entry] : doc["effects"].items()) {
    // Checked before the name goes unaltered into the paths of later messages, which is why only
    // this one needs PrintableEffectName.
    if (!IsEffectName(name))
      return refuse("effects: \"" + PrintableEffectName(name) +
                    "\": expected a name of letters and digits, a letter first, at most 64");
    if (!entry.is_object()) return refuse("effects." + name + ": expected an object");
    ParticlePreset preset;
    // The reader's fault already starts with the file name, so it bypasses `refuse`.
    if (!EffectReader(entry, std::string(kParticlesFile) + ": effects." + name).Read(preset, load.error)) return load;
    table.effects.emplace(name, preset);
  }
  // Reached only when every effect passed; a refused load keeps an empty table.
  load.data = std::move(table);
  return load;
}

ParticlesLoad LoadParticles() { return LoadDataFile<ParticlesLoad>(DataPath(kParticlesFile), ParseParticles); }

// Filled on the first call and kept, so preset pointers found in it stay valid for the run.
const ParticleTable& GameParticles() {
  static const ParticleTable table = RequiredData(LoadParticles()).data;
  return table;
}

}  // namespace wr
