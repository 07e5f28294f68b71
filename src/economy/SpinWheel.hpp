#pragma once
// The prize wheel: a weighted lottery picks the prize first, then the wheel turns a random
// number of whole turns along one of its easing curves and stops exactly on that prize's
// segment, where the prize is shown. The prize is paid (coins through the wallet, anything else
// into the stored-settings key the prize names) when it is drawn, in one commit with a paid
// spin's debit, so quitting mid-spin never loses it.

#include <vector>

#include "economy/RG_Reward.hpp"
#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"
#include "platform/anim/AnimationCurve.hpp"

namespace wr {

class Image;
class Text;

class SpinWheel : public Behaviour {
 public:
  int paidSpinCost = 100;                       // coins a paid spin costs (set from the economy data)
  std::vector<RG_Reward> prize;                 // prizes in wheel order; prize i sits at i * anglePerItem degrees
  std::vector<AnimationCurve> animationCurves;  // candidate spin curves, 0..1 -> share of the turn
  bool spinning = false;                        // the wheel turns
  float anglePerItem = 0;                       // degrees: 360 div the number of prizes (7 prizes: 51)
  int randomTime = 0;                           // whole turns of the current spin, 3..8 (1.5 s each)
  int itemNumber = 0;                           // index of the prize being paid
  std::vector<Ref<Image>> _rewardSprites;       // segment pictures, one per prize
  std::vector<Ref<Text>> _rewardTexts;          // segment labels, one per prize
  Ref<GameObject> rewardPanel;                  // prize panel shown after a spin
  Ref<Image> rewardPanelsprite;                 // picture in the prize panel
  Ref<Text> rewardPaneltext;                    // text in the prize panel
  Ref<GameObject> notEnoughCoins;               // shown instead of a paid spin the wallet cannot pay for
  std::vector<int> _probabilityList;            // the urn: prize indices, each `priority` times

  // Starts a spin; paid = 1 charges paidSpinCost coins first. Ignored while the wheel turns.
  // A paid spin the balance cannot cover does not turn: notEnoughCoins is shown instead.
  void Spin(int paid);
  int GetRewardNumber();  // draws a prize index from the urn
  Routine SpinTheWheel(float time, float maxAngle);
  void PayPrize();        // pays prize itemNumber into the store
  void GiveReward();      // shows prize itemNumber (already paid)
  void initProbaility();  // builds the urn

  // The label a segment shows: "50 Coins" for an additive prize, " FREE SPIN" for a set one.
  static std::string SegmentLabel(const RG_Reward& reward);

  // Console handles for the two spins (operations take no arguments).
  void SpinFree() { Spin(0); }
  void SpinPaid() { Spin(1); }

  static void Describe();
  void Start() override;

 private:
  float CurrentAngle() const;   // the wheel's turn about its facing axis, degrees
  void SetAngle(float degrees);
};

}  // namespace wr
