#include "content/EconomyData.hpp"

#include "content/DataFiles.hpp"
#include "economy/CurrencyManager.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"

namespace wr {

EconomyLoad ParseEconomy(const nlohmann::json& doc) {
  EconomyLoad load;
  if (!doc.is_object()) {
    load.error = "economy.json: expected an object";
    return load;
  }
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
  load.data = d;
  return load;
}

const EconomyData& GameEconomy() {
  static const EconomyData data = [] {
    nlohmann::json doc;
    std::string error;
    if (ReadJsonFile(DataPath("economy.json"), doc, error)) {
      EconomyLoad load = ParseEconomy(doc);
      if (load.error.empty()) return load.data;
      error = load.error;
    }
    Log::Write(error + "; the built-in economy is used");
    return EconomyData{};
  }();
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
