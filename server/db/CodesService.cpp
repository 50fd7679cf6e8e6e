/*
 * Serves the redeem route, which turns a code into its list of rewards at most once per owner. The
 * handler checks the caller and the shape of the code, works out who owns the redemption and then,
 * in one atomic step, reads the code's record, looks for an earlier redemption and writes the new
 * one. The rewards are only returned in the reply; what the step stores is the mark that the code
 * is used.
 */
#include "server/db/CodesService.h"

#include <algorithm>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "protocol/RedeemCode.h"
#include "server/core/Replies.h"
#include "server/core/Router.h"
#include "server/db/DbRules.h"

namespace vestrel::server::db {

namespace {

using nlohmann::json;

// The stored rewards in order. The tree keeps a list as an object keyed "0", "1", ...; entries
// that are not an item name with a whole amount are left out.
json RewardsOf(const json& stored) {
  // The entries are pointers into stored, which therefore has to outlive this list.
  std::vector<std::pair<long, const json*>> ordered;
  if (stored.is_array()) {
    for (std::size_t i = 0; i < stored.size(); ++i) ordered.emplace_back(static_cast<long>(i), &stored[i]);
  } else if (stored.is_object()) {
    // Object keys come in text order, where "10" stands before "2"; sorting by their number
    // restores the order of the list.
    for (const auto& [key, value] : stored.items()) ordered.emplace_back(std::strtol(key.c_str(), nullptr, 10), &value);
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  }
  json rewards = json::array();
  for (const auto& [index, entry] : ordered) {
    if (!entry->is_object()) continue;
    const auto name = entry->find("_objectName");
    const auto amount = entry->find("_amount");
    // The amount must be an integer, so 5 is kept while 5.0 and "5" are dropped.
    if (name == entry->end() || !name->is_string() || amount == entry->end() || !amount->is_number_integer()) continue;
    // Only these two fields are copied, so anything else in the stored entry does not reach the
    // client.
    rewards.push_back({{"_objectName", *name}, {"_amount", *amount}});
  }
  return rewards;
}

}  // namespace

CodesService::CodesService(ServerContext& context, DbService& db, DbTree& tree) : _context(context), _db(db), _tree(tree) {}

void CodesService::Register(Router& router) {
  router.Add("POST", std::string(protocol::CODES_REDEEM), [this](const HttpRequest& r) { return Redeem(r); }, 1024);
}

HttpResponse CodesService::Redeem(const HttpRequest& req) {
  const auto caller = _db.CallerOf(req);
  if (!caller || caller->admin) return Replies::Unauthorized();
  const json body = json::parse(req.body, nullptr, false);
  if (!body.is_object() || !body.contains("code") || !body["code"].is_string())
    return Replies::BadRequest("a redemption names the code");
  const std::string code = body["code"];
  // Checked before the code is used as a key in the two paths below.
  if (!protocol::IsRedeemCode(code))
    return Replies::Error(400, protocol::CODE_INVALID, "a code is 4 to 20 of A-Z and 0-9");
  // Once per platform player: the database users of one player share their redemptions.
  const auto user = _context.store.FindDbUser(caller->uid);
  // The token was accepted but its database user is not in the store, so there is no owner to book
  // the redemption on.
  if (!user) return Replies::Unauthorized();
  // A user without a player id redeems under its own uid, so its redemptions are shared with no
  // other user.
  const std::string owner = user->playerId.empty() ? caller->uid : user->playerId;
  if (!IsValidKey(owner)) return Replies::Error(500, "INTERNAL", "the player id is no database key");

  enum class Outcome { Redeemed, Unknown, NotAvailable, AlreadyRedeemed } outcome = Outcome::Redeemed;
  json rewards;
  std::string error;
  const std::string codes(protocol::REDEEMABLE_CODES_NODE);
  const std::string redeemed(protocol::REDEEMED_CODES_NODE);
  const bool ok = _tree.Atomically(
      [&](const DbTree& view) -> std::vector<DbTree::Write> {
        const json record = view.Get({codes, code});
        if (!record.is_object()) {
          outcome = Outcome::Unknown;
          return {};
        }
        const auto available = record.find("_isAvailable");
        // A record without the flag counts as available. A flag that is present must be the
        // boolean true: false, null, 1 and "true" all switch the code off.
        if (available != record.end() && !(available->is_boolean() && available->get<bool>())) {
          outcome = Outcome::NotAvailable;
          return {};
        }
        // Tested after availability, so a player who redeemed a code that was later switched off
        // is told it is not available. Any value at this path counts as redeemed, not only the
        // object written below.
        if (!view.Get({redeemed, owner, code}).is_null()) {
          outcome = Outcome::AlreadyRedeemed;
          return {};
        }
        const auto stored = record.find("_itemRewards");
        // A code without rewards is still redeemed and answers an empty list.
        rewards = stored != record.end() ? RewardsOf(*stored) : json::array();
        // This entry is what the test above finds next time. It keeps the uid as well, because the
        // path names only the owner.
        return {{{redeemed, owner, code}, json{{"at", _context.clock.Now()}, {"uid", caller->uid}}}};
      },
      error);
  if (!ok) return Replies::BadRequest(error);
  switch (outcome) {
    case Outcome::Unknown:
      return Replies::Error(404, protocol::CODE_UNKNOWN, "there is no such code");
    case Outcome::NotAvailable:
      return Replies::Error(409, protocol::CODE_NOT_AVAILABLE, "this code is switched off");
    case Outcome::AlreadyRedeemed:
      return Replies::Error(409, protocol::CODE_ALREADY_REDEEMED, "this player has redeemed this code");
    case Outcome::Redeemed:
      break;
  }
  return Replies::Json({{"_codeName", code}, {"_itemRewards", rewards}});
}

}  // namespace vestrel::server::db
