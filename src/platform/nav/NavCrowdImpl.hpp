#pragma once
// Private to NavCrowd.cpp and NavCrowdUpdate.cpp: the crowd's state round dtCrowd. The public
// calls live in the first, the per-update work (levels of detail, resting agents, arrivals) in
// the second.

#include <array>
#include <chrono>
#include <cmath>
#include <vector>

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "platform/nav/NavCrowd.hpp"
#include "platform/nav/NavInternal.hpp"
#include "platform/nav/NavNearbyGrid.hpp"

namespace wr {

namespace nav_crowd {

// The crowd's velocity-sampling settings at quality 0 (fewest samples) to 3 (most).
dtObstacleAvoidanceParams AvoidancePreset(int quality);

inline bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

inline glm::vec3 V(const float* p) { return {p[0], p[1], p[2]}; }

inline void Zero(float* v) { v[0] = v[1] = v[2] = 0.0f; }

// Near agents plan their way round neighbours and walls and shortcut their corridors. A far one
// plans round only what is close enough to touch (see kCloseQueryRadii), with the fewest
// samples, and keeps to its corridor as planned: nobody is close enough to see it take a less
// graceful line.
inline constexpr unsigned char kNearFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE |
                                            DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
inline constexpr unsigned char kFarFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
// A near walker looks for neighbours and walls within this many radii, to see others coming
// in time to steer round them. A far or resting one only needs those close enough to touch it
// (separation and the push apart on contact), which in a dense herd is far fewer to sort.
inline constexpr float kQueryRadii = 12.0f;
inline constexpr float kCloseQueryRadii = 4.0f;
inline constexpr float kPathOptimisationRadii = 30.0f;
// dtCrowd's avoidance preset slot for far agents (slots 0..3 hold the qualities).
inline constexpr int kFarAvoidance = 4;

inline bool Planning(const dtCrowdAgent& ag) {
  return ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING || ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace nav_crowd

struct NavCrowd::Impl {
  // What the sweeps over every agent read each update, apart from the rest of its slot: a
  // few dense cache lines for the whole crowd. The place and range mirror dtCrowd's agent (see
  // Slot) and are refreshed with the slot's.
  struct Brief {
    float x = 0.0f, z = 0.0f;  // metres: where it stands across the ground
    float range = 0.0f;        // metres: its neighbour query range
    float moved = 0.0f;        // seconds it was moved by in the last update; 0 when it sat it out
    NavDetail detail = NavDetail::kNear;  // level of detail: see NavCrowdSettings
    bool planning = false;     // its path is being asked for or searched (see Planning)
    // Resting (no destination, or stopped) and, at the last update it took part in, nobody
    // within reach: it may be left out of updates while nothing comes near.
    bool restSeen = false;
    bool parked = false;       // left out of this update
    bool active = true;        // dtCrowd's active flag as the last update left it (see Reactivate)
    bool Far() const { return detail != NavDetail::kNear; }
  };
  struct Slot {
    bool used = false;
    bool stopped = false;     // isStopped
    bool pathActive = false;  // a destination is set and not yet reached
    bool pathKnown = false;   // the corridor holds the path to the current destination
    float stopDistance = 0.0f;  // metres: halt this close to the end of the path
    bool partial = false;     // the destination asked for could not be reached; dest is the nearest point that can
    glm::vec3 dest{0.0f};     // the surface point aimed at
    dtPolyRef destRef = 0;
    // What the passes round an update test of dtCrowd's agent, kept here (and in the Brief) so
    // they read these arrays alone: its agent struct spans a dozen cache lines. Refreshed after
    // every dtCrowd update the agent takes part in (the only place dtCrowd changes them) and by
    // every call of ours that changes them.
    float radius = 0.0f;       // metres
    float endX = 0.0f, endZ = 0.0f;  // metres: the end of its corridor across the ground
    bool onPath = false;       // dtCrowd holds a valid path for it
    bool company = false;      // dtCrowd found a neighbour at its last update
    bool sampling = false;     // velocity sampling is on in its update flags
    bool settle = false;       // listed in `unsettled`
  };

  const NavMesh& owner;
  nav_detail::NavMeshData* mesh = nullptr;  // the Detour objects of `owner`, captured at Init
  dtCrowd* crowd = nullptr;
  NavCrowdSettings settings;
  std::vector<Slot> slots;
  std::vector<Brief> briefs;    // per slot, as `slots`
  std::vector<int> live;        // ids of the used slots, ascending (the crowd may be far from full)
  std::vector<float> straight;  // scratch for RemainingDistance
  int count = 0;
  int farCount = 0;             // used slots at a level below near
  unsigned updates = 0;         // Update calls with far agents about, to move them every interval-th
  std::vector<int> took;        // scratch: ids of the agents taking part in the current dtCrowd update
  std::vector<NavNearbyGrid::Point> busy;  // scratch: the agents sure to take part in this update
  NavNearbyGrid busyGrid;       // `busy`, filed for the parking check
  std::vector<int> resting;     // scratch: ids of the resting agents the parking check asks about
  std::vector<NavNearbyGrid::Point> movers;  // scratch: every agent taking part in this update
  NavNearbyGrid moversGrid;     // `movers`, filed to tell which walkers have company
  std::vector<int> lonely;      // scratch: ids of the walkers that may have nobody near
  std::vector<int> unsettled;   // ids the arrival check looks at next: moved or changed since its last look
  int parkedCount = 0;          // agents left out of the last update
  double librarySeconds = 0;    // wall time inside dtCrowd::update, summed

  static constexpr int kMostAgents = 65535;  // dtCrowd's ids are 16-bit

  explicit Impl(const NavMesh& m) : owner(m) {}
  ~Impl() { dtFreeCrowd(crowd); }

  Slot* Find(int id) {
    if (!crowd || id < 0 || id >= static_cast<int>(slots.size()) || !slots[static_cast<std::size_t>(id)].used)
      return nullptr;
    return &slots[static_cast<std::size_t>(id)];
  }
  const Slot* Find(int id) const { return const_cast<Impl*>(this)->Find(id); }
  dtCrowdAgent* agents = nullptr;  // dtCrowd's agent array (contiguous), captured at Init
  dtCrowdAgent* Agent(int id) const { return agents + id; }

  // A dtCrowd of `capacity` slots set up with the crowd's avoidance presets and filter; null
  // when it cannot be made.
  dtCrowd* MakeCrowd(int capacity) const;
  // Moves every agent into a crowd half as large again, each keeping its id, place, path and
  // parameters; false (nothing changed) at the most agents or when it cannot be made.
  bool Grow();

  // Nearest walkable point within `ext`; false when none.
  bool Snap(const glm::vec3& p, const glm::vec3& ext, glm::vec3& out, dtPolyRef& ref) const {
    ref = 0;
    if (!nav_crowd::Finite(p)) return false;
    const dtStatus st = mesh->query->findNearestPoly(&p.x, &ext.x, mesh->filter, &ref, &out.x);
    return dtStatusSucceed(st) && ref != 0;
  }

  static void Halt(dtCrowdAgent& ag) {
    nav_crowd::Zero(ag.vel);
    nav_crowd::Zero(ag.dvel);
    nav_crowd::Zero(ag.nvel);
    ag.desiredSpeed = 0.0f;
  }

  static bool Resting(const Slot& s) { return !s.pathActive || s.stopped; }
  // Updates per move at a level of detail.
  int Interval(NavDetail level) const {
    return level == NavDetail::kNear  ? 1
           : level == NavDetail::kFar ? settings.farUpdateInterval
                                      : settings.veryFarUpdateInterval;
  }
  // Hands dtCrowd the flags, avoidance quality and reach that suit the agent's detail and rest.
  void ApplyParams(int id);
  // Per level of detail: whether its agents move in the coming update.
  using Due = std::array<bool, 3>;
  bool LevelDue(NavDetail level) const {
    const int interval = Interval(level);
    return interval == 1 || updates % static_cast<unsigned>(interval) == 0;
  }
  // Marks which resting agents of the levels due sit out the coming update: those nothing
  // taking part could reach.
  void ChooseParked(const Due& due);
  enum class Group { kAll, kNear };
  // One dtCrowd update moving the unparked agents of `group` (or of that level), by dt seconds.
  // `moves` tells from an agent's brief whether it is one of them.
  void UpdateGroup(float dt, Group group);
  void UpdateGroup(float dt, NavDetail level);
  template <class Moves>
  void UpdateAgents(float dt, const Moves& moves);
  // Copies dtCrowd's place, path state and neighbour count of the agent into its slot and brief.
  void MirrorState(int id);
  // Copies its neighbour range and sampling flag.
  void MirrorParams(int id);
  // After a call of ours changed the agent outside an update: mirrors it afresh and has the
  // arrival check look at it.
  void Touched(int id) {
    MirrorState(id);
    MirrorParams(id);
    Unsettle(id);
  }
  void Unsettle(int id) {
    Slot& s = slots[static_cast<std::size_t>(id)];
    if (s.settle) return;
    s.settle = true;
    unsettled.push_back(id);
  }
  // Turns velocity sampling on or off in the agent's update flags, writing only a change.
  void SetSampling(int id, bool on);
  // Turns velocity sampling off for the walkers taking part that it could not steer (nobody and
  // no wall in reach, not slowing for the goal) and back on for the rest.
  void ChooseAvoiders();
  // A wall within reach of its velocity samples, or the goal near enough to slow for.
  bool WallOrGoalNear(const dtCrowdAgent& ag) const;
  void Step(float dt) {
    const auto began = std::chrono::steady_clock::now();
    crowd->update(dt, nullptr);
    librarySeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  }
  // Halts stopped agents and those at the end of their path, of the ones that moved or were
  // changed since the last look (the rest are as they were then).
  void SettleArrivals();
  // dtCrowd takes an agent whose active flag is clear for a free slot. The flags stay as the
  // last update left them (most updates leave the same ones out, so few are written), and are
  // all set again before dtCrowd next hands out or copies slots.
  void Reactivate() {
    for (const int id : live) {
      Brief& b = briefs[static_cast<std::size_t>(id)];
      if (b.active) continue;
      b.active = true;
      Agent(id)->active = true;
    }
  }

  void Request(int id, Slot& s) {
    crowd->requestMoveTarget(id, s.destRef, &s.dest.x);
    s.pathKnown = false;
    briefs[static_cast<std::size_t>(id)].restSeen = false;
    ApplyParams(id);
    Touched(id);
  }
};

}  // namespace wr
