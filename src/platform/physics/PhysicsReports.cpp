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

// What the library saw of one collider pair in this step.
struct Touch {
  ColliderProxy* first = nullptr;   // the library's body 0 side
  ColliderProxy* second = nullptr;  // body 1 side
  float depth = 1e30f;              // smallest distance among the points (negative = inside)
  glm::vec3 point{0.0f};            // at that point, world
  glm::vec3 normalOnSecond{0.0f};   // from the second side toward the first
};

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

}  // namespace

void PhysicsWorld::Impl::CollectReports() {
  // One entry per collider pair, in the order the library lists its manifolds.
  std::vector<Touch> touches;
  std::unordered_map<PairKey, std::size_t, PairKeyHash> index;
  const int manifolds = dispatcher->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    const int n = m->getNumContacts();
    for (int j = 0; j < n; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      ColliderProxy* a = ColliderOf(m->getBody0(), pt.m_index0);
      ColliderProxy* b = ColliderOf(m->getBody1(), pt.m_index1);
      if (!a || !b || a == b) continue;
      const PairKey key = KeyOf(*a, *b);
      auto [it, added] = index.try_emplace(key, touches.size());
      if (added) touches.push_back({a, b});
      Touch& t = touches[it->second];
      const float d = pt.getDistance();
      if (d < t.depth) {
        // Keep the pair's own orientation: flip the point's view if the library listed it the
        // other way round.
        const bool flipped = t.first != a;
        t.depth = d;
        t.point = (ToGlm(pt.getPositionWorldOnA()) + ToGlm(pt.getPositionWorldOnB())) * 0.5f;
        t.normalOnSecond = flipped ? -ToGlm(pt.m_normalWorldOnB) : ToGlm(pt.m_normalWorldOnB);
      }
    }
  }

  // Known pairs stay touching while the library keeps any point of them, so a resting contact
  // that jitters around zero distance does not report again. New ones need a real touch and are
  // reported in join order of their colliders, whatever the library's order.
  std::vector<const Touch*> fresh;
  for (const Touch& t : touches) {
    auto it = pairs.find(KeyOf(*t.first, *t.second));
    if (it != pairs.end())
      it->second.seenStep = steps;
    else if (t.depth <= 0.0f)
      fresh.push_back(&t);
  }
  std::sort(fresh.begin(), fresh.end(), [](const Touch* x, const Touch* y) {
    return ByIds(KeyOf(*x->first, *x->second), KeyOf(*y->first, *y->second));
  });
  for (const Touch* tp : fresh) {
    const Touch& t = *tp;
    const PairKey key = KeyOf(*t.first, *t.second);
    const bool trigger = t.first->trigger || t.second->trigger;
    PairState state;
    state.a = key.a == t.first->id ? t.first : t.second;
    state.b = key.a == t.first->id ? t.second : t.first;
    state.trigger = trigger;
    state.seenStep = steps;
    pairs.emplace(key, state);
    if (trigger) {
      reports.push_back({PendingReport::Kind::TriggerEnter, t.first->collider, t.second->collider, key});
      reports.push_back({PendingReport::Kind::TriggerEnter, t.second->collider, t.first->collider, key});
    } else {
      const glm::vec3 v1 = VelocityOf(*t.first), v2 = VelocityOf(*t.second);
      reports.push_back({PendingReport::Kind::CollisionEnter, t.first->collider, t.second->collider, key, t.point,
                         t.normalOnSecond, v2 - v1});
      reports.push_back({PendingReport::Kind::CollisionEnter, t.second->collider, t.first->collider, key, t.point,
                         -t.normalOnSecond, v1 - v2});
    }
  }

  // Pairs the library no longer lists have come apart. Exits go out in the order the pairs began.
  std::vector<PairKey> ended;
  for (const auto& [key, state] : pairs)
    if (state.seenStep != steps) ended.push_back(key);
  std::sort(ended.begin(), ended.end(), ByIds);
  for (const PairKey& key : ended) {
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
