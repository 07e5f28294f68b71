/*
 * Runs the player creature's stamina, attacks and contacts. In each fixed step RunInput reduces
 * stick and run keys to one number, RunStaminaStep spends or refills stamina with it, and
 * TurnToAim continues a turn begun by an attack. Attack and FireAttack set their flags, store a
 * target through AimAt and start routines that switch hit boxes and flame on and off by time. The
 * trigger contacts keep EnemyTarget, which the claw falls back on when the aim finds nothing. HUD,
 * audio and level managers are optional and checked before use.
 */
#include "creature/BlendTreeController.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "audio/AudioManager.hpp"
#include "creature/AttackAim.hpp"
#include "creature/HealthBar.hpp"
#include "frontend/MainMenu.hpp"
#include "level/GameManager.hpp"
#include "level/GameUIManager.hpp"
#include "level/LevelObjectivesChecker.hpp"
#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "platform/Reflection.hpp"
#include "platform/Time.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioCodecs.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/ui/Image.hpp"
#include "state/SavedKeys.hpp"
#include "wildlife/LionesFollow.hpp"
#include "wildlife/Tarv_Health.hpp"

namespace wr {

namespace {

constexpr float kRunStick = 0.6f;         // forward stick beyond which running is paid for
constexpr float kStaminaRefill = 7.0f;    // per second, resting or exhausted
constexpr float kExhaustedGait = 0.36f;   // the highest "vertical" while running is not allowed
constexpr float kStaminaBarFull = 100.0f; // the bar is full at this much stamina
constexpr float kMoveDeadZone = 0.1f;     // stick deflection below which a run key runs nothing
// The two wind-ups repeat the first waits of ClawAttackCube and AttackingCube, which are written
// there as literals. Change both together, or the turn will end before or after the hit box
// appears.
constexpr float kClawWindUp = 0.6f;       // seconds from the press to the claw's hit box
constexpr float kFireWindUp = 1.0f;       // seconds from the press to the flame's hit box

void SetShown(const Ref<GameObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}

}  // namespace

void BlendTreeController::Describe() {
  WR_CLASS(BlendTreeController)
      .WR_FIELD(animator)
      .WR_FIELD(_rb)
      .WR_FIELD(LionDamage)
      .WR_FIELD(Stamina)
      .WR_FIELD(MaxStamina)
      .WR_FIELD(SReduceSpeed)
      .WR_FIELD(useStamina)
      .WR_FIELD(CanRun)
      .WR_FIELD(VelocityZ)
      .WR_FIELD(ClawAttacked)
      .WR_FIELD(FireAttacked)
      .WR_FIELD(IsFlying)
      .WR_FIELD(IsGrounded)
      .WR_FIELD(_isDead)
      .WR_FIELD(EnemyDamageBox)
      .WR_FIELD(EnemyFireDamageBox)
      .WR_FIELD(FireParticle)
      .WR_FIELD(RoarSound)
      .WR_FIELD(_source)
      .WR_FIELD(LionJaw)
      .WR_FIELD(PlayerHealthBar)
      .WR_FIELD(EnemyTarget)
      .WR_FIELD(JumpForce)
      .WR_FIELD(EatHeal)
      .WR_FIELD(withersHeight)
      .WR_FIELD(ClawReach)
      .WR_FIELD(FireReach)
      .WR_FIELD(AimCone)
      .WR_FIELD(AimTurnRate)
      .WR_FIELD(AimTarget)
      .WR_OP(Attack)
      .WR_OP(Jump)
      .WR_OP(FireAttack)
      .WR_OP(Eat)
      .WR_OP(Drink)
      .WR_OP(OnDeath)
      .WR_OP(PlayFootSound)
      .WR_OP(PlayGrassFootSound)
      .WR_OP(UpdateStaminaBar)
      .WR_OP(EatingCoroutine1)
      .WR_STATIC(Instance)
      .WR_STATIC(CurrentLionDamage)
      .WR_STATIC(ColliedEnenmy);
}

void BlendTreeController::Awake() {
  Instance = this;
  _rb = gameObject().GetComponent<Rigidbody>();
  // An animator assigned beforehand is kept, whereas _rb is always taken from this object.
  if (!animator) animator = gameObject().GetComponent<Animator>();
  // Must come before the bar update, which draws the current Stamina.
  Stamina = MaxStamina;
  UpdateStaminaBar();
  if (GameUIManager::Instance) PlayerHealthBar = GameUIManager::Instance->PlayerHealthBar;
  Log::Write(std::to_string(keys::ReadModeToPlay(Prefs::Current())) + "Modenum");
}

// Copied once: a later change to LionDamage alone does not reach CurrentLionDamage from here.
void BlendTreeController::Start() { CurrentLionDamage = LionDamage; }

// ---- stamina ----

void BlendTreeController::FixedUpdate() {
  RunStaminaStep(RunInput(), Time::deltaTime());
  TurnToAim(Time::deltaTime());
}

float BlendTreeController::RunInput() const {
  if (!GameUIManager::MaySteer()) return 0.0f;
  const float h = Input::GetAxis(Input::kHorizontal);
  const float v = Input::GetAxis(Input::kVertical);
  // The length is capped so a full diagonal (1, 1) counts as 1, not 1.41; (0.3, 0.4) gives 0.5.
  const float stick = std::min(1.0f, std::sqrt(h * h + v * v));
  // Tested before the run keys, so holding one while standing still costs no stamina.
  if (stick <= kMoveDeadZone) return stick;
  for (const std::string& key : RunKeys)
    if (!key.empty() && Input::GetKey(key)) return 1.0f;
  return stick;
}

// Two flags carry over between steps: useStamina says running is being paid for, and CanRun drops
// when stamina is spent. Here CanRun returns only above half of MaxStamina, so with a maximum of
// 100 a spent creature can't run again until it passes 50. That gap stops running from flickering
// on and off near zero.
void BlendTreeController::RunStaminaStep(float v, float dt) {
  VelocityZ = v;
  if (v > kRunStick && v <= 1.0f) {
    if (Stamina > 0 && CanRun) useStamina = true;
  } else if (v <= kRunStick) {
    useStamina = false;
  }

  if (useStamina) {
    if (Stamina > 0) {
      Stamina -= SReduceSpeed * dt;
      UpdateStaminaBar();
    }
    // Checked after the subtraction, so the step that spends the last stamina already limits the
    // gait below.
    if (Stamina <= 0) CanRun = false;
  } else if (CanRun && Stamina < MaxStamina) {
    Stamina += kStaminaRefill * dt;
    UpdateStaminaBar();
  }
  // While running is allowed, the animator's "vertical" is not written here; the lines below
  // override it only during exhaustion.
  if (CanRun) return;

  if (Stamina > MaxStamina * 0.5f) {
    CanRun = true;
  } else {
    Stamina += kStaminaRefill * dt;
    UpdateStaminaBar();
  }
  // Full stick 1 becomes 0.36, and a gentle 0.2 stays as it is. The step that restores CanRun is
  // still limited; the next one is free.
  VelocityZ = std::clamp(v, -1.0f, kExhaustedGait);
  if (animator) animator->SetFloat("vertical", VelocityZ);
}

void BlendTreeController::UpdateStaminaBar() {
  if (GameUIManager::Instance && GameUIManager::Instance->StaminaBar)
    GameUIManager::Instance->StaminaBar->SetFillAmount(Stamina / kStaminaBarFull);
}

// ---- actions ----

void BlendTreeController::StopInPlace() {
  // Clears animator parameters only; the rigidbody keeps its velocity.
  if (!animator) return;
  animator->SetInteger("Move", 0);
  animator->SetFloat("Turn", 0);
}

void BlendTreeController::Attack() {
  ClawAttacked = true;
  StopInPlace();
  StartRoutine(ClawAttackCube());
  if (animator) animator->SetTrigger("AttackNew");
  // A target in the cone is turned to gradually during the wind-up. Only without one does the
  // creature face EnemyTarget at once, and with neither it keeps its heading.
  if (!AimAt(ClawReach, kClawWindUp) && EnemyTarget) transform().LookAt(EnemyTarget->transform().position());
}

bool BlendTreeController::AimAt(float reach, float windUp) {
  const AimChoice choice = FindAttackTarget(gameObject(), reach, AimCone);
  // Finding nothing leaves an earlier aim and its remaining time untouched.
  if (!choice.target) return false;
  AimTarget = choice.target;
  aimLeft_ = windUp;
  return true;
}

// Turns about the vertical only, so the body stays upright whatever the target's height.
void BlendTreeController::TurnToAim(float dt) {
  if (aimLeft_ <= 0) return;
  aimLeft_ -= dt;
  GameObject* target = AimTarget.get();
  // The target may be destroyed during the wind-up, and a dead creature must not go on turning.
  if (!target || _isDead) {
    aimLeft_ = 0;
    return;
  }
  const float diff = YawTo(transform().forward(), transform().position(), target->transform().position());
  // Limits the turn without overshooting: at 360 degrees per second and a 0.02 s step the most is
  // 7.2, so a difference of 3 is closed exactly.
  const float step = std::clamp(diff, -AimTurnRate * dt, AimTurnRate * dt);
  const glm::vec3 f = transform().forward();
  const float yaw = glm::degrees(std::atan2(f.x, f.z)) + step;
  transform().SetRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
  if (aimLeft_ <= 0) AimTarget = nullptr;
}

// Uses the claw's reach and cone without changing any state, so it can be asked at any time and
// matches what Attack would pick at that moment.
AimChoice BlendTreeController::NextAttackTarget() const {
  return FindAttackTarget(gameObject(), ClawReach, AimCone);
}

Routine BlendTreeController::ClawAttackCube() {
  co_await Wait{0.6};
  // The flag clears as the hit box appears, 0.6 s after the press; the box itself stays on until
  // 0.9 s.
  ClawAttacked = false;
  SetShown(EnemyDamageBox, true);
  co_await Wait{0.3};
  SetShown(EnemyDamageBox, false);
}

// Two routines run side by side. Counted from the press, the flame starts at 0.5 s, the hit box is
// on from 1.0 to 1.5 s, the flame stops at 1.5 s, and the flag clears and the particle object is
// hidden at 2.5 s.
void BlendTreeController::FireAttack() {
  FireAttacked = true;
  if (_source) {
    _source->clip = RoarSound;
    _source->Play();
  }
  StartRoutine(AttackingCube());
  StopInPlace();
  AimAt(FireReach, kFireWindUp);
  if (animator) animator->SetTrigger("FireAttack");
  SetShown(FireParticle, true);
  StartRoutine(FireAttacking());
}

Routine BlendTreeController::AttackingCube() {
  co_await Wait{1.0};
  SetShown(EnemyFireDamageBox, true);
  co_await Wait{0.5};
  SetShown(EnemyFireDamageBox, false);
}

Routine BlendTreeController::FireAttacking() {
  co_await Wait{0.5};
  ParticleSystem* breath = FireParticle ? FireParticle->GetComponentInChildren<ParticleSystem>(true) : nullptr;
  if (breath) breath->Play();
  co_await Wait{1.0};
  // Looked up again because the object may have gone during the wait, which would leave the
  // earlier pointer dangling.
  breath = FireParticle ? FireParticle->GetComponentInChildren<ParticleSystem>(true) : nullptr;
  if (breath) breath->Stop();
  // Gives particles already in the air time to fade before their object is switched off.
  co_await Wait{1.0};
  FireAttacked = false;
  SetShown(FireParticle, false);
}

// A continuous force for one step: the body gains JumpForce x step / mass of upward speed.
void BlendTreeController::Jump() {
  if (animator) animator->SetTrigger("Jump");
  // With JumpForce 20000, a mass of 200 and a 0.02 s step, the gain is 2 m/s.
  if (_rb) _rb->AddForce(transform().up() * JumpForce, ForceMode::Force);
}

void BlendTreeController::Drink() {
  if (animator) animator->SetTrigger("Drink");
}

// ---- contacts ----

void BlendTreeController::OnCollisionEnter(Collision& contact) {
  if (!contact.gameObject || !contact.gameObject->CompareTag("Enemy")) return;
  Log::Write("Enemyhit");
  // Recorded in every mode, before the checks that decide whether the partner is told.
  ColliedEnenmy = contact.gameObject;
  const bool tutorial = MainMenu::levelNumber == 1;
  const bool freeMode = keys::ReadModeToPlay(Prefs::Current()) == keys::kModeFree;
  const LevelObjectivesChecker* level = LevelObjectivesChecker::Instance.get();
  // The partner is called on only outside level 1 and free mode, in a level that has one, and once
  // its instance exists.
  if (!tutorial && !freeMode && level && level->haspartner && LionesFollow::Instance)
    LionesFollow::Instance->Enemyreference();
}

void BlendTreeController::OnTriggerEnter(Collider& other) {
  // The latest enemy to enter replaces the one before it as Attack's fallback.
  if (other.gameObject().CompareTag("Enemy")) EnemyTarget = &other.gameObject();
}

void BlendTreeController::OnTriggerExit(Collider& other) {
  if (other.gameObject().CompareTag("Enemy")) EnemyTarget = nullptr;
}

// ---- footsteps ----

void BlendTreeController::PlayFootSound() {
  // Steps are silent off the ground, and also when no AudioManager exists.
  if (IsGrounded && AudioManager::instance) AudioManager::instance->PlaySound("FootSteps");
}

void BlendTreeController::PlayGrassFootSound() {
  if (IsGrounded && AudioManager::instance) AudioManager::instance->PlaySound("GrassFoot");
}

}  // namespace wr
