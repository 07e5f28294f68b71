#pragma once
// A hit volume: a trigger switched on for the short window of a strike that damages what it
// touches. Animals' strikes hurt the player's creature, the player's strikes hurt animals; an
// animal's own strike (tagged "Enemy") never hurts another animal.

#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"

namespace wr {

class ParticleSystem;

class Tarv_Bullet : public Behaviour {
 public:
  float Damage = 0;         // points dealt to the player's creature; also scales the push
  float DamageToEnemy = 0;  // points dealt to animals
  // Optional hit effect, played on every hit. On an object of its own it is first moved to where
  // the strike met the target; on the volume itself it plays where it stands.
  Ref<ParticleSystem> _particle;

  // Copies the two damage values from the strikers' shared statics, once for the volume's life.
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnCollisionEnter(Collision& contact) override;

  // Applies the four hit rules to `other` (push, animal hit, bridge, player hit).
  void Hit(GameObject& other);

  static void Describe();

 private:
  void TakeDamageValues();
  void PlayHitEffect(const GameObject& target);

  bool tookValues_ = false;  // the statics have been copied
};

}  // namespace wr
