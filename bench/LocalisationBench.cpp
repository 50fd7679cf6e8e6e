// How long start-up spends reading the text table, and what showing one filled text costs.

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include "engine/resources/Resources.h"
#include "game/localisation/CardTextLocalisedString.h"
#include "game/localisation/LocalisationSystem.h"
#include "game/localisation/LocalisedString.h"

namespace {

void BM_InitShippedTable(benchmark::State& state) {
  spdlog::set_level(spdlog::level::off);
  vestrel::LocalisationSystem::Reset();
  // The resources are handed over after Reset and before Init, which takes no arguments and so
  // depends on what was set beforehand.
  vestrel::LocalisationSystem::SetResources(engine::Resources(VESTREL_ASSETS_DIR));
  for (auto _ : state) {
    vestrel::LocalisationSystem::Init();
    benchmark::DoNotOptimize(vestrel::LocalisationSystem::GetDictionaryForEditor().size());
  }
  vestrel::LocalisationSystem::Reset();
}
BENCHMARK(BM_InitShippedTable)->Unit(benchmark::kMillisecond);

void BM_FilledCardText(benchmark::State& state) {
  spdlog::set_level(spdlog::level::off);
  vestrel::LocalisationSystem::Reset();
  vestrel::LocalisationSystem::SetResources(engine::Resources(VESTREL_ASSETS_DIR));
  vestrel::LocalisationSystem::Init();
  // The language is chosen before the loop, so switching it is not part of the measured cost.
  vestrel::LocalisationSystem::ChangeLanguage(static_cast<int>(vestrel::Language::German));
  // One text object serves all passes, so the loop times value() alone and not the construction
  // from key, number and colour tag.
  const vestrel::CardTextLocalisedString text("id_card_firebolt_descr", 4.0f, "<color=#c0392b>");
  for (auto _ : state) {
    benchmark::DoNotOptimize(text.value());
  }
  // The localisation state is static and would outlive this function, so it is cleared for
  // whatever runs next in the process.
  vestrel::LocalisationSystem::Reset();
}
BENCHMARK(BM_FilledCardText);

}  // namespace

BENCHMARK_MAIN();
