/*
 * Runs DbTree over an in-memory or file-backed SqliteStore and checks DbRules with tables of
 * paths. A write goes in as path and JSON value pairs through Apply, CompareAndSet, Atomically or
 * AtomicallyThen, and the result is read back as a JSON dump, whose sorted keys make plain string
 * comparison possible. The durability tests open a second store on the same file, so that they
 * compare stored rows and not the tree's memory. The threaded tests rely on joining their threads,
 * or on Stop draining the queue, before they read the shared results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/support/ScratchFolder.h"
#include "server/db/DbRules.h"
#include "server/db/DbTree.h"
#include "server/store/SqliteStore.h"

namespace vestrel::server::db {
namespace {

using nlohmann::json;

// Dereferences the parse result unchecked, so it takes well-formed paths only. Tests of malformed
// paths call ParsePath themselves and look at the empty result.
DbPath P(const char* text) { return *ParsePath(text); }

class DbTreeTest : public testing::Test {
protected:
  // The store is declared before the tree that refers to it, so it is built first and destroyed
  // last.
  SqliteStore store{":memory:"};
  DbTree tree{store};

  void Set(const char* path, const json& value) {
    std::string error;
    // ASSERT_TRUE needs a function returning void, and on failure it leaves Set alone: the calling
    // test runs on with the failure recorded.
    ASSERT_TRUE(tree.Apply({{P(path), value}}, error)) << error;
  }
};

TEST_F(DbTreeTest, OrderedReadPutsMissingChildrenFirstAndTiesByKey) {
  // The expected order comes in groups: u0 and u3 have no score, u4 has 990, u2 and u5 tie at 1000
  // and go by key, then 1000.5 and 1015, and the text value comes last. 1000.5 landing between
  // 1000 and 1015 shows that integers and fractions are compared as numbers.
  Set("b", {{"u5", {{"_arenaScore", 1000}}},
            {"u1", {{"_arenaScore", 1015}}},
            {"u3", {{"_displayName", "no score"}}},
            {"u2", {{"_arenaScore", 1000}}},
            {"u0", {{"_displayName", "no score either"}}},
            {"u4", {{"_arenaScore", 990}}},
            {"u9", {{"_arenaScore", "text sorts after numbers"}}},
            {"u8", {{"_arenaScore", 1000.5}}}});
  std::vector<std::string> keys;
  for (const auto& child : tree.GetOrderedByChild(P("b"), "_arenaScore")) keys.push_back(child.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"u0", "u3", "u4", "u2", "u5", "u8", "u1", "u9"}));
  EXPECT_TRUE(tree.GetOrderedByChild(P("missing"), "_arenaScore").empty());
  // Counts per child, as the week node's buckets.
  Set("w/server_1", {{"a", 1}, {"b", 2}});
  Set("w/server_2", {{"c", 1}});
  const auto counts = tree.ChildCounts(P("w"));
  ASSERT_EQ(counts.size(), 2u);
  // server_1 was written with the children a and b, hence 2. The entries are expected in key
  // order, so it comes before server_2.
  EXPECT_EQ(counts[0], (std::pair<std::string, std::size_t>{"server_1", 2}));
}

TEST_F(DbTreeTest, MultiPathUpdatesListsNullsAndOverlaps) {
  std::string error;
  // The three paths lie at different depths under r/u1, but none is a prefix of another, so one
  // Apply takes them together and builds the parents they need.
  ASSERT_TRUE(tree.Apply({{P("r/u1/_displayName"), "A"},
                          {P("r/u1/_leanCardData/3"), {{"_objectName", "Bat"}}},
                          {P("r/u1/_heroLevel"), 4}},
                         error));
  EXPECT_EQ(tree.Get(P("r/u1")).dump(),
            R"({"_displayName":"A","_heroLevel":4,"_leanCardData":{"3":{"_objectName":"Bat"}}})");
  // A list is stored keyed by index; null removes and empty parents go.
  Set("d/u1", {{"_leanCardData", json::array({1, 2})}});
  // The list [1, 2] becomes the keys "0" and "1", so index 1 reads the second element, 2.
  EXPECT_EQ(tree.Get(P("d/u1/_leanCardData/1")), 2);
  // _objectName is the last leaf under the card, so removing it empties "3" and then
  // _leanCardData, and both disappear. The record itself stays, as it still has its name and
  // level.
  Set("r/u1/_leanCardData/3/_objectName", nullptr);
  EXPECT_FALSE(tree.Get(P("r/u1")).contains("_leanCardData"));
  // A leaf replaced by an object, and back.
  Set("x", 5);
  Set("x/y", 6);
  EXPECT_EQ(tree.Get(P("x")).dump(), R"({"y":6})");
  // Overlapping paths, bad keys and deep values are refused whole.
  EXPECT_FALSE(tree.Apply({{P("r/u1"), 1}, {P("r/u1/_heroLevel"), 2}}, error));
  EXPECT_FALSE(tree.Apply({{P("r/u2"), {{"bad.key", 1}}}}, error));
  json deep = 1;
  // Each turn wraps the value in one more object, so the leaf 1 ends up under 40 nested keys.
  for (int i = 0; i < 40; ++i) deep = json{{"k", deep}};
  EXPECT_FALSE(tree.Apply({{P("r/u2"), deep}}, error));
  // Neither refused update may leave part of itself behind. A path that holds nothing reads as
  // null.
  EXPECT_TRUE(tree.Get(P("r/u2")).is_null());
  EXPECT_FALSE(ParsePath("a/../b"));
  EXPECT_FALSE(ParsePath("a//b"));
}

TEST(DbTreeStore, WritesSurviveAReopen) {
  test::ScratchFolder folder;
  // A file is needed here, because a ":memory:" database ends with its connection and could not be
  // reopened.
  const std::string file = (folder.path() / "db.sqlite").string();
  {
    SqliteStore store(file);
    DbTree tree(store);
    std::string error;
    ASSERT_TRUE(tree.Apply({{P("arenaServers/w/server_1/u1"), {{"_arenaScore", 1000}, {"_displayName", "A"}}}}, error));
    // Writes one leaf inside the stored record, so _arenaScore must still be 1000 after the reopen
    // while the name changes from A to B.
    ASSERT_TRUE(tree.Apply({{P("arenaServers/w/server_1/u1/_displayName"), "B"}, {P("minVersion"), 1300}}, error));
    ASSERT_TRUE(tree.Apply({{P("gone"), 1}}, error));
    // The row was committed by the step before, so this checks that a removal reaches the file
    // too: "gone" must not come back on reopening.
    ASSERT_TRUE(tree.Apply({{P("gone"), nullptr}}, error));
  }
  SqliteStore store(file);
  DbTree tree(store);
  EXPECT_EQ(tree.Get(P("")).dump(),
            R"({"arenaServers":{"w":{"server_1":{"u1":{"_arenaScore":1000,"_displayName":"B"}}}},"minVersion":1300})");
}

// A write stores only the rows that change (a record written again as it stands changes none);
// after every step the rows read back give the tree as it was served.
TEST(DbTreeStore, RewrittenNodesLeaveTheStoredRowsInStepWithTheTree) {
  test::ScratchFolder folder;
  const std::string file = (folder.path() / "db.sqlite").string();
  // Each inner list is one Apply, run against the state the steps before it left, so their order
  // matters. In the step that writes 1.0 over 1, nlohmann's == calls the two numbers equal
  // although they dump as "1.0" and "1". A check for changes resting on == alone would leave the
  // old row in place.
  const std::vector<std::vector<std::pair<const char*, json>>> steps = {
      {{"r/u1", {{"a", 1}, {"b", "x"}, {"c", {{"d", true}}}}}},
      {{"r/u1", {{"a", 1}, {"b", "x"}, {"c", {{"d", true}}}}}},             // the same again
      {{"r/u1", {{"a", 2}, {"b", "x"}, {"e", {0, 1}}}}},                    // changed, kept, gone, new
      {{"r/u1/a", {{"deeper", 1}}}, {"r/u1/b", nullptr}},                   // a leaf becomes a node
      {{"r/u1", {{"a", 1.5}, {"e", {0, 1}}}}},                              // and a node a leaf again
      {{"r/u2", {{"a", 1}}}, {"r/u1/e/1", 1}, {"s", "leaf"}},
      {{"r/u2/a", 1.0}, {"r/u1/e", {{"1", 1}, {"0", 0u}}}},                 // an equal number of another kind
      {{"s/t", 1}},                                                         // under a leaf
      {{"r", nullptr}},
  };
  std::string expected;
  {
    SqliteStore store(file);
    DbTree tree(store);
    for (const auto& step : steps) {
      std::vector<DbTree::Write> writes;
      for (const auto& [path, value] : step) writes.push_back({P(path), value});
      std::string error;
      ASSERT_TRUE(tree.Apply(writes, error)) << error;
      expected = tree.Get(P("")).dump();
      // Opened while the writing store is still open, after each step, so a row left out of step
      // is reported at the step that caused it and not at the end.
      SqliteStore reader(file);
      EXPECT_EQ(DbTree(reader).Get(P("")).dump(), expected) << "after writing " << step.front().first;
    }
  }
  // By the last step the leaf s has become the node holding t, and writing null to r has removed
  // both records under it.
  EXPECT_EQ(expected, R"({"s":{"t":1}})");
}

// Eight threads each add one fifty times to the same leaf, so the total must be 400. An update
// lost between a read and its write would leave it lower.
TEST_F(DbTreeTest, ConcurrentTransactionsAddUp) {
  Set("s/_arenaScore", 0);
  constexpr int THREADS = 8;
  constexpr int EACH = 50;
  std::atomic<int> conflicts{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < THREADS; ++t) {
    threads.emplace_back([&]() {
      for (int i = 0; i < EACH; ++i) {
        // The client's loop: read with the tag, run the handler, write if unchanged, else again.
        for (;;) {
          const json current = tree.Get(P("s/_arenaScore"));
          std::string error;
          // The tag is computed from the value just read, and the write commits only if the leaf
          // still matches it. A losing thread goes round again and reads afresh, since repeating
          // the old sum would overwrite another thread's increment.
          const auto result = tree.CompareAndSet(P("s/_arenaScore"), DbTree::Etag(current), current.get<int>() + 1, error);
          if (result.committed) break;
          ++conflicts;
        }
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(tree.Get(P("s/_arenaScore")), THREADS * EACH);
  // Recorded and not asserted, because the number of retries depends on how the threads are
  // scheduled.
  RecordProperty("conflicts", conflicts.load());
}

TEST_F(DbTreeTest, AHandlerThatThrowsFailsItsOwnCallOnlyNotTheWritesCommittedWithIt) {
  std::atomic<bool> stop{false};
  std::atomic<int> thrown{0};
  std::thread thrower([&] {
    while (!stop) {
      std::string error;
      try {
        // The body's exception is expected to come out of Atomically on the thread that called it.
        // The message is compared so that another runtime_error is not counted as this one.
        tree.Atomically([](const DbTree&) -> std::vector<DbTree::Write> { throw std::runtime_error("handler"); }, error);
      } catch (const std::runtime_error& e) {
        if (std::string(e.what()) == "handler") ++thrown;
      }
    }
  });
  std::vector<std::thread> writers;
  std::atomic<int> failed{0};
  for (int t = 0; t < 4; ++t) {
    writers.emplace_back([&, t] {
      for (int i = 0; i < 50; ++i) {
        std::string error;
        try {
          // Each writer has a key of its own, so the writers cannot overwrite one another and each
          // key must end at its last value, 49. An exception leaking over from the throwing caller
          // would be counted as a failure below.
          if (!tree.Apply({{P(("w/" + std::to_string(t)).c_str()), i}}, error)) ++failed;
        } catch (const std::exception&) {
          ++failed;
        }
      }
    });
  }
  // The writers are joined before stop is set, so the throwing calls go on for as long as there
  // are writes to disturb.
  for (auto& w : writers) w.join();
  stop = true;
  thrower.join();
  EXPECT_EQ(failed.load(), 0);
  EXPECT_GT(thrown.load(), 0);
  EXPECT_EQ(tree.Get(P("w")).dump(), R"({"0":49,"1":49,"2":49,"3":49})");
}

// Writes queued without waiting: each caller's done runs once its write is durable (the store
// read afresh holds it), refused and throwing bodies end their own writes only, every write lands
// in the order it was queued, and writes queued before the tree stops still commit.
TEST(DbTreeStore, QueuedWritesAnswerOnceDurableInTheirOrder) {
  test::ScratchFolder folder;
  const std::string file = (folder.path() / "db.sqlite").string();
  constexpr int WRITES = 200;
  std::mutex mutex;
  // Two slots beyond the counted writes: index 200 takes the refused body's outcome and 201 the
  // throwing one's.
  std::vector<std::string> outcomes(WRITES + 2);
  std::vector<std::string> durable(WRITES + 2);
  std::atomic<int> answered{0};
  {
    SqliteStore store(file);
    DbTree tree(store);
    const auto queue = [&](int index, std::function<std::vector<DbTree::Write>(const DbTree&)> body) {
      tree.AtomicallyThen(std::move(body), [&, index](DbTree::Outcome outcome) {
        std::string what = outcome.thrown ? "thrown" : outcome.refused ? "refused" : "ok";
        if (outcome.ok()) {
          // Opened inside the callback, so that it shows what the file holds at the moment the
          // caller is told of success.
          SqliteStore reader(file);
          durable[static_cast<std::size_t>(index)] = DbTree(reader).Get(P("n")).dump();
        }
        std::lock_guard lock(mutex);
        outcomes[static_cast<std::size_t>(index)] = what;
        // Raised last, so a counted answer already has its outcome stored.
        ++answered;
      });
    };
    // Each write reads what the one before it left: the count rises by one in queue order.
    for (int i = 0; i < WRITES; ++i) {
      // The index is captured by value because the body runs later, when the loop has moved on.
      // The first write finds null, which counts as 0, and write i must find exactly i.
      queue(i, [i](const DbTree& view) -> std::vector<DbTree::Write> {
        const json n = view.Get(P("n"));
        EXPECT_EQ(n.is_null() ? 0 : n.get<int>(), i);
        return {{P("n"), i + 1}};
      });
      // The two failing bodies are queued right after write 100, which leaves n at 101. Write 101
      // must still find 101, so a failure neither uses up a step nor undoes its neighbours.
      if (i == WRITES / 2) {
        queue(WRITES, [](const DbTree&) -> std::vector<DbTree::Write> { return {{P("bad"), {{"a.b", 1}}}}; });
        queue(WRITES + 1, [](const DbTree&) -> std::vector<DbTree::Write> { throw std::runtime_error("body"); });
      }
    }
    tree.Stop();
    // Checked straight after Stop with no waiting, so Stop must return only once the queued
    // callbacks have run.
    EXPECT_EQ(answered.load(), WRITES + 2);
    std::string error;
    EXPECT_THROW(tree.Apply({{P("late"), 1}}, error), StoreError);
  }
  for (int i = 0; i < WRITES; ++i) {
    EXPECT_EQ(outcomes[static_cast<std::size_t>(i)], "ok") << i;
    // At least and not equal, because the file may already hold later writes when the callback
    // reads it: write 0 may read back 5, but not less than 1.
    EXPECT_GE(std::stoi(durable[static_cast<std::size_t>(i)]), i + 1) << i;
  }
  EXPECT_EQ(outcomes[WRITES], "refused");
  EXPECT_EQ(outcomes[WRITES + 1], "thrown");
  SqliteStore store(file);
  // n is the sole key left, so the refused "bad" and the "late" write made after Stop are absent
  // from the file as well.
  EXPECT_EQ(DbTree(store).Get(P("")).dump(), json({{"n", WRITES}}).dump());
}

// A queued write whose turn at the writer comes after its bound (its caller gave up) is refused
// unrun, whichever side of a newer acknowledged write of the same node it was queued on; the
// newer value stands in the tree, in the store and for a listener, and on-time writes keep
// their order. The writer is held by a write that waits until the others are queued.
TEST(DbTreeStore, WritesWhoseTurnCameTooLateAreRefusedUnrunAndTheNewerStand) {
  using Clock = std::chrono::steady_clock;
  struct Queued {
    const char* value;
    bool late;  // its bound already passed when the writer takes it
  };
  struct Case {
    const char* name;
    std::vector<Queued> writes;
    const char* outcomes;  // one letter a write: o ok, l late
    // The expected value as a JSON dump, hence the inner quotes, so it compares directly with
    // Get().dump() and with what the listener was given.
    const char* stands;
  };
  const Case cases[] = {
      {"newer acknowledged, then the older late", {{"new", false}, {"old", true}}, "ol", "\"new\""},
      {"the older late, then the newer", {{"old", true}, {"new", false}}, "lo", "\"new\""},
      {"on time in their order around a late one", {{"a", false}, {"stale", true}, {"b", false}}, "olo", "\"b\""},
      {"only late ones: the held value stands", {{"x", true}, {"y", true}}, "ll", "\"held\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScratchFolder folder;
    const std::string file = (folder.path() / "db.sqlite").string();
    // A '?' that survives means a callback did not run, and the comparison with the expected
    // letters then fails.
    std::string outcomes(c.writes.size(), '?');
    std::vector<std::string> heard;
    {
      SqliteStore store(file);
      DbTree tree(store);
      const auto listener = tree.Listen(P("n"), [&](const std::string&, const std::string& value) { heard.push_back(value); });
      std::promise<void> release;
      // A shared_future can be copied into the body's capture, whereas a plain future can only be
      // moved.
      std::shared_future<void> released = release.get_future().share();
      std::promise<void> holding;
      tree.AtomicallyThen(
          [&holding, released](const DbTree&) -> std::vector<DbTree::Write> {
            // Tells the test that the writer is now inside this body. The body then blocks until
            // release, so what is queued meanwhile has to wait its turn behind it.
            holding.set_value();
            released.wait();
            return {{P("n"), "held"}};
          },
          [](DbTree::Outcome outcome) { EXPECT_TRUE(outcome.ok()); });
      holding.get_future().wait();
      for (std::size_t i = 0; i < c.writes.size(); ++i) {
        const auto& w = c.writes[i];
        // The bounds lie a second in the past and an hour ahead, so which writes are late does not
        // depend on how fast the test runs.
        const auto applyBy = w.late ? Clock::now() - std::chrono::seconds(1) : Clock::now() + std::chrono::hours(1);
        const std::string value = w.value;
        tree.AtomicallyThen([value](const DbTree&) -> std::vector<DbTree::Write> { return {{P("n"), value}}; },
                            [&outcomes, i](DbTree::Outcome outcome) {
                              // 'l' demands the late flag with neither success nor an exception
                              // beside it. Another kind of failure gives 'x', which no case
                              // expects.
                              outcomes[i] = outcome.late && !outcome.ok() && !outcome.thrown ? 'l' : outcome.ok() ? 'o' : 'x';
                            },
                            std::nullopt, applyBy);
      }
      // The held write must be released before Stop: Stop waits for the queue, and the queue waits
      // for this promise.
      release.set_value();
      tree.Stop();
      EXPECT_EQ(outcomes, c.outcomes);
      EXPECT_EQ(tree.Get(P("n")).dump(), c.stands);
      tree.Unlisten(listener);
    }
    for (const auto& w : c.writes) {
      if (w.late) {
        // The listener is given JSON text, so the value is searched for with its quotes. A refused
        // value must not have been announced even for a moment.
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "\"" + std::string(w.value) + "\""), 0) << w.value;
      }
    }
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), c.stands);
    SqliteStore store(file);
    EXPECT_EQ(DbTree(store).Get(P("n")).dump(), c.stands);
  }
}

TEST_F(DbTreeTest, ListenersHearTheirValueOnceAndEveryChangeAtOrBelow) {
  std::vector<std::string> heard;
  // Listen reports the current value before it returns, which is why "a/b=null" is already there
  // on the next line although nothing has been written.
  const auto id = tree.Listen(P("a/b"), [&](const std::string& path, const std::string& value) {
    heard.push_back(path + "=" + value);
  });
  ASSERT_EQ(heard, (std::vector<std::string>{"a/b=null"}));
  Set("a/b/c", 1);         // below
  Set("a", {{"b", 2}});    // above
  Set("a/other", 3);       // beside: not heard
  Set("z", 4);             // elsewhere: not heard
  std::string error;
  ASSERT_TRUE(tree.Apply({{P("a/b"), nullptr}}, error));
  // The path reported is the one listened to and not the one written: setting a/b/c gives a/b with
  // its whole new value, and setting a gives a/b=2.
  EXPECT_EQ(heard, (std::vector<std::string>{"a/b=null", R"(a/b={"c":1})", "a/b=2", "a/b=null"}));
  tree.Unlisten(id);
  Set("a/b", 9);
  EXPECT_EQ(heard.size(), 4u);
  EXPECT_EQ(tree.listenerCount(), 0u);
}

TEST(DbRules, PlayersWriteOnlyTheirOwnNodes) {
  const DbRules::Caller a{"uidA", false};
  const DbRules::Caller admin{{}, true};
  struct Case {
    const char* path;
    bool read, write, adminWrite;
  };
  // The columns are uidA's read, uidA's write and the admin's write; the admin may read every row.
  // The codes ABC, abcd and the one of 21 characters are refused for writing even to the admin, so
  // the form of a code is checked apart from who asks.
  const Case cases[] = {
      {"arenaServers/00_2026_52/server_1/uidA", true, true, true},
      {"arenaServers/00_2026_52/server_1/uidA/_displayName", true, true, true},
      {"arenaServers/00_2026_52/server_1/uidB/_arenaScore", true, false, true},
      {"arenaServers/00_2026_52/server_1", true, false, true},
      {"arenaDefenceSetups/uidA", true, true, true},
      {"arenaDefenceSetups/uidB", true, false, true},
      {"minVersion", true, false, true},
      {"redeemableCodes/ABCD", true, false, true},
      {"redeemableCodes/ABC", false, false, false},
      {"redeemableCodes/abcd", false, false, false},
      {"redeemableCodes/ABCD1234567890ABCDEF1", false, false, false},
      {"redeemedCodes/uidA", false, false, true},
      {"redeemableCodes", false, false, true},
      {"arenaResults/uidA", true, false, true},
      {"arenaResults/uidB", false, false, true},
      {"", false, false, true},
      {"anythingElse/uidA", true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const DbPath path = *ParsePath(c.path);
    EXPECT_EQ(DbRules::CanRead(a, path), c.read);
    EXPECT_EQ(DbRules::CanWrite(a, path), c.write);
    EXPECT_EQ(DbRules::CanWrite(admin, path), c.adminWrite);
    EXPECT_TRUE(DbRules::CanRead(admin, path));
  }
  // A caller with no id and no admin right does not own a node merely because the path has the
  // shape of a player's.
  EXPECT_FALSE(DbRules::CanWrite(DbRules::Caller{}, *ParsePath("arenaDefenceSetups/x")));
  EXPECT_TRUE(DbRules::TouchesScore(*ParsePath("arenaServers/w/s/uidA/_arenaScore")));
  // Writing the whole record can carry a score within it, so the parent of _arenaScore counts as
  // touching it, while a sibling such as _displayName does not.
  EXPECT_TRUE(DbRules::TouchesScore(*ParsePath("arenaServers/w/s/uidA")));
  EXPECT_FALSE(DbRules::TouchesScore(*ParsePath("arenaServers/w/s/uidA/_displayName")));
}

}  // namespace
}  // namespace vestrel::server::db
