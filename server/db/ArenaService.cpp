/*
 * Serves the arena routes for joining a bucket, reporting a battle and claiming last week's
 * reward. Each handler settles the caller and refuses the admin, then does its reading, deciding
 * and writing inside one atomic step of the tree, so the decision rests on the state it changes.
 * The step leaves its result in local variables captured by reference, and the handler turns them
 * into a reply afterwards. Battle results and payouts are logged under the caller's uid, and a
 * logged entry is what makes a repeated request answer without writing again.
 */
#include "server/db/ArenaService.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "protocol/DbRoutes.h"
#include "server/core/Replies.h"
#include "server/core/Router.h"

namespace vestrel::server::db {

namespace {

using nlohmann::json;

// The id becomes a database key in the log path. The characters and length allowed here are a
// subset of what IsValidKey takes, so an id that passes needs no second check.
bool IsBattleId(const std::string& id) {
  if (id.empty() || id.size() > 64) return false;
  for (const char c : id) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
      return false;
  }
  return true;
}

// The stored score as the transaction handler reads it: the low 32 bits of an integer; none when
// there is none or it is not an integer.
std::optional<int> StoredScore(const json& record) {
  // None means the caller must refuse the battle, not score it from zero.
  if (!record.is_object()) return std::nullopt;
  const auto it = record.find(std::string(DbRules::ARENA_SCORE));
  if (it == record.end() || !it->is_number_integer()) return std::nullopt;
  // JSON keeps unsigned and signed integers apart, so each is read as its own type before the
  // narrowing.
  const auto raw = it->is_number_unsigned() ? static_cast<std::int64_t>(it->get<std::uint64_t>())
                                            : it->get<std::int64_t>();
  // Going through unsigned types keeps exactly the low 32 bits: 4294967297 reads as 1 and
  // 4294967295 as -1.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(raw)));
}

// Adds in 64 bits and clamps to the int range, so a score at the edge stays there instead of
// wrapping: 2147483647 plus 10 is still 2147483647.
int Added(int score, int change) {
  const std::int64_t sum = static_cast<std::int64_t>(score) + change;
  return static_cast<int>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
}

}  // namespace

ArenaService::ArenaService(ServerContext& context, DbService& db, DbTree& tree, Settings settings)
    : _context(context), _db(db), _tree(tree), _settings(std::move(settings)) {}

void ArenaService::Register(Router& router) {
  // The last argument bounds the body; these requests carry only a few short fields.
  router.Add("POST", std::string(protocol::ARENA_JOIN), [this](const HttpRequest& r) { return Join(r); }, 4096);
  router.Add("POST", std::string(protocol::ARENA_RESULT), [this](const HttpRequest& r) { return Result(r); }, 4096);
  router.Add("POST", std::string(protocol::ARENA_WEEKLY_REWARD),
             [this](const HttpRequest& r) { return WeeklyReward(r); }, 1024);
}

// Puts the caller into a bucket of the current week, or reports the bucket it is already in, so a
// repeated join keeps both bucket and score.
HttpResponse ArenaService::Join(const HttpRequest& req) {
  const auto caller = _db.CallerOf(req);
  if (!caller || caller->admin) return Replies::Unauthorized();
  // Parsing without exceptions gives a discarded value for bad JSON, which the object test below
  // refuses.
  const json body = json::parse(req.body, nullptr, false);
  if (!body.is_object() || !body.contains("week") || !body["week"].is_string())
    return Replies::BadRequest("a join names the week");
  const std::string week = body["week"];
  // Only this week of the server's clock takes newcomers.
  if (week != protocol::ArenaWeekKeyAt(_context.clock.Now()))
    return Replies::Error(409, protocol::ARENA_WEEK_OVER, "that is not this week");

  std::string chosen;
  std::size_t count = 0;
  std::string error;
  const bool ok = _tree.Atomically(
      [&](const DbTree& view) -> std::vector<DbTree::Write> {
        const DbPath weekPath{std::string(DbRules::ARENA_SERVERS), week};
        std::vector<std::pair<std::string, int>> buckets;
        for (const auto& [key, players] : view.ChildCounts(weekPath)) {
          // Every bucket is collected with its player count, because the choice below needs the
          // whole list.
          buckets.emplace_back(key, static_cast<int>(players));
          // Already in a bucket of this week: stay there.
          if (chosen.empty() && view.Get({weekPath[0], week, key, caller->uid}).is_object()) {
            // The count already includes the caller here, unlike the count of a newly chosen
            // bucket.
            chosen = key;
            count = players;
          }
        }
        // No writes: the step ends without touching the record or its score.
        if (!chosen.empty()) return {};
        chosen = protocol::ArenaChooseServerName(buckets, _settings.serverPrefix, _settings.maxPlayersPerServer);
        // A bucket name missing from the list is a new, empty one, so its count starts at 0. The
        // caller is added after the loop: a new bucket answers 1, one that held 7 answers 8.
        count = 0;
        for (const auto& [key, players] : buckets) {
          if (key == chosen) count = static_cast<std::size_t>(players);
        }
        ++count;
        // Writing the score creates the record with it, and the bucket too if it is new.
        return {{{weekPath[0], week, chosen, caller->uid, std::string(DbRules::ARENA_SCORE)},
                 json(_settings.startScore)}};
      },
      error);
  if (!ok) return Replies::BadRequest(error);
  return Replies::Json({{"week", week}, {"server", chosen}, {"count", count}});
}

// Scores one battle. The client names the opponent and the outcome; the scores come from the tree,
// and both changes are stored together with the log entry that marks the battle id as used.
HttpResponse ArenaService::Result(const HttpRequest& req) {
  const auto caller = _db.CallerOf(req);
  if (!caller || caller->admin) return Replies::Unauthorized();
  const json body = json::parse(req.body, nullptr, false);
  // Gives nothing when the body is not an object, so the combined test below stops before it looks
  // up "victory" in such a body.
  auto text = [&](const char* key) -> std::optional<std::string> {
    if (!body.is_object() || !body.contains(key) || !body[key].is_string()) return std::nullopt;
    return body[key].get<std::string>();
  };
  const auto battleId = text("battleId");
  const auto opponent = text("opponentUid");
  const auto week = text("week");
  const auto server = text("server");
  if (!battleId || !opponent || !week || !server || !body.contains("victory") || !body["victory"].is_boolean())
    return Replies::BadRequest("a result has battleId, opponentUid, victory, week and server");
  // These strings go straight into paths as single keys, without ParsePath, so they are checked
  // here.
  if (!IsBattleId(*battleId) || !IsValidKey(*opponent) || !IsValidKey(*week) || !IsValidKey(*server))
    return Replies::BadRequest("a battle id is 1 to 64 of A-Z a-z 0-9 - _; the others are database keys");
  // Both changes would otherwise be written to the same score path.
  if (*opponent == caller->uid) return Replies::BadRequest("a battle against oneself is not scored");
  // This comes before the log lookup, so even a repeat of a scored battle answers 409 once the
  // week has turned.
  if (*week != protocol::ArenaWeekKeyAt(_context.clock.Now()))
    return Replies::Error(409, protocol::ARENA_WEEK_OVER, "that week is over; its battles no longer count");
  const bool victory = body["victory"].get<bool>();

  enum class Outcome { Applied, Repeated, NotInBucket, BadScore } outcome = Outcome::Applied;
  json answer;
  std::string error;
  const std::string servers(DbRules::ARENA_SERVERS);
  const std::string score(DbRules::ARENA_SCORE);
  const bool ok = _tree.Atomically(
      [&](const DbTree& view) -> std::vector<DbTree::Write> {
        const DbPath logPath{std::string(DbRules::ARENA_RESULTS), caller->uid, *battleId};
        // Looked up before the records, so a repeat gets its first answer whatever has since
        // happened to the bucket or the scores. The log is kept per caller: the same id sent by
        // another player is a separate entry.
        if (json logged = view.Get(logPath); logged.is_object()) {
          outcome = Outcome::Repeated;
          answer = std::move(logged);
          return {};
        }
        const json mine = view.Get({servers, *week, *server, caller->uid});
        const json theirs = view.Get({servers, *week, *server, *opponent});
        if (!mine.is_object() || !theirs.is_object()) {
          outcome = Outcome::NotInBucket;
          return {};
        }
        // A record without a score counts as holding the start score, while a score of another
        // type gives none and refuses the battle. With a start score of 1000 and a change of 20, a
        // record without a score ends at 1020.
        auto scoreOf = [&](const json& record) -> std::optional<int> {
          const auto it = record.find(score);
          if (it == record.end() || it->is_null()) return _settings.startScore;  // never 0 + the change
          return StoredScore(record);
        };
        const auto myScore = scoreOf(mine);
        const auto theirScore = scoreOf(theirs);
        if (!myScore || !theirScore) {
          outcome = Outcome::BadScore;
          return {};
        }
        const auto changes = protocol::ArenaGetScoreChanges(_settings.rules, *myScore, *theirScore, victory);
        // The bound is applied to each side separately, so the two changes need not mirror each
        // other: with a bound of 30, 45 becomes 30 and -12 stays. It must not be negative, or
        // std::clamp has no valid range.
        const int bound = _settings.rules.maxScoreChange;
        const int mineChange = std::clamp(changes.playerScoreIncrease, -bound, bound);
        const int theirChange = std::clamp(changes.enemyScoreIncrease, -bound, bound);
        // This object is both the log entry and the reply. "applied" is added only after the step,
        // so it is not stored.
        answer = {{"opponentUid", *opponent},
                  {"victory", victory},
                  {"week", *week},
                  {"server", *server},
                  {"playerScoreIncrease", mineChange},
                  {"enemyScoreIncrease", theirChange},
                  {"playerScore", Added(*myScore, mineChange)},
                  {"enemyScore", Added(*theirScore, theirChange)},
                  {"at", _context.clock.Now()}};
        // Both scores and the log entry go in one step; if the entry could be lost on its own, a
        // retry would score the battle twice.
        return {{{servers, *week, *server, caller->uid, score}, json(Added(*myScore, mineChange))},
                {{servers, *week, *server, *opponent, score}, json(Added(*theirScore, theirChange))},
                {logPath, answer}};
      },
      error);
  if (!ok) return Replies::BadRequest(error);
  switch (outcome) {
    case Outcome::NotInBucket:
      return Replies::Error(404, protocol::ARENA_NOT_IN_BUCKET, "both players must be in that bucket");
    case Outcome::BadScore:
      return Replies::Error(409, "BAD_SCORE", "a stored score is not an integer");
    case Outcome::Repeated:
      // The rest of the reply is the logged one, so its scores are those right after the battle
      // and not necessarily the present ones.
      answer["applied"] = false;
      return Replies::Json(answer);
    case Outcome::Applied:
      answer["applied"] = true;
      return Replies::Json(answer);
  }
  return Replies::Json(answer);
}

// The rank is taken from the stored bucket, never from the caller; the payout is logged under
// arenaWeeklyRewards/<uid>/<week> in the same step, so a second device (or a repeated call) gets
// the same answer with "paid":false.
HttpResponse ArenaService::WeeklyReward(const HttpRequest& req) {
  const auto caller = _db.CallerOf(req);
  if (!caller || caller->admin) return Replies::Unauthorized();
  // The week comes from the server's clock and not from the request, so a caller cannot choose
  // which week is paid.
  const std::string week = protocol::ArenaLastWeekKeyAt(_context.clock.Now());
  const std::string servers(DbRules::ARENA_SERVERS);
  enum class Outcome { Paid, Repeated, NotInBucket } outcome = Outcome::NotInBucket;
  json answer;
  std::string error;
  const bool ok = _tree.Atomically(
      [&](const DbTree& view) -> std::vector<DbTree::Write> {
        // Logged under the current key scheme even when the rank is found under the old one, so
        // the two schemes share one payout.
        const DbPath logPath{std::string(DbRules::ARENA_WEEKLY_REWARDS), caller->uid, week};
        if (json logged = view.Get(logPath); logged.is_object()) {
          outcome = Outcome::Repeated;
          answer = std::move(logged);
          return {};
        }
        // The current scheme is tried first; the old key matters only when the caller is ranked in
        // no bucket under the current one.
        for (const std::string& key : {week, protocol::ArenaOldWeekKey(week)}) {
          for (const auto& [bucket, players] : view.ChildCounts({servers, key})) {
            (void)players;
            const json records = view.Get({servers, key, bucket});
            const int rank = protocol::ArenaRankInBucket(records, caller->uid);
            // Rank 0 means the caller is not in this bucket, so the search goes on.
            if (rank == 0) continue;
            const auto band = protocol::ArenaBandOfRank(_settings.bands, rank);
            answer = {{"week", key},
                      {"server", bucket},
                      {"rank", rank},
                      {"jade", band ? band->jadeReward : 0},
                      {"arenaTokens", band ? band->arenaTokenReward : 0},
                      {"at", _context.clock.Now()}};
            outcome = Outcome::Paid;
            // Returning at the first bucket with a rank keeps it to one payout even if the caller
            // has records in several.
            return {{logPath, answer}};
          }
        }
        // Nothing is logged when no rank is found, so a later call searches again.
        return {};
      },
      error);
  if (!ok) return Replies::BadRequest(error);
  switch (outcome) {
    case Outcome::NotInBucket:
      return Replies::Error(404, protocol::ARENA_NOT_IN_BUCKET, "not in a bucket of last week");
    case Outcome::Repeated:
      answer["paid"] = false;
      return Replies::Json(answer);
    case Outcome::Paid:
      answer["paid"] = true;
      return Replies::Json(answer);
  }
  return Replies::Json(answer);
}

}  // namespace vestrel::server::db
