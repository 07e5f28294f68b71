#pragma once
// The hit points of anything that can be hurt and destroyed: the player's creature, every
// animal, destructible level objects. It dies once; after that it ignores all damage, and
// healing raises the points without bringing it back.

#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"
#include "wildlife/HealthEvents.hpp"

namespace wr {

class Tarv_Health : public Behaviour {
 public:
  float HitPoints = 100;       // current points; may fall below 0 (damage is not clamped)
  float MaxHitPoints = 100;    // full health; HitPoints starts here when the object is created
  bool isdead = false;         // set once at death, never cleared
  HealthEvents OnDamageTaken;  // raised after each accepted hit
  HealthEvents OnDeath;        // raised once, at death
  Ref<GameObject> DeathObject; // optional: switched on at death
  bool _isPlayer = false;      // the player's creature: hits also flash the HUD

  // Takes a hit of `Damage` points. `_sender` is whoever struck; it is not used.
  void ApplyDamage(float Damage, GameObject* _sender = nullptr);
  // The death of the object; normally reached through ApplyDamage.
  void Die();

  static void Describe();
  void Awake() override;
};

}  // namespace wr
