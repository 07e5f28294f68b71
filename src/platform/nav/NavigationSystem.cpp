#include "platform/nav/NavigationSystem.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/nav/NavAgent.hpp"
#include "platform/nav/NavWorld.hpp"

namespace wr {

namespace {
NavigationSystem* g_current = nullptr;
}

NavigationSystem::NavigationSystem() {
  if (g_current) {
    std::fprintf(stderr, "wildroar: a second navigation system was created\n");
    std::abort();
  }
  g_current = this;
}

NavigationSystem::~NavigationSystem() {
  DropWorld();
  for (NavAgent* a : agents_) a->Detach();
  agents_.clear();
  g_current = nullptr;
}

NavigationSystem* NavigationSystem::Current() { return g_current; }

void NavigationSystem::SetWorld(std::unique_ptr<NavWorld> world) {
  DropWorld();
  world_ = std::move(world);
  if (world_)
    for (NavAgent* a : agents_) a->Place(*world_);
}

void NavigationSystem::SetWorldForNextScene(std::unique_ptr<NavWorld> world) { pending_ = std::move(world); }

void NavigationSystem::DropWorld() {
  if (!world_) return;
  for (NavAgent* a : agents_) a->Detach();
  world_.reset();
}

void NavigationSystem::SceneWillUnload() {
  // The scene that replaces this one was built after its bake handed us `pending_` (loads build
  // one at a time), so it is that scene's navigation, or none when it baked nothing. The old
  // scene's agents leave as they are destroyed; agents kept across the load are placed at the
  // next step, once those are gone.
  DropWorld();
  world_ = std::move(pending_);
}

void NavigationSystem::Join(NavAgent& agent) {
  if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
  if (world_) agent.Place(*world_);
}

void NavigationSystem::Leave(NavAgent& agent) { std::erase(agents_, &agent); }

void NavigationSystem::FixedStep(double dt) {
  if (!world_) {
    for (NavAgent* a : agents_) a->NoWorld();
    return;
  }
  const float step = static_cast<float>(dt);
  for (NavAgent* a : agents_) {
    if (!a->world_) a->Place(*world_);
    a->BeforeStep();
  }
  world_->crowd().Update(step);
  for (NavAgent* a : agents_) a->AfterStep(step);
}

}  // namespace wr
