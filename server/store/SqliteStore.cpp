/*
 * Keeps players, tokens, accounts, pending sign-ins, cloud values and database users in one SQLite
 * file. A call locks a mutex, prepares a Statement, binds its values from left to right, steps it
 * and copies the results out before the statement is finalised. Single-statement calls rely on
 * SQLite's automatic commit; those that must change or check several rows together open a
 * transaction with BEGIN IMMEDIATE and roll it back on any exception. Token lookups go to a
 * second, read-only connection with its own mutex when one could be opened, so they don't queue
 * behind writes.
 */
#include "server/store/SqliteStore.h"

#include <string_view>

#include <sqlite3.h>

namespace vestrel::server {

// A prepared statement with bound texts and integers; finalised on every way out.
class SqliteStore::Statement {
public:
  // Compiles just the first statement in sql, so text holding several goes through Exec. If this
  // throws, the destructor doesn't run, but SQLite leaves _stmt null on a failed prepare and
  // nothing leaks.
  Statement(sqlite3* db, const char* sql) : _db(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr) != SQLITE_OK)
      throw StoreError(std::string("store: cannot prepare: ") + sqlite3_errmsg(db));
  }
  ~Statement() { sqlite3_finalize(_stmt); }
  // A copy would finalise the same sqlite3_stmt twice.
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parameters are numbered from 1 and _index starts at 0, so the first Bind fills parameter 1,
  // the next 2. Calls must therefore follow the order of the question marks. SQLITE_TRANSIENT
  // makes SQLite copy the text, so a temporary may be passed.
  Statement& Bind(const std::string& text) {
    sqlite3_bind_text(_stmt, ++_index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
  }
  // Stores raw bytes without copying them: SQLITE_STATIC means the string must stay alive and
  // unchanged until the statement has finished with it.
  Statement& BindBlob(const std::string& bytes) {
    sqlite3_bind_blob(_stmt, ++_index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
    return *this;
  }
  Statement& Bind(std::int64_t value) {
    sqlite3_bind_int64(_stmt, ++_index, value);
    return *this;
  }
  // True when a row came back; false when done. A constraint failure reads as `constraint`.
  bool Step() {
    const int rc = sqlite3_step(_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The low byte is the primary result code, so a detailed code also matches: a unique
    // violation, 2067, masks to 19, which is SQLITE_CONSTRAINT. The false returned here looks the
    // same as a normal finish, so a caller that cares about duplicates has to look at the flag
    // afterwards.
    if ((rc & 0xFF) == SQLITE_CONSTRAINT) {
      constraint = true;
      return false;
    }
    throw StoreError(std::string("store: ") + sqlite3_errmsg(_db));
  }
  // Columns count from 0, unlike parameters. Valid only after Step returned true, and copied
  // because SQLite's pointer dies at the next step. NULL and zero-length values both give a null
  // pointer and so read as an empty string.
  std::string Text(int col) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_blob(_stmt, col));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(_stmt, col))) : std::string();
  }
  std::int64_t Int(int col) const { return sqlite3_column_int64(_stmt, col); }
  // Counts the rows of the connection's latest finished write, whichever statement made it, so
  // read it before another write runs.
  int Changes() const { return sqlite3_changes(_db); }

  bool constraint = false;

private:
  sqlite3* _db;
  sqlite3_stmt* _stmt = nullptr;
  int _index = 0;
};

SqliteStore::SqliteStore(const std::string& path) {
  // NOMUTEX turns off SQLite's own locking of the connection; the mutexes taken in the methods
  // below are what keep two threads from using it at once.
  if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails. The message belongs to that
    // handle, so it is copied before the close.
    std::string why = _db ? sqlite3_errmsg(_db) : "out of memory";
    sqlite3_close(_db);
    throw StoreError("store: cannot open " + path + ": " + why);
  }
  // Waits up to 5000 ms for a lock held by another connection before the call fails as busy, which
  // Exec and Step turn into a StoreError.
  sqlite3_busy_timeout(_db, 5000);
  try {
    Exec("PRAGMA journal_mode=WAL");
    // FULL: the log is flushed at every commit, so an acknowledged write survives a power cut too.
    Exec("PRAGMA synchronous=FULL");
    Exec("PRAGMA foreign_keys=ON");
    // Runs at each start and leaves existing tables as they are, so a column added to this text
    // won't appear in a database that already has the table. linked_account may be NULL in many
    // rows, since UNIQUE doesn't treat NULLs as equal.
    Exec(R"(CREATE TABLE IF NOT EXISTS players(
              player_id TEXT PRIMARY KEY, linked_account TEXT UNIQUE, created INTEGER NOT NULL);
            CREATE TABLE IF NOT EXISTS tokens(
              hash TEXT PRIMARY KEY, kind INTEGER NOT NULL, subject TEXT NOT NULL, expires INTEGER NOT NULL);
            CREATE INDEX IF NOT EXISTS tokens_subject ON tokens(subject);
            CREATE TABLE IF NOT EXISTS accounts(
              account_id TEXT PRIMARY KEY, username TEXT UNIQUE NOT NULL, password_hash TEXT NOT NULL);
            CREATE TABLE IF NOT EXISTS pending_signins(
              state_hash TEXT PRIMARY KEY, account_id TEXT NOT NULL, expires INTEGER NOT NULL);
            CREATE TABLE IF NOT EXISTS cloud_kv(
              player_id TEXT NOT NULL, key TEXT NOT NULL, value BLOB NOT NULL, updated INTEGER NOT NULL,
              PRIMARY KEY(player_id, key));
            CREATE TABLE IF NOT EXISTS db_users(
              uid TEXT PRIMARY KEY, email TEXT UNIQUE NOT NULL, password_hash TEXT NOT NULL,
              display_name TEXT NOT NULL, player_id TEXT NOT NULL, seq INTEGER NOT NULL);
            CREATE INDEX IF NOT EXISTS db_users_player ON db_users(player_id);
            CREATE TABLE IF NOT EXISTS db_leaf(path TEXT PRIMARY KEY, value TEXT NOT NULL);)");
  } catch (...) {
    // The destructor isn't run for an object whose constructor throws, so the handle is closed
    // here.
    sqlite3_close(_db);
    throw;
  }
  // Token checks (one for every request) read on a connection of their own: in write-ahead-log
  // mode a reader sees every committed write and never waits for a writer's flush. A database in
  // memory is one connection's alone, so there the writer's connection reads too.
  if (path != ":memory:" && !path.empty() &&
      sqlite3_open_v2(path.c_str(), &_reader, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(_reader, 5000);
  } else if (_reader != nullptr) {
    // A failed open can still leave a handle. Clearing it after the close makes FindToken fall
    // back to the writer's connection.
    sqlite3_close(_reader);
    _reader = nullptr;
  }
}

SqliteStore::~SqliteStore() {
  // Goes first so that this store has no other connection on the log when the checkpoint tries to
  // truncate it.
  if (_reader != nullptr) sqlite3_close(_reader);
  // Folds the log back into the main file so a stopped server leaves one self-contained file.
  sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  sqlite3_close(_db);
}

void SqliteStore::Exec(const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(_db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    // The message is allocated by SQLite: copied first, then freed, before the throw.
    std::string why = err ? err : "unknown";
    sqlite3_free(err);
    throw StoreError("store: " + why);
  }
}

void SqliteStore::CreatePlayer(const std::string& playerId, std::int64_t now) {
  std::lock_guard lock(_mutex);
  // linked_account is left out and so stays NULL; an empty string would collide with the next
  // unlinked player under UNIQUE.
  Statement s(_db, "INSERT INTO players(player_id, created) VALUES(?, ?)");
  s.Bind(playerId).Bind(now).Step();
  if (s.constraint) throw StoreError("store: player id taken");
}

void SqliteStore::CreatePlayerWithTokens(const std::string& playerId, std::int64_t now, const std::vector<NewToken>& tokens) {
  std::lock_guard lock(_mutex);
  // Outside the try: if BEGIN itself fails there is no transaction to roll back. IMMEDIATE takes
  // the write lock now rather than at the first write.
  Exec("BEGIN IMMEDIATE");
  try {
    Statement player(_db, "INSERT INTO players(player_id, created) VALUES(?, ?)");
    player.Bind(playerId).Bind(now).Step();
    // Leaves through the catch below, so a taken id stores none of the tokens.
    if (player.constraint) throw StoreError("store: player id taken");
    for (const auto& t : tokens) {
      Statement token(_db, "INSERT OR REPLACE INTO tokens(hash, kind, subject, expires) VALUES(?, ?, ?, ?)");
      // The subject is the new player's id for each token. A hash already in the table is
      // overwritten.
      token.Bind(t.hash).Bind(static_cast<std::int64_t>(t.kind)).Bind(playerId).Bind(t.expiresAt).Step();
    }
    Exec("COMMIT");
  } catch (...) {
    // Called directly rather than through Exec, so a failing rollback can't replace the exception
    // being passed on. The statements of the try block are already finalised by now.
    sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

bool SqliteStore::PlayerExists(const std::string& playerId) {
  std::lock_guard lock(_mutex);
  Statement s(_db, "SELECT 1 FROM players WHERE player_id = ?");
  return s.Bind(playerId).Step();
}

std::string SqliteStore::LinkedAccount(const std::string& playerId) {
  std::lock_guard lock(_mutex);
  // An unlinked player and an unknown one both give an empty string; PlayerExists tells them
  // apart.
  Statement s(_db, "SELECT IFNULL(linked_account, '') FROM players WHERE player_id = ?");
  return s.Bind(playerId).Step() ? s.Text(0) : std::string();
}

std::optional<std::string> SqliteStore::PlayerOfAccount(const std::string& accountId) {
  std::lock_guard lock(_mutex);
  Statement s(_db, "SELECT player_id FROM players WHERE linked_account = ?");
  if (!s.Bind(accountId).Step()) return std::nullopt;
  return s.Text(0);
}

LinkResult SqliteStore::Link(const std::string& playerId, const std::string& accountId) {
  std::lock_guard lock(_mutex);
  // The write lock is held from before the lookups until COMMIT, so no other connection can link
  // the account or the player between the check and the update.
  Exec("BEGIN IMMEDIATE");
  try {
    LinkResult result;
    Statement owner(_db, "SELECT player_id FROM players WHERE linked_account = ?");
    Statement player(_db, "SELECT IFNULL(linked_account, '') FROM players WHERE player_id = ?");
    // The account's owner is checked first. With account A on player p1, linking p1 to A gives
    // AlreadyThisPlayer and p2 to A gives AccountTaken, even if p2 doesn't exist. Linking p1 to a
    // free account B gives PlayerTaken: a link is never overwritten here.
    if (owner.Bind(accountId).Step()) {
      result = owner.Text(0) == playerId ? LinkResult::AlreadyThisPlayer : LinkResult::AccountTaken;
    } else if (!player.Bind(playerId).Step()) {
      result = LinkResult::NoSuchPlayer;
    } else if (!player.Text(0).empty()) {
      result = LinkResult::PlayerTaken;
    } else {
      Statement set(_db, "UPDATE players SET linked_account = ? WHERE player_id = ?");
      set.Bind(accountId).Bind(playerId).Step();
      result = LinkResult::Linked;
    }
    Exec("COMMIT");
    return result;
  } catch (...) {
    sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

void SqliteStore::PutToken(const std::string& hash, TokenKind kind, const std::string& subject, std::int64_t expiresAt) {
  std::lock_guard lock(_mutex);
  Statement s(_db, "INSERT OR REPLACE INTO tokens(hash, kind, subject, expires) VALUES(?, ?, ?, ?)");
  s.Bind(hash).Bind(static_cast<std::int64_t>(kind)).Bind(subject).Bind(expiresAt).Step();
}

std::optional<std::string> SqliteStore::FindToken(const std::string& hash, TokenKind kind, std::int64_t now) {
  // The mutex must match the connection chosen on the next line. _reader is set in the constructor
  // and stays the same until destruction, so it can be tested before locking.
  std::unique_lock lock(_reader != nullptr ? _readerMutex : _mutex);
  Statement s(_reader != nullptr ? _reader : _db,
              "SELECT subject FROM tokens WHERE hash = ? AND kind = ? AND (expires = 0 OR expires > ?)");
  // An expiry of 0 means the token doesn't expire. Otherwise it must lie after now: one expiring
  // at 100 is found at 99 and not at 100. A hash stored under another kind counts as not found.
  if (!s.Bind(hash).Bind(static_cast<std::int64_t>(kind)).Bind(now).Step()) return std::nullopt;
  return s.Text(0);
}

void SqliteStore::DeleteToken(const std::string& hash) {
  std::lock_guard lock(_mutex);
  Statement s(_db, "DELETE FROM tokens WHERE hash = ?");
  s.Bind(hash).Step();
}

bool SqliteStore::CreateAccount(const AccountRecord& account) {
  std::lock_guard lock(_mutex);
  Statement s(_db, "INSERT INTO accounts(account_id, username, password_hash) VALUES(?, ?, ?)");
  s.Bind(account.accountId).Bind(account.username).Bind(account.passwordHash).Step();
  // False when the account id or the username is already in use; other failures throw from Step.
  return !s.constraint;
}

std::optional<AccountRecord> SqliteStore::FindAccountByName(const std::string& username) {
  std::lock_guard lock(_mutex);
  Statement s(_db, "SELECT account_id, username, password_hash FROM accounts WHERE username = ?");
  if (!s.Bind(username).Step()) return std::nullopt;
  return AccountRecord{s.Text(0), s.Text(1), s.Text(2)};
}

void SqliteStore::PutPendingSignIn(const std::string& stateHash, const std::string& accountId, std::int64_t expiresAt) {
  std::lock_guard lock(_mutex);
  Statement s(_db, "INSERT OR REPLACE INTO pending_signins(state_hash, account_id, expires) VALUES(?, ?, ?)");
  s.Bind(stateHash).Bind(accountId).Bind(expiresAt).Step();
}

std::optional<std::string> SqliteStore::TakePendingSignIn(const std::string& stateHash, std::int64_t now) {
  std::lock_guard lock(_mutex);
  // Reads and deletes in one statement, so a state can be taken only once, and an expired one is
  // removed too.
  Statement s(_db, "DELETE FROM pending_signins WHERE state_hash = ? RETURNING account_id, expires");
  if (!s.Bind(stateHash).Step()) return std::nullopt;
  std::string account = s.Text(0);
  // Expiry at exactly now counts as expired, as in FindToken, but 0 has no special meaning here.
  const bool expired = s.Int(1) <= now;
  // Steps on until the statement is done, so that the delete completes and commits before the
  // result is returned. The account was copied above because a further step invalidates the row.
  while (s.Step()) {
  }
  if (expired) return std::nullopt;
  return account;
}

void SqliteStore::PutCloudValue(const std::string& playerId, const std::string& key, const std::string& value,
                                std::int64_t now) {
  std::lock_guard lock(_mutex);
  Statement s(_db,
              "INSERT INTO cloud_kv(player_id, key, value, updated) VALUES(?, ?, ?, ?) "
              "ON CONFLICT(player_id, key) DO UPDATE SET value = excluded.value, updated = excluded.updated");
  // The value is bound as a blob without a copy; the caller's string outlives the statement. An
  // existing key gets both the new value and the new time.
  s.Bind(playerId).Bind(key).BindBlob(value).Bind(now).Step();
}

std::optional<std::string> SqliteStore::GetCloudValue(const std::string& playerId, const std::string& key) {
  std::lock_guard lock(_mutex);
  Statement s(_db, "SELECT value FROM cloud_kv WHERE player_id = ? AND key = ?");
  if (!s.Bind(playerId).Bind(key).Step()) return std::nullopt;
  // A stored empty value comes back as an empty string, while a missing key gives nullopt.
  return s.Text(0);
}

bool SqliteStore::DeleteCloudValue(const std::string& playerId, const std::string& key) {
  std::lock_guard lock(_mutex);
  Statement s(_db, "DELETE FROM cloud_kv WHERE player_id = ? AND key = ?");
  s.Bind(playerId).Bind(key).Step();
  return s.Changes() > 0;
}

std::vector<std::string> SqliteStore::CloudKeys(const std::string& playerId) {
  std::lock_guard lock(_mutex);
  Statement s(_db, "SELECT key FROM cloud_kv WHERE player_id = ? ORDER BY key");
  s.Bind(playerId);
  std::vector<std::string> keys;
  while (s.Step()) keys.push_back(s.Text(0));
  return keys;
}

bool SqliteStore::CreateDbUser(const DbUserRecord& user) {
  std::lock_guard lock(_mutex);
  Statement s(_db,
              "INSERT INTO db_users(uid, email, password_hash, display_name, player_id, seq) "
              "VALUES(?, ?, ?, ?, ?, (SELECT IFNULL(MAX(seq), 0) + 1 FROM db_users))");
  // The new seq is one above the highest present, starting at 1 in an empty table: with 1 and 3
  // left, the next is 4. DbUsersOfPlayer sorts by it to list users in order of creation.
  s.Bind(user.uid).Bind(user.email).Bind(user.passwordHash).Bind(user.displayName).Bind(user.playerId).Step();
  return !s.constraint;
}

// Takes the lock itself. The sql needs one parameter and must select its five columns in the field
// order of DbUserRecord, since they are read by position.
std::optional<DbUserRecord> SqliteStore::OneDbUser(const char* sql, const std::string& arg) {
  std::lock_guard lock(_mutex);
  Statement s(_db, sql);
  if (!s.Bind(arg).Step()) return std::nullopt;
  return DbUserRecord{s.Text(0), s.Text(1), s.Text(2), s.Text(3), s.Text(4)};
}

std::optional<DbUserRecord> SqliteStore::FindDbUserByEmail(const std::string& email) {
  return OneDbUser("SELECT uid, email, password_hash, display_name, player_id FROM db_users WHERE email = ?", email);
}

std::optional<DbUserRecord> SqliteStore::FindDbUser(const std::string& uid) {
  return OneDbUser("SELECT uid, email, password_hash, display_name, player_id FROM db_users WHERE uid = ?", uid);
}

std::vector<DbUserRecord> SqliteStore::DbUsersOfPlayer(const std::string& playerId) {
  std::lock_guard lock(_mutex);
  Statement s(_db,
              "SELECT uid, email, password_hash, display_name, player_id FROM db_users WHERE player_id = ? "
              "ORDER BY seq");
  s.Bind(playerId);
  std::vector<DbUserRecord> users;
  while (s.Step()) users.push_back({s.Text(0), s.Text(1), s.Text(2), s.Text(3), s.Text(4)});
  return users;
}

bool SqliteStore::SetDbUserDisplayName(const std::string& uid, const std::string& displayName) {
  std::lock_guard lock(_mutex);
  Statement s(_db, "UPDATE db_users SET display_name = ? WHERE uid = ?");
  s.Bind(displayName).Bind(uid).Step();
  return s.Changes() > 0;
}

bool SqliteStore::DeleteDbUser(const std::string& uid) {
  std::lock_guard lock(_mutex);
  Exec("BEGIN IMMEDIATE");
  try {
    Statement tokens(_db, "DELETE FROM tokens WHERE subject = ? AND kind = ?");
    // Limited to DatabaseId tokens, so a token of another kind with the same subject stays.
    tokens.Bind(uid).Bind(static_cast<std::int64_t>(TokenKind::DatabaseId)).Step();
    Statement user(_db, "DELETE FROM db_users WHERE uid = ?");
    user.Bind(uid).Step();
    const bool existed = user.Changes() > 0;
    Exec("COMMIT");
    return existed;
  } catch (...) {
    sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

bool SqliteStore::DeletePlayer(const std::string& playerId) {
  std::lock_guard lock(_mutex);
  Exec("BEGIN IMMEDIATE");
  try {
    // Must run before the users are deleted: the subquery finds their uids through db_users. The
    // tables declare no foreign keys, so each dependent row has to be deleted explicitly.
    Statement userTokens(_db, "DELETE FROM tokens WHERE kind = ? AND subject IN (SELECT uid FROM db_users WHERE player_id = ?)");
    userTokens.Bind(static_cast<std::int64_t>(TokenKind::DatabaseId)).Bind(playerId).Step();
    Statement users(_db, "DELETE FROM db_users WHERE player_id = ?");
    users.Bind(playerId).Step();
    Statement tokens(_db, "DELETE FROM tokens WHERE subject = ? AND kind IN (?, ?)");
    tokens.Bind(playerId).Bind(static_cast<std::int64_t>(TokenKind::Session)).Bind(static_cast<std::int64_t>(TokenKind::Access)).Step();
    Statement cloud(_db, "DELETE FROM cloud_kv WHERE player_id = ?");
    cloud.Bind(playerId).Step();
    // The link to an account is a column of this row and goes with it. The accounts row itself
    // stays and can be linked to another player.
    Statement player(_db, "DELETE FROM players WHERE player_id = ?");
    player.Bind(playerId).Step();
    // Reports on the players row alone: leftover rows of an unknown player are still deleted, yet
    // the result is false.
    const bool existed = player.Changes() > 0;
    Exec("COMMIT");
    return existed;
  } catch (...) {
    sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

}  // namespace vestrel::server
