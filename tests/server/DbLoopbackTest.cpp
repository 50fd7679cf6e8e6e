/*
 * Runs the database and arena services against an in-memory store, mostly through a real HTTP
 * server on its own thread with the game's client calling it. Client answers reach the test
 * through a queue that is drained only in PumpUntil, so a test starts its calls, pumps until its
 * counters say they have answered, and then often looks into the tree directly for what the server
 * holds. The test of late writes does without HTTP and hands requests to the router, because it
 * has to choose their arrival times.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/online/HttpTransport.h"
#include "platform/online/MainThreadQueue.h"
#include "platform/online/ServerRealtimeDb.h"
#include "server/core/HttpServer.h"
#include "server/core/Router.h"
#include "server/core/ServerClock.h"
#include "server/core/ServerContext.h"
#include "server/db/ArenaService.h"
#include "server/db/DbService.h"
#include "server/db/DbTree.h"
#include "server/security/Secrets.h"
#include "server/store/SqliteStore.h"

namespace vestrel::server::db {
namespace {

using nlohmann::json;

// The server's database routes on a free loopback port, and the game's own client against them.
class DbLoopbackTest : public testing::Test {
protected:
  // In memory, so each test starts with an empty database.
  SqliteStore store{":memory:"};
  ServerClock clock;
  Router router;
  std::unique_ptr<HttpServer> http;
  std::unique_ptr<ServerContext> context;
  std::unique_ptr<DbTree> tree;
  std::unique_ptr<DbService> service;
  std::unique_ptr<ArenaService> arena;
  std::thread serving;
  std::string url;
  platform::MainThreadQueue queue;
  std::unique_ptr<platform::HttpTransport> transport;

  // The server is made first because its port is part of the url the context needs. Routes are
  // registered before the serving thread starts, so the router is not altered while requests come
  // in.
  void SetUp() override {
    ASSERT_TRUE(Secrets::Init());
    http = std::make_unique<HttpServer>(router, clock, HttpServer::Options{});
    url = "http://127.0.0.1:" + std::to_string(http->port());
    context = std::make_unique<ServerContext>(ServerContext{store, clock, url, Secrets::HashToken("admin-token-for-tests")});
    tree = std::make_unique<DbTree>(store);
    service = std::make_unique<DbService>(*context, *tree, 1000);
    // ArenaSettings is called from SetUp and not from a constructor, where a derived fixture's
    // override would not be reached.
    arena = std::make_unique<ArenaService>(*context, *service, *tree, ArenaSettings());
    service->Register(router);
    arena->Register(router);
    serving = std::thread([this] { http->Run(); });
    transport = std::make_unique<platform::HttpTransport>(queue, 4);
  }
  virtual ArenaService::Settings ArenaSettings() { return {}; }
  void TearDown() override {
    // The transport goes first, while the server still runs. Stop then lets Run return so that the
    // thread can be joined; destroying a thread not yet joined would end the program. Clients
    // refer to the transport, so they have to be gone by now, as locals of a test body are.
    transport.reset();
    http->Stop();
    serving.join();
  }
  // A database user's bearer token, as the database login hands out.
  std::string TokenFor(const std::string& uid) {
    const std::string token = Secrets::NewToken();
    // The store gets only the hash; the plain token goes to the client.
    store.PutToken(Secrets::HashToken(token), TokenKind::DatabaseId, uid, 0);
    return token;
  }
  std::unique_ptr<platform::ServerRealtimeDb> ClientFor(const std::string& uid) {
    // Each client its own token, as each device's login has.
    return std::make_unique<platform::ServerRealtimeDb>(url, *transport, queue, [token = TokenFor(uid)] { return token; });
  }
  template <class Pred>
  bool PumpUntil(Pred done) {
    // Gives up after 2000 rounds of 2 ms, so at least four seconds. Callbacks run inside Pump on
    // the test's thread, which is why the tests count in plain variables without locks. The
    // condition is tested before the first pump and once more after the last.
    for (int i = 0; i < 2000 && !done(); ++i) {
      queue.Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }
};

// A write that waited in the server past the bound (arrived an hour ago here, as one its player
// gave up on) is refused with 503 and the server's error shape, whether it comes before or after
// a newer acknowledged write of the same node, and for every way of writing; the acknowledged
// value stands. A write whose arrival is not known has no bound.
TEST(DbWriteRoutes, AWriteThatWaitedPastTheBoundIsRefusedAndTheNewerStands) {
  using Clock = std::chrono::steady_clock;
  ASSERT_TRUE(Secrets::Init());
  SqliteStore store{":memory:"};
  ServerClock clock;
  ServerContext context{store, clock, "http://127.0.0.1", ""};
  DbTree tree(store);
  // The bound is ten seconds, far below the hour by which the late writes are dated back and far
  // above what an on-time request takes here.
  DbService service(context, tree, 1000, std::chrono::seconds(10));
  Router router;
  service.Register(router);
  const std::string token = Secrets::NewToken();
  store.PutToken(Secrets::HashToken(token), TokenKind::DatabaseId, "uidA", 0);
  const std::string node = "/v1/db/arenaDefenceSetups/uidA";
  const auto send = [&](const char* method, const std::string& path, std::string body, Clock::time_point arrivedAt) {
    HttpRequest req;
    req.method = method;
    req.path = path;
    req.bearer = token;
    req.contentType = "application/json";
    req.body = std::move(body);
    req.arrivedAt = arrivedAt;
    std::promise<HttpResponse> answer;
    auto answered = answer.get_future();
    router.Dispatch(req, [&answer](HttpResponse res) { answer.set_value(std::move(res)); });
    // Waits for the answer, whichever thread gives it, so the promise outlives the callback that
    // refers to it and the writes go strictly one after another.
    return answered.get();
  };
  const auto stands = [&] { return send("GET", node, "", Clock::now()).body; };
  const auto longAgo = Clock::now() - std::chrono::hours(1);

  // The acknowledged write that the late ones below must not replace.
  ASSERT_EQ(send("PUT", node, R"({"v":"new"})", Clock::now()).status, 204u);
  struct Late {
    const char* method;
    const char* path;
    const char* body;
  };
  // Whole node, merge, removal and a single child: each would change the stored value if it were
  // applied.
  const Late lates[] = {
      {"PUT", "", R"({"v":"old"})"},
      {"PATCH", "", R"({"v":"old"})"},
      {"DELETE", "", ""},
      {"PUT", "/v", R"("old")"},
  };
  for (const auto& late : lates) {
    SCOPED_TRACE(std::string(late.method) + late.path);
    const HttpResponse refused = send(late.method, node + late.path, late.body, longAgo);
    EXPECT_EQ(refused.status, 503u);
    // Parsing without exceptions turns a malformed body into a failed check that prints it.
    const json error = json::parse(refused.body, nullptr, false);
    ASSERT_TRUE(error.is_object()) << refused.body;
    EXPECT_EQ(error.value("error", ""), "UNAVAILABLE") << refused.body;
    EXPECT_FALSE(error.value("message", "").empty()) << refused.body;
    EXPECT_EQ(stands(), R"({"v":"new"})");
  }
  // Newer writes on time still apply, in their order, after the refused ones.
  ASSERT_EQ(send("PATCH", node, R"({"v":"newer"})", Clock::now()).status, 204u);
  // A default time point stands for an unknown arrival. It must be accepted and not taken for a
  // very old one.
  ASSERT_EQ(send("PUT", node + "/v", R"("newest")", Clock::time_point{}).status, 204u);
  EXPECT_EQ(stands(), R"({"v":"newest"})");
  tree.Stop();
}

TEST_F(DbLoopbackTest, ConcurrentTransactionsFromSeveralClientsAddUp) {
  // Several devices of one player run a transaction on one counter at once; none is lost.
  constexpr int CLIENTS = 6;
  constexpr int EACH = 5;
  std::vector<std::unique_ptr<platform::ServerRealtimeDb>> clients;
  for (int i = 0; i < CLIENTS; ++i) clients.push_back(ClientFor("uidA"));
  int finished = 0;
  int committed = 0;
  // Each device runs its transactions one after another; the six run at the same time.
  std::function<void(platform::ServerRealtimeDb&, int)> run = [&](platform::ServerRealtimeDb& client, int left) {
    if (left == 0) return;
    client.RunTransaction(
        "arenaDefenceSetups/uidA/_syncCount",
        [](const json& stored) -> std::optional<json> { return (stored.is_number_integer() ? stored.get<int>() : 0) + 1; },
        [&, left](platform::DbTransactionResult r) {
          ++finished;
          committed += r.committed ? 1 : 0;
          EXPECT_FALSE(r.error) << r.error.message;
          run(client, left - 1);
        });
  };
  for (auto& client : clients) run(*client, EACH);
  ASSERT_TRUE(PumpUntil([&] { return finished == CLIENTS * EACH; }));
  EXPECT_EQ(committed, CLIENTS * EACH);
  EXPECT_EQ(tree->Get(*ParsePath("arenaDefenceSetups/uidA/_syncCount")), CLIENTS * EACH);
}

TEST_F(DbLoopbackTest, ConcurrentResultsAgainstOneDefenceAllCount) {
  // Eight players beat one defence at the same moment: each result moves the defender once.
  std::vector<std::unique_ptr<platform::ServerRealtimeDb>> players;
  // Taken from the server's own clock, so that the battles below belong to the week it accepts.
  const std::string week = protocol::ArenaWeekKeyAt(clock.Now());
  int joined = 0;
  auto defender = ClientFor("defender");
  defender->Join(week, [&](platform::ArenaJoinResult r) { joined += r.error ? 0 : 1; });
  for (int i = 0; i < 8; ++i) {
    players.push_back(ClientFor("p" + std::to_string(i)));
    players.back()->Join(week, [&](platform::ArenaJoinResult r) {
      EXPECT_EQ(r.server, "server_1");
      joined += r.error ? 0 : 1;
    });
  }
  // Nine joins: the defender and eight players. All have to be in before a result names the
  // defender.
  ASSERT_TRUE(PumpUntil([&] { return joined == 9; }));
  int answered = 0;
  int enemyTotal = 0;
  for (int i = 0; i < 8; ++i) {
    platform::ArenaBattleResult battle{"battle" + std::to_string(i), "defender", true, week, "server_1"};
    players[i]->PostResult(battle, [&](platform::ArenaResultAnswer a) {
      EXPECT_FALSE(a.error) << a.error.message;
      EXPECT_TRUE(a.applied);
      // The sum of what the server says it applied. The order of the eight results is open, so the
      // test compares with this sum and not with a fixed score; a result overwritten by another
      // would leave the stored score different from 1000 plus the sum.
      enemyTotal += a.enemyScoreIncrease;
      ++answered;
    });
  }
  ASSERT_TRUE(PumpUntil([&] { return answered == 8; }));
  EXPECT_EQ(tree->Get(*ParsePath("arenaServers/" + week + "/server_1/defender/_arenaScore")), 1000 + enemyTotal);
  // Sent again (a retry after a lost answer): not applied twice.
  bool again = false;
  // The same battle id from the same player marks this as a repeat.
  players[0]->PostResult({"battle0", "defender", true, week, "server_1"}, [&](platform::ArenaResultAnswer a) {
    EXPECT_FALSE(a.applied);
    again = true;
  });
  ASSERT_TRUE(PumpUntil([&] { return again; }));
  EXPECT_EQ(tree->Get(*ParsePath("arenaServers/" + week + "/server_1/defender/_arenaScore")), 1000 + enemyTotal);

  // A record without a score (written before its first score) starts from the start score, not 0.
  std::string error;
  // Written straight into the tree, past the routes and their checks.
  ASSERT_TRUE(tree->Apply({{*ParsePath("arenaServers/" + week + "/server_1/unscored"), {{"_displayName", "U"}}}}, error));
  // Read before the battle is sent, since p0's score has already moved and the change depends on
  // both scores. The empty rules are the defaults, in line with this fixture's default settings.
  const int p0 = tree->Get(*ParsePath("arenaServers/" + week + "/server_1/p0/_arenaScore")).get<int>();
  const auto expected = protocol::ArenaGetScoreChanges({}, p0, 1000, true);
  bool scored = false;
  players[0]->PostResult({"battle-u", "unscored", true, week, "server_1"}, [&](platform::ArenaResultAnswer a) {
    EXPECT_TRUE(a.applied);
    scored = true;
  });
  ASSERT_TRUE(PumpUntil([&] { return scored; }));
  EXPECT_EQ(tree->Get(*ParsePath("arenaServers/" + week + "/server_1/unscored/_arenaScore")),
            1000 + expected.enemyScoreIncrease);
  // Another week's battle, or one against a player elsewhere, is refused and changes nothing.
  int refused = 0;
  players[1]->PostResult({"battle-old", "defender", true, "00_1999_1", "server_1"}, [&](platform::ArenaResultAnswer a) {
    EXPECT_EQ(a.error.kind, platform::DbErrorKind::Conflict);
    ++refused;
  });
  players[1]->PostResult({"battle-far", "nobody", true, week, "server_1"}, [&](platform::ArenaResultAnswer a) {
    EXPECT_EQ(a.error.kind, platform::DbErrorKind::NotFound);
    ++refused;
  });
  ASSERT_TRUE(PumpUntil([&] { return refused == 2; }));
  // Neither refused battle moved the defender, not even the one that named them.
  EXPECT_EQ(tree->Get(*ParsePath("arenaServers/" + week + "/server_1/defender/_arenaScore")), 1000 + enemyTotal);
}

// The same server with room for three players in a bucket, so that ten players are enough to fill
// several.
class SmallBucketsTest : public DbLoopbackTest {
protected:
  ArenaService::Settings ArenaSettings() override {
    ArenaService::Settings settings;
    settings.maxPlayersPerServer = 3;
    return settings;
  }
};

TEST_F(SmallBucketsTest, PlayersJoiningAtOnceNeverOverfillABucket) {
  const std::string week = protocol::ArenaWeekKeyAt(clock.Now());
  std::vector<std::unique_ptr<platform::ServerRealtimeDb>> players;
  int joined = 0;
  for (int i = 0; i < 10; ++i) {
    players.push_back(ClientFor("j" + std::to_string(i)));
    players.back()->Join(week, [&](platform::ArenaJoinResult r) {
      EXPECT_FALSE(r.error) << r.error.message;
      EXPECT_LE(r.count, 3);
      ++joined;
    });
  }
  ASSERT_TRUE(PumpUntil([&] { return joined == 10; }));
  // Ten players at three to a bucket: three full ones and one left over. A bucket opened too early
  // or a player counted twice would change this list.
  std::vector<std::pair<std::string, std::size_t>> expected{{"server_1", 3}, {"server_2", 3}, {"server_3", 3}, {"server_4", 1}};
  EXPECT_EQ(tree->ChildCounts(*ParsePath("arenaServers/" + week)), expected);
  // Asking again keeps one's bucket.
  std::string again;
  // The name stays empty until the answer comes, so it also serves as the sign that it has.
  players[9]->Join(week, [&](platform::ArenaJoinResult r) { again = r.server; });
  ASSERT_TRUE(PumpUntil([&] { return !again.empty(); }));
  // Unchanged counts show that the second join added no record elsewhere.
  EXPECT_EQ(tree->ChildCounts(*ParsePath("arenaServers/" + week)), expected);
  EXPECT_TRUE(tree->Get(*ParsePath("arenaServers/" + week + "/" + again + "/j9")).is_object());
}

TEST_F(DbLoopbackTest, OrderedReadsListenersAndRefusalsThroughTheClient) {
  std::string error;
  // Put in as b, a, c, so the order read back cannot be the order written.
  ASSERT_TRUE(tree->Apply({{*ParsePath("arenaServers/w/server_1"),
                            {{"b", {{"_arenaScore", 1000}}}, {"a", {{"_arenaScore", 1000}}}, {"c", {{"_displayName", "x"}}}}}},
                          error));
  auto client = ClientFor("a");
  std::vector<std::string> order;
  bool read = false;
  client->GetOrderedByChild("arenaServers/w/server_1", "_arenaScore", [&](platform::DbChildrenResult r) {
    for (const auto& c : r.children) order.push_back(c.key);
    read = true;
  });
  ASSERT_TRUE(PumpUntil([&] { return read; }));
  // The record without the child comes first, then the equal scores by ascending key. This is the
  // reverse of the arena ranking, which puts the highest score first and breaks ties by descending
  // key.
  EXPECT_EQ(order, (std::vector<std::string>{"c", "a", "b"}));

  std::vector<json> heard;
  const auto id = client->AddValueListener("arenaServers/w/server_1/a", [&](platform::DbValueEvent e) {
    EXPECT_FALSE(e.error) << e.error.message;
    heard.push_back(e.value);
  });
  // The first event carries the current value, without any change having been made.
  ASSERT_TRUE(PumpUntil([&] { return heard.size() == 1; }));
  EXPECT_EQ(heard[0].dump(), R"({"_arenaScore":1000})");
  bool wrote = false;
  // Two children in one write make one event, and the score that is not named stays.
  client->UpdateChildren("arenaServers/w/server_1/a", {{"_displayName", "A"}, {"_heroLevel", 3}},
                         [&](platform::DbError e) {
                           EXPECT_FALSE(e) << e.message;
                           wrote = true;
                         });
  // Waits for both, as the answer to the write and the event may come in either order.
  ASSERT_TRUE(PumpUntil([&] { return wrote && heard.size() == 2; }));
  EXPECT_EQ(heard[1].dump(), R"({"_arenaScore":1000,"_displayName":"A","_heroLevel":3})");

  // Another player's score, and one's own: refused, nothing changes, nothing heard.
  int refused = 0;
  // The client is signed in as player a, so this is someone else's record; the next call tries its
  // own score and the third a key outside the arena.
  client->SetValue("arenaServers/w/server_1/b/_arenaScore", 5000, [&](platform::DbError e) {
    EXPECT_EQ(e.kind, platform::DbErrorKind::PermissionDenied);
    ++refused;
  });
  client->SetValue("arenaServers/w/server_1/a/_arenaScore", 5000, [&](platform::DbError e) {
    EXPECT_EQ(e.kind, platform::DbErrorKind::PermissionDenied);
    ++refused;
  });
  client->SetValue("minVersion", 1, [&](platform::DbError e) {
    EXPECT_EQ(e.kind, platform::DbErrorKind::PermissionDenied);
    ++refused;
  });
  ASSERT_TRUE(PumpUntil([&] { return refused == 3; }));
  EXPECT_EQ(tree->Get(*ParsePath("arenaServers/w/server_1/b/_arenaScore")), 1000);
  EXPECT_EQ(tree->Get(*ParsePath("arenaServers/w/server_1/a/_arenaScore")), 1000);
  client->RemoveValueListener(id);
  // The removal has to reach the server too, so the wait is on the tree's own count.
  ASSERT_TRUE(PumpUntil([&] { return tree->listenerCount() == 0; }));
  // Still the two events from before: the refused writes sent none.
  EXPECT_EQ(heard.size(), 2u);
}

// The server goes away and comes back on the same port: the listeners that still live are
// attached again on their own, each hears its value afresh and then the changes after it; one
// removed while the link was down stays gone.
TEST_F(DbLoopbackTest, ListenersComeBackAfterTheServerRestarts) {
  std::string error;
  ASSERT_TRUE(tree->Apply({{*ParsePath("arenaServers/w/server_1"),
                            {{"a", {{"_arenaScore", 1000}}}, {"b", {{"_arenaScore", 900}}}}}},
                          error));
  auto client = ClientFor("a");
  std::vector<json> heardA, heardB;
  int offlineA = 0;
  client->AddValueListener("arenaServers/w/server_1/a", [&](platform::DbValueEvent e) {
    if (e.error) {
      EXPECT_EQ(e.error.kind, platform::DbErrorKind::Offline) << e.error.message;
      ++offlineA;
      return;
    }
    heardA.push_back(e.value);
  });
  const auto idB = client->AddValueListener("arenaServers/w/server_1/b", [&](platform::DbValueEvent e) {
    if (!e.error) heardB.push_back(e.value);
  });
  ASSERT_TRUE(PumpUntil([&] { return heardA.size() == 1 && heardB.size() == 1; }));

  // Read now, because the server object that knows it is replaced below.
  const std::uint16_t port = http->port();
  http->Stop();
  // Only the HTTP server ends here. The tree, the services and the router live on, so the data is
  // kept and the routes need no second registration.
  serving.join();
  // Both sides have noticed the break: the client has told its listener, and the server has
  // dropped the two it held.
  ASSERT_TRUE(PumpUntil([&] { return offlineA == 1 && tree->listenerCount() == 0; }));
  client->RemoveValueListener(idB);
  // Changed while nobody could hear it.
  ASSERT_TRUE(tree->Apply({{*ParsePath("arenaServers/w/server_1/a/_heroLevel"), 2}}, error));

  HttpServer::Options options;
  options.port = port;
  // The old thread is joined by now, so nothing still runs the server destroyed by this
  // assignment, and the thread variable may take a new thread.
  http = std::make_unique<HttpServer>(router, clock, options);
  serving = std::thread([this] { http->Run(); });
  ASSERT_TRUE(PumpUntil([&] { return heardA.size() == 2; }));
  // The level written during the break arrives as part of the fresh value, not as a change of its
  // own.
  EXPECT_EQ(heardA[1].dump(), R"({"_arenaScore":1000,"_heroLevel":2})");
  // One and not two: the listener on b was not attached again.
  EXPECT_EQ(tree->listenerCount(), 1u);

  bool wrote = false;
  client->UpdateChildren("arenaServers/w/server_1/a", {{"_displayName", "A"}}, [&](platform::DbError e) {
    EXPECT_FALSE(e) << e.message;
    wrote = true;
  });
  // Exactly one more event for one write, so the listener was not attached twice.
  ASSERT_TRUE(PumpUntil([&] { return wrote && heardA.size() == 3; }));
  EXPECT_EQ(heardA[2].dump(), R"({"_arenaScore":1000,"_displayName":"A","_heroLevel":2})");
  EXPECT_EQ(heardB.size(), 1u);
  // The break is reported once, however many attempts it took to connect again.
  EXPECT_EQ(offlineA, 1);
}

}  // namespace
}  // namespace vestrel::server::db
