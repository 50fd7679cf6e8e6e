// The matchmaker's sweep (four times a second under the registry's lock) with many tickets waiting.
#include <benchmark/benchmark.h>

#include <string>

#include "server/core/ServerClock.h"
#include "server/lobby/LobbyRegistry.h"
#include "server/matchmaker/MatchmakerRegistry.h"
#include "server/security/Secrets.h"

namespace {

using vestrel::server::ServerClock;
using vestrel::server::lobby::LobbyRegistry;
using vestrel::server::matchmaker::MatchmakerRegistry;

std::string PlayerName(std::int64_t i) {
  std::string name = "p";
  name += std::to_string(i);
  return name;
}

// Tickets 101 points apart: none in reach of another, so every sweep looks at every pair.
void BM_SweepUnpairable(benchmark::State& state) {
  vestrel::server::Secrets::Init();
  ServerClock clock;
  LobbyRegistry lobbies(clock);
  MatchmakerRegistry registry(clock, lobbies);
  const auto n = state.range(0);
  for (std::int64_t i = 0; i < n; ++i) registry.Create(PlayerName(i), i * 101);
  for (auto _ : state) benchmark::DoNotOptimize(registry.Sweep());
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SweepUnpairable)->Arg(100)->Arg(990);

// A queue of fresh tickets of the game's five ranks, all paired in one sweep.
void BM_SweepPairsAll(benchmark::State& state) {
  vestrel::server::Secrets::Init();
  const auto n = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    ServerClock clock;
    LobbyRegistry lobbies(clock);
    MatchmakerRegistry registry(clock, lobbies);
    for (std::int64_t i = 0; i < n; ++i) registry.Create(PlayerName(i), 1000 + (i % 5) * 100);
    state.ResumeTiming();
    benchmark::DoNotOptimize(registry.Sweep());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SweepPairsAll)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
