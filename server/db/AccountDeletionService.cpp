/*
 * Answers the account deletion route by finding the caller's database users in the store, removing
 * their nodes from the tree in one atomic step and then deleting the player from the store. The
 * users have to be listed first, since their uids name the nodes to remove. A refusal by the tree
 * ends the request before the store is changed.
 */
#include "server/db/AccountDeletionService.h"

#include <spdlog/spdlog.h>

#include "protocol/RedeemCode.h"
#include "server/core/Replies.h"
#include "server/core/Router.h"
#include "server/db/DbRules.h"

namespace vestrel::server::db {

AccountDeletionService::AccountDeletionService(ServerContext& context, DbTree& tree) : _context(context), _tree(tree) {}

void AccountDeletionService::Register(Router& router) {
  router.Add("DELETE", std::string(protocol::ACCOUNT_DELETE), [this](const HttpRequest& r) { return Delete(r); }, 0);
}

HttpResponse AccountDeletionService::Delete(const HttpRequest& req) {
  const auto player = _context.Authenticate(req, TokenKind::Access);
  if (!player) return Replies::Unauthorized();
  std::vector<std::string> uids;
  for (const auto& user : _context.store.DbUsersOfPlayer(*player)) uids.push_back(user.uid);

  std::size_t removed = 0;
  std::string error;
  const std::string servers(DbRules::ARENA_SERVERS);
  const bool ok = _tree.Atomically(
      [&](const DbTree& view) -> std::vector<DbTree::Write> {
        std::vector<DbTree::Write> writes;
        auto remove = [&](DbPath path) {
          // Only nodes that exist become writes, so a repeated request writes nothing for what is
          // already gone and the logged count stays true.
          if (!view.Get(path).is_null()) writes.push_back({std::move(path), nullptr});
        };
        for (const std::string& uid : uids) {
          if (!IsValidKey(uid)) continue;
          // The uid sits below a week and a bucket whose names are not known here, so each bucket
          // of each week is tried.
          for (const auto& [week, buckets] : view.ChildCounts({servers})) {
            for (const auto& [bucket, players] : view.ChildCounts({servers, week})) remove({servers, week, bucket, uid});
          }
          remove({std::string(DbRules::DEFENCE_SETUPS), uid});
          remove({std::string(DbRules::ARENA_RESULTS), uid});
        }
        if (IsValidKey(*player)) remove({std::string(protocol::REDEEMED_CODES_NODE), *player});
        // Set rather than added to, so the count is right even if the tree runs this body again.
        removed = writes.size();
        return writes;
      },
      error);
  if (!ok) return Replies::BadRequest(error);
  _context.store.DeletePlayer(*player);
  spdlog::info("player {} deleted with {} database users and {} database nodes", *player, uids.size(), removed);
  return Replies::NoContent();
}

}  // namespace vestrel::server::db
