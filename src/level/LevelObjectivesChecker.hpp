#pragma once
// The objective tracker of one career level. What the level frame reads of it lives here
// already: its spawn point, its countdown length, its first task and its opening cut scene.

#include <string>

#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"

namespace wr {

class LevelObjectivesChecker : public Behaviour {
 public:
  static inline Ref<LevelObjectivesChecker> Instance;  // the active level's tracker

  Ref<GameObject> LevelSpawnPoint;  // where the creature starts
  float LevelTime = 0;              // seconds of countdown, copied to the timer before the first frame
  bool Obj1 = false;                // the first task is done
  std::string ObjectiveText;        // the level's objective, as the task panel shows it
  std::string EnemyNameTokill;      // the animal kind the kill task names; empty for any
  bool Obj0 = false;                // an animal of the named kind has been killed
  bool haspartner = false;          // the level has a companion to bring home
  bool MateIsHome = false;          // the companion has reached the home area

  void PlayCutScene();
  void CheckKillCompletedOrNot();   // an animal died: see whether the kill task is done
  void bridge();                    // a strike reached the bridge

  static void Describe();
  void Awake() override;
  void Start() override;
};

}  // namespace wr
