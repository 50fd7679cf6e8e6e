#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace vestrel::platform {

// Where every online result comes back: network threads Post continuations, the main thread runs
// them in Pump. Added to the engine as a system it pumps at the start of each frame (with the
// input), so nothing online ever runs off the main thread; tests and tools pump by hand.
class MainThreadQueue final : public engine::EngineSystem {
public:
  // From any thread.
  void Post(std::function<void()> work);
  // Runs what was posted before the call (work posted meanwhile waits for the next pump); returns
  // how many ran.
  int Pump();
  bool empty() const;

  void OnInput(engine::Engine&) override { Pump(); }

private:
  mutable std::mutex _mutex;
  std::vector<std::function<void()>> _queued;
};

}  // namespace vestrel::platform
