/*
 * Checks the PostgreSQL store against a live server, with a throwaway database per test. One test
 * plays the same script of calls on it and on an in-memory SqliteStore and compares the text; the
 * others cover reopening and the schema version, two stores racing for one account and one name,
 * and dropped connections. The fixture creates the database in SetUp, hands its address to the
 * stores through conninfo and drops it in TearDown, while Admin goes around the store with plain
 * libpq where a test must look at or alter the database itself.
 */
#include "server/store/PgStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <random>
#include <thread>

#include <libpq-fe.h>

#include "server/store/SqliteStore.h"
#include "store/PrivateEngines.h"

namespace vestrel::server {
namespace {

// Runs one statement on its own connection (the tests' side door into the database).
bool Admin(const std::string& conninfo, const std::string& sql, std::string* firstValue = nullptr) {
  // PQconnectdb hands back an object even when connecting fails, so PQfinish has to run on both
  // paths. A failed connection only returns false here; a refused statement also adds a test
  // failure with its SQL.
  PGconn* conn = PQconnectdb(conninfo.c_str());
  bool ok = PQstatus(conn) == CONNECTION_OK;
  if (ok) {
    PGresult* r = PQexec(conn, sql.c_str());
    ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok) ADD_FAILURE() << sql << ": " << PQerrorMessage(conn);
    // Copied before PQclear frees the text. When the statement gives no rows, the caller's string
    // stays as it was.
    if (ok && firstValue && PQntuples(r) > 0) *firstValue = PQgetvalue(r, 0, 0);
    PQclear(r);
  }
  PQfinish(conn);
  return ok;
}

// Each test gets a database of its own, so tests running side by side never meet.
class PgStoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    const PrivateEngines& engines = PrivateEngines::Get();
    // GTEST_FAIL returns from SetUp with _name still empty, which is how TearDown knows there is
    // nothing to drop.
    if (engines.postgres.empty()) GTEST_FAIL() << "no PostgreSQL to test against";
    _server = engines.postgres;
    std::random_device random;
    // The leading letter lets the name stand unquoted in SQL, where an identifier cannot begin
    // with a digit.
    _name = "t" + std::to_string(random()) + std::to_string(random());
    ASSERT_TRUE(Admin(_server, "CREATE DATABASE " + _name));
    conninfo = _server + " dbname=" + _name;  // a later dbname wins in libpq's text
  }
  void TearDown() override {
    // Sent through _server, because PostgreSQL will not drop the database a session is connected
    // to. FORCE ends sessions still open on it, which would otherwise make the drop fail, and IF
    // EXISTS covers a CREATE that failed after _name was set.
    if (!_name.empty()) Admin(_server, "DROP DATABASE IF EXISTS " + _name + " WITH (FORCE)");
  }

  std::string conninfo;

private:
  std::string _server;
  std::string _name;
};

// One script of calls, its answers written out as text: the same text from both stores means the
// same semantics (ordering, expiry, uniqueness, bytes kept as given).
std::string RunScript(IStore& s) {
  std::string out;
  auto line = [&out](const std::string& text) { out += text + "\n"; };
  s.CreatePlayer("p1", 10);
  s.CreatePlayerWithTokens("p2", 11, {{"h2", TokenKind::Session, 0}, {"h3", TokenKind::Access, 50}});
  // In turn: a first link, the same link again, an account another player asked for first, a
  // second account for p1, an unknown player, and a2 asked for by p2 after p1. The answers go out
  // as enum numbers, so both stores must give the same reason, not just the same success.
  for (const auto& [player, account] : std::vector<std::pair<std::string, std::string>>{
           {"p1", "a1"}, {"p1", "a1"}, {"p2", "a1"}, {"p1", "a2"}, {"nobody", "a3"}, {"p2", "a2"}}) {
    line("link " + player + " " + account + " " + std::to_string(static_cast<int>(s.Link(player, account))));
  }
  line("linked " + s.LinkedAccount("p1") + "|" + s.LinkedAccount("p2") + "|" + s.LinkedAccount("nobody"));
  line("owner " + s.PlayerOfAccount("a2").value_or("-") + " " + s.PlayerOfAccount("a9").value_or("-"));
  line("exists " + std::to_string(s.PlayerExists("p2")) + std::to_string(s.PlayerExists("p9")));
  try {
    s.CreatePlayer("p1", 12);
    line("player twice accepted");
  } catch (const StoreError&) {
    line("player twice refused");
  }
  s.PutToken("h4", TokenKind::DatabaseId, "u1", 100);
  // One call per statement: the order of calls inside one expression is the compiler's.
  std::string t = "token " + s.FindToken("h3", TokenKind::Access, 49).value_or("-");
  // h3 was stored with expiry 50, so asking at 49 and at 50 shows on which side the exact moment
  // falls. The next two ask for h2 under the wrong kind, then under its own kind at a very late
  // time although its expiry is 0.
  t += " " + s.FindToken("h3", TokenKind::Access, 50).value_or("-");
  t += " " + s.FindToken("h2", TokenKind::Access, 0).value_or("-");
  t += " " + s.FindToken("h2", TokenKind::Session, 1'000'000'000).value_or("-");
  line(t);
  s.DeleteToken("h2");
  line("deleted " + s.FindToken("h2", TokenKind::Session, 0).value_or("-"));
  t = "account " + std::to_string(s.CreateAccount({"a1", "Ann", "x"}));
  t += std::to_string(s.CreateAccount({"a5", "Ann", "y"}));
  t += " " + (s.FindAccountByName("Ann") ? s.FindAccountByName("Ann")->accountId : "-");
  line(t);
  s.PutPendingSignIn("st", "a1", 60);
  s.PutPendingSignIn("old", "a1", 5);
  // Expected as "a1 - -": the first take at 10 finds st, which runs to 60, and removes it, so the
  // second finds nothing; old ran out at 5.
  t = "pending " + s.TakePendingSignIn("st", 10).value_or("-");
  t += " " + s.TakePendingSignIn("st", 10).value_or("-");
  t += " " + s.TakePendingSignIn("old", 10).value_or("-");
  line(t);
  // The length is given because the text holds a zero byte, where a plain C string would end: 7
  // bytes of JSON, the zero, two bytes that are not valid UTF-8, and 4 for " end" make 14.
  const std::string bytes("{\"a\":1}\0\xff\xfe end", 14);
  s.PutCloudValue("p1", "b", bytes, 1);
  s.PutCloudValue("p1", "a", "first", 1);
  s.PutCloudValue("p1", "a", "second", 2);
  s.PutCloudValue("p1", "B", "upper", 2);
  s.PutCloudValue("p1", "\xc3\xa9t\xc3\xa9", "summer", 2);
  s.PutCloudValue("p2", "a", "other player", 2);
  t = "cloud " + std::to_string(s.GetCloudValue("p1", "b") == bytes);
  t += " " + s.GetCloudValue("p1", "a").value_or("-");
  t += " " + s.GetCloudValue("p3", "a").value_or("-");
  line(t);
  std::string keys;
  // Keys must come in byte order, not a language's: B (0x42), a (0x61), b (0x62), then the
  // accented key, which starts with 0xC3. A database collation that ignores case would put B
  // beside b.
  for (const std::string& key : s.CloudKeys("p1")) keys += key + ",";
  line("keys " + keys);
  t = "delete " + std::to_string(s.DeleteCloudValue("p1", "a"));
  t += std::to_string(s.DeleteCloudValue("p1", "a"));
  line(t);
  t = "users ";
  // u2 repeats u1's email and must be missing from the list below. u0 is created last with the
  // smallest uid, so the expected order u1, u3, u0 cannot come from sorting by uid.
  for (const DbUserRecord& u : std::vector<DbUserRecord>{{"u1", "p1@x", "h", "", "p1"},
                                                         {"u2", "p1@x", "h", "", "p1"},
                                                         {"u3", "p1_5@x", "h", "Cat", "p1"},
                                                         {"u0", "p1_6@x", "h", "", "p1"}}) {
    t += std::to_string(s.CreateDbUser(u));
  }
  line(t);
  std::string users;
  for (const DbUserRecord& u : s.DbUsersOfPlayer("p1")) users += u.uid + ":" + u.displayName + ",";
  line("of player " + users);
  t = "rename " + std::to_string(s.SetDbUserDisplayName("u1", "Dog"));
  t += std::to_string(s.SetDbUserDisplayName("u9", "x"));
  t += " " + (s.FindDbUser("u1") ? s.FindDbUser("u1")->displayName : "-");
  t += " " + (s.FindDbUserByEmail("p1_5@x") ? s.FindDbUserByEmail("p1_5@x")->uid : "-");
  line(t);
  // Expected as "10 -": the first delete finds u1, the second does not. h4 is looked up at 0, well
  // before its expiry of 100, so only the deletion of its user explains its absence.
  t = "drop user " + std::to_string(s.DeleteDbUser("u1"));
  t += std::to_string(s.DeleteDbUser("u1"));
  t += " " + s.FindToken("h4", TokenKind::DatabaseId, 0).value_or("-");
  line(t);
  // A deleted player takes its tokens, cloud values and database users (and their tokens) along.
  s.PutToken("h5", TokenKind::DatabaseId, "u3", 0);
  s.PutToken("h6", TokenKind::Access, "p1", 0);
  t = "drop player " + std::to_string(s.DeletePlayer("p1"));
  t += std::to_string(s.DeletePlayer("p1"));
  t += " " + std::to_string(s.PlayerExists("p1"));
  t += std::to_string(s.PlayerExists("p2"));
  t += " " + s.FindToken("h5", TokenKind::DatabaseId, 0).value_or("-");
  t += " " + s.FindToken("h6", TokenKind::Access, 0).value_or("-");
  t += " " + std::to_string(s.CloudKeys("p1").size());
  t += std::to_string(s.DbUsersOfPlayer("p1").size());
  // p2's value and link are read to show that dropping p1 stays within p1.
  t += " " + s.GetCloudValue("p2", "a").value_or("-");
  t += " " + s.LinkedAccount("p2");
  line(t);
  s.ApplyDbLeaves({}, {{"arena/b", "1"}, {"arena/a/x", "\"t\""}, {"arena/B", "2"}, {"z", "true"}, {"arena/\xc3\xa9", "3"}});
  // Removes z and a path that was never there, replaces arena/a/x, and puts arena/c twice in one
  // batch, where the later value, 4, must win.
  s.ApplyDbLeaves({"z", "missing"}, {{"arena/a/x", "\"u\""}, {"arena/c", "null"}, {"arena/c", "4"}});
  std::string leaves;
  for (const auto& [path, value] : s.DbLeaves()) leaves += path + "=" + value + ",";
  line("leaves " + leaves);
  return out;
}

TEST_F(PgStoreTest, AnswersEveryCallAsTheEmbeddedStoreDoes) {
  SqliteStore embedded(":memory:");
  PgStore shared(conninfo);
  const std::string expected = RunScript(embedded);
  EXPECT_EQ(RunScript(shared), expected);
  // The script's answers are the ones the game's routes rely on, not merely equal.
  EXPECT_NE(expected.find("keys B,a,b,\xc3\xa9t\xc3\xa9,"), std::string::npos) << expected;
  EXPECT_NE(expected.find("pending a1 - -"), std::string::npos) << expected;
  EXPECT_NE(expected.find("drop user 10 -"), std::string::npos) << expected;
  EXPECT_NE(expected.find("of player u1:,u3:Cat,u0:,"), std::string::npos) << expected;
  EXPECT_NE(expected.find("leaves arena/B=2,arena/a/x=\"u\",arena/b=1,arena/c=4,arena/\xc3\xa9=3,"), std::string::npos)
      << expected;
}

TEST_F(PgStoreTest, ASecondInstanceFindsWhatTheFirstWroteAndANewerSchemaIsRefused) {
  {
    PgStore first(conninfo);
    first.CreatePlayer("p1", 1);
    first.ApplyDbLeaves({}, {{"a", "1"}});
  }
  PgStore second(conninfo);  // the schema is there already: brought up to date once, not again
  EXPECT_TRUE(second.PlayerExists("p1"));
  EXPECT_EQ(second.DbLeaves().size(), 1u);
  std::string version;
  ASSERT_TRUE(Admin(conninfo, "SELECT version FROM schema_version", &version));
  EXPECT_EQ(version, std::to_string(PgStore::SCHEMA_VERSION));

  // The row was just seen to equal SCHEMA_VERSION, so this makes it one higher than the code
  // knows. The constructor itself must then throw.
  ASSERT_TRUE(Admin(conninfo, "UPDATE schema_version SET version = version + 1"));
  try {
    PgStore newer(conninfo);
    ADD_FAILURE() << "a database of a newer schema was opened";
  } catch (const StoreError& e) {
    EXPECT_NE(std::string(e.what()).find("newer"), std::string::npos) << e.what();
  }
}

TEST_F(PgStoreTest, InstancesRacingForOneAccountOrOneNameLinkItOnce) {
  // Two stores stand for two server instances; each runs four threads at once.
  PgStore a(conninfo, 4), b(conninfo, 4);
  constexpr int PLAYERS = 8;
  // Players exist before the threads start, so the race is only over the account and the name.
  for (int i = 0; i < PLAYERS; ++i) a.CreatePlayer("p" + std::to_string(i), 0);
  std::atomic<int> linked{0}, created{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < PLAYERS; ++i) {
    threads.emplace_back([&, i] {
      IStore& store = i % 2 == 0 ? static_cast<IStore&>(a) : b;
      if (store.Link("p" + std::to_string(i), "shared-account") == LinkResult::Linked) ++linked;
      // The ids all differ and the name is the same, so only the name can make the store refuse.
      // Losing must come back as a return value: an exception leaving a thread ends the whole
      // program.
      if (store.CreateAccount({"acc" + std::to_string(i), "SameName", "h"})) ++created;
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(linked.load(), 1);
  EXPECT_EQ(created.load(), 1);
  ASSERT_TRUE(b.PlayerOfAccount("shared-account"));
}

TEST_F(PgStoreTest, ALostConnectionFailsOneCallClearlyAndTheNextOneWorks) {
  // With a single pooled connection, the dropped one is what the next call meets, hence at most
  // one failure below. A larger pool could hold several dead ones.
  PgStore store(conninfo, 1);
  store.CreatePlayer("p1", 0);
  // The database drops every session of this database, as a restart would.
  ASSERT_TRUE(Admin(conninfo, "SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE datname = "
                              "current_database() AND pid <> pg_backend_pid()"));
  int failures = 0;
  bool found = false;
  // Stops at the first success. No failure at all is also accepted, as a store may notice the loss
  // before it asks.
  for (int attempt = 0; attempt < 3 && !found; ++attempt) {
    try {
      found = store.PlayerExists("p1");
    } catch (const StoreError& e) {
      ++failures;
      EXPECT_NE(std::string(e.what()).find("store:"), std::string::npos);
    }
  }
  EXPECT_TRUE(found) << "the store did not connect again";
  EXPECT_LE(failures, 1);
}

}  // namespace
}  // namespace vestrel::server
