/*
 * Keeps a Detour crowd of walking agents together with the wrapper's own record of each, all
 * indexed by the same id, which is the agent's slot number in dtCrowd. Init must succeed before
 * agents can be added; after that the calls look an id up with Find and then change the Detour
 * agent, the record or both. An id Find does not know changes nothing and reads as zero, false or
 * empty. The destination is stored in the record, apart from Detour's own move request, so that
 * stopping or teleporting can drop the request and issue it again later.
 */
#include "platform/nav/NavCrowd.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/nav/NavCrowdImpl.hpp"

namespace wr {

using namespace nav_crowd;

// `quality` indexes the tables directly and must lie in 0..3, which Init checks for both settings
// that reach it. Detour tries up to divs * rings + 1 velocities for each depth level: quality 0
// costs (5 * 2 + 1) * 1 = 11 samples an agent, quality 3 costs (7 * 3 + 1) * 3 = 66.
dtObstacleAvoidanceParams nav_crowd::AvoidancePreset(int quality) {
  dtObstacleAvoidanceParams p;
  p.velBias = 0.5f;
  p.weightDesVel = 2.0f;
  p.weightCurVel = 0.75f;
  p.weightSide = 0.75f;
  p.weightToi = 2.5f;
  p.horizTime = 2.5f;
  p.gridSize = 33;
  static constexpr unsigned char kDivs[] = {5, 5, 7, 7};
  static constexpr unsigned char kRings[] = {2, 2, 2, 3};
  static constexpr unsigned char kDepth[] = {1, 2, 3, 3};
  p.adaptiveDivs = kDivs[quality];
  p.adaptiveRings = kRings[quality];
  p.adaptiveDepth = kDepth[quality];
  return p;
}

NavCrowd::NavCrowd(const NavMesh& mesh) : impl_(std::make_unique<Impl>(mesh)) {}
NavCrowd::~NavCrowd() = default;

// Tears down the old crowd before checking anything, so a failed call leaves no crowd and
// IsReady() is false. It may be called again at any time, but ids handed out earlier then mean
// nothing.
NavStatus NavCrowd::Init(int maxAgents, const NavCrowdSettings& settings) {
  Impl& m = *impl_;
  dtFreeCrowd(m.crowd);
  m.crowd = nullptr;
  m.agents = nullptr;
  m.slots.clear();
  m.briefs.clear();
  m.live.clear();
  m.unsettled.clear();
  m.count = 0;
  m.farCount = 0;
  m.parkedCount = 0;
  m.updates = 0;
  m.librarySeconds = 0;
  if (!m.owner.IsValid()) return NavStatus::Fail("nav crowd: the navmesh is empty (bake it first)");
  if (maxAgents < 1 || maxAgents > Impl::kMostAgents)
    return NavStatus::Fail("nav crowd: maxAgents must lie in 1.." + std::to_string(Impl::kMostAgents));
  if (!(settings.maxAgentRadius > 0.0f) || !std::isfinite(settings.maxAgentRadius))
    return NavStatus::Fail("nav crowd: maxAgentRadius must be positive");
  if (settings.avoidanceQuality < 0 || settings.avoidanceQuality > 3)
    return NavStatus::Fail("nav crowd: avoidanceQuality must lie in 0..3");
  // Both boxes must have a positive size on each axis, since a flat or inverted box gives the
  // nearest-point search no volume to look in.
  for (const glm::vec3* e : {&settings.placementExtents, &settings.destinationExtents}) {
    if (!Finite(*e) || e->x <= 0.0f || e->y <= 0.0f || e->z <= 0.0f)
      return NavStatus::Fail("nav crowd: search extents must be positive");
  }
  if (!(settings.arriveDistance >= 0.0f)) return NavStatus::Fail("nav crowd: arriveDistance must not be negative");
  if (settings.farAvoidanceQuality < 0 || settings.farAvoidanceQuality > 3)
    return NavStatus::Fail("nav crowd: farAvoidanceQuality must lie in 0..3");
  if (settings.farUpdateInterval < 1 || settings.farUpdateInterval > 60)
    return NavStatus::Fail("nav crowd: farUpdateInterval must lie in 1..60");
  if (settings.veryFarUpdateInterval < 1 || settings.veryFarUpdateInterval > 60)
    return NavStatus::Fail("nav crowd: veryFarUpdateInterval must lie in 1..60");

  // The mesh and settings must be stored before MakeCrowd, which reads both.
  m.mesh = m.owner.data_.get();
  m.settings = settings;
  m.crowd = m.MakeCrowd(maxAgents);
  if (!m.crowd) return NavStatus::Fail("nav crowd: out of memory for " + std::to_string(maxAgents) + " agents");
  // Detour keeps its agents in one array, so the address of slot 0 leads to the others. It dies
  // with the crowd it came from and has to be fetched again whenever the crowd is replaced, as
  // Grow does.
  m.agents = m.crowd->getEditableAgent(0);
  m.slots.assign(static_cast<std::size_t>(maxAgents), {});
  m.briefs.assign(static_cast<std::size_t>(maxAgents), {});
  return NavStatus::Ok();
}

// Builds an empty crowd from the stored settings and mesh. Init and Grow both use it, so a grown
// crowd has the same avoidance presets and filter, and agents copied into it behave as before. The
// caller owns the result; on failure the half-made crowd is freed and null comes back.
dtCrowd* NavCrowd::Impl::MakeCrowd(int capacity) const {
  dtCrowd* made = dtAllocCrowd();
  if (!made || !made->init(capacity, settings.maxAgentRadius, mesh->mesh)) {
    dtFreeCrowd(made);
    return nullptr;
  }
  // Each quality is registered under its own number, so an agent's obstacleAvoidanceType can be
  // the quality itself.
  for (int q = 0; q < 4; ++q) {
    const dtObstacleAvoidanceParams p = AvoidancePreset(q);
    made->setObstacleAvoidanceParams(q, &p);
  }
  // Far agents try the outer ring of their quality's pattern only: about half the samples, and
  // still every heading round them at full speed, which is all shouldering past needs.
  dtObstacleAvoidanceParams far = AvoidancePreset(settings.farAvoidanceQuality);
  // At quality 2 a depth level drops from 7 * 2 + 1 = 15 samples to 7 * 1 + 1 = 8.
  far.adaptiveRings = 1;
  made->setObstacleAvoidanceParams(kFarAvoidance, &far);
  // Filter 0 is the one agents name in queryFilterType and the one Nudge moves with, so steering
  // and nudging agree on which polygons are walkable.
  dtQueryFilter* filter = made->getEditableFilter(0);
  filter->setIncludeFlags(nav_detail::kPolyFlagWalk);
  filter->setExcludeFlags(0);
  return made;
}

namespace {

// Hands an agent over to another crowd as it stands: place, corridor, speed, steering state
// and move request. The wall segments round it are gathered afresh at its next update; a path
// search under way in the old crowd's planner is queued again in the new one.
void MoveAgent(const dtCrowdAgent& from, dtCrowdAgent& to) {
  to.active = from.active;
  to.state = from.state;
  to.partial = from.partial;
  // The order matters: reset sets the position but also makes it the target with a path of one
  // polygon, and setCorridor then restores the target and path without touching the position.
  to.corridor.reset(from.corridor.getFirstPoly(), from.corridor.getPos());
  if (from.corridor.getPathCount() > 0)
    to.corridor.setCorridor(from.corridor.getTarget(), from.corridor.getPath(), from.corridor.getPathCount());
  to.boundary.reset();
  to.topologyOptTime = from.topologyOptTime;
  // Neighbours are stored as slot numbers, which stay right because each agent keeps its id in the
  // new crowd.
  std::copy(std::begin(from.neis), std::end(from.neis), std::begin(to.neis));
  to.nneis = from.nneis;
  to.desiredSpeed = from.desiredSpeed;
  std::copy_n(from.npos, 3, to.npos);
  std::copy_n(from.disp, 3, to.disp);
  std::copy_n(from.dvel, 3, to.dvel);
  std::copy_n(from.nvel, 3, to.nvel);
  std::copy_n(from.vel, 3, to.vel);
  to.params = from.params;
  std::copy(std::begin(from.cornerVerts), std::end(from.cornerVerts), std::begin(to.cornerVerts));
  std::copy(std::begin(from.cornerFlags), std::end(from.cornerFlags), std::begin(to.cornerFlags));
  std::copy(std::begin(from.cornerPolys), std::end(from.cornerPolys), std::begin(to.cornerPolys));
  to.ncorners = from.ncorners;
  to.targetState = from.targetState;
  // A search reference belongs to the planner that issued it, so a waiting agent steps back one
  // state and its reference is cleared below. The other states are carried over unchanged.
  if (to.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH) to.targetState = DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE;
  to.targetRef = from.targetRef;
  std::copy_n(from.targetPos, 3, to.targetPos);
  to.targetPathqRef = DT_PATHQ_INVALID;
  to.targetReplan = from.targetReplan;
  to.targetReplanTime = from.targetReplanTime;
}

}  // namespace

// The new crowd is complete before the old one is let go, so a failure leaves everything as it
// was. After a success, pointers to Detour agents and references into `slots` or `briefs` taken
// earlier are stale.
bool NavCrowd::Impl::Grow() {
  const int capacity = static_cast<int>(slots.size());
  if (capacity >= kMostAgents) return false;
  // Half as much again: growing is rare, and every slot costs each update a look.
  const int bigger = std::min(kMostAgents, capacity + std::max(capacity / 2, 16));
  dtCrowd* made = MakeCrowd(bigger);
  if (!made) return false;
  // Ids are dtCrowd's slot numbers: each agent keeps its own.
  for (const int id : live) MoveAgent(*Agent(id), *made->getEditableAgent(id));
  // Only after the copying above may the old crowd go, since it is the source of each agent's
  // state.
  dtFreeCrowd(crowd);
  crowd = made;
  agents = crowd->getEditableAgent(0);
  slots.resize(static_cast<std::size_t>(bigger));
  briefs.resize(static_cast<std::size_t>(bigger));
  return true;
}

bool NavCrowd::IsReady() const { return impl_->crowd != nullptr; }
int NavCrowd::Capacity() const { return static_cast<int>(impl_->slots.size()); }
int NavCrowd::AgentCount() const { return impl_->count; }

// Returns the new id, or -1 with the reason in `why` when the caller passed one. The arguments are
// checked and the position snapped before the crowd is asked for room, so a refused agent never
// makes it grow.
int NavCrowd::AddAgent(const glm::vec3& position, float radius, float height, float speed, float acceleration,
                       NavStatus* why) {
  Impl& m = *impl_;
  auto fail = [why](std::string msg) {
    if (why) *why = NavStatus::Fail("nav crowd: " + std::move(msg));
    return -1;
  };
  if (!m.crowd) return fail("not initialised (call Init first)");
  // The upper bound is the radius the crowd was created for. It is finite, so an infinite radius
  // fails here without a test of its own.
  if (!(radius > 0.0f) || radius > m.settings.maxAgentRadius)
    return fail("agent radius must lie in (0, " + std::to_string(m.settings.maxAgentRadius) + "] m");
  if (!(height > 0.0f) || !std::isfinite(height)) return fail("agent height must be positive");
  if (!(speed >= 0.0f) || !std::isfinite(speed)) return fail("agent speed must not be negative");
  if (!(acceleration >= 0.0f) || !std::isfinite(acceleration)) return fail("agent acceleration must not be negative");
  glm::vec3 at(0.0f);
  dtPolyRef ref = 0;
  if (!m.Snap(position, m.settings.placementExtents, at, ref)) {
    return fail("position (" + std::to_string(position.x) + ", " + std::to_string(position.y) + ", " +
                std::to_string(position.z) + ") is not on the navmesh (nothing walkable within " +
                std::to_string(m.settings.placementExtents.x) + " m across, " +
                std::to_string(m.settings.placementExtents.y) + " m up or down)");
  }
  dtCrowdAgentParams p;
  // Clears the members not set below, so that Detour never reads leftover stack values.
  std::memset(&p, 0, sizeof(p));
  p.radius = radius;
  p.height = height;
  p.maxAcceleration = acceleration;
  p.maxSpeed = speed;
  p.collisionQueryRange = radius * kQueryRadii;
  p.pathOptimizationRange = radius * kPathOptimisationRadii;
  p.separationWeight = 2.0f;
  p.updateFlags = kNearFlags;
  p.obstacleAvoidanceType = static_cast<unsigned char>(m.settings.avoidanceQuality);
  p.queryFilterType = 0;
  m.Reactivate();
  // Growing is tried only when no slot is free; if it works, control falls through to addAgent as
  // usual.
  if (m.count == static_cast<int>(m.slots.size()) && !m.Grow())
    return fail("the crowd is full (" + std::to_string(m.slots.size()) + " agents) and cannot grow");
  const int id = m.crowd->addAgent(&at.x, &p);
  if (id < 0) return fail("the crowd is full (" + std::to_string(m.slots.size()) + " agents)");
  m.slots[static_cast<std::size_t>(id)] = Impl::Slot{};
  m.slots[static_cast<std::size_t>(id)].used = true;
  m.briefs[static_cast<std::size_t>(id)] = Impl::Brief{};
  // `live` stays in ascending order, which the binary search in RemoveAgent relies on. Detour
  // reuses freed slots, so a new id may belong in the middle: 1 goes into {0, 2, 3} between 0 and
  // 2.
  m.live.insert(std::lower_bound(m.live.begin(), m.live.end(), id), id);
  ++m.count;
  m.ApplyParams(id);  // at rest until given a destination
  m.Touched(id);
  if (why) *why = NavStatus::Ok();
  return id;
}

// The id may be given to a later agent, so whoever holds it must forget it after this call.
void NavCrowd::RemoveAgent(int id) {
  Impl& m = *impl_;
  if (!m.Find(id)) return;
  m.crowd->removeAgent(id);
  // Has to be read before the brief is reset below, or the count of far agents would lose track.
  if (m.briefs[static_cast<std::size_t>(id)].Far()) --m.farCount;
  m.slots[static_cast<std::size_t>(id)] = Impl::Slot{};
  m.briefs[static_cast<std::size_t>(id)] = Impl::Brief{};
  m.live.erase(std::lower_bound(m.live.begin(), m.live.end(), id));
  --m.count;
}

bool NavCrowd::IsAgent(int id) const { return impl_->Find(id) != nullptr; }

// Settles on a goal first and writes to the record only once it has one, so a false return leaves
// an earlier destination in force.
bool NavCrowd::SetDestination(int id, const glm::vec3& target) {
  Impl& m = *impl_;
  Impl::Slot* s = m.Find(id);
  if (!s) return false;
  if (!Finite(target)) return false;
  // The polygon under the agent decides what counts as reachable.
  const dtPolyRef from = m.Agent(id)->corridor.getFirstPoly();
  glm::vec3 at(0.0f);
  dtPolyRef ref = 0;
  glm::vec3 goal(0.0f);
  dtPolyRef goalRef = 0;
  if (m.Snap(target, m.settings.destinationExtents, at, ref)) {
    // A goal on ground the agent cannot reach (a fenced pen, an island) becomes the nearest point
    // it can reach, so the agent walks there and settles instead of pressing on for ever.
    if (!nav_detail::ReachableGoal(*m.mesh, from, at, ref, goal, goalRef)) return false;
    // Snapping alone does not make a destination partial: a target slightly off the mesh whose
    // snapped point is reachable leaves this false. It is set only when the goal had to move away
    // from that snapped point.
    s->partial = goalRef != ref || goal != at;
  } else {
    // Far from any walkable ground (beyond the map's edge, up in the air): the nearest point
    // of the ground the agent can reach.
    if (!nav_detail::NearestOnIsland(*m.mesh, nav_detail::IslandOf(*m.mesh, from), target, goal, goalRef))
      return false;
    s->partial = true;
  }
  at = goal;
  ref = goalRef;
  s->dest = at;
  s->destRef = ref;
  // pathActive means a destination is wanted, pathKnown that its route has been planned. This pair
  // reads as PathPending until the planner answers.
  s->pathActive = true;
  s->pathKnown = false;
  // A stopped agent only remembers the goal; Resume sends the request.
  if (!s->stopped) m.Request(id, *s);
  m.Touched(id);
  return true;
}

// The old goal stays in the record, but with pathActive false Destination() no longer reports it.
// The stopped flag is left alone, so a stopped agent still needs Resume before it will walk to a
// new goal.
void NavCrowd::ResetPath(int id) {
  Impl& m = *impl_;
  Impl::Slot* s = m.Find(id);
  if (!s) return;
  s->pathActive = false;
  s->pathKnown = false;
  m.briefs[static_cast<std::size_t>(id)].restSeen = false;
  m.crowd->resetMoveTarget(id);
  Impl::Halt(*m.Agent(id));
  m.ApplyParams(id);
  m.Touched(id);
}

// Drops Detour's move request but keeps pathActive and the goal, which is what Resume needs to set
// off again. Stopping twice does nothing the second time.
void NavCrowd::Stop(int id) {
  Impl& m = *impl_;
  Impl::Slot* s = m.Find(id);
  if (!s || s->stopped) return;
  s->stopped = true;
  m.briefs[static_cast<std::size_t>(id)].restSeen = false;
  m.crowd->resetMoveTarget(id);
  Impl::Halt(*m.Agent(id));
  m.ApplyParams(id);
  m.Touched(id);
}

// Asks for the path again, as Stop discarded the request. Without a destination it only clears the
// flag.
void NavCrowd::Resume(int id) {
  Impl& m = *impl_;
  Impl::Slot* s = m.Find(id);
  if (!s || !s->stopped) return;
  s->stopped = false;
  if (s->pathActive) m.Request(id, *s);
  m.Touched(id);
}

bool NavCrowd::IsStopped(int id) const {
  const Impl::Slot* s = impl_->Find(id);
  return s && s->stopped;
}

void NavCrowd::SetDetail(int id, NavDetail detail) {
  Impl& m = *impl_;
  Impl::Slot* s = m.Find(id);
  if (!s) return;
  Impl::Brief& b = m.briefs[static_cast<std::size_t>(id)];
  if (b.detail == detail) return;
  // Far() still judges the old level here, so this must come before the assignment. Near to far
  // adds 1, far to very far adds 1 - 1 = 0, and far to near takes 1 away.
  m.farCount += (detail != NavDetail::kNear ? 1 : 0) - (b.Far() ? 1 : 0);
  b.detail = detail;
  b.restSeen = false;
  m.ApplyParams(id);
  m.Touched(id);
}

NavDetail NavCrowd::Detail(int id) const {
  const Impl::Slot* s = impl_->Find(id);
  return s ? impl_->briefs[static_cast<std::size_t>(id)].detail : NavDetail::kNear;
}

// Detour replaces an agent's parameters as a whole, so they are copied, changed in one place and
// handed back. A negative or non-finite speed is ignored and the old one stays.
void NavCrowd::SetSpeed(int id, float metresPerSecond) {
  Impl& m = *impl_;
  if (!m.Find(id) || !(metresPerSecond >= 0.0f) || !std::isfinite(metresPerSecond)) return;
  dtCrowdAgentParams p = m.Agent(id)->params;
  p.maxSpeed = metresPerSecond;
  m.crowd->updateAgentParameters(id, &p);
  m.Touched(id);
}

void NavCrowd::SetSize(int id, float radius, float height) {
  Impl& m = *impl_;
  // Both values are judged together: a good radius with a height of 0 changes neither.
  if (!m.Find(id) || !(radius > 0.0f) || radius > m.settings.maxAgentRadius || !(height > 0.0f) ||
      !std::isfinite(height))
    return;
  dtCrowdAgentParams p = m.Agent(id)->params;
  p.radius = radius;
  p.height = height;
  m.crowd->updateAgentParameters(id, &p);
  m.briefs[static_cast<std::size_t>(id)].restSeen = false;
  m.ApplyParams(id);
  m.Touched(id);
}

void NavCrowd::SetStoppingDistance(int id, float metres) {
  Impl::Slot* s = impl_->Find(id);
  if (!s || !(metres >= 0.0f) || !std::isfinite(metres)) return;
  // Held in the wrapper's record, as Detour's agent parameters have no stopping distance.
  s->stopDistance = metres;
  impl_->Unsettle(id);
}

float NavCrowd::Speed(int id) const {
  const Impl& m = *impl_;
  return m.Find(id) ? m.Agent(id)->params.maxSpeed : 0.0f;
}

void NavCrowd::SetAcceleration(int id, float metresPerSecondSquared) {
  Impl& m = *impl_;
  if (!m.Find(id) || !(metresPerSecondSquared >= 0.0f) || !std::isfinite(metresPerSecondSquared)) return;
  dtCrowdAgentParams p = m.Agent(id)->params;
  p.maxAcceleration = metresPerSecondSquared;
  m.crowd->updateAgentParameters(id, &p);
  m.Touched(id);
}

// Gives the point on the navmesh, which NavAgent turns into a standing point before writing it to
// the transform. Zero for an unknown id looks the same as the origin; IsAgent tells them apart.
glm::vec3 NavCrowd::Position(int id) const {
  const Impl& m = *impl_;
  return m.Find(id) ? V(m.Agent(id)->npos) : glm::vec3(0.0f);
}

glm::vec3 NavCrowd::Velocity(int id) const {
  const Impl& m = *impl_;
  return m.Find(id) ? V(m.Agent(id)->vel) : glm::vec3(0.0f);
}

// NavAgent compares this with exactly zero to decide that the last update left the agent where it
// was.
float NavCrowd::LastMove(int id) const {
  const Impl::Slot* s = impl_->Find(id);
  return s ? impl_->briefs[static_cast<std::size_t>(id)].moved : 0.0f;
}

std::optional<glm::vec3> NavCrowd::Destination(int id) const {
  const Impl::Slot* s = impl_->Find(id);
  if (!s || !s->pathActive) return std::nullopt;
  return s->dest;
}

// Measures along the corners of the planned corridor: from (0, 0, 0) by (3, 0, 0) to (3, 0, 4) is
// 3 + 4 = 7, not the 5 of a straight line. Infinity while planning keeps a caller that waits for a
// small distance from taking the agent as arrived.
float NavCrowd::RemainingDistance(int id) const {
  Impl& m = *impl_;
  const Impl::Slot* s = m.Find(id);
  if (!s || !s->pathActive) return 0.0f;
  if (!s->pathKnown) return std::numeric_limits<float>::infinity();
  const dtCrowdAgent& ag = *m.Agent(id);
  const dtPathCorridor& corridor = ag.corridor;
  const int polys = corridor.getPathCount();
  const glm::vec3 start = V(ag.npos);
  const glm::vec3 end = V(corridor.getTarget());
  if (polys <= 0) return glm::length(end - start);
  const int maxPoints = polys + 2;
  // A corridor of 4 polygons gets room for 6 points, or 18 floats. The buffer belongs to the crowd
  // and is reused by each call, so calls on one crowd must not overlap.
  m.straight.resize(static_cast<std::size_t>(maxPoints) * 3);
  int n = 0;
  const dtStatus st = m.mesh->query->findStraightPath(&start.x, &end.x, corridor.getPath(), polys, m.straight.data(),
                                                      nullptr, nullptr, &n, maxPoints);
  // Without corners to follow, the straight distance stands in; it can only be shorter than the
  // way round.
  if (dtStatusFailed(st) || n == 0) return glm::length(end - start);
  float total = 0.0f;
  glm::vec3 prev = start;
  // The first point returned is the start itself, so the first round adds nothing.
  for (int i = 0; i < n; ++i) {
    const glm::vec3 p = V(&m.straight[static_cast<std::size_t>(i) * 3]);
    total += glm::length(p - prev);
    prev = p;
  }
  return total + glm::length(end - prev);  // non-zero only if the buffer ran short
}

bool NavCrowd::PathPending(int id) const {
  const Impl::Slot* s = impl_->Find(id);
  return s && s->pathActive && !s->pathKnown;
}

bool NavCrowd::HasPath(int id) const {
  const Impl::Slot* s = impl_->Find(id);
  return s && s->pathActive && s->pathKnown;
}

bool NavCrowd::PathPartial(int id) const {
  const Impl& m = *impl_;
  const Impl::Slot* s = m.Find(id);
  // Two causes count: the goal was moved when it was set, or Detour's planned path ends short of
  // it. Neither is reported until the path is known.
  return s && s->pathActive && s->pathKnown && (s->partial || m.Agent(id)->partial);
}

// Fails before anything is changed when no mesh is near, so the agent carries on from its old
// place.
bool NavCrowd::Teleport(int id, const glm::vec3& position) {
  Impl& m = *impl_;
  Impl::Slot* s = m.Find(id);
  if (!s) return false;
  glm::vec3 at(0.0f);
  dtPolyRef ref = 0;
  if (!m.Snap(position, m.settings.placementExtents, at, ref)) return false;
  dtCrowdAgent& ag = *m.Agent(id);
  // What dtCrowd::addAgent does to a fresh agent, keeping its slot and parameters.
  ag.corridor.reset(ref, &at.x);
  ag.boundary.reset();
  ag.partial = false;
  ag.topologyOptTime = 0.0f;
  ag.targetReplanTime = 0.0f;
  ag.nneis = 0;
  ag.ncorners = 0;
  Impl::Halt(ag);
  // The corridor was reset to this same point; the two must agree, since steering starts from
  // both.
  std::memcpy(ag.npos, &at.x, sizeof(ag.npos));
  ag.state = DT_CROWDAGENT_STATE_WALKING;
  m.crowd->resetMoveTarget(id);
  // The old route began somewhere else, so the path reads as pending again until it is planned
  // from the new place. A stopped agent is left for Resume to send off.
  s->pathKnown = false;
  m.briefs[static_cast<std::size_t>(id)].restSeen = false;
  if (s->pathActive && !s->stopped) m.Request(id, *s);
  m.Touched(id);
  return true;
}

// Slides the agent over the surface with its target kept and no new path request. The move is held
// to walkable polygons, so the returned point can fall short of the one asked for, as at a wall.
glm::vec3 NavCrowd::Nudge(int id, const glm::vec3& position) {
  Impl& m = *impl_;
  Impl::Slot* s = m.Find(id);
  if (!s) return glm::vec3(0.0f);
  m.briefs[static_cast<std::size_t>(id)].restSeen = false;
  dtCrowdAgent& ag = *m.Agent(id);
  // The finite test comes first so that Detour never receives a NaN. If either fails, the agent
  // keeps its position.
  if (Finite(position) && ag.corridor.movePosition(&position.x, m.mesh->query, m.crowd->getFilter(0))) {
    // Takes the point the corridor reached rather than the one asked for, so the agent stays
    // inside its own corridor.
    std::memcpy(ag.npos, ag.corridor.getPos(), sizeof(ag.npos));
    // The corners were worked out from the old place; the next update plans them afresh.
    ag.ncorners = 0;
  }
  m.Touched(id);
  return V(ag.npos);
}

}  // namespace wr
