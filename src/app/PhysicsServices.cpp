#include "app/Services.hpp"

#include <memory>

#include "app/Game.hpp"
#include "app/ScenarioConsole.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/physics/Terrain.hpp"
#include "platform/physics/TerrainCollider.hpp"
#include "platform/physics2d/Collider2D.hpp"
#include "platform/physics2d/Physics2DWorld.hpp"

namespace wr {

void InstallPhysicsServices(Game& game) {
  // Bodies and colliders are readable and writable by path from the console (field, set).
  Rigidbody::Describe();
  Collider::Describe();
  BoxCollider::Describe();
  SphereCollider::Describe();
  CapsuleCollider::Describe();
  TerrainCollider::Describe();
  Terrain::Describe();
  game.AddSystem(std::make_unique<PhysicsWorld>());
  // Flat trigger volumes on the screen (the spin wheel's pegs and pointer).
  Collider2D::Describe();
  game.AddSystem(std::make_unique<Physics2DWorld>());
}

// Physics adds no words of its own: bodies write their poses back to the transforms, which
// `pos` reads, and their fields are reached through `field` and `set`.
void AddPhysicsConsole(ScenarioConsole&) {}

}  // namespace wr
