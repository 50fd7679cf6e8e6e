// Throughput of the battle sequencer: actions queued, each started, awaited, popped and its input
// block step given back, with a frame between two actions. Measured per action, on a headless
// engine whose clock jumps straight to each timed wait, as a headless battle runs.
#include <benchmark/benchmark.h>

#include <limits>
#include <optional>

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/TestClock.h"
#include "game/combat/BattleSequencer.h"
#include "game/ui/general/InputBlocker.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;

engine::Routine IE_Instant(int* done) {
  ++*done;
  co_return;
}

engine::Routine IE_Timed(int* done, double seconds) {
  co_await engine::WaitForSeconds(seconds);
  ++*done;
}

// A reaction queued to the front and a late action queued from inside the action.
engine::Routine IE_WithReactions(vestrel::BattleSequencer* sequencer, int* done) {
  sequencer->InsertRoutine(IE_Instant(done));
  sequencer->AddLateRoutine(IE_Instant(done));
  ++*done;
  co_return;
}

struct Battle {
  engine::TestClock clock;
  engine::Resources resources{"."};
  engine::Engine engine{clock, resources};
  vestrel::InputBlocker* blocker = nullptr;
  vestrel::BattleSequencer* sequencer = nullptr;

  Battle() {
    engine::Log::Init(spdlog::level::warn);
    engine::GameObject* systems = engine.scenes().activeScene().CreateGameObject("Scene Systems");
    blocker = systems->AddComponent<vestrel::InputBlocker>();
    sequencer = systems->AddComponent<vestrel::BattleSequencer>();
    sequencer->Setup(blocker, [] { return false; });
  }
  // Steps frames, jumping the clock to the next timed wake when there is one (the delta cap
  // lifted, so the whole gap counts as scaled time).
  void RunUntilIdle() {
    engine.time().maximumDeltaTime = std::numeric_limits<double>::infinity();
    while (sequencer->isBusy() || sequencer->frontCount() > 0 || sequencer->lateCount() > 0) {
      const std::optional<double> wake = engine.NextWakeTime();
      if (wake && *wake > clock.Now()) {
        clock.Set(*wake + 1e-6);
      } else {
        clock.Advance(FRAME);
      }
      engine.Tick();
    }
  }
};

void BM_SequencerInstantActions(benchmark::State& state) {
  Battle battle;
  const int actions = static_cast<int>(state.range(0));
  int done = 0;
  for (auto _ : state) {
    for (int i = 0; i < actions; ++i) battle.sequencer->AddRoutine(IE_Instant(&done));
    battle.RunUntilIdle();
  }
  benchmark::DoNotOptimize(done);
  state.SetItemsProcessed(state.iterations() * actions);
}
BENCHMARK(BM_SequencerInstantActions)->Arg(10)->Arg(100)->Arg(1000);

void BM_SequencerTimedActions(benchmark::State& state) {
  Battle battle;
  const int actions = static_cast<int>(state.range(0));
  int done = 0;
  for (auto _ : state) {
    for (int i = 0; i < actions; ++i) battle.sequencer->AddRoutine(IE_Timed(&done, 0.4));
    battle.RunUntilIdle();
  }
  benchmark::DoNotOptimize(done);
  state.SetItemsProcessed(state.iterations() * actions);
}
BENCHMARK(BM_SequencerTimedActions)->Arg(10)->Arg(100);

void BM_SequencerActionsWithReactions(benchmark::State& state) {
  Battle battle;
  const int actions = static_cast<int>(state.range(0));
  int done = 0;
  for (auto _ : state) {
    for (int i = 0; i < actions; ++i) battle.sequencer->AddRoutine(IE_WithReactions(battle.sequencer, &done));
    battle.RunUntilIdle();
  }
  benchmark::DoNotOptimize(done);
  state.SetItemsProcessed(state.iterations() * actions * 3);
}
BENCHMARK(BM_SequencerActionsWithReactions)->Arg(10)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
