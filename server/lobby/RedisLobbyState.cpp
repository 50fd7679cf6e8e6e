/*
 * Keeps the lobbies in Redis with optimistic transactions. Reads watch their keys and fill a local
 * picture, writes change only that picture, and Commit turns the difference between what was read
 * and what is now wanted into one MULTI/EXEC block. When a watched key has changed, Transact
 * starts over with a fresh picture on the same connection. Notices are published inside that block
 * and come back through the subscriber to Heard, which passes them to the registered callback,
 * also on the instance that made the change.
 */
#include "server/lobby/RedisLobbyState.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "protocol/LobbyRoutes.h"
#include "server/redis/RedisPool.h"
#include "server/redis/RedisSubscriber.h"

namespace vestrel::server::lobby {

namespace {

using nlohmann::json;
using redis::RedisConnection;
using redis::RedisError;
using redis::RedisValue;

// Every key also expires on Redis's own clock a while after the last write, so lobbies of
// instances that all stopped do not stay for ever; the sweepers delete them long before.
constexpr std::int64_t BACKSTOP_MS = (protocol::LOBBY_HEARTBEAT_EXPIRY_SECONDS + 600) * 1000LL;
constexpr int MAX_TRIES = 100;

// Returns its own argument by reference, so a result taken from a temporary must be copied in the
// same statement, as OpenLobbies does.
const RedisValue& Checked(const RedisValue& v) {
  if (v.type == RedisValue::Type::Error) throw RedisError("Redis: " + v.text);
  return v;
}

// The visibility is stored as its number, so renumbering the enum would change the meaning of data
// already in Redis.
json DataJson(const std::map<std::string, LobbyDataEntry>& data) {
  json out = json::object();
  for (const auto& [key, entry] : data) out[key] = {{"value", entry.value}, {"visibility", static_cast<int>(entry.visibility)}};
  return out;
}

// Names and values alternate, as HSET takes them. FromHash demands every one of these names, so a
// field added to both makes the hashes written before unreadable, and those lobbies count as gone.
std::vector<std::string> Fields(const Lobby& l) {
  return {"id",       l.id,
          "code",     l.code,
          "name",     l.name,
          "hostId",   l.hostId,
          "isPrivate", l.isPrivate ? "1" : "0",
          "maxPlayers", std::to_string(l.maxPlayers),
          "players",  json(l.players).dump(),
          "data",     DataJson(l.data).dump(),
          "lastHeartbeat", std::to_string(l.lastHeartbeat),
          "order",    std::to_string(l.order),
          "reserved", l.reserved ? "1" : "0"};
}

// A lobby from its hash; none for a missing or unreadable one (which is logged).
std::optional<Lobby> FromHash(const RedisValue& v) {
  // HGETALL answers a missing key with an empty array, not with nil.
  if (v.type != RedisValue::Type::Array || v.elements.empty()) return std::nullopt;
  std::map<std::string, std::string> f;
  for (std::size_t i = 0; i + 1 < v.elements.size(); i += 2) f[v.elements[i].text] = v.elements[i + 1].text;
  try {
    Lobby l;
    l.id = f.at("id");
    l.code = f.at("code");
    l.name = f.at("name");
    l.hostId = f.at("hostId");
    l.isPrivate = f.at("isPrivate") == "1";
    l.maxPlayers = std::stoi(f.at("maxPlayers"));
    l.players = json::parse(f.at("players")).get<std::vector<std::string>>();
    const json data = json::parse(f.at("data"));
    for (const auto& [key, e] : data.items())
      l.data[key] = {e.at("value").get<std::string>(), static_cast<DataVisibility>(e.at("visibility").get<int>())};
    l.lastHeartbeat = std::stoll(f.at("lastHeartbeat"));
    l.order = std::stoull(f.at("order"));
    l.reserved = f.at("reserved") == "1";
    return l;
  } catch (const std::exception& e) {
    spdlog::error("an unreadable lobby in Redis ({}): taken as gone", e.what());
    return std::nullopt;
  }
}

// Decides whether Commit lists a lobby for quick join. With maxPlayers 2, a public, unreserved
// lobby is listed with one player and taken off with two.
bool Open(const Lobby& l) { return !l.isPrivate && !l.reserved && static_cast<int>(l.players.size()) < l.maxPlayers; }

json NoticeJson(const LobbyNotice& n) {
  return {{"lobbyId", n.lobbyId}, {"player", n.player}, {"index", n.index}, {"kicked", n.kicked}, {"deleted", n.deleted}};
}

}  // namespace

// Serves one attempt only. _original holds each lobby as first read, _current as the step has left
// it, with an empty optional for a missing or erased one; _dirty names those that Commit must
// write.
class RedisLobbyState::RedisTxn final : public LobbyState::Txn {
public:
  RedisTxn(RedisConnection& connection, const std::string& prefix) : _c(connection), _p(prefix) {}

  std::optional<Lobby> Find(const std::string& id) override {
    // A repeated read must come from here: Redis does not have this transaction's own Put or Erase
    // yet.
    if (const auto it = _current.find(id); it != _current.end()) return it->second;
    // WATCH goes before the read. The other way round, a change between the two would go unnoticed
    // and be overwritten by the commit.
    const auto answers = _c.Pipeline({{"WATCH", LobbyKey(id)}, {"HGETALL", LobbyKey(id)}});
    Checked(answers[0]);
    auto lobby = FromHash(Checked(answers[1]));
    _original[id] = lobby;
    _current[id] = lobby;
    return lobby;
  }

  std::optional<std::string> IdOfCode(const std::string& code) override {
    // A lobby put in this transaction has no code key in Redis until the commit, so the local
    // picture is searched first.
    for (const auto& [id, lobby] : _current)
      if (lobby && lobby->code == code) return id;
    const auto answers = _c.Pipeline({{"WATCH", CodeKey(code)}, {"GET", CodeKey(code)}});
    Checked(answers[0]);
    const auto& v = Checked(answers[1]);
    if (v.nil()) return std::nullopt;
    return v.text;
  }

  std::size_t MembershipsOf(const std::string& player) override {
    const auto answers = _c.Pipeline({{"WATCH", PlayerKey(player)}, {"SMEMBERS", PlayerKey(player)}});
    Checked(answers[0]);
    std::set<std::string> ids;
    for (const auto& e : Checked(answers[1]).elements) ids.insert(e.text);
    // Adds lobbies the step has put but not yet committed. The ids form a set, so one that is also
    // in the player's Redis set counts once.
    for (const auto& [id, lobby] : _current)
      if (lobby) ids.insert(id);
    std::size_t n = 0;
    for (const auto& id : ids) {
      // The player's set only proposes ids. The member list decides, so an id whose lobby has
      // expired adds nothing, and each lobby looked at becomes watched too.
      const auto lobby = Find(id);
      if (lobby) n += static_cast<std::size_t>(std::count(lobby->players.begin(), lobby->players.end(), player));
    }
    return n;
  }

  std::optional<std::set<std::string>> Reserved(const std::string& id) override {
    const auto answers = _c.Pipeline({{"WATCH", ReservedKey(id)}, {"SMEMBERS", ReservedKey(id)}});
    Checked(answers[0]);
    std::set<std::string> players;
    for (const auto& e : Checked(answers[1]).elements) players.insert(e.text);
    // Redis keeps no empty sets, so no members means no reservation.
    if (players.empty()) return std::nullopt;
    return players;
  }

  void Unreserve(const std::string& id) override { _unreserved.insert(id); }

  std::vector<std::string> OpenLobbies() override {
    // Not watched: each candidate is read (and watched) before it is joined.
    const auto v = Checked(_c.Command({"ZRANGE", _p + "lobbies-open", "0", "99"}));
    std::vector<std::string> ids;
    for (const auto& e : v.elements) ids.push_back(e.text);
    return ids;
  }

  std::uint64_t NextOrder() override {
    // INCR takes effect at once, outside the MULTI block. A repeated step draws a new number and
    // leaves a gap, which does no harm since the numbers only have to rise.
    return static_cast<std::uint64_t>(Checked(_c.Command({"INCR", _p + "lobby-order"})).integer);
  }

  void Put(const Lobby& lobby) override {
    // Without an earlier Find the lobby counts as new: nothing is watched for it and no former
    // members are cleaned up. To change an existing lobby, the step has to read it first.
    if (!_original.count(lobby.id)) _original[lobby.id] = std::nullopt;
    _current[lobby.id] = lobby;
    _dirty.insert(lobby.id);
  }

  void Erase(const std::string& id) override {
    // Commit needs the old code and players to know which keys to remove, so they are read now if
    // they were not before.
    if (!_original.count(id)) Find(id);
    _current[id] = std::nullopt;
    _dirty.insert(id);
  }

  void Notify(LobbyNotice notice) override { _notices.push_back(std::move(notice)); }

  // False when another instance changed a watched key first: nothing was written.
  bool Commit(const std::string& channel) {
    // A step that only read has nothing to commit, but its watches must be dropped before the
    // connection goes back to the pool.
    if (_dirty.empty() && _notices.empty() && _unreserved.empty()) {
      Checked(_c.Command({"UNWATCH"}));
      return true;
    }
    std::vector<std::vector<std::string>> commands{{"MULTI"}};
    const std::string backstop = std::to_string(BACKSTOP_MS);
    for (const auto& id : _dirty) {
      const auto& before = _original[id];
      const auto& after = _current[id];
      if (after) {
        const Lobby& l = *after;
        std::vector<std::string> hset{"HSET", LobbyKey(id)};
        for (auto& f : Fields(l)) hset.push_back(std::move(f));
        // DEL also clears the key's expiry, so PEXPIRE has to come after the hash is written
        // again.
        commands.push_back({"DEL", LobbyKey(id)});
        commands.push_back(std::move(hset));
        commands.push_back({"PEXPIRE", LobbyKey(id), backstop});
        commands.push_back({"SET", CodeKey(l.code), id, "PX", backstop});
        for (const auto& p : l.players) {
          commands.push_back({"SADD", PlayerKey(p), id});
          commands.push_back({"PEXPIRE", PlayerKey(p), backstop});
        }
        // Players who left lose this id from their set. With A and B before and only A now, B gets
        // the SREM and A's set stays.
        if (before)
          for (const auto& p : before->players)
            if (std::find(l.players.begin(), l.players.end(), p) == l.players.end())
              commands.push_back({"SREM", PlayerKey(p), id});
        if (Open(l)) commands.push_back({"ZADD", _p + "lobbies-open", std::to_string(l.order), id});
        else commands.push_back({"ZREM", _p + "lobbies-open", id});
        commands.push_back({"ZADD", _p + "lobby-heartbeats", std::to_string(l.lastHeartbeat), id});
        // The reservation has to live as long as its lobby, so each write extends its expiry too.
        // XX below changes only an entry that still exists and never adds one.
        if (l.reserved) {
          commands.push_back({"PEXPIRE", ReservedKey(id), backstop});
          // In use from now on: never given up as unused.
          if (!before) commands.push_back({"ZADD", ReservationsKey(), "XX", "+inf", id});
        }
      } else if (before) {
        // Needs a lobby that was there at the first read. One both put and erased within this
        // transaction was never in Redis, so it writes nothing.
        commands.push_back({"DEL", LobbyKey(id), CodeKey(before->code), ReservedKey(id)});
        commands.push_back({"ZREM", ReservationsKey(), id});
        for (const auto& p : before->players) commands.push_back({"SREM", PlayerKey(p), id});
        commands.push_back({"ZREM", _p + "lobbies-open", id});
        commands.push_back({"ZREM", _p + "lobby-heartbeats", id});
      }
    }
    for (const auto& id : _unreserved) {
      commands.push_back({"DEL", ReservedKey(id)});
      commands.push_back({"ZREM", ReservationsKey(), id});
    }
    // Queued with the writes, so a notice goes out only if the change does.
    for (const auto& n : _notices) commands.push_back({"PUBLISH", channel, NoticeJson(n).dump()});
    commands.push_back({"EXEC"});
    const auto answers = _c.Pipeline(commands);
    // These are the replies to MULTI and the queued commands; a command refused while queueing
    // shows up here as an error.
    for (std::size_t i = 0; i + 1 < answers.size(); ++i) Checked(answers[i]);
    const auto& exec = Checked(answers.back());
    // EXEC answers nil when a watched key was changed, which tells Transact to run the step again.
    return !exec.nil();
  }

private:
  std::string LobbyKey(const std::string& id) const { return _p + "lobby:" + id; }
  std::string CodeKey(const std::string& code) const { return _p + "lobby-code:" + code; }
  std::string PlayerKey(const std::string& player) const { return _p + "player-lobbies:" + player; }
  std::string ReservedKey(const std::string& id) const { return _p + "reserved:" + id; }
  std::string ReservationsKey() const { return _p + "reservations"; }

  RedisConnection& _c;
  const std::string& _p;
  std::map<std::string, std::optional<Lobby>> _original;
  std::map<std::string, std::optional<Lobby>> _current;
  std::set<std::string> _dirty;
  std::set<std::string> _unreserved;
  std::vector<LobbyNotice> _notices;
};

RedisLobbyState::RedisLobbyState(redis::RedisPool& pool, std::string prefix) : _pool(pool), _prefix(std::move(prefix)) {
  // Messages go to Heard. The second callback sends a notice with just interrupted set, so
  // receivers must test that flag before they look for a lobby in it.
  _subscriber = std::make_unique<redis::RedisSubscriber>(
      pool.address(), _prefix + "lobby-events", [this](const std::string& message) { Heard(message); },
      [this] {
        LobbyNotice lost;
        lost.interrupted = true;
        std::lock_guard lock(_mutex);
        if (_deliver) _deliver(lost);
      });
}

// The subscriber's callbacks use _mutex and _deliver, so it is destroyed while both still exist.
RedisLobbyState::~RedisLobbyState() { _subscriber.reset(); }

bool RedisLobbyState::Hearing() { return _subscriber->subscribed(); }

bool RedisLobbyState::WaitListening(std::chrono::milliseconds within) { return _subscriber->WaitSubscribed(within); }

void RedisLobbyState::Transact(const std::function<void(Txn&)>& step) {
  auto connection = _pool.Acquire();
  for (int attempt = 0; attempt < MAX_TRIES; ++attempt) {
    // Each attempt starts with an empty picture, since the old one holds outdated reads. The
    // connection stays the same because watches belong to the connection.
    RedisTxn txn(*connection, _prefix);
    try {
      step(txn);
      if (txn.Commit(_prefix + "lobby-events")) return;
    } catch (const RedisError&) {
      // A live connection may still watch keys; a lost one forgets them by itself.
      try {
        connection->Command({"UNWATCH"});
      } catch (const RedisError&) {
      }
      throw;
    }
  }
  throw RedisError("Redis: a lobby change lost to other instances " + std::to_string(MAX_TRIES) + " times");
}

void RedisLobbyState::Reserve(const std::string& id, const std::set<std::string>& players, std::int64_t since) {
  const std::string key = _prefix + "reserved:" + id;
  // The DEL makes a second reservation of an id replace the players of the first instead of adding
  // to them.
  std::vector<std::vector<std::string>> commands{{"MULTI"}, {"DEL", key}};
  std::vector<std::string> add{"SADD", key};
  add.insert(add.end(), players.begin(), players.end());
  commands.push_back(std::move(add));
  commands.push_back({"PEXPIRE", key, std::to_string(BACKSTOP_MS)});
  commands.push_back({"ZADD", _prefix + "reservations", std::to_string(since), id});
  commands.push_back({"EXEC"});
  auto connection = _pool.Acquire();
  for (const auto& a : connection->Pipeline(commands)) Checked(a);
}

std::vector<std::string> RedisLobbyState::StaleLobbies(std::int64_t before) {
  // With before at 5000 the bound is "(5000": a heartbeat at 4999 is stale, one at 5000 is not, as
  // with the plain comparison in MemoryLobbyState.
  std::string below = "(";  // exclusive
  below += std::to_string(before);
  const auto v = _pool.Run({"ZRANGEBYSCORE", _prefix + "lobby-heartbeats", "-inf", below});
  std::vector<std::string> ids;
  for (const auto& e : v.elements) ids.push_back(e.text);
  return ids;
}

std::vector<std::string> RedisLobbyState::StaleReservations(std::int64_t before) {
  std::string below = "(";  // exclusive
  below += std::to_string(before);
  // Reservations whose lobby was made score +inf, which lies above any finite bound, so they never
  // turn up here.
  const auto v = _pool.Run({"ZRANGEBYSCORE", _prefix + "reservations", "-inf", below});
  std::vector<std::string> ids;
  for (const auto& e : v.elements) ids.push_back(e.text);
  return ids;
}

std::size_t RedisLobbyState::ReservationCount() {
  return static_cast<std::size_t>(_pool.Run({"ZCARD", _prefix + "reservations"}).integer);
}

std::size_t RedisLobbyState::LobbyCount() {
  // Commit gives each lobby it writes one entry in the heartbeat set and removes it on erase, so
  // the size of the set is the count.
  return static_cast<std::size_t>(_pool.Run({"ZCARD", _prefix + "lobby-heartbeats"}).integer);
}

void RedisLobbyState::OnNotice(std::function<void(const LobbyNotice&)> deliver) {
  std::lock_guard lock(_mutex);
  _deliver = std::move(deliver);
}

void RedisLobbyState::Heard(const std::string& message) {
  // With exceptions off, bad JSON gives a discarded value. The first at() then throws on it, so
  // broken text and missing fields both end in the warning below.
  const json j = json::parse(message, nullptr, false);
  LobbyNotice n;
  try {
    n.lobbyId = j.at("lobbyId").get<std::string>();
    n.player = j.at("player").get<std::string>();
    n.index = j.at("index").get<int>();
    n.kicked = j.at("kicked").get<bool>();
    n.deleted = j.at("deleted").get<bool>();
  } catch (const std::exception& e) {
    spdlog::warn("a malformed lobby notice on the Redis channel: {}", e.what());
    return;
  }
  // Held during the call so the callback cannot be swapped meanwhile; the callback must therefore
  // not call OnNotice.
  std::lock_guard lock(_mutex);
  if (_deliver) _deliver(n);
}

}  // namespace vestrel::server::lobby
