#include "wildlife/Tarv_Bullet.hpp"

#include "creature/BlendTreeController.hpp"
#include "creature/HealthBar.hpp"
#include "level/GameUIManager.hpp"
#include "level/LevelObjectivesChecker.hpp"
#include "platform/Reflection.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "wildlife/EnemyAI.hpp"
#include "wildlife/Tarv_Health.hpp"

namespace wr {

void Tarv_Bullet::Describe() {
  WR_CLASS(Tarv_Bullet)
      .WR_FIELD(Damage)
      .WR_FIELD(DamageToEnemy)
      .WR_FIELD(_particle);
}

void Tarv_Bullet::Start() { TakeDamageValues(); }

// The volume keeps the strikers' values of the moment it first came alive, so a later strike
// by someone else does not change what this one deals.
void Tarv_Bullet::TakeDamageValues() {
  if (tookValues_) return;
  tookValues_ = true;
  Damage = static_cast<float>(EnemyAI::CurrentPlayerDamage);
  DamageToEnemy = static_cast<float>(BlendTreeController::CurrentLionDamage);
}

void Tarv_Bullet::OnTriggerEnter(Collider& other) { Hit(other.gameObject()); }

void Tarv_Bullet::OnCollisionEnter(Collision& contact) {
  if (contact.gameObject) Hit(*contact.gameObject);
}

void Tarv_Bullet::Hit(GameObject& other) {
  // A touch in the same physics step that switched the volume on can come before its start.
  TakeDamageValues();

  if (auto* body = other.GetComponent<Rigidbody>()) body->AddForce(transform().forward() * Damage * 10.0f);

  if (other.CompareTag("Enemy") && !gameObject().CompareTag("Enemy")) {
    if (auto* health = other.GetComponent<Tarv_Health>()) health->ApplyDamage(DamageToEnemy, &gameObject());
    PlayHitEffect(other);
  }

  if (other.CompareTag("bridge") && LevelObjectivesChecker::Instance) LevelObjectivesChecker::Instance->bridge();

  if (other.CompareTag("Player")) {
    if (auto* health = other.GetComponent<Tarv_Health>()) {
      health->ApplyDamage(Damage, &gameObject());
      if (GameUIManager::Instance && GameUIManager::Instance->PlayerHealthBar)
        GameUIManager::Instance->PlayerHealthBar->UpdateHealthBar(*health);
    }
    PlayHitEffect(other);
  }
}

// The point of the target's box nearest the volume's middle: where claws meet fur, so the
// sparks fly from the animal and not from the air in front of the striker.
void Tarv_Bullet::PlayHitEffect(const GameObject& target) {
  ParticleSystem* effect = _particle.get();
  if (!effect) return;
  GameObject& holder = effect->gameObject();
  const auto* own = gameObject().GetComponent<Collider>();
  const auto* struck = target.GetComponent<Collider>();
  if (&holder != &gameObject() && own && struck) {
    const Bounds box = struck->worldBounds();
    holder.transform().SetPosition(glm::clamp(own->worldBounds().center(), box.min, box.max));
  }
  for (ParticleSystem* part : holder.GetComponentsInChildren<ParticleSystem>()) part->Play();
}

}  // namespace wr
