#pragma once
// The script of the tutorial level (career level 1). It leads the player through a fixed
// course: read the objective, walk to a checkpoint with the joystick, claw and burn the goat,
// eat it, jump, take off, fly to a checkpoint, land and reach the finish. Each step shows one
// highlighted control and hides or disables the others. Its handlers are bound to the
// tutorial's buttons, the goat's death and the creature's checkpoint volumes; none of them
// checks that the steps come in order. The finish, once per play, raises the stored level
// progress from 1 to 2 and pays the coins picked up on the course, as a level's completion does;
// leaving the tutorial unfinished pays nothing, as a failed level pays no picked coins.
//
// The fly lesson runs for every creature: its hint says that winged creatures take off and
// fly to the checkpoint while the others run there, and the FLY presses move the lesson on
// either way (only a winged creature leaves the ground).
//
// "Show" and "hide" switch an object on and off; "disable" makes a button non-interactive
// while it stays visible. The tutorial's action buttons are objects carrying a Button (the
// fly button also an Image for its icon).

#include <string>

#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"
#include "tutorial/TutorialTimings.hpp"

namespace wr {

class Text;

class GameTutorial : public Behaviour {
 public:
  static inline Ref<GameTutorial> Instance;  // the live tutorial script; set when it wakes

  Ref<GameObject> TutorialSpawnPoint;     // where the creature starts (read by the level flow)
  std::string ObjectiveTextString;        // the opening objective text
  Ref<GameObject> ObjectivePanel;         // the objective panel
  Ref<Text> ObjectiveText;                // its text
  Ref<GameObject> ObjectivePanelNextButton;  // its Next button, shown from step 3
  Ref<GameObject> Joystick;               // the tutorial's joystick
  Ref<GameObject> JoystickIntroImage;     // the joystick explanation panel
  Ref<GameObject> JoyStickHandImage;      // the pointing-hand hint, steps 2 to 3
  Ref<GameObject> TutorialAttckButtons;   // the group of the tutorial's action buttons
  Ref<GameObject> AttackButtonIntroImage; // the attack explanation panel
  Ref<GameObject> ClawAttackButton;       // action buttons: objects with a Button
  Ref<GameObject> JumpButton;
  Ref<GameObject> FlyButton;              // also has the Image whose picture is its icon
  Ref<GameObject> FireButton;
  Ref<GameObject> EatButton;
  Ref<GameObject> ClawButonCircleImage;   // highlight circles round those buttons
  Ref<GameObject> JumpButtonCircleImage;
  Ref<GameObject> FireButtonCircle;
  Ref<GameObject> FlyButtonCircle;
  Ref<GameObject> Trigger1st;             // walking checkpoints, volumes tagged "TutorialTriggerOne/Two/Three",
  Ref<GameObject> Trigger2nd;             //   each with a minimap icon
  Ref<GameObject> Trigger3rd;
  Ref<GameObject> FlyTrigger1;            // flying checkpoints, tagged "FlyTrigger1/2/3", each with a minimap icon
  Ref<GameObject> FlyTrigger2;
  Ref<GameObject> FlyTrigger3;
  Ref<GameObject> GoToCheckPoint;         // the hint pointing at the current checkpoint
  Ref<GameObject> Goat;                   // the tutorial animal (a wild animal with a minimap icon)
  Ref<GameObject> HomeTrigger;            // the finish marker, shown after eating and after landing
  Ref<GameObject> TutorialCompletePanel;  // shown a few seconds after the finish
  Ref<GameObject> WinParticals;           // the victory effect
  TutorialTimings timings;                // the lessons' delays (set by the tutorial builder)
  bool Flyied = false;                    // the fly button has been pressed once (taken off); set for good
  Ref<Text> FlyHint;                      // optional: the hint line of the claw (after a miss) and fly lessons

  // The step 3 objective, with its leading and trailing space.
  static constexpr const char* kHuntText = " WELL DONE! Now It's Time To Hunt. Find Your Prey ";
  // The fly lesson's hints: at the FLY button, after its first press, at the landing.
  static constexpr const char* kFlyHint = "Press FLY: winged creatures take off. Then go to the checkpoint.";
  static constexpr const char* kFlyToHint = "Winged creatures fly to the checkpoint; the others run there.";
  static constexpr const char* kLandHint = "Press FLY again: winged creatures land.";
  // A claw that struck nothing leaves the lesson where it was, with this hint.
  static constexpr const char* kClawMissHint = "Too far! Walk right up to the goat, then CLAW again.";

  // A lesson card is up (the objective, the stick and hunt lessons, the finish): the play
  // behind it waits, so the creature takes no steering meanwhile.
  bool LessonShown() const;

  // ---- bound to the tutorial's buttons and events ----
  void ObjectivePanelOkButton();              // step 1
  void JoystickIntroOkButton();               // step 2
  void NextButtonFunctionOnObjectivePanel();  // step 4
  void AttakIntroImageOkButton();             // step 5
  void OnClawAttackButtonPress();             // step 6
  void OnGoatDeth();                          // step 7
  void EatButtonFun();                        // step 8
  void JumpButtonActive();                    // step 9
  void OnJumpButtonPress();                   // step 10
  void ONFlyButtonClick();                    // steps 11 (take off) and 13 (land)

  // ---- called by the creature's trigger check, by checkpoint tag ----
  void TurnOnSecondTrigger();         // "TutorialTriggerOne" (step 3)
  void TurnOnThirdTrigger();          // "TutorialTriggerTwo"
  void ON3rdTriggerEnter();           // "TutorialTriggerThree"
  void FlyTrigger1st();               // "FlyTrigger1" (step 12)
  void FlyTrigger2nd();               // "FlyTrigger2"
  void FlyTrigger3rd();               // "FlyTrigger3"
  void ONTutorialCompleteTrigger();   // "TutorialFinish" (step 14), once per play

  // ---- timed sequences ----
  Routine HideGoatCo();      // soon after the start, the goat hides until the attack lesson
  Routine ClawLessonCo();    // after a claw press: back to the claw step when it missed the goat
  Routine EaatingCo();       // the meal, then the finish marker
  Routine JumpButtonCo();    // a short wait, then the fly lesson
  Routine TutorialFinish();  // the finish: the win sound, then the complete panel

  static void Describe();
  void Awake() override;
  void Start() override;
};

}  // namespace wr
