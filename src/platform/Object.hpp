#pragma once
// Base of everything that lives in a scene and can be referred to weakly.

#include <cstddef>
#include <memory>
#include <new>
#include <string>

#include "platform/ObjectPool.hpp"

namespace wr {

class Object;

// Shared between an object and every Ref to it; cleared when the object dies.
struct ObjectHandle {
  Object* target = nullptr;  // the live object, or null once it is destroyed
};

class Object {
 public:
  Object() : handle_(std::allocate_shared<ObjectHandle>(PoolAllocator<ObjectHandle>{}, ObjectHandle{this})) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { handle_->target = nullptr; }

  // Objects and their parts live in the object pool, kept together by size in the order made.
  // The virtual destructor hands delete the size of what is really freed.
  static void* operator new(std::size_t bytes) { return ObjectPool::Allocate(bytes); }
  static void operator delete(void* p, std::size_t bytes) noexcept { ObjectPool::Release(p, bytes); }
  // Over-aligned kinds (a nav agent's 32-byte field block, a body's 64-byte line) take a slot
  // whose size is a multiple of their alignment: slots of such a size class sit on that
  // alignment, since slabs start their slots on a cache line. Beyond a cache line the general
  // heap, which honours any alignment, keeps them.
  static void* operator new(std::size_t bytes, std::align_val_t align) {
    const std::size_t slot = AlignedSlot(bytes, align);
    return slot ? ObjectPool::Allocate(slot) : ::operator new(bytes, align);
  }
  static void operator delete(void* p, std::size_t bytes, std::align_val_t align) noexcept {
    // The unsized global form: clang declares the sized one only with -fsized-deallocation.
    if (const std::size_t slot = AlignedSlot(bytes, align))
      ObjectPool::Release(p, slot);
    else
      ::operator delete(p, align);
  }
  // Building in place (containers, tests) is left as it is.
  static void* operator new(std::size_t, void* where) noexcept { return where; }
  static void operator delete(void*, void*) noexcept {}

  const std::shared_ptr<ObjectHandle>& handle() const { return handle_; }

 private:
  // The pool slot for an object of `bytes` aligned to `align`: its size rounded up to the
  // alignment; 0 when the pool cannot hold it (over a cache line's alignment, or too big).
  static std::size_t AlignedSlot(std::size_t bytes, std::align_val_t align) {
    constexpr std::size_t kSlotLine = 64;  // bytes: slabs begin their slots on a cache line
    const auto a = static_cast<std::size_t>(align);
    const std::size_t slot = (bytes + a - 1) / a * a;
    return a <= kSlotLine && slot <= ObjectPool::kLargest ? slot : 0;
  }
  std::shared_ptr<ObjectHandle> handle_;  // keeps Refs valid after we are gone
};

// A weak reference: reads as empty once its target has been destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->handle() : nullptr) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const {
    if (!handle_ || !handle_->target) return nullptr;
    return static_cast<T*>(handle_->target);
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() { handle_.reset(); }

 private:
  std::shared_ptr<ObjectHandle> handle_;  // shared with the target; null for an empty Ref
};

}  // namespace wr
