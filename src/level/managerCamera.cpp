// The spawner's play camera and its test facilities: follow, look-at and free flight, moved by
// forces on the camera rig's body every physics step, and the desktop keys.

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "creature/BlendTreeController.hpp"
#include "creature/CreatureLocomotion.hpp"
#include "level/manager.hpp"
#include "platform/Engine.hpp"
#include "platform/Time.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/Terrain.hpp"

namespace wr {

namespace {

constexpr float kFollowPull = 128.0f;  // force per metre off the follow point
constexpr float kTurnShare = 0.1f;     // of the way to the wanted rotation, per step
constexpr float kClearance = 0.4f;     // metres kept between the camera and what would hide the creature
constexpr float kClosest = 1.0f;       // metres: the camera never comes nearer the aim point than this

glm::quat YawPitch(float yawDeg, float pitchDeg) {
  return glm::angleAxis(glm::radians(yawDeg), glm::vec3(0, 1, 0)) *
         glm::angleAxis(glm::radians(pitchDeg), glm::vec3(1, 0, 0));
}

GameObject& TopmostOf(GameObject& o) {
  GameObject* r = &o;
  while (r->parent()) r = r->parent();
  return *r;
}

// The creature's height at the withers, as its controller knows it.
float WithersHeight(const GameObject& creature) {
  if (auto* controller = creature.GetComponent<BlendTreeController>()) return controller->withersHeight;
  return 1.0f;
}

}  // namespace

GameObject* manager::SelectedCreature() {
  if (creaturesList.empty() || selected < 0 || selected >= static_cast<int>(creaturesList.size())) return nullptr;
  GameObject* c = creaturesList[static_cast<std::size_t>(selected)].get();
  return c && c->activeInHierarchy() ? c : nullptr;
}

void manager::FixedUpdate() {
  if (!UseManager) return;
  look_.Gather();
  GameObject* creature = SelectedCreature();
  if (!creature) CameraMode = 0;
  if (creature) DesktopKeys();
  GameObject& root = TopmostOf(gameObject());
  KeepAboveGround(root);
  switch (CameraMode) {
    case 2:
      if (creature) LookAtCreature(root, *creature);
      break;
    case 1:
      if (creature) Follow(root, *creature);
      break;
    case 0:
      FreeFlight();
      break;
    default:
      CameraMode = 0;
  }
}

void manager::DesktopKeys() {
  const int n = static_cast<int>(creaturesList.size());
  if (Input::GetKeyDown("X")) selected = (selected - 1 + n) % n;
  if (Input::GetKeyDown("Y")) selected = (selected + 1) % n;
  if (Input::GetKeyDown("C")) CameraMode = (CameraMode + 1) % 3;
  if (Input::GetKeyDown("I"))
    if (auto* locomotion = SelectedCreature() ? SelectedCreature()->GetComponent<CreatureLocomotion>() : nullptr)
      locomotion->autonomous = !locomotion->autonomous;
}

void manager::KeepAboveGround(GameObject& root) {
  if (!terrain) return;
  const glm::vec3 p = root.transform().position();
  const float ground = terrain->WorldHeight(p.x, p.z);
  if (ground > p.y - 1) {
    if (body) body->velocity.y = 0;
    root.transform().SetPosition({p.x, ground + 1, p.z});
  }
}

glm::vec3 manager::AimPoint(const GameObject& creature) const {
  const float up = aimHeight >= 0 ? aimHeight : 1.5f * WithersHeight(creature);
  return creature.transform().position() + glm::vec3(0, up, 0);
}

float manager::ClearDistance(const glm::vec3& aim, const glm::vec3& back, float wanted) const {
  RaycastHit hit;
  if (!Physics::Raycast(aim, back, wanted + kClearance, hit, walkableLayer | treeLayer, QueryTriggers::Ignore))
    return wanted;
  return std::clamp(hit.distance - kClearance, kClosest, wanted);
}

// The rig lags behind its follow point, so a wall that comes between it and the creature would
// be seen from behind for a few steps: the rig is put on the near side at once.
void manager::KeepInView(GameObject& root, const glm::vec3& aim) {
  const glm::vec3 away = root.transform().position() - aim;
  const float now = glm::length(away);
  if (now < 1e-3f) return;
  const float clear = ClearDistance(aim, away / now, now);
  if (clear >= now - 1e-3f) return;
  root.transform().SetPosition(aim + away / now * clear);
  if (body) body->velocity = glm::vec3(0.0f);
}

void manager::TurnToward(const glm::quat& wanted) {
  transform().SetRotation(glm::slerp(transform().rotation(), wanted, kTurnShare));
}

void manager::LookAtCreature(GameObject& root, const GameObject& creature) {
  if (playerCollider) playerCollider->SetTrigger(true);
  look_.Clear();  // this mode takes no look: none may wait for the next follow
  const glm::vec3 from = root.transform().position();
  const glm::vec3 to = AimPoint(creature);
  if (glm::length(to - from) < 1e-4f) return;
  const glm::vec3 dir = glm::normalize(to - from);
  TurnToward(glm::quatLookAtLH(dir, glm::vec3(0, 1, 0)));
}

void manager::VerticalLook(float lookY) {
  vy += lookY * sensivity * (InvertYAxis ? -1.0f : 1.0f);
  vy = std::clamp(vy, 20.0f, 30.0f);
}

void manager::Follow(GameObject& root, const GameObject& creature) {
  if (playerCollider) playerCollider->SetTrigger(true);
  if (body) {
    body->mass = 1;
    body->drag = 10;
  }
  // Whatever was gathered since the last step, once: the turn is the same at any frame rate.
  const glm::vec2 look = look_.Take();
  vx += look.x * sensivity;
  VerticalLook(look.y);
  TurnToward(YawPitch(vx, vy));
  const glm::vec3 forward = transform().rotation() * glm::vec3(0, 0, 1);
  const glm::vec3 aim = AimPoint(creature);
  // The follow point is pulled in when terrain or scenery stands between it and the creature.
  const float distance = ClearDistance(aim, -forward, followDistance);
  const glm::vec3 offset = aim - root.transform().position() - distance * forward;
  if (body) body->AddForce(kFollowPull * offset);
  KeepInView(root, aim);
}

void manager::FreeFlight() {
  ExempleFire();
  if (playerCollider) playerCollider->SetTrigger(false);
  WindSound();
  if (body) {
    body->mass = Input::GetKey("Left Shift") ? 0.025f : 0.1f;
    body->drag = 1;
  }
  const glm::vec2 look = look_.Take();
  if (Input::pointerLocked() || Input::GetKey("Mouse Middle")) {
    vx += look.x * sensivity;
    vy -= look.y * sensivity * (InvertYAxis ? -1.0f : 1.0f);
    vy = std::clamp(vy, -89.9f, 89.9f);
    TurnToward(YawPitch(vx, vy));
  }
  const float lift = Input::GetKey("Space") ? 1.0f : (Input::GetKey("Left Ctrl") ? -1.0f : 0.0f);
  const glm::vec3 m = transform().rotation() * glm::vec3(Input::GetAxis(Input::kHorizontal), lift,
                                                         Input::GetAxis(Input::kVertical));
  if (body) body->AddForce(m * glm::length(m));
}

}  // namespace wr
