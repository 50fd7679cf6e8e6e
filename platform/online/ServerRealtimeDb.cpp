/*
 * Reaches the server's realtime database and arena routes. Reads, writes and transactions are
 * single HTTP requests with a token fetched for each, and their outcome goes to the caller's
 * callback as a result with a DbError in it. Value listeners share one WebSocket, opened when the
 * first is added. Only the transaction callbacks use this object again, so they alone check _alive
 * and drop the result when it is gone; the other callbacks still report.
 */
#include "platform/online/ServerRealtimeDb.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/online/DbListenSocket.h"
#include "platform/online/HttpTransport.h"
#include "platform/online/MainThreadQueue.h"
#include "protocol/DbRoutes.h"

namespace vestrel::platform {

namespace {

using nlohmann::json;

// Sorts an HTTP failure into the kinds the callers act on; a default DbError stands for success.
DbError ErrorOf(const HttpAnswer& answer) {
  if (answer.ok()) return {};
  const OnlineError e = answer.ToError();
  DbErrorKind kind = DbErrorKind::Server;
  switch (answer.status) {
    // Status 0 means that no HTTP answer came at all.
    case 0: kind = DbErrorKind::Offline; break;
    case 401: kind = DbErrorKind::Unauthorized; break;
    case 403: kind = DbErrorKind::PermissionDenied; break;
    case 404: kind = DbErrorKind::NotFound; break;
    case 409: kind = DbErrorKind::Conflict; break;
    // The remaining 4xx codes are the request's fault, so 422 gives BadRequest; everything else,
    // such as 500, gives Server.
    default: kind = answer.status >= 400 && answer.status < 500 ? DbErrorKind::BadRequest : DbErrorKind::Server;
  }
  return DbError{kind, e.code + ": " + e.message};
}

// Never throws: broken JSON gives a discarded value, so callers must check the shape before
// reading from it.
json Body(const HttpAnswer& answer) { return json::parse(answer.body, nullptr, false); }

}  // namespace

// idToken must hold a function, as it is called without a test for each request.
ServerRealtimeDb::ServerRealtimeDb(std::string serverUrl, HttpTransport& transport, MainThreadQueue& queue,
                                   std::function<std::string()> idToken)
    : _serverUrl(std::move(serverUrl)), _transport(transport), _queue(queue), _idToken(std::move(idToken)) {
  while (!_serverUrl.empty() && _serverUrl.back() == '/') _serverUrl.pop_back();
}

ServerRealtimeDb::~ServerRealtimeDb() { *_alive = false; }

// Percent-encodes each byte outside the plain set but keeps '/', so that a path keeps its
// segments: "a b/c" becomes "a%20b/c". The bytes are read as unsigned, because a negative char
// would not format as two hex digits; the two UTF-8 bytes of é give "%C3%A9".
std::string ServerRealtimeDb::EncodePath(const std::string& path) {
  std::string out;
  for (const unsigned char c : path) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~' || c == '/') {
      out += static_cast<char>(c);
    } else {
      out += fmt::format("%{:02X}", c);
    }
  }
  return out;
}

void ServerRealtimeDb::Get(const std::string& path, std::function<void(DbValueResult)> done) {
  HttpCallSpec callSpec;
  callSpec.url = _serverUrl + std::string(protocol::DB_PREFIX) + EncodePath(path);
  callSpec.bearer = _idToken();
  _transport.Send(callSpec, [done](HttpAnswer answer) {
    DbValueResult result{ErrorOf(answer), nullptr};
    if (!result.error) {
      result.value = Body(answer);
      // A discarded value must not reach the caller, so it is replaced by an error with a null
      // value. A null value without an error is a real answer.
      if (result.value.is_discarded()) result = {DbError{DbErrorKind::Server, "the answer is not JSON"}, nullptr};
    }
    done(result);
  });
}

void ServerRealtimeDb::GetOrderedByChild(const std::string& path, const std::string& child,
                                         std::function<void(DbChildrenResult)> done) {
  HttpCallSpec callSpec;
  // The child name goes through the same encoding, so a '&' or '=' in it becomes %26 or %3D and
  // cannot split the query.
  callSpec.url = _serverUrl + std::string(protocol::DB_PREFIX) + EncodePath(path) + "?orderBy=" + EncodePath(child);
  callSpec.bearer = _idToken();
  _transport.Send(callSpec, [done](HttpAnswer answer) {
    DbChildrenResult result;
    result.error = ErrorOf(answer);
    if (!result.error) {
      const json body = Body(answer);
      if (!body.is_object() || !body.contains("children") || !body["children"].is_array()) {
        result.error = DbError{DbErrorKind::Server, "the answer is not a list of children"};
      } else {
        // Keeps the order in which the server sent the children, which is the point of this call.
        // Entries without a string key are skipped, and a missing value becomes null.
        for (const auto& c : body["children"]) {
          if (c.is_object() && c.contains("key") && c["key"].is_string())
            result.children.push_back({c["key"].get<std::string>(), c.value("value", json())});
        }
        // Follows the entries kept, so a list with only unusable entries counts as not existing.
        result.exists = !result.children.empty();
      }
    }
    done(result);
  });
}

// The shared path of the three write methods. Here done may be empty, for a caller who does not
// care about the outcome; the reads call theirs without a test.
void ServerRealtimeDb::Write(const std::string& method, const std::string& path, std::string body, Done done) {
  HttpCallSpec callSpec;
  callSpec.method = method;
  callSpec.url = _serverUrl + std::string(protocol::DB_PREFIX) + EncodePath(path);
  callSpec.bearer = _idToken();
  callSpec.body = std::move(body);
  _transport.Send(callSpec, [done](HttpAnswer answer) {
    if (done) done(ErrorOf(answer));
  });
}

void ServerRealtimeDb::UpdateChildren(const std::string& path, const json& children, Done done) {
  Write("PATCH", path, children.dump(), std::move(done));
}

// The text is sent as it stands, without being parsed first, so the caller must supply valid JSON.
void ServerRealtimeDb::SetRawJson(const std::string& path, const std::string& jsonText, Done done) {
  Write("PUT", path, jsonText, std::move(done));
}

void ServerRealtimeDb::SetValue(const std::string& path, const json& value, Done done) {
  Write("PUT", path, value.dump(), std::move(done));
}

// Changes a value without a lock: it reads the value with its tag, lets the handler compute the
// next one, and writes that on condition that the tag still holds. The handler may run several
// times, so it should do nothing but compute its result.
void ServerRealtimeDb::RunTransaction(const std::string& path,
                                      std::function<std::optional<json>(const json&)> handler,
                                      std::function<void(DbTransactionResult)> done) {
  HttpCallSpec callSpec;
  callSpec.url = _serverUrl + std::string(protocol::DB_PREFIX) + EncodePath(path) + "?etag=1";
  callSpec.bearer = _idToken();
  std::weak_ptr<bool> alive = _alive;
  _transport.Send(callSpec, [this, alive, path, handler, done](HttpAnswer answer) {
    if (alive.expired()) return;
    const json body = Body(answer);
    // An HTTP error takes precedence over a missing tag. Without a tag no conditional write is
    // possible, so the transaction ends before the handler has run.
    if (const DbError error = ErrorOf(answer); error || !body.is_object() || !body.contains("etag")) {
      done(DbTransactionResult{error ? error : DbError{DbErrorKind::Server, "no tag in the answer"}, false, nullptr});
      return;
    }
    // A missing value is handed to the handler as null, so the handler must cope with null.
    TransactionRound(path, body.value("value", json()), body["etag"].get<std::string>(), 1, handler, done);
  });
}

// Runs one attempt: handler, conditional write, then either the end or another attempt with fresh
// data. Path, handler and done are passed by value because each attempt outlives the call that
// started it.
void ServerRealtimeDb::TransactionRound(std::string path, json current, std::string etag, int round,
                                        std::function<std::optional<json>(const json&)> handler,
                                        std::function<void(DbTransactionResult)> done) {
  auto next = handler(current);
  // The handler gives up by returning nothing. That is no error: the caller sees an uncommitted
  // result with the value as last read.
  if (!next) {
    done(DbTransactionResult{DbError{}, false, current});
    return;
  }
  HttpCallSpec callSpec;
  callSpec.method = "PUT";
  callSpec.url = _serverUrl + std::string(protocol::DB_PREFIX) + EncodePath(path) + "?ifMatch=" + etag;
  callSpec.bearer = _idToken();
  callSpec.body = next->dump();
  std::weak_ptr<bool> alive = _alive;
  _transport.Send(callSpec, [this, alive, path, round, handler, done](HttpAnswer answer) {
    if (alive.expired()) return;
    const json body = Body(answer);
    // The conflict answer itself brings the stored value and its new tag, so the next attempt
    // needs no second read. A 409 without a tag falls through and is reported as a Conflict.
    if (answer.status == 409 && body.is_object() && body.contains("etag")) {
      // Another write came first: the handler runs again on what is stored now.
      if (round >= MAX_TRANSACTION_ROUNDS) {
        done(DbTransactionResult{DbError{DbErrorKind::Conflict, "too many rounds"}, false, body.value("value", json())});
        return;
      }
      TransactionRound(path, body.value("value", json()), body["etag"].get<std::string>(), round + 1, handler, done);
      return;
    }
    const DbError error = ErrorOf(answer);
    // Committed is simply the absence of an error, and the value reported is the one in the
    // server's answer, or null if it names none.
    done(DbTransactionResult{error, !error, body.is_object() ? body.value("value", json()) : json()});
  });
}

IRealtimeDb::ListenerId ServerRealtimeDb::AddValueListener(const std::string& path,
                                                           std::function<void(DbValueEvent)> listener) {
  // The socket is made on first need, so a client without listeners opens no connection. Later
  // listeners share it.
  if (!_socket) {
    // "http://host:port" → host and port for the WebSocket.
    std::string rest = _serverUrl.substr(_serverUrl.find("://") == std::string::npos ? 0 : _serverUrl.find("://") + 3);
    const auto colon = rest.rfind(':');
    const std::string host = colon == std::string::npos ? rest : rest.substr(0, colon);
    const std::string port = colon == std::string::npos ? "80" : rest.substr(colon + 1);
    // The socket hands its work to the main-thread queue through this lambda. It captures this,
    // which holds because the socket is owned by this object.
    _socket = std::make_unique<DbListenSocket>(host, port, std::string(protocol::DB_LISTEN), _idToken(),
                                               [this](std::function<void()> work) { _queue.Post(std::move(work)); });
  }
  return _socket->Listen(path, std::move(listener));
}

// Does nothing before the first listener was added. The socket itself is kept after a removal,
// ready for the next listener.
void ServerRealtimeDb::RemoveValueListener(ListenerId id) {
  if (_socket) _socket->Unlisten(id);
}

void ServerRealtimeDb::Join(const std::string& week, std::function<void(ArenaJoinResult)> done) {
  HttpCallSpec callSpec;
  callSpec.method = "POST";
  callSpec.url = _serverUrl + std::string(protocol::ARENA_JOIN);
  callSpec.bearer = _idToken();
  callSpec.body = json{{"week", week}}.dump();
  _transport.Send(callSpec, [done](HttpAnswer answer) {
    ArenaJoinResult result;
    result.error = ErrorOf(answer);
    const json body = Body(answer);
    if (!result.error) {
      // The server name is the one field the caller cannot do without, so its absence is an error;
      // a missing count just becomes 0.
      if (!body.is_object() || !body.contains("server") || !body["server"].is_string()) {
        result.error = DbError{DbErrorKind::Server, "the join answer names no bucket"};
      } else {
        result.server = body["server"].get<std::string>();
        result.count = body.value("count", 0);
      }
    }
    done(result);
  });
}

// Sends an empty object, as the bearer is the only thing that tells the server whose reward is
// meant.
void ServerRealtimeDb::WeeklyReward(std::function<void(ArenaWeeklyRewardAnswer)> done) {
  HttpCallSpec callSpec;
  callSpec.method = "POST";
  callSpec.url = _serverUrl + std::string(protocol::ARENA_WEEKLY_REWARD);
  callSpec.bearer = _idToken();
  callSpec.body = "{}";
  _transport.Send(callSpec, [done](HttpAnswer answer) {
    ArenaWeeklyRewardAnswer result;
    result.error = ErrorOf(answer);
    const json body = Body(answer);
    if (!result.error) {
      // An answer without a whole-number rank is refused; the other fields fall back to defaults
      // when missing.
      if (!body.is_object() || !body.contains("rank") || !body["rank"].is_number_integer()) {
        result.error = DbError{DbErrorKind::Server, "the weekly reward answer names no rank"};
      } else {
        result.paid = body.value("paid", false);
        result.rank = body["rank"].get<int>();
        // Negative amounts are raised to 0, so -5 reads as 0 and a reward can never take anything
        // away.
        result.jade = std::max(0, body.value("jade", 0));
        result.arenaTokens = std::max(0, body.value("arenaTokens", 0));
        result.week = body.value("week", "");
        result.server = body.value("server", "");
      }
    }
    done(result);
  });
}

// Reports a finished battle and passes back what the server made of it. The scores come from the
// answer alone; nothing is computed here.
void ServerRealtimeDb::PostResult(const ArenaBattleResult& battle, std::function<void(ArenaResultAnswer)> done) {
  HttpCallSpec callSpec;
  callSpec.method = "POST";
  callSpec.url = _serverUrl + std::string(protocol::ARENA_RESULT);
  callSpec.bearer = _idToken();
  callSpec.body = json{{"battleId", battle.battleId},
                   {"opponentUid", battle.opponentUid},
                   {"victory", battle.victory},
                   {"week", battle.week},
                   {"server", battle.server}}
                  .dump();
  _transport.Send(callSpec, [done](HttpAnswer answer) {
    ArenaResultAnswer result;
    result.error = ErrorOf(answer);
    const json body = Body(answer);
    // A successful answer that is no object is not turned into an error: the result then keeps the
    // values it was constructed with.
    if (!result.error && body.is_object()) {
      result.applied = body.value("applied", false);
      result.playerScoreIncrease = body.value("playerScoreIncrease", 0);
      result.enemyScoreIncrease = body.value("enemyScoreIncrease", 0);
      result.playerScore = body.value("playerScore", 0);
      result.enemyScore = body.value("enemyScore", 0);
    }
    done(result);
  });
}

}  // namespace vestrel::platform
