/*
 * Turns a creature's JSON into a KindPlan, checking type and range as it goes. Each JSON object
 * gets its own PlanReader, which keeps the first fault it meets; the section functions write
 * straight into the plan's body and hand their reader's fault up to the parent reader.
 * ParseKindPlan therefore runs the sections without testing each one and looks at the parent once
 * before it goes on to the features. Colours have to be read before the pattern, because the
 * pattern's paint is built from the coat and belly already in the plan. The caller's plan is
 * replaced only when the whole parse succeeds.
 */
#include "content/models/BodyPlanData.hpp"

#include <array>
#include <cmath>
#include <utility>

#include "content/DataFiles.hpp"
#include "content/models/CreatureFeatures.hpp"

namespace wr {

namespace {

using Json = nlohmann::json;

// Field readers for what JsonFields does not cover; each keeps the first fault in `error`.
class PlanReader {
 public:
  // Members are initialised in declaration order, so fields_ is given `where` before the move into
  // where_ empties it.
  PlanReader(const Json& object, std::string where) : object_(object), fields_(object, where), where_(std::move(where)) {}

  bool Float(const char* key, float& out, float min, float max) {
    if (!fields_.Float(key, out, min, max, false)) return Fail(fields_.error());
    return true;
  }
  bool Int(const char* key, int& out, int min, int max) {
    if (!fields_.Int(key, out, min, max, false)) return Fail(fields_.error());
    return true;
  }
  bool Bool(const char* key, bool& out) {
    if (!object_.contains(key)) return true;
    if (!object_[key].is_boolean()) return Fail(Where(key) + ": expected true or false");
    out = object_[key].get<bool>();
    return true;
  }
  // "#rrggbb".
  bool Color(const char* key, glm::vec4& out, bool required = false) {
    // A missing key is a fault only when `required`; otherwise `out` keeps the value it came with,
    // which is how the plan's defaults survive.
    if (!object_.contains(key)) return required ? Fail(Where(key) + ": expected a colour \"#rrggbb\"") : true;
    return ParseColor(object_[key], Where(key), out);
  }
  // Reads into a local first, so a malformed colour leaves the optional as it was instead of
  // setting it to a half-read value.
  bool OptionalColor(const char* key, std::optional<glm::vec4>& out) {
    if (!object_.contains(key)) return true;
    glm::vec4 c;
    if (!Color(key, c)) return false;
    out = c;
    return true;
  }
  bool Vec3(const char* key, glm::vec3& out) {
    if (!object_.contains(key)) return true;
    return ParseVec3(object_[key], Where(key), out);
  }
  // Unlike the optional fields, a missing list is a fault here, since List refuses it. Each point
  // is named by its index from 0, so a bad second point is reported as path[1].
  bool Path(const char* key, std::vector<glm::vec3>& out) {
    const Json* list = List(key);
    if (!list) return false;
    if (list->size() < 2) return Fail(Where(key) + ": expected at least two points");
    out.resize(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
      if (!ParseVec3((*list)[i], Where(key) + "[" + std::to_string(i) + "]", out[i])) return false;
    }
    return true;
  }
  // Appends to `out` without clearing it, so the caller must pass an empty vector for the radii to
  // stay one per point. ReadFeature does, as each feature starts from a fresh FeaturePlan.
  bool Radii(const char* key, std::vector<float>& out, std::size_t count) {
    const Json* list = List(key);
    if (!list) return false;
    if (list->size() != count) return Fail(Where(key) + ": expected " + std::to_string(count) + " radii, one per point");
    for (const Json& r : *list) {
      if (!r.is_number() || r.get<double>() < 0.0 || r.get<double>() > 2.0)
        return Fail(Where(key) + ": expected numbers from 0 to 2");
      out.push_back(r.get<float>());
    }
    return true;
  }
  // Matches the text exactly, including case, and leaves `out` alone when nothing matches. The
  // message lists the accepted names from the same table, so a new entry shows up there by itself.
  template <std::size_t N, typename E>
  bool Choice(const char* key, E& out, const std::array<std::pair<const char*, E>, N>& names, bool required = false) {
    std::string text;
    if (!object_.contains(key)) return required ? Fail(Where(key) + ": expected " + Names(names)) : true;
    if (!object_[key].is_string()) return Fail(Where(key) + ": expected " + Names(names));
    text = object_[key].get<std::string>();
    for (const auto& [name, value] : names) {
      if (text == name) {
        out = value;
        return true;
      }
    }
    return Fail(Where(key) + ": '" + text + "' is not one of " + Names(names));
  }
  // The sub-object `key`, or null when it is absent (a fault when present but not an object).
  const Json* Section(const char* key) {
    // Null stands for both an absent section and a faulty one. Callers skip either way, and the
    // fault waits in error_ until ParseKindPlan checks ok().
    if (!object_.contains(key)) return nullptr;
    if (!object_[key].is_object()) {
      Fail(Where(key) + ": expected an object");
      return nullptr;
    }
    return &object_[key];
  }

  std::string Where(const char* key) const { return fields_.Where(key); }
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  // Keeps the first message and drops later ones, so reading can carry on after a fault. It
  // returns false so that a reader can report and leave in one statement.
  bool Fail(const std::string& message) {
    if (error_.empty()) error_ = message;
    return false;
  }

 private:
  const Json* List(const char* key) {
    if (!object_.contains(key) || !object_[key].is_array()) {
      Fail(Where(key) + ": expected a list");
      return nullptr;
    }
    return &object_[key];
  }
  bool ParseColor(const Json& v, const std::string& where, glm::vec4& out) {
    const std::string s = v.is_string() ? v.get<std::string>() : "";
    // The length and digit checks must come before the conversion: std::stoi throws on text that
    // is not a number, and after them it sees just pairs of hex digits.
    if (s.size() != 7 || s[0] != '#' || s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
      return Fail(where + ": expected a colour \"#rrggbb\"");
    // Written as a colour picker gives it (sRGB); the renderer lights and blends in linear
    // light and encodes for the screen at the end, so the coat shows the colour written.
    const auto channel = [&](std::size_t at) {
      // Channels start at 1, 3 and 5, past the '#'. For example "80" is 128, 128 / 255 is about
      // 0.502, and raised to 2.2 it gives about 0.22.
      return std::pow(static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f, 2.2f);
    };
    out = {channel(1), channel(3), channel(5), 1.0f};
    return true;
  }
  bool ParseVec3(const Json& v, const std::string& where, glm::vec3& out) {
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
      return Fail(where + ": expected three numbers [x, y, z]");
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    // Exactly 10 passes, on either side of zero. `out` is already written by now, so after a fault
    // it may hold the refused value.
    if (glm::any(glm::greaterThan(glm::abs(out), glm::vec3(10.0f)))) return Fail(where + ": expected metres within 10");
    return true;
  }
  template <std::size_t N, typename E>
  static std::string Names(const std::array<std::pair<const char*, E>, N>& names) {
    std::string s;
    // No separator before the first name, " or " before the last and ", " between the others: the
    // three gaits come out as 'walker', 'hopper' or 'biped'.
    for (std::size_t i = 0; i < N; ++i) s += (i ? i + 1 == N ? " or " : ", " : "") + std::string("'") + names[i].first + "'";
    return s;
  }

  // A reference, so the JSON object has to outlive the reader.
  const Json& object_;
  JsonFields fields_;
  std::string where_;
  std::string error_;
};

constexpr std::array<std::pair<const char*, BodyShape>, 2> kShapes{{{"four-legged", BodyShape::FourLegged},
                                                                    {"bird", BodyShape::Bird}}};
constexpr std::array<std::pair<const char*, GaitStyle>, 3> kGaits{
    {{"walker", GaitStyle::Walker}, {"hopper", GaitStyle::Hopper}, {"biped", GaitStyle::Biped}}};
constexpr std::array<std::pair<const char*, AttackStyle>, 5> kAttacks{{{"swipe", AttackStyle::Swipe},
                                                                       {"bite", AttackStyle::Bite},
                                                                       {"butt", AttackStyle::Butt},
                                                                       {"kick", AttackStyle::Kick},
                                                                       {"peck", AttackStyle::Peck}}};
using FT = FeaturePlan::Type;
// The size must equal the number of entries. A larger one would still compile but leave null names
// at the end, which Choice would compare with and Names would append.
constexpr std::array<std::pair<const char*, FT>, 14> kFeatures{{
    {"mane", FT::Mane}, {"tail-tuft", FT::TailTuft}, {"horns", FT::Horns}, {"tusks", FT::Tusks},
    {"block", FT::Block}, {"neck-crest", FT::NeckCrest}, {"back-crest", FT::BackCrest},
    {"neck-spikes", FT::NeckSpikes}, {"back-spikes", FT::BackSpikes}, {"tail-spikes", FT::TailSpikes},
    {"tail-spade", FT::TailSpade}, {"beard", FT::Beard}, {"wool", FT::Wool}, {"wings", FT::Wings},
}};

// Reads on past a fault, since r keeps the first one. Fields already written then stay changed in
// `p`, which does no harm because ParseKindPlan drops the plan.
void ReadBody(const Json* j, PlanReader& parent, BodyPlan& p) {
  if (!j) return;
  PlanReader r(*j, parent.Where("body"));
  r.Float("shoulderHeight", p.shoulderHeight, 0.05f, 4.0f);
  r.Float("hipHeight", p.hipHeight, 0.05f, 4.0f);
  r.Float("length", p.bodyLength, 0.05f, 5.0f);
  r.Float("width", p.bodyWidth, 0.02f, 2.0f);
  r.Float("depth", p.bodyDepth, 0.02f, 2.0f);
  r.Float("chest", p.chestScale, 0.5f, 2.0f);
  r.Float("hump", p.hump, 0.0f, 0.5f);
  // TorsoRing subtracts the sag, so a negative one arches the back. With sag 0.3 and depth 0.5 the
  // middle of the back drops 0.3 * 0.5 * 0.5 = 0.075 m.
  r.Float("sag", p.sag, -0.3f, 0.3f);
  r.Float("tuck", p.tuck, 0.0f, 0.6f);
  if (!r.ok()) parent.Fail(r.error());
}

void ReadLegs(const Json* j, PlanReader& parent, BodyPlan& p) {
  if (!j) return;
  PlanReader r(*j, parent.Where("legs"));
  r.Float("thickness", p.legThickness, 0.005f, 1.0f);
  r.Float("foot", p.pawSize, 0.005f, 1.0f);
  r.Bool("hooves", p.hooves);
  if (!r.ok()) parent.Fail(r.error());
}

void ReadNeckHead(const Json* neck, const Json* head, PlanReader& parent, BodyPlan& p) {
  if (neck) {
    PlanReader r(*neck, parent.Where("neck"));
    r.Float("length", p.neckLength, 0.01f, 3.0f);
    // Radians above straight ahead: 0 points the neck forward, 1.5 nearly upright, and a negative
    // angle lowers the head.
    r.Float("angle", p.neckAngle, -1.0f, 1.5f);
    r.Float("thickness", p.neckThickness, 0.005f, 1.0f);
    if (!r.ok()) parent.Fail(r.error());
  }
  if (head) {
    PlanReader r(*head, parent.Where("head"));
    r.Vec3("size", p.headSize);
    r.Float("snoutLength", p.snoutLength, 0.0f, 1.5f);
    r.Float("snoutWidth", p.snoutWidth, 0.1f, 1.5f);
    r.Float("earLength", p.earLength, 0.0f, 1.0f);
    r.Float("earWidth", p.earWidth, 0.0f, 1.0f);
    r.Float("earDroop", p.earDroop, -1.6f, 1.6f);
    r.Float("earRound", p.earRound, 0.1f, 1.0f);
    if (!r.ok()) parent.Fail(r.error());
    // Vec3 limits only the magnitude, so zero and negative sizes are refused here. If r already
    // failed, the parent keeps that earlier message.
    if (glm::any(glm::lessThanEqual(p.headSize, glm::vec3(0.0f)))) parent.Fail(r.Where("size") + ": expected sizes above 0");
  }
}

void ReadTail(const Json* j, PlanReader& parent, BodyPlan& p) {
  if (!j) return;
  PlanReader r(*j, parent.Where("tail"));
  // Zero is allowed and means no tail: BuildQuadruped then skips BuildTail.
  r.Float("length", p.tailLength, 0.0f, 5.0f);
  r.Float("thickness", p.tailThickness, 0.001f, 1.0f);
  r.Float("droop", p.tailDroop, -1.6f, 1.6f);
  // Added to the droop at each further bone, up to 1.5 radians. Droop 0.4 with curl 0.5 over three
  // bones gives 0.4, 0.9 and 1.4.
  r.Float("curl", p.tailCurl, -1.0f, 1.0f);
  r.Int("bones", p.tailBones, 1, 3);
  if (!r.ok()) parent.Fail(r.error());
}

void ReadColours(const Json* j, PlanReader& parent, BodyPlan& p) {
  if (!j) return;
  PlanReader r(*j, parent.Where("colours"));
  r.Color("coat", p.coat);
  // The belly follows the coat unless it has a colour of its own, so this must stay between the
  // two reads.
  p.belly = p.coat;
  r.Color("belly", p.belly);
  r.Color("dark", p.dark);
  r.Color("eye", p.eye);
  r.Color("innerEar", p.innerEar);
  // These three stay unset when absent, so the builders can choose their own fallback: the
  // quadruped's shins take the coat paint, while a bird's take yellow.
  r.OptionalColor("face", p.faceColor);
  r.OptionalColor("shins", p.shinColor);
  r.OptionalColor("muzzle", p.muzzleColor);
  if (!r.ok()) parent.Fail(r.error());
}

// The coat pattern over the plan's coat and belly colours.
void ReadPattern(const Json* j, PlanReader& parent, BodyPlan& p) {
  // Without a pattern coatPaint is left unset, and CoatPaint falls back to the plain coat over the
  // belly colour.
  if (!j) return;
  enum class Kind { Stripes, Spots, Saddle, Mottle };
  constexpr std::array<std::pair<const char*, Kind>, 4> kKinds{
      {{"stripes", Kind::Stripes}, {"spots", Kind::Spots}, {"saddle", Kind::Saddle}, {"mottle", Kind::Mottle}}};
  PlanReader r(*j, parent.Where("pattern"));
  Kind kind = Kind::Spots;
  glm::vec4 colour{0.0f, 0.0f, 0.0f, 1.0f};
  float perMetre = 4.0f, share = 0.3f, size = 0.16f;
  int salt = 1;
  r.Choice("type", kind, kKinds, true);
  r.Color("colour", colour, true);
  r.Float("perMetre", perMetre, 0.1f, 50.0f);
  r.Float("share", share, 0.0f, 1.0f);
  r.Float("size", size, 0.02f, 2.0f);
  r.Int("salt", salt, 0, 1 << 20);
  // Stops before any paint is built, so a faulty pattern never reaches the plan.
  if (!r.ok()) {
    parent.Fail(r.error());
    return;
  }
  // Local copies, so the mottle paint below captures the colours themselves and does not depend on
  // `p`, which is moved away once parsing ends.
  const glm::vec4 coat = p.coat, belly = p.belly;
  const auto seed = static_cast<std::uint32_t>(salt);
  switch (kind) {
    case Kind::Stripes: p.coatPaint = features::Stripes(coat, colour, belly, perMetre); break;
    case Kind::Spots:
      p.coatPaint = features::Spots(coat, colour, belly, share, seed, size);
      // Coats are painted a face at a time, so spots need smaller, squarer faces: this makes
      // CoatRings add rings and gives the torso 16 sides instead of 10.
      p.fineCoat = true;
      break;
    case Kind::Saddle: p.coatPaint = features::Saddle(coat, colour, belly); break;
    case Kind::Mottle: {
      const Paint fur = Mottle(coat, colour, seed);
      // Mottle knows nothing of the belly, so the underside is handled here with the same limit as
      // CoatPaint: faces whose normal points more than about 33 degrees below level.
      p.coatPaint = [fur, belly](const glm::vec3& c, const glm::vec3& n) { return n.y < -0.55f ? belly : fur(c, n); };
      break;
    }
  }
}

// Fields are range-checked whatever the feature's type, so a bad value is refused even where that
// type makes no use of it.
bool ReadFeature(const Json& j, const std::string& where, FeaturePlan& f, std::string& error) {
  if (!j.is_object()) {
    error = where + ": expected an object";
    return false;
  }
  PlanReader r(j, where);
  r.Choice("type", f.type, kFeatures, true);
  r.Color("colour", f.color, true);
  // The second colour defaults to the main one, so this has to follow the first read and precede
  // the second.
  f.color2 = f.color;
  r.Color("colour2", f.color2);
  r.Float("radius", f.radius, 0.001f, 2.0f);
  r.Float("length", f.length, 0.001f, 5.0f);
  r.Float("hand", f.hand, 0.01f, 5.0f);
  r.Float("chord", f.chord, 0.01f, 5.0f);
  r.Float("height", f.height, 0.001f, 2.0f);
  r.Float("width", f.width, 0.001f, 1.0f);
  r.Float("span", f.span, 0.0f, 1.0f);
  r.Float("topScale", f.topScale, 0.0f, 4.0f);
  r.Int("count", f.count, 1, 32);
  r.Int("sides", f.sides, 3, 12);
  r.Bool("mirrored", f.mirrored);
  r.Vec3("at", f.at);
  r.Vec3("size", f.size);
  // Only horns and tusks need a path, and for them it is mandatory. It is read before the radii
  // because its length sets how many radii are expected.
  if (r.ok() && (f.type == FT::Horns || f.type == FT::Tusks)) {
    if (r.Path("path", f.path)) r.Radii("radii", f.radii, f.path.size());
  }
  error = r.error();
  return r.ok();
}

}  // namespace

// Builds into a local plan, so on failure `out` keeps what it held.
bool ParseKindPlan(const Json& json, const std::string& file, KindPlan& out, std::string& error) {
  if (!json.is_object()) {
    error = file + ": expected an object";
    return false;
  }
  KindPlan plan;
  PlanReader r(json, file + ":");
  std::string kind;
  JsonFields top(json, file + ":");
  if (!top.String("kind", kind)) {
    error = top.error();
    return false;
  }
  plan.kind = kind;
  r.Choice("shape", plan.shape, kShapes);
  r.Choice("gait", plan.gait, kGaits);
  // The attack has to be given, while shape and gait fall back to four-legged and walker.
  r.Choice("attack", plan.attack, kAttacks, true);
  r.Bool("claws", plan.claws);
  ReadBody(r.Section("body"), r, plan.body);
  ReadLegs(r.Section("legs"), r, plan.body);
  ReadNeckHead(r.Section("neck"), r.Section("head"), r, plan.body);
  ReadTail(r.Section("tail"), r, plan.body);
  ReadColours(r.Section("colours"), r, plan.body);
  ReadPattern(r.Section("pattern"), r, plan.body);
  if (!r.ok()) {
    error = r.error();
    return false;
  }
  // The list may be absent. Its order is kept in the plan, and the first bad feature ends the
  // parse.
  if (json.contains("features")) {
    const Json& list = json["features"];
    if (!list.is_array()) {
      error = r.Where("features") + ": expected a list";
      return false;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      FeaturePlan f;
      if (!ReadFeature(list[i], r.Where("features") + "[" + std::to_string(i) + "]", f, error)) return false;
      plan.features.push_back(std::move(f));
    }
  }
  out = std::move(plan);
  return true;
}

// Messages carry just the file name: data/models/lion.json is reported as lion.json.
bool LoadKindPlan(const std::filesystem::path& path, KindPlan& out, std::string& error) {
  Json json;
  if (!ReadJsonFile(path, json, error)) return false;
  return ParseKindPlan(json, path.filename().string(), out, error);
}

}  // namespace wr
