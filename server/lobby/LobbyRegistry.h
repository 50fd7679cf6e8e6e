#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vestrel::server {
class ServerClock;
}

namespace vestrel::server::lobby {

// Who may read a lobby data entry: every member, or the host alone.
enum class DataVisibility { Public, Member, Private };

struct LobbyDataEntry {
  std::string value;
  DataVisibility visibility = DataVisibility::Public;
};

struct LobbyOptions {
  std::string name;
  int maxPlayers = 2;
  bool isPrivate = false;
  std::map<std::string, LobbyDataEntry> data;
};

struct Lobby {
  std::string id;
  std::string code;
  std::string name;
  std::string hostId;
  bool isPrivate = false;
  int maxPlayers = 2;
  std::vector<std::string> players;  // in the order they came
  std::map<std::string, LobbyDataEntry> data;
  std::int64_t lastHeartbeat = 0;
  std::uint64_t order = 0;  // creation order, for quick join's oldest-first choice
};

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

// Every lobby in memory and every rule on them. Thread-safe: the routes run on several workers,
// and each call is one step under the registry's lock, so create-or-join by id is atomic.
// Members' event subscriptions hear playerLeft, lobbyDeleted and kicked as JSON texts.
class LobbyRegistry {
public:
  using Push = std::function<void(const std::string& text)>;

  explicit LobbyRegistry(const ServerClock& clock);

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
  // admits only the matched pair). Until reserved, an id cannot be used with CreateOrJoin.
  void Reserve(const std::string& lobbyId, std::set<std::string> players);
  // Gives a match id up while nobody has made its lobby (the match fell through); a lobby already
  // made keeps it until the lobby ends.
  void Release(const std::string& lobbyId);
  std::size_t reservationCount() const;

  // Subscriptions of one events connection. Subscribe refuses non-members and a second
  // subscription of the same connection to the same lobby.
  std::optional<LobbyRefusal> Subscribe(std::uint64_t connection, const std::string& player,
                                        const std::string& lobbyId, Push push);
  void DropConnection(std::uint64_t connection);
  std::uint64_t NewConnectionId();

  std::size_t lobbyCount() const;

private:
  struct Reservation {
    std::set<std::string> players;
    std::int64_t since = 0;
  };
  struct Subscription {
    std::uint64_t connection = 0;
    std::string player;
    Push push;
  };

  nlohmann::json ViewLocked(const Lobby& lobby, const std::string& viewer) const;
  std::size_t MembershipsLocked(const std::string& player) const;
  LobbyResult<nlohmann::json> CreateLocked(const std::string& player, const std::string& id, const LobbyOptions& options);
  LobbyResult<nlohmann::json> JoinLocked(const std::string& player, Lobby& lobby);
  std::string NewCodeLocked() const;
  void RemoveLocked(Lobby& lobby, const std::string& player, bool kicked);
  void DeleteLocked(const std::string& lobbyId, const std::string& except);
  void PushLocked(const std::string& lobbyId, const std::string& player, const std::string& text);

  const ServerClock& _clock;
  mutable std::mutex _mutex;
  std::map<std::string, Lobby> _lobbies;
  std::map<std::string, std::string> _byCode;
  std::map<std::string, Reservation> _reserved;
  std::map<std::string, std::vector<Subscription>> _subscriptions;  // by lobby id
  std::uint64_t _nextOrder = 1;
  std::uint64_t _nextConnection = 1;
};

}  // namespace vestrel::server::lobby
