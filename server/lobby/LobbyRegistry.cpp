#include "server/lobby/LobbyRegistry.h"

#include <algorithm>

#include <sodium.h>

#include "protocol/LobbyRoutes.h"
#include "server/core/ServerClock.h"
#include "server/security/Secrets.h"

namespace vestrel::server::lobby {

namespace {

using nlohmann::json;
namespace Reason = protocol::LobbyReason;

LobbyRefusal Refuse(int reason, unsigned status, std::string message) { return {reason, status, std::move(message)}; }
LobbyResult<json> Refused(int reason, unsigned status, std::string message) {
  return {std::nullopt, Refuse(reason, status, std::move(message))};
}
LobbyRefusal NotFound() { return Refuse(Reason::NOT_FOUND, 404, "no such lobby"); }

const char* VisibilityName(DataVisibility v) {
  switch (v) {
    case DataVisibility::Member: return "member";
    case DataVisibility::Private: return "private";
    case DataVisibility::Public: break;
  }
  return "public";
}

bool Printable(const std::string& text) {
  return std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

}  // namespace

LobbyRegistry::LobbyRegistry(const ServerClock& clock) : _clock(clock) {}

std::optional<LobbyRefusal> LobbyRegistry::CheckOptions(const LobbyOptions& o) {
  if (o.name.empty() || o.name.size() > protocol::LOBBY_MAX_NAME_BYTES || !Printable(o.name))
    return Refuse(Reason::BAD_OPTIONS, 400, "a lobby name is 1 to 64 printable bytes");
  if (o.maxPlayers < 1 || o.maxPlayers > protocol::LOBBY_MAX_PLAYERS)
    return Refuse(Reason::BAD_OPTIONS, 400, "a lobby holds 1 or 2 players");
  if (o.data.size() > protocol::LOBBY_MAX_DATA_ENTRIES) return Refuse(Reason::BAD_OPTIONS, 400, "at most 8 data entries");
  for (const auto& [key, entry] : o.data) {
    if (key.empty() || key.size() > protocol::LOBBY_MAX_DATA_KEY_BYTES || !Printable(key))
      return Refuse(Reason::BAD_OPTIONS, 400, "a data key is 1 to 32 printable bytes");
    if (entry.value.size() > protocol::LOBBY_MAX_DATA_VALUE_BYTES)
      return Refuse(Reason::BAD_OPTIONS, 400, "a data value is at most 512 bytes");
  }
  return std::nullopt;
}

bool LobbyRegistry::IsValidLobbyId(const std::string& id) {
  return !id.empty() && id.size() <= protocol::LOBBY_MAX_ID_BYTES &&
         std::all_of(id.begin(), id.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
         });
}

json LobbyRegistry::ViewLocked(const Lobby& lobby, const std::string& viewer) const {
  json players = json::array();
  for (const auto& p : lobby.players) players.push_back({{"id", p}});
  json data = json::object();
  for (const auto& [key, entry] : lobby.data) {
    if (entry.visibility == DataVisibility::Private && viewer != lobby.hostId) continue;
    data[key] = {{"value", entry.value}, {"visibility", VisibilityName(entry.visibility)}};
  }
  return {{"id", lobby.id},          {"lobbyCode", lobby.code},   {"name", lobby.name},
          {"isPrivate", lobby.isPrivate}, {"hostId", lobby.hostId}, {"maxPlayers", lobby.maxPlayers},
          {"players", std::move(players)}, {"data", std::move(data)}};
}

std::size_t LobbyRegistry::MembershipsLocked(const std::string& player) const {
  std::size_t n = 0;
  for (const auto& [id, lobby] : _lobbies)
    n += static_cast<std::size_t>(std::count(lobby.players.begin(), lobby.players.end(), player));
  return n;
}

std::string LobbyRegistry::NewCodeLocked() const {
  const auto alphabet = protocol::LOBBY_CODE_ALPHABET;
  for (;;) {
    std::string code;
    for (std::size_t i = 0; i < protocol::LOBBY_CODE_LENGTH; ++i)
      code += alphabet[randombytes_uniform(static_cast<std::uint32_t>(alphabet.size()))];
    if (_byCode.count(code) == 0) return code;
  }
}

LobbyResult<json> LobbyRegistry::CreateLocked(const std::string& player, const std::string& id,
                                              const LobbyOptions& options) {
  if (auto bad = CheckOptions(options)) return {std::nullopt, *bad};
  if (MembershipsLocked(player) >= protocol::LOBBY_MAX_PER_PLAYER)
    return Refused(Reason::TOO_MANY_LOBBIES, 409, "this player is in too many lobbies");
  Lobby lobby;
  lobby.id = id;
  lobby.code = NewCodeLocked();
  lobby.name = options.name;
  lobby.hostId = player;
  lobby.isPrivate = options.isPrivate;
  lobby.maxPlayers = options.maxPlayers;
  lobby.players = {player};
  lobby.data = options.data;
  lobby.lastHeartbeat = _clock.Now();
  lobby.order = _nextOrder++;
  _byCode[lobby.code] = id;
  auto& stored = _lobbies[id] = std::move(lobby);
  return {ViewLocked(stored, player), {}};
}

LobbyResult<json> LobbyRegistry::JoinLocked(const std::string& player, Lobby& lobby) {
  if (std::find(lobby.players.begin(), lobby.players.end(), player) != lobby.players.end())
    return {ViewLocked(lobby, player), {}};
  if (static_cast<int>(lobby.players.size()) >= lobby.maxPlayers) return Refused(Reason::LOBBY_FULL, 409, "the lobby is full");
  if (MembershipsLocked(player) >= protocol::LOBBY_MAX_PER_PLAYER)
    return Refused(Reason::TOO_MANY_LOBBIES, 409, "this player is in too many lobbies");
  lobby.players.push_back(player);
  return {ViewLocked(lobby, player), {}};
}

LobbyResult<json> LobbyRegistry::Create(const std::string& player, const LobbyOptions& options) {
  std::lock_guard lock(_mutex);
  std::string id;
  do {
    id = Secrets::NewId(12);
  } while (_lobbies.count(id) > 0);
  return CreateLocked(player, id, options);
}

LobbyResult<json> LobbyRegistry::CreateOrJoin(const std::string& player, const std::string& lobbyId,
                                              const LobbyOptions& options) {
  if (!IsValidLobbyId(lobbyId)) return Refused(Reason::BAD_OPTIONS, 400, "a lobby id is 1 to 64 of A-Z a-z 0-9 - _");
  std::lock_guard lock(_mutex);
  const auto reserved = _reserved.find(lobbyId);
  if (reserved == _reserved.end() || reserved->second.players.count(player) == 0)
    return Refused(Reason::NOT_ADMITTED, 403, "this lobby id is not this player's match");
  if (auto it = _lobbies.find(lobbyId); it != _lobbies.end()) return JoinLocked(player, it->second);
  return CreateLocked(player, lobbyId, options);
}

LobbyResult<json> LobbyRegistry::JoinByCode(const std::string& player, const std::string& code) {
  std::lock_guard lock(_mutex);
  const auto it = _byCode.find(code);
  if (it == _byCode.end()) return {std::nullopt, NotFound()};
  return JoinLocked(player, _lobbies.at(it->second));
}

LobbyResult<json> LobbyRegistry::QuickJoin(const std::string& player) {
  std::lock_guard lock(_mutex);
  Lobby* oldest = nullptr;
  for (auto& [id, lobby] : _lobbies) {
    if (lobby.isPrivate || _reserved.count(id) > 0) continue;
    if (static_cast<int>(lobby.players.size()) >= lobby.maxPlayers) continue;
    if (std::find(lobby.players.begin(), lobby.players.end(), player) != lobby.players.end()) continue;
    if (oldest == nullptr || lobby.order < oldest->order) oldest = &lobby;
  }
  if (oldest == nullptr) return Refused(Reason::NO_OPEN_LOBBY, 404, "no public lobby has a free place");
  return JoinLocked(player, *oldest);
}

LobbyResult<json> LobbyRegistry::Get(const std::string& player, const std::string& lobbyId) const {
  std::lock_guard lock(_mutex);
  const auto it = _lobbies.find(lobbyId);
  if (it == _lobbies.end()) return {std::nullopt, NotFound()};
  const auto& players = it->second.players;
  if (std::find(players.begin(), players.end(), player) == players.end())
    return Refused(Reason::NOT_A_MEMBER, 403, "only members read a lobby");
  return {ViewLocked(it->second, player), {}};
}

std::optional<LobbyRefusal> LobbyRegistry::Heartbeat(const std::string& player, const std::string& lobbyId) {
  std::lock_guard lock(_mutex);
  const auto it = _lobbies.find(lobbyId);
  if (it == _lobbies.end()) return NotFound();
  if (it->second.hostId != player) return Refuse(Reason::NOT_THE_HOST, 403, "only the host keeps a lobby alive");
  it->second.lastHeartbeat = _clock.Now();
  return std::nullopt;
}

void LobbyRegistry::PushLocked(const std::string& lobbyId, const std::string& player, const std::string& text) {
  const auto it = _subscriptions.find(lobbyId);
  if (it == _subscriptions.end()) return;
  for (const auto& s : it->second)
    if (s.player == player) s.push(text);
}

void LobbyRegistry::RemoveLocked(Lobby& lobby, const std::string& player, bool kicked) {
  const auto at = std::find(lobby.players.begin(), lobby.players.end(), player);
  const auto index = at - lobby.players.begin();
  lobby.players.erase(at);
  auto& subs = _subscriptions[lobby.id];
  if (kicked) {
    for (const auto& s : subs)
      if (s.player == player) s.push(json{{"event", "kicked"}, {"lobbyId", lobby.id}}.dump());
  }
  std::erase_if(subs, [&](const Subscription& s) { return s.player == player; });
  if (lobby.players.empty()) {
    DeleteLocked(lobby.id, player);
    return;
  }
  // The longest-standing member hosts from now on.
  if (lobby.hostId == player) lobby.hostId = lobby.players.front();
  const std::string changed =
      json{{"event", "lobbyChanged"}, {"lobbyId", lobby.id}, {"playerLeft", json::array({index})}, {"lobbyDeleted", false}}.dump();
  for (const auto& s : subs) s.push(changed);
}

void LobbyRegistry::DeleteLocked(const std::string& lobbyId, const std::string& except) {
  const auto it = _lobbies.find(lobbyId);
  if (it == _lobbies.end()) return;
  const std::string deleted =
      json{{"event", "lobbyChanged"}, {"lobbyId", lobbyId}, {"playerLeft", nullptr}, {"lobbyDeleted", true}}.dump();
  if (auto subs = _subscriptions.find(lobbyId); subs != _subscriptions.end()) {
    for (const auto& s : subs->second)
      if (s.player != except) s.push(deleted);
    _subscriptions.erase(subs);
  }
  _byCode.erase(it->second.code);
  _reserved.erase(lobbyId);
  _lobbies.erase(it);
}

std::optional<LobbyRefusal> LobbyRegistry::RemovePlayer(const std::string& caller, const std::string& lobbyId,
                                                        const std::string& player) {
  std::lock_guard lock(_mutex);
  const auto it = _lobbies.find(lobbyId);
  if (it == _lobbies.end()) return NotFound();
  auto& lobby = it->second;
  const bool callerIn = std::find(lobby.players.begin(), lobby.players.end(), caller) != lobby.players.end();
  if (!callerIn) return Refuse(Reason::NOT_A_MEMBER, 403, "only members change a lobby");
  if (caller != player && caller != lobby.hostId) return Refuse(Reason::NOT_THE_HOST, 403, "only the host removes others");
  if (std::find(lobby.players.begin(), lobby.players.end(), player) == lobby.players.end())
    return Refuse(Reason::NOT_A_MEMBER, 404, "that player is not in the lobby");
  RemoveLocked(lobby, player, caller != player);
  return std::nullopt;
}

std::optional<LobbyRefusal> LobbyRegistry::Delete(const std::string& caller, const std::string& lobbyId) {
  std::lock_guard lock(_mutex);
  const auto it = _lobbies.find(lobbyId);
  if (it == _lobbies.end()) return NotFound();
  if (it->second.hostId != caller) return Refuse(Reason::NOT_THE_HOST, 403, "only the host deletes a lobby");
  DeleteLocked(lobbyId, caller);
  return std::nullopt;
}

int LobbyRegistry::ExpireStale() {
  std::lock_guard lock(_mutex);
  const auto now = _clock.Now();
  std::vector<std::string> stale;
  for (const auto& [id, lobby] : _lobbies)
    if (now - lobby.lastHeartbeat > protocol::LOBBY_HEARTBEAT_EXPIRY_SECONDS) stale.push_back(id);
  for (const auto& id : stale) DeleteLocked(id, {});
  std::erase_if(_reserved, [&](const auto& entry) {
    return _lobbies.count(entry.first) == 0 && now - entry.second.since > protocol::LOBBY_RESERVATION_SECONDS;
  });
  return static_cast<int>(stale.size());
}

void LobbyRegistry::Reserve(const std::string& lobbyId, std::set<std::string> players) {
  std::lock_guard lock(_mutex);
  _reserved[lobbyId] = Reservation{std::move(players), _clock.Now()};
}

void LobbyRegistry::Release(const std::string& lobbyId) {
  std::lock_guard lock(_mutex);
  if (_lobbies.count(lobbyId) == 0) _reserved.erase(lobbyId);
}

std::size_t LobbyRegistry::reservationCount() const {
  std::lock_guard lock(_mutex);
  return _reserved.size();
}

std::optional<LobbyRefusal> LobbyRegistry::Subscribe(std::uint64_t connection, const std::string& player,
                                                     const std::string& lobbyId, Push push) {
  std::lock_guard lock(_mutex);
  const auto it = _lobbies.find(lobbyId);
  if (it == _lobbies.end()) return NotFound();
  const auto& players = it->second.players;
  if (std::find(players.begin(), players.end(), player) == players.end())
    return Refuse(Reason::NOT_A_MEMBER, 403, "only members hear a lobby's events");
  auto& subs = _subscriptions[lobbyId];
  if (std::any_of(subs.begin(), subs.end(), [&](const Subscription& s) { return s.connection == connection; }))
    return Refuse(Reason::ALREADY_SUBSCRIBED, 409, "already subscribed to this lobby");
  subs.push_back({connection, player, std::move(push)});
  return std::nullopt;
}

void LobbyRegistry::DropConnection(std::uint64_t connection) {
  std::lock_guard lock(_mutex);
  for (auto& [id, subs] : _subscriptions)
    std::erase_if(subs, [&](const Subscription& s) { return s.connection == connection; });
}

std::uint64_t LobbyRegistry::NewConnectionId() {
  std::lock_guard lock(_mutex);
  return _nextConnection++;
}

std::size_t LobbyRegistry::lobbyCount() const {
  std::lock_guard lock(_mutex);
  return _lobbies.size();
}

}  // namespace vestrel::server::lobby
