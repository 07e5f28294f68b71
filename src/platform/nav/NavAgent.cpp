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

void NavAgent::Place(NavWorld& world, Step& s) {
  world_ = &world;
  s.inWorld = true;
  s.settled = false;
  NavCrowd& crowd = world.crowd();
  Transform& t = *s.transform;
  const glm::vec3 at = t.position();
  s.written = at;
  Remember(s);
  const glm::vec3 reach = world.settings().crowd.placementExtents;
  if (!world.mesh().FindNearestPoint(at, reach)) {
    LogUnplaced("nothing walkable within " + Metres(reach.x) + " across or " + Metres(reach.y) + " up or down");
    return;
  }
  NavStatus why;
  id_ = s.id = crowd.AddAgent(at, radius, height, speed, acceleration, &why);
  if (id_ < 0) {
    if (!logged_)
      Log::Write("NavAgent on '" + gameObject().Path() + "' cannot join the navmesh: " + why.message +
                 "; it stays where it is");
    logged_ = true;
    return;
  }
  logged_ = false;
  s.fields = Fields{};
  s.fields.speed = speed;
  s.fields.acceleration = acceleration;
  s.fields.radius = radius;
  s.fields.height = height;
  PushSettings(s);
  t.SetPosition(world.StandingPoint(crowd.Position(id_)));
  s.written = t.position();
  Remember(s);
  s.lastOnMesh = glm::vec3(std::numeric_limits<float>::quiet_NaN());
  if (wanted_) {
    const glm::vec3 target = *wanted_;
    wanted_.reset();
    SetDestination(target);
  }
}

void NavAgent::Detach(Step& s) {
  world_ = nullptr;
  s.inWorld = false;
  id_ = s.id = -1;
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

void NavAgent::Remember(Step& s) {
  s.stamp = s.transform->worldStamp();
  s.facing = s.transform->rotation();
}

void NavAgent::BeforeStep(Step& s) {
  s.movedOutside = false;
  // The stamp moves with any write to the pose, so an agent whose transform kept it stands
  // where it was written: its position need not be read.
  const std::uint64_t stamp = s.transform->worldStamp();
  if (stamp != s.stamp) {
    FollowOutsideMove(s, stamp);
    if (s.id < 0) return;
  } else if (s.id < 0) {
    return;
  }
  if (FieldsChanged(s.fields)) PushSettings(s);
}

void NavAgent::FollowOutsideMove(Step& s, std::uint64_t stamp) {
  s.settled = false;  // turned by something else, perhaps
  s.stamp = stamp;
  s.facing = s.transform->rotation();
  const glm::vec3 now = s.transform->position();
  s.movedOutside = now != s.written;
  if (s.id < 0) {
    if (MovedAcross(now, s.written)) Place(*world_, s);  // moved: try again from there
    return;
  }
  if (!MovedAcross(now, s.written)) return;
  NavCrowd& crowd = world_->crowd();
  const float across = glm::length(glm::vec2(now.x - s.written.x, now.z - s.written.z));
  if (across <= kNudgeDistance) {
    crowd.Nudge(id_, now);
  } else if (!crowd.Teleport(id_, now)) {
    crowd.RemoveAgent(id_);
    id_ = s.id = -1;
    s.written = now;
    logged_ = false;
    const glm::vec3 reach = world_->settings().crowd.placementExtents;
    LogUnplaced("it was moved where nothing walkable is within " + Metres(reach.x) + " across or " +
                Metres(reach.y) + " up or down");
  }
}

void NavAgent::PushSettings(Step& s) {
  s.settled = false;
  NavCrowd& crowd = world_->crowd();
  Fields& f = s.fields;
  if (speed != f.speed) crowd.SetSpeed(id_, f.speed = speed);
  if (acceleration != f.acceleration) crowd.SetAcceleration(id_, f.acceleration = acceleration);
  if (stoppingDistance != f.stoppingDistance) crowd.SetStoppingDistance(id_, f.stoppingDistance = stoppingDistance);
  if (radius != f.radius || height != f.height) {
    f.radius = radius;
    f.height = height;
    crowd.SetSize(id_, radius, height);
  }
  const NavDetail detail = Detail();
  if (detail != f.detail) crowd.SetDetail(id_, f.detail = detail);
  if (isStopped != f.isStopped) {
    f.isStopped = isStopped;
    if (isStopped)
      crowd.Stop(id_);
    else
      crowd.Resume(id_);
  }
  f.angularSpeed = angularSpeed;
  f.updateRotation = updateRotation;
}

void NavAgent::AfterStep(Step& s, const NavWorld& world, float dt) {
  const NavCrowd& crowd = world.crowd();
  // An agent the crowd left out of the update kept its place and velocity: unless something
  // else moved it, or it is still turning to face its way (a far walker between its moves
  // turns every step, which keeps its body awake rather than waking it on each move), its pose
  // is the one written.
  const glm::vec3 v = crowd.Velocity(s.id);
  const bool turning = s.fields.updateRotation && v.x * v.x + v.z * v.z >= kTurnSpeed * kTurnSpeed;
  if (!turning && crowd.LastMove(s.id) == 0.0f && !s.movedOutside) {
    s.settled = true;
    return;
  }
  Transform& t = *s.transform;
  // The turn starts from the rotation the transform has kept since the slot last looked (its
  // stamp has not moved), so the transform is touched only to be written.
  const std::optional<glm::quat> turned = turning ? TurnTowards(s, v, dt) : std::nullopt;
  // A far or resting agent stands still between its moves: its ground point is still the one
  // written. Nothing moves the object between BeforeStep and here but the crowd.
  const glm::vec3 onMesh = crowd.Position(s.id);
  bool wrote = true;
  if (onMesh != s.lastOnMesh || s.movedOutside) {
    const glm::vec3 standing = world.StandingPoint(onMesh);
    if (turned)
      t.SetPositionAndRotation(standing, *turned);
    else
      t.SetPosition(standing);
    // Under a parent the world position read back may differ from the one asked for by a
    // rounding; at the root it is the same.
    s.written = t.parent() ? t.position() : standing;
    s.lastOnMesh = onMesh;
  } else if (turned) {
    t.SetRotation(*turned);
  } else {
    wrote = false;
  }
  // Facing its way where it stands, it has nothing more to do until the crowd moves it. A
  // turn short of its way goes on next step.
  s.settled = !turned;
  // The pose is worked out now, while its lines are at hand, rather than by its next reader;
  // the stamp it gets tells the next step whether anything else has moved it since.
  if (wrote) Remember(s);
}

std::optional<glm::quat> NavAgent::TurnTowards(Step& s, const glm::vec3& v, float dt) {
  const float vv = v.x * v.x + v.z * v.z;
  if (vv < kTurnSpeed * kTurnSpeed) return std::nullopt;
  const glm::quat facing = s.facing;
  const glm::vec3 f = facing * glm::vec3(0.0f, 0.0f, 1.0f);
  const float ff = f.x * f.x + f.z * f.z;
  if (ff < 1e-8f) return std::nullopt;
  // The turn about +y from the facing to the velocity, as its cosine and sine: no angles
  // needed, since the rotation is built from its half-angle below.
  const float dot = v.x * f.x + v.z * f.z;
  const float cross = v.x * f.z - v.z * f.x;
  // Already facing its way (a straight walk, the common case, told without a square root):
  // writing the same rotation again would only mark the object's pose stale.
  if (dot > 0.0f && cross * cross < kFacingSlack * kFacingSlack * (vv * ff)) return std::nullopt;
  const float inv = 1.0f / std::sqrt(vv * ff);
  const float c = dot * inv;
  const float sine = cross * inv;
  const float rate = s.fields.angularSpeed;
  if (rate != s.turnSpeedFor || dt != s.turnStepFor) {
    s.turnSpeedFor = rate;
    s.turnStepFor = dt;
    const float most = std::max(glm::radians(rate) * dt, 0.0f);
    // Half a turn or more a step reaches any heading at once.
    s.mostCos = most >= glm::pi<float>() ? -2.0f : std::cos(most);
    s.halfMostCos = std::cos(0.5f * most);
    s.halfMostSin = std::sin(0.5f * most);
  }
  float w, y;  // the turn's quaternion about +y: (w, 0, y, 0)
  if (c >= s.mostCos) {
    // Within this step's reach: face the velocity exactly. cos(a/2), sin(a/2) are along
    // (1 + cos a, sin a); half a turn round (c = -1) has no such direction.
    const float len = std::sqrt((1.0f + c) * (1.0f + c) + sine * sine);
    if (len < 1e-6f) {
      w = 0.0f;
      y = 1.0f;
    } else {
      w = (1.0f + c) / len;
      y = sine / len;
    }
  } else {
    w = s.halfMostCos;
    y = sine < 0.0f ? -s.halfMostSin : s.halfMostSin;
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
  if (Step* s = MySlot()) PushSettings(*s);
  if (!crowd.SetDestination(id_, target)) return false;
  if (std::optional<glm::vec3> d = crowd.Destination(id_)) destination_ = *d;
  return true;
}

void NavAgent::ResetPath() {
  wanted_.reset();
  if (!world_ || id_ < 0) return;
  world_->crowd().ResetPath(id_);
  if (Step* s = MySlot()) s->settled = false;
}

bool NavAgent::Warp(const glm::vec3& position) {
  Step* s = world_ ? MySlot() : nullptr;
  if (!s) return false;
  Transform& t = *s->transform;
  if (id_ < 0) {
    const glm::vec3 before = t.position();
    t.SetPosition(position);
    Place(*world_, *s);
    if (id_ >= 0) return true;
    t.SetPosition(before);
  } else {
    NavCrowd& crowd = world_->crowd();
    if (!crowd.Teleport(id_, position)) return false;
    t.SetPosition(world_->StandingPoint(crowd.Position(id_)));
  }
  s->written = t.position();
  Remember(*s);
  s->lastOnMesh = glm::vec3(std::numeric_limits<float>::quiet_NaN());
  s->settled = false;
  return id_ >= 0;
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
