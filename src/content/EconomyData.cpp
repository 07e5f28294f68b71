/*
 * Turns economy.json into the checked numbers behind the wallet, the selection roster, the daily
 * reward and the spin wheel. LoadEconomy reads the file and hands its document to ParseEconomy,
 * which checks the wallet and level sections itself and then passes the roster, daily and spin
 * sections to one helper each. A helper returns false at its first fault, with the field's full
 * path in the error text, and parsing stops there. GameEconomy keeps one checked copy for the run,
 * and BuildWallet fills the wallet from it.
 */
#include "content/EconomyData.hpp"

#include "content/DataFiles.hpp"
#include "content/models/ModelLibrary.hpp"
#include "economy/CurrencyManager.hpp"
#include "platform/GameObject.hpp"

namespace wr {

namespace {

// Positions count from 0, so the third creature is reported as "economy.json: creatures[2]".
std::string Indexed(const std::string& where, std::size_t i) { return where + "[" + std::to_string(i) + "]"; }

// An absent flag succeeds and leaves `out` at the caller's default. Only a JSON true or false
// counts: 1 or "true" is refused.
bool Bool(const nlohmann::json& o, const char* key, bool& out, const std::string& where, std::string& error) {
  if (!o.contains(key)) return true;
  if (!o[key].is_boolean()) {
    error = where + "." + key + ": expected true or false";
    return false;
  }
  out = o[key].get<bool>();
  return true;
}

// Fills `out` over the defaults of RosterCreature. The price may be left out and then stays 0; a
// count that the chosen unlock mode does not use is not read and stays 0 too.
bool ParseCreature(const nlohmann::json& c, const std::string& where, RosterCreature& out, std::string& error) {
  if (!c.is_object()) {
    error = where + ": expected an object";
    return false;
  }
  JsonFields f(c, where);
  std::string unlock;
  if (!f.String("kind", out.kind) || !f.String("name", out.name) || !f.String("unlock", unlock) ||
      !f.Int("price", out.price, 0, 100000000, false)) {
    error = f.error();
    return false;
  }
  if (!ModelLibrary::Creature(out.kind)) {
    error = where + ".kind: " + ModelLibrary::UnknownCreatureMessage(out.kind);
    return false;
  }
  if (unlock == "coins") {
    out.unlock = UnlockStates::UnlockByCoins;
  } else if (unlock == "ads") {
    out.unlock = UnlockStates::UnlockWithAd;
    // Required in this branch only: an "ads" entry without adsToWatch, or with 0, is refused,
    // while a "coins" entry is never asked for it.
    if (!f.Int("adsToWatch", out.adsToWatch, 1, 1000)) return error = f.error(), false;
  } else if (unlock == "level") {
    out.unlock = UnlockStates::UnlockByLevles;
    if (!f.Int("level", out.unlockAtLevel, 1, 1000)) return error = f.error(), false;
  } else {
    error = where + ".unlock: expected \"coins\", \"ads\" or \"level\"";
    return false;
  }
  return true;
}

// The section `key`, or null when the file leaves it out (a const lookup of a missing key is not allowed).
const nlohmann::json& Section(const nlohmann::json& doc, const char* key) {
  // Static because a reference to it is returned. Its null value fails the callers' list and
  // object tests, so a missing section gets the same message as one of the wrong kind.
  static const nlohmann::json absent;
  const auto it = doc.find(key);
  return it == doc.end() ? absent : *it;
}

bool ParseRoster(const nlohmann::json& doc, std::vector<RosterCreature>& out, std::string& error) {
  const nlohmann::json& list = Section(doc, "creatures");
  if (!list.is_array() || list.empty()) {
    error = "economy.json: creatures: expected a list of at least one creature";
    return false;
  }
  out.clear();
  for (std::size_t i = 0; i < list.size(); ++i) {
    // A fresh creature for each entry, so an optional price left out here cannot inherit the one
    // before.
    RosterCreature c;
    if (!ParseCreature(list[i], Indexed("economy.json: creatures", i), c, error)) return false;
    out.push_back(c);
  }
  return true;
}

bool ParseDaily(const nlohmann::json& doc, std::vector<int>& out, std::string& error) {
  const nlohmann::json& d = Section(doc, "dailyReward");
  // One message serves every fault of this section, so it does not say which of the seven amounts
  // is wrong.
  const char* expected = "economy.json: dailyReward.amounts: expected seven whole numbers from 0 to 1000000";
  if (!d.is_object() || !d.contains("amounts") || !d["amounts"].is_array() || d["amounts"].size() != 7) {
    error = expected;
    return false;
  }
  out.clear();
  for (const auto& v : d["amounts"]) {
    // The range is tested as long long before the amount is narrowed to int: 3000000000 would not
    // fit an int and is refused here.
    if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 1000000) {
      error = expected;
      return false;
    }
    out.push_back(v.get<int>());
  }
  return true;
}

bool ParsePrize(const nlohmann::json& p, const std::string& where, RG_Reward& out, std::string& error) {
  if (!p.is_object()) {
    error = where + ": expected an object";
    return false;
  }
  JsonFields f(p, where);
  if (!f.String("label", out._name) || !f.Int("amount", out.value, 0, 100000000) || !f.String("key", out.prefsValue) ||
      !f.Int("weight", out.priority, 0, 100) || !f.String("picture", out._sp, false)) {
    error = f.error();
    return false;
  }
  if (out.prefsValue.empty()) {
    error = where + ".key: expected a key that is not empty";
    return false;
  }
  // Read last, and the only field here that writes its fault straight into `error` rather than
  // through `f`.
  return Bool(p, "additive", out.addValue, where, error);
}

bool ParseSpin(const nlohmann::json& doc, SpinData& out, std::string& error) {
  if (!doc.contains("spin") || !doc["spin"].is_object()) {
    error = "economy.json: spin: expected an object";
    return false;
  }
  const nlohmann::json& s = doc["spin"];
  JsonFields f(s, "economy.json: spin");
  // JsonFields reads floats and freeSpinHours is a double, hence the step through a local. The
  // field is required, so the 4 never reaches a sound load.
  float hours = 4;
  if (!f.Float("freeSpinHours", hours, 0.0f, 24.0f * 365.0f)) return error = f.error(), false;
  out.freeSpinHours = hours;
  if (!f.Int("paidSpinCost", out.paidSpinCost, 1, 1000000)) return error = f.error(), false;
  if (!s.contains("prizes") || !s["prizes"].is_array() || s["prizes"].size() < 2 || s["prizes"].size() > 12) {
    error = "economy.json: spin.prizes: expected a list of 2 to 12 prizes";
    return false;
  }
  out.prizes.clear();
  // At most 12 prizes of weight 100 each, so the sum stays within 1200. A single prize may weigh
  // 0, but weights of 0 and 0 are refused below because the total would leave nothing to draw
  // from.
  int weights = 0;
  for (std::size_t i = 0; i < s["prizes"].size(); ++i) {
    RG_Reward r;
    if (!ParsePrize(s["prizes"][i], Indexed("economy.json: spin.prizes", i), r, error)) return false;
    weights += r.priority;
    out.prizes.push_back(r);
  }
  if (weights == 0) {
    error = "economy.json: spin.prizes: expected at least one prize with a weight above 0";
    return false;
  }
  if (!s.contains("curves") || !s["curves"].is_array() || s["curves"].empty()) {
    error = "economy.json: spin.curves: expected a list of at least one easing curve";
    return false;
  }
  out.curves.clear();
  for (std::size_t i = 0; i < s["curves"].size(); ++i) {
    AnimationCurve curve;
    std::string why;
    // The curve's label leaves out the file name, which is put in front of the returned fault
    // afterwards.
    if (!AnimationCurve::FromJson(s["curves"][i], Indexed("spin.curves", i), curve, why)) {
      error = "economy.json: " + why;
      return false;
    }
    out.curves.push_back(std::move(curve));
  }
  return true;
}

}  // namespace

EconomyLoad ParseEconomy(const nlohmann::json& doc) {
  EconomyLoad load;
  if (!doc.is_object()) {
    load.error = "economy.json: expected an object";
    return load;
  }
  // The trailing colon marks the file's top level: Where then joins with a space ("economy.json:
  // wallet"), while the section readers below join with a dot ("economy.json: wallet.coinsPref").
  JsonFields root(doc, "economy.json:");
  const nlohmann::json* wallet = nullptr;
  const nlohmann::json* levels = nullptr;
  if (!root.Object("wallet", wallet) || !root.Object("levels", levels)) {
    load.error = root.error();
    return load;
  }
  JsonFields w(*wallet, "economy.json: wallet");
  JsonFields l(*levels, "economy.json: levels");
  EconomyData d;
  if (!w.String("coinsPref", d.coinsPref) || d.coinsPref.empty()) {
    // When String succeeded but the text is empty, `w` holds no fault, so the message is written
    // here; otherwise the reader's own fault is passed on.
    load.error = w.error().empty() ? "economy.json: wallet.coinsPref: expected a key that is not empty" : w.error();
    return load;
  }
  if (!w.Int("startingCoins", d.startingCoins, 0, 1000000000)) {
    load.error = w.error();
    return load;
  }
  if (!l.Int("fixedReward", d.fixedReward, 0, 1000000)) {
    load.error = l.error();
    return load;
  }
  if (!ParseRoster(doc, d.roster, load.error) || !ParseDaily(doc, d.dailyAmounts, load.error) ||
      !ParseSpin(doc, d.spin, load.error))
    return load;
  // Copied only after every section has passed, so a refused load carries default data beside its
  // error, never half-read numbers.
  load.data = d;
  return load;
}

EconomyLoad LoadEconomy() { return LoadDataFile<EconomyLoad>(DataPath("economy.json"), ParseEconomy); }

// The static is filled on the first call and the file is not read again after that, so references
// to it stay good for the rest of the run.
const EconomyData& GameEconomy() {
  static const EconomyData data = RequiredData(LoadEconomy()).data;
  return data;
}

CurrencyManager* BuildWallet() {
  const EconomyData& economy = GameEconomy();
  auto* wallet = GameObject::Create("CurrencyManager")->AddComponent<CurrencyManager>();
  wallet->_coinsPref = economy.coinsPref;
  wallet->_CoinDefaultValue = economy.startingCoins;
  return wallet;
}

}  // namespace wr
