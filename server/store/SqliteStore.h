#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "server/store/IStore.h"

struct sqlite3;

namespace vestrel::server {

// The store on one SQLite file in write-ahead-log mode with full synchronous commits, so every
// acknowledged write survives a killed process and a power cut. ":memory:" keeps it in memory
// (tests). One connection serialised by a mutex (SQLite writes one transaction at a time anyway),
// and a read-only one for the token checks, which so never wait behind a commit's flush.
class SqliteStore final : public IStore {
public:
  // Opens or creates the database and its tables; throws StoreError when it cannot.
  explicit SqliteStore(const std::string& path);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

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

  // In SqliteDbLeaves.cpp, beside the database tree.
  std::vector<std::pair<std::string, std::string>> DbLeaves() override;
  void ApplyDbLeaves(const std::vector<std::string>& removed,
                     const std::vector<std::pair<std::string, std::string>>& put) override;

private:
  class Statement;
  void Exec(const char* sql);
  std::optional<DbUserRecord> OneDbUser(const char* sql, const std::string& arg);

  sqlite3* _db = nullptr;
  std::mutex _mutex;
  // The token checks' own read-only connection (none for a database in memory).
  sqlite3* _reader = nullptr;
  std::mutex _readerMutex;
};

}  // namespace vestrel::server
