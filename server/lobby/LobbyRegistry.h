#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/lobby/Lobby.h"
#include "server/lobby/LobbyState.h"

namespace vestrel::server {
class ServerClock;
}

namespace vestrel::server::lobby {

// Why a lobby call was refused: the numeric reason (protocol::LobbyReason) and the HTTP status.
struct LobbyRefusal {
  int reason = 0;
  unsigned status = 400;
  std::string message;
};

template <class T>
struct LobbyResult {
  std::optional<T> value;
  LobbyRefusal refusal;
  explicit operator bool() const { return value.has_value(); }
};

// Every rule on lobbies, over their state (in memory, or in Redis shared by several instances).
// Thread-safe: the routes run on several workers, and each call is one transaction of the state,
// so create-or-join by id and joins racing for the last place are atomic across instances.
// Members' event subscriptions (on this instance) hear playerLeft, lobbyDeleted and kicked as JSON
// texts, whichever instance made the change. Calls throw StoreError when the state cannot be
// reached.
class LobbyRegistry {
public:
  using Push = std::function<void(const std::string& text)>;

  // No state: in this process alone.
  explicit LobbyRegistry(const ServerClock& clock, std::unique_ptr<LobbyState> state = nullptr);
  ~LobbyRegistry();
  LobbyRegistry(const LobbyRegistry&) = delete;
  LobbyRegistry& operator=(const LobbyRegistry&) = delete;

  // A check of the options' bounds; empty when they are within them.
  static std::optional<LobbyRefusal> CheckOptions(const LobbyOptions& options);
  static bool IsValidLobbyId(const std::string& id);

  LobbyResult<nlohmann::json> Create(const std::string& player, const LobbyOptions& options);
  // The lobby of that id, created with the caller as host when there is none, else joined.
  LobbyResult<nlohmann::json> CreateOrJoin(const std::string& player, const std::string& lobbyId,
                                           const LobbyOptions& options);
  LobbyResult<nlohmann::json> JoinByCode(const std::string& player, const std::string& code);
  // The oldest public lobby with a free place that the player is not in.
  LobbyResult<nlohmann::json> QuickJoin(const std::string& player);
  LobbyResult<nlohmann::json> Get(const std::string& player, const std::string& lobbyId) const;
  std::optional<LobbyRefusal> Heartbeat(const std::string& player, const std::string& lobbyId);
  // A member removes itself; the host removes anybody (who is then told it was kicked).
  std::optional<LobbyRefusal> RemovePlayer(const std::string& caller, const std::string& lobbyId,
                                           const std::string& player);
  std::optional<LobbyRefusal> Delete(const std::string& caller, const std::string& lobbyId);
  // Deletes every lobby whose host has been silent longer than the expiry; returns how many.
  // Also gives up the match ids whose lobby was never made in time.
  int ExpireStale();

  // The matchmaker's seam: a lobby id that only these players may create or join (a match id
  // admits only the matched pair). Until reserved, an id cannot be used with CreateOrJoin. The id
  // is held until its lobby ends, or for a while when nobody makes the lobby.
  void Reserve(const std::string& lobbyId, std::set<std::string> players);
  // Gives a match id up while nobody has made its lobby (the match fell through); a lobby already
  // made keeps it until the lobby ends.
  void Release(const std::string& lobbyId);
  std::size_t reservationCount() const;

  // Subscriptions of one events connection. Subscribe refuses non-members and a second
  // subscription of the same connection to the same lobby.
  // end: closes the subscriber's connection (when its events can no longer be trusted).
  std::optional<LobbyRefusal> Subscribe(std::uint64_t connection, const std::string& player,
                                        const std::string& lobbyId, Push push, std::function<void()> end = {});
  void DropConnection(std::uint64_t connection);
  std::uint64_t NewConnectionId();

  std::size_t lobbyCount() const;

private:
  struct Subscription {
    std::uint64_t connection = 0;
    std::string player;
    Push push;
    std::function<void()> end;
  };

  using Txn = LobbyState::Txn;
  static nlohmann::json View(const Lobby& lobby, const std::string& viewer);
  LobbyResult<nlohmann::json> CreateIn(Txn& txn, const std::string& player, const std::string& id,
                                       const LobbyOptions& options, bool reserved) const;
  static LobbyResult<nlohmann::json> JoinIn(Txn& txn, const std::string& player, Lobby lobby);
  static std::string NewCodeIn(Txn& txn);
  static void RemoveIn(Txn& txn, Lobby lobby, const std::string& player, bool kicked);
  static void DeleteIn(Txn& txn, const Lobby& lobby, const std::string& except);
  void Deliver(const LobbyNotice& notice);

  const ServerClock& _clock;
  std::unique_ptr<LobbyState> _state;
  mutable std::mutex _mutex;  // the subscriptions
  std::map<std::string, std::vector<Subscription>> _subscriptions;  // by lobby id
  std::uint64_t _nextConnection = 1;
};

}  // namespace vestrel::server::lobby
