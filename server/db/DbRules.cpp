#include "server/db/DbRules.h"

#include <nlohmann/json.hpp>

#include "protocol/RedeemCode.h"

namespace vestrel::server::db {

bool DbRules::IsMalformedCodePath(const DbPath& path) {
  return !path.empty() && path[0] == REDEEMABLE_CODES && path.size() >= 2 && !protocol::IsRedeemCode(path[1]);
}

bool DbRules::CanRead(const Caller& caller, const DbPath& path) {
  if (caller.admin) return true;
  if (caller.uid.empty()) return false;
  if (path.empty()) return false;
  // Codes are looked up one at a time; the list itself is not for players, and a segment that
  // is no code never becomes a lookup.
  if (path[0] == REDEEMABLE_CODES && (path.size() < 2 || IsMalformedCodePath(path))) return false;
  // Who redeemed what is the server's bookkeeping (the redeem route).
  if (path[0] == REDEEMED_CODES) return false;
  // Each player's processed battles and weekly payouts are its own.
  if (path[0] == ARENA_RESULTS || path[0] == ARENA_WEEKLY_REWARDS) return path.size() >= 2 && path[1] == caller.uid;
  return true;
}

bool DbRules::CanWrite(const Caller& caller, const DbPath& path) {
  // Not even the admin stores a code that nobody could type.
  if (IsMalformedCodePath(path)) return false;
  if (caller.admin) return true;
  if (caller.uid.empty() || path.empty()) return false;
  if (path[0] == ARENA_SERVERS) return path.size() >= 4 && path[3] == caller.uid;
  if (path[0] == DEFENCE_SETUPS) return path.size() >= 2 && path[1] == caller.uid;
  return false;
}

bool DbRules::TouchesScore(const DbPath& path) {
  if (path.empty() || path[0] != ARENA_SERVERS) return false;
  if (path.size() == 5) return path[4] == ARENA_SCORE;
  // A write of a record, or of anything above one, replaces the scores it holds.
  return path.size() < 5;
}

}  // namespace vestrel::server::db
