/*
 * Lets a routine await a shared load; a null operation counts as done.
 */
#include "engine/scene/AsyncOperation.h"

namespace engine {

WaitUntil AsRoutineWait(const std::shared_ptr<AsyncOperation>& operation) {
  auto done = [operation] { return !operation || operation->isDone(); };
  return WaitUntil(done);
}

}  // namespace engine
