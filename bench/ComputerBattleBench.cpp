// Whole computer-against-computer battles, headless, with the real motion and pause durations on
// the jumping clock, over the shipped card set. Reports battles per second and frames per battle.
//   build/release/bin/ComputerBattleBench

#include <benchmark/benchmark.h>

#include <cstdint>

#include <spdlog/spdlog.h>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "game/app/ComputerBattle.h"
#include "game/battle/rules/BattleRecord.h"
#include "game/general/SOLibrary.h"

namespace {

using vestrel::ComputerBattle;

void BM_ComputerBattle(benchmark::State& state) {
  engine::Log::Init(spdlog::level::err);
  engine::Resources resources(VESTREL_ASSETS_DIR);
  vestrel::SOLibrary::Reset();
  if (!vestrel::SOLibrary::Initialize(resources)) {
    state.SkipWithError("the asset library did not load");
    return;
  }
  ComputerBattle::Options options;
  options.setUp = static_cast<ComputerBattle::SetUp>(state.range(0));
  options.keepEventLog = false;
  options.countSceneObjects = false;
  std::uint64_t seed = 1;
  long frames = 0;
  long turns = 0;
  long failed = 0;
  for (auto _ : state) {
    options.seed = seed++;
    const ComputerBattle::Result result = ComputerBattle::Play(resources, options);
    frames += result.frames;
    turns += result.turns;
    if (!result.passed()) ++failed;
  }
  const double battles = static_cast<double>(state.iterations());
  state.counters["battles_per_second"] = benchmark::Counter(battles, benchmark::Counter::kIsRate);
  state.counters["frames_per_battle"] = static_cast<double>(frames) / battles;
  state.counters["turns_per_battle"] = static_cast<double>(turns) / battles;
  // Battles without exactly one result within the turn cap (the endless ones count here).
  state.counters["unfinished"] = static_cast<double>(failed);
  state.SetLabel(ComputerBattle::SetUpName(options.setUp));
}
BENCHMARK(BM_ComputerBattle)
    ->Arg(static_cast<int>(ComputerBattle::SetUp::Default))
    ->Arg(static_cast<int>(ComputerBattle::SetUp::HeroLess))
    ->Arg(static_cast<int>(ComputerBattle::SetUp::Ruins))
    ->Arg(static_cast<int>(ComputerBattle::SetUp::BotFight))
    ->Arg(static_cast<int>(ComputerBattle::SetUp::Mixed))
    ->Unit(benchmark::kMillisecond);
// The default set-up over seeds 1 to 100 exactly: the same work on every run, so that an
// instruction count (valgrind --tool=callgrind) compares two builds where timings on a shared
// machine cannot.
BENCHMARK(BM_ComputerBattle)
    ->Name("BM_ComputerBattleSeeds1To100")
    ->Arg(static_cast<int>(ComputerBattle::SetUp::Default))
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);

// The default battle recorded (a state hash after every action), then played again from its record
// (every hash checked): what recording and checking a duel's actions costs.
void BM_RecordedBattle(benchmark::State& state) {
  engine::Log::Init(spdlog::level::err);
  engine::Resources resources(VESTREL_ASSETS_DIR);
  vestrel::SOLibrary::Reset();
  if (!vestrel::SOLibrary::Initialize(resources)) {
    state.SkipWithError("the asset library did not load");
    return;
  }
  const bool replay = state.range(0) != 0;
  ComputerBattle::Options options;
  options.keepEventLog = false;
  std::uint64_t seed = 1;
  long actions = 0;
  long failed = 0;
  for (auto _ : state) {
    vestrel::BattleRecord record;
    options.seed = seed++;
    options.record = &record;
    options.replay = nullptr;
    if (replay) {
      state.PauseTiming();
      ComputerBattle::Play(resources, options);
      state.ResumeTiming();
      options.record = nullptr;
      options.replay = &record;
    }
    const ComputerBattle::Result result = ComputerBattle::Play(resources, options);
    actions += static_cast<long>(record.entries.size());
    if (!result.passed()) ++failed;
  }
  const double battles = static_cast<double>(state.iterations());
  state.counters["battles_per_second"] = benchmark::Counter(battles, benchmark::Counter::kIsRate);
  state.counters["entries_per_battle"] = static_cast<double>(actions) / battles;
  state.counters["failed"] = static_cast<double>(failed);
  state.SetLabel(replay ? "replayed" : "recorded");
}
BENCHMARK(BM_RecordedBattle)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
