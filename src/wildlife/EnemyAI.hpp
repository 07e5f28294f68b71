#pragma once
// An animal of the levels. Once per physics step it measures its distance to the player's
// creature and picks a state: it wanders while the player is far; a wild animal chases and
// strikes, a tame one flees and freezes. Its health's death event ends it: the kill is counted
// and shown, the level's objectives hear of it, and the body stays behind as a carcass.
//
// A wounded tame animal flees slower: its flee speed is EnemyRunSpeed scaled from 1 at full
// health down to WoundedRunShare at its last hit point, so prey that bolts after a blow can
// still be caught by a tiring hunter.
//
// Far beyond its reach and wandering, an animal thinks only one physics step in four: until its
// target is within FollowRange nothing it would decide can change, and it thinks every step again
// as soon as the target comes within a few metres of that range, by any means (a teleport too).

#include <string>

#include <glm/glm.hpp>

#include "platform/Behaviour.hpp"
#include "platform/Event.hpp"
#include "platform/GameObject.hpp"
#include "platform/anim/Animator.hpp"

namespace wr {

class AudioSource;
class CapsuleCollider;
class MinimapIcon;
class NavAgent;
class Rigidbody;
class Tarv_Health;
class Text;

class EnemyAI : public Behaviour {
 public:
  // `GetHit` has no handler and nothing enters it.
  enum class enemyStates : int { Chase = 0, Idle = 1, Attack = 2, Scare = 3, GetHit = 4, Scare2 = 5, Die = 6 };

  // Read on every physics step, resting or not: kept together so a resting step touches as
  // little of the animal as it can.
  Ref<GameObject> ThePlayer;       // the target; filled by SetTarget when empty
  float FollowRange = 10;          // metres within which the animal reacts to the target
  enemyStates _currentState = enemyStates::Chase;  // Idle from the first frame on
  bool Dead = false;               // set at death, or from outside to pacify the animal
 private:
  bool isIdle = false;              // a wander period is running
  int restedSteps_ = 0;             // steps skipped in a row while far off (see RestsThisStep)
  glm::vec3 here_{0.0f};            // our world position at the latest step we thought, metres
  glm::vec3 there_{0.0f};           // the target's, likewise

 public:
  std::string EnemyNameString;     // display name: label, kill target, eating message
  Ref<Text> EnemyNameText;         // optional name label above the animal
  float AttackRange = 3;           // metres within which a wild one strikes, a tame one freezes
  float EnemyRunSpeed = 0;         // m/s while chasing or fleeing
  float EnemyWalkSpeed = 0;        // m/s while wandering
  bool WildAnimal = false;         // chases and strikes (true) or flees and freezes (false)
  Ref<NavAgent> _agent;            // required: moves the animal
  Ref<Animator> _anim;             // required: bools "Walk", "Run"; triggers "Idle", "Attack", "Death"
  float StopDistance = 0;          // metres short of the target a chaser aims
  Ref<GameObject> attackTrigger;   // optional strike hit volume, on only in the strike window
  int DamageRate = 0;              // points one strike of this animal deals
  Ref<GameObject> WaypointMarker;  // optional objective marker pointing at this animal
  static inline int CurrentPlayerDamage = 0;  // DamageRate of the strike that began last
  Ref<GameObject> EnemyCanvas;     // optional label panel above the animal
  float Distance = 0;              // metres to the target at the latest physics step
  float offsetDist = 5;            // half-width (m) of the band round StopDistance where a chaser keeps its aim
  float WoundedRunShare = 0.5f;    // share of EnemyRunSpeed a tame animal flees at when nearly dead
  float DetailRange = 60;          // metres from the target beyond which its navigation runs at low detail
  float LowestDetailRange = 150;   // metres from the target beyond which it moves at the lowest rate

  // Required parts of the animal's own object; taken from it when it wakes if not set.
  Ref<Rigidbody> _rb;
  Ref<AudioSource> _source;        // the animal's cry
  Ref<CapsuleCollider> _capsule;   // its contact volume
  Ref<MinimapIcon> _icon;
  Ref<Tarv_Health> _health;        // optional: without it the animal always flees at full speed

  // Handler of the enemy-target event: takes the spawner's creature unless a target is set.
  void SetTarget();
  void Die();
  // Small prey taken in the creature's jaws: counted as a kill, as a death is, once. The catch
  // itself switches the animal off and removes it.
  void Caught();
  // Removes the carcass half a second later.
  void OnEating();

  Routine IdleCO();           // a 90 s wander period
  Routine attacking();        // one strike, 2.5 s
  Routine CangeScareBool();   // a flee, 6 s
  Routine changeScare();      // a freeze, then the bolt
  Routine DieCo();            // hides the kill text
  Routine OnEatingCo();

  // The sequences' flags, for tools and tests.
  bool scaring() const { return Scaring; }
  bool frozenOnce() const { return scare1; }
  bool striking() const { return isAttacking; }
  bool wandering() const { return isIdle; }
  glm::vec3 randomPos() const { return RandomPos; }
  // m/s a flee runs at now (see the wounded rule above).
  float FleeSpeed() const;

  static void Describe();
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  bool RestsThisStep();
  void ChooseState();
  void RunState();
  void Idle();
  void Chase();
  void Attack();
  void Scare();
  void Scare2();
  void CountTheKill();
  void TurnToward(const glm::vec3& target);
  glm::vec3 RandomOffset() const;

  bool Scaring = false;             // a flee sequence is running
  bool scare1 = false;              // frozen; no new freeze until the next flee is 3 s old
  glm::vec3 RandomPos{0.0f};        // the latest wander offset, metres
  bool isAttacking = false;         // a strike sequence is running
  float ax = 0;                     // turning progress 0..1 while striking
  EventSubscription<> spawnEvent_;  // our place in the enemy-target event while active

  // The animator parameters written every step, looked up once.
  AnimatorParam walk_{"Walk", AnimatorParameterType::Bool};
  AnimatorParam run_{"Run", AnimatorParameterType::Bool};
  AnimatorParam idleCue_{"Idle", AnimatorParameterType::Trigger};
  AnimatorParam attackCue_{"Attack", AnimatorParameterType::Trigger};
  AnimatorParam deathCue_{"Death", AnimatorParameterType::Trigger};
};

}  // namespace wr
