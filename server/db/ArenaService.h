#pragma once

#include "protocol/ArenaRules.h"
#include "protocol/ArenaWeeklyReward.h"
#include "server/core/ServerContext.h"
#include "server/core/Service.h"
#include "server/db/DbService.h"
#include "server/db/DbTree.h"

namespace vestrel::server::db {

// The arena's two server-side steps, so that no client writes a score or picks a bucket alone:
// - join: the caller's bucket of this week, chosen and entered (with the start score) in one step,
//   so players joining at once never overfill a bucket or collide on a name;
// - result: a scored battle against another player of the same bucket. The server works both
//   changes out from the stored scores with the arena's rules (bounded by the largest change) and
//   applies them together, once per battle id;
// - weekly reward: the caller's final rank in last week's bucket (of the server's clock; the
//   older key scheme as a fallback) and its band, paid once per player and week whichever device
//   asks first.
class ArenaService final : public Service {
public:
  // Read from the game's settings assets at start (protocol::ArenaServerSettingsFromAssets).
  using Settings = protocol::ArenaServerSettings;

  ArenaService(ServerContext& context, DbService& db, DbTree& tree, Settings settings);
  void Register(Router& router) override;

private:
  HttpResponse Join(const HttpRequest& req);
  HttpResponse Result(const HttpRequest& req);
  HttpResponse WeeklyReward(const HttpRequest& req);

  ServerContext& _context;
  DbService& _db;
  DbTree& _tree;
  Settings _settings;
};

}  // namespace vestrel::server::db
