#pragma once
// The economy's tunable numbers, from data/economy.json: the wallet's key and first-run grant,
// and the base reward per level number.

#include <string>

#include <nlohmann/json.hpp>

namespace wr {

struct EconomyData {
  std::string coinsPref = "Coins";  // the stored-settings key of the balance
  int startingCoins = 500;          // granted once per install
  int fixedReward = 100;            // coins per level number on completion
};

struct EconomyLoad {
  EconomyData data;   // valid when `error` is empty
  std::string error;  // the refused file's first fault
};

EconomyLoad ParseEconomy(const nlohmann::json& doc);
// The numbers the game runs with: the data file's, or the built-in ones when it is missing or
// refused (with a log line that says why). Read once and kept.
const EconomyData& GameEconomy();

class CurrencyManager;
// Makes the run's wallet object from the economy's numbers (it keeps itself across loads, and a
// second one removes itself).
CurrencyManager* BuildWallet();

}  // namespace wr
