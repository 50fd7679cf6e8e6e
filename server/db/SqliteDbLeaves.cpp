// The realtime database's rows in the SQLite store.

#include <sqlite3.h>

#include "server/store/SqliteStore.h"

namespace vestrel::server {

namespace {

// One prepared statement, finalized when it leaves scope, also when an exception unwinds. Reuse
// goes Text, Step, Reset, since SQLite refuses new bindings on a statement that has been stepped
// and not reset.
struct Stmt {
  Stmt(sqlite3* db, const char* sql) : db(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
      throw StoreError(std::string("store: cannot prepare: ") + sqlite3_errmsg(db));
  }
  ~Stmt() { sqlite3_finalize(stmt); }
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;
  void Text(int index, const std::string& text) {
    // Parameters count from 1, columns from 0. SQLITE_TRANSIENT makes SQLite copy the bytes, so
    // text may go before Step.
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  bool Step() {
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw StoreError(std::string("store: ") + sqlite3_errmsg(db));
  }
  void Reset() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
  std::string Column(int col) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    // NULL reads as an empty string; the byte count keeps any zero bytes inside the value.
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt, col))) : std::string();
  }
  sqlite3* db;
  sqlite3_stmt* stmt = nullptr;
};

void Run(sqlite3* db, const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    std::string why = err ? err : "unknown";
    sqlite3_free(err);
    throw StoreError("store: " + why);
  }
}

}  // namespace

std::vector<std::pair<std::string, std::string>> SqliteStore::DbLeaves() {
  std::lock_guard lock(_mutex);
  std::vector<std::pair<std::string, std::string>> rows;
  Stmt s(_db, "SELECT path, value FROM db_leaf ORDER BY path");
  while (s.Step()) rows.emplace_back(s.Column(0), s.Column(1));
  return rows;
}

void SqliteStore::ApplyDbLeaves(const std::vector<std::string>& removed,
                                const std::vector<std::pair<std::string, std::string>>& put) {
  std::lock_guard lock(_mutex);
  // Takes the write lock at once. A failure here is thrown outside the try, as there is no
  // transaction to roll back.
  Run(_db, "BEGIN IMMEDIATE");
  try {
    Stmt del(_db, "DELETE FROM db_leaf WHERE path = ?");
    // Removals run first, so a path in both lists stays: removed {"a"} with put {"a", "1"} ends as
    // a = 1.
    for (const auto& path : removed) {
      del.Text(1, path);
      del.Step();
      del.Reset();
    }
    Stmt ins(_db, "INSERT OR REPLACE INTO db_leaf(path, value) VALUES(?, ?)");
    for (const auto& [path, value] : put) {
      ins.Text(1, path);
      ins.Text(2, value);
      ins.Step();
      ins.Reset();
    }
    Run(_db, "COMMIT");
  } catch (...) {
    // Unwinding has already finalized both statements. The rollback's own result is ignored so the
    // caller gets the first error.
    sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

}  // namespace vestrel::server
