#include "server/matchmaker/RedisTicketState.h"

#include <map>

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
redis.call('SET', p..'ticket-of:'..ARGV[3], ARGV[2], 'PX', ARGV[7])
return {order, fell}
)";

constexpr const char* STATUS = R"(
local k = ARGV[1]..'ticket:'..ARGV[2]
if redis.call('HGET', k, 'player') ~= ARGV[3] then return false end
redis.call('HSET', k, 'lastAsked', ARGV[4])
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
return 1
)";

constexpr const char* PAIR = R"(
local a = ARGV[1]..'ticket:'..ARGV[2]
local b = ARGV[1]..'ticket:'..ARGV[3]
if a == b or redis.call('HGET', a, 'status') ~= '3' or redis.call('HGET', b, 'status') ~= '3' then return 0 end
redis.call('HSET', a, 'status', '4', 'matchId', ARGV[4], 'partner', ARGV[3], 'seen', '0')
redis.call('HSET', b, 'status', '4', 'matchId', ARGV[4], 'partner', ARGV[2], 'seen', '0')
return 1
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

std::vector<Ticket> RedisTicketState::All() {
  auto lease = _pool.Acquire();
  const RedisValue ids = lease->Command({"ZRANGE", _prefix + "tickets", "0", "-1"});
  if (ids.type == RedisValue::Type::Error) throw RedisError("Redis ZRANGE: " + ids.text);
  std::vector<std::vector<std::string>> reads;
  for (const auto& id : ids.elements) reads.push_back({"HGETALL", _prefix + "ticket:" + id.text});
  const auto hashes = reads.empty() ? std::vector<RedisValue>() : lease->Pipeline(reads);
  std::vector<Ticket> all;
  std::vector<std::string> gone{"ZREM", _prefix + "tickets"};
  for (std::size_t i = 0; i < hashes.size(); ++i) {
    const auto& h = hashes[i];
    if (h.type != RedisValue::Type::Array || h.elements.empty()) {
      gone.push_back(ids.elements[i].text);  // expired on Redis's clock: forgotten
      continue;
    }
    std::map<std::string, std::string> f;
    for (std::size_t k = 0; k + 1 < h.elements.size(); k += 2) f[h.elements[k].text] = h.elements[k + 1].text;
    try {
      Ticket t;
      t.id = ids.elements[i].text;
      t.player = f.at("player");
      t.points = std::stoll(f.at("points"));
      t.created = std::stoll(f.at("created"));
      t.lastAsked = std::stoll(f.at("lastAsked"));
      t.order = std::stoull(f.at("order"));
      t.answer = {StatusOf(f.at("status")), f.at("matchId"), f.at("message")};
      // Absent on tickets an older server made.
      if (const auto it = f.find("partner"); it != f.end()) t.partner = it->second;
      t.seen = f.count("seen") > 0 && f["seen"] == "1";
      all.push_back(std::move(t));
    } catch (const std::exception& e) {
      spdlog::error("an unreadable ticket {} in Redis ({}): skipped", ids.elements[i].text, e.what());
    }
  }
  if (gone.size() > 2) lease->Command(gone);
  return all;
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
  return v.type == RedisValue::Type::Status;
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
