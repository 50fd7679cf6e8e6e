#include "engine/routines/RoutineFramePool.h"

#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define VESTREL_FRAME_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VESTREL_FRAME_POOL_OFF 1
#endif
#endif

namespace engine::detail {

namespace {

// Sizes in steps of 64 bytes up to 4 KB; larger frames are rare and go to the general allocator.
constexpr std::size_t STEP = 64;
constexpr std::size_t CLASSES = 64;
// Kept per size, in bytes: enough for the routines of a few battles at once (a frame is mostly a
// few hundred bytes), and at most 4 MB a thread over all sizes; more are freed at once.
constexpr std::size_t KEPT_BYTES_PER_CLASS = 64 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

// Plain data, so that it needs no set-up and is still readable while the thread ends.
struct Lists {
  std::array<FreeBlock*, CLASSES> heads;
  std::array<std::size_t, CLASSES> counts;
  bool closed;

  void Release() noexcept {
    for (std::size_t i = 0; i < CLASSES; ++i) {
      while (FreeBlock* block = heads[i]) {
        heads[i] = block->next;
        ::operator delete(block);
      }
      counts[i] = 0;
    }
  }
};

thread_local Lists lists{};

// Gives the kept blocks back when the thread ends; from then on nothing more is kept.
struct Closer {
  bool armed = false;
  ~Closer() {
    lists.Release();
    lists.closed = true;
  }
};
thread_local Closer closer;

// The class of a size, or CLASSES when the pool does not keep that size.
std::size_t ClassOf(std::size_t size) {
  if (size == 0) size = 1;
  const std::size_t index = (size - 1) / STEP;
  return index < CLASSES ? index : CLASSES;
}

}  // namespace

void* RoutineFramePool::Allocate(std::size_t size) {
#ifndef VESTREL_FRAME_POOL_OFF
  const std::size_t index = ClassOf(size);
  if (index < CLASSES) {
    Lists& mine = lists;
    if (FreeBlock* block = mine.heads[index]) {
      mine.heads[index] = block->next;
      --mine.counts[index];
      return block;
    }
    closer.armed = true;
    // Every block of a class has the class's full size, so it can serve any size of the class.
    return ::operator new((index + 1) * STEP);
  }
#endif
  return ::operator new(size);
}

void RoutineFramePool::Free(void* block, std::size_t size) noexcept {
  if (block == nullptr) return;
#ifndef VESTREL_FRAME_POOL_OFF
  const std::size_t index = ClassOf(size);
  if (index < CLASSES) {
    Lists& mine = lists;
    // During the thread's exit the lists may be gone already.
    if (!mine.closed && (mine.counts[index] + 1) * (index + 1) * STEP <= KEPT_BYTES_PER_CLASS) {
      auto* freed = static_cast<FreeBlock*>(block);
      freed->next = mine.heads[index];
      mine.heads[index] = freed;
      ++mine.counts[index];
      return;
    }
  }
#endif
  ::operator delete(block);
}

void RoutineFramePool::Trim() noexcept { lists.Release(); }

std::size_t RoutineFramePool::keptBlocks() noexcept {
  std::size_t kept = 0;
  for (const std::size_t count : lists.counts) kept += count;
  return kept;
}

}  // namespace engine::detail
