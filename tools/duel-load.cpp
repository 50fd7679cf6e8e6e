// duel-load: realtime duels against one or more vestrel-server instances, on the game's own
// online clients. Each pair signs in two guests (ServerPlatformAuth), the host on the first
// server and the guest on the next one (round the list), then, over and over for S seconds, meets
// as a private duel does: the host makes a relay allocation, its join code and a private lobby
// carrying it (ServerLobbyService, ServerRelayService) and listens to the lobby's events; the
// guest joins by the lobby's code and joins the allocation; both attach to the relay
// (RelayPeerTransport), M messages go back and forth, the guest leaves (the host must hear it
// through the lobby's events) and the host deletes the lobby.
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
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/online/CredentialFile.h"
#include "platform/online/HttpTransport.h"
#include "platform/online/MainThreadQueue.h"
#include "platform/online/RelayPeerTransport.h"
#include "platform/online/ServerLobbyService.h"
#include "platform/online/ServerPlatformAuth.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace pf = vestrel::platform;

struct Stat {
  std::vector<double> ms;
  long errors = 0;
};
using Stats = std::map<std::string, Stat>;

double Ms(Clock::time_point since) { return std::chrono::duration<double, std::milli>(Clock::now() - since).count(); }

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

// One pair's two players, their clients and the thread that pumps their answers.
class Pair {
public:
  Pair(const Options& o, int index, const std::filesystem::path& scratch)
      : _options(o), _hostUrl(o.servers[static_cast<std::size_t>(index) % o.servers.size()]),
        _guestUrl(o.servers[static_cast<std::size_t>(index + 1) % o.servers.size()]) {
    _transport = std::make_unique<pf::HttpTransport>(_queue, 4);
    const std::string name = "pair" + std::to_string(index);
    _hostAuth = std::make_unique<pf::ServerPlatformAuth>(_hostUrl, *_transport, pf::CredentialFile(scratch / (name + "-host.json")));
    _guestAuth = std::make_unique<pf::ServerPlatformAuth>(_guestUrl, *_transport, pf::CredentialFile(scratch / (name + "-guest.json")));
  }
  ~Pair() {
    _hostLobby.reset();
    _guestLobby.reset();
    _hostRelay.reset();
    _guestRelay.reset();
    _hostAuth.reset();
    _guestAuth.reset();
    _transport.reset();
    _queue.Pump();
  }

  Stats stats;
  long passed = 0;
  long failed = 0;
  std::vector<std::pair<double, bool>> ended;  // seconds from the start, went through

  void Run(Clock::time_point start, Clock::time_point end) {
    if (!SignIn(*_hostAuth) || !SignIn(*_guestAuth)) {
      ++failed;
      return;
    }
    _hostLobby = std::make_unique<pf::ServerLobbyService>(_hostUrl, *_transport, _queue, *_hostAuth);
    _guestLobby = std::make_unique<pf::ServerLobbyService>(_guestUrl, *_transport, _queue, *_guestAuth);
    _hostRelay = std::make_unique<pf::ServerRelayService>(_hostUrl, *_transport, *_hostAuth);
    _guestRelay = std::make_unique<pf::ServerRelayService>(_guestUrl, *_transport, *_guestAuth);
    while (Clock::now() < end) {
      const bool ok = Duel();
      ended.emplace_back(std::chrono::duration<double>(Clock::now() - start).count(), ok);
      if (ok) {
        ++passed;
      } else {
        ++failed;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    }
  }

private:
  bool PumpUntil(const std::function<bool()>& done, std::vector<pf::IPeerTransport*> links = {}, int maxMs = 10000) {
    const auto until = Clock::now() + std::chrono::milliseconds(maxMs);
    while (!done()) {
      if (Clock::now() > until) return false;
      const int ran = _queue.Pump();
      for (auto* l : links) l->Poll();
      if (ran == 0 && links.empty()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
  }
  template <class T>
  bool Step(const char* name, const std::shared_ptr<pf::OnlineCall<T>>& call) {
    const auto t0 = Clock::now();
    const bool ok = PumpUntil([&] { return call->isDone(); }) && call->succeeded();
    auto& s = stats[name];
    if (ok) s.ms.push_back(Ms(t0));
    else {
      ++s.errors;
      if (s.errors <= 3)
        std::fprintf(stderr, "%s: %s\n", name, call->isDone() && call->error() ? call->error()->message.c_str() : "no answer");
    }
    return ok;
  }
  void Error(const char* name) { ++stats[name].errors; }
  bool SignIn(pf::ServerPlatformAuth& auth) {
    return Step("sign-in", auth.Initialize()) && Step("sign-in", auth.SignInAnonymously());
  }

  bool Duel() {
    auto allocation = _hostRelay->CreateAllocation(2);
    if (!Step("relay allocation", allocation)) return false;
    auto joinCode = _hostRelay->GetJoinCode(allocation->result().allocationId);
    if (!Step("relay join code", joinCode)) return false;
    pf::CreateLobbyOptions options;
    options.isPrivate = true;
    options.data["j"] = {joinCode->result(), "member"};
    auto lobby = _hostLobby->CreateLobby("Duel_Load", 2, options);
    if (!Step("lobby create", lobby)) return false;
    const pf::LobbyRecord made = lobby->result();
    auto cleanUp = [&] { PumpUntil([&, d = _hostLobby->DeleteLobby(made.id)] { return d->isDone(); }); };
    bool left = false;
    pf::LobbyEventCallbacks events;
    events.lobbyChanged = [&left](const pf::LobbyChanges& c) { left = left || c.playerLeft.has_value(); };
    if (!Step("lobby subscribe", _hostLobby->SubscribeToLobbyEvents(made.id, events))) {
      cleanUp();
      return false;
    }
    auto joined = _guestLobby->JoinLobbyByCode(made.lobbyCode);
    if (!Step("lobby join by code", joined) || joined->result().data.count("j") == 0) {
      cleanUp();
      return false;
    }
    auto seat = _guestRelay->JoinAllocation(joined->result().data.at("j").value);
    if (!Step("relay join", seat)) {
      cleanUp();
      return false;
    }
    const auto linkStart = Clock::now();
    auto host = _hostRelay->OpenHostTransport(allocation->result());
    auto guest = _guestRelay->OpenClientTransport(seat->result());
    std::vector<std::vector<std::uint8_t>> hostHeard, guestHeard;
    host->MessageReceived = [&](std::vector<std::uint8_t> m) { hostHeard.push_back(std::move(m)); };
    guest->MessageReceived = [&](std::vector<std::uint8_t> m) {
      // The guest answers every message, as an opponent's device acknowledges a move.
      guest->Send(m);
      guestHeard.push_back(std::move(m));
    };
    bool ok = PumpUntil([&] { return host->IsConnected() && guest->IsConnected(); }, {host.get(), guest.get()});
    if (ok) stats["relay link up"].ms.push_back(Ms(linkStart));
    else Error("relay link up");
    for (int i = 0; ok && i < _options.messages; ++i) {
      const std::string text = "move " + std::to_string(i);
      const auto t0 = Clock::now();
      host->Send(std::vector<std::uint8_t>(text.begin(), text.end()));
      ok = PumpUntil([&] { return hostHeard.size() > static_cast<std::size_t>(i); }, {host.get(), guest.get()});
      if (ok && std::string(hostHeard.back().begin(), hostHeard.back().end()) == text) stats["round trip"].ms.push_back(Ms(t0));
      else {
        ok = false;
        Error("round trip");
      }
    }
    guest->Close();
    host->Close();
    const auto leaveStart = Clock::now();
    if (ok) ok = Step("lobby leave", _guestLobby->RemovePlayer(made.id, _guestAuth->playerId()));
    if (ok) {
      ok = PumpUntil([&] { return left; });
      if (ok) stats["leave heard by host"].ms.push_back(Ms(leaveStart));
      else Error("leave heard by host");
    }
    if (!Step("lobby delete", _hostLobby->DeleteLobby(made.id))) ok = false;
    return ok;
  }

  const Options& _options;
  std::string _hostUrl;
  std::string _guestUrl;
  pf::MainThreadQueue _queue;
  std::unique_ptr<pf::HttpTransport> _transport;
  std::unique_ptr<pf::ServerPlatformAuth> _hostAuth;
  std::unique_ptr<pf::ServerPlatformAuth> _guestAuth;
  std::unique_ptr<pf::ServerLobbyService> _hostLobby;
  std::unique_ptr<pf::ServerLobbyService> _guestLobby;
  std::unique_ptr<pf::ServerRelayService> _hostRelay;
  std::unique_ptr<pf::ServerRelayService> _guestRelay;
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

  std::vector<std::unique_ptr<Pair>> pairs;
  for (int i = 0; i < o.pairs; ++i) pairs.push_back(std::make_unique<Pair>(o, i, scratch));
  const auto t0 = Clock::now();
  const auto end = t0 + std::chrono::milliseconds(static_cast<long>(o.seconds * 1000));
  std::vector<std::thread> threads;
  for (auto& p : pairs) threads.emplace_back([&p, t0, end] { p->Run(t0, end); });
  for (auto& t : threads) t.join();
  const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();

  Stats all;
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
