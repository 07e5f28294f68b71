#pragma once
// Storage for scene objects and their parts. A frame's passes walk one kind of part across
// every animal (all agents, all bars, all transforms), so parts of one size are kept side by
// side in large slabs, in address order: a pass over objects made one after another reads
// memory forwards instead of hopping through a heap shared with every string and list.
// Freed slots go back to their slab and the first free one (oldest slab, lowest address) is
// handed out first, so a scene built again after an unload lands in the same order and the
// same memory.

#include <cstddef>

namespace wr {

class ObjectPool {
 public:
  // Slots are handed out in steps of this many bytes, each aligned to it.
  static constexpr std::size_t kGranule = 16;
  // Larger requests go to the general heap: few objects are that big, and a slab of them
  // would hold too few to help.
  static constexpr std::size_t kLargest = 2048;
  // Bytes of one slab, which is also its alignment (a slot finds its slab by masking).
  static constexpr std::size_t kSlabBytes = 64 * 1024;

  // Memory for one object of `bytes` bytes, aligned to kGranule; never null (throws
  // std::bad_alloc like operator new when the system is out of memory).
  static void* Allocate(std::size_t bytes);
  // Gives back what Allocate returned for the same `bytes`; null is ignored.
  static void Release(void* p, std::size_t bytes) noexcept;

  struct Usage {
    std::size_t liveSlots = 0;  // slots handed out and not yet released, all sizes
    std::size_t slabs = 0;      // slabs held, all sizes (each kSlabBytes)
  };
  // What the pool holds now: lets tests see that a scene's unload gives everything back.
  static Usage usage();
};

// An allocator for standard containers and shared pointers that takes its memory from the
// object pool (a Ref's shared handle lives next to the other handles, not in the heap).
template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}
  static_assert(alignof(T) <= ObjectPool::kGranule);
  T* allocate(std::size_t n) { return static_cast<T*>(ObjectPool::Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { ObjectPool::Release(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const PoolAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace wr
