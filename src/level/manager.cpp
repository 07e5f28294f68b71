#include "level/manager.hpp"

#include <glm/gtc/quaternion.hpp>

#include "economy/PlayerSelManager.hpp"
#include "level/GameManager.hpp"
#include "platform/Log.hpp"
#include "platform/Reflection.hpp"
#include "platform/Time.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/Terrain.hpp"

namespace wr {

namespace {
float YawDegrees(const GameObject& o) {
  const glm::vec3 f = o.transform().rotation() * glm::vec3(0, 0, 1);
  return glm::degrees(std::atan2(f.x, f.z));
}
GameObject& RootOf(GameObject& o) {
  GameObject* r = &o;
  while (r->parent()) r = r->parent();
  return *r;
}
}  // namespace

void manager::Describe() {
  Reflection::Class<manager>("manager")
      .Field("UseManager", &manager::UseManager)
      .Field("ShowFPS", &manager::ShowFPS)
      .Field("InvertYAxis", &manager::InvertYAxis)
      .Field("sensivity", &manager::sensivity)
      .Field("UseRaycast", &manager::UseRaycast)
      .Field("walkableLayer", &manager::walkableLayer)
      .Field("treeLayer", &manager::treeLayer)
      .Field("creaturesList", &manager::creaturesList)
      .Field("selected", &manager::selected)
      .Field("CameraMode", &manager::CameraMode)
      .Field("spawnedcreature", &manager::spawnedcreature)
      .Field("vx", &manager::vx)
      .Field("vy", &manager::vy)
      .Field("vz", &manager::vz)
      .Field("fps", &manager::fps)
      .Op("SpawnDino", &manager::SpawnDino)
      .Static("Instance", &manager::Instance);
}

void manager::Start() {
  Instance = this;
  SpawnDino();
  GameManager::OnPLayerSpawn.Raise();
  TakeRootParts();
  if (selected >= 0 && selected < static_cast<int>(creaturesList.size()) && creaturesList[selected])
    vx = YawDegrees(*creaturesList[selected]);
}

void manager::TakeRootParts() {
  GameObject& root = RootOf(gameObject());
  body = root.GetComponent<Rigidbody>();
  playerCollider = root.GetComponent<Collider>();
  source = root.GetComponent<AudioSource>();
}

void manager::SpawnDino() {
  creaturesList.clear();
  int index = PlayerSelManager::selectedPlayer;
  if (index < 0 || index >= static_cast<int>(CollectionList.size())) {
    // A tampered save or a stale index must not take the play down: the first creature it is.
    Log::Write("Creature " + std::to_string(index) + " is not in the collection; spawning creature 0");
    index = 0;
  }
  if (!CollectionList.empty() && CollectionList[index]) {
    spawnedcreature = CollectionList[index](transform().position(), transform().rotation());
    creaturesList.push_back(spawnedcreature);
  }
  if (UseManager) TakeRootParts();
  walkableLayer = 1 << (((walkableLayer % 32) + 32) % 32);
  treeLayer = 1 << (((treeLayer % 32) + 32) % 32);
  SetUpGround();
  if (selected >= 0 && selected < static_cast<int>(creaturesList.size()) && creaturesList[selected])
    vx = YawDegrees(*creaturesList[selected]);
}

void manager::SetUpGround() {
  terrain = Terrain::activeTerrain();
  if (terrain) {
    if (UseRaycast && walkableLayer != (1 << terrain->layer())) {
      UseRaycast = false;
      Log::Write("Use Raycast disabled : please, add a ''walkable'' layer on your terrain to use Raycast");
    }
  } else if (!UseRaycast) {
    UseRaycast = true;
    Log::Write("Terrain Collider not found : Use Raycast enabled, please, add a ''walkable'' layer");
  }
}

void manager::Update() {
  if (!UseManager || !ShowFPS) return;
  frame += 1;
  timer += Time::deltaTime();
  if (timer > 1) {
    fps = frame;
    frame = 0;
    timer = 0;
  }
}

}  // namespace wr
