#include "engine/routines/RoutineHandle.h"

namespace engine {

WaitWhile AsRoutineWait(const RoutineHandle& handle) {
  return WaitWhile([handle] { return handle.IsRunning(); });
}

}  // namespace engine
