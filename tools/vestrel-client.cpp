// vestrel-client: the game's own online code, headless, with a scripted driver in place of the
// screens. DIR holds that player's save (as the game's data folder) and its online credentials.
//
//   vestrel-client --server URL --profile DIR sign-in          prints "player ID"
//   vestrel-client --server URL --profile DIR db-login         prints "uid UID name NAME"
//   vestrel-client --server URL --profile DIR cloud-save FILE  stores FILE as the cloud copy
//   vestrel-client --server URL --profile DIR cloud-load       prints the cloud copy (nothing when none)
//   vestrel-client --server URL --profile DIR link             prints "open URL" for the sign-in page,
//                                                              then "linked ACCOUNT" once it is done
//   vestrel-client --server URL --profile DIR arena-sync       runs the arena sync; prints "record JSON"
//                                                              (the own bucket record) and "bucket PATH COUNT"
//                                                              and, at a week's first sync, "weekly-reward
//                                                              RANK JADE TOKENS" when this call was paid
//   vestrel-client --server URL --profile DIR arena-opponents  runs the sync; prints the offered opponents,
//                                                              one "opponent UID RANK SCORE" line each
//   vestrel-client --server URL --profile DIR arena-result UID victory|defeat
//                                                              records a scored battle against UID's
//                                                              defence; the next arena-sync sends it
//   vestrel-client --server URL --profile DIR db get PATH      prints the node's JSON (null when none)
//   vestrel-client --server URL --profile DIR db set PATH JSON writes JSON there with the player's rights
//   vestrel-client --server URL --profile DIR lobby-host       creates a private duel lobby, prints "code CODE",
//                                                              waits for a peer over the relay and echoes
//                                                              each message back until the peer leaves
//   vestrel-client --server URL --profile DIR lobby-join CODE [--messages N]
//                                                              joins by code, sends N messages (3) and prints
//                                                              "heard TEXT" for each answer, then leaves
//   vestrel-client --server URL --profile DIR lobby-quick      quick match: joins an open lobby (then as
//                                                              lobby-join) or hosts a public one (as lobby-host)
//   vestrel-client --server URL --profile DIR duel-host [--public] [--seed S]
//                                                              creates a private duel lobby (a public one with
//                                                              --public), prints "code CODE", waits for a peer,
//                                                              runs the set-up handshake and plays the whole
//                                                              mirrored duel with the computer making this side's
//                                                              moves; prints "result victory|defeat" and
//                                                              "hash HEX" (the state hash after the last action
//                                                              both devices confirmed) and "actions N" (how many
//                                                              actions both compared)
//                                                              --surrender-after N: this side gives up at the
//                                                              start of its Nth turn (any duel command);
//                                                              --freeze-at-turn N: it prints "frozen" there and
//                                                              hangs, for a test to kill it mid-duel;
//                                                              --stop-at-turn N: it prints "stopping" there and
//                                                              stops its whole process (SIGSTOP) until a
//                                                              SIGCONT, then plays on
//   vestrel-client --server URL --profile DIR duel-join CODE [--seed S]
//   vestrel-client --server URL --profile DIR duel-quick [--seed S]
//                                                              as duel-host, joining by code or by quick match
//   vestrel-client --server URL --profile DIR ranked [--seed S] queues for a ranked duel with the ladder's points,
//                                                              prints "matched MATCHID host|client", plays the
//                                                              ranked duel as above, then prints "rank R wins W"
//                                                              of the ladder after it
//   vestrel-client --server URL --profile DIR redeem CODE      redeems a code as the settings screen does;
//                                                              prints "redeemed CODE" and "item NAME AMOUNT"
//                                                              per reward, or "invalid" / "not-available"
//   vestrel-client --server URL --profile DIR delete-account   deletes the player on the server, then
//                                                              resets DIR's save; prints "deleted PLAYER"
//   vestrel-client --server URL --admin-token-file FILE upload-codes CODES.json
//                                                              writes the authored codes to the database
//                                                              with the admin token (never printed)
//
// Every command signs in first, as the game does: the guest of DIR's session token (a new guest
// when there is none), the cloud-save check (a conflict keeps the local save) and the database
// login. Exit 1 with a one-line reason on standard error on a failure; logs go to standard error.
// A duel's deck and hero come from the seed (S, 1 by default); the battle runs on a jumping clock
// except while it waits for the peer, so a whole duel takes seconds.

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <optional>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/TestClock.h"
#include "game/accounts/AuthenticationManager.h"
#include "game/accounts/DatabaseLoginManager.h"
#include "game/arena/ArenaManager.h"
#include "game/saving/data/AppAndDeviceData.h"
#include "game/saving/data/Inventory.h"
#include "game/settings/DeleteAccountDisplay.h"
#include "game/settings/RedeemCodeDisplay.h"
#include "game/settings/RedeemableCodesSettings.h"
#include "game/general/SOLibrary.h"
#include "game/app/LevelManager.h"
#include "game/cards/CardData.h"
#include "game/cards/CardSO.h"
#include "game/cards/CombatNetworkData.h"
#include "game/cards/HeroSO.h"
#include "game/cards/Utilities.h"
#include "game/combat/BattleResultManager.h"
#include "game/combat/CardController.h"
#include "game/combat/CombatSettings.h"
#include "game/multiplayer/BattlefieldRpcHandler.h"
#include "game/multiplayer/CombatDataContainer.h"
#include "game/multiplayer/HeadlessDuelBattle.h"
#include "game/multiplayer/IDuelNetwork.h"
#include "game/multiplayer/LobbyManager.h"
#include "game/multiplayer/LobbyManagerDuelLobby.h"
#include "game/multiplayer/NetworkLayer.h"
#include "game/multiplayer/NetworkLayerDuelNetwork.h"
#include "game/multiplayer/RealtimeDuelDisplay.h"
#include "game/saving/data/ArenaData.h"
#include "game/saving/data/RankedPvPData.h"
#include "game/utilities/RandomSource.h"
#include "game/utilities/MemoryTrustedTimeStore.h"
#include "game/utilities/TimeSystem.h"
#include "platform/http/CurlHeadClient.h"
#include "protocol/RedeemCode.h"
#include "protocol/Routes.h"
#include "game/localisation/LocalisationSystem.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/SaveObject.h"
#include "platform/online/CredentialFile.h"
#include "platform/online/HttpTransport.h"
#include "platform/online/MainThreadQueue.h"
#include "platform/online/ServerCloudKeyValueStore.h"
#include "platform/online/ServerCodeRedeemer.h"
#include "platform/online/ServerDbAuth.h"
#include "platform/online/ServerLobbyService.h"
#include "platform/online/ServerMatchmakerService.h"
#include "platform/online/ServerPlatformAuth.h"
#include "platform/online/ServerPlayerAccount.h"
#include "platform/online/ServerRealtimeDb.h"

namespace {

using namespace vestrel;

constexpr double COMMAND_TIMEOUT = 60.0;
constexpr double LINK_TIMEOUT = 180.0;
constexpr double LOBBY_TIMEOUT = 120.0;
// A ranked search, the handshake and a whole duel with the peer's waits in real time.
constexpr double DUEL_TIMEOUT = 300.0;

int Fail(const std::string& reason) {
  std::fprintf(stderr, "vestrel-client: %s\n", reason.c_str());
  return 1;
}

int Usage() {
  std::fprintf(stderr,
               "usage: vestrel-client --server URL --profile DIR sign-in|db-login|cloud-save FILE|cloud-load|link|\n"
               "       arena-sync|arena-opponents|arena-result UID victory|defeat|db get PATH|db set PATH JSON|\n"
               "       lobby-host|lobby-join CODE [--messages N]|lobby-quick|redeem CODE|delete-account|\n"
               "       duel-host [--public] [--seed S]|duel-join CODE [--seed S]|duel-quick [--seed S]|ranked [--seed S]\n"
               "       (duels also take --surrender-after N, --freeze-at-turn N and --stop-at-turn N)\n"
               "       vestrel-client --server URL --admin-token-file FILE upload-codes CODES.json\n");
  return 2;
}

// Runs the driver's steps as a routine of the headless engine.
class Driver : public engine::Component {
public:
  std::function<engine::Routine(Driver&)> script;
  bool done = false;
  int exitCode = 0;

  void Start() override { StartRoutine(Run()); }

private:
  engine::Routine Run() {
    try {
      co_await script(*this);
    } catch (const std::exception& e) {
      spdlog::error("{}", e.what());
      exitCode = 1;
    }
    done = true;
  }
};

// Waits for a callback-style database step, pumped by the frame loop.
struct Flag {
  bool done = false;
};

// The arena's commands, once signed in and logged in to the database.
engine::Routine ArenaCommand(Driver& d, ArenaManager& arena, platform::ServerRealtimeDb& db,
                             std::vector<std::string> command, std::string* out) {
  const std::string uid = DatabaseLoginManager::userID();
  if (uid.empty()) {
    d.exitCode = 1;
    *out = "database login failed";
    co_return;
  }
  if (command[0] == "db") {
    auto flag = std::make_shared<Flag>();
    if (command[1] == "get") {
      db.Get(command[2], [flag, out, &d](platform::DbValueResult r) {
        if (r.error) {
          d.exitCode = 1;
          *out = "db get refused: " + r.error.message;
        } else {
          *out = r.value.dump();
        }
        flag->done = true;
      });
    } else {
      db.SetRawJson(command[2], command[3], [flag, out, &d](platform::DbError e) {
        if (e) {
          d.exitCode = 1;
          *out = "db set refused: " + e.message;
        }
        flag->done = true;
      });
    }
    {
    Flag* waited = flag.get();
    co_await engine::WaitUntil([waited] { return waited->done; });
  }
    co_return;
  }
  auto synced = std::make_shared<Flag>();
  bool failed = false;
  std::string weekly;
  arena.SetErrorUI = [&failed](bool shown) { failed = failed || shown; };
  arena.WeeklyRewardsFound = [&weekly](int rank, const std::vector<ItemData>& items) {
    // Parked as unclaimed, as the rewards popup does until the player claims them.
    SaveMaster::inventory().SetUnclaimedRewards(items);
    weekly = fmt::format("weekly-reward {} {} {}\n", rank, items.size() > 0 ? items[0].amount() : 0,
                         items.size() > 1 ? items[1].amount() : 0);
  };
  arena.ReadWriteAllIfOnline([synced] { synced->done = true; });
  {
    // A plain pointer: a shared one inside the awaited wait is destroyed twice by this compiler.
    Flag* waited = synced.get();
    co_await engine::WaitUntil([waited] { return waited->done; });
  }
  if (failed) {
    d.exitCode = 1;
    *out = "the arena sync failed (see the log)";
    co_return;
  }
  if (command[0] == "arena-opponents") {
    std::string lines;
    for (const ArenaUserData& o : SaveMaster::arenaData().playersToBattle())
      lines += fmt::format("{}opponent {} {} {}", lines.empty() ? "" : "\n", o.userId(), o.offlineRank(), o.arenaScore());
    *out = weekly + lines;
    co_return;
  }
  if (command[0] == "arena-result") {
    std::optional<ArenaUserData> player;
    std::optional<ArenaUserData> enemy;
    for (int i = 0; i < arena.arenaUsersCount(); ++i) {
      auto record = arena.GetArenaUserDataFromSnapshots(i);
      if (record && record->userId() == uid) player = record;
      if (record && record->userId() == command[1]) enemy = record;
    }
    if (!player || !enemy) {
      d.exitCode = 1;
      *out = "no such player in this bucket: " + command[1];
      co_return;
    }
    RandomSource random;
    arena.ProcessBattleResult(*player, *enemy, command[2] == "victory", random);
    const auto& pending = SaveMaster::arenaData().pendingBattleResults().back();
    *out = fmt::format("battle {} {:+d} {:+d}", pending.battleId(), pending.playerScoreIncrease(),
                       pending.enemyScoreIncrease());
    co_return;
  }
  auto read = std::make_shared<Flag>();
  std::string record = "null";
  db.Get(arena.arenaServerNode() + "/" + uid, [read, &record](platform::DbValueResult r) {
    if (!r.error) record = r.value.dump();
    read->done = true;
  });
  {
    // A plain pointer: a shared one inside the awaited wait is destroyed twice by this compiler.
    Flag* waited = read.get();
    co_await engine::WaitUntil([waited] { return waited->done; });
  }
  *out = weekly + "record " + record + "\nbucket " + arena.arenaServerNode() + " " + std::to_string(arena.arenaUsersCount());
}

// The duel link with nothing above it: the lobby commands talk over the bare transport. The
// host is client id 0, the peer 1, as in the two-peer layer.
class EchoNetwork final : public IDuelNetwork {
public:
  void StartHost(platform::IPeerTransport& t) override { Start(t, true); }
  void StartClient(platform::IPeerTransport& t) override { Start(t, false); }
  void Shutdown() override {
    if (_transport != nullptr) _transport->Close();
    _transport = nullptr;
  }
  bool IsServer() const override { return _server && _transport != nullptr; }
  std::uint64_t LocalClientId() const override { return _server ? 0 : 1; }
  void Poll() {
    if (_transport != nullptr) _transport->Poll();
  }
  bool peerConnected = false;
  bool peerGone = false;
  std::vector<std::string> heard;

private:
  void Start(platform::IPeerTransport& t, bool server) {
    _transport = &t;
    _server = server;
    t.Connected = [this] { peerConnected = true; };
    t.MessageReceived = [this](std::vector<std::uint8_t> m) {
      std::string text(m.begin(), m.end());
      // The host answers each message; the client keeps what it hears.
      if (_server) {
        const std::string echo = "echo:" + text;
        _transport->Send(std::span(reinterpret_cast<const std::uint8_t*>(echo.data()), echo.size()));
      }
      heard.push_back(std::move(text));
    };
    t.Disconnected = [this](std::string reason) {
      spdlog::info("the duel link was lost: {}", reason);
      peerGone = true;
      TransportFailure();
    };
    t.PeerLeft = [this](std::string reason) {
      spdlog::info("the other device left the duel link: {}", reason);
      peerGone = true;
      ClientDisconnected(_server ? 1 : 0);
    };
  }
  platform::IPeerTransport* _transport = nullptr;
  bool _server = false;
};

engine::Routine LobbyCommand(Driver& d, LobbyManager* lobby, EchoNetwork* network, std::vector<std::string> command,
                             std::string* out) {
  const std::string what = command[0];
  int messages = 3;
  for (std::size_t i = 1; i + 1 < command.size(); ++i)
    if (command[i] == "--messages") messages = std::max(0, std::atoi(command[i + 1].c_str()));
  bool failed = false;
  lobby->JoinLobbyFailed.Add([&failed] { failed = true; });
  if (what == "lobby-host") {
    co_await lobby->CreatePrivateLobby();
  } else if (what == "lobby-join") {
    co_await lobby->JoinPrivateLobby(command[1]);
  } else {
    co_await lobby->CreateOrJoinLobbyQuickMatch();
  }
  if (!lobby->connectedLobby() || failed) {
    d.exitCode = 1;
    *out = "no lobby: the server refused or did not answer (see the log)";
    co_return;
  }
  const bool host = lobby->role() == LobbyManager::Role::Host;
  std::printf("%s\n", host ? ("code " + lobby->lobbyJoinCode()).c_str() : "joined");
  std::fflush(stdout);
  co_await engine::WaitUntil([network] { return network->peerConnected || network->peerGone; });
  if (!network->peerConnected) {
    d.exitCode = 1;
    *out = "the relay link did not come up";
    co_return;
  }
  std::printf("peer connected\n");
  std::fflush(stdout);
  if (host) {
    // Echo until the peer leaves.
    co_await engine::WaitUntil([network] { return network->peerGone; });
    for (const auto& m : network->heard) std::printf("heard %s\n", m.c_str());
    *out = "peer left";
  } else {
    for (int i = 0; i < messages; ++i) {
      const std::string m = "message " + std::to_string(i);
      lobby->transport()->Send(std::span(reinterpret_cast<const std::uint8_t*>(m.data()), m.size()));
    }
    const auto want = static_cast<std::size_t>(messages);
    co_await engine::WaitUntil([network, want] { return network->heard.size() >= want || network->peerGone; });
    for (const auto& m : network->heard) std::printf("heard %s\n", m.c_str());
    if (network->heard.size() < want) {
      d.exitCode = 1;
      *out = "the link ended before every answer came";
      co_return;
    }
  }
  co_await lobby->LeaveLobby();
  if (lobby->transport() != nullptr) lobby->transport()->Close();
}

// A whole duel as one device plays it, for the plain duels and the ranked one alike: the set-up
// handshake on the duel screen's own code (records, ready, who starts, the countdown), then, once
// the host loads the battle scene on both, the mirrored battle with the computer making this
// side's moves and every action checked against the peer's state hash.
class DuelPlay {
public:
  // surrenderAfter: this side gives up at the start of its turn of that number; freezeAt: it
  // stops dead there, as a device whose game hangs (0: never); stopAt: its whole process stops
  // there until continued, as a device the system froze.
  DuelPlay(engine::Resources& resources, NetworkLayer& layer, std::uint64_t seed, int surrenderAfter, int freezeAt,
           int stopAt)
      : _resources(resources),
        _layer(layer),
        _seed(seed),
        _surrenderAfter(surrenderAfter),
        _freezeAt(freezeAt),
        _stopAt(stopAt) {
    BattlefieldRpcHandler::RegisterTemplate(layer);
    layer.SceneLoadRequested.Add(this, [this](const std::string& scene) {
      if (scene == LevelManager::BATTLEFIELD) _loadRequested = true;
    });
  }
  ~DuelPlay() {
    _battle.reset();
    // The manager went with the engine before this; its events went with it.
    _layer.SceneLoadRequested.Remove(this);
  }
  DuelPlay(const DuelPlay&) = delete;
  DuelPlay& operator=(const DuelPlay&) = delete;

  // The duel screen on the tool's scene, reporting to the lobby manager.
  void Attach(engine::Scene& scene, LobbyManager& manager, bool ranked) {
    _manager = &manager;
    _ranked = ranked;
    _duelLobby = std::make_unique<LobbyManagerDuelLobby>(manager);
    manager.OnDisconnect.Add(this, [this] {
      if (!_battle) _lostBeforeBattle = true;
    });
    _screen = scene.CreateGameObject("Realtime Duel Tab");
    _display = _screen->AddComponent<RealtimeDuelDisplay>();
    RealtimeDuelDisplay::Services services;
    services.layer = &_layer;
    services.lobby = _duelLobby.get();
    _display->Setup(services);
    // Ranked players are made ready by the screen itself once the opponent's record is in.
    _display->SetIsRankedMatch(ranked);
    CombatDataContainer::RegisterTemplate(_layer, *_display, [this] { return Record(); });
  }

  // One frame of the duel: the battle's once it runs, else the link's. True while it waits on
  // the peer: the loop then lets real time pass.
  bool Step() {
    if (_loadRequested && !_battle) StartBattle();
    if (!_battle) {
      _layer.Poll();
      // The player taps ready once both records are shown (a ranked screen does it alone).
      if (!_ranked && _display != nullptr && _display->playerCombatData().isValid() &&
          _display->enemyCombatData().isValid() && !_display->thisPlayerReady() && !_display->battleStarting())
        _display->SetReady();
      return true;
    }
    _battle->Step();
    const bool ownTurn = _battle->player().turnActive();
    if (ownTurn && !_wasOwnTurn) ++_ownTurns;
    _wasOwnTurn = ownTurn;
    if (_surrenderAfter > 0 && ownTurn && _ownTurns >= _surrenderAfter && !_battle->resultDecided())
      _battle->Within([this] { _battle->judge().DefeatFromSurrender(); });
    if (_freezeAt > 0 && ownTurn && _ownTurns >= _freezeAt && !_battle->resultDecided()) Freeze();
    if (_stopAt > 0 && ownTurn && _ownTurns >= _stopAt && !_battle->resultDecided()) {
      _stopAt = 0;
      std::printf("stopping\n");
      std::fflush(stdout);
      std::raise(SIGSTOP);
    }
    BattlefieldRpcHandler* handler = _battle->handler();
    if (handler != nullptr && !_listening) {
      _listening = true;
      handler->HashCompared.Add(this, [this](std::size_t, std::uint64_t hash) {
        _lastHash = hash;
        ++_compared;
      });
    }
    return handler == nullptr || handler->awaitingPeer() || _battle->finished();
  }

  // After the lobby was connected: through the handshake and the battle to the result.
  engine::Routine Play(Driver& d, std::string* out) {
    const double started = d.time().unscaledTime();
    co_await engine::WaitUntil([this, &d, started] {
      return _battle != nullptr || _lostBeforeBattle || d.time().unscaledTime() - started > HANDSHAKE_SECONDS;
    });
    if (!_battle) {
      d.exitCode = 1;
      *out = _lostBeforeBattle ? "the duel link was lost before the battle" : "the battle never started";
      co_return;
    }
    co_await engine::WaitUntil([this] { return _battle->finished(); });
    // The peer may be a message behind: the link stays up a moment for its last frames.
    co_await engine::WaitForSecondsRealtime(END_GRACE_SECONDS);
    const bool victory = _battle->victory();
    const std::uint64_t hash = _listening && _lastHash ? *_lastHash : _battle->stateHash();
    *out = fmt::format("result {}\nhash {:016x}\nactions {}", victory ? "victory" : "defeat", hash, _compared);
    if (_ranked) {
      // The ladder's bookkeeping the duel screen set up at the countdown.
      LevelManager::EvaluateBattleResult(victory);
      RankedPvPData& ladder = SaveMaster::rankedPvPData();
      ladder.CorrectRankedPvpWinsIfLessThanZero();
      *out += fmt::format("\nrank {} wins {}", ladder.currentRank(), ladder.consecutivePvPWins());
    }
  }

private:
  static constexpr double HANDSHAKE_SECONDS = 60.0;
  static constexpr double END_GRACE_SECONDS = 1.5;

  [[noreturn]] static void Freeze() {
    std::printf("frozen\n");
    std::fflush(stdout);
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
  }

  // This player's duel record: a deck of 20 at the cards' highest levels around a hero, both
  // drawn from the seed.
  CombatNetworkData Record() const {
    RandomSource random(_seed * 7919u + 17u);
    RandomSource::ScopedShared shared(random);
    const std::vector<const HeroSO*> heroes = SOLibrary::GetAllHeroSOs();
    const HeroSO* hero = heroes.empty() ? nullptr : heroes[static_cast<std::size_t>(random.Next(static_cast<int>(heroes.size())))];
    std::vector<CardData> cards;
    for (const CardSO* card : Utilities::GetRandomCards(false, nullptr, {})) {
      if (card != nullptr && cards.size() < 20) cards.emplace_back(card->objectName(), card->maxLevel(), -1);
    }
    Utilities::ShuffleCards(cards);
    std::string name = SaveMaster::arenaData().playerDisplayName();
    if (name.empty()) name = "Player";
    constexpr int BACKGROUNDS = static_cast<int>(BackgroundType::Volcanic) + 1;
    return CombatNetworkData(name, hero ? hero->objectName() : std::string(), 25, 0, SaveMaster::rankedPvPData().currentRank(),
                             random.Next(BACKGROUNDS), random.Next(2) == 1, cards);
  }

  // The battle scene, as the host's load brings it: the set-up the handshake wrote, the duel
  // screen gone with the home scene.
  void StartBattle() {
    if (_screen != nullptr) {
      engine::GameObject::Destroy(_screen);
      _screen = nullptr;
      _display = nullptr;
    }
    HeadlessDuelBattle::Options options;
    options.seed = _seed;
    options.setUp = CombatSettings::values();
    options.layer = &_layer;
    options.lobby = _duelLobby.get();
    _battle = std::make_unique<HeadlessDuelBattle>(_resources, options);
  }

  engine::Resources& _resources;
  NetworkLayer& _layer;
  std::uint64_t _seed;
  int _surrenderAfter = 0;
  int _freezeAt = 0;
  int _stopAt = 0;
  int _ownTurns = 0;
  bool _wasOwnTurn = false;
  LobbyManager* _manager = nullptr;
  bool _ranked = false;
  std::unique_ptr<LobbyManagerDuelLobby> _duelLobby;
  engine::GameObject* _screen = nullptr;
  RealtimeDuelDisplay* _display = nullptr;
  bool _loadRequested = false;
  bool _lostBeforeBattle = false;
  bool _listening = false;
  std::optional<std::uint64_t> _lastHash;
  int _compared = 0;  // actions whose state hashes both devices compared
  std::unique_ptr<HeadlessDuelBattle> _battle;
};

// The duel commands: the lobby (or the ranked match) first, then the duel itself.
engine::Routine DuelCommand(Driver& d, LobbyManager* lobby, DuelPlay* duel, std::vector<std::string> command,
                            std::string* out) {
  const std::string what = command[0];
  bool failed = false;
  lobby->JoinLobbyFailed.Add([&failed] { failed = true; });
  const bool publicLobby = std::find(command.begin(), command.end(), "--public") != command.end();
  if (what == "duel-host") {
    // A named routine: gcc destroys a conditional's routine temporary twice in a co_await.
    engine::Routine create = publicLobby ? lobby->CreateOrJoinLobbyQuickMatch() : lobby->CreatePrivateLobby();
    co_await create;
  } else if (what == "duel-join") {
    co_await lobby->JoinPrivateLobby(protocol::UpperCaseCode(command[1]));
  } else if (what == "duel-quick") {
    co_await lobby->CreateOrJoinLobbyQuickMatch();
  } else {
    co_await lobby->CreateOrJoinLobbyRankedMatch();
  }
  if (!lobby->connectedLobby() || failed) {
    d.exitCode = 1;
    *out = what == "ranked" ? "no ranked match: the search ended without a lobby (see the log)"
                            : "no lobby: the server refused or did not answer (see the log)";
    co_return;
  }
  const bool host = lobby->role() == LobbyManager::Role::Host;
  if (what == "ranked") {
    std::printf("matched %s %s\n", lobby->connectedLobby()->id.c_str(), host ? "host" : "client");
  } else if (host) {
    std::printf("code %s\n", lobby->lobbyJoinCode().c_str());
  } else {
    std::printf("joined\n");
  }
  std::fflush(stdout);
  co_await duel->Play(d, out);
}

// The first line of the file, without its line end; empty when unreadable.
std::string ReadToken(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return line;
}

// The operators' upload of the authored codes, with the admin token: no player, no sign-in.
int UploadCodes(const std::string& server, const std::filesystem::path& tokenFile, const std::string& codesFile) {
  const std::string token = ReadToken(tokenFile);
  if (token.empty()) return Fail("no admin token in " + tokenFile.string());
  std::ifstream in(codesFile, std::ios::binary);
  if (!in) return Fail("cannot read " + codesFile);
  std::stringstream text;
  text << in.rdbuf();
  engine::Resources resources(VESTREL_ASSETS_DIR);
  if (!SOLibrary::Initialize(resources)) return Fail("the game's content did not load");
  RedeemableCodesSettings settings;
  std::string why;
  if (!settings.Read(text.str(), why, [](const std::string& item) { return SOLibrary::GetItemSO(item) != nullptr; }))
    return Fail(codesFile + ": " + why);
  platform::MainThreadQueue queue;
  platform::HttpTransport transport(queue, 2);
  platform::ServerRealtimeDb database(server, transport, queue, [token] { return token; });
  bool done = false;
  int written = 0;
  std::string error;
  settings.UpdateDatabase(database, [&](int count, std::string refusal) {
    written = count;
    error = std::move(refusal);
    done = true;
  });
  const auto start = std::chrono::steady_clock::now();
  while (!done) {
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(static_cast<int>(COMMAND_TIMEOUT)))
      return Fail("the upload did not finish");
    queue.Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (!error.empty()) return Fail("upload refused: " + error);
  std::printf("uploaded %d\n", written);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  spdlog::set_default_logger(spdlog::stderr_logger_mt("vestrel-client"));
  spdlog::set_level(spdlog::level::warn);
  std::string server;
  std::filesystem::path profile;
  std::filesystem::path adminTokenFile;
  std::vector<std::string> command;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--server" && i + 1 < argc) {
      server = argv[++i];
    } else if (arg == "--profile" && i + 1 < argc) {
      profile = argv[++i];
    } else if (arg == "--admin-token-file" && i + 1 < argc) {
      adminTokenFile = argv[++i];
    } else if (arg == "--verbose") {
      spdlog::set_level(spdlog::level::info);
    } else {
      command.push_back(arg);
    }
  }
  if (!server.empty() && command.size() == 2 && command[0] == "upload-codes") {
    if (adminTokenFile.empty()) return Usage();
    return UploadCodes(server, adminTokenFile, command[1]);
  }
  if (server.empty() || profile.empty() || command.empty()) return Usage();
  const std::string& what = command[0];
  if (what != "sign-in" && what != "db-login" && what != "cloud-save" && what != "cloud-load" && what != "link" &&
      what != "arena-sync" && what != "arena-opponents" && what != "arena-result" && what != "db" &&
      what != "lobby-host" && what != "lobby-join" && what != "lobby-quick" && what != "redeem" &&
      what != "delete-account" && what != "duel-host" && what != "duel-join" && what != "duel-quick" && what != "ranked")
    return Usage();
  if ((what == "lobby-join" || what == "duel-join") && command.size() < 2) return Usage();
  const bool duelCommand = what.rfind("duel-", 0) == 0 || what == "ranked";
  std::uint64_t seed = 1;
  int surrenderAfter = 0;
  int freezeAt = 0;
  int stopAt = 0;
  for (std::size_t i = 1; i + 1 < command.size(); ++i) {
    if (command[i] != "--seed" && command[i] != "--surrender-after" && command[i] != "--freeze-at-turn" &&
        command[i] != "--stop-at-turn")
      continue;
    try {
      if (command[i] == "--seed") {
        seed = std::stoull(command[i + 1]);
      } else if (command[i] == "--surrender-after") {
        surrenderAfter = std::max(0, std::stoi(command[i + 1]));
      } else if (command[i] == "--stop-at-turn") {
        stopAt = std::max(0, std::stoi(command[i + 1]));
      } else {
        freezeAt = std::max(0, std::stoi(command[i + 1]));
      }
    } catch (const std::exception&) {
      return Usage();
    }
  }
  if (what == "redeem" && command.size() < 2) return Usage();
  if (what == "arena-result" && (command.size() < 3 || (command[2] != "victory" && command[2] != "defeat")))
    return Usage();
  if (what == "db" && (command.size() < 3 || (command[1] != "get" && command[1] != "set") ||
                       (command[1] == "set" && command.size() < 4)))
    return Usage();
  std::string saveText;
  if (what == "cloud-save") {
    if (command.size() < 2) return Usage();
    std::ifstream in(command[1], std::ios::binary);
    if (!in) return Fail("cannot read " + command[1]);
    std::stringstream text;
    text << in.rdbuf();
    saveText = text.str();
  }

  std::error_code ec;
  std::filesystem::create_directories(profile, ec);
  std::filesystem::permissions(profile, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, ec);
  SaveMaster::SetDataFolder(profile);
  if (SaveMaster::LoadData() == SaveMaster::LoadOutcome::Unreadable) spdlog::warn("the profile's save could not be read");
  engine::Resources resources(VESTREL_ASSETS_DIR);
  LocalisationSystem::SetResources(resources);
  LocalisationSystem::Init();

  platform::MainThreadQueue queue;
  platform::HttpTransport transport(queue, 2);
  platform::HttpTransport pageTransport(queue, 1);
  platform::ServerPlatformAuth auth(server, transport, platform::CredentialFile(profile / "online_credentials.json"));
  platform::ServerPlayerAccount playerAccount(server, pageTransport, [](const std::string& url) {
    std::printf("open %s\n", url.c_str());
    std::fflush(stdout);
    return true;
  });
  platform::ServerDbAuth dbAuth(server, transport, auth);
  platform::ServerCloudKeyValueStore cloud(server, auth);
  SaveMaster::SetCloudStore(&cloud);
  SaveMaster::SetSignedInCheck([&auth] { return auth.isSignedIn(); });

  // The arena: the database on the same server, the game clock from its time.
  platform::ServerRealtimeDb realtimeDb(server, transport, queue, [&dbAuth] { return dbAuth.idToken(); });
  ArenaManager arena(ArenaManager::Services{realtimeDb, realtimeDb, [] { return DatabaseLoginManager::userID(); },
                                            [] { return true; }});
  arena.SetErrorUI = [](bool shown) {
    if (shown) spdlog::error("the arena shows its error panel");
  };
  arena.ShowUpdateRequired = [] { spdlog::error("id_update_required"); };
  MemoryTrustedTimeStore gameClock;
  if (what == "redeem" || what == "delete-account" || duelCommand) {
    if (!SOLibrary::Initialize(resources)) return Fail("the game's content did not load");
  }
  platform::ServerCodeRedeemer codes(server, transport, [&dbAuth] { return dbAuth.idToken(); });
  if (what == "arena-sync" || what == "arena-opponents" || what == "arena-result") {
    if (!SOLibrary::Initialize(resources)) return Fail("the game's content did not load");
    // The game clock is the server's time, as the game's clock asks it.
    platform::CurlHeadClient head;
    head.StartHead(server + std::string(protocol::TIME), std::chrono::milliseconds(5000));
    std::optional<platform::HeadResult> answer;
    while (!(answer = head.Poll())) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto now = answer->success ? DateTime::FromSysSeconds(answer->date) : std::nullopt;
    if (!now) return Fail("the server's clock did not answer: " + answer->error);
    TimeSystem::SetTrustedTimeStore(&gameClock);
    gameClock.SetLastSavedDateTime(*now);
  }

  // Duels: the lobby and relay on the same server, the link's ends polled every frame. Made
  // before the engine, whose teardown lets the lobby manager leave its lobby through them.
  platform::ServerLobbyService lobbyService(server, transport, queue, auth);
  platform::ServerRelayService relayService(server, transport, auth);
  platform::ServerMatchmakerService matchmakerService(server, transport, auth);
  EchoNetwork echoNetwork;
  // The duels' two-peer layer, and the duel played over it.
  NetworkLayer duelLayer;
  NetworkLayerDuelNetwork duelNetwork(duelLayer);
  std::unique_ptr<DuelPlay> duel;
  if (duelCommand) duel = std::make_unique<DuelPlay>(resources, duelLayer, seed, surrenderAfter, freezeAt, stopAt);

  engine::TestClock clock(0.0);
  engine::Engine engine(clock, resources);
  engine.AddSystem(queue);
  engine.AddSystem(cloud);

  bool online = false;  // the driver decides when the sign-in starts
  engine::GameObject* objects = engine.scenes().activeScene().CreateGameObject("Persistent Objects");
  auto* dbLogin = objects->AddComponent<DatabaseLoginManager>(&dbAuth, nullptr);
  auto* accounts = objects->AddComponent<AuthenticationManager>(OnlineServices{&auth, &playerAccount, &dbAuth, &codes}, dbLogin,
                                                                [&online] { return online; });
  // The database login takes the player id from the accounts component made after it.
  dbLogin->SetAuthenticationManager(accounts);
  // No popup here: a conflict keeps the local save, as the back key would.
  AuthenticationManager::CloudDataFound = [accounts](SaveObject&) {
    spdlog::warn("the cloud copy differs from this profile's save; keeping the local save");
    accounts->CloudLoadChoiceMade();
  };
  std::string linkMessage;
  bool linkPositive = false;
  bool linkAnswered = false;
  AuthenticationManager::MessageSent.Add([&](const std::string&, const std::string& text, bool positive) {
    linkMessage = text;
    linkPositive = positive;
    linkAnswered = true;
  });

  LobbyManager* lobbyManager = nullptr;
  if (what.rfind("lobby-", 0) == 0 || duelCommand) {
    engine::GameObject* group = engine.scenes().activeScene().CreateGameObject("Lobby and Network Manager");
    IDuelNetwork* network = duelCommand ? static_cast<IDuelNetwork*>(&duelNetwork) : &echoNetwork;
    lobbyManager =
        group->AddComponent<LobbyManager>(LobbyManager::Services{&lobbyService, &relayService, &auth, network, &matchmakerService});
    if (duel) duel->Attach(engine.scenes().activeScene(), *lobbyManager, what == "ranked");
  }

  std::string result;
  auto* driver = objects->AddComponent<Driver>();
  driver->script = [&](Driver& self) -> engine::Routine {
    return [](Driver& d, AuthenticationManager* a, platform::ServerPlatformAuth* pa, platform::ServerCloudKeyValueStore* store,
              std::string cmd, std::string text, std::string* out, bool* answered, ArenaManager* arenaPtr,
              platform::ServerRealtimeDb* dbPtr, std::vector<std::string>* commandPtr, LobbyManager* lobbyPtr,
              EchoNetwork* networkPtr, DuelPlay* duelPtr) -> engine::Routine {
      co_await a->TryCatchAuthenticationAction(a->TryToInitializeTask());
      co_await a->SignInAnonymouslyAsync();
      if (!a->IsSignedIn()) {
        d.exitCode = 1;
        *out = "sign-in failed: the server refused or did not answer";
        co_return;
      }
      SaveMaster::appAndDeviceData().SavePlayerID([a] { return a->GetPlayerID(); });
      if (cmd == "sign-in") {
        *out = "player " + a->GetPlayerID();
      } else if (cmd == "db-login") {
        const auto& user = DatabaseLoginManager::user();
        if (!user) {
          d.exitCode = 1;
          *out = "database login failed";
          co_return;
        }
        *out = "uid " + user->uid + " name " + SaveMaster::arenaData().playerDisplayName();
      } else if (cmd == "cloud-save") {
        auto call = store->ForceSave({{std::string(SaveMaster::CLOUD_SAVE_KEY), text}});
        co_await call;
        if (!call->succeeded()) {
          d.exitCode = 1;
          *out = call->error() ? "cloud save refused: " + call->error()->message : "cloud save server unreachable";
        }
      } else if (cmd == "cloud-load") {
        auto call = store->Load({std::string(SaveMaster::CLOUD_SAVE_KEY)});
        co_await call;
        if (!call->succeeded()) {
          d.exitCode = 1;
          *out = call->error() ? "cloud load refused: " + call->error()->message : "cloud save server unreachable";
          co_return;
        }
        const auto it = call->result().find(std::string(SaveMaster::CLOUD_SAVE_KEY));
        if (it != call->result().end()) *out = it->second;
      } else if (cmd == "arena-sync" || cmd == "arena-opponents" || cmd == "arena-result" || cmd == "db") {
        co_await ArenaCommand(d, *arenaPtr, *dbPtr, *commandPtr, out);
      } else if (cmd.rfind("lobby-", 0) == 0) {
        co_await LobbyCommand(d, lobbyPtr, networkPtr, *commandPtr, out);
      } else if (duelPtr != nullptr) {
        co_await DuelCommand(d, lobbyPtr, duelPtr, *commandPtr, out);
      } else if (cmd == "redeem") {
        auto* display = d.gameObject().AddComponent<RedeemCodeDisplay>();
        co_await display->TryRedeemCode(protocol::UpperCaseCode((*commandPtr)[1]));
        switch (display->lastOutcome()) {
          case RedeemCodeDisplay::Outcome::Redeemed:
            *out = "redeemed " + protocol::UpperCaseCode((*commandPtr)[1]);
            for (const ItemData& item : display->lastRewards())
              *out += "\nitem " + item.objectName() + " " + std::to_string(item.amount());
            break;
          case RedeemCodeDisplay::Outcome::NotAvailable:
            *out = "not-available";
            break;
          default:
            *out = "invalid";
            break;
        }
      } else if (cmd == "delete-account") {
        const std::string player = a->GetPlayerID();
        auto* display = d.gameObject().AddComponent<DeleteAccountDisplay>();
        co_await display->ProcessAccountDeletion();
        if (!display->deleted()) {
          d.exitCode = 1;
          *out = "the account could not be deleted; the local save is unchanged";
          co_return;
        }
        *out = "deleted " + player;
      } else if (cmd == "link") {
        co_await a->StartLinkWithPlayerAccount();
        co_await engine::WaitUntil([answered] { return *answered; });
        if (!pa->linkedAccountId().empty()) *out = "linked " + pa->linkedAccountId();
      }
    }(self, accounts, &auth, &cloud, what, saveText, &result, &linkAnswered, &arena, &realtimeDb, &command, lobbyManager,
      &echoNetwork, duel.get());
  };

  const auto start = std::chrono::steady_clock::now();
  const double timeout = what == "link"                   ? LINK_TIMEOUT
                         : duelCommand                      ? DUEL_TIMEOUT
                         : what.rfind("lobby-", 0) == 0 ? LOBBY_TIMEOUT
                                                            : COMMAND_TIMEOUT;
  while (!driver->done) {
    const double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (now > timeout) return Fail(what + " did not finish in " + std::to_string(static_cast<int>(timeout)) + " s");
    clock.Set(now);
    echoNetwork.Poll();
    // The battle runs flat out between the peer's waits; only those pass in real time.
    const bool waiting = duel ? duel->Step() : true;
    engine.Tick();
    if (waiting) std::this_thread::sleep_for(std::chrono::milliseconds(duel ? 2 : 5));
  }
  SaveMaster::SaveData();
  if (what == "link" && !linkPositive) return Fail("link failed: " + linkMessage);
  if (driver->exitCode != 0) return Fail(result);
  if (!result.empty()) {
    std::fwrite(result.data(), 1, result.size(), stdout);
    std::fputc('\n', stdout);
  }
  return 0;
}
