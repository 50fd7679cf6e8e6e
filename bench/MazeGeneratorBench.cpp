// One floor of the maze as the transition builds it while the screen is dark: a 30 x 30 floor
// (floor 21 and above, with the super-boss room) generated, configured and stored into the run,
// with the shipped maze settings. A second case adds writing the run's JSON text, as the save does.

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "game/content/FieldList.h"
#include "game/general/SOLibrary.h"
#include "game/mictlan/MazeGenerator.h"
#include "game/saving/data/MictlanData.h"
#include "game/utilities/RandomSource.h"

namespace {

using vestrel::MazeGenerator;
using vestrel::MictlanData;
using vestrel::RandomSource;

bool LoadLibrary() {
  static const bool loaded = [] {
    engine::Log::Init(spdlog::level::err);
    engine::Resources resources(VESTREL_ASSETS_DIR);
    return vestrel::SOLibrary::Initialize(resources);
  }();
  return loaded;
}

void GenerateFloor(benchmark::State& state, bool writeText) {
  if (!LoadLibrary() || vestrel::SOLibrary::mictlanSettings() == nullptr) {
    state.SkipWithError("the asset library did not load");
    return;
  }
  RandomSource random(2024);
  MazeGenerator generator;
  const MazeGenerator::Inputs inputs{vestrel::SOLibrary::mictlanSettings(), 5, &random};
  std::size_t bytes = 0;
  for (auto _ : state) {
    MictlanData run;
    run.SetStartingFloor(21);
    if (!generator.Generate(run, false, inputs)) {
      state.SkipWithError("no floor");
      return;
    }
    if (writeText) bytes += vestrel::FieldList::WriteText(run, -1).size();
    benchmark::DoNotOptimize(run.mazeTileData().data());
  }
  state.counters["tiles"] = generator.width() * generator.height();
  if (writeText) state.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}

void BM_GenerateFloor30x30(benchmark::State& state) { GenerateFloor(state, false); }
void BM_GenerateFloor30x30AndWriteRun(benchmark::State& state) { GenerateFloor(state, true); }

}  // namespace

BENCHMARK(BM_GenerateFloor30x30)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GenerateFloor30x30AndWriteRun)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
