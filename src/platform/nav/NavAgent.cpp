#include "platform/nav/NavAgent.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/nav/NavWorld.hpp"
#include "platform/nav/NavigationSystem.hpp"
#include "platform/Reflection.hpp"

namespace wr {

namespace {

// Moves shorter than this (metres, across the ground) made by something else slide the agent
// over the surface and keep its path; longer ones are teleports.
constexpr float kNudgeDistance = 1.0f;
// Slower than this (metres per second) an agent does not turn to face its way.
constexpr float kTurnSpeed = 0.1f;
// A heading this close to the way it walks (the sine of the angle left, about 0.01 degrees)
// is left as it is.
constexpr float kFacingSlack = 2e-4f;

std::string Vec(const glm::vec3& v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
  return buf;
}

std::string Metres(float m) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g m", m);
  return buf;
}

bool MovedAcross(const glm::vec3& a, const glm::vec3& b) { return a.x != b.x || a.z != b.z; }

}  // namespace

NavAgent::~NavAgent() {
  if (world_ && id_ >= 0) world_->crowd().RemoveAgent(id_);
  if (NavigationSystem* s = NavigationSystem::Current()) s->Leave(*this);
}

void NavAgent::Describe() {
  WR_CLASS(NavAgent)
      .WR_FIELD(speed)
      .WR_FIELD(acceleration)
      .WR_FIELD(angularSpeed)
      .WR_FIELD(stoppingDistance)
      .WR_FIELD(radius)
      .WR_FIELD(height)
      .WR_FIELD(isStopped)
      .WR_FIELD(updateRotation)
      .WR_FIELD(lowDetail)
      .WR_FIELD(lowestDetail)
      .WR_OP(ResetPath);
}

// ---- lifecycle ----

void NavAgent::OnEnable() {
  logged_ = false;
  if (NavigationSystem* s = NavigationSystem::Current()) {
    s->Join(*this);
  } else {
    Log::Write("NavAgent on '" + gameObject().Path() + "': there is no navigation service; it stays where it is");
    logged_ = true;
  }
}

void NavAgent::OnDisable() {
  if (world_ && id_ >= 0) world_->crowd().RemoveAgent(id_);
  world_ = nullptr;
  id_ = -1;
  if (NavigationSystem* s = NavigationSystem::Current()) s->Leave(*this);
}

void NavAgent::Place(NavWorld& world) {
  world_ = &world;
  NavCrowd& crowd = world.crowd();
  const glm::vec3 at = transform().position();
  written_ = at;
  const glm::vec3 reach = world.settings().crowd.placementExtents;
  if (!world.mesh().FindNearestPoint(at, reach)) {
    LogUnplaced("nothing walkable within " + Metres(reach.x) + " across or " + Metres(reach.y) + " up or down");
    return;
  }
  NavStatus why;
  id_ = crowd.AddAgent(at, radius, height, speed, acceleration, &why);
  if (id_ < 0) {
    if (!logged_)
      Log::Write("NavAgent on '" + gameObject().Path() + "' cannot join the navmesh: " + why.message +
                 "; it stays where it is");
    logged_ = true;
    return;
  }
  logged_ = false;
  pushedSpeed_ = speed;
  pushedAccel_ = acceleration;
  pushedRadius_ = radius;
  pushedHeight_ = height;
  pushedStop_ = -1.0f;
  pushedStopped_ = false;
  pushedDetail_ = NavDetail::kNear;
  PushSettings();
  transform().SetPosition(world.StandingPoint(crowd.Position(id_)));
  written_ = transform().position();
  lastOnMesh_ = glm::vec3(std::numeric_limits<float>::quiet_NaN());
  if (wanted_) {
    const glm::vec3 target = *wanted_;
    wanted_.reset();
    SetDestination(target);
  }
}

void NavAgent::Detach() {
  world_ = nullptr;
  id_ = -1;
}

void NavAgent::NoWorld() {
  if (logged_) return;
  Log::Write("NavAgent on '" + gameObject().Path() + "': this scene has no navmesh; it stays where it is");
  logged_ = true;
}

void NavAgent::LogUnplaced(const std::string& why) {
  if (logged_) return;
  Log::Write("NavAgent on '" + gameObject().Path() + "' at " + Vec(transform().position()) +
             " is not on the navmesh: " + why + "; it stays where it is until it is moved onto the mesh");
  logged_ = true;
}

// ---- the step ----

void NavAgent::BeforeStep() {
  if (!world_) return;
  const glm::vec3 now = transform().position();
  seen_ = now;
  if (id_ < 0) {
    if (MovedAcross(now, written_)) Place(*world_);  // moved: try again from there
    return;
  }
  NavCrowd& crowd = world_->crowd();
  if (MovedAcross(now, written_)) {
    const float across = glm::length(glm::vec2(now.x - written_.x, now.z - written_.z));
    if (across <= kNudgeDistance) {
      crowd.Nudge(id_, now);
    } else if (!crowd.Teleport(id_, now)) {
      crowd.RemoveAgent(id_);
      id_ = -1;
      written_ = now;
      logged_ = false;
      const glm::vec3 reach = world_->settings().crowd.placementExtents;
      LogUnplaced("it was moved where nothing walkable is within " + Metres(reach.x) + " across or " +
                  Metres(reach.y) + " up or down");
      return;
    }
  }
  PushSettings();
}

void NavAgent::PushSettings() {
  NavCrowd& crowd = world_->crowd();
  if (speed != pushedSpeed_) crowd.SetSpeed(id_, pushedSpeed_ = speed);
  if (acceleration != pushedAccel_) crowd.SetAcceleration(id_, pushedAccel_ = acceleration);
  if (stoppingDistance != pushedStop_) crowd.SetStoppingDistance(id_, pushedStop_ = stoppingDistance);
  if (radius != pushedRadius_ || height != pushedHeight_) {
    pushedRadius_ = radius;
    pushedHeight_ = height;
    crowd.SetSize(id_, radius, height);
  }
  const NavDetail detail = lowestDetail ? NavDetail::kVeryFar : lowDetail ? NavDetail::kFar : NavDetail::kNear;
  if (detail != pushedDetail_) crowd.SetDetail(id_, pushedDetail_ = detail);
  if (isStopped != pushedStopped_) {
    pushedStopped_ = isStopped;
    if (isStopped)
      crowd.Stop(id_);
    else
      crowd.Resume(id_);
  }
}

void NavAgent::AfterStep(float dt) {
  if (!world_ || id_ < 0) return;
  const NavCrowd& crowd = world_->crowd();
  // An agent the crowd left out of the update kept its place and velocity: unless something
  // else moved it, or it is still turning to face its way (a far walker between its moves
  // turns every step, which keeps its body awake rather than waking it on each move), its pose
  // is the one written.
  const glm::vec3 v = crowd.Velocity(id_);
  const bool turning = updateRotation && v.x * v.x + v.z * v.z >= kTurnSpeed * kTurnSpeed;
  if (!turning && crowd.LastMove(id_) == 0.0f && seen_ == written_) return;
  Transform& t = transform();
  // The turn is worked out from the pose as it stands, before the move makes it stale, so the
  // pose is worked out again only once, by whoever reads it next.
  const std::optional<glm::quat> turned = turning ? TurnTowards(v, dt) : std::nullopt;
  // A far or resting agent stands still between its moves: its ground point is still the one
  // written. Nothing moves the object between BeforeStep and here but the crowd.
  const glm::vec3 onMesh = crowd.Position(id_);
  if (onMesh != lastOnMesh_ || seen_ != written_) {
    const glm::vec3 standing = world_->StandingPoint(onMesh);
    if (turned)
      t.SetPositionAndRotation(standing, *turned);
    else
      t.SetPosition(standing);
    // Under a parent the world position read back may differ from the one asked for by a
    // rounding; at the root it is the same.
    written_ = t.parent() ? t.position() : standing;
    lastOnMesh_ = onMesh;
  } else if (turned) {
    t.SetRotation(*turned);
  }
}

std::optional<glm::quat> NavAgent::TurnTowards(const glm::vec3& v, float dt) {
  const float vv = v.x * v.x + v.z * v.z;
  if (vv < kTurnSpeed * kTurnSpeed) return std::nullopt;
  const glm::quat facing = transform().rotation();
  const glm::vec3 f = facing * glm::vec3(0.0f, 0.0f, 1.0f);
  const float ff = f.x * f.x + f.z * f.z;
  if (ff < 1e-8f) return std::nullopt;
  // The turn about +y from the facing to the velocity, as its cosine and sine: no angles
  // needed, since the rotation is built from its half-angle below.
  const float inv = 1.0f / std::sqrt(vv * ff);
  const float c = (v.x * f.x + v.z * f.z) * inv;
  const float s = (v.x * f.z - v.z * f.x) * inv;
  // Already facing its way (a straight walk): writing the same rotation again would only
  // mark the object's pose stale.
  if (c > 0.0f && std::fabs(s) < kFacingSlack) return std::nullopt;
  if (angularSpeed != turnSpeedFor_ || dt != turnStepFor_) {
    turnSpeedFor_ = angularSpeed;
    turnStepFor_ = dt;
    const float most = std::max(glm::radians(angularSpeed) * dt, 0.0f);
    // Half a turn or more a step reaches any heading at once.
    mostCos_ = most >= glm::pi<float>() ? -2.0f : std::cos(most);
    halfMostCos_ = std::cos(0.5f * most);
    halfMostSin_ = std::sin(0.5f * most);
  }
  float w, y;  // the turn's quaternion about +y: (w, 0, y, 0)
  if (c >= mostCos_) {
    // Within this step's reach: face the velocity exactly. cos(a/2), sin(a/2) are along
    // (1 + cos a, sin a); half a turn round (c = -1) has no such direction.
    const float len = std::sqrt((1.0f + c) * (1.0f + c) + s * s);
    if (len < 1e-6f) {
      w = 0.0f;
      y = 1.0f;
    } else {
      w = (1.0f + c) / len;
      y = s / len;
    }
  } else {
    w = halfMostCos_;
    y = s < 0.0f ? -halfMostSin_ : halfMostSin_;
  }
  return glm::quat(w, 0.0f, y, 0.0f) * facing;
}

// ---- what the game calls ----

bool NavAgent::SetDestination(const glm::vec3& target) {
  if (!world_ || id_ < 0) {
    wanted_ = target;
    destination_ = target;
    return false;
  }
  NavCrowd& crowd = world_->crowd();
  PushSettings();
  if (!crowd.SetDestination(id_, target)) return false;
  if (std::optional<glm::vec3> d = crowd.Destination(id_)) destination_ = *d;
  return true;
}

void NavAgent::ResetPath() {
  wanted_.reset();
  if (world_ && id_ >= 0) world_->crowd().ResetPath(id_);
}

bool NavAgent::Warp(const glm::vec3& position) {
  if (!world_) return false;
  if (id_ < 0) {
    const glm::vec3 before = transform().position();
    transform().SetPosition(position);
    Place(*world_);
    if (id_ >= 0) return true;
    transform().SetPosition(before);
    written_ = transform().position();
    lastOnMesh_ = glm::vec3(std::numeric_limits<float>::quiet_NaN());
    return false;
  }
  NavCrowd& crowd = world_->crowd();
  if (!crowd.Teleport(id_, position)) return false;
  transform().SetPosition(world_->StandingPoint(crowd.Position(id_)));
  written_ = transform().position();
  lastOnMesh_ = glm::vec3(std::numeric_limits<float>::quiet_NaN());
  return true;
}

glm::vec3 NavAgent::velocity() const {
  return world_ && id_ >= 0 ? world_->crowd().Velocity(id_) : glm::vec3(0.0f);
}

float NavAgent::remainingDistance() const {
  return world_ && id_ >= 0 ? world_->crowd().RemainingDistance(id_) : 0.0f;
}

bool NavAgent::hasPath() const { return world_ && id_ >= 0 && world_->crowd().HasPath(id_); }
bool NavAgent::pathPending() const { return world_ && id_ >= 0 && world_->crowd().PathPending(id_); }
bool NavAgent::pathPartial() const { return world_ && id_ >= 0 && world_->crowd().PathPartial(id_); }

}  // namespace wr
