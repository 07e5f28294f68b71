// Trigger and contact reports: which pairs touch after a step, what began and ended, and who
// hears about it.
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/GameObject.hpp"
#include "platform/physics/PhysicsInternal.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace wr {

namespace {

PairKey KeyOf(const ColliderProxy& x, const ColliderProxy& y) {
  return x.id < y.id ? PairKey{x.id, y.id} : PairKey{y.id, x.id};
}

// Pairs in a repeatable order (the hash map's own order is not).
bool ByIds(const PairKey& x, const PairKey& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; }

// Exits for the sides of an ending trigger pair that were told it began.
void AddExits(const PairState& s, const PairKey& key, std::vector<PendingReport>& out) {
  if (!s.trigger) return;
  if (s.heardA) out.push_back({PendingReport::Kind::TriggerExit, s.a->collider, s.b->collider, key});
  if (s.heardB) out.push_back({PendingReport::Kind::TriggerExit, s.b->collider, s.a->collider, key});
}

glm::vec3 VelocityOf(const ColliderProxy& p) { return p.body ? p.body->stepVelocity : glm::vec3(0.0f); }

// Hands `fn` every component that hears about `self`: its object's, then its body's object's.
template <class Fn>
void ForEachListener(Collider& self, Fn&& fn) {
  Rigidbody* rb = self.attachedRigidbody();
  const Ref<GameObject> targets[2] = {&self.gameObject(),
                                      rb && &rb->gameObject() != &self.gameObject() ? &rb->gameObject() : nullptr};
  for (const Ref<GameObject>& target : targets) {
    for (std::size_t i = 0; target && i < target->components().size(); ++i) fn(*target->components()[i]);
  }
}

// Folds `from` into `into`, the same pair: the deeper point wins, seen in `into`'s orientation.
void FoldTouch(ContactTouch& into, const ContactTouch& from) {
  if (!(from.depth < into.depth)) return;
  into.depth = from.depth;
  into.point = from.point;
  into.normalOnSecond = into.first == from.first ? from.normalOnSecond : -from.normalOnSecond;
}

}  // namespace

// One entry per collider pair, in the order the library lists its manifolds; the lists are
// kept from step to step so a step allocates nothing.
void PhysicsWorld::Impl::GatherTouches() {
  touches.clear();
  const int manifolds = dispatcher->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    const int n = m->getNumContacts();
    for (int j = 0; j < n; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      ColliderProxy* a = ColliderOf(m->getBody0(), pt.m_index0);
      ColliderProxy* b = ColliderOf(m->getBody1(), pt.m_index1);
      if (!a || !b || a == b) continue;
      ContactTouch t{KeyOf(*a, *b), static_cast<int>(touches.size()), a, b, pt.getDistance(),
                     (ToGlm(pt.getPositionWorldOnA()) + ToGlm(pt.getPositionWorldOnB())) * 0.5f,
                     ToGlm(pt.m_normalWorldOnB)};
      // A manifold's points mostly belong to one pair: fold them in as they come.
      if (!touches.empty() && touches.back().key == t.key)
        FoldTouch(touches.back(), t);
      else
        touches.push_back(t);
    }
  }
  // Pairs in join order of their colliders; entries of one pair in the library's order, the
  // first of them giving the pair its orientation.
  std::sort(touches.begin(), touches.end(), [](const ContactTouch& x, const ContactTouch& y) {
    return x.key == y.key ? x.order < y.order : ByIds(x.key, y.key);
  });
  std::size_t kept = 0;
  for (std::size_t i = 0; i < touches.size(); ++i) {
    if (kept > 0 && touches[kept - 1].key == touches[i].key)
      FoldTouch(touches[kept - 1], touches[i]);
    else
      touches[kept++] = touches[i];
  }
  touches.resize(kept);
}

void PhysicsWorld::Impl::CollectReports() {
  GatherTouches();
  // Known pairs stay touching while the library keeps any point of them, so a resting contact
  // that jitters around zero distance does not report again. New ones need a real touch and are
  // reported in join order of their colliders (the order `touches` is in), whatever the
  // library's order.
  for (const ContactTouch& t : touches) {
    auto it = pairs.find(t.key);
    if (it != pairs.end()) {
      it->second.seenStep = steps;
      continue;
    }
    if (t.depth > 0.0f) continue;
    const bool trigger = t.first->trigger || t.second->trigger;
    PairState state;
    state.a = t.key.a == t.first->id ? t.first : t.second;
    state.b = t.key.a == t.first->id ? t.second : t.first;
    state.trigger = trigger;
    state.seenStep = steps;
    pairs.emplace(t.key, state);
    if (trigger) {
      reports.push_back({PendingReport::Kind::TriggerEnter, t.first->collider, t.second->collider, t.key});
      reports.push_back({PendingReport::Kind::TriggerEnter, t.second->collider, t.first->collider, t.key});
    } else {
      const glm::vec3 v1 = VelocityOf(*t.first), v2 = VelocityOf(*t.second);
      reports.push_back({PendingReport::Kind::CollisionEnter, t.first->collider, t.second->collider, t.key, t.point,
                         t.normalOnSecond, v2 - v1});
      reports.push_back({PendingReport::Kind::CollisionEnter, t.second->collider, t.first->collider, t.key, t.point,
                         -t.normalOnSecond, v1 - v2});
    }
  }

  // Pairs the library no longer lists have come apart. Exits go out in the order the pairs began.
  endedPairs.clear();
  for (const auto& [key, state] : pairs)
    if (state.seenStep != steps) endedPairs.push_back(key);
  std::sort(endedPairs.begin(), endedPairs.end(), ByIds);
  for (const PairKey& key : endedPairs) {
    auto it = pairs.find(key);
    AddExits(it->second, key, reports);
    pairs.erase(it);
  }
}

std::vector<PendingReport> PhysicsWorld::Impl::TakePairsOf(const ColliderProxy& p) {
  std::vector<PendingReport> exits;
  std::vector<PairKey> keys;
  for (const auto& [key, state] : pairs)
    if (key.a == p.id || key.b == p.id) keys.push_back(key);
  std::sort(keys.begin(), keys.end(), ByIds);
  for (const PairKey& key : keys) {
    auto it = pairs.find(key);
    AddExits(it->second, key, exits);
    pairs.erase(it);
  }
  return exits;
}

std::vector<PendingReport> PhysicsWorld::Impl::TakePairsLeavingScene(const Scene* kept) {
  const auto isKept = [&](const ColliderProxy& p) { return kept && p.collider->gameObject().scene() == kept; };
  std::vector<PairKey> keys;
  for (const auto& [key, state] : pairs)
    if (!isKept(*state.a) || !isKept(*state.b)) keys.push_back(key);
  std::sort(keys.begin(), keys.end(), ByIds);
  std::vector<PendingReport> exits;
  for (const PairKey& key : keys) {
    auto it = pairs.find(key);
    PairState s = it->second;
    s.heardA = s.heardA && isKept(*s.a);
    s.heardB = s.heardB && isKept(*s.b);
    AddExits(s, key, exits);
    pairs.erase(it);
  }
  return exits;
}

void PhysicsWorld::Impl::Deliver(std::vector<PendingReport>& list) {
  for (PendingReport& r : list) {
    if (!r.self || !r.other) continue;
    if (r.kind != PendingReport::Kind::TriggerExit) {
      // An enter whose pair ended while earlier reports were handled (a handler switched one
      // side off) is stale; that side will hear no exit either.
      auto it = pairs.find(r.key);
      if (it == pairs.end()) continue;
      (it->second.a->collider == r.self.get() ? it->second.heardA : it->second.heardB) = true;
    }
    Collider& self = *r.self;
    Collider& other = *r.other;
    switch (r.kind) {
      case PendingReport::Kind::TriggerEnter:
        ForEachListener(self, [&](Component& c) { PhysicsWorld::SendTriggerEnter(c, other); });
        break;
      case PendingReport::Kind::TriggerExit:
        ForEachListener(self, [&](Component& c) { PhysicsWorld::SendTriggerExit(c, other); });
        break;
      case PendingReport::Kind::CollisionEnter: {
        Collision collision;
        collision.collider = &other;
        collision.rigidbody = other.attachedRigidbody();
        collision.gameObject = &other.gameObject();
        collision.point = r.point;
        collision.normal = r.normal;
        collision.relativeVelocity = r.relativeVelocity;
        ForEachListener(self, [&](Component& c) { PhysicsWorld::SendCollisionEnter(c, collision); });
        break;
      }
    }
  }
}

}  // namespace wr
