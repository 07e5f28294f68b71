#pragma once
// A navigation agent: walks its object over the scene's navmesh towards a destination,
// steering round other agents, and keeps it standing on the ground.
//
// The navigation system moves agents once per fixed step (after FixedUpdate), so destinations
// and flags set in FixedUpdate take effect in the same step. The public fields may be written at
// any time; they reach the crowd at the next step. An agent whose object is moved by something
// else (a teleport, the console) follows it there, keeping its destination.
//
// An agent that cannot be placed (no navmesh near its position, or none in the scene) writes
// one log line naming its object and stays where it is until it is moved onto the mesh.

#include <cstdint>
#include <optional>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Behaviour.hpp"
#include "platform/nav/NavCrowd.hpp"

namespace wr {

class NavWorld;
class NavigationSystem;

class NavAgent : public Behaviour {
 public:
  // The fields below fill one aligned 32-byte block, so the navigation system's look at them
  // each step reads one cache line of the agent.
  alignas(32) float speed = 3.5f; // top speed, metres per second
  float acceleration = 8.0f;      // metres per second squared
  float angularSpeed = 120.0f;    // turning towards the way it walks, degrees per second
  float stoppingDistance = 0.0f;  // halts this far (metres, along the path) from the destination
  float radius = 0.5f;            // metres; other agents keep out of it
  float height = 2.0f;            // metres
  bool isStopped = false;         // true: stands still, keeping its destination
  bool updateRotation = true;     // turn the object to face the way it walks
  // Far from the player: steers with fewer samples and moves every few steps (see NavCrowd's
  // SetDetail); its path and arrival are as sound as a near agent's.
  bool lowDetail = false;
  bool lowestDetail = false;      // very far: moves more rarely still (whatever lowDetail says)

  ~NavAgent() override;

  // Aims at the point of the navmesh nearest `target`; a point it cannot reach (fenced off,
  // across water, off the map) takes it to the nearest point it can. False while the agent is
  // not on the mesh: it keeps the target and aims at it once it is placed.
  bool SetDestination(const glm::vec3& target);
  // The mesh point it is heading for (or last headed for); the target asked for while unplaced.
  glm::vec3 destination() const { return destination_; }
  // Forgets the destination; the agent slows to a halt.
  void ResetPath();
  // Places the agent at the mesh point nearest `position` at once, without walking. False (the
  // agent left as it was) when no mesh is near.
  bool Warp(const glm::vec3& position);

  glm::vec3 velocity() const;      // metres per second; zero when stopped or unplaced
  float remainingDistance() const; // metres along the path; 0 without one; infinity while planning
  bool hasPath() const;            // walking (or stopped on) a planned path
  bool pathPending() const;        // a destination is set and its path is being planned
  bool pathPartial() const;        // the destination asked for cannot be reached
  bool isOnNavMesh() const { return id_ >= 0; }

  static void Describe();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationSystem;

  // The fields the steps read, as last handed to the crowd (or, for the turn, last read).
  struct Fields {
    float speed = -1.0f, acceleration = -1.0f, stoppingDistance = -1.0f;  // as the public fields
    float radius = -1.0f, height = -1.0f, angularSpeed = -1.0f;
    bool isStopped = false, updateRotation = true;
    NavDetail detail = NavDetail::kNear;  // from lowDetail and lowestDetail
  };
  // What the navigation system's two passes keep of one agent, in one compact array in the
  // order the agents were enabled: an agent with nothing to do is stepped with a look at its
  // public fields and its transform's stamp, and none of the rest of either.
  struct Step {
    NavAgent* agent = nullptr;       // the agent; null once it left (the slot goes at the next step)
    Transform* transform = nullptr;  // its object's transform
    // The transform's world stamp when it last stood at `written` facing `facing`; 0 unknown.
    std::uint64_t stamp = 0;
    int id = -1;                     // crowd id while placed, else -1 (as the agent's own)
    bool inWorld = false;            // the agent has joined (or tried to join) the system's world
    bool movedOutside = false;       // this step found the object moved by something else
    // The last step left nothing to do for as long as the crowd leaves the agent out of its
    // updates: it faces its way (or does not turn) and stands where it was written.
    bool settled = false;
    glm::vec3 written{0.0f};         // the position last written to (or tried from) the transform
    glm::vec3 lastOnMesh{0.0f};      // the crowd position `written` was made from; NaN for none
    glm::quat facing{1.0f, 0.0f, 0.0f, 0.0f};  // the transform's world rotation at `stamp`
    Fields fields;                   // see Fields
    // The most a step may turn, for the angular speed (degrees per second) and step (seconds)
    // it was worked out for: cosine of the angle, and cosine and sine of half of it.
    float turnSpeedFor = -1.0f, turnStepFor = -1.0f;
    float mostCos = 1.0f, halfMostCos = 1.0f, halfMostSin = 0.0f;
  };

  // Called by the navigation system, with the agent's slot.
  void Place(NavWorld& world, Step& s);  // joins the world's crowd at the object's position
  void Detach(Step& s);             // the world is going: forget it without touching it
  void NoWorld();                   // the scene has no navmesh
  void BeforeStep(Step& s);         // follows outside moves, hands the fields to the crowd
  // True when the crowd's update left the agent as the last step left it: nothing to write.
  static bool Untouched(const Step& s, const NavCrowd& crowd) {
    return s.id < 0 || (s.settled && !s.movedOutside && crowd.LastMove(s.id) == 0.0f);
  }
  void AfterStep(Step& s, const NavWorld& world, float dt);  // writes the crowd's position (and turn)
  // The rotation a step's turn towards `velocity` gives, or none when it keeps its facing.
  static std::optional<glm::quat> TurnTowards(Step& s, const glm::vec3& velocity, float dt);
  void FollowOutsideMove(Step& s, std::uint64_t stamp);
  // Takes the transform's stamp and rotation as they stand: the pose the next step starts from.
  static void Remember(Step& s);
  void LogUnplaced(const std::string& why);
  bool FieldsChanged(const Fields& f) const {
    return speed != f.speed || acceleration != f.acceleration || stoppingDistance != f.stoppingDistance ||
           radius != f.radius || height != f.height || angularSpeed != f.angularSpeed ||
           isStopped != f.isStopped || updateRotation != f.updateRotation || Detail() != f.detail;
  }
  NavDetail Detail() const {
    return lowestDetail ? NavDetail::kVeryFar : lowDetail ? NavDetail::kFar : NavDetail::kNear;
  }
  void PushSettings(Step& s);
  Step* MySlot() const;             // the system's slot for this agent; null while not joined

  NavWorld* world_ = nullptr;       // the world joined (or tried), null when detached
  int id_ = -1;                     // crowd id while placed, else -1
  int slot_ = -1;                   // index of its Step in the navigation system, -1 while not joined
  bool logged_ = false;             // the unplaced line was written for this episode
  std::optional<glm::vec3> wanted_; // a target asked for before the agent was placed
  glm::vec3 destination_{0.0f};     // see destination()
};

}  // namespace wr
