#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/online/HttpTransport.h"
#include "platform/online/IPeerTransport.h"
#include "platform/online/MainThreadQueue.h"
#include "platform/online/OnlineCall.h"
#include "platform/online/ServerLobbyService.h"
#include "platform/online/ServerMatchmakerService.h"
#include "platform/online/ServerPlatformAuth.h"

namespace vestrel::tools {

// Each step's latencies (ms) and errors.
struct LoadStat {
  std::vector<double> ms;
  long errors = 0;
};
using LoadStats = std::map<std::string, LoadStat>;

// Two simulated players who duel each other over and over on the game's own online clients, on
// one thread that pumps their answers as the game's frame loop does. A private duel: the host
// makes a relay allocation, its join code and a private lobby carrying it and listens to the
// lobby's events; the guest joins by the lobby's code and joins the allocation; both attach to
// the relay, messages go back and forth, the guest leaves (the host must hear it) and the host
// deletes the lobby. A ranked duel: both queue with the same points, wait for the match, meet in
// the match's lobby (the host makes it with its join code, the guest joins it) and play as above.
class DuelPair {
public:
  using Clock = std::chrono::steady_clock;
  struct Settings {
    std::string hostUrl;
    std::string guestUrl;
    int messages = 20;
    int thinkMs = 0;         // between duels, spread from half to one and a half times
    bool ranked = false;     // every other duel a ranked one
    int rankedPoints = 1000; // the pair's own points, far from every other pair's
    std::string stepPrefix;  // before every step's name ("duel ", say)
    int connections = 4;     // the pair's HTTP workers, each with its kept connection
  };

  DuelPair(Settings settings, const std::filesystem::path& scratch, const std::string& name);
  ~DuelPair();
  DuelPair(const DuelPair&) = delete;
  DuelPair& operator=(const DuelPair&) = delete;

  // Signs both in, then duels until end. `ended` gets each duel's end (seconds since start) and
  // whether it went through.
  void Run(Clock::time_point start, Clock::time_point end);

  LoadStats stats;
  long passed = 0;
  long failed = 0;
  std::vector<std::pair<double, bool>> ended;
  // Called once per answered step (true) or failed one (false), from the pair's thread.
  std::function<void(bool ok)> counted;

private:
  bool PumpUntil(const std::function<bool()>& done, std::vector<platform::IPeerTransport*> links = {}, int maxMs = 10000);
  template <class Call>
  bool Step(const char* name, const std::shared_ptr<Call>& call);
  void Record(const char* name, Clock::time_point t0);
  void Error(const char* name, const std::string& why = {});
  bool SignIn(platform::ServerPlatformAuth& auth);
  // The host's relay allocation, with its join code in the lobby options under the game's key.
  bool AllocateRelay(const char* visibility, platform::RelayAllocation& allocation,
                     platform::CreateLobbyOptions& options);
  bool PrivateDuel();
  bool RankedDuel();
  // The relay part of both kinds: the link, the messages, the guest's leave and the lobby's end.
  bool Play(const platform::RelayAllocation& hostSide, const platform::LobbyRecord& lobby, const std::string& joinCode,
            const bool& left);

  Settings _settings;
  platform::MainThreadQueue _queue;
  std::unique_ptr<platform::HttpTransport> _transport;
  std::unique_ptr<platform::ServerPlatformAuth> _hostAuth;
  std::unique_ptr<platform::ServerPlatformAuth> _guestAuth;
  std::unique_ptr<platform::ServerLobbyService> _hostLobby;
  std::unique_ptr<platform::ServerLobbyService> _guestLobby;
  std::unique_ptr<platform::ServerRelayService> _hostRelay;
  std::unique_ptr<platform::ServerRelayService> _guestRelay;
  std::unique_ptr<platform::ServerMatchmakerService> _hostMatchmaker;
  std::unique_ptr<platform::ServerMatchmakerService> _guestMatchmaker;
  int _duels = 0;
};

}  // namespace vestrel::tools
