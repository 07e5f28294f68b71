#pragma once
// The coin wallet: the one owner of the balance in the stored settings. It grants a starting
// balance once per install, credits and debits (refusing a debit that would go below zero) and
// announces every change through a class-wide event. One wallet lives for the whole run.

#include <string>

#include "platform/Behaviour.hpp"
#include "platform/Event.hpp"

namespace wr {

// Raised with the stored-settings key whose value changed (the wallet key in this game).
using OnCoinsChangeEvent = Event<const std::string&>;

class CurrencyManager : public Behaviour {
 public:
  static Ref<CurrencyManager> instance;          // the one live wallet
  static OnCoinsChangeEvent coinsChangedEvent;   // after every successful change

  std::string _coinsPref = "Coins";  // the wallet key: where the balance is stored
  int _CoinDefaultValue = 0;         // starting balance, granted once; assumed while the key is absent

  int GetCoins() const;
  void AddCoins(int _coins);
  void SubtractCoins(int _coins);
  void AddCurrency(const std::string& _pref, int _value);
  void SubtractCurrency(const std::string& _pref, int _value);

  static void Describe();
  void Awake() override;

 private:
  int CurrentValue(const std::string& pref) const;  // the value under pref, the balance if absent
};

}  // namespace wr
