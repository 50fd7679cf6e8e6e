#pragma once

#include <cstddef>

#include "engine/routines/RoutineFramePool.h"

namespace engine {

// Writes a tween's value into whatever it animates.
class TweenDriver {
public:
  virtual ~TweenDriver() = default;
  // Made and dropped with every tween: recycled by size like the routines' frames.
  static void* operator new(std::size_t size) { return detail::RoutineFramePool::Allocate(size); }
  static void operator delete(void* block, std::size_t size) noexcept { detail::RoutineFramePool::Free(block, size); }
  // Reads the start value; called once, when the tween first begins (after its delay).
  virtual void Capture() = 0;
  // Eased progress: 0 is the start value, 1 the target; back and elastic eases leave [0, 1].
  virtual void Apply(float eased) = 0;
};

}  // namespace engine
