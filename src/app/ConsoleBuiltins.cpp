// The console's own commands and expressions: the ones that need only the engine core.
#include <charconv>
#include <cmath>

#include "app/Game.hpp"
#include "app/ObjectPaths.hpp"
#include "app/ScenarioConsole.hpp"
#include "economy/CurrencyManager.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "platform/Random.hpp"
#include "platform/Reflection.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/Time.hpp"
#include "platform/WallClock.hpp"

namespace wr {

namespace {

using Fault = ScenarioConsole::Fault;
using Value = ScenarioConsole::Value;
constexpr auto ParseNumber = &ScenarioConsole::ParseNumber;
constexpr auto FindObject = &ScenarioConsole::FindObject;


// The whole word has to be consumed: from_chars stops at the first character that does not fit, so
// "12x" parses 12 but fails the pointer test. An empty word, a leading plus or space, and a number
// too large for long long also fail, and `out` then holds nothing a caller may rely on.
bool ParseInteger(const std::string& s, long long& out) {
  auto res = std::from_chars(s.data(), s.data() + s.size(), out);
  return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

// An empty Fault means success and tests false, which is why callers write `if (Fault f = ...)
// return f;`.
Fault Need(const std::vector<Word>& args, std::size_t n, const std::string& usage) {
  if (args.size() != n) return {"usage: " + usage};
  return {};
}


// The first behaviour on `o` whose class declares `member` as a field (or an operation).
struct Member {
  // Null when nothing matched; `info` is then null too, so callers test this before using either.
  Component* component = nullptr;
  const ClassInfo* info = nullptr;
};
// Components are tried in the object's own order and the first match wins, so a second behaviour
// with a member of the same name cannot be reached by this lookup. Components without reflection
// data are passed over.
Member FindMember(GameObject& o, const std::string& member, bool operation) {
  for (const auto& c : o.components()) {
    const ClassInfo* info = Reflection::Of(*c);
    if (!info) continue;
    if (operation ? info->FindOperation(member) != nullptr : info->FindField(member) != nullptr)
      return {c.get(), info};
  }
  return {};
}

// Handed to the setters in `set`, so that a value naming an object by its path can be turned into
// that object; null when the path leads nowhere.
GameObject* ResolveForWrite(const std::string& path) { return FindObjectByPath(path).object; }

// Splits at the first dot: "A.b.c" looks for the value "b.c" in class "A". `out` is only usable
// when the fault is empty, since the early returns leave it untouched.
Fault ParseStatic(const std::string& target, const StaticInfo*& out) {
  const auto dot = target.find('.');
  if (dot == std::string::npos) return {"expected Class.Name, got '" + target + "'"};
  const ClassInfo* info = Reflection::Find(target.substr(0, dot));
  if (!info) return {"unknown class '" + target.substr(0, dot) + "'"};
  out = info->FindStatic(target.substr(dot + 1));
  if (!out) return {info->name() + " has no class-wide value '" + target.substr(dot + 1) + "'"};
  return {};
}

// Quoting decides the type: "5" in quotes becomes a string, a bare 5 a number. A bare word must be
// valid JSON, such as true, null or [1,2,3], so a bare hello is refused.
Fault ParseLiteral(const Word& w, Value& out) {
  if (w.quoted) {
    out = w.text;
    return {};
  }
  // The last argument turns exceptions off, so bad text comes back as a discarded value, tested
  // below.
  out = Value::parse(w.text, nullptr, false);
  if (out.is_discarded()) return {"'" + w.text + "' is not a JSON literal (quote strings)"};
  return {};
}

// "YYYY-MM-DD HH:MM:SS" given as two words (or one quoted word).
Fault ParseClock(const std::vector<Word>& args, std::size_t from, DateTime& out) {
  std::string text;
  // Words are rejoined with single spaces, so the two-word and the quoted form reach the parser as
  // the same text.
  for (std::size_t i = from; i < args.size(); ++i) text += (i > from ? " " : "") + args[i].text;
  std::optional<DateTime> parsed = DateTime::Parse(text);
  if (!parsed) return {"'" + text + "' is not a date and time (YYYY-MM-DD HH:MM:SS)"};
  out = *parsed;
  return {};
}

// Swaps the running clock for a manual one on first use, starting at the time the old clock showed
// so that game time does not jump. Later calls find that clock already installed and return it,
// which lets `clock add` build on an earlier `clock set`.
ManualWallClock& ManualClock() {
  if (auto* manual = dynamic_cast<ManualWallClock*>(&WallClock::Current())) return *manual;
  auto clock = std::make_unique<ManualWallClock>(WallClock::Current().Now());
  // Taken before the move: Install receives ownership of the pointer, while the clock itself stays
  // at the same address.
  ManualWallClock& ref = *clock;
  WallClock::Install(std::move(clock));
  return ref;
}

}  // namespace

// Each handler returns an empty fault on success, and expressions also write their result to
// `out`. Commands that read words check their own count; expressions index `a` unchecked, so the
// count given to AddExpression must cover every index the handler uses. Handlers capturing `this`
// use the console's game and frame loop, so they must not outlive the console.
void ScenarioConsole::RegisterBuiltins() {
  // ---- commands ----
  AddCommand("seed", [](const std::vector<Word>& a) -> Fault {
    long long n;
    // The order of the tests matters: `n` has no value until ParseInteger succeeds.
    if (a.size() != 1 || !ParseInteger(a[0].text, n) || n < 0) return {"usage: seed N (a whole number >= 0)"};
    Random::Seed(static_cast<std::uint64_t>(n));
    return {};
  });
  AddCommand("clock", [](const std::vector<Word>& a) -> Fault {
    if (a.size() >= 2 && a[0].text == "set") {
      DateTime when;
      if (Fault f = ParseClock(a, 1, when)) return f;
      ManualClock().Set(when);
      return {};
    }
    double s;
    if (a.size() == 2 && a[0].text == "add" && ParseNumber(a[1].text, s)) {
      ManualClock().Add(s);
      return {};
    }
    return {"usage: clock set YYYY-MM-DD HH:MM:SS | clock add SECONDS"};
  });
  AddCommand("pref", [](const std::vector<Word>& a) -> Fault {
    if (a.size() != 4 || a[0].text != "set") return {"usage: pref set int|float|string KEY VALUE"};
    const std::string& kind = a[1].text;
    const std::string& key = a[2].text;
    const std::string& val = a[3].text;
    if (kind == "int") {
      long long n;
      // The range is checked in 64 bits before narrowing: 2147483648 parses, but is refused here
      // instead of wrapping to a negative int.
      if (!ParseInteger(val, n) || n < INT32_MIN || n > INT32_MAX) return {"pref " + key + ": '" + val + "' is not a 32-bit whole number"};
      Prefs::Current().SetInt(key, static_cast<int>(n));
    } else if (kind == "float") {
      double d;
      if (!ParseNumber(val, d)) return {"pref " + key + ": '" + val + "' is not a number"};
      Prefs::Current().SetFloat(key, static_cast<float>(d));
    } else if (kind == "string") {
      Prefs::Current().SetString(key, val);
    } else {
      return {"pref: unknown kind '" + kind + "' (int, float or string)"};
    }
    return {};
  });
  AddCommand("start", [this](const std::vector<Word>& a) -> Fault {
    if (Fault f = Need(a, 0, "start")) return f;
    game_.Start();
    // A straight start (--play) goes to the gameplay scene, any other to the splash.
    const int first = game_.options().playMode < 0 ? 0 : 2;
    // The load finishes over later frames, so frames are run until the expected scene is active; a
    // false result means the limit of 600 was reached first.
    if (!RunFramesWhile([first] { return Engine::Get().scenes().activeScene()->buildIndex() != first; }, 600))
      return {first == 0 ? "start: the splash scene did not become active" : "start: the gameplay scene did not become active"};
    return {};
  });
  AddCommand("load", [this](const std::vector<Word>& a) -> Fault {
    long long index;
    if (a.size() != 1 || !ParseInteger(a[0].text, index)) return {"usage: load INDEX"};
    auto op = Engine::Get().scenes().LoadAsync(static_cast<int>(index));
    // No load operation means the index names no scene.
    if (!op) return {"load: there is no scene " + a[0].text};
    if (!RunFramesWhile([&] { return !op->isDone(); }, 600)) return {"load: scene " + a[0].text + " did not become active"};
    RunFrames(1);  // the new scene's Start and first frame have run when the next line is read
    return {};
  });
  AddCommand("run", [this](const std::vector<Word>& a) -> Fault {
    double s;
    if (a.size() != 1 || !ParseNumber(a[0].text, s) || s < 0) return {"usage: run SECONDS"};
    // Rounds to the nearest whole frame: with a frame of 0.25 s, `run 1.1` gives 4.4 and runs 4
    // frames, while `run 0.1` gives 0.4 and runs none.
    RunFrames(std::llround(s / game_.options().frameDt));
    return {};
  });
  AddCommand("frames", [this](const std::vector<Word>& a) -> Fault {
    long long n;
    if (a.size() != 1 || !ParseInteger(a[0].text, n) || n < 0) return {"usage: frames N"};
    RunFrames(n);
    return {};
  });
  RegisterTeleport();
  AddCommand("call", [](const std::vector<Word>& a) -> Fault {
    if (Fault f = Need(a, 2, "call PATH OPERATION")) return f;
    GameObject* o;
    if (Fault f = FindObject(a[0].text, o)) return f;
    Member m = FindMember(*o, a[1].text, true);
    if (!m.component) return {"no behaviour on '" + a[0].text + "' has an operation '" + a[1].text + "'"};
    // A behaviour that never woke has none of the references its operations rely on.
    if (!m.component->awoken())
      return {"call " + a[1].text + ": '" + a[0].text + "' is not initialised (its object was never active)"};
    // FindMember only returns a class that has the operation, so this lookup cannot be null.
    // fromComponent turns the base pointer into the one the class's operations expect.
    m.info->FindOperation(a[1].text)->call(m.info->fromComponent(m.component));
    return {};
  });
  AddCommand("set", [](const std::vector<Word>& a) -> Fault {
    // The word `static` is taken as a keyword here, so an object at a path of just that name
    // cannot be set.
    if (a.size() == 3 && a[0].text == "static") {
      const StaticInfo* s;
      if (Fault f = ParseStatic(a[1].text, s)) return f;
      Value v;
      if (Fault f = ParseLiteral(a[2], v)) return f;
      // A WriteError is text, empty when the write succeeded.
      WriteError e = s->set(v, ResolveForWrite);
      if (!e.empty()) return {"set static " + a[1].text + ": " + e};
      return {};
    }
    if (a.size() != 3) return {"usage: set PATH FIELD VALUE | set static Class.Name VALUE"};
    GameObject* o;
    if (Fault f = FindObject(a[0].text, o)) return f;
    Member m = FindMember(*o, a[1].text, false);
    if (!m.component) return {"no behaviour on '" + a[0].text + "' has a field '" + a[1].text + "'"};
    // Only writing needs an awoken behaviour; the `field` expression reads without this test.
    if (!m.component->awoken())
      return {"set " + a[1].text + ": '" + a[0].text + "' is not initialised (its object was never active)"};
    Value v;
    if (Fault f = ParseLiteral(a[2], v)) return f;
    WriteError e = m.info->FindField(a[1].text)->set(m.info->fromComponent(m.component), v, ResolveForWrite);
    if (!e.empty()) return {"set " + a[1].text + ": " + e};
    return {};
  });
  // These names are registered even though they cannot work here, so a script gets a fault naming
  // the missing service. Capturing the bare pointer is enough because string literals last as long
  // as the program.
  for (const char* ui : {"press", "slide", "type"})
    AddCommand(ui, [ui](const std::vector<Word>&) { return NotAvailable(ui, "the user interface service"); });
  for (const char* in : {"axis", "key"})
    AddCommand(in, [in](const std::vector<Word>&) { return NotAvailable(in, "the input service"); });
  AddCommand("screenshot", [](const std::vector<Word>&) { return NotAvailable("screenshot", "a window (headless run)"); });

  // ---- expressions ----
  AddExpression("active", 1, [](const std::vector<Word>& a, Value& out) -> Fault {
    PathLookup r = FindObjectByPath(a[0].text);
    // A path that leads nowhere gives false, not a fault, unlike `pos` and `field`, which have no
    // value to give without an object.
    out = r.object && r.object->activeInHierarchy();
    return {};
  });
  AddExpression("exists", 1, [](const std::vector<Word>& a, Value& out) -> Fault {
    out = FindObjectByPath(a[0].text).object != nullptr;
    return {};
  });
  AddExpression("pos", 1, [](const std::vector<Word>& a, Value& out) -> Fault {
    GameObject* o;
    if (Fault f = FindObject(a[0].text, o)) return f;
    out = Codec<glm::vec3>::Get(o->transform().position());
    return {};
  });
  AddExpression("field", 2, [](const std::vector<Word>& a, Value& out) -> Fault {
    GameObject* o;
    if (Fault f = FindObject(a[0].text, o)) return f;
    Member m = FindMember(*o, a[1].text, false);
    if (!m.component) return {"no behaviour on '" + a[0].text + "' has a field '" + a[1].text + "'"};
    out = m.info->FindField(a[1].text)->get(m.info->fromComponent(m.component));
    return {};
  });
  AddExpression("static", 1, [](const std::vector<Word>& a, Value& out) -> Fault {
    const StaticInfo* s;
    if (Fault f = ParseStatic(a[0].text, s)) return f;
    out = s->get();
    return {};
  });
  AddExpression("pref", 1, [](const std::vector<Word>& a, Value& out) -> Fault {
    std::optional<PrefValue> v = Prefs::Current().Find(a[0].text);
    if (!v) {
      // A key that was never stored reads as null, which a script can tell apart from a stored 0
      // or empty string.
      out = nullptr;
    } else if (auto* i = std::get_if<std::int32_t>(&*v)) {
      out = *i;
    } else if (auto* f = std::get_if<float>(&*v)) {
      out = FloatValue(*f);
    } else {
      // Only a string can be left at this point; another alternative added to PrefValue would make
      // std::get throw.
      out = std::get<std::string>(*v);
    }
    return {};
  });
  AddExpression("logged", 1, [](const std::vector<Word>& a, Value& out) -> Fault {
    out = Log::Contains(a[0].text);
    return {};
  });
  AddExpression("scene", 0, [](const std::vector<Word>&, Value& out) -> Fault {
    out = Engine::Get().scenes().activeScene()->buildIndex();
    return {};
  });
  AddExpression("time", 0, [](const std::vector<Word>&, Value& out) -> Fault {
    // Rounding to nine decimals hides the error of summed frame steps: 0.30000000000000004 reads
    // as 0.3, so scripts can compare times exactly.
    out = std::round(Time::timeExact() * 1e9) / 1e9;
    return {};
  });
  AddExpression("realtime", 0, [](const std::vector<Word>&, Value& out) -> Fault {
    out = std::round(Time::realtimeExact() * 1e9) / 1e9;
    return {};
  });
  AddExpression("timescale", 0, [](const std::vector<Word>&, Value& out) -> Fault {
    out = FloatValue(Time::timeScale());
    return {};
  });
  for (const char* ui : {"text", "interactable", "fill", "slider"})
    AddExpression(ui, 1, [ui](const std::vector<Word>&, Value&) { return NotAvailable(ui, "the user interface service"); });
  AddExpression("sound", 1, [](const std::vector<Word>&, Value&) { return NotAvailable("sound", "the sound registry"); });
  AddExpression("coins", 0, [](const std::vector<Word>&, Value& out) -> Fault {
    // Without a wallet the answer is a fault, not 0, so a script cannot mistake a missing wallet
    // for an empty one.
    if (!CurrencyManager::instance) return {"coins: there is no wallet (CurrencyManager) in this run yet"};
    out = CurrencyManager::instance->GetCoins();
    return {};
  });
}

}  // namespace wr
