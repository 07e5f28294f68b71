#pragma once
// The objective tracker of one career level (2 to 20). It sits on the level object and wakes
// when the level flow switches that object on. Its settings say what the level asks: a number
// of kills (perhaps including a named kind), a place to reach, a mate or cub to find and bring
// home, a bridge to burn, and the cave to go to last. It runs the level's opening cut scene,
// hands the level's time to the countdown, answers the creature's trigger volumes, announces
// the first task once with the check-point sound and, once every task is done, completes the
// level through GameManager::LevelComplete a moment later.
//
// Flags only ever go from false to true within a play (NotComplete only from true to false);
// a new play of the scene makes new trackers.

#include <string>

#include "level/LevelTimings.hpp"
#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"

namespace wr {

class LevelObjectivesChecker : public Behaviour {
 public:
  // ---- settings and state, in the order the scene data lists them ----
  Ref<GameObject> LevelSpawnPoint;   // position and rotation the creature starts at (read by the level flow)
  std::string ObjectiveText;         // the level's objective: typed out during the cut scene, shown in the task panel
  int EnemiesToKill = 0;             // kills the kill task needs; 0 = the level has no kill task
  std::string EnemyNameTokill;       // animal kind that must be among the kills (exact, case-sensitive); empty = any
  float LevelTime = 0;               // seconds of countdown, handed to the timer before the first frame
  Ref<GameObject> FirstTrigger;      // optional: the first task's place, a volume tagged "FirstTrigger" with a minimap icon
  Ref<GameObject> SecondTrigger;     // optional: the cave, a volume tagged "Home", inactive at start; present = a second task
  Ref<GameObject> Mate;              // optional: a mate (a disabled LionesFollow) found at the first trigger
  bool Obj0 = false;                 // an animal of the named kind has died (set by the animal)
  bool Obj1 = false;                 // the first task is done
  bool Obj2 = false;                 // the second task is done: home reached with everyone needed
  bool MateIsHome = false;           // the mate or cub has entered the "Home" volume (set by the companion)
  bool haspartner = false;           // the level has a companion that joins the player's fights
  bool bridgedestroyed = false;      // the bridge sequence has run to its end
  Ref<GameObject> Enemies;           // optional, only its presence matters: present = the kill text hides at completion
  bool Friend = false;               // kill count without a named kind: the last animal bumped into is pacified when it is met
  static inline Ref<LevelObjectivesChecker> Instance;  // the active level's tracker; set when it wakes
  bool NotComplete = true;           // the first task's completion has not been announced yet
  Ref<GameObject> CuB;               // optional: a cub (a disabled LionesFollow); used only when there is no Mate
  Ref<GameObject> brigdestage;       // optional: the bridge of a bridge level; present = the first task is burning it
  Ref<GameObject> bigfire;           // the fire on the bridge, shown when it is hit (bridge levels)
  Ref<GameObject> bridgecam;         // the camera that shows the burning bridge (bridge levels)
  Ref<GameObject> CutSceneCams;      // the opening cut scene's cameras, inactive except during it

  LevelTimings timings;              // the flow's delays and the cut scene's phases (set by the level builder)

  // ---- operations (no arguments, no result) ----
  // Hides the HUD's fade image and starts CutSceneCo. Called by the career start, levels 2-20.
  void PlayCutScene();
  // A kill was counted (an animal or a hut): sees whether the kill task is met. Harmless in any state.
  void CheckKillCompletedOrNot();
  // The creature entered the first trigger (Obj1 was just set): the mate or cub starts following
  // after its delay, the trigger goes, the cave opens.
  void FirstTriggerFunction();
  // The creature entered the cave: completes the second task, or says who is still missing.
  void ObjCompleteCheck();
  // A hit volume touched the bridge: starts another bridge sequence.
  void bridge();
  // Plays "CheckPoint" and, with a cave, opens the task panel (which then reads " Go To Your Cave ").
  void On1stTaskCompletion();

  // ---- timed sequences ----
  Routine CutSceneCo();      // the opening (9 s by default); ends by starting the countdown and showing the controls
  Routine FindMate();        // a short wait, then the mate follows
  Routine CubCo();           // a short wait, then the cub follows
  Routine fireinstatiate();  // the bridge shot
  Routine Obj1Co();          // a short wait, then LevelComplete

  static void Describe();
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  bool LevelDone() const;
  void RemoveFirstTrigger();  // hides it and asks its minimap icon to fade out
};

}  // namespace wr
