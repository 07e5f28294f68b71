#include "wildlife/Tarv_Health.hpp"

#include "level/GameUIManager.hpp"
#include "platform/Reflection.hpp"

namespace wr {

void Tarv_Health::Describe() {
  Reflection::Class<Tarv_Health>("Tarv_Health")
      .Field("HitPoints", &Tarv_Health::HitPoints)
      .Field("MaxHitPoints", &Tarv_Health::MaxHitPoints)
      .Field("isdead", &Tarv_Health::isdead)
      .Field("DeathObject", &Tarv_Health::DeathObject)
      .Field("_isPlayer", &Tarv_Health::_isPlayer)
      .Op("Die", &Tarv_Health::Die);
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
