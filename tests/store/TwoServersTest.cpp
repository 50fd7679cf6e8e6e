// Two vestrel-server processes on one PostgreSQL database, reached as the game reaches a server:
// a player on one instance and a player on the other share one tree.

#include <signal.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <nlohmann/json.hpp>

#include "game/accounts/ChildProcess.h"
#include "platform/online/DbListenSocket.h"
#include "platform/online/HttpTransport.h"
#include "protocol/ArenaRules.h"
#include "protocol/DbRoutes.h"
#include "protocol/Routes.h"
#include "store/PrivateEngines.h"

namespace vestrel::server {
namespace {

using nlohmann::json;
using platform::HttpAnswer;
using platform::HttpCallSpec;
using platform::HttpTransport;
using namespace std::chrono_literals;

const std::string BIN = VESTREL_BIN_DIR;
const std::string ADMIN_TOKEN = "two-servers-admin-token-0123456789";

// Runs one statement on a connection of its own, outside a transaction block, where CREATE and
// DROP DATABASE are not allowed. A refused statement also records a test failure, with the message
// read before PQfinish frees the connection that holds it.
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

struct Instance {
  std::unique_ptr<test::ChildProcess> process;
  std::string url;
  std::string host;
  std::string port;
};

HttpAnswer Call(const std::string& method, const std::string& url, const std::string& bearer, std::string body = {}) {
  HttpCallSpec callSpec;
  callSpec.method = method;
  callSpec.url = url;
  callSpec.bearer = bearer;
  callSpec.body = std::move(body);
  return HttpTransport::Perform(callSpec);
}

struct Player {
  std::string uid;
  std::string token;  // the database user's
};

// Each test gets a new database with two server processes on it. gtest calls TearDown even after a
// fatal failure in SetUp, so TearDown must cope with a half-built fixture, such as an instance
// whose process is still null.
class TwoServers : public ::testing::Test {
protected:
  void SetUp() override {
    const PrivateEngines& engines = PrivateEngines::Get();
    if (engines.postgres.empty()) GTEST_FAIL() << "no PostgreSQL to test against";
    _server = engines.postgres;
    std::random_device random;
    // The leading letter lets the name stand unquoted in SQL, and two random numbers make a clash
    // between runs on one PostgreSQL unlikely.
    _name = "t" + std::to_string(random()) + std::to_string(random());
    ASSERT_TRUE(Admin(_server, "CREATE DATABASE " + _name));
    _folder = std::filesystem::temp_directory_path() / ("vestrel-two-servers-" + _name);
    std::filesystem::create_directories(_folder);
    {
      // The inner scope closes the stream, so the token is written out before a server is started
      // with that path.
      std::ofstream token(_folder / "admin-token");
      token << ADMIN_TOKEN << "\n";
    }
    for (Instance* instance : {&a, &b}) {
      // Port 0 lets the system choose, so both instances can run on one machine. The database is
      // picked by appending dbname, so engines.postgres has to be in key=value form, not a URI.
      instance->process = std::make_unique<test::ChildProcess>(std::vector<std::string>{
          BIN + "/vestrel-server", "--port", "0", "--store", "postgres:" + _server + " dbname=" + _name,
          "--admin-token-file", (_folder / "admin-token").string()});
      const auto line = instance->process->ReadLine(30s);
      ASSERT_TRUE(line && line->rfind("http ", 0) == 0) << instance->process->errors();
      instance->url = line->substr(5);
      // If the part after :// is localhost:4100, host becomes localhost and port 4100. Splitting
      // at the last colon keeps colons inside the host, as in an IPv6 literal.
      const std::string rest = instance->url.substr(instance->url.find("://") + 3);
      instance->host = rest.substr(0, rest.rfind(':'));
      instance->port = rest.substr(rest.rfind(':') + 1);
    }
  }
  void TearDown() override {
    for (Instance* instance : {&a, &b}) {
      if (instance->process) {
        instance->process->Signal(SIGTERM);
        instance->process->Wait(10s);
      }
    }
    std::error_code ec;
    std::filesystem::remove_all(_folder, ec);
    // PostgreSQL refuses to drop a database that still has sessions, so FORCE ends those a server
    // may have left. An empty name means SetUp stopped before choosing one, and IF EXISTS covers a
    // CREATE that failed.
    if (!_name.empty()) Admin(_server, "DROP DATABASE IF EXISTS " + _name + " WITH (FORCE)");
  }

  // A guest with its database user, signed up through the given instance.
  Player NewPlayer(const Instance& at) {
    Player player;
    // Parsing with exceptions off turns a malformed body into a discarded value, which is no
    // object, so the player comes back with an empty token for the test to assert on.
    const json guest = json::parse(Call("POST", at.url + std::string(protocol::AUTH_GUEST), "", "{}").body, nullptr, false);
    if (!guest.is_object() || !guest.contains("accessToken")) return player;
    const std::string email = guest["playerId"].get<std::string>() + std::string(protocol::DB_MAIL_DOMAIN);
    const json user =
        json::parse(Call("POST", at.url + std::string(protocol::DB_SIGN_UP), guest["accessToken"],
                         json{{"email", email}, {"password", "Two-Servers-Password-0123"}}.dump())
                        .body,
                    nullptr, false);
    if (!user.is_object() || !user.contains("idToken")) return player;
    player.uid = user["uid"];
    player.token = user["idToken"];
    return player;
  }

  static std::string Db(const Instance& at, const std::string& path) {
    return at.url + std::string(protocol::DB_PREFIX) + path;
  }

  Instance a, b;

private:
  std::string _server;
  std::string _name;
  std::filesystem::path _folder;
};

TEST_F(TwoServers, APlayerOnEachInstanceSharesOneBucketAndHearsTheOthersChanges) {
  const Player pa = NewPlayer(a);
  const Player pb = NewPlayer(b);
  ASSERT_FALSE(pa.token.empty());
  ASSERT_FALSE(pb.token.empty());
  const std::string week = protocol::ArenaWeekKeyAt(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
  // Both join this week's arena, each through its own instance: one bucket for both.
  const json joinA = json::parse(Call("POST", a.url + std::string(protocol::ARENA_JOIN), pa.token,
                                      json{{"week", week}}.dump()).body, nullptr, false);
  const json joinB = json::parse(Call("POST", b.url + std::string(protocol::ARENA_JOIN), pb.token,
                                      json{{"week", week}}.dump()).body, nullptr, false);
  ASSERT_TRUE(joinA.contains("server")) << joinA;
  ASSERT_TRUE(joinB.contains("server")) << joinB;
  EXPECT_EQ(joinA["server"], joinB["server"]);
  EXPECT_EQ(joinB["count"], 2);
  const std::string bucket = "arenaServers/" + week + "/" + joinA["server"].get<std::string>();

  // B listens on its instance to A's record; A renames itself through its own.
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<json> heard;
  // Declared after the mutex, the condition and the list, the socket is destroyed before them,
  // which matters since the callback holds them by reference. The executor runs work at once on
  // the calling thread, hence the lock in the callback.
  platform::DbListenSocket socket(b.host, b.port, std::string(protocol::DB_LISTEN), pb.token,
                                  [](std::function<void()> work) { work(); });
  socket.Listen(bucket + "/" + pa.uid + "/_displayName", [&](const platform::DbValueEvent& event) {
    std::lock_guard lock(mutex);
    heard.push_back(event.error ? json("error") : event.value);
    changed.notify_all();
  });
  {
    // The first event brings the value as it stands when listening begins. Waiting for it before
    // writing puts it at heard[0], so that Ann is heard[1] and Anna heard[2].
    std::unique_lock lock(mutex);
    ASSERT_TRUE(changed.wait_for(lock, 10s, [&] { return !heard.empty(); }));
  }
  for (const char* name : {"Ann", "Anna"}) {
    ASSERT_EQ(Call("PUT", Db(a, bucket + "/" + pa.uid + "/_displayName"), pa.token, json(name).dump()).status, 204);
  }
  {
    std::unique_lock lock(mutex);
    ASSERT_TRUE(changed.wait_for(lock, 10s, [&] { return heard.size() >= 3; })) << heard.size();
    EXPECT_EQ(heard.back(), "Anna");
    EXPECT_EQ(heard[1], "Ann");
  }
  // The ordered bucket read on A's instance finds B's record right after B's write on its own.
  ASSERT_EQ(Call("PATCH", Db(b, bucket + "/" + pb.uid), pb.token, json{{"_displayName", "Bea"}}.dump()).status, 204);
  const json ordered = json::parse(Call("GET", Db(a, bucket) + "?orderBy=_arenaScore", pa.token).body, nullptr, false);
  ASSERT_TRUE(ordered.contains("children")) << ordered;
  bool found = false;
  for (const auto& child : ordered["children"]) {
    if (child["key"] == pb.uid) found = child["value"]["_displayName"] == "Bea";
  }
  EXPECT_TRUE(found) << ordered;

  // B's transaction on its instance starts from A's write: the tag it reads is A's value's.
  ASSERT_EQ(Call("PUT", Db(a, "minVersion"), ADMIN_TOKEN, "1300").status, 204);
  // With etag=1 the answer is an object holding value and etag; without it, as in the last read
  // below, it is the bare value.
  const json tagged = json::parse(Call("GET", Db(b, "minVersion") + "?etag=1", ADMIN_TOKEN).body, nullptr, false);
  ASSERT_EQ(tagged["value"], 1300);
  const HttpAnswer set = Call("PUT", Db(b, "minVersion") + "?ifMatch=" + tagged["etag"].get<std::string>(), ADMIN_TOKEN, "1301");
  EXPECT_EQ(set.status, 200) << set.body;
  EXPECT_EQ(json::parse(Call("GET", Db(a, "minVersion"), ADMIN_TOKEN).body, nullptr, false), 1301);
}

TEST_F(TwoServers, TransactionsRacingOnOnePathThroughBothInstancesAddUp) {
  // Threads alternate between the instances, so each instance takes 4 * 15 = 60 increments and the
  // counter must end at 120; a lost update would leave it lower.
  constexpr int CLIENTS = 8;
  constexpr int EACH = 15;
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < CLIENTS; ++t) {
    threads.emplace_back([&, t] {
      const Instance& at = t % 2 == 0 ? a : b;
      const std::string url = Db(at, "race/counter");
      for (int i = 0; i < EACH; ++i) {
        // The game's transaction: read with the tag, run the handler, write if unchanged, else
        // run it again on the value the refusal brings.
        json state = json::parse(Call("GET", url + "?etag=1", ADMIN_TOKEN).body, nullptr, false);
        bool committed = false;
        // One increment can be overtaken by at most the other seven clients' 7 * 15 = 105 commits,
        // so 200 runs are enough as long as each refusal stems from such a commit. An unreadable
        // refusal ends the loop as a failure, since state is then no object.
        for (int run = 0; run < 200 && !committed && state.is_object(); ++run) {
          // A path not yet written holds no number and counts as 0, so the first commit writes 1.
          const int value = state["value"].is_number() ? state["value"].get<int>() : 0;
          const HttpAnswer answer = Call("PUT", url + "?ifMatch=" + state["etag"].get<std::string>(), ADMIN_TOKEN,
                                         std::to_string(value + 1));
          committed = answer.status == 200;
          if (!committed && answer.status != 409) break;
          // After a 409 the body carries the current value and tag. If two clients both read 7,
          // both send 8; the refused one gets 8 back and sends 9, without a new GET.
          state = json::parse(answer.body, nullptr, false);
        }
        if (!committed) ++failures;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(failures.load(), 0);
  for (const Instance* at : {&a, &b}) {
    EXPECT_EQ(json::parse(Call("GET", Db(*at, "race/counter"), ADMIN_TOKEN).body, nullptr, false), CLIENTS * EACH);
  }
}

}  // namespace
}  // namespace vestrel::server
