#include "platform/nav/NavigationSystem.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/GameObject.hpp"
#include "platform/nav/NavAgent.hpp"
#include "platform/nav/NavWorld.hpp"

namespace wr {

namespace {
NavigationSystem* g_current = nullptr;
// Slots ahead of the one being stepped whose agent and transform are asked for early: the
// passes walk hundreds of objects that sit apart in memory.
constexpr std::size_t kLookAhead = 4;
}  // namespace

NavigationSystem::NavigationSystem() {
  if (g_current) {
    std::fprintf(stderr, "wildroar: a second navigation system was created\n");
    std::abort();
  }
  g_current = this;
}

NavigationSystem::~NavigationSystem() {
  DropWorld();
  for (NavAgent::Step& s : agents_)
    if (s.agent) s.agent->slot_ = -1;
  agents_.clear();
  g_current = nullptr;
}

NavigationSystem* NavigationSystem::Current() { return g_current; }

void NavigationSystem::SetWorld(std::unique_ptr<NavWorld> world) {
  DropWorld();
  world_ = std::move(world);
  if (world_)
    for (NavAgent::Step& s : agents_)
      if (s.agent) s.agent->Place(*world_, s);
}

void NavigationSystem::SetWorldForNextScene(std::unique_ptr<NavWorld> world) { pending_ = std::move(world); }

void NavigationSystem::DropWorld() {
  if (!world_) return;
  for (NavAgent::Step& s : agents_)
    if (s.agent) s.agent->Detach(s);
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
  if (agent.slot_ < 0) {
    agent.slot_ = static_cast<int>(agents_.size());
    NavAgent::Step s;
    s.agent = &agent;
    s.transform = &agent.transform();
    agents_.push_back(s);
    ++liveAgents_;
  }
  if (world_) agent.Place(*world_, agents_[static_cast<std::size_t>(agent.slot_)]);
}

void NavigationSystem::Leave(NavAgent& agent) {
  if (agent.slot_ < 0) return;
  agents_[static_cast<std::size_t>(agent.slot_)].agent = nullptr;
  agent.slot_ = -1;
  --liveAgents_;
  leftSlots_ = true;
}

void NavigationSystem::DropLeftSlots() {
  std::erase_if(agents_, [](const NavAgent::Step& s) { return s.agent == nullptr; });
  for (std::size_t i = 0; i < agents_.size(); ++i) agents_[i].agent->slot_ = static_cast<int>(i);
  leftSlots_ = false;
}

NavAgent::Step* NavAgent::MySlot() const {
  NavigationSystem* s = NavigationSystem::Current();
  return s && slot_ >= 0 ? &s->agents_[static_cast<std::size_t>(slot_)] : nullptr;
}

void NavigationSystem::FixedStep(double dt) {
  if (leftSlots_) DropLeftSlots();
  if (!world_) {
    for (NavAgent::Step& s : agents_) s.agent->NoWorld();
    return;
  }
  const float step = static_cast<float>(dt);
  const std::size_t n = agents_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i + kLookAhead < n) {
      const NavAgent::Step& ahead = agents_[i + kLookAhead];
      __builtin_prefetch(&ahead.agent->speed);
      ahead.transform->PrefetchStamp();
    }
    NavAgent::Step& s = agents_[i];
    if (!s.inWorld) s.agent->Place(*world_, s);
    s.agent->BeforeStep(s);
  }
  NavCrowd& crowd = world_->crowd();
  crowd.Update(step);
  for (std::size_t i = 0; i < n; ++i) {
    if (i + kLookAhead < n && !agents_[i + kLookAhead].settled) agents_[i + kLookAhead].transform->PrefetchStamp();
    NavAgent::Step& s = agents_[i];
    if (!NavAgent::Untouched(s, crowd)) s.agent->AfterStep(s, *world_, step);
  }
}

}  // namespace wr
