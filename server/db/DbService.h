#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "server/core/Router.h"
#include "server/core/ServerContext.h"
#include "server/core/Service.h"
#include "server/db/DbRules.h"
#include "server/db/DbTree.h"

namespace vestrel::server::db {

// The realtime database's routes: one-time and ordered reads, raw writes, multi-path updates and
// compare-and-set over HTTP, value listeners over a WebSocket. Every call is checked against
// DbRules with the caller from its bearer token (a database user, or the admin).
class DbService final : public Service {
public:
  // writeWaitLimit: a write that waited longer between its arrival and its turn at the tree's
  // writer is refused with 503 unrun (zero: no bound).
  DbService(ServerContext& context, DbTree& tree, int startScore,
            std::chrono::milliseconds writeWaitLimit = std::chrono::milliseconds{0});
  void Register(Router& router) override;

  // The caller of a request or an upgrade; none without a valid token.
  std::optional<DbRules::Caller> CallerOf(const HttpRequest& request) const;
  // A player's writes may not change a bucket record's score, except to give a record without
  // one the start score; false (with why) when one would.
  bool ScoresKept(const DbRules::Caller& caller, const std::vector<DbTree::Write>& writes, const DbTree& view,
                  std::string& why) const;

private:
  HttpResponse Get(const HttpRequest& req);
  // The writes answer once their commit is done, holding no worker while they wait for it.
  void Put(const HttpRequest& req, Router::Respond respond);
  void Patch(const HttpRequest& req, Router::Respond respond);
  void Delete(const HttpRequest& req, Router::Respond respond);
  HttpResponse CompareAndSet(const DbRules::Caller& caller, const DbPath& path, nlohmann::json value,
                             const std::string& ifMatch);
  void WriteChecked(const HttpRequest& req, const DbRules::Caller& caller, std::vector<DbTree::Write> writes,
                    Router::Respond respond);

  ServerContext& _context;
  DbTree& _tree;
  int _startScore;
  std::chrono::milliseconds _writeWaitLimit;
};

}  // namespace vestrel::server::db
