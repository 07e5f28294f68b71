#include "creature/CreatureLocomotion.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "creature/BlendTreeController.hpp"
#include "level/GameUIManager.hpp"
#include "level/manager.hpp"
#include "platform/Reflection.hpp"
#include "platform/Time.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/Terrain.hpp"
#include "platform/render/Camera.hpp"

namespace wr {

namespace {

constexpr float kPaidRunStick = 0.6f;    // the controller pays stamina beyond this forward stick
constexpr float kTrotGait = 0.36f;   // "vertical" of the trot clip; the most an unpaid stick gets
constexpr float kGaitRate = 2.5f;    // gait units per second the blend moves by
constexpr float kTurnEase = 6.0f;    // per second: turning slows as the heading closes in
constexpr float kFloatPull = 8.0f;   // per second: how fast a walker a little above the ground settles
constexpr glm::vec3 kUp{0, 1, 0};

float YawOf(const glm::vec3& f) { return glm::degrees(std::atan2(f.x, f.z)); }

float WrapDegrees(float a) {
  a = std::fmod(a + 180.0f, 360.0f);
  if (a < 0) a += 360.0f;
  return a - 180.0f;
}

float Approach(float value, float target, float step) {
  if (value < target) return std::min(value + step, target);
  return std::max(value - step, target);
}

glm::vec3 Flat(const glm::vec3& v) {
  const glm::vec3 f{v.x, 0, v.z};
  const float len = glm::length(f);
  return len > 1e-4f ? f / len : glm::vec3(0.0f);
}

// Rise of the ground per metre travelled along `dir` (a horizontal unit vector).
float Gradient(const glm::vec3& normal, const glm::vec3& dir) {
  return normal.y > 1e-3f ? -(normal.x * dir.x + normal.z * dir.z) / normal.y : 0.0f;
}

}  // namespace

void CreatureLocomotion::Describe() {
  WR_CLASS(CreatureLocomotion)
      .WR_FIELD(withersHeight)
      .WR_FIELD(posture)
      .WR_FIELD(autonomous)
      .WR_FIELD(onGround)
      .WR_FIELD(groundClearance)
      .WR_FIELD(travelled)
      .WR_OP(FlyButton);
}

void CreatureLocomotion::Awake() {
  controller_ = gameObject().GetComponent<BlendTreeController>();
  body_ = gameObject().GetComponent<Rigidbody>();
  animator_ = gameObject().GetComponent<Animator>();
  if (const auto* capsule = gameObject().GetComponent<CapsuleCollider>())
    halfLength_ = capsule->direction() == 2 ? std::max(0.0f, capsule->height() * 0.5f - capsule->radius()) : 0.0f;
  if (controller_) controller_->withersHeight = withersHeight;
}

void CreatureLocomotion::OnEnable() { HoldStill(); }

bool CreatureLocomotion::TakesPlayerInput() const {
  const manager* spawner = manager::Instance.get();
  if (!spawner || !spawner->UseManager || spawner->CameraMode == 0) return false;
  const int i = spawner->selected;
  if (i < 0 || i >= static_cast<int>(spawner->creaturesList.size())) return false;
  return spawner->creaturesList[static_cast<std::size_t>(i)].get() == &gameObject();
}

bool CreatureLocomotion::Held() const {
  if (!controller_) return false;
  return controller_->ClawAttacked || controller_->FireAttacked || controller_->_isDead;
}

// ---- every frame: intent, heading, animator, posture ----

void CreatureLocomotion::Update() {
  if (Held()) {
    HoldStill();
    return;
  }
  const float dt = Time::deltaTime();
  intent_ = ReadIntent();
  Steer(intent_, dt);
  WriteAnimator(dt);
  Pose(dt);
}

CreatureLocomotion::Intent CreatureLocomotion::ReadIntent() const {
  Intent in;
  if (autonomous) {
    // A walk whose heading turns a radian every 50 m travelled: a wide circle, never stuck.
    const float heading = travelled * 0.02f;
    in.direction = {std::sin(heading), 0.0f, std::cos(heading)};
    in.stick = 0.35f;
    return in;
  }
  if (!TakesPlayerInput() || !GameUIManager::MaySteer()) return in;
  const float h = Input::GetAxis(Input::kHorizontal);
  const float v = Input::GetAxis(Input::kVertical);
  in.stick = std::min(1.0f, std::sqrt(h * h + v * v));
  if (in.stick > settings.deadZone) {
    const glm::vec3 forward = ViewForward();
    const glm::vec3 right{forward.z, 0, -forward.x};
    in.direction = Flat(forward * v + right * h);
  } else {
    in.stick = 0;
  }
  auto anyHeld = [](const std::array<std::string, 3>& keys) {
    return std::any_of(keys.begin(), keys.end(), [](const std::string& k) { return !k.empty() && Input::GetKey(k); });
  };
  in.climb = anyHeld(settings.keys.climb) ? 1 : (anyHeld(settings.keys.descend) ? -1 : 0);
  return in;
}

// Without a camera the creature steers by its own heading: up goes ahead, the sides turn.
glm::vec3 CreatureLocomotion::ViewForward() const {
  if (const Camera* cam = Camera::main()) {
    const glm::quat r = cam->transform().rotation();
    glm::vec3 f = Flat(r * glm::vec3(0, 0, 1));
    if (f == glm::vec3(0.0f)) f = Flat(r * kUp);  // looking straight down: the screen's top is ahead
    if (f != glm::vec3(0.0f)) return f;
  }
  const glm::vec3 own = Flat(transform().forward());
  return own == glm::vec3(0.0f) ? glm::vec3(0, 0, 1) : own;
}

float CreatureLocomotion::WantedGait(const Intent& in) const {
  if (in.direction == glm::vec3(0.0f)) return 0.0f;
  if (controller_ && controller_->useStamina && controller_->CanRun) return 1.0f;
  const float share = std::clamp((in.stick - settings.deadZone) / (kPaidRunStick - settings.deadZone), 0.0f, 1.0f);
  return kTrotGait * share;
}

float CreatureLocomotion::GaitSpeed(float gait) const {
  if (gait <= kTrotGait) return glm::mix(settings.walkSpeed, settings.trotSpeed, gait / kTrotGait);
  return glm::mix(settings.trotSpeed, settings.runSpeed, (gait - kTrotGait) / (1.0f - kTrotGait));
}

void CreatureLocomotion::Steer(const Intent& in, float dt) {
  gait_ = Approach(gait_, WantedGait(in), kGaitRate * dt);
  const float maxRate = levitating() ? settings.flight.turnRate : settings.turnRate;
  const glm::vec3 heading = Flat(transform().forward());
  const float yaw = heading == glm::vec3(0.0f) ? 0.0f : YawOf(heading);
  float diff = 0.0f;
  if (in.direction != glm::vec3(0.0f)) diff = WrapDegrees(YawOf(in.direction) - yaw);
  yawRate_ = std::clamp(diff * kTurnEase, -maxRate, maxRate);
  // Upright about the world's vertical: any lean or look-at pitch lives on the posture only.
  transform().SetRotation(glm::angleAxis(glm::radians(yaw + yawRate_ * dt), kUp));
}

void CreatureLocomotion::WriteAnimator(float dt) {
  if (!animator_) return;
  const bool moving = intent_.direction != glm::vec3(0.0f) || speed_ > 0.1f;
  const float maxRate = levitating() ? settings.flight.turnRate : settings.turnRate;
  animator_->SetInteger("Move", moving ? (gait_ > kTrotGait ? 2 : 1) : 0);
  animator_->SetFloat("Turn", maxRate > 0 ? yawRate_ / maxRate : 0.0f);
  animator_->SetFloat("vertical", gait_);
  float pitch = 0.0f;  // nose-down degrees
  if (levitating()) {
    pitch = -glm::degrees(std::atan2(verticalSpeed_, std::max(speed_, 2.0f)));
  } else {
    pitch = -glm::degrees(std::atan(Gradient(groundNormal_, Flat(transform().forward()))));
  }
  const float current = animator_->GetFloat("Pitch");
  animator_->SetFloat("Pitch", glm::mix(current, pitch / 90.0f, 1.0f - std::exp(-8.0f * dt)));
  // The walking clips are paced for their gait: play them slower while the body lags behind.
  const float paced = GaitSpeed(gait_);
  const bool inStride = animator_->currentStateName() == "Locomotion";
  animator_->speed = inStride && moving && paced > 0 ? std::clamp(speed_ / paced, 0.3f, 1.0f) : 1.0f;
}

void CreatureLocomotion::Pose(float dt) {
  if (!posture) return;
  glm::quat target{1, 0, 0, 0};
  if (levitating()) {
    const float pitch = -std::atan2(verticalSpeed_, std::max(speed_, 2.0f));
    const float turn = settings.flight.turnRate > 0 ? yawRate_ / settings.flight.turnRate : 0.0f;
    const float roll = -glm::radians(settings.flight.bankAngle) * turn;
    target = glm::angleAxis(pitch, glm::vec3(1, 0, 0)) * glm::angleAxis(roll, glm::vec3(0, 0, 1));
  } else if (onGround) {
    const glm::vec3 local = glm::inverse(transform().rotation()) * groundNormal_;
    const float angle = std::acos(std::clamp(glm::dot(local, kUp), -1.0f, 1.0f));
    const float limit = glm::radians(settings.maxTilt);
    target = glm::rotation(kUp, local);
    if (angle > limit && angle > 1e-4f) target = glm::slerp(glm::quat(1, 0, 0, 0), target, limit / angle);
  }
  lean_ = glm::slerp(lean_, target, 1.0f - std::exp(-settings.tiltRate * dt));
  posture->transform().SetLocalRotation(lean_);
}

void CreatureLocomotion::HoldStill() {
  intent_ = {};
  speed_ = 0.0f;
  yawRate_ = 0.0f;
  if (animator_) animator_->speed = 1.0f;
}

// ---- every physics step: the body follows the intent ----

void CreatureLocomotion::FixedUpdate() {
  if (!body_) return;
  const float dt = Time::deltaTime();
  SenseGround();
  travelled += glm::dot(body_->velocity, Flat(transform().forward())) * dt;
  if (levitating()) {
    FlightStep(dt);
    return;
  }
  const glm::vec3 heading = Flat(transform().forward());
  float wanted = 0.0f;
  if (intent_.direction != glm::vec3(0.0f)) {
    // Facing away from where it wants to go, it turns nearly on the spot instead of arcing wide.
    const float diff = glm::radians(std::abs(WrapDegrees(YawOf(intent_.direction) - YawOf(heading))));
    wanted = GaitSpeed(gait_) * std::max(0.2f, std::cos(std::min(diff, glm::half_pi<float>())));
  }
  const float rate = wanted > speed_ ? settings.acceleration : settings.deceleration;
  speed_ = Approach(speed_, wanted, rate * dt);
  body_->velocity.x = heading.x * speed_;
  body_->velocity.z = heading.z * speed_;
  const bool walker = !(controller_ && controller_->IsFlying);
  if (onGround && walker) {
    GroundStep(dt);
  } else {
    AirStep(dt);
  }
}

// The ground below the body: the highest of the points under its middle and both ends, so a
// body lying along a slope rests on it at altitude 0.
void CreatureLocomotion::SenseGround() {
  const glm::vec3 pos = body_->position();
  const glm::vec3 heading = Flat(transform().forward());
  float best = -1e30f;
  bool found = false;
  glm::vec3 normal = kUp;
  for (float s : {0.0f, halfLength_, -halfLength_}) {
    float h = 0;
    // Only the first point with ground gives the normal (the middle's, when it has ground).
    if (!GroundBelow(pos + heading * s, h, found ? nullptr : &normal)) continue;
    found = true;
    best = std::max(best, h);
  }
  if (!found) {
    onGround = false;
    groundClearance = 1e30f;
    return;
  }
  groundNormal_ = normal;
  groundClearance = pos.y - best;
  const glm::vec3 planar{body_->velocity.x, 0, body_->velocity.z};
  const float slopeRise = glm::length(planar) > 1e-4f ? Gradient(normal, Flat(planar)) * glm::length(planar) : 0.0f;
  // A jump holds the body off the ground until it comes down again; the solver's small lifts
  // on a slope do not count as leaving it.
  if (leaping_ && body_->velocity.y <= slopeRise && groundClearance <= settings.groundSnap) leaping_ = false;
  if (body_->pendingForce(ForceMode::Force).y > 0) leaping_ = true;
  onGround = groundClearance <= settings.groundSnap && !leaping_;
}

bool CreatureLocomotion::GroundBelow(const glm::vec3& from, float& height, glm::vec3* normal) const {
  const manager* spawner = manager::Instance.get();
  const bool byRay = spawner ? spawner->UseRaycast : false;
  if (!byRay) {
    if (Ref<Terrain> t = Terrain::activeTerrain(); t && t->hasGround()) {
      height = t->WorldHeight(from.x, from.z);
      if (normal) *normal = t->Normal(from.x, from.z);
      return true;
    }
  }
  const int mask = spawner && spawner->UseRaycast ? spawner->walkableLayer : kAllLayers;
  const glm::vec3 origin = from + glm::vec3(0, 2.0f + withersHeight, 0);
  for (const RaycastHit& hit :
       Physics::RaycastAll(origin, -kUp, 200.0f, mask, QueryTriggers::Ignore)) {
    if (hit.collider && hit.collider->attachedRigidbody() == body_) continue;  // our own shape
    height = hit.point.y;
    if (normal) *normal = hit.normal;
    return true;
  }
  return false;
}

// On foot: the body glides along the slope instead of bumping up it or hopping down it, and a
// push into the ground (not down: along the normal) keeps it there without sliding off.
void CreatureLocomotion::GroundStep(float) {
  body_->useGravity = false;
  const glm::vec3 planar{body_->velocity.x, 0, body_->velocity.z};
  const float len = glm::length(planar);
  const float rise = len > 1e-4f ? Gradient(groundNormal_, planar / len) * len : 0.0f;
  body_->velocity.y = rise - std::clamp(groundClearance, 0.0f, settings.groundSnap) * kFloatPull;
  body_->AddForce(-groundNormal_ * body_->mass * settings.holdAcceleration, ForceMode::Force);
}

void CreatureLocomotion::AirStep(float) { body_->useGravity = true; }

}  // namespace wr
