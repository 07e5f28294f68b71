#pragma once
// The spin screen: the free spin on a timer (a period that restarts at each free spin, or a
// spin granted by a rewarded advert through "hasFreeSpin"), the paid spin and the advert spin,
// and the countdown to the next free spin. The timer is the device clock (WallClock) against
// the stored tick count "lastFreeSpinUsed"; it is checked every physics step.

#include <cstdint>
#include <string>

#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"

namespace wr {

class Animator;
class SpinWheel;
class Text;

class SpinManager : public Behaviour {
 public:
  Ref<GameObject> FreeSpinBtn;     // free-spin button (UseFreeSpin); shown while a free spin waits
  Ref<GameObject> AdSpinBtn;       // spin for a rewarded advert (reward 4); shown while none waits
  Ref<GameObject> SpinBtn;         // spin for coins (UsePaidSpin); shown while none waits
  Ref<Text> timeText;              // countdown in the spin panel
  Ref<Text> MainTimeTxt;           // countdown on the menu's spin entry (optional)
  Ref<Animator> TimeAnimator;      // attention animation of the menu timer (optional)
  std::uint64_t lastFreeSpinUsed = 0;  // ticks (100 ns since 0001-01-01) of the last free spin
  float TimeToOpen = 3;            // free-spin period, milliseconds (the scene sets the real one)
  Ref<GameObject> _spinPanel;      // the spin panel
  Ref<SpinWheel> _spinWheel;       // the wheel

  void UseFreeSpin();
  void UsePaidSpin();
  void OpenSpinPanel();
  void CloseSpinPanel();
  // A free spin waits: granted by an advert, or the period has run out (then the countdown
  // reads "00:00:00"). Never changes "hasFreeSpin".
  bool HasFreeSpin();
  // The countdown to the next free spin ("19h 00m 00s").
  void UpdateText();

  // Milliseconds since the last free spin, by the unsigned tick difference (a clock set back
  // before it gives an enormous number, so the spin is offered).
  std::uint64_t ElapsedMilliseconds() const;

  static void Describe();
  void Start() override;
  void FixedUpdate() override;

 private:
  void OfferFreeSpin();  // green "SPIN NOW !" with its animation
  void SetTimerTexts(const std::string& text);
};

}  // namespace wr
