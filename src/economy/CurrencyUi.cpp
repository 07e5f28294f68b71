/*
 * Shows the stored number for whichever key the event names; Start fills in the first number if no
 * event has done so.
 */
#include "economy/CurrencyUi.hpp"

#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "platform/Reflection.hpp"
#include "platform/ui/Text.hpp"

namespace wr {

void CurrencyUi::Describe() {
  WR_CLASS(CurrencyUi)
      .WR_FIELD(_coinsText)
      .WR_FIELD(_updatedOnce);
}

void CurrencyUi::OnEnable() {
  // The callback captures this object, so OnDisable has to leave the event before the object goes
  // away.
  subscription_.Join(CurrencyManager::coinsChangedEvent, [this](const std::string& key) { UpdateCoinsUi(key); });
}

void CurrencyUi::OnDisable() {
  subscription_.Leave();
}

void CurrencyUi::Start() {
  if (!_updatedOnce && CurrencyManager::instance) UpdateCoinsUi(CurrencyManager::instance->_coinsPref);
}

void CurrencyUi::UpdateCoinsUi(const std::string& _currencyName) {
  if (!_coinsText) return;
  const int coins = Prefs::Current().GetInt(_currencyName, 0);
  _coinsText->SetText(std::to_string(coins));
  _updatedOnce = true;
  Log::Write(std::to_string(coins));
}

}  // namespace wr
