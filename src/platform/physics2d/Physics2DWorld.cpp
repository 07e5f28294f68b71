/*
 * Keeps the list of joined colliders, tests their pairs for overlap on each fixed step and calls
 * trigger handlers for the pairs that are new. Each collider's world_ pointer mirrors its place in
 * the list, so Join and Leave change both together. FixedStep compares the pairs it finds with
 * touching_, stores the new set and only then runs handlers, since a handler may call back into
 * Leave. One shared pointer names the current world, and Install makes a world when there is none.
 */
#include "platform/physics2d/Physics2DWorld.hpp"

#include <algorithm>
#include <memory>

#include "platform/Behaviour.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/physics2d/Collider2D.hpp"

namespace wr {

namespace {
Physics2DWorld* g_current = nullptr;  // the world colliders join

struct OwnWorld {
  std::unique_ptr<Physics2DWorld> world;  // made when a run brought none
};
}  // namespace

Physics2DWorld::Physics2DWorld() { g_current = this; }

Physics2DWorld::~Physics2DWorld() {
  // A collider may outlive the world; with a stale world_, a later Join would call Leave on a dead
  // object.
  for (Collider2D* c : colliders_) c->world_ = nullptr;
  if (g_current == this) g_current = nullptr;
}

Physics2DWorld* Physics2DWorld::Current() { return g_current; }

Physics2DWorld& Physics2DWorld::Install() {
  // A run whose services did not bring a 2D world gets one of the engine's own, which goes
  // with the engine.
  if (!g_current) Engine::Get().Service<OwnWorld>().world = std::make_unique<Physics2DWorld>();
  Physics2DWorld& w = *g_current;
  const auto& systems = Engine::Get().systems();
  if (std::find(systems.begin(), systems.end(), &w) == systems.end()) Engine::Get().AddSystem(&w);
  return w;
}

void Physics2DWorld::Join(Collider2D& c) {
  if (c.world_ == this) return;
  if (c.world_) c.world_->Leave(c);
  c.world_ = this;
  colliders_.push_back(&c);
}

void Physics2DWorld::Leave(Collider2D& c) {
  if (c.world_ != this) return;
  c.world_ = nullptr;
  std::erase(colliders_, &c);
  std::erase_if(touching_, [&](const Pair& p) { return p.first == &c || p.second == &c; });
}

// The comparison depends on the order inside the pair. That works because FixedStep builds pairs
// by ascending index and Leave keeps the order of the colliders that stay.
bool Physics2DWorld::WasTouching(const Pair& p) const {
  return std::find(touching_.begin(), touching_.end(), p) != touching_.end();
}

namespace {

void Report(Collider2D& self, Collider2D& other) {
  Ref<Collider2D> alive(&other);
  for (const auto& comp : self.gameObject().components()) {
    auto* b = dynamic_cast<Behaviour*>(comp.get());
    if (!b || !b->isActiveAndEnabled()) continue;
    b->OnTriggerEnter2D(other);
    if (!alive) return;
  }
}

}  // namespace

void Physics2DWorld::FixedStep(double) {
  std::vector<PlacedShape2D> placed;
  placed.reserve(colliders_.size());
  for (Collider2D* c : colliders_) placed.push_back(c->Placed());
  std::vector<Pair> now;
  std::vector<Pair> began;
  for (std::size_t i = 0; i < colliders_.size(); ++i)
    for (std::size_t j = i + 1; j < colliders_.size(); ++j) {
      Collider2D* a = colliders_[i];
      Collider2D* b = colliders_[j];
      if (!a->isTrigger && !b->isTrigger) continue;
      if (!Overlaps(placed[i], placed[j])) continue;
      now.emplace_back(a, b);
      if (!WasTouching(now.back())) began.push_back(now.back());
    }
  // Stored before any handler runs, so a Leave made by a handler removes its pairs from the new
  // set, not the old one.
  touching_ = std::move(now);
  // Handlers may switch colliders off (which drops them from touching_); hold weak handles.
  for (const Pair& p : began) {
    Ref<Collider2D> a(p.first), b(p.second);
    if (a && b && a->inWorld() && b->inWorld()) Report(*a, *b);
    // Checked again because the first report's handlers may have switched either collider off.
    if (a && b && a->inWorld() && b->inWorld()) Report(*b, *a);
  }
}

}  // namespace wr
