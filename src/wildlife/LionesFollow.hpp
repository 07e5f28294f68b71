#pragma once
// The companion: the mate or cub the player brings home. It follows the player's creature,
// stands beside it, runs at the animal the player last bumped into and strikes it, and tells
// the level's objectives when it reaches home. It has no health of its own.

#include "platform/Behaviour.hpp"
#include "platform/Event.hpp"
#include "platform/GameObject.hpp"

namespace wr {

class Animator;
class AudioSource;
class NavAgent;
class Rigidbody;

class LionesFollow : public Behaviour {
 public:
  enum class enemyStates : int { Idle = 0, Chase = 1, Attack = 2, Chase2 = 3 };

  static inline Ref<LionesFollow> Instance;  // the companion that hears about enemies
  Ref<GameObject> ThePlayer;       // the player's creature; filled by SetTarget when empty
  float Distance = 0;              // metres to the player at the latest physics step
  Ref<GameObject> attackTrigger;   // strike hit volume, on only in the strike window
  float FollowRange = 0;           // metres within which it steers and turns toward the player
  Ref<NavAgent> _agent;            // moves the companion
  enemyStates _currentState = enemyStates::Idle;
  Ref<Animator> _anim;             // bools "Walk", "Run"; trigger "Attack"
  float StopDistance = 0;          // metres from the player within which it stands still
  float offsetDist = 0;            // half-width (m) of the band round StopDistance where it keeps its aim
  Ref<GameObject> Enemy;           // the animal it fights; replaced, never cleared
  float EnemyDistance = 0;         // metres to Enemy at the latest step in which it existed
  float EnemyFollowRange = 0;      // metres within which it runs at its enemy
  float enemyattackrange = 0;      // metres within which it strikes
  float EnemyChaseRunSpeed = 0;    // m/s while running at the enemy
  float enemystopdistance = 0;     // metres short of the enemy it aims; with the offset, where a strike gives up
  float enemyoffsetdistance = 0;   // half-width (m) of the band round enemystopdistance

  // Parts of its own object, taken from it when it wakes if not set.
  Ref<Rigidbody> _rb;
  Ref<AudioSource> _source;        // played at each strike

  void SetTarget();
  // Takes the animal the player's creature last touched as the enemy.
  void Enemyreference();
  void Idle();
  void Chase();

  Routine attacking();  // one strike, 2.5 s

  bool striking() const { return isAttacking; }

  static void Describe();
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void ChooseState();
  bool EnemyAlive() const;
  void Chase1();
  void Attack();
  void AdvanceTurn();
  void TurnToward(const glm::vec3& target);

  bool isAttacking = false;        // a strike sequence is running
  float ax = 0;                    // turning progress 0..1
  EventSubscription<> spawnEvent_;  // our place in the enemy-target event while active
};

}  // namespace wr
