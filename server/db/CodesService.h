#pragma once

#include "server/core/ServerContext.h"
#include "server/core/Service.h"
#include "server/db/DbService.h"
#include "server/db/DbTree.h"

namespace vestrel::server::db {

// Redeeming a code: the record under "redeemableCodes/<CODE>" (written by the admin) is handed
// out at most once per platform player, whichever device or database user asks. The check and
// the entry under "redeemedCodes/<player>/<CODE>" are one step of the tree, so two devices
// redeeming at once get the rewards once.
class CodesService final : public Service {
public:
  CodesService(ServerContext& context, DbService& db, DbTree& tree);
  void Register(Router& router) override;

private:
  HttpResponse Redeem(const HttpRequest& req);

  ServerContext& _context;
  DbService& _db;
  DbTree& _tree;
};

}  // namespace vestrel::server::db
