#pragma once
// Stored settings: a persistent key/value store of 32-bit integers, 32-bit floats and strings.
//
// Keys are case-sensitive byte strings. A key holds one value of one kind; writing a key
// replaces its value and its kind. Reading a key that is absent, or that holds another kind,
// returns the caller's default (reading "Coins" as a float when it holds an int gives the
// default), except for text holding a clean number, which reads as that number. The game never deletes keys, so there is no Delete.
//
// Implementations: MemoryPrefs (tests, headless runs) and SqlitePrefs (the desktop store).
// The store is used from the main thread only (a store may sync to disk on its own thread).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace wr {

enum class PrefKind : int { Int = 1, Float = 2, String = 3 };

// One stored value; the alternative is the kind (index 0 Int, 1 Float, 2 String).
using PrefValue = std::variant<std::int32_t, float, std::string>;

PrefKind KindOf(const PrefValue& value);

// What a key may hold, for the checked reads. Keys without a rule take any 32-bit number and
// text of up to kDefaultMaxText bytes.
struct PrefRule {
  static constexpr std::size_t kDefaultMaxText = 4096;
  long long lo = INT32_MIN;                // smallest whole number allowed
  long long hi = INT32_MAX;                // largest whole number allowed
  std::size_t maxText = kDefaultMaxText;   // longest text allowed, in bytes
};
using PrefRuleFn = std::optional<PrefRule> (*)(std::string_view key);

class Prefs {
 public:
  virtual ~Prefs() = default;

  // The one checked path for stored values. Text that reads cleanly as the wanted number
  // (text "7" for an int) gives that number, so a damaged kind never lowers progress; a number
  // outside the key's rule is clamped into it; anything else (another kind, unreadable text,
  // text too long) gives `def`. Floats are read as stored, NaN included. Each repair is logged once with the key and the stored value; the
  // store itself is left alone (the readers write back where they always did).
  int GetInt(std::string_view key, int def = 0) const;
  float GetFloat(std::string_view key, float def = 0.0f) const;
  std::string GetString(std::string_view key, std::string def = "") const;

  // Installs the rules of the game's keys (nullptr: no rules). Process-wide: the table is fixed
  // when the program starts.
  static void SetRules(PrefRuleFn rules);

  void SetInt(std::string_view key, int value) { Put(key, PrefValue(std::int32_t{value})); }
  void SetFloat(std::string_view key, float value) { Put(key, PrefValue(value)); }
  void SetString(std::string_view key, std::string value) { Put(key, PrefValue(std::move(value))); }

  // True when any value, of any kind, is stored under the key.
  bool HasKey(std::string_view key) const { return Find(key).has_value(); }

  // The kind stored under the key, if any (for the console and tests).
  std::optional<PrefKind> KindOfKey(std::string_view key) const;

  // Every stored key, sorted bytewise.
  virtual std::vector<std::string> Keys() const = 0;

  // The stored value, or nothing when the key is absent.
  virtual std::optional<PrefValue> Find(std::string_view key) const = 0;

  // Replaces the key's value (and kind). Failures are quiet: they write a log line.
  virtual void Put(std::string_view key, PrefValue value) = 0;

  // Durable checkpoint ("flush to the device"): everything written before it survives a
  // power cut once it returns.
  virtual void Save() = 0;

  // Groups writes into one commit: between BeginGroup and its EndGroup every Put is seen by
  // reads at once, and all of them reach the store together at EndGroup (a crash before it
  // keeps none of them). Nested groups join the outermost one. Use PrefsGroup, not these.
  virtual void BeginGroup() {}
  virtual void EndGroup() {}

  // A message for the player when the store cannot take writes for now, handed out once;
  // empty when there is nothing to tell.
  virtual std::string TakeNotice() { return {}; }

  // The live engine's store, which the game reads and writes: a MemoryPrefs until one is
  // installed. It closes when the engine is torn down.
  static Prefs& Current();
  // Makes `prefs` the current store (nullptr installs a fresh MemoryPrefs) and hands back the
  // previous one, so a test can put it back. References taken from Current() before the call
  // refer to the previous store and die with it.
  static std::unique_ptr<Prefs> Install(std::unique_ptr<Prefs> prefs);
};

// Scope of one grouped commit on a store (see Prefs::BeginGroup).
class PrefsGroup {
 public:
  explicit PrefsGroup(Prefs& prefs) : prefs_(prefs) { prefs_.BeginGroup(); }
  ~PrefsGroup() { prefs_.EndGroup(); }
  PrefsGroup(const PrefsGroup&) = delete;
  PrefsGroup& operator=(const PrefsGroup&) = delete;

 private:
  Prefs& prefs_;
};

}  // namespace wr
