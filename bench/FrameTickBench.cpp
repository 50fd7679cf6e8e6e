// Cost of one engine frame with a scene of the size a battle reaches: 1,000 objects, each with a
// component that updates, and 1,000 routines that are waiting; and a board like a battle's, where
// most objects are views with no per-frame hook and only a few components update.
#include <benchmark/benchmark.h>

#include <spdlog/spdlog.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/TestClock.h"

namespace {

constexpr int OBJECTS = 1000;
constexpr int ROUTINES = 1000;
constexpr double FRAME = 1.0 / 60.0;

class Spinner final : public engine::Component {
public:
  float angle = 0.0f;

  engine::Routine WaitLong() {
    for (;;) co_await engine::WaitForSeconds(3600.0);
  }
  engine::Routine EveryFrame() {
    for (;;) {
      angle += 0.5f;
      co_await engine::NextFrame{};
    }
  }

protected:
  void Update() override { angle += 90.0f * static_cast<float>(time().deltaTime()); }
};

// A card view: it changes only when called, so it has no per-frame hook.
class View final : public engine::Component {
public:
  int shown = 0;
};

struct World {
  engine::TestClock clock;
  engine::Resources resources{"."};
  engine::Engine engine{clock, resources};

  explicit World(bool routinesResumeEveryFrame) {
    engine::Log::Init(spdlog::level::warn);
    engine::Scene& scene = engine.scenes().activeScene();
    engine::GameObject* root = scene.CreateGameObject("Board");
    for (int i = 0; i < OBJECTS; ++i) {
      auto* spinner = scene.CreateGameObject("Card", root)->AddComponent<Spinner>();
      if (i < ROUTINES) spinner->StartRoutine(routinesResumeEveryFrame ? spinner->EveryFrame() : spinner->WaitLong());
    }
    Step();  // starts everything
  }
  void Step() {
    clock.Advance(FRAME);
    engine.Tick();
  }
};

void BM_FrameTick(benchmark::State& state) {
  World world(false);
  for (auto _ : state) world.Step();
  state.SetLabel("1000 updating objects, 1000 timed waits");
}
BENCHMARK(BM_FrameTick)->Unit(benchmark::kMicrosecond);

void BM_FrameTickRoutinesResumeEveryFrame(benchmark::State& state) {
  World world(true);
  for (auto _ : state) world.Step();
  state.SetLabel("1000 updating objects, 1000 routines resumed each frame");
}
BENCHMARK(BM_FrameTickRoutinesResumeEveryFrame)->Unit(benchmark::kMicrosecond);

void BM_FrameTickMostlyViews(benchmark::State& state) {
  engine::Log::Init(spdlog::level::warn);
  engine::TestClock clock;
  engine::Resources resources{"."};
  engine::Engine engine{clock, resources};
  engine::Scene& scene = engine.scenes().activeScene();
  engine::GameObject* root = scene.CreateGameObject("Board");
  for (int i = 0; i < OBJECTS; ++i) {
    engine::GameObject* card = scene.CreateGameObject("Card", root);
    card->AddComponent<View>();
    if (i % 100 == 0) card->AddComponent<Spinner>();
  }
  for (auto _ : state) {
    clock.Advance(FRAME);
    engine.Tick();
  }
  state.SetLabel("1000 views without a per-frame hook, 10 updating objects");
}
BENCHMARK(BM_FrameTickMostlyViews)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
