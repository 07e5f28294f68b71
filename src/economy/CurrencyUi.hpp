#pragma once
// A coin counter on screen: shows the wallet's balance and refreshes when the wallet announces
// a change. It listens only while its object is active, so a counter hidden during a change
// keeps its old number until the next one.

#include <string>

#include "economy/CurrencyManager.hpp"
#include "platform/Behaviour.hpp"

namespace wr {

class Text;

class CurrencyUi : public Behaviour {
 public:
  Ref<Text> _coinsText;       // the counter's text; optional
  bool _updatedOnce = false;  // the first refresh has happened

  void UpdateCoinsUi(const std::string& _currencyName);

  static void Describe();
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  EventSubscription<const std::string&> subscription_;  // our place in the wallet's event while active
};

}  // namespace wr
