/*
 * Lets a routine await a handle by polling a copy of it until the other routine ends.
 */
#include "engine/routines/RoutineHandle.h"

namespace engine {

WaitWhile AsRoutineWait(const RoutineHandle& handle) {
  auto running = [handle] { return handle.IsRunning(); };
  return WaitWhile(running);
}

}  // namespace engine
