#include "server/store/PgStore.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <initializer_list>
#include <map>
#include <string_view>
#include <thread>

#include <libpq-fe.h>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

namespace vestrel::server {

namespace {

// Lost a serialisation conflict or a deadlock to another transaction: run it again.
struct RetryTransaction {};

constexpr int MAX_TRANSACTION_RUNS = 20;

// Each step brings the schema from the version before it to its own. Appended to, never edited:
// a database of any earlier version is brought up to date by the steps after its version.
constexpr std::array<const char*, PgStore::SCHEMA_VERSION> MIGRATIONS{{
    R"(CREATE TABLE players(
         player_id TEXT PRIMARY KEY, linked_account TEXT UNIQUE, created BIGINT NOT NULL);
       CREATE TABLE tokens(
         hash TEXT PRIMARY KEY, kind INTEGER NOT NULL, subject TEXT NOT NULL, expires BIGINT NOT NULL);
       CREATE INDEX tokens_subject ON tokens(subject);
       CREATE TABLE accounts(
         account_id TEXT PRIMARY KEY, username TEXT UNIQUE NOT NULL, password_hash TEXT NOT NULL);
       CREATE TABLE pending_signins(
         state_hash TEXT PRIMARY KEY, account_id TEXT NOT NULL, expires BIGINT NOT NULL);
       CREATE TABLE cloud_kv(
         player_id TEXT NOT NULL, key TEXT NOT NULL, value BYTEA NOT NULL, updated BIGINT NOT NULL,
         PRIMARY KEY(player_id, key));
       CREATE TABLE db_users(
         uid TEXT PRIMARY KEY, email TEXT UNIQUE NOT NULL, password_hash TEXT NOT NULL,
         display_name TEXT NOT NULL, player_id TEXT NOT NULL, seq BIGSERIAL NOT NULL);
       CREATE INDEX db_users_player ON db_users(player_id);
       CREATE TABLE db_leaf(path TEXT PRIMARY KEY, value TEXT NOT NULL);)",
    // The tree's change log: db_head's one row is both the newest change's number and the lock
    // that puts the instances' writes of the tree in one order.
    R"(CREATE TABLE db_head(seq BIGINT NOT NULL);
       INSERT INTO db_head(seq) VALUES(0);
       CREATE TABLE db_change(seq BIGINT PRIMARY KEY, change TEXT NOT NULL);)",
    // The paths each change writes (a JSON list), against which a write planned ahead is checked;
    // NULL in the rows of older servers, which such a write counts as touching everything.
    R"(ALTER TABLE db_change ADD COLUMN paths TEXT;)",
}};

// The channel on which a commit of the tree wakes the other instances (the payload: its number).
constexpr const char* DB_CHANNEL = "vestrel_db";

// One query parameter: text, or bytes sent as they are.
struct Param {
  Param(std::string_view text) : value(text) {}  // NOLINT: a plain text parameter
  Param(const std::string& text) : value(text) {}  // NOLINT
  Param(const char* text) : value(text) {}  // NOLINT
  static Param Int(std::int64_t number) {
    Param p{std::string_view()};
    p.owned = std::to_string(number);
    p.value = p.owned;
    return p;
  }
  static Param Bytes(std::string_view bytes) {
    Param p{bytes};
    p.binary = true;
    return p;
  }
  Param(const Param& other) : owned(other.owned), value(other.value), binary(other.binary) {
    if (!owned.empty()) value = owned;
  }
  std::string owned;
  std::string_view value;
  bool binary = false;
};

}  // namespace

// A query's answer; cleared on every way out.
class PgResult {
public:
  explicit PgResult(PGresult* result) : _result(result) {}
  ~PgResult() { PQclear(_result); }
  PgResult(const PgResult&) = delete;
  PgResult& operator=(const PgResult&) = delete;
  PgResult(PgResult&& other) noexcept : uniqueViolation(other.uniqueViolation), _result(other._result) {
    other._result = nullptr;
  }

  int Rows() const { return PQntuples(_result); }
  std::string Text(int row, int col) const {
    return std::string(PQgetvalue(_result, row, col), static_cast<std::size_t>(PQgetlength(_result, row, col)));
  }
  bool IsNull(int row, int col) const { return PQgetisnull(_result, row, col) != 0; }
  std::int64_t Int(int row, int col) const {
    std::int64_t value = 0;
    const char* text = PQgetvalue(_result, row, col);
    std::from_chars(text, text + PQgetlength(_result, row, col), value);
    return value;
  }
  int Affected() const {
    const char* n = PQcmdTuples(_result);
    return n && *n ? std::atoi(n) : 0;
  }

  PGresult* get() const { return _result; }

  bool uniqueViolation = false;

private:
  PGresult* _result;
};

class PgStore::Connection {
public:
  explicit Connection(const std::string& conninfo) : _conn(PQconnectdb(conninfo.c_str())) {
    if (_conn == nullptr) throw StoreError("store: out of memory opening the database connection");
    if (PQstatus(_conn) != CONNECTION_OK) {
      // libpq's message names the host and port, never the password.
      std::string why = PQerrorMessage(_conn);
      PQfinish(_conn);
      _conn = nullptr;
      while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
      throw StoreError("store: cannot reach the database: " + why);
    }
  }
  ~Connection() {
    if (_conn) PQfinish(_conn);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool Healthy() const { return PQstatus(_conn) == CONNECTION_OK; }
  // On the way out of a failed transaction: its end, where the connection still stands (a lost
  // one ends it by itself); a failure here says nothing the caller is not already throwing.
  void RollBackIfHealthy() {
    if (!Healthy()) return;
    try {
      Run("ROLLBACK");
    } catch (...) {
    }
  }

  // Runs one statement. A unique-key clash comes back as uniqueViolation (the caller decides what
  // it means); a conflict with another transaction throws RetryTransaction; anything else, or a
  // lost connection, throws StoreError.
  PgResult Exec(const char* sql, std::initializer_list<Param> params = {}, bool binaryResult = false) {
    std::vector<const char*> values;
    std::vector<int> lengths;
    std::vector<int> formats;
    for (const Param& p : params) {
      values.push_back(p.value.data() ? p.value.data() : "");
      lengths.push_back(static_cast<int>(p.value.size()));
      formats.push_back(p.binary ? 1 : 0);
    }
    return Check(PgResult(PQexecParams(_conn, sql, static_cast<int>(values.size()), nullptr, values.data(),
                                       lengths.data(), formats.data(), binaryResult ? 1 : 0)));
  }

  // Statements without parameters; several may stand in one text (the schema's steps).
  void Run(const char* sql) { Check(PgResult(PQexec(_conn, sql))); }
  // Several statements in one round trip, each one's answer in order. The first that fails
  // throws as Exec would once every answer has been read (the server runs none after it).
  std::vector<PgResult> Script(const std::string& sql) {
    if (PQsendQuery(_conn, sql.c_str()) == 0) {
      std::string why = PQerrorMessage(_conn);
      while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
      throw StoreError("store: the database connection was lost: " + why);
    }
    std::vector<PgResult> results;
    while (PGresult* r = PQgetResult(_conn)) results.emplace_back(r);
    std::vector<PgResult> checked;
    checked.reserve(results.size());
    for (PgResult& r : results) checked.push_back(Check(std::move(r)));
    if (checked.empty()) throw StoreError("store: the database connection was lost");
    return checked;
  }
  // A value inside a script's text, quoted by libpq for this connection.
  std::string Literal(std::string_view text) {
    char* quoted = PQescapeLiteral(_conn, text.data(), text.size());
    if (quoted == nullptr) {
      std::string why = PQerrorMessage(_conn);
      while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
      throw StoreError("store: a database value could not be quoted: " + why);
    }
    std::string out(quoted);
    PQfreemem(quoted);
    return out;
  }
  // Statements without parameters in one round trip; the last one's answer.
  PgResult Query(const char* sql) { return Check(PgResult(PQexec(_conn, sql))); }

private:
  PgResult Check(PgResult result) {
    const ExecStatusType status = PQresultStatus(result.get());
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
    const char* state = PQresultErrorField(result.get(), PG_DIAG_SQLSTATE);
    const std::string_view code = state ? state : "";
    if (code == "23505") {
      result.uniqueViolation = true;
      return result;
    }
    if (code == "40001" || code == "40P01") throw RetryTransaction{};
    std::string why = PQerrorMessage(_conn);
    while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
    if (!Healthy()) throw StoreError("store: the database connection was lost: " + why);
    throw StoreError("store: " + why);
  }

  PGconn* _conn = nullptr;
};

// A pooled connection for the length of one call; a broken one is dropped, not returned.
class PgStore::Lease {
public:
  Lease(PgStore& store, std::unique_ptr<Connection> connection) : _store(store), _connection(std::move(connection)) {}
  ~Lease() { _store.Release(std::move(_connection)); }
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;
  Connection& operator*() { return *_connection; }

private:
  PgStore& _store;
  std::unique_ptr<Connection> _connection;
};

PgStore::PgStore(const std::string& conninfo, int poolSize) : _conninfo(conninfo), _poolSize(poolSize < 1 ? 1 : poolSize) {
  auto first = std::make_unique<Connection>(_conninfo);
  _open = 1;
  Migrate(*first);
  _idle.push_back(std::move(first));
}

PgStore::~PgStore() = default;

void PgStore::Migrate(Connection& c) {
  for (int run = 0;; ++run) {
    try {
      c.Run("BEGIN");
      // Instances starting together take turns: the first brings the schema up, the rest find it done.
      c.Run("SELECT pg_advisory_xact_lock(7306473201)");
      c.Run("CREATE TABLE IF NOT EXISTS schema_version(version INTEGER NOT NULL)");
      PgResult current = c.Exec("SELECT version FROM schema_version");
      int version = current.Rows() > 0 ? static_cast<int>(current.Int(0, 0)) : 0;
      if (version > SCHEMA_VERSION) {
        c.Run("ROLLBACK");
        throw StoreError("store: the database's schema is version " + std::to_string(version) +
                         ", newer than this server's " + std::to_string(SCHEMA_VERSION) + "; run a newer server");
      }
      const int from = version;
      for (; version < SCHEMA_VERSION; ++version) c.Run(MIGRATIONS[static_cast<std::size_t>(version)]);
      if (current.Rows() == 0) {
        c.Exec("INSERT INTO schema_version(version) VALUES($1)", {Param::Int(version)});
      } else {
        c.Exec("UPDATE schema_version SET version = $1", {Param::Int(version)});
      }
      c.Run("COMMIT");
      if (from != version) spdlog::info("store: database schema brought from version {} to {}", from, version);
      return;
    } catch (const RetryTransaction&) {
      c.Run("ROLLBACK");
      if (run + 1 >= MAX_TRANSACTION_RUNS) throw StoreError("store: the schema update kept conflicting");
    } catch (const StoreError&) {
      c.RollBackIfHealthy();
      throw;
    }
  }
}

PgStore::Lease PgStore::Acquire() {
  std::unique_lock lock(_mutex);
  _available.wait(lock, [this] { return !_idle.empty() || _open < _poolSize; });
  if (!_idle.empty()) {
    std::unique_ptr<Connection> c = std::move(_idle.back());
    _idle.pop_back();
    return Lease(*this, std::move(c));
  }
  ++_open;
  lock.unlock();
  try {
    return Lease(*this, std::make_unique<Connection>(_conninfo));
  } catch (...) {
    lock.lock();
    --_open;
    _available.notify_one();
    throw;
  }
}

void PgStore::Release(std::unique_ptr<Connection> connection) {
  std::lock_guard lock(_mutex);
  if (connection && connection->Healthy()) {
    _idle.push_back(std::move(connection));
  } else {
    --_open;  // opened afresh by the next call that needs it
  }
  _available.notify_one();
}

template <class Fn>
auto PgStore::With(bool transaction, Fn&& fn) {
  Lease lease = Acquire();
  Connection& c = *lease;
  if (!transaction) return fn(c);
  for (int run = 0;; ++run) {
    try {
      c.Run("BEGIN ISOLATION LEVEL SERIALIZABLE");
      auto result = fn(c);
      c.Run("COMMIT");
      return result;
    } catch (const RetryTransaction&) {
      c.Run("ROLLBACK");
      if (run + 1 >= MAX_TRANSACTION_RUNS) throw StoreError("store: a transaction kept conflicting with others");
    } catch (...) {
      c.RollBackIfHealthy();
      throw;
    }
  }
}

void PgStore::CreatePlayer(const std::string& playerId, std::int64_t now) {
  With(false, [&](Connection& c) {
    if (c.Exec("INSERT INTO players(player_id, created) VALUES($1, $2)", {playerId, Param::Int(now)}).uniqueViolation) {
      throw StoreError("store: player id taken");
    }
    return 0;
  });
}

void PgStore::CreatePlayerWithTokens(const std::string& playerId, std::int64_t now, const std::vector<NewToken>& tokens) {
  With(true, [&](Connection& c) {
    if (c.Exec("INSERT INTO players(player_id, created) VALUES($1, $2)", {playerId, Param::Int(now)}).uniqueViolation) {
      throw StoreError("store: player id taken");
    }
    for (const NewToken& t : tokens) {
      c.Exec("INSERT INTO tokens(hash, kind, subject, expires) VALUES($1, $2, $3, $4) ON CONFLICT(hash) DO UPDATE "
             "SET kind = excluded.kind, subject = excluded.subject, expires = excluded.expires",
             {t.hash, Param::Int(static_cast<std::int64_t>(t.kind)), playerId, Param::Int(t.expiresAt)});
    }
    return 0;
  });
}

bool PgStore::PlayerExists(const std::string& playerId) {
  return With(false, [&](Connection& c) {
    return c.Exec("SELECT 1 FROM players WHERE player_id = $1", {playerId}).Rows() > 0;
  });
}

std::string PgStore::LinkedAccount(const std::string& playerId) {
  return With(false, [&](Connection& c) {
    PgResult r = c.Exec("SELECT COALESCE(linked_account, '') FROM players WHERE player_id = $1", {playerId});
    return r.Rows() > 0 ? r.Text(0, 0) : std::string();
  });
}

std::optional<std::string> PgStore::PlayerOfAccount(const std::string& accountId) {
  return With(false, [&](Connection& c) -> std::optional<std::string> {
    PgResult r = c.Exec("SELECT player_id FROM players WHERE linked_account = $1", {accountId});
    if (r.Rows() == 0) return std::nullopt;
    return r.Text(0, 0);
  });
}

LinkResult PgStore::Link(const std::string& playerId, const std::string& accountId) {
  return With(true, [&](Connection& c) {
    PgResult owner = c.Exec("SELECT player_id FROM players WHERE linked_account = $1", {accountId});
    if (owner.Rows() > 0) return owner.Text(0, 0) == playerId ? LinkResult::AlreadyThisPlayer : LinkResult::AccountTaken;
    PgResult player = c.Exec("SELECT COALESCE(linked_account, '') FROM players WHERE player_id = $1", {playerId});
    if (player.Rows() == 0) return LinkResult::NoSuchPlayer;
    if (!player.Text(0, 0).empty()) return LinkResult::PlayerTaken;
    // Another instance linking the same account at once loses on the unique key or the conflict.
    if (c.Exec("UPDATE players SET linked_account = $1 WHERE player_id = $2", {accountId, playerId}).uniqueViolation) {
      throw RetryTransaction{};
    }
    return LinkResult::Linked;
  });
}

void PgStore::PutToken(const std::string& hash, TokenKind kind, const std::string& subject, std::int64_t expiresAt) {
  With(false, [&](Connection& c) {
    c.Exec("INSERT INTO tokens(hash, kind, subject, expires) VALUES($1, $2, $3, $4) ON CONFLICT(hash) DO UPDATE "
           "SET kind = excluded.kind, subject = excluded.subject, expires = excluded.expires",
           {hash, Param::Int(static_cast<std::int64_t>(kind)), subject, Param::Int(expiresAt)});
    return 0;
  });
}

std::optional<std::string> PgStore::FindToken(const std::string& hash, TokenKind kind, std::int64_t now) {
  return With(false, [&](Connection& c) -> std::optional<std::string> {
    PgResult r = c.Exec("SELECT subject FROM tokens WHERE hash = $1 AND kind = $2 AND (expires = 0 OR expires > $3)",
                        {hash, Param::Int(static_cast<std::int64_t>(kind)), Param::Int(now)});
    if (r.Rows() == 0) return std::nullopt;
    return r.Text(0, 0);
  });
}

void PgStore::DeleteToken(const std::string& hash) {
  With(false, [&](Connection& c) {
    c.Exec("DELETE FROM tokens WHERE hash = $1", {hash});
    return 0;
  });
}

bool PgStore::CreateAccount(const AccountRecord& account) {
  return With(false, [&](Connection& c) {
    return !c.Exec("INSERT INTO accounts(account_id, username, password_hash) VALUES($1, $2, $3)",
                   {account.accountId, account.username, account.passwordHash})
                .uniqueViolation;
  });
}

std::optional<AccountRecord> PgStore::FindAccountByName(const std::string& username) {
  return With(false, [&](Connection& c) -> std::optional<AccountRecord> {
    PgResult r = c.Exec("SELECT account_id, username, password_hash FROM accounts WHERE username = $1", {username});
    if (r.Rows() == 0) return std::nullopt;
    return AccountRecord{r.Text(0, 0), r.Text(0, 1), r.Text(0, 2)};
  });
}

void PgStore::PutPendingSignIn(const std::string& stateHash, const std::string& accountId, std::int64_t expiresAt) {
  With(false, [&](Connection& c) {
    c.Exec("INSERT INTO pending_signins(state_hash, account_id, expires) VALUES($1, $2, $3) ON CONFLICT(state_hash) "
           "DO UPDATE SET account_id = excluded.account_id, expires = excluded.expires",
           {stateHash, accountId, Param::Int(expiresAt)});
    return 0;
  });
}

std::optional<std::string> PgStore::TakePendingSignIn(const std::string& stateHash, std::int64_t now) {
  return With(false, [&](Connection& c) -> std::optional<std::string> {
    // One statement: of two instances taking the same state, only one gets the row.
    PgResult r = c.Exec("DELETE FROM pending_signins WHERE state_hash = $1 RETURNING account_id, expires", {stateHash});
    if (r.Rows() == 0 || r.Int(0, 1) <= now) return std::nullopt;
    return r.Text(0, 0);
  });
}

void PgStore::PutCloudValue(const std::string& playerId, const std::string& key, const std::string& value,
                            std::int64_t now) {
  With(false, [&](Connection& c) {
    c.Exec("INSERT INTO cloud_kv(player_id, key, value, updated) VALUES($1, $2, $3, $4) ON CONFLICT(player_id, key) "
           "DO UPDATE SET value = excluded.value, updated = excluded.updated",
           {playerId, key, Param::Bytes(value), Param::Int(now)});
    return 0;
  });
}

std::optional<std::string> PgStore::GetCloudValue(const std::string& playerId, const std::string& key) {
  return With(false, [&](Connection& c) -> std::optional<std::string> {
    // In binary form the value comes back byte for byte.
    PgResult r = c.Exec("SELECT value FROM cloud_kv WHERE player_id = $1 AND key = $2", {playerId, key}, true);
    if (r.Rows() == 0) return std::nullopt;
    return r.Text(0, 0);
  });
}

bool PgStore::DeleteCloudValue(const std::string& playerId, const std::string& key) {
  return With(false, [&](Connection& c) {
    return c.Exec("DELETE FROM cloud_kv WHERE player_id = $1 AND key = $2", {playerId, key}).Affected() > 0;
  });
}

std::vector<std::string> PgStore::CloudKeys(const std::string& playerId) {
  return With(false, [&](Connection& c) {
    // Byte order, as every store sorts, whatever the database's own collation.
    PgResult r = c.Exec("SELECT key FROM cloud_kv WHERE player_id = $1 ORDER BY key COLLATE \"C\"", {playerId});
    std::vector<std::string> keys;
    for (int i = 0; i < r.Rows(); ++i) keys.push_back(r.Text(i, 0));
    return keys;
  });
}

bool PgStore::CreateDbUser(const DbUserRecord& user) {
  return With(false, [&](Connection& c) {
    return !c.Exec("INSERT INTO db_users(uid, email, password_hash, display_name, player_id) VALUES($1, $2, $3, $4, $5)",
                   {user.uid, user.email, user.passwordHash, user.displayName, user.playerId})
                .uniqueViolation;
  });
}

namespace {

std::optional<DbUserRecord> FirstUser(const PgResult& r) {
  if (r.Rows() == 0) return std::nullopt;
  return DbUserRecord{r.Text(0, 0), r.Text(0, 1), r.Text(0, 2), r.Text(0, 3), r.Text(0, 4)};
}

}  // namespace

std::optional<DbUserRecord> PgStore::FindDbUserByEmail(const std::string& email) {
  return With(false, [&](Connection& c) {
    return FirstUser(
        c.Exec("SELECT uid, email, password_hash, display_name, player_id FROM db_users WHERE email = $1", {email}));
  });
}

std::optional<DbUserRecord> PgStore::FindDbUser(const std::string& uid) {
  return With(false, [&](Connection& c) {
    return FirstUser(c.Exec("SELECT uid, email, password_hash, display_name, player_id FROM db_users WHERE uid = $1", {uid}));
  });
}

std::vector<DbUserRecord> PgStore::DbUsersOfPlayer(const std::string& playerId) {
  return With(false, [&](Connection& c) {
    PgResult r = c.Exec(
        "SELECT uid, email, password_hash, display_name, player_id FROM db_users WHERE player_id = $1 ORDER BY seq",
        {playerId});
    std::vector<DbUserRecord> users;
    for (int i = 0; i < r.Rows(); ++i) users.push_back({r.Text(i, 0), r.Text(i, 1), r.Text(i, 2), r.Text(i, 3), r.Text(i, 4)});
    return users;
  });
}

bool PgStore::SetDbUserDisplayName(const std::string& uid, const std::string& displayName) {
  return With(false, [&](Connection& c) {
    return c.Exec("UPDATE db_users SET display_name = $1 WHERE uid = $2", {displayName, uid}).Affected() > 0;
  });
}

bool PgStore::DeleteDbUser(const std::string& uid) {
  return With(true, [&](Connection& c) {
    c.Exec("DELETE FROM tokens WHERE subject = $1 AND kind = $2",
           {uid, Param::Int(static_cast<std::int64_t>(TokenKind::DatabaseId))});
    return c.Exec("DELETE FROM db_users WHERE uid = $1", {uid}).Affected() > 0;
  });
}

bool PgStore::DeletePlayer(const std::string& playerId) {
  return With(true, [&](Connection& c) {
    c.Exec("DELETE FROM tokens WHERE kind = $1 AND subject IN (SELECT uid FROM db_users WHERE player_id = $2)",
           {Param::Int(static_cast<std::int64_t>(TokenKind::DatabaseId)), playerId});
    c.Exec("DELETE FROM db_users WHERE player_id = $1", {playerId});
    c.Exec("DELETE FROM tokens WHERE subject = $1 AND kind IN ($2, $3)",
           {playerId, Param::Int(static_cast<std::int64_t>(TokenKind::Session)),
            Param::Int(static_cast<std::int64_t>(TokenKind::Access))});
    c.Exec("DELETE FROM cloud_kv WHERE player_id = $1", {playerId});
    return c.Exec("DELETE FROM players WHERE player_id = $1", {playerId}).Affected() > 0;
  });
}

namespace {

std::vector<std::pair<std::string, std::string>> ReadLeaves(PgStore::Connection& c);

}  // namespace

// The log after seq in one statement (one snapshot): the head's row and the changes after seq, so
// head and changes agree. When the log no longer reaches back to seq the changes are left out
// (the caller reads the whole tree instead). A writer holding the head's lock reads what it
// missed in its own commit (CommitDbChange).
IStore::DbLog PgStore::ReadLog(Connection& c, std::uint64_t seq) {
  DbLog log;
  // A union, not a join: the changes come by a range of the key's index, not by a scan of the log.
  PgResult r = c.Exec(
      "SELECT 0, seq, NULL::text FROM db_head UNION ALL "
      "SELECT 1, seq, change FROM db_change WHERE seq > $1::bigint",
      {Param::Int(static_cast<std::int64_t>(seq))});
  bool headFound = false;
  for (int i = 0; i < r.Rows(); ++i) {
    if (r.Int(i, 0) == 0) {
      log.head = static_cast<std::uint64_t>(r.Int(i, 1));
      headFound = true;
    } else {
      log.changes.push_back({static_cast<std::uint64_t>(r.Int(i, 1)), r.Text(i, 2)});
    }
  }
  if (!headFound) throw StoreError("store: the database tree's head row is missing");
  std::sort(log.changes.begin(), log.changes.end(), [](const DbChange& x, const DbChange& y) { return x.seq < y.seq; });
  const bool reaches = log.head <= seq || (!log.changes.empty() && log.changes.front().seq == seq + 1 &&
                                           log.changes.back().seq == log.head);
  if (!reaches) log.changes.clear();
  return log;
}

namespace {

std::vector<std::pair<std::string, std::string>> ReadLeaves(PgStore::Connection& c) {
  PgResult r = c.Exec("SELECT path, value FROM db_leaf ORDER BY path COLLATE \"C\"");
  std::vector<std::pair<std::string, std::string>> rows;
  rows.reserve(static_cast<std::size_t>(r.Rows()));
  for (int i = 0; i < r.Rows(); ++i) rows.emplace_back(r.Text(i, 0), r.Text(i, 1));
  return rows;
}

// Rows and their paths travel as one JSON parameter each, so a write of thousands of leaves is a
// few statements, not thousands.
void WriteRows(PgStore::Connection& c, const std::vector<std::string>& removed,
               const std::vector<std::pair<std::string, std::string>>& put) {
  nlohmann::json paths = nlohmann::json::array();
  for (const std::string& path : removed) paths.push_back(path);
  // A path put twice keeps its last value, as one row after another would.
  std::map<std::string_view, std::string_view> last;
  for (const auto& [path, value] : put) last[path] = value;
  nlohmann::json rows = nlohmann::json::array();
  for (const auto& [path, value] : last) rows.push_back({{"p", path}, {"v", value}});
  std::string pathsText, rowsText;
  try {
    pathsText = paths.dump();
    rowsText = rows.dump();
  } catch (const nlohmann::json::exception& e) {
    throw StoreError(std::string("store: a database path or value is not valid text: ") + e.what());
  }
  if (!removed.empty()) {
    c.Exec("DELETE FROM db_leaf WHERE path IN (SELECT json_array_elements_text($1::json))", {pathsText});
  }
  if (!put.empty()) {
    c.Exec("INSERT INTO db_leaf(path, value) SELECT p, v FROM json_to_recordset($1::json) AS x(p TEXT, v TEXT) "
           "ON CONFLICT(path) DO UPDATE SET value = excluded.value",
           {rowsText});
  }
}

// A change's rows, its log entry, the pruning of the log and the wake-up of the other instances
// (delivered on commit only, in commit order) as one statement, and the commit after it: one
// round trip while the head's lock is held. A path is either removed or put, so the parts never
// touch one row twice.
// A list of texts as one JSON literal of the script.
std::string JsonList(PgStore::Connection& c, const std::vector<std::string>& texts) {
  nlohmann::json list = nlohmann::json::array();
  for (const std::string& text : texts) list.push_back(text);
  try {
    return c.Literal(list.dump());
  } catch (const nlohmann::json::exception& e) {
    throw StoreError(std::string("store: a database path is not valid text: ") + e.what());
  }
}

// The rows to put as one JSON literal of the script; a path put twice keeps its last value.
std::string PutList(PgStore::Connection& c, const std::vector<std::pair<std::string, std::string>>& rows) {
  std::map<std::string_view, std::string_view> last;
  for (const auto& [path, value] : rows) last[path] = value;
  nlohmann::json put = nlohmann::json::array();
  for (const auto& [path, value] : last) put.push_back({{"p", path}, {"v", value}});
  try {
    return c.Literal(put.dump());
  } catch (const nlohmann::json::exception& e) {
    throw StoreError(std::string("store: a database path or value is not valid text: ") + e.what());
  }
}

// The parts of a change's statement after its number is known (`number` is an SQL expression of
// it, and `when` a condition every part waits for): its rows, its log entry with the paths it
// writes, and the pruning of the log.
std::string ChangeParts(PgStore::Connection& c, const IStore::DbRows& rows, const std::string& number,
                        const std::string& when) {
  std::string sql = "gone AS (DELETE FROM db_leaf WHERE path IN (SELECT json_array_elements_text(";
  sql += JsonList(c, rows.removed);
  sql += "::json)) AND " + when + "), came AS (INSERT INTO db_leaf(path, value) SELECT p, v FROM json_to_recordset(";
  sql += PutList(c, rows.put);
  sql += "::json) AS x(p TEXT, v TEXT) WHERE " + when +
         " ON CONFLICT(path) DO UPDATE SET value = excluded.value), logged AS (INSERT INTO db_change(seq, change, paths) "
         "SELECT " +
         number + ", " + c.Literal(rows.change) + ", " + JsonList(c, rows.paths) + " WHERE " + when +
         "), pruned AS (DELETE FROM db_change WHERE seq <= " + number + " - " + std::to_string(IStore::DB_LOG_KEPT) +
         " AND " + when + ")";
  return sql;
}

// A change's rows, its log entry, the pruning of the log and the wake-up of the other instances
// (delivered on commit only, in commit order) as one statement, and the commit after it: one
// round trip while the head's lock is held. A path is either removed or put, so the parts never
// touch one row twice.
std::string ChangeAndCommit(PgStore::Connection& c, const IStore::DbRows& rows, std::uint64_t seq) {
  const std::string number = std::to_string(seq);
  return "WITH " + ChangeParts(c, rows, number, "TRUE") + " SELECT pg_notify('" + std::string(DB_CHANNEL) + "', '" +
         number + "'); COMMIT";
}

// A write planned ahead, in one round trip: the head's lock, the changes after known (for the
// caller's tree), then the change only when none of those writes a path at, above or below one
// it touched and the log reaches back to known, then the commit. Its last answer has the new
// number in one row, or no row when it wrote nothing (the lock then goes with an empty commit).
std::string PlannedChangeAndCommit(PgStore::Connection& c, const IStore::DbRows& rows, std::uint64_t known,
                                   const std::vector<std::string>& touched) {
  const std::string k = std::to_string(known);
  std::string sql = "BEGIN; SELECT seq FROM db_head FOR UPDATE; SELECT seq, change FROM db_change WHERE seq > " + k +
                    " ORDER BY seq; WITH ok AS (SELECT h.seq + 1 AS seq FROM db_head h WHERE "
                    "(SELECT count(*) FROM db_change WHERE seq > " +
                    k + ") = h.seq - " + k +
                    " AND NOT EXISTS (SELECT 1 FROM db_change d WHERE d.seq > " + k +
                    " AND (d.paths IS NULL OR EXISTS (SELECT 1 FROM json_array_elements_text(d.paths::json) w(p), "
                    "json_array_elements_text(" +
                    JsonList(c, touched) +
                    "::json) t(p) WHERE w.p = '' OR t.p = '' OR w.p = t.p OR starts_with(t.p, w.p || '/') OR "
                    "starts_with(w.p, t.p || '/'))))), "
                    "head AS (UPDATE db_head SET seq = ok.seq FROM ok RETURNING db_head.seq), ";
  sql += ChangeParts(c, rows, "(SELECT seq FROM ok)", "EXISTS (SELECT 1 FROM ok)");
  sql += " SELECT seq, pg_notify('" + std::string(DB_CHANNEL) + "', seq::text) FROM ok; COMMIT";
  return sql;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> PgStore::DbLeaves() {
  return With(false, [&](Connection& c) { return ReadLeaves(c); });
}

void PgStore::ApplyDbLeaves(const std::vector<std::string>& removed,
                            const std::vector<std::pair<std::string, std::string>>& put) {
  With(true, [&](Connection& c) {
    WriteRows(c, removed, put);
    return 0;
  });
}

IStore::DbLog PgStore::DbSnapshot() {
  return With(false, [&](Connection& c) {
    c.Run("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
    try {
      PgResult head = c.Exec("SELECT seq FROM db_head");
      DbLog log;
      log.head = head.Rows() > 0 ? static_cast<std::uint64_t>(head.Int(0, 0)) : 0;
      log.leaves = ReadLeaves(c);
      c.Run("COMMIT");
      return log;
    } catch (...) {
      c.RollBackIfHealthy();
      throw;
    }
  });
}

IStore::DbLog PgStore::DbChangesSince(std::uint64_t seq) {
  DbLog log = With(false, [&](Connection& c) { return ReadLog(c, seq); });
  if (log.head > seq && log.changes.empty()) return DbSnapshot();  // behind the kept log: the whole tree
  return log;
}

std::uint64_t PgStore::CommitDbChange(std::uint64_t known, const std::function<DbRows(const DbLog&)>& plan) {
  return With(false, [&](Connection& c) -> std::uint64_t {
    for (int run = 0;; ++run) {
      try {
        // The head's row lock: another instance's write of the tree waits here until this one has
        // committed, and in read-committed mode each statement after it sees what committed
        // before. The changes this instance has not taken come in the same round trip: with the
        // lock held nobody else can add one, so those after `known` are exactly the ones missed.
        const std::vector<PgResult> first = c.Script(
            "BEGIN; UPDATE db_head SET seq = seq + 1 RETURNING seq; SELECT seq, change FROM db_change WHERE seq > " +
            std::to_string(known) + " ORDER BY seq");
        if (first.size() != 3 || first[1].Rows() == 0) throw StoreError("store: the database tree's head row is missing");
        const auto next = static_cast<std::uint64_t>(first[1].Int(0, 0));
        DbLog missed;
        missed.head = next - 1;
        const PgResult& changes = first[2];
        for (int i = 0; i < changes.Rows(); ++i) {
          missed.changes.push_back({static_cast<std::uint64_t>(changes.Int(i, 0)), changes.Text(i, 1)});
        }
        const bool reaches = missed.head <= known ||
                             (!missed.changes.empty() && missed.changes.front().seq == known + 1 &&
                              missed.changes.back().seq == missed.head);
        if (!reaches) {
          // Behind the kept log: the whole tree, which nobody can change under this lock.
          missed.changes.clear();
          missed.leaves = ReadLeaves(c);
        }
        DbRows rows = plan(missed);
        if (rows.change.empty()) {
          c.Run("ROLLBACK");  // the number goes back: the log stays without gaps
          return next - 1;
        }
        c.Script(ChangeAndCommit(c, rows, next));
        return next;
      } catch (const RetryTransaction&) {
        c.Run("ROLLBACK");
        if (run + 1 >= MAX_TRANSACTION_RUNS) throw StoreError("store: a write of the tree kept conflicting with others");
      } catch (...) {
        c.RollBackIfHealthy();
        throw;
      }
    }
  });
}

std::optional<std::uint64_t> PgStore::CommitPlannedDbChange(std::uint64_t known, const DbRows& rows,
                                                            const std::vector<std::string>& touched, DbLog& missed) {
  return With(false, [&](Connection& c) -> std::optional<std::uint64_t> {
    try {
      const std::vector<PgResult> r = c.Script(PlannedChangeAndCommit(c, rows, known, touched));
      // BEGIN, the head, the changes after known, the change, COMMIT.
      if (r.size() != 5 || r[1].Rows() == 0) throw StoreError("store: the database tree's head row is missing");
      missed = DbLog{};
      missed.head = static_cast<std::uint64_t>(r[1].Int(0, 0));
      for (int i = 0; i < r[2].Rows(); ++i) {
        missed.changes.push_back({static_cast<std::uint64_t>(r[2].Int(i, 0)), r[2].Text(i, 1)});
      }
      if (r[3].Rows() == 0) return std::nullopt;
      return static_cast<std::uint64_t>(r[3].Int(0, 0));
    } catch (const RetryTransaction&) {
      c.Run("ROLLBACK");
      return std::nullopt;  // planned again under the lock, which runs again on conflict
    } catch (...) {
      c.RollBackIfHealthy();
      throw;
    }
  });
}

// One connection of its own that LISTENs on the tree's channel. A lost connection is opened again
// after a second; every second without a notification (and after every reconnection) the tree is
// told to look anyway, so a notification lost with a connection only delays a change.
class PgStore::Watch final : public IStore::DbWatch {
public:
  Watch(std::string conninfo, std::function<void(std::uint64_t)> changed)
      : _conninfo(std::move(conninfo)), _changed(std::move(changed)) {
    if (::pipe(_wake) != 0) throw StoreError("store: cannot make the watch's pipe");
    _thread = std::thread([this] { Run(); });
  }
  ~Watch() override {
    _stop = true;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(_wake[1], &byte, 1);
    _thread.join();
    ::close(_wake[0]);
    ::close(_wake[1]);
  }
  Watch(const Watch&) = delete;
  Watch& operator=(const Watch&) = delete;

private:
  // Waits for the socket (or the stop pipe) up to ms; false when stopping.
  bool WaitFor(int socket, int ms) {
    pollfd fds[2] = {{_wake[0], POLLIN, 0}, {socket, POLLIN, 0}};
    ::poll(fds, socket >= 0 ? 2 : 1, ms);
    return !_stop;
  }

  void Tell(std::uint64_t seq) {
    try {
      _changed(seq);
    } catch (const std::exception& e) {
      spdlog::warn("database: catching up with the other instances failed: {}", e.what());
    }
  }

  void Run() {
    bool wasDown = false;
    while (!_stop) {
      PGconn* conn = PQconnectdb(_conninfo.c_str());
      if (PQstatus(conn) != CONNECTION_OK) {
        if (!wasDown) spdlog::warn("database: the change watch cannot reach the database; trying every second");
        wasDown = true;
        PQfinish(conn);
        if (!WaitFor(-1, 1000)) return;
        continue;
      }
      PGresult* listen = PQexec(conn, (std::string("LISTEN ") + DB_CHANNEL).c_str());
      const bool listening = PQresultStatus(listen) == PGRES_COMMAND_OK;
      PQclear(listen);
      if (!listening) {
        PQfinish(conn);
        if (!WaitFor(-1, 1000)) return;
        continue;
      }
      if (wasDown) spdlog::info("database: the change watch is back");
      wasDown = false;
      Tell(0);  // what may have been missed while not listening
      while (!_stop) {
        const auto waited = std::chrono::steady_clock::now();
        if (!WaitFor(PQsocket(conn), 1000)) break;
        if (PQconsumeInput(conn) == 0) {
          spdlog::warn("database: the change watch lost its connection: {}", PQerrorMessage(conn));
          wasDown = true;
          break;
        }
        std::uint64_t newest = 0;
        bool any = false;
        while (PGnotify* n = PQnotifies(conn)) {
          std::uint64_t seq = 0;
          const std::string_view payload = n->extra ? n->extra : "";
          std::from_chars(payload.data(), payload.data() + payload.size(), seq);
          newest = std::max(newest, seq);
          any = true;
          PQfreemem(n);
        }
        if (any) {
          Tell(newest);
        } else if (std::chrono::steady_clock::now() - waited >= std::chrono::milliseconds(900)) {
          Tell(0);
        }
      }
      PQfinish(conn);
    }
  }

  std::string _conninfo;
  std::function<void(std::uint64_t)> _changed;
  int _wake[2] = {-1, -1};
  std::atomic<bool> _stop{false};
  std::thread _thread;
};

std::unique_ptr<IStore::DbWatch> PgStore::WatchDbChanges(std::function<void(std::uint64_t seq)> changed) {
  return std::make_unique<Watch>(_conninfo, std::move(changed));
}

}  // namespace vestrel::server
