/*
 * Places the player's creature and readies the camera that follows it. Start spawns the creature
 * before it raises the spawn event, and takes the starting yaw from the creature's heading. Update
 * gathers look input, zoom and shake each frame; the physics step then spends the look and
 * followDistance to move the rig. In SpawnDino the layer masks must be made before the ground
 * set-up compares them, and the creature must exist before its framing is read.
 */
#include "level/manager.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "economy/PlayerSelManager.hpp"
#include "level/CameraFraming.hpp"
#include "level/GameManager.hpp"
#include "platform/Log.hpp"
#include "platform/Reflection.hpp"
#include "platform/Time.hpp"
#include "platform/Prefs.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputBindings.hpp"
#include "state/SavedKeys.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/Terrain.hpp"

namespace wr {

namespace {
// Heading of the object's forward axis about the vertical: +Z gives 0 and +X gives 90, the same
// sense as vx.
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
  WR_CLASS(manager)
      .WR_FIELD(UseManager)
      .WR_FIELD(ShowFPS)
      .WR_FIELD(InvertYAxis)
      .WR_FIELD(sensivity)
      .WR_FIELD(UseRaycast)
      .WR_FIELD(walkableLayer)
      .WR_FIELD(treeLayer)
      .WR_FIELD(creaturesList)
      .WR_FIELD(selected)
      .WR_FIELD(CameraMode)
      .WR_FIELD(spawnedcreature)
      .WR_FIELD(vx)
      .WR_FIELD(vy)
      .WR_FIELD(vz)
      .WR_FIELD(aimHeight)
      .WR_FIELD(followDistance)
      .WR_FIELD(minDistance)
      .WR_FIELD(maxDistance)
      .WR_FIELD(fps)
      .WR_OP(SpawnDino)
      .WR_STATIC(Instance);
}

void manager::Start() {
  Instance = this;
  sensivity = keys::ReadLookSensitivity(Prefs::Current());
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
  // With an empty collection or an empty template nothing spawns, creaturesList stays empty and
  // the physics step falls back to free flight.
  if (!CollectionList.empty() && CollectionList[index]) {
    spawnedcreature = CollectionList[index](transform().position(), transform().rotation());
    creaturesList.push_back(spawnedcreature);
  }
  if (UseManager) TakeRootParts();
  // The double remainder brings any index into 0..31 before the shift, negatives included: 8 gives
  // mask 256, -1 gives bit 31.
  walkableLayer = 1 << (((walkableLayer % 32) + 32) % 32);
  treeLayer = 1 << (((treeLayer % 32) + 32) % 32);
  SetUpGround();
  TakeFraming();
  if (selected >= 0 && selected < static_cast<int>(creaturesList.size()) && creaturesList[selected])
    vx = YawDegrees(*creaturesList[selected]);
}

void manager::TakeFraming() {
  if (const CameraFraming* f = spawnedcreature ? spawnedcreature->GetComponent<CameraFraming>() : nullptr) {
    vz = f->distance;
    aimHeight = f->aimHeight;
    minDistance = f->minDistance;
    maxDistance = f->maxDistance;
  }
  // The limits are widened to include vz, so a framing outside them still starts at its own
  // distance: vz 2 with minDistance 3 gives 2.
  followDistance = std::clamp(vz, std::min(minDistance, vz), std::max(maxDistance, vz));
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
  if (!UseManager) return;
  look_.Gather();
  PointerLockKey();
  Zoom();
  ApplyShake();
  if (!ShowFPS) return;
  frame += 1;
  timer += Time::deltaTime();
  if (timer > 1) {
    fps = frame;
    frame = 0;
    timer = 0;
  }
}

}  // namespace wr

namespace wr {

// Escape hands the mouse to the camera and back. A paused game gives the pointer back, so the
// pause panel's buttons can be clicked; so does the camera going away (results, a new scene).
void manager::PointerLockKey() {
  if (Input::GetKeyDown(keys::kEscape)) Input::SetPointerLocked(!Input::pointerLocked());
  // Comes after the toggle, so an Escape press during a pause cannot leave the pointer locked.
  if (Time::timeScale() <= 0.0f && Input::pointerLocked()) Input::SetPointerLocked(false);
}

void manager::OnDisable() {
  Input::SetPointerLocked(false);
  // Drops look that was gathered but not yet spent, so the view does not jump when the camera
  // comes back.
  look_.Clear();
  shake = 0;
  // With shake at 0 the new offset is zero, which takes the last displacement back out of the
  // local position.
  ApplyShake();
}

// The wheel and a pinch zoom smoothly (each wheel notch about 14%); a click of the right stick
// steps near, at rest, far and back to rest.
void manager::Zoom() {
  if (Time::timeScale() <= 0.0f) return;
  const float lo = std::min(minDistance, vz), hi = std::max(maxDistance, vz);
  const float wheel = Input::GetAxisMotion(Input::kMouseScrollWheel);
  // The exponential makes equal motions in and out cancel within the limits: 0.1 takes 25 m to
  // about 21.5, and -0.1 takes it back.
  if (wheel != 0.0f) followDistance *= std::exp(-1.5f * wheel);
  if (Input::GetKeyDown("Gamepad RightStick")) {
    // The 5% band counts small wheel offsets as being at rest: with vz 25, above 26.25 returns to
    // 25, below 23.75 goes to hi, and anything between goes to lo.
    if (followDistance > vz * 1.05f) followDistance = vz;
    else if (followDistance < vz * 0.95f) followDistance = hi;
    else followDistance = lo;
  }
  followDistance = std::clamp(followDistance, lo, hi);
}

void manager::Shake(float strength) { shake = std::clamp(std::max(shake, strength), 0.0f, 1.0f); }

// The shake moves the camera inside its rig, so the follow law never sees it.
void manager::ApplyShake() {
  constexpr float kLargest = 0.12f;  // metres at full strength
  shake = std::max(0.0f, shake - Time::deltaTime() * 3.0f);
  // Squaring lets the shake die away softly: at 0.5 the amplitude is 0.03 m, a quarter of the
  // largest.
  const float a = kLargest * shake * shake;
  const float t = Time::time() * 60.0f;
  const glm::vec3 offset = a * glm::vec3(std::sin(t * 1.3f), std::sin(t * 1.7f + 1.0f), 0.0f);
  // Adds only the change since the last offset, so shakes do not pile up and the camera's own
  // local position is kept.
  transform().SetLocalPosition(transform().localPosition() + (offset - shakeOffset_));
  shakeOffset_ = offset;
}

}  // namespace wr
