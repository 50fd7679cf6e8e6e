#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/store/IStore.h"

namespace vestrel::server {

// The store on a PostgreSQL server, for several server instances sharing one database. Same rules
// as every store (IStore): each call atomic and durable when it returns (commits wait for the log
// flush), one call never sees half of another. Calls share a small pool of connections; a call
// whose connection broke (the database restarted) fails with StoreError, and the connection is
// opened again for the next call. Transactions that lose a serialisation conflict to another
// instance are run again.
class PgStore final : public IStore {
public:
  // conninfo: libpq's "key=value ..." text or a postgresql:// URI. Opens one connection, then
  // creates or brings the schema up to date; throws StoreError when the database cannot be reached.
  explicit PgStore(const std::string& conninfo, int poolSize = 16);
  ~PgStore() override;
  PgStore(const PgStore&) = delete;
  PgStore& operator=(const PgStore&) = delete;

  // The schema version this server brings the database to at start.
  static constexpr int SCHEMA_VERSION = 3;

  void CreatePlayer(const std::string& playerId, std::int64_t now) override;
  void CreatePlayerWithTokens(const std::string& playerId, std::int64_t now, const std::vector<NewToken>& tokens) override;
  bool PlayerExists(const std::string& playerId) override;
  std::string LinkedAccount(const std::string& playerId) override;
  std::optional<std::string> PlayerOfAccount(const std::string& accountId) override;
  LinkResult Link(const std::string& playerId, const std::string& accountId) override;

  void PutToken(const std::string& hash, TokenKind kind, const std::string& subject, std::int64_t expiresAt) override;
  std::optional<std::string> FindToken(const std::string& hash, TokenKind kind, std::int64_t now) override;
  void DeleteToken(const std::string& hash) override;

  bool CreateAccount(const AccountRecord& account) override;
  std::optional<AccountRecord> FindAccountByName(const std::string& username) override;

  void PutPendingSignIn(const std::string& stateHash, const std::string& accountId, std::int64_t expiresAt) override;
  std::optional<std::string> TakePendingSignIn(const std::string& stateHash, std::int64_t now) override;

  void PutCloudValue(const std::string& playerId, const std::string& key, const std::string& value,
                     std::int64_t now) override;
  std::optional<std::string> GetCloudValue(const std::string& playerId, const std::string& key) override;
  bool DeleteCloudValue(const std::string& playerId, const std::string& key) override;
  std::vector<std::string> CloudKeys(const std::string& playerId) override;

  bool CreateDbUser(const DbUserRecord& user) override;
  std::optional<DbUserRecord> FindDbUserByEmail(const std::string& email) override;
  std::optional<DbUserRecord> FindDbUser(const std::string& uid) override;
  std::vector<DbUserRecord> DbUsersOfPlayer(const std::string& playerId) override;
  bool SetDbUserDisplayName(const std::string& uid, const std::string& displayName) override;
  bool DeleteDbUser(const std::string& uid) override;
  bool DeletePlayer(const std::string& playerId) override;

  std::vector<std::pair<std::string, std::string>> DbLeaves() override;
  void ApplyDbLeaves(const std::vector<std::string>& removed,
                     const std::vector<std::pair<std::string, std::string>>& put) override;

  bool SharesDbTree() const override { return true; }
  DbLog DbSnapshot() override;
  DbLog DbChangesSince(std::uint64_t seq) override;
  std::uint64_t CommitDbChange(std::uint64_t known, const std::function<DbRows(const DbLog& missed)>& plan) override;
  // The check, the change and the commit in one round trip: the head's lock is held only while
  // the database runs it and flushes its log, never across a round trip to this process.
  std::optional<std::uint64_t> CommitPlannedDbChange(std::uint64_t known, const DbRows& rows,
                                                     const std::vector<std::string>& touched, DbLog& missed) override;
  // LISTENs on a connection of its own; PostgreSQL sends a notification only once its
  // transaction has committed, and in commit order.
  std::unique_ptr<DbWatch> WatchDbChanges(std::function<void(std::uint64_t seq)> changed) override;

  class Connection;
  class Lease;
  class Watch;

private:
  // Runs fn on a pooled connection; with transaction, inside one serialisable transaction that is
  // run again when it loses a conflict.
  template <class Fn>
  auto With(bool transaction, Fn&& fn);
  Lease Acquire();
  void Release(std::unique_ptr<Connection> connection);
  void Migrate(Connection& connection);
  static DbLog ReadLog(Connection& c, std::uint64_t seq);

  std::string _conninfo;
  std::mutex _mutex;
  std::condition_variable _available;
  std::vector<std::unique_ptr<Connection>> _idle;
  int _open = 0;
  int _poolSize;
};

}  // namespace vestrel::server
