/*
 * Enforces the rules for making, joining, reading, keeping alive and ending lobbies, and passes
 * the changes on to subscribed members. A call that touches a lobby opens a transaction on _state,
 * finds the lobby there, tests the caller against it and leaves the shared work to the helpers
 * ending in In, which write through the same Txn. RemoveIn and DeleteIn also raise notices; the
 * state brings notices to Deliver, which pushes them as JSON to the subscribers held here. Lobby
 * records live in _state, while _subscriptions and the connection counter are guarded by _mutex,
 * which is not held during calls into _state.
 */
#include "server/lobby/LobbyRegistry.h"

#include <algorithm>

#include <sodium.h>

#include "protocol/LobbyRoutes.h"
#include "server/core/ServerClock.h"
#include "server/lobby/MemoryLobbyState.h"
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

// These spellings match the ones a create request accepts, so a visibility reads back as it was
// sent. Change both places together.
const char* VisibilityName(DataVisibility v) {
  switch (v) {
    case DataVisibility::Member: return "member";
    case DataVisibility::Private: return "private";
    case DataVisibility::Public: break;
  }
  return "public";
}

// Refuses control bytes and DEL. The cast matters where char is signed: a UTF-8 byte such as 0xC3
// would be negative there, compare below 0x20 and be refused. Empty text passes, so callers test
// for that themselves.
bool Printable(const std::string& text) {
  return std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

}  // namespace

// Keeps a reference to the clock, which must outlive the registry, and owns the state.
LobbyRegistry::LobbyRegistry(const ServerClock& clock, std::unique_ptr<LobbyState> state)
    : _clock(clock), _state(state ? std::move(state) : std::make_unique<MemoryLobbyState>()) {
  _state->OnNotice([this](const LobbyNotice& notice) { Deliver(notice); });
}

// The handler captures this, and _subscriptions and _mutex are destroyed before _state because
// they are declared after it. Clearing the handler first keeps a late notice from reaching members
// that are already gone.
LobbyRegistry::~LobbyRegistry() { _state->OnNotice(nullptr); }

// Tests stop at the first bound that is broken, and nothing is changed. Sizes count bytes, not
// characters: 33 two-byte UTF-8 letters make 66 bytes, over the 64 a name may have.
std::optional<LobbyRefusal> LobbyRegistry::CheckOptions(const LobbyOptions& o) {
  if (o.name.empty() || o.name.size() > protocol::LOBBY_MAX_NAME_BYTES || !Printable(o.name))
    return Refuse(Reason::BAD_OPTIONS, 400, "a lobby name is 1 to 64 printable bytes");
  if (o.maxPlayers < 1 || o.maxPlayers > protocol::LOBBY_MAX_PLAYERS)
    return Refuse(Reason::BAD_OPTIONS, 400, "a lobby holds 1 or 2 players");
  if (o.data.size() > protocol::LOBBY_MAX_DATA_ENTRIES) return Refuse(Reason::BAD_OPTIONS, 400, "at most 8 data entries");
  for (const auto& [key, entry] : o.data) {
    if (key.empty() || key.size() > protocol::LOBBY_MAX_DATA_KEY_BYTES || !Printable(key))
      return Refuse(Reason::BAD_OPTIONS, 400, "a data key is 1 to 32 printable bytes");
    // Values are held to a length only; unlike names and keys they may be empty or carry control
    // characters.
    if (entry.value.size() > protocol::LOBBY_MAX_DATA_VALUE_BYTES)
      return Refuse(Reason::BAD_OPTIONS, 400, "a data value is at most 512 bytes");
  }
  return std::nullopt;
}

// The permitted characters exclude the slash and the percent sign, so a valid id fits in one path
// segment as it stands.
bool LobbyRegistry::IsValidLobbyId(const std::string& id) {
  return !id.empty() && id.size() <= protocol::LOBBY_MAX_ID_BYTES &&
         std::all_of(id.begin(), id.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
         });
}

// Builds the JSON a member gets back. Callers establish that the viewer is a member first, which
// is why Member entries are not filtered here. Starting from an explicit array and object makes
// empty lists come out as [] and {} rather than null.
json LobbyRegistry::View(const Lobby& lobby, const std::string& viewer) {
  json players = json::array();
  for (const auto& p : lobby.players) players.push_back({{"id", p}});
  json data = json::object();
  for (const auto& [key, entry] : lobby.data) {
    // A private entry is left out altogether for anyone but the host, so its key does not show
    // either. The test uses the current hostId, so these entries become readable to whoever takes
    // over as host.
    if (entry.visibility == DataVisibility::Private && viewer != lobby.hostId) continue;
    data[key] = {{"value", entry.value}, {"visibility", VisibilityName(entry.visibility)}};
  }
  return {{"id", lobby.id},          {"lobbyCode", lobby.code},   {"name", lobby.name},
          {"isPrivate", lobby.isPrivate}, {"hostId", lobby.hostId}, {"maxPlayers", lobby.maxPlayers},
          {"players", std::move(players)}, {"data", std::move(data)}};
}

// Draws codes until one is unused. The look-up goes through the caller's transaction, so the check
// and the Put that claims the code belong to the same step.
std::string LobbyRegistry::NewCodeIn(Txn& txn) {
  const auto alphabet = protocol::LOBBY_CODE_ALPHABET;
  for (;;) {
    std::string code;
    for (std::size_t i = 0; i < protocol::LOBBY_CODE_LENGTH; ++i)
      code += alphabet[randombytes_uniform(static_cast<std::uint32_t>(alphabet.size()))];
    if (!txn.IdOfCode(code)) return code;
  }
}

// Makes the lobby with the player as host and first member. The caller must have found the id
// unused in this same transaction, since nothing here looks for an existing lobby. Both refusals
// come before the first write.
LobbyResult<json> LobbyRegistry::CreateIn(Txn& txn, const std::string& player, const std::string& id,
                                          const LobbyOptions& options, bool reserved) const {
  if (auto bad = CheckOptions(options)) return {std::nullopt, *bad};
  if (txn.MembershipsOf(player) >= protocol::LOBBY_MAX_PER_PLAYER)
    return Refused(Reason::TOO_MANY_LOBBIES, 409, "this player is in too many lobbies");
  Lobby lobby;
  lobby.id = id;
  lobby.code = NewCodeIn(txn);
  lobby.name = options.name;
  lobby.hostId = player;
  lobby.isPrivate = options.isPrivate;
  lobby.maxPlayers = options.maxPlayers;
  lobby.players = {player};
  lobby.data = options.data;
  // Creation counts as the first heartbeat; left at 0, the lobby would look stale to the next
  // sweep.
  lobby.lastHeartbeat = _clock.Now();
  lobby.order = txn.NextOrder();
  lobby.reserved = reserved;
  txn.Put(lobby);
  return {View(lobby, player), {}};
}

// Works on its own copy of the lobby, so a refusal leaves the stored one as it was. Membership is
// tested before the free places: with maxPlayers 2 and players A and B, a repeated join by B
// returns the view without writing, while C is refused because 2 >= 2.
LobbyResult<json> LobbyRegistry::JoinIn(Txn& txn, const std::string& player, Lobby lobby) {
  if (std::find(lobby.players.begin(), lobby.players.end(), player) != lobby.players.end())
    return {View(lobby, player), {}};
  if (static_cast<int>(lobby.players.size()) >= lobby.maxPlayers) return Refused(Reason::LOBBY_FULL, 409, "the lobby is full");
  if (txn.MembershipsOf(player) >= protocol::LOBBY_MAX_PER_PLAYER)
    return Refused(Reason::TOO_MANY_LOBBIES, 409, "this player is in too many lobbies");
  // Appending keeps the players in order of arrival, which RemoveIn relies on when it picks the
  // next host.
  lobby.players.push_back(player);
  txn.Put(lobby);
  return {View(lobby, player), {}};
}

LobbyResult<json> LobbyRegistry::Create(const std::string& player, const LobbyOptions& options) {
  LobbyResult<json> result;
  _state->Transact([&](Txn& txn) {
    std::string id;
    // A new id is drawn while the last one names an existing lobby, which gives CreateIn the
    // unused id it needs.
    do {
      id = Secrets::NewId(12);
    } while (txn.Find(id));
    result = CreateIn(txn, player, id, options, false);
  });
  return result;
}

// The reservation is checked before the lobby is looked for, on a join as well as on a create.
// Whichever admitted player comes first makes the lobby and sets its options; for a later one the
// options are not used.
LobbyResult<json> LobbyRegistry::CreateOrJoin(const std::string& player, const std::string& lobbyId,
                                              const LobbyOptions& options) {
  if (!IsValidLobbyId(lobbyId)) return Refused(Reason::BAD_OPTIONS, 400, "a lobby id is 1 to 64 of A-Z a-z 0-9 - _");
  LobbyResult<json> result;
  _state->Transact([&](Txn& txn) {
    const auto reserved = txn.Reserved(lobbyId);
    // An id without a reservation and a player outside it get the same refusal, so the answer does
    // not tell which of the two it was.
    if (!reserved || reserved->count(player) == 0) {
      result = Refused(Reason::NOT_ADMITTED, 403, "this lobby id is not this player's match");
      return;
    }
    if (auto lobby = txn.Find(lobbyId)) result = JoinIn(txn, player, std::move(*lobby));
    else result = CreateIn(txn, player, lobbyId, options, true);
  });
  return result;
}

// Resolves the code to an id and the id to a lobby, and gives the same NOT_FOUND when either step
// fails. isPrivate is not consulted, so a private lobby can be joined with its code.
LobbyResult<json> LobbyRegistry::JoinByCode(const std::string& player, const std::string& code) {
  LobbyResult<json> result;
  _state->Transact([&](Txn& txn) {
    const auto id = txn.IdOfCode(code);
    auto lobby = id ? txn.Find(*id) : std::nullopt;
    if (!lobby) {
      result = {std::nullopt, NotFound()};
      return;
    }
    result = JoinIn(txn, player, std::move(*lobby));
  });
  return result;
}

LobbyResult<json> LobbyRegistry::QuickJoin(const std::string& player) {
  LobbyResult<json> result;
  _state->Transact([&](Txn& txn) {
    // The refusal stands unless a candidate below replaces it. Setting it inside the step also
    // means each run of the body starts from the same outcome.
    result = Refused(Reason::NO_OPEN_LOBBY, 404, "no public lobby has a free place");
    for (const auto& id : txn.OpenLobbies()) {
      auto lobby = txn.Find(id);
      // The listed ids are only candidates: each lobby is read again and must be public,
      // unreserved, not full and without this player.
      if (!lobby || lobby->isPrivate || lobby->reserved) continue;
      if (static_cast<int>(lobby->players.size()) >= lobby->maxPlayers) continue;
      if (std::find(lobby->players.begin(), lobby->players.end(), player) != lobby->players.end()) continue;
      // The search ends here even if JoinIn refuses. A full lobby and an existing member were
      // skipped above, so what can remain is the player's own lobby limit, which would refuse the
      // next candidate too.
      result = JoinIn(txn, player, std::move(*lobby));
      return;
    }
  });
  return result;
}

LobbyResult<json> LobbyRegistry::Get(const std::string& player, const std::string& lobbyId) const {
  LobbyResult<json> result;
  _state->Transact([&](Txn& txn) {
    const auto lobby = txn.Find(lobbyId);
    if (!lobby) {
      result = {std::nullopt, NotFound()};
      return;
    }
    if (std::find(lobby->players.begin(), lobby->players.end(), player) == lobby->players.end())
      result = Refused(Reason::NOT_A_MEMBER, 403, "only members read a lobby");
    else
      result = {View(*lobby, player), {}};
  });
  return result;
}

// Only the host's calls move the time that ExpireStale compares; other members cannot keep a lobby
// going once its host is silent.
std::optional<LobbyRefusal> LobbyRegistry::Heartbeat(const std::string& player, const std::string& lobbyId) {
  std::optional<LobbyRefusal> refusal;
  _state->Transact([&](Txn& txn) {
    auto lobby = txn.Find(lobbyId);
    if (!lobby) refusal = NotFound();
    else if (lobby->hostId != player) refusal = Refuse(Reason::NOT_THE_HOST, 403, "only the host keeps a lobby alive");
    else {
      refusal.reset();
      lobby->lastHeartbeat = _clock.Now();
      txn.Put(*lobby);
    }
  });
  return refusal;
}

// The player must be in the list, since erasing at end() is undefined; RemovePlayer checks this
// first. The index is taken before the erase because it tells subscribers the leaver's old place.
// With players A and B and host A, A leaving gives index 0 and makes B host.
void LobbyRegistry::RemoveIn(Txn& txn, Lobby lobby, const std::string& player, bool kicked) {
  const auto at = std::find(lobby.players.begin(), lobby.players.end(), player);
  const auto index = static_cast<int>(at - lobby.players.begin());
  lobby.players.erase(at);
  if (lobby.players.empty()) {
    if (kicked) txn.Notify({lobby.id, player, index, true, false});
    DeleteIn(txn, lobby, player);
    return;
  }
  // The longest-standing member hosts from now on.
  if (lobby.hostId == player) lobby.hostId = lobby.players.front();
  // lastHeartbeat is carried over unchanged, so a new host has only the rest of the running expiry
  // time to send its first heartbeat.
  txn.Put(lobby);
  txn.Notify({lobby.id, player, index, kicked, false});
}

// The notice carries index -1 because no single player left; Deliver takes the deleted branch and
// never reads it. The player named in except is not told.
void LobbyRegistry::DeleteIn(Txn& txn, const Lobby& lobby, const std::string& except) {
  txn.Erase(lobby.id);
  txn.Notify({lobby.id, except, -1, false, true});
}

// Handles the kinds of notice in a fixed order: an interruption first, as it names no lobby, then
// a deletion, then a departure. The callbacks run with _mutex held, and it is not recursive, so
// they must not call back into Subscribe, DropConnection or NewConnectionId on the same thread.
void LobbyRegistry::Deliver(const LobbyNotice& notice) {
  std::lock_guard lock(_mutex);
  if (notice.interrupted) {
    // Changes may have gone unheard: every member here learns its lobby's events broke, which
    // the game takes as the lobby lost.
    const std::string lost =
        json{{"event", "error"}, {"reason", Reason::SUBSCRIPTION_LOST}, {"message", "the lobby events were interrupted"}}.dump();
    for (const auto& [id, subs] : _subscriptions)
      for (const auto& s : subs) {
        s.push(lost);
        // Subscribe lets end be left out, and calling an empty std::function throws.
        if (s.end) s.end();
      }
    _subscriptions.clear();
    return;
  }
  const auto it = _subscriptions.find(notice.lobbyId);
  if (it == _subscriptions.end()) return;
  auto& subs = it->second;
  if (notice.deleted) {
    const std::string deleted =
        json{{"event", "lobbyChanged"}, {"lobbyId", notice.lobbyId}, {"playerLeft", nullptr}, {"lobbyDeleted", true}}.dump();
    for (const auto& s : subs)
      if (s.player != notice.player) s.push(deleted);
    _subscriptions.erase(it);
    return;
  }
  if (notice.kicked) {
    for (const auto& s : subs)
      if (s.player == notice.player) s.push(json{{"event", "kicked"}, {"lobbyId", notice.lobbyId}}.dump());
  }
  // Comes after the kicked message, which still needs the subscription, and before the change is
  // sent, so the leaver does not hear of its own departure. A player's subscriptions from several
  // connections go together.
  std::erase_if(subs, [&](const Subscription& s) { return s.player == notice.player; });
  if (notice.index < 0) return;
  const std::string changed = json{{"event", "lobbyChanged"},
                                   {"lobbyId", notice.lobbyId},
                                   {"playerLeft", json::array({notice.index})},
                                   {"lobbyDeleted", false}}
                                  .dump();
  for (const auto& s : subs) s.push(changed);
}

// The order of the tests decides the answer: an outsider learns only that it is not a member, and
// a member who is not host is refused before it is told whether the other player is there. A host
// removing itself counts as leaving, not as a kick, because caller equals player.
std::optional<LobbyRefusal> LobbyRegistry::RemovePlayer(const std::string& caller, const std::string& lobbyId,
                                                        const std::string& player) {
  std::optional<LobbyRefusal> refusal;
  _state->Transact([&](Txn& txn) {
    refusal.reset();
    auto lobby = txn.Find(lobbyId);
    if (!lobby) {
      refusal = NotFound();
      return;
    }
    const auto& players = lobby->players;
    const bool callerIn = std::find(players.begin(), players.end(), caller) != players.end();
    if (!callerIn) refusal = Refuse(Reason::NOT_A_MEMBER, 403, "only members change a lobby");
    else if (caller != player && caller != lobby->hostId) refusal = Refuse(Reason::NOT_THE_HOST, 403, "only the host removes others");
    else if (std::find(players.begin(), players.end(), player) == players.end())
      refusal = Refuse(Reason::NOT_A_MEMBER, 404, "that player is not in the lobby");
    else
      RemoveIn(txn, std::move(*lobby), player, caller != player);
  });
  return refusal;
}

std::optional<LobbyRefusal> LobbyRegistry::Delete(const std::string& caller, const std::string& lobbyId) {
  std::optional<LobbyRefusal> refusal;
  _state->Transact([&](Txn& txn) {
    refusal.reset();
    const auto lobby = txn.Find(lobbyId);
    if (!lobby) refusal = NotFound();
    else if (lobby->hostId != caller) refusal = Refuse(Reason::NOT_THE_HOST, 403, "only the host deletes a lobby");
    else DeleteIn(txn, *lobby, caller);
  });
  return refusal;
}

int LobbyRegistry::ExpireStale() {
  // Both look-ups use a time in the past. With an expiry of 30 and a clock at 1000, before is 970:
  // a heartbeat at 969 is expired and one at 970 is not, as the test is strict.
  const auto before = _clock.Now() - protocol::LOBBY_HEARTBEAT_EXPIRY_SECONDS;
  int expired = 0;
  // Each is checked again inside its own step: another instance may have swept it, or its host
  // sent a heartbeat since.
  for (const auto& id : _state->StaleLobbies(before)) {
    bool gone = false;
    _state->Transact([&](Txn& txn) {
      const auto lobby = txn.Find(id);
      gone = lobby && lobby->lastHeartbeat < before;
      // No player is named as the exception, so the host's own subscription hears of the deletion
      // as well.
      if (gone) DeleteIn(txn, *lobby, {});
    });
    expired += gone ? 1 : 0;
  }
  // Release leaves an id alone once its lobby exists, so an old reservation in use survives this.
  // Ids given up here are not part of the returned count.
  for (const auto& id : _state->StaleReservations(_clock.Now() - protocol::LOBBY_RESERVATION_SECONDS)) Release(id);
  return expired;
}

// The time stored here is what ExpireStale later measures a reservation's age from.
void LobbyRegistry::Reserve(const std::string& lobbyId, std::set<std::string> players) {
  _state->Reserve(lobbyId, players, _clock.Now());
}

void LobbyRegistry::Release(const std::string& lobbyId) {
  // In the same step as the look for its lobby: a player making it meanwhile either gets in
  // first (and the id stays) or is refused.
  _state->Transact([&](Txn& txn) {
    if (!txn.Find(lobbyId)) txn.Unreserve(lobbyId);
  });
}

std::size_t LobbyRegistry::reservationCount() const { return _state->ReservationCount(); }

// Membership is tested in a transaction, and the subscription is then stored under _mutex. Nothing
// is stored on a refusal. Two connections of one player may both subscribe, since duplicates are
// judged by connection.
std::optional<LobbyRefusal> LobbyRegistry::Subscribe(std::uint64_t connection, const std::string& player,
                                                     const std::string& lobbyId, Push push, std::function<void()> end) {
  // Without a working source of notices a subscription would stay silent with no sign of it, so it
  // is refused up front.
  if (!_state->Hearing())
    return Refuse(Reason::EVENTS_UNREACHABLE, 503, "this server cannot hear the lobby events now; try again shortly");
  std::optional<LobbyRefusal> refusal;
  _state->Transact([&](Txn& txn) {
    refusal.reset();
    const auto lobby = txn.Find(lobbyId);
    if (!lobby) refusal = NotFound();
    else if (std::find(lobby->players.begin(), lobby->players.end(), player) == lobby->players.end())
      refusal = Refuse(Reason::NOT_A_MEMBER, 403, "only members hear a lobby's events");
  });
  if (refusal) return refusal;
  std::lock_guard lock(_mutex);
  auto& subs = _subscriptions[lobbyId];
  if (std::any_of(subs.begin(), subs.end(), [&](const Subscription& s) { return s.connection == connection; }))
    return Refuse(Reason::ALREADY_SUBSCRIBED, 409, "already subscribed to this lobby");
  subs.push_back({connection, player, std::move(push), std::move(end)});
  return std::nullopt;
}

void LobbyRegistry::DropConnection(std::uint64_t connection) {
  std::lock_guard lock(_mutex);
  for (auto it = _subscriptions.begin(); it != _subscriptions.end();) {
    std::erase_if(it->second, [&](const Subscription& s) { return s.connection == connection; });
    // erase returns the next iterator, which keeps the loop valid. Lists emptied earlier by
    // departures in Deliver are cleared here too, whichever connection is being dropped.
    it = it->second.empty() ? _subscriptions.erase(it) : std::next(it);
  }
}

// Ids count up from 1 under the lock, so two connections opened at once get different ones.
std::uint64_t LobbyRegistry::NewConnectionId() {
  std::lock_guard lock(_mutex);
  return _nextConnection++;
}

std::size_t LobbyRegistry::lobbyCount() const { return _state->LobbyCount(); }

}  // namespace vestrel::server::lobby
