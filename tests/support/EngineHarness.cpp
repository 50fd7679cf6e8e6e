#include "support/EngineHarness.h"

#include <algorithm>
#include <limits>

#include <spdlog/spdlog.h>

namespace vestrel::test {

namespace {
// Lands a jump just past the wake time so comparisons made with >= cannot miss it by rounding.
constexpr double JUMP_NUDGE = 1e-6;
// Frames a load may take: building, then activation, with a few queued loads before it.
constexpr int MAX_LOAD_FRAMES = 60;
}  // namespace

EngineHarness::EngineHarness(std::filesystem::path assetsRoot)
    : clock(0.0), resources(std::move(assetsRoot)), engine(clock, resources) {}

EngineHarness::~EngineHarness() = default;

void EngineHarness::Frame(double dt) {
  clock.Advance(dt);
  engine.Tick();
}

void EngineHarness::Frames(int count, double dt) {
  for (int i = 0; i < count; ++i) Frame(dt);
}

bool EngineHarness::RunUntil(const std::function<bool()>& pred, double maxSeconds, double dt) {
  const double start = clock.Now();
  while (!pred()) {
    if (clock.Now() - start >= maxSeconds) {
      spdlog::warn("RunUntil gave up after {} s: frame {}, scene \"{}\", {} routines running", maxSeconds,
                   engine.time().frameCount(), engine.scenes().activeSceneName(), engine.routines().runningCount());
      return false;
    }
    Frame(dt);
  }
  return true;
}

bool EngineHarness::JumpToNextWake() {
  const auto wake = engine.NextWakeTime();
  if (!wake) {
    Frame();
    return false;
  }
  clock.Set(std::max(*wake, clock.Now()) + JUMP_NUDGE);
  // The whole gap must count as scaled time, so lift the per-frame cap for this one frame.
  engine::Time& t = engine.time();
  const double cap = t.maximumDeltaTime;
  t.maximumDeltaTime = std::numeric_limits<double>::infinity();
  engine.Tick();
  t.maximumDeltaTime = cap;
  return true;
}

bool EngineHarness::JumpUntil(const std::function<bool()>& pred, int maxJumps) {
  for (int i = 0; i < maxJumps; ++i) {
    if (pred()) return true;
    JumpToNextWake();
  }
  return pred();
}

bool EngineHarness::LoadSceneNow(std::string_view name) {
  auto operation = engine.scenes().LoadSceneAsync(name);
  operation->allowSceneActivation = true;
  for (int i = 0; i < MAX_LOAD_FRAMES && !operation->isDone(); ++i) Frame();
  return operation->isDone() && !operation->failed();
}

}  // namespace vestrel::test
