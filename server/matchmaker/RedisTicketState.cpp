#include "server/matchmaker/RedisTicketState.h"

#include <spdlog/spdlog.h>

#include "server/redis/RedisPool.h"
#include "server/security/Secrets.h"

namespace vestrel::server::matchmaker {

namespace {

using redis::RedisError;
using redis::RedisValue;
using protocol::TicketStatus;

// Every script takes the key prefix as ARGV[1]. A ticket's hash and the player's pointer expire
// on Redis's clock a while after the last change, should every instance stop.
//
// Beside the hashes, three sorted sets of ticket ids, kept by the same scripts that change the
// hashes: "tickets" by creation order (every ticket), "tickets-asked" by the moment its player
// last asked (the silent ones are its lowest) and "tickets-waiting" by creation order (only
// those still waiting). The sweep reads the last two, never every ticket.
constexpr const char* TTL_MS = "600000";

// Removes the player's ticket id. Found before either player read it, the match falls through:
// the partner's ticket fails with `failed` as its message, and the match id is returned for the
// lobbies to give up (empty when nothing fell through). Put before the scripts that remove.
constexpr const char* REMOVE_TICKET = R"(
local function removeTicket(p, id, player, failed)
  local k = p..'ticket:'..id
  local t = redis.call('HMGET', k, 'status', 'seen', 'partner', 'matchId')
  local fell = ''
  if t[1] == '4' and t[2] ~= '1' and t[3] and t[3] ~= '' then
    local q = p..'ticket:'..t[3]
    local o = redis.call('HMGET', q, 'status', 'seen')
    if o[1] == '4' and o[2] ~= '1' then
      redis.call('HSET', q, 'status', '2', 'matchId', '', 'message', failed)
      fell = t[4] or ''
    end
  end
  redis.call('DEL', k)
  redis.call('ZREM', p..'tickets', id)
  redis.call('ZREM', p..'tickets-asked', id)
  redis.call('ZREM', p..'tickets-waiting', id)
  if redis.call('GET', p..'ticket-of:'..player) == id then redis.call('DEL', p..'ticket-of:'..player) end
  return fell
end
)";

// Answers {order (0: the queue is full), the match id that fell through with the old ticket}.
constexpr const char* CREATE = R"(
local p = ARGV[1]
local fell = ''
local old = redis.call('GET', p..'ticket-of:'..ARGV[3])
if old then fell = removeTicket(p, old, ARGV[3], ARGV[8]) end
if redis.call('ZCARD', p..'tickets') >= tonumber(ARGV[6]) then return {0, fell} end
local order = redis.call('INCR', p..'ticket-order')
local k = p..'ticket:'..ARGV[2]
redis.call('HSET', k, 'player', ARGV[3], 'points', ARGV[4], 'created', ARGV[5], 'lastAsked', ARGV[5],
           'order', order, 'status', '3', 'matchId', '', 'message', '', 'partner', '', 'seen', '0')
redis.call('PEXPIRE', k, ARGV[7])
redis.call('ZADD', p..'tickets', order, ARGV[2])
redis.call('ZADD', p..'tickets-asked', ARGV[5], ARGV[2])
redis.call('ZADD', p..'tickets-waiting', order, ARGV[2])
redis.call('SET', p..'ticket-of:'..ARGV[3], ARGV[2], 'PX', ARGV[7])
return {order, fell}
)";

constexpr const char* STATUS = R"(
local k = ARGV[1]..'ticket:'..ARGV[2]
if redis.call('HGET', k, 'player') ~= ARGV[3] then return false end
redis.call('HSET', k, 'lastAsked', ARGV[4])
redis.call('ZADD', ARGV[1]..'tickets-asked', ARGV[4], ARGV[2])
redis.call('PEXPIRE', k, ARGV[5])
local a = redis.call('HMGET', k, 'status', 'matchId', 'message')
if a[1] == '4' then redis.call('HSET', k, 'seen', '1') end
return a
)";

// Removes a ticket; ARGV[3] the player it must belong to (empty: anybody's), ARGV[4] a moment
// its player must not have asked at or after (empty: no such check). Answers {removed (1 or 0),
// the match id that fell through}.
constexpr const char* REMOVE = R"(
local p = ARGV[1]
local k = p..'ticket:'..ARGV[2]
local player = redis.call('HGET', k, 'player')
if not player then
  redis.call('ZREM', p..'tickets', ARGV[2])
  redis.call('ZREM', p..'tickets-asked', ARGV[2])
  redis.call('ZREM', p..'tickets-waiting', ARGV[2])
  return {0, ''}
end
if ARGV[3] ~= '' and player ~= ARGV[3] then return {0, ''} end
if ARGV[4] ~= '' and tonumber(redis.call('HGET', k, 'lastAsked')) >= tonumber(ARGV[4]) then return {0, ''} end
return {1, removeTicket(p, ARGV[2], player, ARGV[5])}
)";

constexpr const char* ANSWER = R"(
local k = ARGV[1]..'ticket:'..ARGV[2]
if redis.call('HGET', k, 'status') ~= '3' then return 0 end
redis.call('HSET', k, 'status', ARGV[3], 'matchId', ARGV[4], 'message', ARGV[5])
if ARGV[3] ~= '3' then redis.call('ZREM', ARGV[1]..'tickets-waiting', ARGV[2]) end
return 1
)";

constexpr const char* PAIR = R"(
local a = ARGV[1]..'ticket:'..ARGV[2]
local b = ARGV[1]..'ticket:'..ARGV[3]
if a == b or redis.call('HGET', a, 'status') ~= '3' or redis.call('HGET', b, 'status') ~= '3' then return 0 end
redis.call('HSET', a, 'status', '4', 'matchId', ARGV[4], 'partner', ARGV[3], 'seen', '0')
redis.call('HSET', b, 'status', '4', 'matchId', ARGV[4], 'partner', ARGV[2], 'seen', '0')
redis.call('ZREM', ARGV[1]..'tickets-waiting', ARGV[2], ARGV[3])
return 1
)";

// Tickets an older server made have no entries in the asked and waiting sets: given theirs once,
// by the first sweep of this instance.
constexpr const char* ADOPT = R"(
local p = ARGV[1]
local n = 0
for _, id in ipairs(redis.call('ZRANGE', p..'tickets', 0, -1)) do
  if not redis.call('ZSCORE', p..'tickets-asked', id) then
    local t = redis.call('HMGET', p..'ticket:'..id, 'lastAsked', 'order', 'status')
    if t[1] then
      redis.call('ZADD', p..'tickets-asked', t[1], id)
      if t[3] == '3' then redis.call('ZADD', p..'tickets-waiting', t[2], id) end
      n = n + 1
    end
  end
end
return n
)";

constexpr const char* UNLOCK = R"(
if redis.call('GET', ARGV[1]..'matchmaker-sweep') == ARGV[2] then return redis.call('DEL', ARGV[1]..'matchmaker-sweep') end
return 0
)";

TicketStatus StatusOf(const std::string& text) {
  const int n = text.empty() ? 3 : std::stoi(text);
  return static_cast<TicketStatus>(n);
}

std::string Text(TicketStatus s) { return std::to_string(static_cast<int>(s)); }

std::string Removing(const char* script) { return std::string(REMOVE_TICKET) + script; }

// A removing script's answer: {done (or the new ticket's order), the match id that fell through}.
TicketChange ChangeOf(const RedisValue& v) {
  if (v.type != RedisValue::Type::Array || v.elements.size() != 2) throw RedisError("Redis: an unexpected answer to a ticket change");
  return {v.elements[0].integer > 0, v.elements[1].text};
}

}  // namespace

RedisTicketState::RedisTicketState(redis::RedisPool& pool, std::string prefix, std::chrono::milliseconds spacing)
    : _pool(pool), _prefix(std::move(prefix)), _spacing(spacing) {}

RedisValue RedisTicketState::Script(const std::string& script, std::vector<std::string> args) {
  std::vector<std::string> command{"EVAL", script, "0", _prefix};
  for (auto& a : args) command.push_back(std::move(a));
  return _pool.Run(command);
}

TicketChange RedisTicketState::Create(Ticket& t, std::size_t most) {
  const RedisValue v = Script(Removing(CREATE), {t.id, t.player, std::to_string(t.points), std::to_string(t.created),
                                                 std::to_string(most), TTL_MS, std::string(PARTNER_LEFT_MESSAGE)});
  const TicketChange change = ChangeOf(v);
  if (change.done) t.order = static_cast<std::uint64_t>(v.elements[0].integer);
  return change;
}

std::optional<TicketAnswer> RedisTicketState::Status(const std::string& player, const std::string& id, std::int64_t now) {
  const RedisValue v = _pool.Run({"EVAL", STATUS, "0", _prefix, id, player, std::to_string(now), TTL_MS});
  if (v.type != RedisValue::Type::Array || v.elements.size() != 3) return std::nullopt;
  return TicketAnswer{StatusOf(v.elements[0].text), v.elements[1].text, v.elements[2].text};
}

TicketChange RedisTicketState::Delete(const std::string& player, const std::string& id) {
  return ChangeOf(Script(Removing(REMOVE), {id, player, "", std::string(PARTNER_LEFT_MESSAGE)}));
}

std::vector<std::string> RedisTicketState::Silent(std::int64_t askedBefore) {
  std::string below = "(";  // exclusive
  below += std::to_string(askedBefore);
  const RedisValue v = _pool.Run({"ZRANGEBYSCORE", _prefix + "tickets-asked", "-inf", below});
  if (v.type == RedisValue::Type::Error) throw RedisError("Redis ZRANGEBYSCORE: " + v.text);
  std::vector<std::string> ids;
  for (const auto& e : v.elements) ids.push_back(e.text);
  return ids;
}

std::vector<Ticket> RedisTicketState::Waiting() {
  auto lease = _pool.Acquire();
  const RedisValue ids = lease->Command({"ZRANGE", _prefix + "tickets-waiting", "0", "-1"});
  if (ids.type == RedisValue::Type::Error) throw RedisError("Redis ZRANGE: " + ids.text);
  std::vector<std::vector<std::string>> reads;
  for (const auto& id : ids.elements) {
    reads.push_back({"HMGET", _prefix + "ticket:" + id.text, "player", "points", "created", "lastAsked", "order", "status"});
  }
  const auto fields = reads.empty() ? std::vector<RedisValue>() : lease->Pipeline(reads);
  std::vector<Ticket> waiting;
  std::vector<std::string> gone{"ZREM", _prefix + "tickets-waiting"};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const auto& f = fields[i].elements;
    if (fields[i].type != RedisValue::Type::Array || f.size() != 6 || f[0].type != RedisValue::Type::String) {
      // Expired on Redis's clock: its other entries go when the silent ones are swept.
      gone.push_back(ids.elements[i].text);
      continue;
    }
    try {
      Ticket t;
      t.id = ids.elements[i].text;
      t.player = f[0].text;
      t.points = std::stoll(f[1].text);
      t.created = std::stoll(f[2].text);
      t.lastAsked = std::stoll(f[3].text);
      t.order = std::stoull(f[4].text);
      t.answer.status = StatusOf(f[5].text);
      // Only a waiting ticket stands in this index; one that says otherwise is left out.
      if (t.answer.status == TicketStatus::InProgress) waiting.push_back(std::move(t));
    } catch (const std::exception& e) {
      spdlog::error("an unreadable ticket {} in Redis ({}): skipped", ids.elements[i].text, e.what());
    }
  }
  if (gone.size() > 2) lease->Command(gone);
  return waiting;
}

TicketChange RedisTicketState::DropIfSilent(const std::string& id, std::int64_t askedBefore) {
  return ChangeOf(Script(Removing(REMOVE), {id, "", std::to_string(askedBefore), std::string(PARTNER_LEFT_MESSAGE)}));
}

bool RedisTicketState::Answer(const std::string& id, const TicketAnswer& answer) {
  return Script(ANSWER, {id, Text(answer.status), answer.matchId, answer.message}).integer == 1;
}

bool RedisTicketState::Pair(const std::string& a, const std::string& b, const std::string& matchId) {
  return Script(PAIR, {a, b, matchId}).integer == 1;
}

std::size_t RedisTicketState::Count() {
  return static_cast<std::size_t>(_pool.Run({"ZCARD", _prefix + "tickets"}).integer);
}

bool RedisTicketState::BeginSweep() {
  // The lock expires by itself should this instance die while it holds it. A sweep that outlasts
  // it may meet another one: both are safe, since a pair is marked only while both still wait.
  _sweepToken = Secrets::NewId(16);
  const std::string hold = std::to_string(_spacing.count() > 0 ? _spacing.count() : 5000);
  const RedisValue v = _pool.Run({"SET", _prefix + "matchmaker-sweep", _sweepToken, "NX", "PX", hold});
  if (v.type != RedisValue::Type::Status) return false;
  if (!_adopted) {
    // The lock is held now: a failure here is told, and tried again by the next sweep.
    try {
      const RedisValue adopted = Script(ADOPT, {});
      if (adopted.integer > 0) spdlog::info("{} tickets of an older server given their sweep entries", adopted.integer);
      _adopted = true;
    } catch (const RedisError& e) {
      spdlog::warn("the tickets of an older server are not indexed yet: {}", e.what());
    }
  }
  return true;
}

void RedisTicketState::EndSweep() {
  if (_spacing.count() > 0) return;  // left to expire: the next sweep waits for the span's end
  try {
    Script(UNLOCK, {_sweepToken});
  } catch (const RedisError& e) {
    spdlog::warn("the matchmaker's sweep lock stays until it expires: {}", e.what());
  }
}

}  // namespace vestrel::server::matchmaker
