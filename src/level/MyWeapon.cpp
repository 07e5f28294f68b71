/*
 * Throws the object along its forward axis at start, then each frame lowers the velocity by
 * gravity before moving, both steps scaled by the frame time.
 */
#include "level/MyWeapon.hpp"

#include "platform/GameObject.hpp"
#include "platform/Reflection.hpp"
#include "platform/Time.hpp"

namespace wr {

void MyWeapon::Describe() {
  WR_CLASS(MyWeapon)
      .WR_FIELD(speed)
      .WR_FIELD(gravity)
      .WR_FIELD(velocity);
}

void MyWeapon::Start() { velocity = transform().forward() * speed; }

void MyWeapon::Update() {
  const float dt = Time::deltaTime();
  velocity.y -= gravity * dt;
  transform().Translate(velocity * dt);
}

}  // namespace wr
