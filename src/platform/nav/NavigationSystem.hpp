#pragma once
// The navigation service: owns the active scene's NavWorld and moves every enabled NavAgent
// once per fixed step of the game clock (so it stands still while the clock is paused and a run
// is repeatable to the bit: no wall clock, no randomness, agents in the order they were enabled).

#include <memory>
#include <vector>

#include "platform/Engine.hpp"
#include "platform/nav/NavAgent.hpp"

namespace wr {

class NavWorld;

class NavigationSystem : public EngineSystem {
 public:
  NavigationSystem();
  ~NavigationSystem() override;
  NavigationSystem(const NavigationSystem&) = delete;
  NavigationSystem& operator=(const NavigationSystem&) = delete;

  // The installed service, or null (one at a time, like the engine).
  static NavigationSystem* Current();

  // Makes `world` the navigation of the scene being played, now; agents already enabled are
  // placed on it. Null removes it. For scenes built by hand (tests).
  void SetWorld(std::unique_ptr<NavWorld> world);
  // Keeps `world` until the scene being loaded replaces the current one (a scene load's last
  // step hands its bake here), so the old scene's agents walk the old mesh until the switch.
  void SetWorldForNextScene(std::unique_ptr<NavWorld> world);
  NavWorld* world() const { return world_.get(); }
  int agentCount() const { return liveAgents_; }

  void FixedStep(double dt) override;
  void SceneWillUnload() override;

 private:
  friend class NavAgent;
  void Join(NavAgent& agent);
  void Leave(NavAgent& agent);
  void DropWorld();
  void DropLeftSlots();

  std::unique_ptr<NavWorld> world_;    // the active scene's navigation, if it has any
  std::unique_ptr<NavWorld> pending_;  // the scene being loaded's, until it activates
  // Enabled agents' step state, in the order they were enabled. An agent that leaves only
  // empties its slot, so a scene's teardown does not shift the array once per agent.
  std::vector<NavAgent::Step> agents_;
  int liveAgents_ = 0;                 // slots with an agent
  bool leftSlots_ = false;             // some slot is empty
};

}  // namespace wr
