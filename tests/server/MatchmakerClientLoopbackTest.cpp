/*
 * Runs the game's matchmaker client over real HTTP against a loopback server, and checks
 * separately how status bodies are parsed. Client calls return at once with a call object; its
 * completion arrives through a queue that the test thread must pump, which Await does. Tickets
 * wait in the server's registry until a test calls Sweep, so a test decides when matching happens.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "platform/online/HttpTransport.h"
#include "platform/online/IPlatformAuth.h"
#include "platform/online/MainThreadQueue.h"
#include "platform/online/ServerMatchmakerService.h"
#include "server/core/HttpServer.h"
#include "server/core/Router.h"
#include "server/core/ServerClock.h"
#include "server/core/ServerContext.h"
#include "server/lobby/LobbyRegistry.h"
#include "server/matchmaker/MatchmakerRegistry.h"
#include "server/matchmaker/MatchmakerService.h"
#include "server/security/Secrets.h"
#include "server/store/SqliteStore.h"
#include "tests/server/LoopbackDuelServer.h"

namespace vestrel::server {
namespace {

using protocol::TicketStatus;

// The game's matchmaker client against the server's matchmaker routes on a free loopback port;
// the test sweeps the queue by hand.
class MatchmakerClientLoopbackTest : public testing::Test {
protected:
  std::unique_ptr<test::LoopbackDuelServer> server;
  std::string url;
  platform::MainThreadQueue queue;
  std::unique_ptr<platform::HttpTransport> transport;
  // One client per player id, made on first use and kept, each holding that player's own sign-in.
  std::map<std::string, std::unique_ptr<platform::ServerMatchmakerService>> clients;

  void SetUp() override {
    ASSERT_TRUE(Secrets::Init());
    server = std::make_unique<test::LoopbackDuelServer>();
    url = server->url();
    transport = std::make_unique<platform::HttpTransport>(queue, 2);
  }
  // Clients were built on the transport and on the server's players, so they go first, then the
  // transport, and the server stops last. This also runs when SetUp failed early, hence the check
  // for a server.
  void TearDown() override {
    clients.clear();
    transport.reset();
    if (server) server->Stop();
  }
  platform::ServerMatchmakerService& Client(const std::string& id) {
    auto& client = clients[id];
    if (!client) client = std::make_unique<platform::ServerMatchmakerService>(url, *transport, server->Player(id));
    return *client;
  }
  // Pumps the queue on this thread until the call is done, for up to 2500 rounds of 2 ms, so about
  // five seconds at least. Returns false on running out of time; done does not mean succeeded.
  template <class T>
  bool Await(const std::shared_ptr<platform::OnlineCall<T>>& call) {
    for (int i = 0; i < 2500 && !call->isDone(); ++i) {
      queue.Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return call->isDone();
  }
  // Queues one player for a ranked match and returns the ticket id, or an empty string when the
  // call failed.
  std::string Ticket(const std::string& player, std::int64_t points) {
    platform::MatchmakerPlayer entry{player, {{"RankedPoints", points}}};
    auto call = Client(player).CreateTicket({entry}, {"RANKED", {}});
    EXPECT_TRUE(Await(call) && call->succeeded());
    return call->succeeded() ? call->result().id : std::string();
  }
  // A failed call fails the test with the client's error message and yields an empty response,
  // whose value the callers check before reading.
  platform::TicketStatusResponse Status(const std::string& player, const std::string& ticket) {
    auto call = Client(player).GetTicket(ticket);
    EXPECT_TRUE(Await(call) && call->succeeded()) << (call->error() ? call->error()->message : "");
    return call->succeeded() ? call->result() : platform::TicketStatusResponse{};
  }
};

TEST_F(MatchmakerClientLoopbackTest, TwoTicketsAreMatchedIntoOneIdAndWithdrawnAfter) {
  const std::string a = Ticket("a", 1000);
  const std::string b = Ticket("b", 1100);
  const auto waiting = Status("a", a);
  ASSERT_TRUE(waiting.value);
  // Two tickets 100 points apart are already queued, yet nothing is matched before the sweep.
  EXPECT_EQ(waiting.value->status, TicketStatus::InProgress);
  server->tickets.Sweep();
  const auto foundA = Status("a", a);
  const auto foundB = Status("b", b);
  ASSERT_TRUE(foundA.value && foundB.value);
  EXPECT_EQ(foundA.value->status, TicketStatus::Found);
  EXPECT_EQ(foundB.value->status, TicketStatus::Found);
  EXPECT_FALSE(foundA.value->matchId.empty());
  // Both players must get the same id, since that is what brings them into the same lobby.
  EXPECT_EQ(foundA.value->matchId, foundB.value->matchId);
  // Withdrawing is done whether the ticket is still there or already gone.
  for (int i = 0; i < 2; ++i) {
    // The first round removes the ticket and the second finds it gone; the client reports success
    // for both.
    auto withdrawn = Client("a").DeleteTicket(a);
    ASSERT_TRUE(Await(withdrawn));
    EXPECT_TRUE(withdrawn->succeeded());
  }
  // Withdrawing a's ticket leaves b's in place, even though they were matched together.
  EXPECT_EQ(server->tickets.ticketCount(), 1u);
}

// What the client refuses before it asks, and what the server refuses it.
TEST_F(MatchmakerClientLoopbackTest, RefusedTicketsAndStrangersTicketsFailTheCall) {
  const std::string mine = Ticket("a", 1000);
  // Another player's ticket is no ticket to it.
  auto stranger = Client("eve").GetTicket(mine);
  ASSERT_TRUE(Await(stranger));
  ASSERT_FALSE(stranger->succeeded());
  // The ticket exists but belongs to someone else, and the answer is the same as for a missing
  // one.
  EXPECT_EQ(stranger->error()->httpStatus, 404);
  // A ticket naming another player, and points off the ladder, are refused.
  auto forged = Client("eve").CreateTicket({{"a", {{"RankedPoints", 1000}}}}, {"RANKED", {}});
  // The player names itself correctly here, so the points alone are what the server refuses.
  auto huge = Client("eve").CreateTicket({{"eve", {{"RankedPoints", 1'000'000'000}}}}, {"RANKED", {}});
  // Both calls were started before either is waited for; the shared queue completes them in
  // whatever order they finish.
  ASSERT_TRUE(Await(forged) && Await(huge));
  EXPECT_EQ(forged->error()->httpStatus, 403);
  EXPECT_EQ(huge->error()->httpStatus, 400);
  // An id that is not plain never goes into an address.
  auto odd = Client("a").GetTicket("../lobbies");
  ASSERT_TRUE(Await(odd));
  EXPECT_FALSE(odd->succeeded());
  // Zero stands for no HTTP answer: the client turned the id down before sending a request.
  EXPECT_EQ(odd->error()->httpStatus, 0);
}

// Status bodies: anything short of a usable assignment is "nothing yet", never a found match
// without an id to go to.
TEST(TicketStatusAnswer, OnlyAWellFormedAssignmentCounts) {
  // The expectations are nested: whether the body is a JSON object at all, whether its "value" is
  // an object, then which status and id come out of it. An empty status means nothing usable yet.
  struct Case {
    const char* body;
    bool parsed;
    bool assignment;
    std::optional<TicketStatus> status;
    const char* matchId;
  } cases[] = {
      {R"({"value":{"status":4,"matchId":"m-1","message":""}})", true, true, TicketStatus::Found, "m-1"},
      {R"({"value":{"status":1,"matchId":"","message":"late"}})", true, true, TicketStatus::Timeout, ""},
      {R"({"value":{"status":2,"message":"gone"}})", true, true, TicketStatus::Failed, ""},
      {R"({"value":{"matchId":"m-1"}})", true, true, std::nullopt, "m-1"},
      {R"({"value":{"status":9,"matchId":"m-1"}})", true, true, std::nullopt, "m-1"},
      {R"({"value":{"status":"4","matchId":"m-1"}})", true, true, std::nullopt, "m-1"},
      {R"({"value":{"status":4,"matchId":""}})", true, true, std::nullopt, ""},
      {R"({"value":{"status":4,"matchId":"../x"}})", true, true, std::nullopt, "../x"},
      {R"({"value":null})", true, false, std::nullopt, ""},
      {R"({"value":[4]})", true, false, std::nullopt, ""},
      {R"({})", true, false, std::nullopt, ""},
      {R"([])", false, false, std::nullopt, ""},
      {"not json", false, false, std::nullopt, ""},
  };
  // A found status is dropped when its id is empty or not plain: status 4 with "../x" gives no
  // status, though the id is still reported as read. Timeout and failure need no id. An unknown
  // number such as 9, or "4" as a string, also gives no status.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    const auto r = platform::TicketStatusOf(c.body);
    ASSERT_EQ(r.has_value(), c.parsed);
    // Bodies such as [] or plain text end here, while {} parses and stops at the next check for
    // lack of a value.
    if (!r) continue;
    ASSERT_EQ(r->value.has_value(), c.assignment);
    if (!r->value) continue;
    EXPECT_EQ(r->value->status, c.status);
    EXPECT_EQ(r->value->matchId, c.matchId);
  }
}

}  // namespace
}  // namespace vestrel::server
