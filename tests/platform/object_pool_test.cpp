// The object pool: parts of one size side by side in the order made, freed slots reused, and a
// scene's unload giving back every slot it took.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Behaviour.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Object.hpp"
#include "platform/ObjectPool.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"

namespace wr {
namespace {

std::uintptr_t Address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

// Parts aligned beyond the granule (a nav agent's field block, a body's cache line) still come
// from the pool, on their alignment; a part aligned beyond a cache line keeps the general heap.
struct alignas(32) Aligned32 : Object {
  char bytes[40];
};
struct alignas(64) Aligned64 : Object {
  char bytes[8];
};
struct alignas(128) Aligned128 : Object {
  char bytes[8];
};

template <class T>
void ExpectAlignedInPool(bool pooled) {
  const auto before = ObjectPool::usage().liveSlots;
  std::vector<std::unique_ptr<T>> made;
  for (int i = 0; i < 5; ++i) made.push_back(std::make_unique<T>());
  for (const auto& o : made) EXPECT_EQ(Address(o.get()) % alignof(T), 0u);
  // Each object and its Ref handle, or only the handle, hold a slot.
  EXPECT_EQ(ObjectPool::usage().liveSlots - before, made.size() * (pooled ? 2 : 1));
  made.clear();
  EXPECT_EQ(ObjectPool::usage().liveSlots, before);
}

TEST(ObjectPool, OverAlignedPartsSitOnTheirAlignment) {
  ExpectAlignedInPool<Aligned32>(true);
  ExpectAlignedInPool<Aligned64>(true);
  ExpectAlignedInPool<Aligned128>(false);
}

TEST(ObjectPool, SlotsOfOneSizeFollowEachOtherAndTheFirstFreedIsReusedFirst) {
  // Sizes from the smallest class to the largest pooled one, each in a class of its own.
  for (std::size_t bytes : {std::size_t{1}, std::size_t{40}, std::size_t{333}, ObjectPool::kLargest}) {
    SCOPED_TRACE(bytes);
    const auto before = ObjectPool::usage();
    std::vector<void*> slots;
    for (int i = 0; i < 8; ++i) slots.push_back(ObjectPool::Allocate(bytes));
    const std::size_t step = (bytes + ObjectPool::kGranule - 1) / ObjectPool::kGranule * ObjectPool::kGranule;
    for (int i = 1; i < 8; ++i) {
      EXPECT_EQ(Address(slots[i]) % ObjectPool::kGranule, 0u);
      // A new slab may start mid-run; within one, the next slot sits right after the last.
      if (Address(slots[i]) / ObjectPool::kSlabBytes == Address(slots[i - 1]) / ObjectPool::kSlabBytes) {
        EXPECT_EQ(Address(slots[i]) - Address(slots[i - 1]), step);
      }
    }
    ObjectPool::Release(slots[5], bytes);
    ObjectPool::Release(slots[2], bytes);
    EXPECT_EQ(ObjectPool::Allocate(bytes), slots[2]);
    EXPECT_EQ(ObjectPool::Allocate(bytes), slots[5]);
    for (void* p : slots) ObjectPool::Release(p, bytes);
    EXPECT_EQ(ObjectPool::usage().liveSlots, before.liveSlots);
  }
}

TEST(ObjectPool, OversizedAndEmptyRequestsAreServed) {
  const auto before = ObjectPool::usage();
  void* big = ObjectPool::Allocate(ObjectPool::kLargest + 1);
  void* none = ObjectPool::Allocate(0);
  ASSERT_NE(big, nullptr);
  ASSERT_NE(none, nullptr);
  EXPECT_NE(big, none);
  EXPECT_EQ(ObjectPool::usage().liveSlots, before.liveSlots + 1);  // the big one is the heap's
  ObjectPool::Release(big, ObjectPool::kLargest + 1);
  ObjectPool::Release(none, 0);
  ObjectPool::Release(nullptr, 64);
  EXPECT_EQ(ObjectPool::usage().liveSlots, before.liveSlots);
}

TEST(ObjectPool, SlabsHoldMoreThanOneSlabOfObjects) {
  // Enough 48-byte slots to need several slabs; freeing all of them and taking them again
  // makes no new slab.
  constexpr std::size_t kBytes = 48;
  const std::size_t count = 3 * ObjectPool::kSlabBytes / kBytes;
  std::vector<void*> slots;
  for (std::size_t i = 0; i < count; ++i) slots.push_back(ObjectPool::Allocate(kBytes));
  const auto full = ObjectPool::usage();
  for (void* p : slots) ObjectPool::Release(p, kBytes);
  std::vector<void*> again;
  for (std::size_t i = 0; i < count; ++i) again.push_back(ObjectPool::Allocate(kBytes));
  EXPECT_EQ(ObjectPool::usage().slabs, full.slabs);
  EXPECT_EQ(again, slots);  // the same memory in the same order
  for (void* p : again) ObjectPool::Release(p, kBytes);
}

// A part that makes and frees another object while the frame runs.
class Spawner : public Behaviour {
 public:
  void Update() override {
    if (idle_) return;
    if (last_) Destroy(last_.get());
    GameObject* shot = GameObject::Create("Shot");
    shot->AddComponent<Spawner>()->idle_ = true;
    last_ = shot;
  }

 private:
  Ref<GameObject> last_;  // the shot made last frame
  bool idle_ = false;     // shots make no shots of their own
};

TEST(ObjectPool, ScenesLoadedAgainAndAgainReuseTheSameMemory) {
  Engine engine;
  engine.scenes().Register(1, "Herd", [](SceneBuild& b) {
    b.Step([] {
      for (int i = 0; i < 50; ++i) {
        GameObject* animal = GameObject::Create("Animal" + std::to_string(i));
        GameObject::Create("Body", animal);
        animal->AddComponent<Spawner>();
      }
    });
  });
  auto loadAndPlay = [&] {
    auto load = engine.scenes().LoadAsync(1);
    for (int i = 0; i < 100 && !load->isDone(); ++i) engine.Frame(1.0 / 60);
    ASSERT_TRUE(load->isDone());
    for (int i = 0; i < 5; ++i) engine.Frame(1.0 / 60);
  };
  loadAndPlay();
  const auto first = ObjectPool::usage();
  for (int round = 0; round < 20; ++round) loadAndPlay();
  const auto later = ObjectPool::usage();
  EXPECT_EQ(later.liveSlots, first.liveSlots);
  EXPECT_EQ(later.slabs, first.slabs);
}

}  // namespace
}  // namespace wr
