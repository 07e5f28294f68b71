// The free-flight camera's test facilities, reachable only with a keyboard: the E key's test
// projectile and the wind that rises with the rig's speed.

#include "level/manager.hpp"

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace wr {

namespace {
constexpr float kThrowAhead = 5.0f;       // metres in front of the camera
constexpr float kThrowBelow = 1.0f;       // metres below it
constexpr float kProjectileScale = 0.4f;  // of the template's size, on every axis
constexpr float kProjectileLife = 1.0f;   // seconds before it is removed
constexpr float kWindPerSpeed = 1.0f / 128.0f;  // volume (and pitch) per metre per second
}  // namespace

void manager::ExempleFire() {
  if (!Input::GetKeyDown("E") || !MyWeapon) return;
  const glm::vec3 at = transform().position() + transform().forward() * kThrowAhead - glm::vec3(0, kThrowBelow, 0);
  GameObject* shot = MyWeapon(at, transform().rotation());
  if (!shot) return;
  shot->transform().SetLocalScale(glm::vec3(kProjectileScale));
  shot->name = "MyWeapon";
  Destroy(shot, kProjectileLife);
}

void manager::WindSound() {
  if (!source) return;
  if (!source->clip) source->clip = Wind;
  if (!Wind || source->clip != Wind) return;
  if (!source->isPlaying()) {
    source->Play();
    return;
  }
  const float v = body ? glm::length(body->velocity) * kWindPerSpeed : 0.0f;
  source->volume = v;
  source->pitch = v;
}

}  // namespace wr
