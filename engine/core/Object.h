#pragma once

#include <cstddef>
#include <memory>
#include <new>

#include "engine/routines/RoutineFramePool.h"

namespace engine {

namespace detail {
// Shared between an object and the weak references to it; outlives the object.
struct Liveness {
  bool alive = true;
};
}  // namespace detail

// Base of everything that lives in a scene (game objects and components): it can be destroyed,
// and weak references (Ref) see that at once.
class Object {
public:
  virtual ~Object();
  Object& operator=(const Object&) = delete;

  // True from the moment Destroy is called, although the object is freed only at the end of the frame.
  bool IsDestroyed() const { return _destroyed; }

  // Made on first use: most objects never get a weak reference, and a battle makes hundreds.
  const std::shared_ptr<const detail::Liveness>& liveness() const;

  // Objects and components come and go by the hundred with every battle, in a few sizes: their
  // blocks are recycled by size as the routines' frames are, not handed back to the general
  // allocator (whose free of a large block was most of a battle's tear-down).
  static void* operator new(std::size_t size) { return detail::RoutineFramePool::Allocate(size); }
  static void operator delete(void* block, std::size_t size) noexcept { detail::RoutineFramePool::Free(block, size); }
  // An over-aligned type keeps the general allocator's aligned blocks.
  static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
  static void operator delete(void* block, std::size_t, std::align_val_t align) noexcept {
    ::operator delete(block, align);
  }

protected:
  Object() = default;
  // A copy is a new object: its own identity, alive, with no references to it yet.
  Object(const Object&) : Object() {}
  void MarkDestroyed() {
    _destroyed = true;
    if (_liveness) _liveness->alive = false;
  }

private:
  mutable std::shared_ptr<detail::Liveness> _liveness;
  mutable std::shared_ptr<const detail::Liveness> _livenessView;
  bool _destroyed = false;
};

}  // namespace engine
