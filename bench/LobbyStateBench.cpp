// The lobby and ticket state in this process and in Redis: one lobby's whole life (create, join by
// code, read, leave, delete) and the matchmaker's sweep over waiting tickets. The Redis cases run
// against VESTREL_BENCH_REDIS (redis://HOST:PORT, for example the one `scripts/services start`
// prints) and are skipped without it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "server/core/ServerClock.h"
#include "server/lobby/LobbyRegistry.h"
#include "server/lobby/RedisLobbyState.h"
#include "server/matchmaker/MatchmakerRegistry.h"
#include "server/matchmaker/RedisTicketState.h"
#include "server/redis/RedisPool.h"
#include "server/security/Secrets.h"

namespace {

using namespace vestrel::server;

redis::RedisPool* BenchRedis() {
  static std::unique_ptr<redis::RedisPool> pool = []() -> std::unique_ptr<redis::RedisPool> {
    const char* url = std::getenv("VESTREL_BENCH_REDIS");
    const auto address = url ? redis::RedisAddress::Parse(url) : std::nullopt;
    return address ? std::make_unique<redis::RedisPool>(*address) : nullptr;
  }();
  return pool.get();
}

// Built in steps: gcc 12 sees an overlap in "literal" + std::to_string(...).
std::string Name(const char* start, std::int64_t i) {
  std::string name = start;
  name += std::to_string(i);
  return name;
}

std::string Prefix() {
  std::string prefix = "bench-";
  prefix += Secrets::NewId(4);
  prefix += ":";
  return prefix;
}

// range(0): 0 in memory, 1 in Redis.
std::unique_ptr<lobby::LobbyRegistry> Lobbies(benchmark::State& state, const ServerClock& clock, const std::string& prefix) {
  if (state.range(0) == 0) return std::make_unique<lobby::LobbyRegistry>(clock);
  if (!BenchRedis()) return nullptr;
  return std::make_unique<lobby::LobbyRegistry>(clock, std::make_unique<lobby::RedisLobbyState>(*BenchRedis(), prefix));
}

void BM_LobbyLife(benchmark::State& state) {
  Secrets::Init();
  ServerClock clock;
  const auto lobbies = Lobbies(state, clock, Prefix());
  if (!lobbies) return state.SkipWithError("no VESTREL_BENCH_REDIS");
  lobby::LobbyOptions options;
  options.name = "Bench_Lobby";
  options.isPrivate = true;
  options.data["j"] = {"RELAYCODE", lobby::DataVisibility::Member};
  std::int64_t i = 0;
  for (auto _ : state) {
    const std::string host = Name("h", i), guest = Name("g", i);
    ++i;
    const auto made = lobbies->Create(host, options);
    const std::string id = (*made.value)["id"];
    lobbies->JoinByCode(guest, (*made.value)["lobbyCode"]);
    benchmark::DoNotOptimize(lobbies->Get(host, id));
    lobbies->RemovePlayer(guest, id, guest);
    lobbies->Delete(host, id);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LobbyLife)->ArgName("redis")->Arg(0)->Arg(1)->UseRealTime();

// The matchmaker's queue of range(0) (0 in memory, 1 in Redis) and the lobbies it pairs into;
// none without the Redis it asks for.
struct Queue {
  explicit Queue(benchmark::State& state) : prefix(Prefix()), lobbies(Lobbies(state, clock, prefix)) {
    if (!lobbies) return;
    registry = std::make_unique<matchmaker::MatchmakerRegistry>(
        clock, *lobbies, state.range(0) == 0 ? nullptr : std::make_unique<matchmaker::RedisTicketState>(*BenchRedis(), prefix));
  }
  ServerClock clock;
  std::string prefix;
  std::unique_ptr<lobby::LobbyRegistry> lobbies;
  std::unique_ptr<matchmaker::MatchmakerRegistry> registry;
};

// Tickets 101 points apart: none pairs, every sweep reads them all.
void BM_SweepUnpairable(benchmark::State& state) {
  Secrets::Init();
  Queue q(state);
  if (!q.registry) return state.SkipWithError("no VESTREL_BENCH_REDIS");
  matchmaker::MatchmakerRegistry& queue = *q.registry;
  const auto n = state.range(1);
  for (std::int64_t i = 0; i < n; ++i) queue.Create(Name("p", i), i * 101);
  for (auto _ : state) benchmark::DoNotOptimize(queue.Sweep());
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SweepUnpairable)->ArgNames({"redis", "tickets"})->ArgsProduct({{0, 1}, {100, 990}})->UseRealTime();

// Matched tickets their players still read, and two waiting out of each other's reach: a sweep
// reads the waiting ones and the silent ones, not the matched.
void BM_SweepAmongMatched(benchmark::State& state) {
  Secrets::Init();
  Queue q(state);
  if (!q.registry) return state.SkipWithError("no VESTREL_BENCH_REDIS");
  matchmaker::MatchmakerRegistry& queue = *q.registry;
  const auto n = state.range(1);
  for (std::int64_t i = 0; i < n; ++i) queue.Create(Name("m", i), (i / 2) * 1000);
  while (queue.Sweep().matched > 0) {
  }
  queue.Create("w1", 5000000);
  queue.Create("w2", 9000000);
  for (auto _ : state) benchmark::DoNotOptimize(queue.Sweep());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SweepAmongMatched)->ArgNames({"redis", "matched"})->ArgsProduct({{0, 1}, {990, 9990}})->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
