#pragma once
// The gameplay HUD: it holds every on-screen element of a play so other roles reach them
// through Instance, and runs the HUD's own behaviour (controls, action forwards, pause and
// resume, leaving through a loading screen, damage flash, coin pop-up, task panel) and the
// three result sequences that end a play and pay its reward.

#include <memory>
#include <string>
#include <vector>

#include "level/PlayTimings.hpp"
#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"

namespace wr {

class Animator;
class AsyncLoad;
class Button;
class HealthBar;
class Image;
class Slider;
class Text;

class GameUIManager : public Behaviour {
 public:
  Ref<GameObject> JoyStick;             // the on-screen movement joystick
  Ref<GameObject> AbilityButtons;       // the group of action buttons
  static inline Ref<GameUIManager> Instance;  // the live HUD
  Ref<GameObject> PausePanel;
  Ref<GameObject> FreeModeCompletePanel;
  Ref<GameObject> LevelCompletePanel;
  Ref<GameObject> LevelFailedPanel;
  Ref<Text> LevelCompleteText;          // title of the free-mode end panel
  Ref<Text> TotalRewardText;            // reward on the level-complete panel
  Ref<Text> FreeMTotalReward;           // reward on the free-mode end panel
  Ref<Text> LevelFailRewardText;        // reward on the level-failed panel
  Ref<GameObject> StartObjectivePanel;  // shown during the opening cut scene
  Ref<Text> StartObjectiveText;         // the objective typed out on that panel
  Ref<GameObject> FreeModeObjectivePanel;  // with its OK button
  int RemainingTimeReward = 0;          // coins: 2 per whole second left
  int TotalReward = 0;                  // coins credited by the latest result sequence
  int FixedReward = 0;                  // coins per level number (scene value)
  Ref<Animator> TaskDetailPanel;        // trigger "OpenBox" opens it
  Ref<Text> TaskdetailsText;
  Ref<GameObject> AttackButtons;        // hidden while flying
  Ref<Button> FlyButton;
  Ref<GameObject> AnimatedCamera;       // the end-of-level orbit camera
  Ref<GameObject> HealthTextContainer;
  Ref<Text> HealthIncreaseText;
  Ref<GameObject> killTextContainer;
  Ref<Text> KillText;
  Ref<Text> KillCountText;              // kills towards the level's kill task ("2 / 3")
  Ref<GameObject> KillCountChip;        // optional: what holds KillCountText, shown and hidden with the count
  Ref<GameObject> LoadingScreen;
  Ref<Text> LoadingScreenPercentText;
  Ref<Slider> LoadingBarFillingImage;   // 0 to 1
  int SceneToLoad = 1;                  // 1 the main menu, 2 the gameplay scene
  Ref<GameObject> NextLevelButton;
  Ref<GameObject> Cointextcontainer;
  Ref<Text> cointext;
  std::string FlyUp;                    // picture of the fly button on the ground
  std::string FlyDown;                  // picture of the fly button while flying
  int PickedCoins = 0;                  // coins picked up in this play
  std::vector<Ref<GameObject>> RewardBtns;  // the two reward-multiplier offers
  Ref<Text> EatingAnimName;
  Ref<GameObject> EatingTxtContainer;
  Ref<GameObject> BloodyImg;            // the damage flash
  Ref<Image> StaminaBar;
  Ref<HealthBar> PlayerHealthBar;
  Ref<Image> FadeImage;
  Ref<Text> FailTxt;                    // title of the level-failed panel
  PlayTimings timings;                  // the result sequences' and the multiplier's waits (set by the scene builder)

  // The HUD's own operations.
  void ControlsOn();
  void ControlsOFF();
  void ClawAttack();
  void Jump();
  void FireAttack();
  void EatButton();
  void DrinkButton();
  void ButtonSound();
  void PauseButton();
  void ResumeButton();
  void HomeButton();
  void NextButton();
  void RestartButton();
  void LoadingLevel();
  void OnDmgEffect();
  void PicUpCoinsAdded();
  void TaskBtnClick();
  void OnTask1ButtonClick();
  void OnTask2ButtonClick();
  void BringMateHome();
  void BringCubHome();
  void AttackButtonsOffOnFly();

  // The ends of a play.
  void LevelCompleted();
  void LevelFailed();
  void FreeMCompletePanel();
  void TurnAnimCamOn();
  void RewardMultiplier(int Multipyer);

  Routine LoadLevel();
  Routine DmgCo();
  Routine destroy1();
  Routine LevelCompleteCo();
  Routine LevelFailedCo();
  Routine FreeModeCompleteCo();
  Routine RewardMultixCo(int Multiplyer);
  void PayLevelComplete(int level);  // stores the level's progress and reward in one commit

  // True while the player may steer: the on-screen stick (the HUD's, or the tutorial's) is
  // shown and no lesson card lies over the play. The cut scene, a catch, the pause and the ends
  // of a play hide the stick; while it is hidden or a card is up the keys and the pads move
  // nothing either, and a key held through it moves again only when pressed afresh. True when
  // no stick is known (tools, tests).
  static bool MaySteer();

  // Loading progress as the screen shows it: p = progress / 0.9 clamped to 0..1.
  static float LoadingFraction(float progress);
  static std::string LoadingPercent(float progress);  // whole part of p x 100, then "%"

  static void Describe();
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ShowKillCount();
  void OpenTaskPanel(const std::string& text);
  void ShowOneRewardOffer();
  void ShowRewardEverywhere();

  std::shared_ptr<AsyncLoad> load_;  // the scene load LoadLevel follows
};

}  // namespace wr
