#pragma once
// The gameplay layer on the player's creature, beside its locomotion: the stamina model over
// the forward stick, the five actions the HUD forwards (claw, fire, jump, eat, drink) with
// their hit windows, healing by eating, the enemy it faces and the one it last bumped into,
// footsteps, and the death that ends the play. Walking, turning and flight are the
// locomotion's; it reads ClawAttacked, FireAttacked and IsFlying from here.
//
// Running: a physics step pays stamina for running while the run request is above 0.6. The
// request is the stick's deflection in any direction (0..1; the movement keys push it fully),
// or 1 while one of RunKeys is held and the stick moves the creature at all. So W, any other
// movement key, a stick pushed far, or Shift with any movement runs while stamina lasts.
//
// Aimed attacks: when a claw or a fire breath starts, the living enemy within that attack's
// reach and inside the cone of AimCone degrees either side of the heading (see AttackAim) is
// the attack's target. The creature turns toward it at AimTurnRate through the wind-up (0.6 s
// for the claw, 1 s for the fire, until the hit box opens) and then holds still. With no such
// target it does what it always did: it faces the enemy whose volume it stands in, if any.

#include <array>
#include <string>

#include "creature/AttackAim.hpp"
#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"
#include "platform/audio/AudioClip.hpp"

namespace wr {

class Animator;
class AudioSource;
class HealthBar;
class Rigidbody;
class Tarv_Health;

class BlendTreeController : public Behaviour {
 public:
  static inline Ref<BlendTreeController> Instance;  // the live player creature; the newest wins
  static inline int CurrentLionDamage = 0;          // damage of the player's hits, read by hit boxes
  static inline Ref<GameObject> ColliedEnenmy;      // the last "Enemy" the creature touched

  Ref<Animator> animator;          // the creature's animation controller
  Ref<Rigidbody> _rb;              // the creature's body, taken from our object at creation
  int LionDamage = 25;             // damage per hit
  float Stamina = 100;             // current stamina; starts at MaxStamina
  float MaxStamina = 100;          // stamina capacity
  float SReduceSpeed = 10;         // stamina spent per second of running
  bool useStamina = false;         // running is being paid for in this physics step
  bool CanRun = true;              // false from exhaustion until stamina is back above half
  float VelocityZ = 0;             // forward stick of the last step (clamped while exhausted)
  bool ClawAttacked = false;       // from a claw press until its hit box opens (0.6 s)
  bool FireAttacked = false;       // from a fire press until the fire sequence ends (2.5 s)
  bool IsFlying = false;           // the creature is a flier (set per creature, never changed)
  bool IsGrounded = true;          // footstep sounds allowed (set per creature)
  bool _isDead = false;            // set at death; blocks eating
  Ref<GameObject> EnemyDamageBox;      // claw hit box, inactive at rest
  Ref<GameObject> EnemyFireDamageBox;  // fire hit box, inactive at rest
  Ref<GameObject> FireParticle;        // the fire breath, inactive at rest
  ClipRef RoarSound;                   // played on a fire attack
  Ref<AudioSource> _source;            // the creature's own source for the roar
  Ref<GameObject> LionJaw;             // the jaw bone that eaten and caught prey hang from
  Ref<HealthBar> PlayerHealthBar;      // the HUD's bar, taken at creation
  Ref<GameObject> EnemyTarget;         // the enemy whose sensing volume we are in, if any
  float JumpForce = 20000;             // newtons, acting for one physics step
  float EatHeal = 25;                  // hit points one meal gives (the pop-up shows the same)
  float withersHeight = 1.0f;          // metres from the ground to the shoulders; the camera aims above it
  std::array<std::string, 3> RunKeys{"Left Shift", "Right Shift", "Gamepad LeftStick"};  // held: run; "" unused
  float ClawReach = 2.4f;              // metres from the creature's position to the claw's far edge
  float FireReach = 7.0f;              // metres from the creature's position to the flame's far end
  float AimCone = 70.0f;               // degrees either side of the heading an attack turns to a target
  float AimTurnRate = 540.0f;          // degrees per second of the turn toward an attack's target
  Ref<GameObject> AimTarget;           // the target the current attack's wind-up turns to; null when none

  // The HUD's action buttons.
  void Attack();
  void Jump();
  void FireAttack();
  void Eat();
  void Drink();
  // Bound to the death event of the creature's health.
  void OnDeath();
  // Animation events of the walking clips.
  void PlayFootSound();
  void PlayGrassFootSound();
  // Stamina bar fill = Stamina / 100, whatever MaxStamina is.
  void UpdateStaminaBar();
  // The heal after catching small prey (started by the trigger check 4 s after a catch).
  void EatingCoroutine1();

  Routine ClawAttackCube();    // claw hit box open from 0.6 s to 0.9 s after the press
  Routine AttackingCube();     // fire hit box open from 1.0 s to 1.5 s
  Routine FireAttacking();     // the fire breath from 0.5 s to 2.5 s
  Routine EatingCoroutine();   // heal 0.5 s after eating, carcass gone at 2.5 s, bar at 4 s
  Routine CatchHealCo();       // the body of EatingCoroutine1
  Routine LionDeathCo();       // the end of the play 2 s after death

  // The run request of this step, 0..1, as described above.
  float RunInput() const;
  // What a claw pressed now would strike; null when nothing is within the claw's reach. The
  // fire breath's wide reach is not offered: a ring out there read as "claw now" to players,
  // who then swiped at the air, and a breath needs no such hint.
  AimChoice NextAttackTarget() const;

  // The pop-up text of a heal: "Health" followed by "+ 25" for the default heal.
  std::string HealText() const;

  static void Describe();
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(Collision& contact) override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void StopInPlace();          // "Move" and "Turn" to 0: the locomotion stands still
  void RunStaminaStep(float v, float dt);
  bool AimAt(float reach, float windUp);  // picks the attack's target; false: none
  void TurnToAim(float dt);
  void Heal(const char* logLine);
  void RefreshHealthBar();
  Tarv_Health* Health() const;

  float aimLeft_ = 0;  // seconds of the current wind-up still turning toward AimTarget
};

}  // namespace wr
