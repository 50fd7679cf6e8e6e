#pragma once

#include <cstddef>

namespace engine::detail {

// Recycles the heap blocks of routines (their coroutine frames and book-keeping) by size, per
// thread: a battle starts and ends thousands of routines, and the general allocator was a sixth
// of its time. Scene objects, their components and transforms take their blocks from here too. Blocks freed on another thread go to that thread's lists. Holds no state anyone
// can observe; under the address sanitizer every block goes straight to the general allocator so
// that a use after free is still caught.
class RoutineFramePool {
public:
  static void* Allocate(std::size_t size);
  static void Free(void* block, std::size_t size) noexcept;
  // Gives this thread's kept blocks back to the general allocator.
  static void Trim() noexcept;
  // Blocks this thread keeps for reuse (for tests).
  static std::size_t keptBlocks() noexcept;
};

// A standard allocator over the pool, for allocate_shared.
template <class T>
struct RoutineFrameAllocator {
  using value_type = T;
  RoutineFrameAllocator() = default;
  template <class U>
  RoutineFrameAllocator(const RoutineFrameAllocator<U>&) noexcept {}  // NOLINT: rebinding
  T* allocate(std::size_t n) { return static_cast<T*>(RoutineFramePool::Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { RoutineFramePool::Free(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const RoutineFrameAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace engine::detail
