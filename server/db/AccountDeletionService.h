#pragma once

#include "server/core/ServerContext.h"
#include "server/core/Service.h"
#include "server/db/DbTree.h"

namespace vestrel::server::db {

// Deleting a player: everything the caller's platform player owns goes in one request, found
// from the bearer token alone (no request names a player): its arena records in every week and
// bucket, its defence set-up, its battle log and its redeemed codes in the database tree, then
// its cloud values, its database users with their tokens and the player with its tokens and its
// link. The tree goes first: a store failure after it answers 500, and the same request again
// (still authorised) finishes the rest.
class AccountDeletionService final : public Service {
public:
  AccountDeletionService(ServerContext& context, DbTree& tree);
  void Register(Router& router) override;

private:
  HttpResponse Delete(const HttpRequest& req);

  ServerContext& _context;
  DbTree& _tree;
};

}  // namespace vestrel::server::db
