#pragma once
// The status of one creature model on the selection stand. Each time its model is shown it
// tells the selection screen how the creature is unlocked, writes the creature's name, fills
// the four statistic read-outs and, 1.9 s later, plays the creature's roar (browsing on before
// then hides the model and so ends the wait: no roar).

#include <string>

#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"

namespace wr {

class PlayerSelManager;
class Slider;
class Text;

enum class UnlockStates { UnlockWithAd = 0, UnlockByCoins = 1, UnlockByLevles = 2 };

class PlayerStatus : public Behaviour {
 public:
  std::string DinoName = "Dinosaur";                    // the creature's display name
  UnlockStates CurrentUnlockState = UnlockStates::UnlockWithAd;  // how the creature is unlocked
  Ref<Text> WalkSpeed, RunningSpeed, JumpForce, Health;  // the four statistic read-outs
  float WalkSpeedNum = 0, RunningSpeedNum = 0, JumpForceNum = 0, HealthNum = 0;  // the numbers they show
  Ref<Slider> WalkSpeedSlider, RunningSlider, JumpSlider, HealthSlider;  // the four statistic bars
  float MaxWalkspeedSliderValue = 0, MaxRunningSliderValue = 0;  // the values the bars are set to
  float MaxJumpSliderValue = 0, MaxHealthSliderValue = 0;
  int AdsToWatch = 2;      // adverts needed for an advert unlock
  int UnlockAtLevel = 0;   // level needed for a level unlock
  Ref<wr::PlayerSelManager> PlayerSelManager;  // the selection screen

  // The read-outs and bars from the numbers above.
  void UpdateSlider();

  // A number as the read-outs print it: the shortest general decimal form (12, 12.5).
  static std::string FormatNumber(float value);

  static void Describe();
  void OnEnable() override;

 private:
  Routine RoarCo();  // 1.9 s on the game clock, then the model's own roar, if it has a source
};

}  // namespace wr
