/*
 * Serves the realtime database over HTTP and a WebSocket. Each request is first turned into a
 * caller and a path and then checked against DbRules. Plain writes, updates and deletes meet in
 * WriteChecked, which queues them on the tree and replies from a continuation, while a conditional
 * write goes through CompareAndSet and replies directly. Both run ScoresKept inside the tree's
 * step, so a player's write is judged against the scores it would replace. Listeners belong to one
 * connection and are removed from the tree when it ends.
 */
#include "server/db/DbService.h"

#include <algorithm>
#include <exception>
#include <map>
#include <memory>
#include <mutex>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "protocol/DbRoutes.h"
#include "protocol/ErrorCode.h"
#include "server/core/Replies.h"
#include "server/core/Router.h"
#include "server/core/WebSocketEndpoint.h"
#include "server/store/IStore.h"

namespace vestrel::server::db {

namespace {

using nlohmann::json;

HttpResponse Denied() {
  return Replies::Error(403, protocol::DB_PERMISSION_DENIED, "this caller may not do that here");
}

// Decodes before splitting, so an encoded slash separates keys like a plain one. The request path
// must start with the prefix, which the route pattern sees to.
std::optional<DbPath> PathOf(const HttpRequest& req) {
  return ParsePath(PercentDecode(std::string_view(req.path).substr(protocol::DB_PREFIX.size())));
}

// The result points into record and is valid only as long as record is. A null score counts as no
// score.
const json* ScoreIn(const json& record) {
  if (!record.is_object()) return nullptr;
  const auto it = record.find(std::string(DbRules::ARENA_SCORE));
  return it == record.end() || it->is_null() ? nullptr : &*it;
}

// One listener connection: its listeners go when it closes.
class ListenHandler final : public WebSocketHandler {
public:
  ListenHandler(DbTree& tree, DbRules::Caller caller, std::shared_ptr<WebSocketConnection> connection)
      : _tree(tree), _caller(std::move(caller)), _connection(std::move(connection)) {}
  // Covers a handler destroyed without a close; after OnClose the map is empty and a second call
  // does nothing.
  ~ListenHandler() override { OnClose(); }

  void OnMessage(const std::string& text) override {
    const json message = json::parse(text, nullptr, false);
    if (!message.is_object() || !message.contains("op") || !message["op"].is_string() || !message.contains("id") ||
        !message["id"].is_number_integer()) {
      // Without a usable id the error cannot say which request it answers, so it carries none.
      Send({{"event", "error"}, {"error", "BAD_MESSAGE"}});
      return;
    }
    // The client picks the id, and each event for this listener carries it back.
    const auto id = message["id"].get<std::int64_t>();
    const std::string op = message["op"];
    if (op == "unlisten") {
      std::lock_guard lock(_mutex);
      // An id that is not listening is ignored, and unlisten gets no reply in either case.
      if (auto it = _listeners.find(id); it != _listeners.end()) {
        _tree.Unlisten(it->second);
        _listeners.erase(it);
      }
      return;
    }
    if (op != "listen" || !message.contains("path") || !message["path"].is_string()) {
      Send({{"event", "error"}, {"id", id}, {"error", "BAD_MESSAGE"}});
      return;
    }
    const auto path = ParsePath(message["path"].get<std::string>());
    if (!path || !DbRules::CanRead(_caller, *path)) {
      Send({{"event", "error"}, {"id", id}, {"error", protocol::DB_PERMISSION_DENIED}});
      return;
    }
    // Held until the tree's listener is in the map, so an OnClose on another thread cannot run in
    // between and miss it.
    std::lock_guard lock(_mutex);
    // An id already in use is refused with the same error as a full connection; replacing its
    // entry would lose the handle needed to unlisten the first one.
    if (_listeners.count(id) > 0 || _listeners.size() >= protocol::MAX_LISTENERS_PER_CONNECTION) {
      Send({{"event", "error"}, {"id", id}, {"error", "TOO_MANY_LISTENERS"}});
      return;
    }
    auto connection = _connection;
    // The part of the message that stays the same is built once. The value arrives as JSON text
    // and is inserted as it is, without parsing: {"event":"value","id":7,"path":"a/b","value":5}.
    const std::string head = R"({"event":"value","id":)" + std::to_string(id) + R"(,"path":)";
    // The callback holds the connection itself and not this handler, so it needs neither the
    // handler's lifetime nor its mutex.
    _listeners[id] = _tree.Listen(*path, [connection, head](const std::string& p, const std::string& value) {
      connection->Send(head + json(p).dump() + R"(,"value":)" + value + "}");
    });
  }

  void OnClose() override {
    std::lock_guard lock(_mutex);
    for (const auto& [id, listener] : _listeners) _tree.Unlisten(listener);
    _listeners.clear();
  }

private:
  void Send(const json& message) { _connection->Send(message.dump()); }

  DbTree& _tree;
  DbRules::Caller _caller;
  std::shared_ptr<WebSocketConnection> _connection;
  // Guards _listeners, since messages and the close may come on different threads.
  std::mutex _mutex;
  // From the client's id to the handle that Unlisten takes.
  std::map<std::int64_t, std::uint64_t> _listeners;
};

class ListenEndpoint final : public WebSocketEndpoint {
public:
  ListenEndpoint(DbService& service, DbTree& tree) : _service(service), _tree(tree) {}
  std::unique_ptr<WebSocketHandler> Open(const HttpRequest& upgrade,
                                         std::shared_ptr<WebSocketConnection> connection) override {
    // The caller settled here is the one each later listen on this connection is checked against.
    auto caller = _service.CallerOf(upgrade);
    if (!caller) return nullptr;
    return std::make_unique<ListenHandler>(_tree, std::move(*caller), std::move(connection));
  }

private:
  DbService& _service;
  DbTree& _tree;
};

}  // namespace

DbService::DbService(ServerContext& context, DbTree& tree, int startScore, std::chrono::milliseconds writeWaitLimit)
    : _context(context), _tree(tree), _startScore(startScore), _writeWaitLimit(writeWaitLimit) {}

// Reads answer from their handler, while writes are deferred and get a Respond to call once the
// tree is done. The routes capture this, so the service has to live as long as the router may call
// them.
void DbService::Register(Router& router) {
  const std::string below = std::string(protocol::DB_PREFIX) + "*";
  router.Add("GET", below, [this](const HttpRequest& r) { return Get(r); }, 0, Router::Lane::Database);
  router.AddDeferred("PUT", below, [this](const HttpRequest& r, Router::Respond respond) { Put(r, std::move(respond)); },
                     protocol::MAX_DB_WRITE_BYTES);
  router.AddDeferred("PATCH", below,
                     [this](const HttpRequest& r, Router::Respond respond) { Patch(r, std::move(respond)); },
                     protocol::MAX_DB_WRITE_BYTES);
  router.AddDeferred("DELETE", below,
                     [this](const HttpRequest& r, Router::Respond respond) { Delete(r, std::move(respond)); }, 0);
  router.AddWebSocket(std::string(protocol::DB_LISTEN), std::make_shared<ListenEndpoint>(*this, _tree));
}

std::optional<DbRules::Caller> DbService::CallerOf(const HttpRequest& request) const {
  // The admin has no uid, so code that needs a player must test the admin flag first.
  if (_context.IsAdmin(request)) return DbRules::Caller{{}, true};
  if (auto uid = _context.Authenticate(request, TokenKind::DatabaseId)) return DbRules::Caller{*uid, false};
  return std::nullopt;
}

// Decides whether a player's writes leave the scores alone. An existing score has to stay equal,
// so neither changing nor removing it passes; a record without one may only get the start score.
// With a start score of 1000, a first write of 1000 passes and 1200 is refused. Every write is
// compared with the state before the whole batch.
bool DbService::ScoresKept(const DbRules::Caller& caller, const std::vector<DbTree::Write>& writes,
                           const DbTree& view, std::string& why) const {
  if (caller.admin) return true;
  for (const auto& write : writes) {
    if (!DbRules::TouchesScore(write.path)) continue;
    DbPath record = write.path;
    // Four keys name a bucket record: the arena node, week, bucket and uid. CanWrite has already
    // refused players anything shorter, so this only ever cuts the path.
    record.resize(4);
    const json before = view.Get(record);
    const json* oldScore = ScoreIn(before);
    const json* newScore = nullptr;
    json replaced;
    // Five keys address the score itself, so the value is the new score. With four the whole
    // record is replaced and the score is looked up in it, which means that a record written
    // without its score counts as removing it.
    if (write.path.size() == 5) {
      newScore = write.value.is_null() ? nullptr : &write.value;
    } else {
      replaced = write.value;
      newScore = ScoreIn(replaced);
    }
    if (oldScore != nullptr) {
      if (newScore == nullptr || *newScore != *oldScore) {
        why = "scores change only through the arena's results";
        return false;
      }
    } else if (newScore != nullptr && *newScore != json(_startScore)) {
      why = "a record's first score is the start score";
      return false;
    }
  }
  return true;
}

// Checks the rights on each path first and refuses the whole batch if one fails. The score check
// has to wait for the tree's step, because it needs the stored records.
void DbService::WriteChecked(const HttpRequest& req, const DbRules::Caller& caller, std::vector<DbTree::Write> writes,
                             Router::Respond respond) {
  for (const auto& write : writes) {
    if (!DbRules::CanWrite(caller, write.path)) return respond(Denied());
  }
  // Shared by the step and the continuation, either of which may run after this function has
  // returned; nothing in them may refer to its locals.
  struct Checked {
    DbRules::Caller caller;
    std::vector<DbTree::Write> writes;
    std::string why;
    bool refused = false;
  };
  // What the checks read: the record of each write that touches a score.
  std::vector<DbPath> reads;
  for (const auto& write : writes) {
    if (!caller.admin && DbRules::TouchesScore(write.path)) {
      DbPath record = write.path;
      // Has to name the same records that ScoresKept reads. Taking the smaller size keeps resize
      // from adding empty keys to a short path.
      record.resize(std::min<std::size_t>(record.size(), 4));
      reads.push_back(std::move(record));
    }
  }
  auto checked = std::make_shared<Checked>(Checked{caller, std::move(writes), {}, false});
  std::optional<std::chrono::steady_clock::time_point> applyBy;
  // The deadline counts from the arrival of the request, so time spent waiting before this point
  // is included. A limit of 0, or a request without an arrival time, means no deadline.
  if (_writeWaitLimit.count() > 0 && req.arrivedAt != std::chrono::steady_clock::time_point{}) {
    applyBy = req.arrivedAt + _writeWaitLimit;
  }
  _tree.AtomicallyThen(
      [this, checked](const DbTree& view) -> std::vector<DbTree::Write> {
        // Set anew on each run, so the reply reflects the last one.
        checked->refused = !ScoresKept(checked->caller, checked->writes, view, checked->why);
        if (checked->refused) return {};
        // A copy: the store may run the body again (a conflict), and it must give the writes again.
        return checked->writes;
      },
      [checked, respond = std::move(respond)](DbTree::Outcome outcome) {
        // A thrown or late outcome is answered first, because the check may then not have finished
        // and its result says nothing.
        if (outcome.thrown) {
          try {
            std::rethrow_exception(outcome.thrown);
          } catch (const std::exception& e) {
            spdlog::error("database write: {}", e.what());
          } catch (...) {
            spdlog::error("database write: unexpected failure");
          }
          return respond(Replies::Error(500, protocol::ErrorCode::INTERNAL, "the server could not do this"));
        }
        if (outcome.late) {
          return respond(Replies::Error(503, protocol::ErrorCode::UNAVAILABLE,
                                        "the write waited too long in the server and was not carried out"));
        }
        // A refused check hands the tree no writes, so this must be asked before the outcome is
        // taken for a success.
        if (checked->refused) return respond(Replies::Error(403, protocol::DB_PERMISSION_DENIED, checked->why));
        if (outcome.refused) return respond(Replies::BadRequest(outcome.error));
        respond(Replies::NoContent());
      },
      std::move(reads), applyBy);
}

// Checks the caller, the path and the read right before it looks at the query. Of the query forms,
// orderBy wins over counts and counts over etag.
HttpResponse DbService::Get(const HttpRequest& req) {
  const auto caller = CallerOf(req);
  if (!caller) return Replies::Unauthorized();
  const auto path = PathOf(req);
  if (!path) return Replies::BadRequest("a path is keys without . # $ [ ] or control characters");
  if (!DbRules::CanRead(*caller, *path)) return Denied();
  if (auto order = req.query.find("orderBy"); order != req.query.end()) {
    if (!IsValidKey(order->second)) return Replies::BadRequest("orderBy names one child key");
    HttpResponse ordered;
    // The ordered children arrive as JSON text and are wrapped as they are, without being parsed
    // again.
    ordered.body = "{\"children\":" + _tree.OrderedByChildText(*path, order->second) + "}";
    return ordered;
  }
  if (req.query.count("counts") > 0) {
    json children = json::array();
    for (const auto& [key, count] : _tree.ChildCounts(*path)) children.push_back({{"key", key}, {"count", count}});
    return Replies::Json({{"children", std::move(children)}});
  }
  json value = _tree.Get(*path);
  if (req.query.count("etag") > 0) {
    // Taken before the value is moved into the reply, since a moved value is left empty.
    const std::string etag = DbTree::Etag(value);
    return Replies::Json({{"value", std::move(value)}, {"etag", etag}});
  }
  return Replies::Json(value);
}

void DbService::Put(const HttpRequest& req, Router::Respond respond) {
  const auto caller = CallerOf(req);
  if (!caller) return respond(Replies::Unauthorized());
  const auto path = PathOf(req);
  if (!path) return respond(Replies::BadRequest("a path is keys without . # $ [ ] or control characters"));
  json value = json::parse(req.body, nullptr, false);
  // Only broken JSON is refused. A body of null is a value, and writing it is the same as a
  // DELETE.
  if (value.is_discarded()) return respond(Replies::BadRequest("the body is not JSON"));
  // Needed here for the conditional write, since CompareAndSet does not check rights itself;
  // WriteChecked checks its own.
  if (!DbRules::CanWrite(*caller, *path)) return respond(Denied());
  auto ifMatch = req.query.find("ifMatch");
  if (ifMatch == req.query.end()) return WriteChecked(req, *caller, {{*path, std::move(value)}}, std::move(respond));
  respond(CompareAndSet(*caller, *path, std::move(value), ifMatch->second));
}

// Writes the value only if the node still has the tag the client saw. Otherwise nothing is written
// and the reply is a 409 with the current value and its tag, from which the client can compute and
// try again.
HttpResponse DbService::CompareAndSet(const DbRules::Caller& caller, const DbPath& path, json value,
                                      const std::string& ifMatch) {
  // The client's transaction handler ran on the value with this tag.
  std::string error;
  std::string why;
  bool refused = false;
  bool committed = false;
  json current;
  const bool ok = _tree.Atomically(
      [&](const DbTree& view) -> std::vector<DbTree::Write> {
        current = view.Get(path);
        // Leaves committed false, which is how the reply tells a stale tag from a write.
        if (DbTree::Etag(current) != ifMatch) return {};
        std::vector<DbTree::Write> writes{{path, value}};
        if (!ScoresKept(caller, writes, view, why)) {
          refused = true;
          return {};
        }
        committed = true;
        return writes;
      },
      error);
  // A score refusal also gives the tree no writes, so it is answered before the other outcomes.
  if (refused) return Replies::Error(403, protocol::DB_PERMISSION_DENIED, why);
  if (!ok) return Replies::BadRequest(error);
  // Read back from the tree after a commit, so value and tag describe what is stored. On a
  // mismatch current still holds what the step saw.
  if (committed) current = _tree.Get(path);
  const std::string etag = DbTree::Etag(current);
  return Replies::Json({{"committed", committed}, {"value", std::move(current)}, {"etag", etag}},
                       committed ? 200 : 409);
}

void DbService::Patch(const HttpRequest& req, Router::Respond respond) {
  const auto caller = CallerOf(req);
  if (!caller) return respond(Replies::Unauthorized());
  const auto path = PathOf(req);
  if (!path) return respond(Replies::BadRequest("a path is keys without . # $ [ ] or control characters"));
  json body = json::parse(req.body, nullptr, false);
  if (!body.is_object()) return respond(Replies::BadRequest("an update is an object of relative paths and values"));
  std::vector<DbTree::Write> writes;
  for (auto it = body.begin(); it != body.end(); ++it) {
    // Keys may be paths: on node a/b the key "c/d" writes a/b/c/d and leaves the other children of
    // a/b alone.
    auto relative = ParsePath(it.key());
    // A key such as "/" parses to the empty path, which would replace the node itself instead of
    // updating below it.
    if (!relative || relative->empty()) return respond(Replies::BadRequest("an update key is a path below the node"));
    DbPath full = *path;
    full.insert(full.end(), relative->begin(), relative->end());
    // Each part is within the limit alone but the two together may not be: 20 keys and 15 more
    // make 35, over the 32 allowed.
    if (full.size() > DbPathLimits::MAX_DEPTH) return respond(Replies::BadRequest("the path is too deep"));
    writes.push_back({std::move(full), std::move(it.value())});
  }
  if (writes.empty()) return respond(Replies::NoContent());
  // All the writes go as one batch, so a single refused path or score leaves the whole update
  // undone.
  WriteChecked(req, *caller, std::move(writes), std::move(respond));
}

void DbService::Delete(const HttpRequest& req, Router::Respond respond) {
  const auto caller = CallerOf(req);
  if (!caller) return respond(Replies::Unauthorized());
  const auto path = PathOf(req);
  if (!path) return respond(Replies::BadRequest("a path is keys without . # $ [ ] or control characters"));
  // Removing is writing null, so the score rule holds here too: a player cannot delete its own
  // record while it has a score.
  WriteChecked(req, *caller, {{*path, nullptr}}, std::move(respond));
}

}  // namespace vestrel::server::db
