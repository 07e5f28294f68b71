#include "level/MyWeapon.hpp"

#include "platform/GameObject.hpp"
#include "platform/Reflection.hpp"
#include "platform/Time.hpp"

namespace wr {

void MyWeapon::Describe() {
  Reflection::Class<MyWeapon>("MyWeapon")
      .Field("speed", &MyWeapon::speed)
      .Field("gravity", &MyWeapon::gravity)
      .Field("velocity", &MyWeapon::velocity);
}

void MyWeapon::Start() { velocity = transform().forward() * speed; }

void MyWeapon::Update() {
  const float dt = Time::deltaTime();
  velocity.y -= gravity * dt;
  transform().Translate(velocity * dt);
}

}  // namespace wr
