// The matchmaker's routes over real HTTP on a loopback port, with the lobby routes beside them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/online/HttpTransport.h"
#include "protocol/LobbyRoutes.h"
#include "protocol/MatchmakerRoutes.h"
#include "server/core/HttpServer.h"
#include "server/core/Router.h"
#include "server/core/ServerClock.h"
#include "server/core/ServerContext.h"
#include "server/lobby/LobbyRegistry.h"
#include "server/lobby/LobbyService.h"
#include "server/matchmaker/MatchmakerRegistry.h"
#include "server/matchmaker/MatchmakerService.h"
#include "server/security/Secrets.h"
#include "server/services/AuthService.h"
#include "server/store/SqliteStore.h"

namespace vestrel::server {
namespace {

using nlohmann::json;
using platform::HttpAnswer;
using platform::HttpCallSpec;
using platform::HttpTransport;

// Every test gets its own in-memory database, registries and server, because gtest builds a new
// fixture object for each one. The members stand in dependency order: lobbies takes the clock, and
// tickets takes the clock and lobbies. C++ destroys them in reverse, so the server goes before the
// services and the router it was built on.
class MatchmakerRoutesTest : public testing::Test {
protected:
  SqliteStore store{":memory:"};
  ServerClock clock;
  ServerContext context{store, clock, "", ""};
  Router router;
  lobby::LobbyRegistry lobbies{clock};
  // The lobby service works on the same lobby registry that this one holds, which is how a match
  // made here can decide who enters a lobby there.
  matchmaker::MatchmakerRegistry tickets{clock, lobbies};
  std::vector<std::unique_ptr<Service>> services;
  std::unique_ptr<HttpServer> http;
  std::thread thread;
  std::string url;

  void SetUp() override {
    ASSERT_TRUE(Secrets::Init());
    services.push_back(std::make_unique<AuthService>(context));
    services.push_back(std::make_unique<lobby::LobbyService>(context, lobbies, false));
    services.push_back(std::make_unique<matchmaker::MatchmakerService>(context, tickets, false));
    // All routes are registered before the server's thread starts, so the router does not change
    // while requests are being dispatched.
    for (auto& s : services) s->Register(router);
    http = std::make_unique<HttpServer>(router, clock, HttpServer::Options{});
    url = "http://127.0.0.1:" + std::to_string(http->port());
    // Run blocks until Stop is called, so it needs a thread of its own. The lambda captures the
    // fixture, which therefore has to outlive the thread; TearDown joins it before any member is
    // destroyed.
    thread = std::thread([this] { http->Run(); });
  }
  void TearDown() override {
    // Stop has to come first, or the join would wait forever. The join cannot be left out either:
    // destroying a std::thread that is still joinable ends the process.
    http->Stop();
    thread.join();
  }
  HttpAnswer Call(const std::string& method, const std::string& path, const std::string& bearer,
                  const std::string& body = {}) {
    HttpCallSpec callSpec;
    callSpec.method = method;
    callSpec.url = url + path;
    callSpec.bearer = bearer;
    callSpec.body = body;
    return HttpTransport::Perform(callSpec);
  }
  struct Guest {
    std::string id, token;
  };
  Guest SignIn() {
    const json j = json::parse(Call("POST", "/v1/auth/guest", "", "{}").body);
    return {j["playerId"], j["accessToken"]};
  }
  // The points are a json value rather than an int so that the refusal cases can put text, a
  // fraction or a negative number in the same place.
  static std::string TicketBody(const std::string& player, const json& points) {
    return json{{"queueName", "RANKED"},
                {"attributes", json::object()},
                {"players", {{{"id", player}, {"customData", {{"RankedPoints", points}}}}}}}
        .dump();
  }
  // ASSERT macros return void and cannot be used in a function with a result, so a refused ticket
  // is recorded by EXPECT and the caller goes on. A JSON object without a ticketId gives an empty
  // string.
  std::string PostTicket(const Guest& g, int points) {
    const auto a = Call("POST", std::string(protocol::MATCHMAKER_TICKETS), g.token, TicketBody(g.id, points));
    EXPECT_EQ(a.status, 200) << a.body;
    return json::parse(a.body, nullptr, false).value("ticketId", "");
  }
  // In the returned object the tests expect status 3 while the ticket waits, and 4 together with a
  // matchId once it is paired.
  json Poll(const Guest& g, const std::string& ticket) {
    const auto a = Call("GET", std::string(protocol::MATCHMAKER_TICKETS) + "/" + ticket, g.token);
    EXPECT_EQ(a.status, 200) << a.body;
    return json::parse(a.body, nullptr, false)["value"];
  }
  // Both players send the same kind of body and meet because the match id serves as the lobby id.
  // The data carries the first three characters of the caller's id, so a test can tell whose data
  // the lobby kept.
  HttpAnswer CreateOrJoin(const Guest& g, const std::string& matchId) {
    const json body{{"lobbyId", matchId}, {"name", "Ranked_Lobby_" + matchId}, {"maxPlayers", 2}, {"isPrivate", true},
                    {"data", {{"j", {{"value", "RELAY" + g.id.substr(0, 3)}, {"visibility", "public"}}}}}};
    return Call("POST", std::string(protocol::LOBBY_CREATE_OR_JOIN), g.token, body.dump());
  }
};

TEST_F(MatchmakerRoutesTest, RefuseMalformedTicketsOtherPlayersAndTheirTickets) {
  const Guest a = SignIn();
  const Guest b = SignIn();
  const std::string route(protocol::MATCHMAKER_TICKETS);
  // Posted before the table runs, so the cases have another player's real ticket to aim at. It is
  // also the one ticket counted at the end.
  const std::string bTicket = PostTicket(b, 1000);
  // Each edit starts from a body that would be accepted, so a case has a single fault. A merge
  // patch merges objects, replaces arrays whole and removes a key whose value is null, which is
  // how the "no queue" case loses its queueName.
  auto ticket = [&](const json& edit) {
    json t = json::parse(TicketBody(a.id, 1000));
    t.merge_patch(edit);
    return t.dump();
  };
  // Posting a ticket for someone else is 403, but reading or deleting someone else's ticket is
  // 404, the same answer as for a ticket that does not exist, so the status does not reveal that
  // it does.
  struct Case {
    const char* name;
    std::string method, path, token, body;
    long status;
  } cases[] = {
      {"no token", "POST", route, "", TicketBody(a.id, 1000), 401},
      {"not JSON", "POST", route, a.token, "RankedPoints=1000", 400},
      {"another queue", "POST", route, a.token, ticket({{"queueName", "CASUAL"}}), 400},
      {"no queue", "POST", route, a.token, ticket({{"queueName", nullptr}}), 400},
      {"attributes", "POST", route, a.token, ticket({{"attributes", {{"mode", "x"}}}}), 400},
      {"two players", "POST", route, a.token,
       ticket({{"players", {{{"id", a.id}, {"customData", {{"RankedPoints", 1000}}}},
                            {{"id", b.id}, {"customData", {{"RankedPoints", 1000}}}}}}}),
       400},
      {"no players", "POST", route, a.token, ticket({{"players", json::array()}}), 400},
      {"another player's ticket", "POST", route, a.token, TicketBody(b.id, 1000), 403},
      {"points as text", "POST", route, a.token, TicketBody(a.id, "1000"), 400},
      {"points as a fraction", "POST", route, a.token, TicketBody(a.id, 1000.5), 400},
      {"negative points", "POST", route, a.token, TicketBody(a.id, -1), 400},
      {"points past the top", "POST", route, a.token, TicketBody(a.id, protocol::MATCHMAKER_MAX_POINTS + 1), 400},
      {"a body over the limit", "POST", route, a.token, ticket({{"pad", std::string(2000, 'x')}}), 413},
      {"a malformed ticket id", "GET", route + "/..%2Fx", a.token, "", 400},
      {"another player's ticket read", "GET", route + "/" + bTicket, a.token, "", 404},
      {"another player's ticket deleted", "DELETE", route + "/" + bTicket, a.token, "", 404},
      {"an unknown ticket", "GET", route + "/" + std::string(32, 'a'), a.token, "", 404},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto answer = Call(c.method, c.path, c.token, c.body);
    EXPECT_EQ(answer.status, c.status) << answer.body;
  }
  // Nothing refused made a ticket, and b's ticket stands.
  EXPECT_EQ(tickets.ticketCount(), 1u);
  EXPECT_EQ(Poll(b, bTicket)["status"], 3);
  // The path exists, but only for another method, hence 405 and not 404.
  EXPECT_EQ(Call("GET", route, b.token).status, 405);
}

TEST_F(MatchmakerRoutesTest, TwoQueuedPlayersShareOneMatchLobbyThatAdmitsNobodyElse) {
  const Guest a = SignIn();
  const Guest b = SignIn();
  // Signed in but never queued, so her refusals come from not belonging to the match and not from
  // a missing token.
  const Guest eve = SignIn();
  const std::string ta = PostTicket(a, 1000);
  const std::string tb = PostTicket(b, 1100);
  EXPECT_EQ(Poll(a, ta)["status"], 3);
  // Two waiting tickets are not paired by posting alone, as the poll before this shows. The test
  // runs the sweep itself instead of waiting for one.
  tickets.Sweep();
  const json found = Poll(a, ta);
  ASSERT_EQ(found["status"], 4);
  const std::string matchId = found["matchId"];
  EXPECT_EQ(Poll(b, tb)["matchId"], matchId);

  // Tried before the lobby exists, so that knowing the match id is not enough to create the lobby
  // and become its host.
  const auto refused = CreateOrJoin(eve, matchId);
  EXPECT_EQ(refused.status, 403);
  EXPECT_EQ(json::parse(refused.body)["reason"], protocol::LobbyReason::NOT_ADMITTED);
  // The first admitted player to call creates the lobby and hosts it; the second call with the
  // same id joins. Here b comes first on purpose, although a queued first.
  const auto hosted = CreateOrJoin(b, matchId);
  ASSERT_EQ(hosted.status, 200) << hosted.body;
  const auto joined = CreateOrJoin(a, matchId);
  ASSERT_EQ(joined.status, 200) << joined.body;
  const json lobby = json::parse(joined.body);
  EXPECT_EQ(lobby["id"], matchId);
  EXPECT_EQ(lobby["hostId"], b.id);
  // The joining player sent data of its own as well, yet the lobby is expected to keep the host's.
  EXPECT_EQ(lobby["data"]["j"]["value"], "RELAY" + b.id.substr(0, 3));
  EXPECT_EQ(CreateOrJoin(eve, matchId).status, 403);

  // Both withdraw their answered tickets; they are gone.
  for (const auto& [g, t] : {std::pair{a, ta}, std::pair{b, tb}}) {
    EXPECT_EQ(Call("DELETE", std::string(protocol::MATCHMAKER_TICKETS) + "/" + t, g.token).status, 204);
    EXPECT_EQ(Call("GET", std::string(protocol::MATCHMAKER_TICKETS) + "/" + t, g.token).status, 404);
  }
  EXPECT_EQ(tickets.ticketCount(), 0u);
}

}  // namespace
}  // namespace vestrel::server
