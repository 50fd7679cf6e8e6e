// duel-load: realtime duels against one or more vestrel-server instances, on the game's own
// online clients. Each pair signs in two guests (ServerPlatformAuth), the host on the first
// server and the guest on the next one (round the list), then, over and over for S seconds, meets
// as a private duel does: the host makes a relay allocation, its join code and a private lobby
// carrying it (ServerLobbyService, ServerRelayService) and listens to the lobby's events; the
// guest joins by the lobby's code and joins the allocation; both attach to the relay
// (RelayPeerTransport), M messages go back and forth, the guest leaves (the host must hear it
// through the lobby's events) and the host deletes the lobby (DuelPair, tools/load/, which
// vestrel-load's duelling players share).
//
//   duel-load --server URL [--server URL ...] [--pairs 50] [--seconds 20] [--messages 20] [--timeline]
//
// Prints per step the count, errors, p50 and p99 of its latency and the closing line
// "N passed, M failed" (duels that went through, duels that did not); --timeline adds the duels
// passed and failed in each second, to watch a fault come and go. A pair whose duel failed
// waits a tenth of a second before the next one. Every pair is one thread
// with its own answer queue, pumped as the game's frame loop does.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tools/load/DuelPair.h"

namespace {

using vestrel::tools::DuelPair;
using Clock = DuelPair::Clock;

double Percentile(std::vector<double>& values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

struct Options {
  std::vector<std::string> servers;
  int pairs = 50;
  double seconds = 20;
  int messages = 20;
  bool timeline = false;
};

int Usage() {
  std::fputs("usage: duel-load --server URL [--server URL ...] [--pairs 50] [--seconds 20] [--messages 20] [--timeline]\n",
             stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--timeline") {
      o.timeline = true;
      continue;
    }
    if (i + 1 >= argc) return Usage();
    const std::string value = argv[++i];
    if (arg == "--server") o.servers.push_back(value);
    else if (arg == "--pairs") o.pairs = std::max(1, std::atoi(value.c_str()));
    else if (arg == "--seconds") o.seconds = std::max(1.0, std::atof(value.c_str()));
    else if (arg == "--messages") o.messages = std::max(0, std::atoi(value.c_str()));
    else return Usage();
  }
  if (o.servers.empty()) return Usage();
  char pattern[] = "/tmp/duel-load-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const std::filesystem::path scratch = pattern;

  std::vector<std::unique_ptr<DuelPair>> pairs;
  for (int i = 0; i < o.pairs; ++i) {
    DuelPair::Settings settings;
    settings.hostUrl = o.servers[static_cast<std::size_t>(i) % o.servers.size()];
    settings.guestUrl = o.servers[static_cast<std::size_t>(i + 1) % o.servers.size()];
    settings.messages = o.messages;
    pairs.push_back(std::make_unique<DuelPair>(settings, scratch, "pair" + std::to_string(i)));
  }
  const auto t0 = Clock::now();
  const auto end = t0 + std::chrono::milliseconds(static_cast<long>(o.seconds * 1000));
  std::vector<std::thread> threads;
  for (auto& p : pairs) threads.emplace_back([&p, t0, end] { p->Run(t0, end); });
  for (auto& t : threads) t.join();
  const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();

  vestrel::tools::LoadStats all;
  long passed = 0, failed = 0;
  std::map<int, std::pair<long, long>> bySecond;
  for (auto& p : pairs) {
    for (const auto& [at, ok] : p->ended) {
      auto& b = bySecond[static_cast<int>(at)];
      (ok ? b.first : b.second)++;
    }
    for (auto& [name, s] : p->stats) {
      auto& a = all[name];
      a.ms.insert(a.ms.end(), s.ms.begin(), s.ms.end());
      a.errors += s.errors;
    }
    passed += p->passed;
    failed += p->failed;
  }
  pairs.clear();
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);

  std::printf("%zu server(s), %d pairs, %.1f s, %d messages a duel\n", o.servers.size(), o.pairs, seconds, o.messages);
  std::printf("%-22s %8s %7s %9s %9s\n", "step", "count", "errors", "p50 ms", "p99 ms");
  for (auto& [name, s] : all)
    std::printf("%-22s %8zu %7ld %9.2f %9.2f\n", name.c_str(), s.ms.size(), s.errors, Percentile(s.ms, 0.5),
                Percentile(s.ms, 0.99));
  if (o.timeline)
    for (const auto& [second, counts] : bySecond)
      std::printf("second %3d: %5ld passed, %5ld failed\n", second, counts.first, counts.second);
  std::printf("%.1f duels/s\n", static_cast<double>(passed) / seconds);
  std::printf("%ld passed, %ld failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
