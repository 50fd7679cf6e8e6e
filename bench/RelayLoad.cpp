// RelayLoad: the duel relay under many pairs at once, on loopback. Starts the server's relay
// in-process (its own io threads), makes PAIRS allocations with a host and a client each attached
// through the game's RelayPeerTransport, then measures two phases:
//   duel pace: each host sends one message every --pace-ms (100: several times what a duel's actions,
//     state hashes and pings come to), its client answers; p50/p99/worst of the round trip;
//   round trip: each host keeps one message in flight, its client answers at once: the relay
//     saturated, so the round trip is the number of pairs over the rate it sustains;
//   throughput: each host keeps 32 messages in flight; relayed messages per second.
// All transports are polled from this one thread, as the game polls its link once a frame.
//
//   RelayLoad [--pairs 100] [--seconds 5] [--bytes 64] [--io-threads N] [--pace-ms 100]
// (N: as vestrel-server chooses, half the cores from 2 to 8)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>

#include <sodium.h>
#include <spdlog/spdlog.h>

#include "platform/online/RelayPeerTransport.h"
#include "server/core/HttpServer.h"
#include "server/core/Router.h"
#include "server/core/ServerClock.h"
#include "server/core/ServerContext.h"
#include "server/relay/RelayRegistry.h"
#include "server/relay/RelayService.h"
#include "server/security/Secrets.h"
#include "server/store/SqliteStore.h"

namespace {

using namespace vestrel;
using Clock = std::chrono::steady_clock;

std::string Hex(const std::string& bytes) {
  std::string out(bytes.size() * 2 + 1, '\0');
  sodium_bin2hex(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  out.pop_back();
  return out;
}

struct Pair {
  std::unique_ptr<platform::RelayPeerTransport> host;
  std::unique_ptr<platform::RelayPeerTransport> client;
  bool hostUp = false;
  bool clientUp = false;
  int inFlight = 0;
  Clock::time_point nextSend;
  std::vector<double> rtts;
  long long received = 0;
};

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

}  // namespace

int main(int argc, char** argv) {
  int pairs = 100;
  double seconds = 5;
  std::size_t bytes = 64;
  int ioThreads = server::HttpServer::SuggestedIoThreads();  // as vestrel-server runs
  double paceMs = 100;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--pairs") == 0) pairs = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
    if (std::strcmp(argv[i], "--bytes") == 0) bytes = static_cast<std::size_t>(std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--io-threads") == 0) ioThreads = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--pace-ms") == 0) paceMs = std::max(0.1, std::atof(argv[i + 1]));
  }
  bytes = std::max<std::size_t>(bytes, sizeof(Clock::rep));
  spdlog::set_level(spdlog::level::warn);
  // Both ends of every link live in this process: four descriptors a pair, and then some.
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }
  if (!server::Secrets::Init()) return 1;

  server::SqliteStore store(":memory:");
  server::ServerClock clock;
  server::Router router;
  server::HttpServer::Options options;
  options.ioThreads = ioThreads;
  server::HttpServer http(router, clock, options);
  const std::string url = "http://127.0.0.1:" + std::to_string(http.port());
  server::ServerContext context{store, clock, url, ""};
  server::relay::RelayRegistry relays(clock);
  server::relay::RelayService relay(context, relays, false);
  relay.Register(router);
  std::thread serving([&] { http.Run(); });

  const auto connectStart = Clock::now();
  std::vector<Pair> all(static_cast<std::size_t>(pairs));
  for (int i = 0; i < pairs; ++i) {
    auto& p = all[static_cast<std::size_t>(i)];
    // Appended rather than concatenated: GCC 12's -Wrestrict misfires on "x" + std::string at -O3.
    std::string hostId = "h";
    hostId += std::to_string(i);
    std::string clientId = "c";
    clientId += std::to_string(i);
    const std::string hostToken = server::Secrets::NewToken();
    const std::string clientToken = server::Secrets::NewToken();
    store.PutToken(server::Secrets::HashToken(hostToken), server::TokenKind::Access, hostId, 0);
    store.PutToken(server::Secrets::HashToken(clientToken), server::TokenKind::Access, clientId, 0);
    auto made = relays.Create(hostId, 2);
    auto code = relays.JoinCode(hostId, made.value->allocation->id);
    auto joined = relays.Join(clientId, *code.value);
    auto data = [&](const server::relay::RelayRegistry::Issued& issued) {
      platform::RelayAllocation a;
      a.allocationId = issued.allocation->id;
      a.relayUrl = relay.RelayUrl();
      a.allocationIdBytes = Hex(issued.allocation->idBytes);
      a.key = Hex(issued.key);
      a.connectionData = Hex(issued.connectionData);
      return a;
    };
    p.host = std::make_unique<platform::RelayPeerTransport>(data(*made.value), hostToken);
    p.client = std::make_unique<platform::RelayPeerTransport>(data(*joined.value), clientToken);
    p.host->Connected = [&p] { p.hostUp = true; };
    p.client->Connected = [&p] { p.clientUp = true; };
    // The client answers every message with the same bytes.
    p.client->MessageReceived = [&p](std::vector<std::uint8_t> m) { p.client->Send(m); };
    p.host->MessageReceived = [&p](std::vector<std::uint8_t> m) {
      Clock::rep sent = 0;
      std::memcpy(&sent, m.data(), sizeof sent);
      p.rtts.push_back(std::chrono::duration<double, std::milli>(Clock::now() - Clock::time_point(Clock::duration(sent))).count());
      --p.inFlight;
      ++p.received;
    };
  }
  const auto pollAll = [&] {
    for (auto& p : all) {
      p.host->Poll();
      p.client->Poll();
    }
  };
  while (std::any_of(all.begin(), all.end(), [](const Pair& p) { return !p.hostUp || !p.clientUp; })) {
    pollAll();
    if (Clock::now() - connectStart > std::chrono::seconds(30)) {
      std::fprintf(stderr, "RelayLoad: not every pair connected in 30 s\n");
      all.clear();
      http.Stop();
      serving.join();
      return 1;
    }
  }
  std::printf("pairs %d attached in %.0f ms\n", pairs,
              std::chrono::duration<double, std::milli>(Clock::now() - connectStart).count());

  std::vector<std::uint8_t> message(bytes, 0x5a);
  // pace: none keeps `window` messages in flight; otherwise each host sends one every pace, the
  // pairs spread evenly over it.
  // CPU seconds of the whole process (relay and both ends of every link): steadier than the round
  // trip on a loaded machine, and what a relayed message costs.
  const auto cpuSeconds = [] {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto inSeconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return inSeconds(usage.ru_utime) + inSeconds(usage.ru_stime);
  };
  const auto phase = [&](const char* name, int window, std::optional<Clock::duration> pace) {
    const double cpuStart = cpuSeconds();
    const auto start = Clock::now();
    for (std::size_t i = 0; i < all.size(); ++i) {
      auto& p = all[i];
      p.rtts.clear();
      p.received = 0;
      if (pace) p.nextSend = start + *pace * static_cast<long>(i) / static_cast<long>(all.size());
    }
    const auto end = start + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
      const auto tick = Clock::now();
      for (auto& p : all) {
        if (pace) {
          if (tick < p.nextSend) continue;
          p.nextSend += *pace;
        }
        while (p.inFlight < window) {
          const Clock::rep now = Clock::now().time_since_epoch().count();
          std::memcpy(message.data(), &now, sizeof now);
          p.host->Send(message);
          ++p.inFlight;
        }
      }
      pollAll();
    }
    // Drain what is still in flight so the next phase starts clean.
    const auto drainEnd = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < drainEnd && std::any_of(all.begin(), all.end(), [](const Pair& p) { return p.inFlight > 0; }))
      pollAll();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<double> rtts;
    long long received = 0;
    for (const auto& p : all) {
      rtts.insert(rtts.end(), p.rtts.begin(), p.rtts.end());
      received += p.received;
    }
    // Each round trip is two relayed messages.
    const double cpu = cpuSeconds() - cpuStart;
    std::printf("%s (window %d, %zu bytes): %.0f relayed messages/s, round trip p50 %.3f ms p99 %.3f ms worst %.3f ms (%lld trips), %.1f us CPU a relayed message\n",
                name, window, bytes, 2.0 * static_cast<double>(received) / elapsed, Percentile(rtts, 0.5),
                Percentile(rtts, 0.99), rtts.empty() ? 0.0 : *std::max_element(rtts.begin(), rtts.end()), received,
                received > 0 ? cpu * 1e6 / (2.0 * static_cast<double>(received)) : 0.0);
  };
  phase("duel pace", 1, std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(paceMs)));
  phase("round trip", 1, std::nullopt);
  phase("throughput", 32, std::nullopt);

  all.clear();
  http.Stop();
  serving.join();
  return 0;
}
