#include "engine/scene/AsyncOperation.h"

namespace engine {

WaitUntil AsRoutineWait(const std::shared_ptr<AsyncOperation>& operation) {
  return WaitUntil([operation] { return !operation || operation->isDone(); });
}

}  // namespace engine
