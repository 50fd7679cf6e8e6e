#pragma once

#include <string>
#include <string_view>

#include "server/db/DbPath.h"

namespace vestrel::server::db {

// Who may read and write where. A player (the database uid of the bearer token) writes only its
// own nodes: its record in any bucket (arenaServers/<week>/<server>/<uid>/...) and its defence
// set-up (arenaDefenceSetups/<uid>/...). Scores are the server's: a player's write may not
// change "_arenaScore" (the arena routes do). Everything else is read-only to players, except the
// whole root and the list of codes, which only the admin reads; "minVersion" and
// "redeemableCodes" are written only with the admin token. A code segment that is not a code
// ([A-Z0-9]{4,20}) is refused to everybody's writes and to players' reads; "redeemedCodes" is the
// server's own (the redeem route), read only by the admin. The admin may do everything else.
class DbRules {
public:
  static constexpr std::string_view ARENA_SERVERS = "arenaServers";
  static constexpr std::string_view DEFENCE_SETUPS = "arenaDefenceSetups";
  static constexpr std::string_view ARENA_RESULTS = "arenaResults";
  static constexpr std::string_view ARENA_WEEKLY_REWARDS = "arenaWeeklyRewards";
  static constexpr std::string_view MIN_VERSION = "minVersion";
  static constexpr std::string_view REDEEMABLE_CODES = "redeemableCodes";
  static constexpr std::string_view REDEEMED_CODES = "redeemedCodes";
  static constexpr std::string_view ARENA_SCORE = "_arenaScore";

  struct Caller {
    std::string uid;  // empty for the admin
    bool admin = false;
  };

  static bool CanRead(const Caller& caller, const DbPath& path);
  // The write at path may touch only what the caller owns; whether it changes a score is the
  // service's check (TouchesScore).
  static bool CanWrite(const Caller& caller, const DbPath& path);
  // A path under "redeemableCodes" whose code segment is not a code.
  static bool IsMalformedCodePath(const DbPath& path);
  // True when a write at path may set or remove a bucket record's score.
  static bool TouchesScore(const DbPath& path);
};

}  // namespace vestrel::server::db
