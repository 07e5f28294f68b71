/*
 * Turns the JSON description of an animation state machine into a controller, or into a message
 * naming the first fault. Loading runs as a chain: a path is read to text, the text parsed to a
 * JSON document, and the document walked by a reader that fills one controller and gives it up
 * only when the whole walk succeeds. Names in the document become positions in the parameter and
 * state arrays, so parameters are read before states, and both before the transitions that refer
 * to them. A final pass sorts the transitions by source state for quick lookup. A built-in
 * controller with one looping state is also supplied, which needs no file.
 */
#include "platform/anim/AnimatorController.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include <nlohmann/json.hpp>

namespace wr {

using nlohmann::json;

// Walks one document, stopping at the first fault with a message that names the field and
// what it should have held.
class AnimatorControllerReader {
 public:
  // One reader serves one document: Read hands out the very controller that out_ points to, so a
  // second Read would go on filling an object already given away.
  explicit AnimatorControllerReader(const std::string& source) : source_(source) {
    out_ = std::make_shared<AnimatorController>();
    out_->source_ = source;
  }

  // On a fault the half-filled controller is dropped and the result holds a null pointer with the
  // message; on success the message is empty. Index comes last because it sizes its lists from the
  // finished states and transitions.
  AnimatorController::LoadResult Read(const json& doc) {
    if (!Run(doc)) return {nullptr, error_};
    out_->Index();
    return {out_, {}};
  }

 private:
  // Returns false so that a check can end with "return Fail(...)"; each caller passes the false
  // straight up, which is why error_ still holds the first fault when Read looks at it.
  bool Fail(const std::string& field, const std::string& expected) {
    error_ = source_ + ": " + field + ": expected " + expected;
    return false;
  }

  // Refuses unknown keys, so a misspelt optional key such as "exittime" is reported instead of
  // being silently left at its default. The callers check is_object() first, since key() is valid
  // only on an object's iterator.
  bool OnlyKeys(const json& obj, const std::string& field, std::initializer_list<const char*> allowed) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      if (std::none_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; })) {
        std::string list;
        for (const char* k : allowed) list += (list.empty() ? "" : ", ") + std::string(k);
        return Fail(field + "." + it.key(), "no such key (known: " + list + ")");
      }
    }
    return true;
  }

  bool Name(const json& obj, const char* key, const std::string& field, std::string& out) {
    // contains() must come first: operator[] on a const json object has no defined result for a
    // missing key.
    if (!obj.contains(key) || !obj[key].is_string() || obj[key].get_ref<const std::string&>().empty())
      return Fail(field + "." + key, "a non-empty string");
    out = obj[key].get<std::string>();
    return true;
  }

  // An optional finite number within [lo, hi]; `what` says so in the message.
  bool Number(const json& obj, const char* key, const std::string& field, float& out, double lo, double hi,
              const char* what, bool required = false) {
    // An absent optional number leaves `out` as it was, so the default already in the definition
    // stands.
    if (!obj.contains(key)) return required ? Fail(field + "." + key, what) : true;
    const json& v = obj[key];
    // NaN needs its own test, because both range comparisons are false for it and would let it
    // through. Parsed text cannot hold one, but a json value built in code can. The range is
    // checked as a double, before narrowing to float.
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < lo || v.get<double>() > hi)
      return Fail(field + "." + key, what);
    out = v.get<float>();
    return true;
  }

  bool Flag(const json& obj, const char* key, const std::string& field, bool& out) {
    if (!obj.contains(key)) return true;
    if (!obj[key].is_boolean()) return Fail(field + "." + key, "true or false");
    out = obj[key].get<bool>();
    return true;
  }

  bool Run(const json& doc) {
    if (!doc.is_object()) return Fail("(document)", "an object with \"states\"");
    if (!OnlyKeys(doc, "(document)", {"parameters", "defaultState", "states", "transitions"})) return false;
    // The order matters: a blend looks up its parameter, the default state looks up a state, and
    // transitions look up both. && stops at the first section that fails.
    return Parameters(doc) && States(doc) && DefaultState(doc) && Transitions(doc);
  }

  bool Parameters(const json& doc) {
    if (!doc.contains("parameters")) return true;
    if (!doc["parameters"].is_array()) return Fail("parameters", "an array of parameters");
    for (std::size_t i = 0; i < doc["parameters"].size(); ++i) {
      const json& p = doc["parameters"][i];
      const std::string field = "parameters[" + std::to_string(i) + "]";
      if (!p.is_object()) return Fail(field, "an object with \"name\" and \"type\"");
      if (!OnlyKeys(p, field, {"name", "type", "default"})) return false;
      AnimatorParameterDef def;
      if (!Name(p, "name", field, def.name)) return false;
      // Only the parameters read so far are in the list, so a repeated name is reported at its
      // second use.
      if (out_->FindParameter(def.name) >= 0) return Fail(field + ".name", "a name not used before ('" + def.name + "' is)");
      // A missing "type" reads as a null value here, and like a non-string it becomes the empty
      // string, which matches no type and ends in the refusal below.
      const std::string type = p.value("type", json()).is_string() ? p["type"].get<std::string>() : "";
      if (type == "bool") def.type = AnimatorParameterType::Bool;
      else if (type == "int") def.type = AnimatorParameterType::Int;
      else if (type == "float") def.type = AnimatorParameterType::Float;
      else if (type == "trigger") def.type = AnimatorParameterType::Trigger;
      else return Fail(field + ".type", "\"bool\", \"int\", \"float\" or \"trigger\"");
      // The default can be judged only now, because Default decides by def.type what kind of value
      // is allowed.
      if (p.contains("default") && !Default(p["default"], field + ".default", def)) return false;
      out_->parameters_.push_back(std::move(def));
    }
    return true;
  }

  bool Default(const json& v, const std::string& field, AnimatorParameterDef& def) {
    switch (def.type) {
      case AnimatorParameterType::Bool:
        if (!v.is_boolean()) return Fail(field, "true or false");
        def.defaultBool = v.get<bool>();
        return true;
      case AnimatorParameterType::Int:
        // The range is tested before get<int>(), which would otherwise convert an oversized value
        // without complaint: 2147483648 is refused here. A value written 3.0 is refused too,
        // because the library stores it as a floating-point number.
        if (!v.is_number_integer() || v.get<double>() < INT32_MIN || v.get<double>() > INT32_MAX)
          return Fail(field, "a whole number of 32 bits");
        def.defaultInt = v.get<int>();
        return true;
      case AnimatorParameterType::Float:
        // The limit of 1e30 lies well inside what a float can hold (about 3.4e38), so the
        // narrowing below cannot give infinity.
        if (!v.is_number() || !std::isfinite(v.get<double>()) || std::abs(v.get<double>()) > 1e30)
          return Fail(field, "a number between -1e30 and 1e30");
        def.defaultFloat = v.get<float>();
        return true;
      case AnimatorParameterType::Trigger:
        return Fail(field, "no default (a trigger starts clear)");
    }
    return true;
  }

  bool States(const json& doc) {
    if (!doc.contains("states") || !doc["states"].is_array() || doc["states"].empty())
      return Fail("states", "a non-empty array of states");
    for (std::size_t i = 0; i < doc["states"].size(); ++i) {
      const json& s = doc["states"][i];
      const std::string field = "states[" + std::to_string(i) + "]";
      if (!s.is_object()) return Fail(field, "an object with \"name\" and \"length\"");
      if (!OnlyKeys(s, field, {"name", "clip", "length", "loop", "speed", "events", "blend"})) return false;
      AnimatorStateDef def;
      if (!Name(s, "name", field, def.name)) return false;
      const bool blended = s.contains("blend");
      // "*" is kept for the "from" of a transition; a state of that name could not be told apart
      // from the wildcard there.
      if (def.name == "*") return Fail(field + ".name", "a state name other than \"*\" (it means any state)");
      if (out_->FindState(def.name) >= 0) return Fail(field + ".name", "a name not used before ('" + def.name + "' is)");
      // Without a "clip" key the state plays the clip that shares its name. Name overwrites this
      // only when the key is present.
      def.clip = def.name;
      if (s.contains("clip") && !Name(s, "clip", field, def.clip)) return false;
      if (blended && (s.contains("clip") || s.contains("length")))
        return Fail(field + (s.contains("clip") ? ".clip" : ".length"), "no clip or length beside \"blend\" (each motion has its own)");
      // Blend runs first and sets def.length from its first motion. "length" is then known to be
      // absent for a blended state, and `required` is false for it, so Number leaves that value
      // alone; a plain state must give its own.
      if ((blended && !Blend(s["blend"], field + ".blend", def)) ||
          !Number(s, "length", field, def.length, 0.001, 3600.0, "a clip length in seconds, 0.001 to 3600", !blended) ||
          !Flag(s, "loop", field, def.loop) ||
          !Number(s, "speed", field, def.speed, 0.0, 100.0, "a playback speed from 0 to 100") ||
          !Events(s, field, def))
        return false;
      out_->states_.push_back(std::move(def));
    }
    return true;
  }

  bool Blend(const json& b, const std::string& field, AnimatorStateDef& def) {
    if (!b.is_object()) return Fail(field, "an object with \"parameter\" and \"motions\"");
    if (!OnlyKeys(b, field, {"parameter", "motions"})) return false;
    std::string name;
    if (!Name(b, "parameter", field, name)) return false;
    // Stored as a position in parameters_. It stays valid because the parameter list is complete
    // before the first state is read and is not changed afterwards.
    def.blendParameter = out_->FindParameter(name);
    if (def.blendParameter < 0) return Fail(field + ".parameter", "a declared parameter ('" + name + "' is none)");
    const AnimatorParameterType type = out_->parameters_[static_cast<std::size_t>(def.blendParameter)].type;
    if (type != AnimatorParameterType::Float && type != AnimatorParameterType::Int)
      return Fail(field + ".parameter", "a float or int parameter ('" + name + "' is not)");
    if (!b.contains("motions") || !b["motions"].is_array() || b["motions"].empty())
      return Fail(field + ".motions", "a non-empty array of motions");
    for (std::size_t i = 0; i < b["motions"].size(); ++i) {
      const json& m = b["motions"][i];
      const std::string at = field + ".motions[" + std::to_string(i) + "]";
      if (!m.is_object()) return Fail(at, "an object with \"clip\", \"threshold\" and \"length\"");
      if (!OnlyKeys(m, at, {"clip", "threshold", "length"})) return false;
      BlendMotion motion;
      if (!Name(m, "clip", at, motion.clip) ||
          !Number(m, "threshold", at, motion.threshold, -1e6, 1e6, "a number", true) ||
          !Number(m, "length", at, motion.length, 0.001, 3600.0, "a clip length in seconds, 0.001 to 3600", true))
        return false;
      // Thresholds must rise strictly: 0, 2, 2 fails at motions[2]. They are compared as floats,
      // after narrowing, so 1 and 1.00000001 count as equal and are refused as well.
      if (!def.motions.empty() && motion.threshold <= def.motions.back().threshold)
        return Fail(at + ".threshold", "a threshold above the previous motion's");
      def.motions.push_back(std::move(motion));
    }
    // The plain clip and length fields take the first motion's values, so they are filled for a
    // blended state too. The motions array is known to be non-empty here.
    def.clip = def.motions.front().clip;
    def.length = def.motions.front().length;
    return true;
  }

  bool Events(const json& s, const std::string& stateField, AnimatorStateDef& def) {
    if (!s.contains("events")) return true;
    if (!s["events"].is_array()) return Fail(stateField + ".events", "an array of events");
    for (std::size_t i = 0; i < s["events"].size(); ++i) {
      const json& e = s["events"][i];
      const std::string field = stateField + ".events[" + std::to_string(i) + "]";
      if (!e.is_object()) return Fail(field, "an object with \"time\" and \"function\"");
      if (!OnlyKeys(e, field, {"time", "function"})) return false;
      AnimationEventDef ev;
      if (!Number(e, "time", field, ev.time, 0.0, 1.0, "a normalised time from 0 to 1", true) ||
          !Name(e, "function", field, ev.function))
        return false;
      def.events.push_back(std::move(ev));
    }
    // Events end up in time order whatever their order in the document, and the stable sort keeps
    // events at the same time as written: A at 0.5, B at 0.2, C at 0.5 becomes B, A, C.
    std::stable_sort(def.events.begin(), def.events.end(),
                     [](const AnimationEventDef& a, const AnimationEventDef& b) { return a.time < b.time; });
    return true;
  }

  // Without the key the controller keeps the default index it was created with.
  bool DefaultState(const json& doc) {
    if (!doc.contains("defaultState")) return true;
    if (!doc["defaultState"].is_string()) return Fail("defaultState", "the name of a state");
    const int index = out_->FindState(doc["defaultState"].get<std::string>());
    if (index < 0) return Fail("defaultState", "the name of a state ('" + doc["defaultState"].get<std::string>() + "' is none)");
    out_->defaultState_ = index;
    return true;
  }

  // Resolves a state name to its index, with -1 standing for any state. FindState also answers -1
  // for an unknown name, so the wildcard has to be settled before the lookup; otherwise a typing
  // error would pass as "any state". Where the wildcard is not allowed, "*" fails the lookup,
  // since no state can bear that name.
  bool StateRef(const json& t, const char* key, const std::string& field, bool allowAny, int& out) {
    if (!t.contains(key) || !t[key].is_string()) return Fail(field + "." + key, allowAny ? "a state name or \"*\"" : "a state name");
    const std::string name = t[key].get<std::string>();
    if (allowAny && name == "*") {
      out = -1;
      return true;
    }
    out = out_->FindState(name);
    if (out < 0) return Fail(field + "." + key, "the name of a state ('" + name + "' is none)");
    return true;
  }

  bool Transitions(const json& doc) {
    if (!doc.contains("transitions")) return true;
    if (!doc["transitions"].is_array()) return Fail("transitions", "an array of transitions");
    for (std::size_t i = 0; i < doc["transitions"].size(); ++i) {
      const json& t = doc["transitions"][i];
      const std::string field = "transitions[" + std::to_string(i) + "]";
      if (!t.is_object()) return Fail(field, "an object with \"from\" and \"to\"");
      if (!OnlyKeys(t, field, {"from", "to", "conditions", "exitTime", "duration", "toSelf"})) return false;
      AnimatorTransitionDef def;
      if (!StateRef(t, "from", field, true, def.from) || !StateRef(t, "to", field, false, def.to)) return false;
      // Kept apart from the value because an exit time of 0 is legal and must differ from having
      // none.
      def.hasExitTime = t.contains("exitTime");
      if (!Number(t, "exitTime", field, def.exitTime, 0.0, 1000.0, "a normalised exit time from 0 to 1000") ||
          !Number(t, "duration", field, def.duration, 0.0, 60.0, "a blend duration in seconds, 0 to 60") ||
          !Flag(t, "toSelf", field, def.toSelf) || !Conditions(t, field, def))
        return false;
      // An empty "conditions" array counts as no conditions, so it is refused as well unless there
      // is an exit time.
      if (!def.hasExitTime && def.conditions.empty())
        return Fail(field, "\"conditions\" or an \"exitTime\" (without either it would fire every frame)");
      out_->transitions_.push_back(std::move(def));
    }
    return true;
  }

  bool Conditions(const json& t, const std::string& transitionField, AnimatorTransitionDef& def) {
    if (!t.contains("conditions")) return true;
    if (!t["conditions"].is_array()) return Fail(transitionField + ".conditions", "an array of conditions");
    for (std::size_t i = 0; i < t["conditions"].size(); ++i) {
      const json& c = t["conditions"][i];
      const std::string field = transitionField + ".conditions[" + std::to_string(i) + "]";
      if (!c.is_object()) return Fail(field, "an object with \"parameter\"");
      if (!OnlyKeys(c, field, {"parameter", "equals", "notEquals", "greater", "less"})) return false;
      std::string name;
      if (!Name(c, "parameter", field, name)) return false;
      AnimatorCondition cond;
      cond.parameter = out_->FindParameter(name);
      if (cond.parameter < 0) return Fail(field + ".parameter", "a declared parameter ('" + name + "' is none)");
      // The declared type of the parameter decides which comparisons are allowed, so the lookup
      // above has to succeed first.
      if (!Comparison(c, field, out_->parameters_[static_cast<std::size_t>(cond.parameter)].type, cond)) return false;
      def.conditions.push_back(cond);
    }
    return true;
  }

  // Counts the comparison keys present and remembers the last one found; `key` stays null exactly
  // when the count is 0. The type then decides: none for a trigger, just "equals" for a bool, one
  // of the four for a number.
  bool Comparison(const json& c, const std::string& field, AnimatorParameterType type, AnimatorCondition& cond) {
    const char* key = nullptr;
    int count = 0;
    for (const char* k : {"equals", "notEquals", "greater", "less"})
      if (c.contains(k)) key = k, ++count;
    if (type == AnimatorParameterType::Trigger) {
      if (count) return Fail(field + "." + key, "no comparison (a trigger condition is just the parameter)");
      cond.mode = ConditionMode::Trigger;
      return true;
    }
    if (type == AnimatorParameterType::Bool) {
      // The count is tested first, so std::string is not built from a null `key`.
      if (count != 1 || std::string(key) != "equals" || !c["equals"].is_boolean())
        return Fail(field, "\"equals\": true or false for a bool parameter");
      cond.mode = ConditionMode::Equals;
      cond.boolValue = c["equals"].get<bool>();
      return true;
    }
    if (count != 1) return Fail(field, "exactly one of \"equals\", \"notEquals\", \"greater\", \"less\"");
    const json& v = c[key];
    const bool isInt = type == AnimatorParameterType::Int;
    // An int parameter takes only whole numbers, so "greater": 1.5 is refused for it but accepted
    // for a float.
    if (isInt ? !v.is_number_integer() : (!v.is_number() || !std::isfinite(v.get<double>())))
      return Fail(field + "." + key, isInt ? "a whole number (the parameter is an int)" : "a number");
    const std::string k = key;
    cond.mode = k == "equals" ? ConditionMode::Equals
                : k == "notEquals" ? ConditionMode::NotEquals
                : k == "greater" ? ConditionMode::Greater
                                 : ConditionMode::Less;
    cond.threshold = v.get<double>();
    return true;
  }

  std::string source_;                       // for messages
  std::shared_ptr<AnimatorController> out_;  // being filled
  std::string error_;                        // the first fault
};

AnimatorController::LoadResult AnimatorController::FromJson(const json& doc, const std::string& source) {
  return AnimatorControllerReader(source).Read(doc);
}

// Malformed text comes back as a refusal in the result, not as an exception. The try block covers
// the parse alone.
AnimatorController::LoadResult AnimatorController::FromText(std::string_view text, const std::string& source) {
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::exception& e) {
    // The library's message carries the line and column of the fault (or names a number too
    // large for any type, such as 1e400).
    return {nullptr, source + ": not valid JSON (" + e.what() + ")"};
  }
  return FromJson(doc, source);
}

// The whole file is read in binary, so its bytes reach the parser unchanged. An empty file opens
// without error and is then refused by the parser as invalid JSON.
AnimatorController::LoadResult AnimatorController::FromFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {nullptr, path.string() + ": cannot be read (missing or not readable)"};
  std::ostringstream text;
  text << in.rdbuf();
  return FromText(text.str(), path.string());
}

// Built at the first call and shared by every caller after that; the initialisation of a local
// static is thread-safe. Index is not run on it, so transitionsFrom(0) finds fromState_ empty and
// answers with the empty list.
std::shared_ptr<const AnimatorController> AnimatorController::SafeIdle() {
  static const std::shared_ptr<const AnimatorController> idle = [] {
    auto c = std::make_shared<AnimatorController>();
    c->source_ = "(safe idle)";
    AnimatorStateDef state;
    state.name = state.clip = "Idle";
    state.loop = true;
    c->states_.push_back(std::move(state));
    return c;
  }();
  return idle;
}

// Groups transition indices by source state, keeping document order within each group. With
// sources 1, any, 1 the result is fromAny_ = {1} and fromState_[1] = {0, 2}. Each source must be
// negative or a valid state index, which StateRef has ensured. Old contents are replaced, so
// running it again adds no duplicates.
void AnimatorController::Index() {
  hasEvents_ = std::any_of(states_.begin(), states_.end(), [](const AnimatorStateDef& s) { return !s.events.empty(); });
  fromAny_.clear();
  fromState_.assign(states_.size(), {});
  for (std::size_t i = 0; i < transitions_.size(); ++i) {
    const int from = transitions_[i].from;
    (from < 0 ? fromAny_ : fromState_[static_cast<std::size_t>(from)]).push_back(static_cast<int>(i));
  }
}

// Gives only the transitions that name this state; those from any state are held in fromAny_ and
// are not included. An index out of range, -1 among them, gets a static empty list, so the
// returned reference is valid in that case too.
const std::vector<int>& AnimatorController::transitionsFrom(int state) const {
  static const std::vector<int> none;
  return state >= 0 && static_cast<std::size_t>(state) < fromState_.size() ? fromState_[static_cast<std::size_t>(state)] : none;
}

// An exact, case-sensitive search from the front, -1 when nothing matches. During loading it sees
// only the states added so far, which is what the duplicate check in States relies on.
int AnimatorController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

// The result doubles as the slot number that conditions and blends store, so the order of
// parameters_ must not change once they have been read.
int AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace wr
