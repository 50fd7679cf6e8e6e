#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vestrel::server {

// Raised by a store that cannot do its work (disk full, database gone). The request that met it
// answers 500; nothing it asked for is acknowledged.
class StoreError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

enum class TokenKind : std::uint8_t {
  Session = 1,        // a guest's long-lived sign-in token (subject: player id)
  Access = 2,         // the bearer token of one platform sign-in (subject: player id)
  AccountAccess = 3,  // a player account's access token from the sign-in page (subject: account id)
  DatabaseId = 4,     // the bearer token of a hosted-database user (subject: uid)
};

struct AccountRecord {
  std::string accountId;
  std::string username;
  std::string passwordHash;  // argon2id text
};

struct DbUserRecord {
  std::string uid;
  std::string email;
  std::string passwordHash;  // argon2id text
  std::string displayName;
  std::string playerId;  // the platform player the user was created for
};

enum class LinkResult : std::uint8_t { Linked, AlreadyThisPlayer, AccountTaken, PlayerTaken, NoSuchPlayer };

// The server's durable state. Every implementation keeps these rules, which the routes rely on:
// - Thread-safe: any thread may call any operation at any time.
// - A call that changes something returns only once the change is durable (committed and on
//   disk); a crash after the return never loses it. A call that throws changed nothing.
// - Each call is atomic on its own; no call sees half of another.
// - Times are seconds since the epoch on the server's clock; an expired token is never found.
// - Tokens are kept only by their hash (the caller hashes; the store never sees a token).
// - Ids, names and keys are compared byte for byte.
class IStore {
public:
  virtual ~IStore() = default;

  // Players. A new player has no linked account.
  virtual void CreatePlayer(const std::string& playerId, std::int64_t now) = 0;
  // A new player and its first tokens in one durable step (a new guest's sign-in).
  struct NewToken {
    std::string hash;
    TokenKind kind;
    std::int64_t expiresAt;
  };
  virtual void CreatePlayerWithTokens(const std::string& playerId, std::int64_t now, const std::vector<NewToken>& tokens) = 0;
  virtual bool PlayerExists(const std::string& playerId) = 0;
  // The account linked to the player; empty when none (also for an unknown player).
  virtual std::string LinkedAccount(const std::string& playerId) = 0;
  // The player an account is linked to; none when it is linked to nobody.
  virtual std::optional<std::string> PlayerOfAccount(const std::string& accountId) = 0;
  // Links the account to the player unless either is linked to another already.
  virtual LinkResult Link(const std::string& playerId, const std::string& accountId) = 0;

  // Tokens: stored by hash, with a kind, a subject and an expiry (0: never).
  virtual void PutToken(const std::string& hash, TokenKind kind, const std::string& subject, std::int64_t expiresAt) = 0;
  virtual std::optional<std::string> FindToken(const std::string& hash, TokenKind kind, std::int64_t now) = 0;
  virtual void DeleteToken(const std::string& hash) = 0;

  // Player accounts of the sign-in page. Create gives false when the name is taken.
  virtual bool CreateAccount(const AccountRecord& account) = 0;
  virtual std::optional<AccountRecord> FindAccountByName(const std::string& username) = 0;

  // A finished sign-in page waiting for the game's poll, by the hash of the page's state nonce.
  // Take removes and returns it in one step, so a state gives out its token once.
  virtual void PutPendingSignIn(const std::string& stateHash, const std::string& accountId, std::int64_t expiresAt) = 0;
  virtual std::optional<std::string> TakePendingSignIn(const std::string& stateHash, std::int64_t now) = 0;

  // The cloud key-value store of each player; values are stored as given.
  virtual void PutCloudValue(const std::string& playerId, const std::string& key, const std::string& value,
                             std::int64_t now) = 0;
  virtual std::optional<std::string> GetCloudValue(const std::string& playerId, const std::string& key) = 0;
  // True when the key existed.
  virtual bool DeleteCloudValue(const std::string& playerId, const std::string& key) = 0;
  virtual std::vector<std::string> CloudKeys(const std::string& playerId) = 0;

  // Hosted-database users. Create gives false when the e-mail is taken.
  virtual bool CreateDbUser(const DbUserRecord& user) = 0;
  virtual std::optional<DbUserRecord> FindDbUserByEmail(const std::string& email) = 0;
  virtual std::optional<DbUserRecord> FindDbUser(const std::string& uid) = 0;
  // The player's users, oldest first.
  virtual std::vector<DbUserRecord> DbUsersOfPlayer(const std::string& playerId) = 0;
  virtual bool SetDbUserDisplayName(const std::string& uid, const std::string& displayName) = 0;
  // Removes the user and its tokens; true when it existed.
  virtual bool DeleteDbUser(const std::string& uid) = 0;

  // Removes the player in one step: its tokens, cloud values, database users with their tokens,
  // and the player itself with its link (the linked account is free again). True when the
  // player existed; a second call changes nothing.
  virtual bool DeletePlayer(const std::string& playerId) = 0;

  // The realtime database's tree as leaf rows: path ("a/b/c") and the leaf's JSON text.
  virtual std::vector<std::pair<std::string, std::string>> DbLeaves() = 0;
  // Removes the rows at these paths and puts these, all in one transaction. Rows only: the tree's
  // own writes go through CommitDbChange, which logs them for the other instances.
  virtual void ApplyDbLeaves(const std::vector<std::string>& removed,
                             const std::vector<std::pair<std::string, std::string>>& put) = 0;

  // The tree's change log, through which instances sharing one store keep their trees equal. Each
  // committed write of the tree is one numbered change (1, 2, ... without gaps, in commit order),
  // written in the same transaction as its rows; the log keeps the newest DB_LOG_KEPT changes.
  struct DbChange {
    std::uint64_t seq = 0;
    std::string text;  // the writes, as the tree wrote them
  };
  struct DbLog {
    std::uint64_t head = 0;          // the newest change's number (0: none yet)
    std::vector<DbChange> changes;   // after the number asked for, oldest first
    // The whole tree at head, given instead when the log no longer reaches back to the number
    // asked for (or for a snapshot).
    std::optional<std::vector<std::pair<std::string, std::string>>> leaves;
  };
  struct DbRows {
    std::vector<std::string> removed;
    std::vector<std::pair<std::string, std::string>> put;
    std::string change;  // empty: nothing to write
    // The paths the change writes ("a/b", "" for the whole tree), kept with it in the log so that
    // a write planned ahead can be checked against it.
    std::vector<std::string> paths;
  };
  static constexpr std::uint64_t DB_LOG_KEPT = 10000;

  // True when other instances may write the same tree (the log is kept and must be read).
  virtual bool SharesDbTree() const { return false; }
  // The whole tree with the number of the change it stands at, read in one snapshot.
  virtual DbLog DbSnapshot() {
    DbLog log;
    log.leaves = DbLeaves();
    return log;
  }
  // The changes after seq (or the whole tree, when the log does not reach back to it).
  virtual DbLog DbChangesSince(std::uint64_t seq) {
    DbLog log;
    log.head = seq;
    return log;
  }
  // One write of the tree, alone among all instances: plan is told what the others committed
  // after known and gives the rows and the change, which are committed together. Gives the
  // number of the change written (the head when plan wrote nothing). plan may be run again when
  // the transaction has to be.
  virtual std::uint64_t CommitDbChange(std::uint64_t known, const std::function<DbRows(const DbLog& missed)>& plan) {
    DbLog none;
    none.head = known;
    DbRows rows = plan(none);
    if (rows.change.empty()) return known;
    ApplyDbLeaves(rows.removed, rows.put);
    return known + 1;
  }
  // A write planned on the tree at known, before the lock: committed in one step, alone among all
  // instances, when no change after known writes a path at, above or below one of touched (every
  // path the plan read or wrote). Gives the number of its change, with missed holding the changes
  // after known, to be taken before it; none, with nothing written, when one of them does (or
  // when the log does not reach back to known): the caller then plans under the lock
  // (CommitDbChange).
  virtual std::optional<std::uint64_t> CommitPlannedDbChange(std::uint64_t known, const DbRows& rows,
                                                             const std::vector<std::string>& touched, DbLog& missed) {
    (void)touched;
    missed = DbLog{};
    missed.head = known;
    if (rows.change.empty()) return known;
    ApplyDbLeaves(rows.removed, rows.put);
    return known + 1;
  }
  // Calls changed(seq) from a thread of its own whenever another instance may have committed a
  // change (seq 0: a periodic or reconnected look, the number unknown), until the handle goes.
  class DbWatch {
  public:
    virtual ~DbWatch() = default;
  };
  virtual std::unique_ptr<DbWatch> WatchDbChanges(std::function<void(std::uint64_t seq)> changed) {
    (void)changed;
    return nullptr;
  }
};

}  // namespace vestrel::server
