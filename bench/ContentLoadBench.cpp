// How long loading the shipped content takes, and how long a lookup by name takes once loaded.

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include "engine/resources/Resources.h"
#include "game/general/ContentLibrary.h"
#include "game/content/ContentReport.h"
#include "game/general/SOLibrary.h"

namespace {

// Logging is switched off through spdlog's global level, so writing messages does not count
// towards the time.
void BM_LoadShippedContent(benchmark::State& state) {
  spdlog::set_level(spdlog::level::off);
  const engine::Resources resources(VESTREL_ASSETS_DIR);
  for (auto _ : state) {
    // Report and library are made anew in each pass and destroyed at its end, so the time covers
    // freeing a library as well as building one.
    vestrel::ContentReport report;
    auto library = vestrel::ContentLibrary::Load(resources, report);
    benchmark::DoNotOptimize(library.get());
  }
}
BENCHMARK(BM_LoadShippedContent)->Unit(benchmark::kMillisecond);

void BM_CardLookupByName(benchmark::State& state) {
  spdlog::set_level(spdlog::level::off);
  vestrel::SOLibrary::Reset();
  const engine::Resources resources(VESTREL_ASSETS_DIR);
  vestrel::SOLibrary::Initialize(resources);
  const char* names[] = {"JaguarWarrior", "Firebolt", "SpikeTrap", "NoSuchCard"};
  std::size_t i = 0;
  for (auto _ : state) {
    // The mask wraps the index over exactly four names: i = 5 gives 5 & 3 = 1, "Firebolt". A list
    // of another length needs another way to wrap.
    benchmark::DoNotOptimize(vestrel::SOLibrary::GetCardSO(names[i++ & 3]));
  }
  vestrel::SOLibrary::Reset();
}
BENCHMARK(BM_CardLookupByName);

}  // namespace

BENCHMARK_MAIN();
