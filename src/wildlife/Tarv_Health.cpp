#include "wildlife/Tarv_Health.hpp"

#include "level/GameUIManager.hpp"
#include "platform/Reflection.hpp"

namespace wr {

void Tarv_Health::Describe() {
  WR_CLASS(Tarv_Health)
      .WR_FIELD(HitPoints)
      .WR_FIELD(MaxHitPoints)
      .WR_FIELD(isdead)
      .WR_FIELD(DeathObject)
      .WR_FIELD(_isPlayer)
      .WR_OP(Die);
}

void Tarv_Health::Awake() { HitPoints = MaxHitPoints; }

void Tarv_Health::ApplyDamage(float Damage, GameObject* /*_sender*/) {
  if (HitPoints > 0 && !isdead) {
    HitPoints -= Damage;
    OnDamageTaken.Raise(*this);
    if (_isPlayer && GameUIManager::Instance) GameUIManager::Instance->OnDmgEffect();
  }
  // A hit on something already at or below zero that has not died yet finishes it.
  if (HitPoints <= 0 && !isdead) Die();
}

void Tarv_Health::Die() {
  isdead = true;
  OnDeath.Raise(*this);
  if (DeathObject) DeathObject->SetActive(true);
}

}  // namespace wr
