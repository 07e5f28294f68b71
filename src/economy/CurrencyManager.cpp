/*
 * The balance lives in the stored settings, not in this object: reads go to the store, and a
 * credit or debit writes there before raising the event, so listeners find the new value. The coin
 * calls are the general ones with the wallet key filled in. Sums are formed in 64 bits and pass
 * through Saturate before being stored as int.
 */
#include "economy/CurrencyManager.hpp"

#include <algorithm>
#include <cstdint>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "platform/Reflection.hpp"
#include "state/Saturate.hpp"
#include "state/SavedKeys.hpp"

namespace wr {

using keys::Saturate;

Ref<CurrencyManager> CurrencyManager::instance;
OnCoinsChangeEvent CurrencyManager::coinsChangedEvent;

void CurrencyManager::Describe() {
  WR_CLASS(CurrencyManager)
      .WR_FIELD(_coinsPref)
      .WR_FIELD(_CoinDefaultValue)
      .WR_STATIC(instance)
      .WR_STATIC(coinsChangedEvent);
}

void CurrencyManager::Awake() {
  if (instance && instance.get() != this) {
    Destroy(&gameObject());
  } else {
    instance = this;
    DontDestroyOnLoad(&gameObject());
  }
  // The first-run grant: once per install, whichever copy sees the store first.
  Prefs& prefs = Prefs::Current();
  const std::string firstRun(keys::kFirstTimeUpdate);
  if (!prefs.HasKey(firstRun)) {
    // Adds to a balance already stored: 50 with a default of 100 gives 150. The fallback must be 0
    // here, as GetCoins would count the default twice.
    prefs.SetInt(_coinsPref, Saturate(static_cast<long long>(prefs.GetInt(_coinsPref, 0)) + _CoinDefaultValue));
    prefs.SetInt(firstRun, 1);
  }
}

int CurrencyManager::GetCoins() const { return Prefs::Current().GetInt(_coinsPref, _CoinDefaultValue); }

void CurrencyManager::AddCoins(int _coins) { AddCurrency(_coinsPref, _coins); }

void CurrencyManager::SubtractCoins(int _coins) { SubtractCurrency(_coinsPref, _coins); }

int CurrencyManager::CurrentValue(const std::string& pref) const {
  return Prefs::Current().GetInt(pref, GetCoins());
}

void CurrencyManager::AddCurrency(const std::string& _pref, int _value) {
  Prefs::Current().SetInt(_pref, Saturate(static_cast<long long>(CurrentValue(_pref)) + _value));
  if (!coinsChangedEvent.empty()) coinsChangedEvent.Raise(_pref);
}

void CurrencyManager::SubtractCurrency(const std::string& _pref, int _value) {
  // Widened so the test cannot overflow. From 100, a debit of 100 leaves 0; 101 is refused with no
  // write and no event.
  const long long current = CurrentValue(_pref);
  if (current - _value < 0) {
    Log::Write("'dont have enough coins");
    return;
  }
  Prefs::Current().SetInt(_pref, Saturate(current - _value));
  if (!coinsChangedEvent.empty()) coinsChangedEvent.Raise(_pref);
}

}  // namespace wr
