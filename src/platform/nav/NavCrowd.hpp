#pragma once
// Agents that walk a NavMesh together, steering around each other (DetourCrowd underneath).
//
// Ids are small integers from AddAgent; an id is free again after RemoveAgent and may then be
// handed out anew. Calls with an id that names no agent do nothing and read as zero/false.
//
// Determinism: Update runs on the calling thread and draws no random numbers; the clock it reads
// only feeds librarySeconds. The same mesh, settings and sequence of calls give bit-identical
// positions.
//
// Paths are planned inside Update, a few requests per update (DetourCrowd serves at most 8 new
// requests per update and spreads long searches over several), so PathPending() can stay true
// for some updates when many agents ask at once.

#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "platform/nav/NavMesh.hpp"
#include "platform/nav/NavStatus.hpp"

namespace wr {

// Level of detail of an agent's navigation, by how closely anyone can look at it.
enum class NavDetail : unsigned char {
  kNear,     // steers round others and walls every update
  kFar,      // fewer avoidance samples, moved every farUpdateInterval updates
  kVeryFar,  // as far, moved every veryFarUpdateInterval updates
};

struct NavCrowdSettings {
  float maxAgentRadius = 2.0f;   // agents up to this radius may be added (sizes the neighbour grid)
  int avoidanceQuality = 2;      // 0 low, 1 medium, 2 good, 3 high: velocity samples per agent
  // How far from the walkable surface a position may be and still be taken to the nearest point
  // of it: for AddAgent and Teleport (placing an animal) and for SetDestination (aiming it; see
  // there for targets beyond it).
  glm::vec3 placementExtents{1.0f, 2.0f, 1.0f};
  glm::vec3 destinationExtents{5.0f, 10.0f, 5.0f};
  float arriveDistance = 0.1f;   // metres from the end of its path at which an agent halts
  // Far agents (SetDetail) are ones nobody looks at closely: they steer with fewer velocity
  // samples, only round neighbours close enough to touch, and move together once every
  // farUpdateInterval updates, by that many updates' time; very far ones more rarely still.
  int farAvoidanceQuality = 0;   // 0..3, as avoidanceQuality (the outer ring of its samples)
  int farUpdateInterval = 3;     // updates per move of a far agent; 1 moves them every update
  int veryFarUpdateInterval = 6; // updates per move of a very far agent
  // A walker with no other agent in its neighbour range, no wall it could reach within the
  // avoidance horizon and its goal beyond the distance it slows down in would sample its way to
  // the velocity it wants anyway: it takes that straight. False samples for every walker (the
  // same walk to within rounding, only slower).
  bool skipIdleAvoidance = true;
};

class NavCrowd {
 public:
  // `mesh` must outlive the crowd (moving the NavMesh object is fine; destroying it is not).
  explicit NavCrowd(const NavMesh& mesh);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  // Makes room for `maxAgents` to begin with (the crowd grows when more are added); fails on an
  // empty mesh or bad settings. Calling it again drops every agent and starts afresh.
  NavStatus Init(int maxAgents, const NavCrowdSettings& settings = {});
  bool IsReady() const;
  int Capacity() const;  // agents it holds before it next grows
  int AgentCount() const;

  // Places an agent at the surface point nearest `position` (within placementExtents) and
  // returns its id, or -1 when the position is off the mesh, the crowd cannot grow (it holds
  // 65535 agents, or memory ran out) or a size is out of range; `why`, when given, says which.
  // A full crowd grows first: every agent keeps its id, place, path and destination.
  int AddAgent(const glm::vec3& position, float radius, float height, float speed, float acceleration,
               NavStatus* why = nullptr);
  void RemoveAgent(int id);
  bool IsAgent(int id) const;

  // Aims the agent at the surface point nearest `target` (looked for within destinationExtents;
  // a target farther from any surface takes the nearest point of the ground the agent stands
  // on). A point it cannot reach takes it to the nearest point it can reach; PathPartial then
  // reads true. False (the old destination kept) only for an unknown id or a non-finite target.
  // A stopped agent keeps still until Resume.
  bool SetDestination(int id, const glm::vec3& target);
  // Forgets the destination; the agent halts where it is.
  void ResetPath(int id);
  // isStopped: Stop halts the agent at once (velocity zero) and keeps its destination; Resume
  // sets it walking to that destination again.
  void Stop(int id);
  void Resume(int id);
  bool IsStopped(int id) const;

  void SetSpeed(int id, float metresPerSecond);
  float Speed(int id) const;
  void SetAcceleration(int id, float metresPerSecondSquared);
  // Radius and height (metres) as AddAgent takes them; out-of-range values are ignored.
  void SetSize(int id, float radius, float height);
  // The agent halts once it is this close (metres) to the end of its path; never closer than
  // the crowd's arriveDistance.
  void SetStoppingDistance(int id, float metres);

  // Level of detail: a far agent keeps its path and destination and arrives as a near one does,
  // but costs a fraction of one. Agents of one level steer round each other; across levels
  // they do not, which is why the splits are drawn well away from the player.
  void SetDetail(int id, NavDetail detail);
  NavDetail Detail(int id) const;  // kNear for an unknown id
  void SetFar(int id, bool far) { SetDetail(id, far ? NavDetail::kFar : NavDetail::kNear); }
  bool IsFar(int id) const { return Detail(id) != NavDetail::kNear; }

  // On the walkable surface (its height taken from the mesh's detail), ready for the transform.
  glm::vec3 Position(int id) const;
  glm::vec3 Velocity(int id) const;
  // Seconds the agent was moved by in the last Update that advanced: its step, a far agent's
  // interval, or 0 when it sat that update out (resting with nobody near, or a far agent between
  // its moves) and so kept its place and velocity. Teleport and Nudge leave it as it is.
  float LastMove(int id) const;
  // The surface point the agent is heading for, if it has a destination.
  std::optional<glm::vec3> Destination(int id) const;
  // Metres along the path to the end of the path: 0 with no destination (or once arrived),
  // infinity while the path is still being planned.
  float RemainingDistance(int id) const;
  bool PathPending(int id) const;  // a destination is set and its path is not planned yet
  bool HasPath(int id) const;      // walking (or stopped on) a planned path
  bool PathPartial(int id) const;  // that path ends short of the destination (unreachable)

  // Moves the agent to the surface point nearest `position` (within placementExtents) without
  // walking; it then goes on towards its destination. False, and the agent left as it was, when
  // the position is off the mesh.
  bool Teleport(int id, const glm::vec3& position);
  // Slides the agent over the surface towards `position` (a short move made by something else,
  // such as a push), keeping its path. Returns where it ended up.
  glm::vec3 Nudge(int id, const glm::vec3& position);

  // Advances every agent by dt seconds (dt <= 0 does nothing). An agent at rest (no
  // destination, or stopped) that nobody is near sits the update out: it would not move.
  void Update(float dt);
  // Seconds spent inside the navigation library's crowd update since Init (for benchmarks).
  double librarySeconds() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace wr
