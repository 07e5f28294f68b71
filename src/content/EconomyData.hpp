#pragma once
// The economy's tunable numbers, from data/economy.json: the wallet's key and first-run grant,
// the base reward per level number, the creature roster of the selection screen (unlock mode,
// price, adverts or level), the daily-reward amounts, and the spin wheel (prizes, free-spin
// period, easing curves). Every section is required: the file is the only source of them.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "creature/PlayerStatus.hpp"
#include "economy/RG_Reward.hpp"
#include "platform/anim/AnimationCurve.hpp"

namespace wr {

// One creature of the selection roster, in the order the spawner numbers them.
struct RosterCreature {
  std::string kind = "lion";                       // model kind, also its entry in creatures.json
  std::string name = "LION";                       // the name shown on the stand
  UnlockStates unlock = UnlockStates::UnlockByCoins;  // how it is unlocked
  int price = 0;                                   // coins (also offered beside an advert unlock)
  int adsToWatch = 0;                              // UnlockWithAd: rewarded adverts needed
  int unlockAtLevel = 0;                           // UnlockByLevles: the level to complete
};

struct SpinData {
  double freeSpinHours = 0;                     // free-spin period, hours
  int paidSpinCost = 0;                         // coins per paid spin
  std::vector<RG_Reward> prizes;                // in wheel order
  std::vector<AnimationCurve> curves;           // candidate spin curves
};

struct EconomyData {
  std::string coinsPref;            // the stored-settings key of the balance
  int startingCoins = 0;            // granted once per install
  int fixedReward = 0;              // coins per level number on completion
  std::vector<RosterCreature> roster;
  std::vector<int> dailyAmounts;    // coins of DAY 1..7
  SpinData spin;
};

struct EconomyLoad {
  EconomyData data;   // valid when `error` is empty
  std::string error;  // the refused file's first fault
};

EconomyLoad ParseEconomy(const nlohmann::json& doc);
// Reads and checks data/economy.json.
EconomyLoad LoadEconomy();
// The numbers the game runs with, read once and kept; a refused file stops the program.
const EconomyData& GameEconomy();

class CurrencyManager;
// Makes the run's wallet object from the economy's numbers (it keeps itself across loads, and a
// second one removes itself).
CurrencyManager* BuildWallet();

}  // namespace wr
