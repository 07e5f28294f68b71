#include "wildlife/EnemyAI.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "frontend/MainMenu.hpp"
#include "level/GameManager.hpp"
#include "level/GameUIManager.hpp"
#include "level/LevelObjectivesChecker.hpp"
#include "platform/nav/NavAgent.hpp"
#include "platform/Prefs.hpp"
#include "platform/Random.hpp"
#include "platform/Reflection.hpp"
#include "platform/Time.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/Minimap.hpp"
#include "platform/ui/Text.hpp"
#include "wildlife/AnimalSetup.hpp"
#include "wildlife/Tarv_Health.hpp"

namespace wr {

namespace {

constexpr float kWanderSeconds = 90.0f;
constexpr float kKillTextSeconds = 1.5f;
constexpr const char* kKillText = "Kill" "+ 1";
// A wandering animal far off thinks one step in this many.
constexpr int kFarThinkStride = 4;
// Metres beyond FollowRange within which it thinks every step: more than it can cover itself in
// the steps it skips, at any speed an animal runs.
constexpr float kFarThinkSlack = 5.0f;

}  // namespace

void EnemyAI::Describe() {
  WR_CLASS(EnemyAI)
      .WR_FIELD(EnemyNameString)
      .WR_FIELD(ThePlayer)
      .WR_FIELD(EnemyNameText)
      .WR_FIELD(FollowRange)
      .WR_FIELD(AttackRange)
      .WR_FIELD(EnemyRunSpeed)
      .WR_FIELD(EnemyWalkSpeed)
      .WR_FIELD(WildAnimal)
      .WR_FIELD(_currentState)
      .WR_FIELD(_agent)
      .WR_FIELD(_anim)
      .WR_FIELD(StopDistance)
      .WR_FIELD(attackTrigger)
      .WR_FIELD(Dead)
      .WR_FIELD(DamageRate)
      .WR_FIELD(WaypointMarker)
      .WR_FIELD(EnemyCanvas)
      .WR_FIELD(Distance)
      .WR_FIELD(offsetDist)
      .WR_FIELD(WoundedRunShare)
      .WR_FIELD(DetailRange)
      .WR_FIELD(LowestDetailRange)
      .WR_OP(SetTarget)
      .WR_OP(Die)
      .WR_OP(OnEating)
      .WR_STATIC(CurrentPlayerDamage);
}

void EnemyAI::Awake() {
  TakeMissingParts(gameObject(), _agent, _anim, _rb, _source, _capsule, _icon, _health);
}

void EnemyAI::OnEnable() { TargetPlayerOnSpawn(spawnEvent_, ThePlayer); }

void EnemyAI::OnDisable() {
  spawnEvent_.Leave();
}

void EnemyAI::Start() {
  Dead = false;
  if (EnemyNameText) EnemyNameText->SetText(EnemyNameString);
  _currentState = enemyStates::Idle;
}

void EnemyAI::SetTarget() { TakePlayerAsTarget(ThePlayer); }

void EnemyAI::FixedUpdate() {
  const GameObject* player = ThePlayer.get();
  if (!player) return;
  // Nothing moves either of us during our own step, so each position is read once.
  there_ = player->transform().position();
  if (RestsThisStep()) return;
  here_ = transform().position();
  ChooseState();
  if (Dead) {
    _currentState = enemyStates::Idle;
    Idle();
    return;
  }
  RunState();
}

// Only a wander that keeps running may be skipped, so a new one starts on the same step as ever
// (and draws its random offset in the same order). The target's position is current; ours is
// from the step we last thought, which the slack allows for. The distance is measured last: most
// animals that think every step are busy and fail an earlier test.
bool EnemyAI::RestsThisStep() {
  const bool mayRest = !Dead && isIdle && _currentState == enemyStates::Idle && restedSteps_ + 1 < kFarThinkStride;
  if (!mayRest || !(glm::distance(here_, there_) > FollowRange + kFarThinkSlack)) {
    restedSteps_ = 0;
    return false;
  }
  ++restedSteps_;
  return true;
}

// Later rules overwrite earlier ones; a distance no rule speaks for keeps the state it had.
void EnemyAI::ChooseState() {
  const float d = glm::distance(here_, there_);
  Distance = d;
  // Well beyond any range it reacts at, nobody sees how finely it steers.
  if (NavAgent* agent = _agent.get()) {
    agent->lowDetail = d > std::max(DetailRange, FollowRange);
    agent->lowestDetail = d > std::max(LowestDetailRange, FollowRange);
  }
  if (d > FollowRange) _currentState = enemyStates::Idle;
  if (d < FollowRange) {
    if (WildAnimal && !Dead)
      _currentState = enemyStates::Chase;
    else if (d > AttackRange && !Dead)
      _currentState = enemyStates::Scare;
  }
  if (d <= AttackRange) {
    if (WildAnimal && !Dead)
      _currentState = enemyStates::Attack;
    else if (!scare1 && !Dead)
      _currentState = enemyStates::Scare2;
  }
}

void EnemyAI::RunState() {
  switch (_currentState) {
    case enemyStates::Chase: Chase(); break;
    case enemyStates::Idle: Idle(); break;
    case enemyStates::Attack: Attack(); break;
    case enemyStates::Scare: Scare(); break;
    case enemyStates::Scare2: Scare2(); break;
    case enemyStates::Die: Die(); break;
    case enemyStates::GetHit: break;
  }
}

glm::vec3 EnemyAI::RandomOffset() const {
  const int x = Random::Range(-49, 51);
  const int z = Random::Range(-49, 51);
  return {static_cast<float>(x), 0.0f, static_cast<float>(z)};
}

void EnemyAI::Idle() {
  const glm::vec3 v = _agent->velocity();
  const bool moving = glm::dot(v, v) != 0.0f;
  Animator* anim = _anim.get();
  if (moving) {
    anim->SetBool(walk_, true);
  } else {
    anim->SetBool(walk_, false);
    anim->SetBool(run_, false);
  }
  if (!isIdle) StartRoutine(IdleCO());
}

Routine EnemyAI::IdleCO() {
  isIdle = true;
  _agent->speed = EnemyWalkSpeed;
  _anim->SetBool(run_, false);
  _anim->SetBool(walk_, true);
  _anim->SetTrigger(idleCue_);
  _agent->isStopped = false;
  RandomPos = RandomOffset();
  _agent->SetDestination(transform().position() + RandomPos);
  co_await Wait{kWanderSeconds};
  isIdle = false;
}

void EnemyAI::Chase() {
  _agent->isStopped = false;
  _agent->speed = EnemyRunSpeed;
  _anim->SetBool(walk_, true);
  _anim->SetBool(run_, true);
  const bool outsideBand = Distance > StopDistance + offsetDist || Distance < StopDistance - offsetDist;
  if (Distance < FollowRange && outsideBand && ThePlayer)
    _agent->SetDestination(there_ - transform().forward() * StopDistance);
}

void EnemyAI::TurnToward(const glm::vec3& target) {
  glm::vec3 dir = target - here_;
  dir.y = 0;
  if (glm::length(dir) <= 0.0f) return;
  const glm::quat look = glm::quatLookAtLH(glm::normalize(dir), glm::vec3(0, 1, 0));
  transform().SetRotation(glm::slerp(transform().rotation(), look, ax));
}

void EnemyAI::Attack() {
  _anim->SetBool(run_, false);
  _anim->SetBool(walk_, false);
  _agent->isStopped = true;
  if (ax >= 1)
    ax = 0;
  else
    ax += Time::fixedDeltaTime();
  if (Distance > StopDistance + offsetDist) _currentState = enemyStates::Chase;
  if (ThePlayer) TurnToward(there_);
  if (!isAttacking) StartRoutine(attacking());
}

Routine EnemyAI::attacking() {
  CurrentPlayerDamage = DamageRate;
  isAttacking = true;
  co_await Wait{1.5};
  _anim->SetTrigger(attackCue_);
  _source->Play();
  _rb->velocity = glm::vec3(0.0f);
  co_await Wait{0.5};
  if (attackTrigger) attackTrigger->SetActive(true);
  co_await Wait{0.5};
  if (attackTrigger) attackTrigger->SetActive(false);
  isAttacking = false;
}

void EnemyAI::Scare() {
  _anim->SetBool(run_, true);
  if (!Scaring) StartRoutine(CangeScareBool());
}

float EnemyAI::FleeSpeed() const {
  const Tarv_Health* h = _health.get();
  if (!h || h->MaxHitPoints <= 0) return EnemyRunSpeed;
  const float left = std::clamp(h->HitPoints / h->MaxHitPoints, 0.0f, 1.0f);
  return EnemyRunSpeed * (WoundedRunShare + (1.0f - WoundedRunShare) * left);
}

Routine EnemyAI::CangeScareBool() {
  Scaring = true;
  _source->Play();
  _anim->SetBool(run_, true);
  _anim->SetBool(walk_, true);
  _agent->speed = FleeSpeed();
  _agent->isStopped = false;
  const glm::vec3 offset = RandomOffset();
  if (Distance < FollowRange) _agent->SetDestination(transform().position() + offset);
  co_await Wait{3};
  scare1 = false;
  co_await Wait{3};
  Scaring = false;
}

void EnemyAI::Scare2() {
  _anim->SetBool(run_, false);
  _anim->SetBool(walk_, false);
  _anim->SetTrigger(idleCue_);
  _rb->velocity = glm::vec3(0.0f);
  _agent->isStopped = true;
  if (!scare1) StartRoutine(changeScare());
}

Routine EnemyAI::changeScare() {
  _source->Play();
  scare1 = true;
  co_await Wait{6};
  _currentState = enemyStates::Scare;  // the bolt
  co_await Wait{5};
}

void EnemyAI::Die() {
  Dead = true;
  if (EnemyCanvas) EnemyCanvas->SetActive(false);
  if (attackTrigger) attackTrigger->SetActive(false);
  CountTheKill();
  if (WaypointMarker) WaypointMarker->SetActive(false);
  StopAllRoutines();
  _anim->SetTrigger(deathCue_);
  _icon->RemoveIcon(false);
  _currentState = enemyStates::Die;
  _agent->isStopped = true;
  _agent->SetEnabled(false);
  _capsule->SetEnabled(false);
  SetEnabled(false);
  StartRoutine(DieCo());
}

// A caught rabbit or chicken is hunted down as surely as a clawed deer: a level that asks for
// "any 3 animals" counts it. It leaves no carcass, so only the count, the label and the icons go.
void EnemyAI::Caught() {
  if (Dead) return;
  Dead = true;
  if (EnemyCanvas) EnemyCanvas->SetActive(false);
  CountTheKill();
  if (WaypointMarker) WaypointMarker->SetActive(false);
  if (_icon) _icon->RemoveIcon(false);
  StartRoutine(DieCo());
}

// The tutorial counts nothing; free mode counts every kill (the level number then only tells
// the last career level started) but has no objectives to check.
void EnemyAI::CountTheKill() {
  const int level = MainMenu::levelNumber;
  GameUIManager* hud = GameUIManager::Instance.get();
  if (level != 1 || Prefs::Current().GetInt("ModeToPlay", 0) == 1) {
    if (hud && hud->killTextContainer) hud->killTextContainer->SetActive(true);
    if (hud && hud->KillText) hud->KillText->SetText(kKillText);
    if (GameManager::EnemyKilled < INT32_MAX) ++GameManager::EnemyKilled;  // a count set huge stays at the top
  }
  if (Prefs::Current().GetInt("ModeToPlay", 0) == 0 && level != 1) {
    if (LevelObjectivesChecker* objectives = LevelObjectivesChecker::Instance.get()) {
      if (EnemyNameString == objectives->EnemyNameTokill) objectives->Obj0 = true;
      objectives->CheckKillCompletedOrNot();
    }
  }
}

Routine EnemyAI::DieCo() {
  co_await Wait{kKillTextSeconds};
  if (GameUIManager* hud = GameUIManager::Instance.get(); hud && hud->killTextContainer)
    hud->killTextContainer->SetActive(false);
}

void EnemyAI::OnEating() { StartRoutine(OnEatingCo()); }

Routine EnemyAI::OnEatingCo() {
  co_await Wait{0.5};
  gameObject().SetActive(false);
}

}  // namespace wr
