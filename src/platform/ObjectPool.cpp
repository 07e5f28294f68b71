#include "platform/ObjectPool.hpp"

#include <bit>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define WR_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WR_ASAN 1
#endif
#endif

// Under AddressSanitizer a slot not handed out is poisoned, so a read through a stale pointer
// is still reported.
#if defined(WR_ASAN)
#include <sanitizer/asan_interface.h>
#define WR_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define WR_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define WR_POISON(p, n) ((void)(p), (void)(n))
#define WR_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace wr {
namespace {

constexpr std::size_t kClasses = ObjectPool::kLargest / ObjectPool::kGranule;
constexpr std::size_t kMaxSlots = ObjectPool::kSlabBytes / ObjectPool::kGranule;
constexpr std::size_t kWords = kMaxSlots / 64;

struct SizeClass;

// The front of every slab: which slots are free, one bit each (set = free).
struct SlabHeader {
  SizeClass* owner;        // the size class the slab belongs to
  std::uint32_t index;     // its place in the owner's list of slabs
  std::uint32_t freeSlots; // slots not handed out
  std::uint64_t freeBits[kWords];
};

// Slots start on a cache line after the header.
constexpr std::size_t kSlotsBegin = (sizeof(SlabHeader) + 63) / 64 * 64;

struct SizeClass {
  std::size_t slotBytes = 0;        // bytes of every slot in this class
  std::uint32_t slotsPerSlab = 0;   // how many fit after a slab's header
  std::size_t firstFree = 0;        // no slab before this index has a free slot
  std::vector<SlabHeader*> slabs;   // in the order made; lower addresses are not implied
};

struct Pools {
  std::mutex lock;  // objects are made on the main thread, but a loader may make its own
  SizeClass classes[kClasses];
  std::size_t liveSlots = 0;
  std::size_t slabCount = 0;
};

Pools& ThePools() {
  // Never destroyed: objects held by statics are released after every destructor we could
  // order against.
  static Pools* pools = new Pools;
  return *pools;
}

SlabHeader* NewSlab(SizeClass& sc) {
  void* memory = ::operator new(ObjectPool::kSlabBytes, std::align_val_t{ObjectPool::kSlabBytes});
  auto* slab = static_cast<SlabHeader*>(memory);
  slab->owner = &sc;
  slab->index = static_cast<std::uint32_t>(sc.slabs.size());
  slab->freeSlots = sc.slotsPerSlab;
  for (std::size_t w = 0; w < kWords; ++w) {
    const std::size_t first = w * 64;
    if (first + 64 <= sc.slotsPerSlab)
      slab->freeBits[w] = ~std::uint64_t{0};
    else if (first < sc.slotsPerSlab)
      slab->freeBits[w] = (std::uint64_t{1} << (sc.slotsPerSlab - first)) - 1;
    else
      slab->freeBits[w] = 0;
  }
  WR_POISON(reinterpret_cast<char*>(slab) + kSlotsBegin, ObjectPool::kSlabBytes - kSlotsBegin);
  sc.slabs.push_back(slab);
  return slab;
}

// The lowest free slot of a slab known to have one.
void* TakeSlot(SizeClass& sc, SlabHeader& slab) {
  for (std::size_t w = 0;; ++w) {
    if (std::uint64_t bits = slab.freeBits[w]) {
      const int bit = std::countr_zero(bits);
      slab.freeBits[w] = bits & (bits - 1);
      --slab.freeSlots;
      const std::size_t slot = w * 64 + static_cast<std::size_t>(bit);
      return reinterpret_cast<char*>(&slab) + kSlotsBegin + slot * sc.slotBytes;
    }
  }
}

}  // namespace

void* ObjectPool::Allocate(std::size_t bytes) {
  if (bytes == 0) bytes = 1;
  if (bytes > kLargest) return ::operator new(bytes);
  Pools& pools = ThePools();
  std::lock_guard guard(pools.lock);
  SizeClass& sc = pools.classes[(bytes - 1) / kGranule];
  if (sc.slotBytes == 0) {
    sc.slotBytes = ((bytes - 1) / kGranule + 1) * kGranule;
    sc.slotsPerSlab = static_cast<std::uint32_t>((kSlabBytes - kSlotsBegin) / sc.slotBytes);
  }
  while (sc.firstFree < sc.slabs.size() && sc.slabs[sc.firstFree]->freeSlots == 0) ++sc.firstFree;
  SlabHeader* slab = sc.firstFree < sc.slabs.size() ? sc.slabs[sc.firstFree] : nullptr;
  if (!slab) {
    slab = NewSlab(sc);
    ++pools.slabCount;
  }
  void* p = TakeSlot(sc, *slab);
  WR_UNPOISON(p, bytes);
  ++pools.liveSlots;
  return p;
}

void ObjectPool::Release(void* p, std::size_t bytes) noexcept {
  if (!p) return;
  if (bytes == 0) bytes = 1;
  if (bytes > kLargest) {
    ::operator delete(p);  // unsized: clang declares the sized form only with -fsized-deallocation
    return;
  }
  Pools& pools = ThePools();
  std::lock_guard guard(pools.lock);
  const auto address = reinterpret_cast<std::uintptr_t>(p);
  auto* slab = reinterpret_cast<SlabHeader*>(address & ~(std::uintptr_t{kSlabBytes} - 1));
  SizeClass& sc = *slab->owner;
  const std::size_t slot = (address - reinterpret_cast<std::uintptr_t>(slab) - kSlotsBegin) / sc.slotBytes;
  slab->freeBits[slot / 64] |= std::uint64_t{1} << (slot % 64);
  ++slab->freeSlots;
  if (slab->index < sc.firstFree) sc.firstFree = slab->index;
  WR_POISON(p, sc.slotBytes);
  --pools.liveSlots;
}

ObjectPool::Usage ObjectPool::usage() {
  Pools& pools = ThePools();
  std::lock_guard guard(pools.lock);
  return {pools.liveSlots, pools.slabCount};
}

}  // namespace wr
