/*
 * Steps a companion animal as a small state machine at the physics rate. While a player is set,
 * each step measures the distances to player and enemy, lets ChooseState settle one state from
 * them, then runs that state's handler, which sets the animator's bools and stops or steers the
 * agent. The handlers use the distances of the same step, so the choice has to come first. A
 * strike outlasts many steps, so it runs beside them as a timed routine.
 */
#include "wildlife/LionesFollow.hpp"

#include <glm/gtc/quaternion.hpp>

#include "creature/BlendTreeController.hpp"
#include "level/LevelObjectivesChecker.hpp"
#include "platform/nav/NavAgent.hpp"
#include "platform/Reflection.hpp"
#include "platform/Time.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "wildlife/AnimalSetup.hpp"
#include "wildlife/EnemyAI.hpp"

namespace wr {

namespace {

constexpr float kFollowSpeed = 9.0f;       // m/s while following the player
constexpr float kFollowBehind = 2.0f;      // metres behind its own facing it aims at the player

bool OutsideBand(float distance, float centre, float halfWidth) {
  return distance > centre + halfWidth || distance < centre - halfWidth;
}

}  // namespace

void LionesFollow::Describe() {
  WR_CLASS(LionesFollow)
      .WR_FIELD(ThePlayer)
      .WR_FIELD(Distance)
      .WR_FIELD(attackTrigger)
      .WR_FIELD(FollowRange)
      .WR_FIELD(_agent)
      .WR_FIELD(_currentState)
      .WR_FIELD(_anim)
      .WR_FIELD(StopDistance)
      .WR_FIELD(offsetDist)
      .WR_FIELD(Enemy)
      .WR_FIELD(EnemyDistance)
      .WR_FIELD(EnemyFollowRange)
      .WR_FIELD(enemyattackrange)
      .WR_FIELD(EnemyChaseRunSpeed)
      .WR_FIELD(enemystopdistance)
      .WR_FIELD(enemyoffsetdistance)
      .WR_OP(SetTarget)
      .WR_OP(Enemyreference)
      .WR_OP(Idle)
      .WR_OP(Chase)
      .WR_STATIC(Instance);
}

void LionesFollow::Awake() {
  // The first companion to wake takes the shared slot; a later one leaves it alone.
  if (!Instance) Instance = this;
  TakeMissingParts(gameObject(), _agent, _anim, _rb, _source);
}

void LionesFollow::OnEnable() { TargetPlayerOnSpawn(spawnEvent_, ThePlayer); }

void LionesFollow::OnDisable() {
  spawnEvent_.Leave();
}

void LionesFollow::SetTarget() { TakePlayerAsTarget(ThePlayer); }

void LionesFollow::Enemyreference() { Enemy = BlendTreeController::ColliedEnenmy; }

void LionesFollow::OnTriggerEnter(Collider& other) {
  if (other.gameObject().CompareTag("Home") && LevelObjectivesChecker::Instance)
    LevelObjectivesChecker::Instance->MateIsHome = true;
}

void LionesFollow::FixedUpdate() {
  // With no player set, neither following nor fighting is stepped, and ChooseState, which reads
  // ThePlayer untested, is not reached.
  if (!ThePlayer) return;
  ChooseState();
  switch (_currentState) {
    case enemyStates::Idle: Idle(); break;
    case enemyStates::Chase: Chase(); break;
    case enemyStates::Attack: Attack(); break;
    case enemyStates::Chase2: Chase1(); break;
  }
}

// An animal tagged "Enemy" without an animal behaviour of its own counts as alive.
bool LionesFollow::EnemyAlive() const {
  // An empty Enemy also gives true, so a caller that needs a real opponent has to test Enemy as
  // well.
  const EnemyAI* ai = Enemy ? Enemy->GetComponent<EnemyAI>() : nullptr;
  return !ai || !ai->Dead;
}

// Each rule overwrites the one before; with a living enemy set, a distance no rule speaks for
// keeps the state it had. A dead enemy no longer holds the companion: it goes back to following,
// or it would wait by the carcass for good and the player could never bring it home.
void LionesFollow::ChooseState() {
  const glm::vec3 here = transform().position();
  Distance = glm::distance(here, ThePlayer->transform().position());
  if (Enemy) EnemyDistance = glm::distance(here, Enemy->transform().position());
  const bool alive = EnemyAlive();
  if (EnemyDistance < EnemyFollowRange && alive) _currentState = enemyStates::Chase2;
  if (EnemyDistance < enemyattackrange && Enemy && alive) _currentState = enemyStates::Attack;
  // The two StopDistance rules below cover every distance, so without a living enemy they replace
  // whatever the enemy rules set, even a Chase2 chosen from an old EnemyDistance.
  if (Enemy && alive) return;
  if (Distance < FollowRange) _currentState = enemyStates::Idle;
  if (Distance > StopDistance) _currentState = enemyStates::Chase;
  if (Distance <= StopDistance) _currentState = enemyStates::Idle;
}

void LionesFollow::Idle() {
  _anim->SetBool("Run", false);
  _anim->SetBool("Walk", false);
  _agent->isStopped = true;
}

void LionesFollow::AdvanceTurn() {
  // ax is the share of the remaining angle that one TurnToward call closes. With a step of 0.02 s
  // it climbs from 0 to 1 in about 50 calls, then drops to 0 and starts again; following and
  // attacking share it.
  if (ax >= 1)
    ax = 0;
  else
    ax += Time::fixedDeltaTime();
}

void LionesFollow::TurnToward(const glm::vec3& target) {
  glm::vec3 dir = target - transform().position();
  dir.y = 0;
  // A target straight above or below leaves no level direction, and normalizing a zero vector
  // would give an invalid rotation.
  if (glm::length(dir) <= 0.0f) return;
  const glm::quat look = glm::quatLookAtLH(glm::normalize(dir), glm::vec3(0, 1, 0));
  transform().SetRotation(glm::slerp(transform().rotation(), look, ax));
}

void LionesFollow::Chase() {
  _agent->speed = kFollowSpeed;
  _anim->SetBool("Walk", true);
  _anim->SetBool("Run", true);
  _agent->isStopped = false;
  if (Distance >= FollowRange) return;  // beyond range it keeps its last aim and does not turn
  if (!ThePlayer) return;                // nothing spawned yet to follow
  const glm::vec3 player = ThePlayer->transform().position();
  if (OutsideBand(Distance, StopDistance, offsetDist))
    _agent->SetDestination(player - transform().forward() * kFollowBehind);
  AdvanceTurn();
  TurnToward(player);
}

void LionesFollow::Chase1() {
  _agent->isStopped = false;
  _agent->speed = EnemyChaseRunSpeed;
  _anim->SetBool("Walk", true);
  _anim->SetBool("Run", true);
  if (EnemyDistance < EnemyFollowRange && OutsideBand(EnemyDistance, enemystopdistance, enemyoffsetdistance) && Enemy)
    _agent->SetDestination(Enemy->transform().position() - transform().forward() * enemystopdistance);
}

void LionesFollow::Attack() {
  _anim->SetBool("Run", false);
  _anim->SetBool("Walk", false);
  _agent->isStopped = true;
  AdvanceTurn();
  // This holds only until the next ChooseState, which can set Chase2 or Attack again from the new
  // distance; with a living enemy outside both ranges, Chase stays.
  if (EnemyDistance > enemystopdistance + enemyoffsetdistance) _currentState = enemyStates::Chase;
  if (Enemy) TurnToward(Enemy->transform().position());
  // Attack runs on every physics step; without this test each step would start another strike.
  if (!isAttacking) StartRoutine(attacking());
}

Routine LionesFollow::attacking() {
  isAttacking = true;
  co_await Wait{1.5};
  _anim->SetTrigger("Attack");
  _source->Play();
  _rb->velocity = glm::vec3(0.0f);
  co_await Wait{0.5};
  // The hit volume is on from 2.0 to 2.5 s into the strike: 1.5 s before the animation trigger,
  // then 0.5 s of swing.
  if (attackTrigger) attackTrigger->SetActive(true);
  co_await Wait{0.5};
  if (attackTrigger) attackTrigger->SetActive(false);
  isAttacking = false;
}

}  // namespace wr
