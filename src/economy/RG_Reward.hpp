#pragma once
// One prize of the spin wheel, as data: its label, amount, picture, how it is paid and its
// weight in the lottery.

#include <string>

namespace wr {

struct RG_Reward {
  std::string _name;                 // label, shown after the amount
  int value = 0;                     // amount paid
  std::string _sp;                   // picture name: on the wheel and in the prize panel
  bool addValue = true;              // true: added to the key's value and shown; false: the key is set to it
  std::string prefsValue = "Coins";  // stored-settings key receiving the prize; the wallet key pays through the wallet
  int priority = 100;                // lottery weight 0..100; 0 = never drawn
};

}  // namespace wr
