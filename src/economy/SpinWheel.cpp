/*
 * Draws a prize from a weighted urn, pays it, and only then turns the wheel to the segment already
 * drawn. Start labels the segments, works out the segment angle and builds the urn, so it has to
 * run before the first Spin. Spin checks everything that can refuse it, takes the coins of a paid
 * spin, draws and pays, then hands the turn to the SpinTheWheel routine, which ends by showing the
 * prize. The shared itemNumber carries the draw from Spin through PayPrize to GiveReward, and
 * spinning blocks another draw while the wheel turns.
 */
#include "economy/SpinWheel.hpp"

#include <cmath>
#include <string>

#include "economy/CurrencyManager.hpp"
#include "audio/SceneCalls.hpp"
#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "platform/Random.hpp"
#include "platform/Reflection.hpp"
#include "platform/Time.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "state/Saturate.hpp"

namespace wr {

void SpinWheel::Describe() {
  WR_CLASS(SpinWheel)
      .WR_FIELD(paidSpinCost)
      .WR_FIELD(spinning)
      .WR_FIELD(anglePerItem)
      .WR_FIELD(randomTime)
      .WR_FIELD(itemNumber)
      .WR_FIELD(_rewardSprites)
      .WR_FIELD(_rewardTexts)
      .WR_FIELD(rewardPanel)
      .WR_FIELD(rewardPanelsprite)
      .WR_FIELD(rewardPaneltext)
      .WR_FIELD(notEnoughCoins)
      .WR_FIELD(_probabilityList)
      .WR_OP(SpinFree)
      .WR_OP(SpinPaid)
      .WR_OP(GiveReward)
      .WR_OP(PayPrize)
      .WR_OP(initProbaility);
}

std::string SpinWheel::SegmentLabel(const RG_Reward& reward) {
  return (reward.addValue ? std::to_string(reward.value) + " " : std::string(" ")) + reward._name;
}

void SpinWheel::Start() {
  for (std::size_t i = 0; i < prize.size(); ++i) {
    if (i < _rewardSprites.size() && _rewardSprites[i]) _rewardSprites[i]->picture = prize[i]._sp;
    if (i < _rewardTexts.size() && _rewardTexts[i]) _rewardTexts[i]->SetText(SegmentLabel(prize[i]));
  }
  spinning = false;
  // The division is between whole numbers, so the fraction is dropped: 7 prizes give 51 degrees,
  // and 3 degrees of the circle are left over after the last segment.
  anglePerItem = prize.empty() ? 0.0f : static_cast<float>(360 / static_cast<int>(prize.size()));
  initProbaility();
}

// Each index goes in as often as its priority says: priorities 3, 0, 1 give the urn 0, 0, 0, 2, so
// prize 0 comes up three times in four and prize 1 never. Clearing first lets it run again after a
// change of weights without doubling them.
void SpinWheel::initProbaility() {
  _probabilityList.clear();
  for (std::size_t i = 0; i < prize.size(); ++i)
    for (int k = 0; k < prize[i].priority; ++k) _probabilityList.push_back(static_cast<int>(i));
}

int SpinWheel::GetRewardNumber() {
  if (_probabilityList.empty()) return -1;
  // The upper bound is exclusive, so r is a valid index into the urn.
  const int r = Random::Range(0, static_cast<int>(_probabilityList.size()));
  const int n = _probabilityList[r];
  Log::Write("Number: " + std::to_string(n));
  return n;
}

void SpinWheel::Spin(int paid) {
  if (spinning) return;
  // Tested before the debit, so a wheel with nothing to draw takes no coins.
  if (_probabilityList.empty()) {
    Log::Write("SpinWheel: no prize can be drawn (every weight is 0)");
    return;
  }
  // The debit and the prize reach the store together, the moment the prize is drawn; the
  // wheel only shows what is already paid.
  PrefsGroup together(Prefs::Current());
  if (paid == 1) {
    // The wallet refuses a debit below zero without telling its caller; a spin is only paid
    // for, and so only turns, when the coins are there.
    CurrencyManager* wallet = CurrencyManager::instance.get();
    if (!wallet || wallet->GetCoins() - paidSpinCost < 0) {
      Log::Write("'dont have enough coins");
      Show(notEnoughCoins, true);
      return;
    }
    wallet->SubtractCoins(paidSpinCost);
  }
  randomTime = Random::Range(3, 9);
  const int n = GetRewardNumber();
  itemNumber = n;
  PayPrize();
  // Whole turns come on top of the segment's own angle: prize 2 of 7 with randomTime 4 runs for 6
  // seconds to 2 * 51 + 4 * 360 = 1542 degrees, which comes to rest at 102.
  StartRoutine(SpinTheWheel(randomTime * 1.5f, anglePerItem * n + randomTime * 360.0f));
}

float SpinWheel::CurrentAngle() const {
  const float z = transform().localEulerAngles().z;
  const float wrapped = std::fmod(z, 360.0f);
  // fmod keeps the sign of its input, so -90 has to be lifted to 270.
  return wrapped < 0 ? wrapped + 360.0f : wrapped;
}

void SpinWheel::SetAngle(float degrees) { transform().SetLocalEulerAngles({0.0f, 0.0f, degrees}); }

Routine SpinWheel::SpinTheWheel(float time, float maxAngle) {
  spinning = true;
  float timer = 0;
  const float start = CurrentAngle();
  // Measured from the present angle, so the wheel ends at maxAngle wherever the last spin left it:
  // from 102 to 1542 it turns 1440.
  const float total = maxAngle - start;
  const int k = animationCurves.empty() ? 0 : Random::Range(0, static_cast<int>(animationCurves.size()));
  Log::Write("Animation Curve No. : " + std::to_string(k));
  while (timer < time) {
    const float share = animationCurves.empty() ? timer / time : animationCurves[k].Evaluate(timer / time);
    SetAngle(total * share + start);
    timer += Time::deltaTime();
    co_await NextFrame{};
  }
  // The loop ends on elapsed time, usually between two frames' shares, so the final angle is set
  // outright, whatever the curve's end value.
  SetAngle(total + start);
  spinning = false;
  GiveReward();
}

void SpinWheel::PayPrize() {
  if (itemNumber < 0 || itemNumber >= static_cast<int>(prize.size())) return;
  const RG_Reward& p = prize[itemNumber];
  Prefs& prefs = Prefs::Current();
  // A set prize starts from 0, so now is simply its value; an additive one is added to the stored
  // amount.
  const int old = p.addValue ? prefs.GetInt(p.prefsValue, 0) : 0;
  const int now = keys::SaturatingAdd(old, p.value);
  CurrencyManager* wallet = CurrencyManager::instance.get();
  if (wallet && p.prefsValue == wallet->_coinsPref)
    wallet->AddCoins(p.value);
  else if (!wallet && p.prefsValue == "Coins")
    Log::Write("SpinWheel: no wallet to pay the coin prize into");
  else
    prefs.SetInt(p.prefsValue, now);
  Log::Write("Prize " + p.prefsValue + " : " + std::to_string(now));
}

void SpinWheel::GiveReward() {
  if (itemNumber < 0 || itemNumber >= static_cast<int>(prize.size())) return;
  const RG_Reward& p = prize[itemNumber];
  if (rewardPanelsprite) rewardPanelsprite->picture = p._sp;
  if (rewardPaneltext) rewardPaneltext->SetText((p.addValue ? std::to_string(p.value) + " " : std::string()) + p._name);
  Show(rewardPanel, true);
  PlayNamedSound("CheckPoint");
}

}  // namespace wr
