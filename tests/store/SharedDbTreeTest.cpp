// The realtime database's tree shared by instances through one PostgreSQL database: the change
// log in the store, and trees (one per instance, in one process here) kept equal through it.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include <libpq-fe.h>
#include <nlohmann/json.hpp>

#include "server/db/DbTree.h"
#include "server/store/PgStore.h"
#include "store/PrivateEngines.h"

namespace vestrel::server {
namespace {

using nlohmann::json;
using db::DbTree;
using namespace std::chrono_literals;

db::DbPath P(const char* text) { return *db::ParsePath(text); }

bool Admin(const std::string& conninfo, const std::string& sql) {
  PGconn* conn = PQconnectdb(conninfo.c_str());
  bool ok = PQstatus(conn) == CONNECTION_OK;
  if (ok) {
    PGresult* r = PQexec(conn, sql.c_str());
    ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok) ADD_FAILURE() << sql << ": " << PQerrorMessage(conn);
    PQclear(r);
  }
  PQfinish(conn);
  return ok;
}

class SharedDbTreeTest : public ::testing::Test {
protected:
  void SetUp() override {
    const PrivateEngines& engines = PrivateEngines::Get();
    if (engines.postgres.empty()) GTEST_FAIL() << "no PostgreSQL to test against";
    _server = engines.postgres;
    std::random_device random;
    _name = "t" + std::to_string(random()) + std::to_string(random());
    ASSERT_TRUE(Admin(_server, "CREATE DATABASE " + _name));
    conninfo = _server + " dbname=" + _name;
  }
  void TearDown() override {
    if (!_name.empty()) Admin(_server, "DROP DATABASE IF EXISTS " + _name + " WITH (FORCE)");
  }

  std::string conninfo;

private:
  std::string _server;
  std::string _name;
};

IStore::DbRows Change(const std::string& text, std::vector<std::pair<std::string, std::string>> put = {}) {
  IStore::DbRows rows;
  rows.put = std::move(put);
  rows.change = text;
  return rows;
}

TEST_F(SharedDbTreeTest, TheLogNumbersCommitsWithoutGapsAndTellsAWriterWhatItMissed) {
  PgStore a(conninfo, 2), b(conninfo, 2);
  EXPECT_TRUE(a.SharesDbTree());
  EXPECT_EQ(a.CommitDbChange(0, [](const IStore::DbLog&) { return Change("one", {{"x", "1"}}); }), 1u);
  // b is behind: its write is told of change 1 first, inside its own turn.
  std::vector<std::string> missed;
  EXPECT_EQ(b.CommitDbChange(0,
                             [&](const IStore::DbLog& log) {
                               for (const auto& c : log.changes) missed.push_back(std::to_string(c.seq) + c.text);
                               return Change("two", {{"y", "2"}});
                             }),
            2u);
  EXPECT_EQ(missed, (std::vector<std::string>{"1one"}));
  // A write that writes nothing, and one whose plan throws, leave no number behind.
  EXPECT_EQ(a.CommitDbChange(2, [](const IStore::DbLog&) { return IStore::DbRows{}; }), 2u);
  EXPECT_THROW(a.CommitDbChange(2, [](const IStore::DbLog&) -> IStore::DbRows { throw StoreError("refused"); }),
               StoreError);
  EXPECT_EQ(a.CommitDbChange(2, [](const IStore::DbLog&) { return Change("three"); }), 3u);
  const IStore::DbLog log = b.DbChangesSince(1);
  EXPECT_EQ(log.head, 3u);
  ASSERT_EQ(log.changes.size(), 2u);
  EXPECT_EQ(log.changes[0].seq, 2u);
  EXPECT_EQ(log.changes[1].text, "three");
  EXPECT_FALSE(log.leaves);
  EXPECT_TRUE(b.DbChangesSince(3).changes.empty());
  // When the log no longer reaches back, the whole tree comes with the head it stands at.
  ASSERT_TRUE(Admin(conninfo, "DELETE FROM db_change WHERE seq <= 2"));
  const IStore::DbLog behind = b.DbChangesSince(1);
  EXPECT_EQ(behind.head, 3u);
  ASSERT_TRUE(behind.leaves);
  EXPECT_EQ(*behind.leaves, (std::vector<std::pair<std::string, std::string>>{{"x", "1"}, {"y", "2"}}));
  const IStore::DbLog snapshot = a.DbSnapshot();
  EXPECT_EQ(snapshot.head, 3u);
  EXPECT_EQ(snapshot.leaves->size(), 2u);
}

// A write planned ahead commits in one step only when no change it missed lies at, above or
// below a path it touched; otherwise nothing is written and no number is taken.
TEST_F(SharedDbTreeTest, APlannedWriteCommitsOnlyApartFromWhatItMissed) {
  PgStore a(conninfo, 2), b(conninfo, 2);
  const auto written = [](std::vector<std::string> paths) {
    IStore::DbRows rows = Change("other", {{"arena/u1/_score", "1"}});
    rows.paths = std::move(paths);
    return rows;
  };
  struct Case {
    const char* what;
    std::vector<std::string> missedPaths;  // what the other instance wrote meanwhile
    std::vector<std::string> touched;
    bool commits;
  };
  const Case cases[] = {
      {"beside it", {"arena/u1"}, {"arena/u2", "arena/u2/_score"}, true},
      {"a key that only begins the same", {"arena/u1"}, {"arena/u10"}, true},
      {"the same path", {"arena/u1"}, {"arena/u1"}, false},
      {"above a path it read", {"arena"}, {"arena/u2/_score"}, false},
      {"below a path it read", {"arena/u2/_score"}, {"arena"}, false},
      {"the whole tree", {""}, {"arena/u2"}, false},
      {"it read the whole tree", {"arena/u1"}, {""}, false},
      {"one of several", {"codes/x", "arena/u2/_score"}, {"arena/u2"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::uint64_t known = a.DbChangesSince(0).head;
    const std::uint64_t other = a.CommitDbChange(known, [&](const IStore::DbLog&) { return written(c.missedPaths); });
    IStore::DbRows mine = Change("mine", {{"arena/u2/_score", "2"}});
    mine.paths = {"arena/u2/_score"};
    IStore::DbLog missed;
    const auto seq = b.CommitPlannedDbChange(known, mine, c.touched, missed);
    ASSERT_EQ(missed.changes.size(), 1u);
    EXPECT_EQ(missed.changes[0].seq, other);
    EXPECT_EQ(missed.changes[0].text, "other");
    EXPECT_EQ(seq.has_value(), c.commits);
    const IStore::DbLog log = a.DbChangesSince(other);
    if (c.commits) {
      EXPECT_EQ(seq, other + 1);
      ASSERT_EQ(log.changes.size(), 1u);
      EXPECT_EQ(log.changes[0].text, "mine");
    } else {
      EXPECT_EQ(log.head, other);
      EXPECT_TRUE(log.changes.empty());
    }
  }
  // A change of an older server keeps no paths, and one the log no longer holds cannot be
  // checked: both count as touching everything.
  const std::uint64_t known = a.DbChangesSince(0).head;
  a.CommitDbChange(known, [&](const IStore::DbLog&) { return written({"arena/u1"}); });
  IStore::DbRows mine = Change("mine");
  mine.paths = {"elsewhere"};
  IStore::DbLog missed;
  ASSERT_TRUE(Admin(conninfo, "UPDATE db_change SET paths = NULL WHERE seq = " + std::to_string(known + 1)));
  EXPECT_FALSE(b.CommitPlannedDbChange(known, mine, {"elsewhere"}, missed));
  ASSERT_TRUE(Admin(conninfo, "DELETE FROM db_change WHERE seq = " + std::to_string(known + 1)));
  EXPECT_FALSE(b.CommitPlannedDbChange(known, mine, {"elsewhere"}, missed));
  EXPECT_EQ(b.CommitPlannedDbChange(known + 1, mine, {"elsewhere"}, missed), known + 2);
  EXPECT_TRUE(missed.changes.empty());
}

TEST_F(SharedDbTreeTest, TheWatchHearsAnotherInstancesCommit) {
  PgStore a(conninfo, 2), b(conninfo, 2);
  std::mutex mutex;
  std::condition_variable heard;
  std::uint64_t newest = 0;
  auto watch = b.WatchDbChanges([&](std::uint64_t seq) {
    std::lock_guard lock(mutex);
    newest = std::max(newest, seq);
    heard.notify_all();
  });
  // The watch listens once it has told its first look (seq 0); give it the moment to start.
  std::this_thread::sleep_for(200ms);
  a.CommitDbChange(0, [](const IStore::DbLog&) { return Change("one"); });
  std::unique_lock lock(mutex);
  EXPECT_TRUE(heard.wait_for(lock, 10s, [&] { return newest == 1; }));
}

// Two instances' trees: a write through one is read, heard and built on through the other.
TEST_F(SharedDbTreeTest, TwoTreesSeeEachOthersWritesAndListenersHearThemInOrder) {
  PgStore storeA(conninfo, 4), storeB(conninfo, 4);
  DbTree a(storeA), b(storeB);
  std::mutex mutex;
  std::vector<std::string> heard;
  std::condition_variable changed;
  b.Listen(P("arena/u1"), [&](const std::string&, const std::string& value) {
    std::lock_guard lock(mutex);
    heard.push_back(value);
    changed.notify_all();
  });
  std::string error;
  ASSERT_TRUE(a.Apply({{P("arena/u1/_displayName"), "Ann"}}, error)) << error;
  // A read on b right after the write on a finds it, without waiting for b to be woken.
  EXPECT_EQ(b.Get(P("arena/u1/_displayName")), "Ann");
  ASSERT_TRUE(a.Apply({{P("arena/u1/_heroLevel"), 3}}, error));
  ASSERT_TRUE(b.Apply({{P("arena/u1/_displayName"), "Bea"}}, error));
  ASSERT_TRUE(a.Apply({{P("arena/u2"), 1}}, error));  // beside: not heard
  ASSERT_TRUE(a.Apply({{P("arena/u1"), nullptr}}, error));
  {
    std::unique_lock lock(mutex);
    ASSERT_TRUE(changed.wait_for(lock, 10s, [&] { return heard.size() >= 5; })) << heard.size();
    EXPECT_EQ(heard, (std::vector<std::string>{"null", R"({"_displayName":"Ann"})",
                                                R"({"_displayName":"Ann","_heroLevel":3})",
                                                R"({"_displayName":"Bea","_heroLevel":3})", "null"}));
  }
  std::this_thread::sleep_for(300ms);  // nothing heard twice after a periodic look
  {
    std::lock_guard lock(mutex);
    EXPECT_EQ(heard.size(), 5u);
  }
  // A third instance starting now loads the tree at the newest change.
  PgStore storeC(conninfo, 1);
  DbTree c(storeC);
  EXPECT_EQ(c.seq(), a.seq());
  EXPECT_EQ(c.Get(P("")).dump(), R"({"arena":{"u2":1}})");
}

TEST_F(SharedDbTreeTest, TransactionsRacingThroughTwoTreesAddUp) {
  PgStore storeA(conninfo, 4), storeB(conninfo, 4);
  DbTree a(storeA), b(storeB);
  constexpr int THREADS = 6;
  constexpr int EACH = 25;
  std::vector<std::thread> threads;
  for (int t = 0; t < THREADS; ++t) {
    threads.emplace_back([&, t] {
      DbTree& tree = t % 2 == 0 ? a : b;
      for (int i = 0; i < EACH; ++i) {
        // The client's compare-and-set loop, as the game's transaction runs it.
        json current = tree.Get(P("score"));
        for (;;) {
          std::string error;
          const int value = current.is_number() ? current.get<int>() : 0;
          const auto result = tree.CompareAndSet(P("score"), DbTree::Etag(current), value + 1, error);
          if (result.committed) break;
          current = result.value;
        }
        // And a read-modify-write under the tree's own turn.
        std::string error;
        tree.Update(P("updates"), [](const json& v) { return json(v.is_number() ? v.get<int>() + 1 : 1); }, error);
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(a.Get(P("score")), THREADS * EACH);
  EXPECT_EQ(b.Get(P("score")), THREADS * EACH);
  EXPECT_EQ(b.Get(P("updates")), THREADS * EACH);
  EXPECT_EQ(a.Get(P("")), b.Get(P("")));
}

// As a database restart does: every connection of both instances dropped at once.
// Queued writes that name what they read are planned before the head's lock: when the other
// tree's commits touch what they read or write, they are planned again, so increments racing
// through both trees add up; writes apart from each other land as planned; the rows stored give
// both trees' content to a third.
TEST_F(SharedDbTreeTest, WritesPlannedBeforeTheLockAreRightWhateverTheOtherTreeCommitted) {
  PgStore storeA(conninfo, 4), storeB(conninfo, 4);
  constexpr int EACH = 150;
  std::mutex mutex;
  std::condition_variable done;
  int answered = 0;
  int failed = 0;
  {
    DbTree a(storeA), b(storeB);
    const auto count = [&](DbTree::Outcome outcome) {
      std::lock_guard lock(mutex);
      if (!outcome.ok()) ++failed;
      ++answered;
      done.notify_all();
    };
    std::vector<std::thread> writers;
    for (DbTree* tree : {&a, &b}) {
      writers.emplace_back([&, tree] {
        const std::string side = tree == &a ? "a" : "b";
        for (int i = 0; i < EACH; ++i) {
          // Read and written by both trees: planned early, found touched, planned again.
          tree->AtomicallyThen(
              [](const DbTree& view) -> std::vector<DbTree::Write> {
                const json n = view.Get(P("counter/n"));
                return {{P("counter/n"), n.is_number() ? n.get<int>() + 1 : 1}};
              },
              count, std::vector<db::DbPath>{});
          // Read by one, written by the other: a copy of what the other tree's side holds.
          const std::string other = side == "a" ? "b" : "a";
          tree->AtomicallyThen(
              [other, side, i](const DbTree& view) -> std::vector<DbTree::Write> {
                return {{P(("mirror/" + side).c_str()), {{"seen", view.Get(P(("own/" + other).c_str())).size()}, {"i", i}}}};
              },
              count, std::vector<db::DbPath>{P(("own/" + other).c_str())});
          // Apart from everything the other tree does.
          tree->AtomicallyThen(
              [side, i](const DbTree&) -> std::vector<DbTree::Write> {
                return {{P(("own/" + side + "/k" + std::to_string(i)).c_str()), {{"v", i}, {"list", {1, 2, i}}}}};
              },
              count, std::vector<db::DbPath>{});
        }
      });
    }
    for (auto& w : writers) w.join();
    {
      std::unique_lock lock(mutex);
      ASSERT_TRUE(done.wait_for(lock, 60s, [&] { return answered == 6 * EACH; }));
    }
    EXPECT_EQ(failed, 0);
    a.CatchUp();
    b.CatchUp();
    EXPECT_EQ(a.Get(P("counter/n")), 2 * EACH);
    EXPECT_EQ(a.Get(P("own/a")).size(), static_cast<std::size_t>(EACH));
    EXPECT_EQ(a.Get(P("own/b/k7")).dump(), R"({"list":{"0":1,"1":2,"2":7},"v":7})");
    EXPECT_EQ(a.Get(P("mirror/a/i")), EACH - 1);
    EXPECT_EQ(a.Get(P("")), b.Get(P("")));
    PgStore storeC(conninfo, 1);
    EXPECT_EQ(DbTree(storeC).Get(P("")), a.Get(P("")));
  }
}

TEST_F(SharedDbTreeTest, DroppedConnectionsFailACallAndBothTreesCarryOn) {
  // One pooled connection each, so the one call that meets the dropped connection is known.
  PgStore storeA(conninfo, 1), storeB(conninfo, 1);
  DbTree a(storeA), b(storeB);
  std::mutex mutex;
  std::condition_variable changed;
  json last;
  b.Listen(P("x"), [&](const std::string&, const std::string& value) {
    std::lock_guard lock(mutex);
    last = json::parse(value);
    changed.notify_all();
  });
  std::string error;
  ASSERT_TRUE(a.Apply({{P("x"), 1}}, error));
  ASSERT_TRUE(Admin(conninfo, "SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE datname = "
                              "current_database() AND pid <> pg_backend_pid()"));
  // Each call that meets a dropped connection fails alone and changes nothing; the next works.
  int failures = 0;
  bool written = false;
  for (int attempt = 0; attempt < 4 && !written; ++attempt) {
    try {
      written = a.Apply({{P("x"), 2}}, error);
    } catch (const StoreError&) {
      ++failures;
      EXPECT_EQ(a.Get(P("x")), 1) << "a failed write was applied";  // on the connection opened afresh
    }
  }
  ASSERT_TRUE(written);
  EXPECT_LE(failures, 2);
  // b's listening connection went too: it comes back by itself and b hears the write.
  std::unique_lock lock(mutex);
  EXPECT_TRUE(changed.wait_for(lock, 10s, [&] { return last == 2; })) << last;
  lock.unlock();
  json seen;
  for (int attempt = 0; attempt < 3 && seen.is_null(); ++attempt) {
    try {
      seen = b.Get(P("x"));
    } catch (const StoreError&) {
    }
  }
  EXPECT_EQ(seen, 2);
  EXPECT_EQ(a.seq(), b.seq());
}

}  // namespace
}  // namespace vestrel::server
