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
  float speed = 3.5f;             // top speed, metres per second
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

  // Called by the navigation system.
  void Place(NavWorld& world);      // joins the world's crowd at the object's position
  void Detach();                    // the world is going: forget it without touching it
  void NoWorld();                   // the scene has no navmesh
  void BeforeStep();                // follows outside moves, hands the fields to the crowd
  void AfterStep(float dt);         // writes the crowd's position (and turn) to the transform
  // The rotation a step's turn towards `velocity` gives, or none when it keeps its facing.
  std::optional<glm::quat> TurnTowards(const glm::vec3& velocity, float dt);
  void LogUnplaced(const std::string& why);
  void PushSettings();

  NavWorld* world_ = nullptr;       // the world joined (or tried), null when detached
  int id_ = -1;                     // crowd id while placed, else -1
  glm::vec3 written_{0.0f};         // the position last written to (or tried from) the transform
  glm::vec3 seen_{0.0f};            // the object's position as BeforeStep found it this step
  glm::vec3 lastOnMesh_{0.0f};      // the crowd position `written_` was made from in AfterStep
  bool logged_ = false;             // the unplaced line was written for this episode
  std::optional<glm::vec3> wanted_; // a target asked for before the agent was placed
  glm::vec3 destination_{0.0f};     // see destination()
  // The values last handed to the crowd, to spot field writes.
  float pushedSpeed_ = -1.0f, pushedAccel_ = -1.0f, pushedStop_ = -1.0f;
  float pushedRadius_ = -1.0f, pushedHeight_ = -1.0f;
  bool pushedStopped_ = false;
  NavDetail pushedDetail_ = NavDetail::kNear;
  // The most a step may turn, for the angular speed (degrees per second) and step (seconds) it
  // was worked out for: cosine of the angle, and cosine and sine of half of it.
  float turnSpeedFor_ = -1.0f, turnStepFor_ = -1.0f;
  float mostCos_ = 1.0f, halfMostCos_ = 1.0f, halfMostSin_ = 0.0f;
};

}  // namespace wr
