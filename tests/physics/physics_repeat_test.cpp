// The same seed and steps give the same world, to the bit.

#include <gtest/gtest.h>

#include <cstring>

#include "physics/physics_fixture.hpp"
#include "platform/Random.hpp"

namespace wr::test {
namespace {

// A pile: bodies of random shape, size and place dropped onto a slope and into trigger volumes.
std::vector<float> RunPile(std::uint64_t seed) {
  Engine engine;
  // The generator is shared by the whole program, so it is seeded again here, before the first
  // draw; otherwise a second run would carry on from where the first one stopped.
  Random::Seed(seed);
  PhysicsWorld world;
  engine.AddSystem(&world);
  std::vector<Rigidbody*> bodies;
  {
    BuildScope scope;
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetLocalPosition({-20, 0, -20});
    HeightField f = HeightField::Flat(40, 9);
    for (float& h : f.heights) h = Random::Range(0.0f, 2.0f);
    ground->AddComponent<Terrain>()->SetHeights(f);
    ground->AddComponent<TerrainCollider>();
    for (int i = 0; i < 10; ++i) {
      GameObject* v = GameObject::Create("Volume");
      v->transform().SetLocalPosition({Random::Range(-5.0f, 5.0f), 2, Random::Range(-5.0f, 5.0f)});
      auto* box = v->AddComponent<BoxCollider>();
      box->SetTrigger(true);
      box->SetSize(glm::vec3(2));
    }
    for (int i = 0; i < 40; ++i) {
      GameObject* o = GameObject::Create("Body");
      // Values in a braced list are worked out from left to right, so x, y and z take their draws
      // in a fixed order. Ordinary function arguments carry no such promise, and the pile could
      // then differ between compilers.
      o->transform().SetLocalPosition({Random::Range(-3.0f, 3.0f), Random::Range(3.0f, 12.0f), Random::Range(-3.0f, 3.0f)});
      o->transform().SetLocalRotation(QuatFromEuler({Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f), 0}));
      auto* rb = o->AddComponent<Rigidbody>();
      rb->mass = Random::Range(1.0f, 50.0f);
      rb->drag = Random::Range(0.0f, 1.0f);
      if (i % 2 == 0) {
        o->AddComponent<BoxCollider>()->SetSize(glm::vec3(Random::Range(0.5f, 1.5f)));
      } else {
        o->AddComponent<CapsuleCollider>()->SetRadius(Random::Range(0.2f, 0.6f));
      }
      // Counts the reports each body hears, so a difference in reporting shows up even when the
      // motion agrees.
      o->AddComponent<Recorder>();
      bodies.push_back(rb);
    }
  }
  for (int i = 0; i < 200; ++i) {
    // A single push part way through brings an outside force into the comparison too.
    if (i == 50) bodies[3]->AddForce({0, 20000, 0}, ForceMode::Force);
    engine.Frame(0.02);
  }
  std::vector<float> state;
  for (Rigidbody* rb : bodies) {
    const glm::vec3 p = rb->transform().position();
    const glm::quat q = rb->transform().rotation();
    // Ten floats of place, turn and velocity, and then the report count, make 11 for each of the
    // 40 bodies: 440 in all, in the order the bodies were made.
    state.insert(state.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z, rb->velocity.x, rb->velocity.y, rb->velocity.z});
    state.push_back(static_cast<float>(rb->gameObject().GetComponent<Recorder>()->lines.size()));
  }
  return state;
}

TEST(PhysicsRepeat, TwoRunsWithTheSameSeedEndBitForBitEqual) {
  const std::vector<float> first = RunPile(7);
  const std::vector<float> second = RunPile(7);
  // Must hold before the comparison below, which reads as many bytes from the second run as the
  // first one has.
  ASSERT_EQ(first.size(), second.size());
  // Compares bytes, not values: 0 and -0 would count as different, where == would call them equal.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
  // And the pile did something: bodies fell and met things.
  const std::vector<float> other = RunPile(8);
  // Guards against a test that passes for nothing: if the seed had no effect, or the recorded
  // state never varied, both runs would match here too.
  EXPECT_NE(std::memcmp(first.data(), other.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace wr::test
