#include "platform/nav/NavCrowd.hpp"

#include <algorithm>
#include <vector>

#include <recastnavigation/DetourCommon.h>

#include "platform/nav/NavCrowdImpl.hpp"

namespace wr {

using namespace nav_crowd;

void NavCrowd::Update(float dt) {
  Impl& m = *impl_;
  if (!m.crowd || !(dt > 0.0f)) return;
  if (m.farCount == 0) {
    m.ChooseParked({true, true, true});
    m.UpdateGroup(dt, Impl::Group::kAll);
  } else {
    // The near agents move by this update's time; every interval-th update the agents of a
    // lower level all move together (so they still steer round one another) by the time of the
    // interval. An agent whose path is being planned goes with the near ones: the planner drops
    // a finished search that is not collected within a couple of updates.
    ++m.updates;
    const Impl::Due due{true, m.LevelDue(NavDetail::kFar), m.LevelDue(NavDetail::kVeryFar)};
    m.ChooseParked(due);
    m.UpdateGroup(dt, Impl::Group::kNear);
    for (const NavDetail level : {NavDetail::kFar, NavDetail::kVeryFar}) {
      const int interval = m.Interval(level);
      if (interval > 1 && due[static_cast<std::size_t>(level)]) m.UpdateGroup(dt * static_cast<float>(interval), level);
    }
  }
  m.SettleArrivals();
}

double NavCrowd::librarySeconds() const { return impl_->librarySeconds; }

void NavCrowd::Impl::ApplyParams(int id) {
  const Slot& s = slots[static_cast<std::size_t>(id)];
  const bool far = briefs[static_cast<std::size_t>(id)].Far();
  dtCrowdAgentParams p = Agent(id)->params;
  unsigned char flags = far ? kFarFlags : kNearFlags;
  // A resting agent wants no speed, so every velocity avoidance could try is zero anyway.
  if (Resting(s)) flags = static_cast<unsigned char>(flags & ~DT_CROWD_OBSTACLE_AVOIDANCE);
  const int quality = far ? kFarAvoidance : settings.avoidanceQuality;
  // Never short of a touch by the largest agent the crowd takes.
  const float close = std::max(p.radius * kCloseQueryRadii, p.radius + settings.maxAgentRadius);
  const float range = far || Resting(s) ? std::min(close, p.radius * kQueryRadii) : p.radius * kQueryRadii;
  if (p.updateFlags == flags && p.obstacleAvoidanceType == quality && p.collisionQueryRange == range) return;
  p.updateFlags = flags;
  p.obstacleAvoidanceType = static_cast<unsigned char>(quality);
  p.collisionQueryRange = range;
  p.pathOptimizationRange = p.radius * kPathOptimisationRadii;
  crowd->updateAgentParameters(id, &p);
  MirrorParams(id);
}

void NavCrowd::Impl::MirrorState(int id) {
  Slot& s = slots[static_cast<std::size_t>(id)];
  Brief& b = briefs[static_cast<std::size_t>(id)];
  const dtCrowdAgent& ag = *Agent(id);
  b.x = ag.npos[0];
  b.z = ag.npos[2];
  const float* end = ag.corridor.getTarget();
  s.endX = end[0];
  s.endZ = end[2];
  b.planning = Planning(ag);
  s.onPath = ag.targetState == DT_CROWDAGENT_TARGET_VALID;
  s.company = ag.nneis > 0;
}

void NavCrowd::Impl::MirrorParams(int id) {
  Slot& s = slots[static_cast<std::size_t>(id)];
  const dtCrowdAgentParams& p = Agent(id)->params;
  briefs[static_cast<std::size_t>(id)].range = p.collisionQueryRange;
  s.radius = p.radius;
  s.sampling = (p.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) != 0;
}

void NavCrowd::Impl::SetSampling(int id, bool on) {
  Slot& s = slots[static_cast<std::size_t>(id)];
  if (s.sampling == on) return;
  s.sampling = on;
  unsigned char& flags = Agent(id)->params.updateFlags;
  flags = static_cast<unsigned char>(on ? flags | DT_CROWD_OBSTACLE_AVOIDANCE : flags & ~DT_CROWD_OBSTACLE_AVOIDANCE);
}

void NavCrowd::Impl::ChooseParked(const Due& due) {
  // A resting agent with nobody in reach does nothing in an update: it has no speed to steer
  // and nothing to be pushed by. It stays out until an agent that takes part comes within
  // reach of it (either one's neighbour range), so walkers still steer round it and shove it.
  // Only agents moving in this update matter either way: a lower level between its moves
  // neither shoves nor is shoved, so its resting agents need no look.
  busy.clear();
  resting.clear();
  float reach = 0.0f;  // the longest neighbour range, metres
  for (const int id : live) {
    Brief& b = briefs[static_cast<std::size_t>(id)];
    b.parked = false;
    b.moved = 0.0f;
    reach = std::max(reach, b.range);
    const bool levelDue = due[static_cast<std::size_t>(b.detail)];
    if (!levelDue && !b.planning) continue;
    if (!b.restSeen)
      busy.push_back({b.x, b.z, b.range});
    else if (levelDue)
      resting.push_back(id);
  }
  parkedCount = 0;
  if (resting.empty()) return;
  busyGrid.Build(busy, reach);
  for (const int id : resting) {
    Brief& b = briefs[static_cast<std::size_t>(id)];
    b.parked = !busyGrid.AnyWithin(b.x, b.z, b.range);
    parkedCount += b.parked ? 1 : 0;
  }
}

void NavCrowd::Impl::UpdateGroup(float dt, Group group) {
  if (group == Group::kAll)
    UpdateAgents(dt, [](const Brief&) { return true; });
  else
    UpdateAgents(dt, [this](const Brief& b) { return Interval(b.detail) == 1 || b.planning; });
}

void NavCrowd::Impl::UpdateGroup(float dt, NavDetail level) {
  UpdateAgents(dt, [level](const Brief& b) { return b.detail == level && !b.planning; });
}

template <class Moves>
void NavCrowd::Impl::UpdateAgents(float dt, const Moves& moves) {
  // dtCrowd updates the agents whose active flag is set; a pass writes only the flags that
  // differ from what the last one left (see Reactivate).
  took.clear();
  for (const int id : live) {
    Brief& b = briefs[static_cast<std::size_t>(id)];
    const bool in = !b.parked && moves(b);
    if (in) took.push_back(id);
    if (in == b.active) continue;
    b.active = in;
    Agent(id)->active = in;
  }
  if (took.empty()) return;
  if (settings.skipIdleAvoidance) ChooseAvoiders();
  Step(dt);
  for (const int id : took) {
    const Slot& s = slots[static_cast<std::size_t>(id)];
    Brief& b = briefs[static_cast<std::size_t>(id)];
    MirrorState(id);
    // Taking part at rest with nobody near: it may sit out the next updates.
    b.restSeen = Resting(s) && !s.company;
    b.moved = dt;
    Unsettle(id);
  }
}

void NavCrowd::Impl::ChooseAvoiders() {
  // Sampling stays on wherever there is any doubt; only the walkers that pass the cheap checks
  // are looked up for company.
  lonely.clear();
  for (const int id : took) {
    const Slot& s = slots[static_cast<std::size_t>(id)];
    // A resting agent has avoidance off for good (see ApplyParams).
    if (Resting(s)) continue;
    // Company last time is taken to be company still, without a look.
    if (!s.onPath || s.company || WallOrGoalNear(*Agent(id)))
      SetSampling(id, true);
    else
      lonely.push_back(id);
  }
  if (lonely.empty()) return;
  // dtCrowd lists as neighbours the agents taking part whose centres lie within the asker's
  // range, from where they stand as the update begins: where they stand now.
  movers.clear();
  float reach = 0.0f;  // the longest neighbour range, metres
  for (const int id : took) {
    const Brief& b = briefs[static_cast<std::size_t>(id)];
    movers.push_back({b.x, b.z, 0.0f});
    reach = std::max(reach, b.range);
  }
  moversGrid.Build(movers, reach);
  for (const int id : lonely) {
    const Brief& b = briefs[static_cast<std::size_t>(id)];
    // Slightly long, so a neighbour right on the edge still counts; itself is filed too.
    const float range = b.range * 1.001f + 1e-3f;
    SetSampling(id, moversGrid.CountWithin(b.x, b.z, range, 2) > 1);
  }
}

bool NavCrowd::Impl::WallOrGoalNear(const dtCrowdAgent& ag) const {
  // With no obstacle that counts, the sampler's cheapest velocity is the desired one (its
  // weights pull to it harder than to the current velocity), and at full speed its first ring
  // holds that very velocity; only while slowing for the goal does its grid round it off.
  const float* pos = ag.npos;
  // dtCrowd slows an agent over its last two radii to the goal.
  const float* end = ag.corridor.getTarget();
  const float slow = 2.0f * ag.params.radius * 1.001f + 1e-3f;
  if (dtVdist2DSqr(pos, end) < slow * slow) return true;
  // The wall segments are refreshed when the agent has gone a quarter of its range from where
  // they were gathered: fresh ones are not known yet.
  const float refresh = ag.params.collisionQueryRange * 0.25f;
  if (dtVdist2DSqr(pos, ag.boundary.getCenter()) > refresh * refresh) return true;
  // A wall counts only when a velocity sample (at most the agent's speed) runs into it within a
  // second and within half the horizon; a wall closer than that, or touching, is in reach.
  const dtObstacleAvoidanceParams* params = crowd->getObstacleAvoidanceParams(ag.params.obstacleAvoidanceType);
  const float horizon = params ? std::min(1.0f, 0.5f * params->horizTime) : 1.0f;
  const float wall = (ag.params.maxSpeed + 0.01f) * horizon + 0.05f;
  for (int i = 0; i < ag.boundary.getSegmentCount(); ++i) {
    const float* seg = ag.boundary.getSegment(i);
    float t = 0.0f;
    if (dtDistancePtSegSqr2D(pos, seg, seg + 3, t) < wall * wall) return true;
  }
  return false;
}

void NavCrowd::Impl::SettleArrivals() {
  Impl& m = *this;
  // One that neither moved nor was changed stands as the last look left it.
  for (const int id : m.unsettled) {
    Impl::Slot& s = m.slots[static_cast<std::size_t>(id)];
    if (!s.settle) continue;  // listed twice, or removed (and its id maybe handed out again)
    s.settle = false;
    dtCrowdAgent& ag = *m.Agent(id);
    if (s.stopped) {
      Impl::Halt(ag);  // neighbours may nudge a stopped agent aside, but it never walks
      continue;
    }
    if (!s.pathActive || !s.onPath) continue;
    s.pathKnown = true;
    // Arrived at the end of the path (the destination, or the nearest reachable point to it).
    const Brief& b = m.briefs[static_cast<std::size_t>(id)];
    const float dx = s.endX - b.x;
    const float dz = s.endZ - b.z;
    const float dist2 = dx * dx + dz * dz;
    const float arrive = std::max(m.settings.arriveDistance, s.stopDistance);
    // Neither test below can pass farther off than this: the agent itself need not be read.
    const float r = 0.5f * s.radius;
    if (dist2 > arrive * arrive && dist2 > r * r) continue;
    const bool nextIsEnd = ag.ncorners == 1 && (ag.cornerFlags[0] & DT_STRAIGHTPATH_END);
    // Beyond the arrive distance, the end must be the agent's next corner: a stopping distance
    // counts along the path, not through a wall.
    const bool within = dist2 <= arrive * arrive && (arrive <= m.settings.arriveDistance || nextIsEnd);
    // An end on the edge of the walkable area (the nearest point to a goal behind a fence) can
    // lie closer to the edge than avoidance lets the agent's body go: it creeps to a halt a
    // little short. Half its radius short and all but still counts as there.
    const float creep = 0.1f * ag.params.maxSpeed;
    const bool stalled = nextIsEnd && dist2 <= r * r && ag.vel[0] * ag.vel[0] + ag.vel[2] * ag.vel[2] <= creep * creep;
    if (within || stalled) {
      s.pathActive = false;
      m.briefs[static_cast<std::size_t>(id)].restSeen = false;
      m.crowd->resetMoveTarget(id);
      Impl::Halt(ag);
      m.ApplyParams(id);
      m.MirrorState(id);
    }
  }
  m.unsettled.clear();
}

}  // namespace wr
