/*
 * Talks to Redis over one hiredis connection and copies its replies into RedisValue, so no hiredis
 * memory leaves this code. Command is a Pipeline of one, and Pipeline and Read both call Open
 * first, which connects only when no context is held. Any failure to talk drops the context before
 * RedisError is thrown, and the next call then starts on a new connection. Nothing here locks, so
 * one thread at a time may use a connection.
 */
#include "server/redis/RedisConnection.h"

#include <charconv>
#include <poll.h>

#include <hiredis/hiredis.h>

namespace vestrel::server::redis {

namespace {

// Recurses into arrays, so the copy stays valid after the reply is freed. A reply type without a
// case of its own, nil among them, leaves the value as Nil. Text is taken by length, which keeps
// zero bytes inside it.
RedisValue Copy(const redisReply* r) {
  RedisValue v;
  switch (r->type) {
    case REDIS_REPLY_INTEGER:
      v.type = RedisValue::Type::Integer;
      v.integer = r->integer;
      break;
    case REDIS_REPLY_STRING:
      v.type = RedisValue::Type::String;
      v.text.assign(r->str, r->len);
      break;
    case REDIS_REPLY_STATUS:
      v.type = RedisValue::Type::Status;
      v.text.assign(r->str, r->len);
      break;
    case REDIS_REPLY_ERROR:
      v.type = RedisValue::Type::Error;
      v.text.assign(r->str, r->len);
      break;
    case REDIS_REPLY_ARRAY:
      v.type = RedisValue::Type::Array;
      for (std::size_t i = 0; i < r->elements; ++i) v.elements.push_back(Copy(r->element[i]));
      break;
    default:
      break;
  }
  return v;
}

struct ReplyFree {
  void operator()(void* r) const { freeReplyObject(r); }
};

// 2500 ms becomes 2 s and 500000 us; tv_usec has to stay below one million.
timeval ToTimeval(std::chrono::milliseconds ms) {
  timeval tv{};
  tv.tv_sec = static_cast<decltype(tv.tv_sec)>(ms.count() / 1000);
  tv.tv_usec = static_cast<decltype(tv.tv_usec)>((ms.count() % 1000) * 1000);
  return tv;
}

}  // namespace

// After the scheme, "cache:6380/2" gives host cache, port 6380 and database 2, while "cache" alone
// keeps port 6379 and database 0. The database is cut off first, so the search for the port's
// colon sees only host and port.
std::optional<RedisAddress> RedisAddress::Parse(const std::string& url) {
  constexpr std::string_view SCHEME = "redis://";
  if (url.rfind(SCHEME, 0) != 0) return std::nullopt;
  std::string rest = url.substr(SCHEME.size());
  RedisAddress a;
  if (const auto slash = rest.find('/'); slash != std::string::npos) {
    const std::string db = rest.substr(slash + 1);
    rest = rest.substr(0, slash);
    if (!db.empty()) {
      const auto [end, ec] = std::from_chars(db.data(), db.data() + db.size(), a.db);
      if (ec != std::errc() || end != db.data() + db.size() || a.db < 0 || a.db > 15) return std::nullopt;
    }
  }
  // Credentials in the address would be seen by every user of the machine: not taken.
  if (rest.find('@') != std::string::npos) return std::nullopt;
  if (const auto colon = rest.rfind(':'); colon != std::string::npos) {
    const std::string port = rest.substr(colon + 1);
    const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), a.port);
    // Comparing end with the end of the text refuses trailing characters such as "6380x"; an empty
    // port fails through ec.
    if (ec != std::errc() || end != port.data() + port.size() || a.port < 1 || a.port > 65535) return std::nullopt;
    rest = rest.substr(0, colon);
  }
  if (rest.empty()) return std::nullopt;
  a.host = rest;
  return a;
}

RedisConnection::RedisConnection(RedisAddress address, std::chrono::milliseconds timeout)
    : _address(std::move(address)), _timeout(timeout) {}

RedisConnection::~RedisConnection() { Drop(); }

void RedisConnection::Drop() {
  if (_context) redisFree(_context);
  _context = nullptr;
}

void RedisConnection::Open() {
  if (_context) return;
  const timeval tv = ToTimeval(_timeout);
  redisContext* c = redisConnectWithTimeout(_address.host.c_str(), _address.port, tv);
  if (c == nullptr || c->err) {
    const std::string why = c ? c->errstr : "out of memory";
    if (c) redisFree(c);
    throw RedisError("Redis at " + _address.host + ":" + std::to_string(_address.port) + " cannot be reached: " + why);
  }
  // The connect timeout covers only connecting; this one limits the later reads and writes, so a
  // silent Redis cannot hold a command forever.
  if (_timeout.count() > 0) redisSetTimeout(c, tv);
  // Set before SELECT, because Command comes back through Pipeline to Open, which must find the
  // connection already open.
  _context = c;
  if (_address.db != 0) {
    const auto answer = Command({"SELECT", std::to_string(_address.db)});
    if (answer.type == RedisValue::Type::Error) {
      // Without this drop the next command would find an open context and run on database 0.
      Drop();
      throw RedisError("Redis refused database " + std::to_string(_address.db) + ": " + answer.text);
    }
  }
}

RedisValue RedisConnection::Command(const std::vector<std::string>& args) {
  return Pipeline({args}).front();
}

std::vector<RedisValue> RedisConnection::Pipeline(const std::vector<std::vector<std::string>>& commands) {
  if (_context) {
    // An idle connection has nothing to read: something there is its end (Redis stopped or
    // restarted meanwhile), so a new one is opened rather than the call failing on the old one.
    pollfd p{_context->fd, POLLIN, 0};
    if (poll(&p, 1, 0) != 0) Drop();
  }
  Open();
  for (const auto& args : commands) {
    std::vector<const char*> argv;
    std::vector<std::size_t> lens;
    for (const auto& a : args) {
      argv.push_back(a.data());
      lens.push_back(a.size());
    }
    // This only adds the command to the output buffer; the first redisGetReply below sends them
    // all. The explicit lengths let arguments hold any bytes.
    if (redisAppendCommandArgv(_context, static_cast<int>(argv.size()), argv.data(), lens.data()) != REDIS_OK) {
      const std::string why = _context->errstr;
      Drop();
      throw RedisError("Redis: " + why);
    }
  }
  std::vector<RedisValue> answers;
  answers.reserve(commands.size());
  for (std::size_t i = 0; i < commands.size(); ++i) {
    void* raw = nullptr;
    // Replies carry no id and match their commands by order alone, so a connection that failed
    // midway cannot be used again. Answers already read are discarded with the throw, though Redis
    // may have run some or all of the commands.
    if (redisGetReply(_context, &raw) != REDIS_OK || raw == nullptr) {
      const std::string why = _context->errstr[0] ? _context->errstr : "connection lost";
      Drop();
      throw RedisError("Redis: " + why);
    }
    std::unique_ptr<void, ReplyFree> reply(raw);
    answers.push_back(Copy(static_cast<redisReply*>(raw)));
  }
  return answers;
}

std::optional<RedisValue> RedisConnection::Read(std::chrono::milliseconds wait) {
  Open();
  auto fail = [&]() -> RedisError {
    // Copied before Drop, which frees the context that holds errstr.
    const std::string why = _context->errstr[0] ? _context->errstr : "connection lost";
    Drop();
    return RedisError("Redis: " + why);
  };
  void* raw = nullptr;
  // One socket read can bring several messages, so the buffered ones are handed out before
  // polling; otherwise a complete message would sit unread until more data came.
  if (redisReaderGetReply(_context->reader, &raw) != REDIS_OK) throw fail();
  if (raw == nullptr) {
    pollfd p{_context->fd, POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(wait.count()));
    if (ready == 0) return std::nullopt;
    if (ready < 0 || redisBufferRead(_context) != REDIS_OK) throw fail();
    if (redisReaderGetReply(_context->reader, &raw) != REDIS_OK) throw fail();
    if (raw == nullptr) return std::nullopt;  // part of a message so far
  }
  std::unique_ptr<void, ReplyFree> reply(raw);
  return Copy(static_cast<redisReply*>(raw));
}

}  // namespace vestrel::server::redis
