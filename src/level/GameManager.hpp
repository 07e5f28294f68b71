#pragma once
// The controller of the gameplay scene: it reads the chosen mode and level, switches that
// content on, places the spawner at the level's spawn point and runs the opening. It is where
// both ends of a level begin, keeps the play's kill count, owns the enemy-target event, runs
// the three action buttons' cooldown fills and shows the drink and eat buttons.

#include <vector>

#include "level/PlayTimings.hpp"
#include "platform/Behaviour.hpp"
#include "platform/Event.hpp"
#include "platform/GameObject.hpp"

namespace wr {

class Image;
class Minimap;

class GameManager : public Behaviour {
 public:
  // Handlers of the enemy-target event take no arguments: each animal and the companion takes
  // the spawner's creature as its target if it has none.
  using SetEnemyTarget = std::function<void()>;

  std::vector<Ref<GameObject>> Levels;  // entry N-1 is career level N's content; inactive at start
  Ref<GameObject> FreeMode;             // the free-mode content; inactive at start
  Ref<GameObject> AttackButton;         // the claw attack button
  Ref<GameObject> JumpButton;
  Ref<GameObject> FireButton;
  Ref<Image> FireFillImg;               // cooldown fills, hidden except during a cooldown
  Ref<Image> AttackFillImg;
  Ref<Image> JumpFillImg;
  Ref<GameObject> DrinkButton;          // shown while the creature stands in water
  Ref<GameObject> EatButton;            // shown for a while after the creature reaches a carcass
  static inline Ref<GameManager> instance;  // the newest scene's controller
  Ref<GameObject> SpawnPointFreeMode;   // its position and rotation start free mode
  Ref<Minimap> MiniMap;                 // the code sets what it follows
  static inline int EnemyKilled = 0;    // kills of the current play
  bool IsCompleted = false;             // the level has been completed
  // A result sequence (complete, failed or free mode's end) has begun. The first result is the
  // play's only one: no completion after a failure, no second payment for a second ending.
  bool PlayEnded = false;
  Ref<GameObject> WinParticals;         // the celebration shown at completion
  Ref<GameObject> MainCamera;           // carries the spawner
  Ref<GameObject> MainCamParent;        // inactive until a start sequence places and activates it
  static inline Event<> OnPLayerSpawn;  // the enemy-target event; outlives the scene
  PlayTimings timings;                  // the start sequences' waits and the eat button's (set by the scene builder)

  void OnfreeModeStartOkButton();
  void LevelComplete();
  void LevelFailed();
  void AttackButtonFalse();
  void JumpButtonFalse();
  void FireButtonFalse();
  void DrinkButtonActive();
  void DrinkButtonFalse();
  void EatButtonActive();
  void EatButtonFalse();
  // True once, for the play's first result (a failure also yields to a completion already
  // seen by the objectives); every later ending is refused and logged.
  bool TakeResult(bool completion, const char* what);

  Routine LevelStartCoroutine();  // the career start sequence
  Routine FreeModeStart();        // the free-mode start sequence
  Routine ButtonFalse();           // claw attack cooldown, 1 s
  Routine JUMPButtonFalse();       // jump cooldown, 2 s
  Routine FireAttackButtonFalse(); // fire attack cooldown, 4 s
  Routine TurnOffEatButton();      // hides the eat button timings.eatButtonShown after it was shown

  static void Describe();
  void Awake() override;
  void Start() override;

 private:
  Routine Cooldown(Ref<GameObject> button, Ref<Image> fill, float length);
  void PlaceCameraParent(const GameObject* spawnPoint);
  void FollowTheCreatureOnTheMap();
};

}  // namespace wr
