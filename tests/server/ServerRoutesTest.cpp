// The server's routes over real HTTP on a loopback port, in process.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/online/HttpTransport.h"
#include "server/core/HttpServer.h"
#include "server/core/Router.h"
#include "server/core/ServerClock.h"
#include "server/core/ServerContext.h"
#include "server/security/Secrets.h"
#include "server/services/AccountPageService.h"
#include "server/services/AdminService.h"
#include "server/services/AuthService.h"
#include "server/services/CloudService.h"
#include "server/services/DbAuthService.h"
#include "server/services/TimeService.h"
#include "server/store/SqliteStore.h"

namespace vestrel::server {
namespace {

using platform::HttpAnswer;
using platform::HttpCallSpec;
using platform::HttpTransport;

// Runs the services against a real HttpServer, with a fresh in-memory database for each test.
// Requests go through Call, while the clock and the other members stay within a test's reach for
// direct checks.
class Routes : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(Secrets::Init());
    // The context holds only the hash; the tests send the plain token as bearer. It is set before
    // the server's thread starts, so no request can arrive while it is still empty.
    context.adminTokenHash = Secrets::HashToken(ADMIN);
    services.push_back(std::make_unique<TimeService>());
    services.push_back(std::make_unique<AuthService>(context));
    services.push_back(std::make_unique<AccountPageService>(context));
    services.push_back(std::make_unique<CloudService>(context));
    services.push_back(std::make_unique<DbAuthService>(context));
    services.push_back(std::make_unique<AdminService>(context));
    for (auto& s : services) s->Register(router);
    http = std::make_unique<HttpServer>(router, clock, HttpServer::Options{});
    url = "http://127.0.0.1:" + std::to_string(http->port());
    // Run occupies its thread until TearDown calls Stop. The port is already known at this point,
    // because the server reports it once constructed.
    thread = std::thread([this] { http->Run(); });
  }
  void TearDown() override {
    http->Stop();
    thread.join();
  }

  HttpAnswer Call(const std::string& method, const std::string& path, const std::string& bearer = {},
                  const std::string& body = {}) {
    HttpCallSpec callSpec;
    callSpec.method = method;
    callSpec.url = url + path;
    callSpec.bearer = bearer;
    callSpec.body = body;
    return HttpTransport::Perform(callSpec);
  }
  // Parsing is told not to throw, so a body that is not a JSON object gives an empty code and
  // fails the comparison instead of ending the test with an exception.
  static std::string Code(const HttpAnswer& a) {
    const auto j = nlohmann::json::parse(a.body, nullptr, false);
    return j.is_object() ? j.value("error", "") : "";
  }
  // Each call signs in without a session token and so makes a new player, which a later test
  // relies on to get "another player".
  std::string Guest() { return nlohmann::json::parse(Call("POST", "/v1/auth/guest", {}, "{}").body)["accessToken"]; }

  static constexpr const char* ADMIN = "an-admin-token-for-the-tests";
  // The context is built on the store and the clock, so both are declared before it and destroyed
  // after it.
  SqliteStore store{":memory:"};
  ServerClock clock;
  ServerContext context{store, clock, "", ""};
  Router router;
  std::vector<std::unique_ptr<Service>> services;
  std::unique_ptr<HttpServer> http;
  std::thread thread;
  std::string url;
};

TEST_F(Routes, RefuseWhatTheyMustWithTheirStatusAndCode) {
  const std::string token = Guest();
  const std::string badToken(64, 'a');
  // The cases run in order on one database. "Nothing stored" comes after two refused writes to the
  // same key k, so its 404 also shows that neither of them left a value behind. A caller without a
  // known identity gets 401, while a known player who may not do something gets 403, as the two
  // admin clock cases show. The body bound belongs to the route: 100 KiB is already too much for
  // the guest route, while the cloud route is tested just above 8 MiB.
  struct Case {
    const char* name;
    std::string method, path, bearer, body;
    long status;
    std::string code;
  } cases[] = {
      {"cloud without a token", "GET", "/v1/cloud/k", "", "", 401, "UNAUTHORIZED"},
      {"cloud with an unknown token", "GET", "/v1/cloud/k", badToken, "", 401, "UNAUTHORIZED"},
      {"cloud key with a slash", "PUT", "/v1/cloud/a/b", token, "{}", 400, "BAD_REQUEST"},
      {"cloud key with a dot", "GET", "/v1/cloud/a.b", token, "", 400, "BAD_REQUEST"},
      {"cloud value that is not JSON", "PUT", "/v1/cloud/k", token, "not json", 400, "BAD_REQUEST"},
      {"cloud value too large", "PUT", "/v1/cloud/k", token, std::string(8 * 1024 * 1024 + 10, ' '), 413, "TOO_LARGE"},
      {"nothing stored", "GET", "/v1/cloud/k", token, "", 404, "NOT_FOUND"},
      {"guest body malformed", "POST", "/v1/auth/guest", "", "[1,2]", 400, "BAD_REQUEST"},
      {"unknown session token", "POST", "/v1/auth/guest", "", R"({"sessionToken":")" + badToken + "\"}", 401, "SESSION_UNKNOWN"},
      {"link without a player", "POST", "/v1/auth/link", "", R"({"accessToken":"x"})", 401, "UNAUTHORIZED"},
      {"link with a bad account token", "POST", "/v1/auth/link", token, R"({"accessToken":"x"})", 401, "INVALID_ACCESS_TOKEN"},
      {"database user without a player", "POST", "/v1/dbauth/signup", "", R"({"email":"a@b","password":"12345678"})", 401,
       "UNAUTHORIZED"},
      {"database user for another player's e-mail", "POST", "/v1/dbauth/signup", token,
       R"({"email":"someoneelse@players.vestrel.invalid","password":"12345678"})", 403, "FORBIDDEN"},
      {"database sign-in with wrong credentials", "POST", "/v1/dbauth/signin", "",
       R"({"email":"x@players.vestrel.invalid","password":"12345678"})", 401, "INVALID_CREDENTIALS"},
      {"admin clock without a token", "POST", "/admin/clock", "", R"({"offsetSeconds":5})", 401, "UNAUTHORIZED"},
      {"admin clock with a player's token", "POST", "/admin/clock", token, R"({"offsetSeconds":5})", 403, "FORBIDDEN"},
      {"a big body on a small route", "POST", "/v1/auth/guest", "", std::string(100 * 1024, ' '), 413, "TOO_LARGE"},
      {"no such route", "GET", "/v1/nothing", "", "", 404, "NOT_FOUND"},
  };
  for (const auto& c : cases) {
    const auto a = Call(c.method, c.path, c.bearer, c.body);
    EXPECT_EQ(a.status, c.status) << c.name;
    EXPECT_EQ(Code(a), c.code) << c.name << ": " << a.body;
  }
}

// A client that goes on sending its too-large body after the refusal came back, as a client
// does that writes before it reads: every write must still go through (the server reads on
// and drops the rest instead of resetting the connection) and the refusal must be there to read.
TEST_F(Routes, ARefusedBodyStillArrivingNeverLosesTheRefusal) {
  // The cloud case needs a valid token, or the answer would be 401 instead of the refusal for
  // size.
  const std::string token = Guest();
  // In the first case 24 pieces of 256 KiB make 6291456 bytes, fewer than the 8388618 announced,
  // so the refusal has to come from the Content-Length alone. In the second, each chunk holds
  // 0x8000 = 32768 bytes, so the fourth brings the body to 131072, past 100 KiB, and no closing
  // chunk is ever sent.
  struct Case {
    const char* name;
    std::string head;    // the request up to the body
    std::string piece;   // sent over and over after the head
    int pieces;
  } cases[] = {
      {"a cloud value whose length is over the bound",
       "PUT /v1/cloud/k HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + token +
           "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(8 * 1024 * 1024 + 10) + "\r\n\r\n",
       std::string(256 * 1024, ' '), 24},
      {"a chunked body that grows past a small route's bound",
       "POST /v1/auth/guest HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n",
       "8000\r\n" + std::string(0x8000, ' ') + "\r\n", 24},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A plain socket gives the test control over the order: nothing is read until every piece has
    // been written.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(http->port());
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
    auto sendAll = [fd](const std::string& bytes) {
      for (std::size_t sent = 0; sent < bytes.size();) {
        // send may take only part of the bytes, hence the loop. Without MSG_NOSIGNAL, writing to a
        // connection the server has reset would raise SIGPIPE and kill the test process instead of
        // returning an error.
        const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
      }
      return true;
    };
    bool wrote = sendAll(c.head);
    // Slow enough that the refusal and the server's end of writing come back in between.
    for (int i = 0; wrote && i < c.pieces; ++i) {
      wrote = sendAll(c.piece);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(wrote) << "a write failed after the refusal";
    // Closes only the sending side, so the server sees the end of the input while the answer can
    // still be received.
    shutdown(fd, SHUT_WR);
    std::string answer;
    char buffer[4096];
    // Reads until the server closes its side (0) or the connection fails (negative), collecting
    // whatever arrived before that.
    for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, static_cast<std::size_t>(n));
    close(fd);
    EXPECT_EQ(answer.rfind("HTTP/1.1 413", 0), 0u) << answer.substr(0, 200);
    EXPECT_NE(answer.find("TOO_LARGE"), std::string::npos);
  }
}

TEST_F(Routes, DisplayNamesAreCheckedAndTheDatabaseUserIsThePlayersOwn) {
  const auto guest = nlohmann::json::parse(Call("POST", "/v1/auth/guest", {}, "{}").body);
  const std::string player = guest["playerId"], token = guest["accessToken"];
  // Signup accepts an address built from the caller's own player id; one with another name in
  // front is refused with 403 in the table above.
  const std::string email = player + "@players.vestrel.invalid";
  const auto up = Call("POST", "/v1/dbauth/signup", token, nlohmann::json{{"email", email}, {"password", "ABCDEFGH12"}}.dump());
  ASSERT_EQ(up.status, 200) << up.body;
  const std::string idToken = nlohmann::json::parse(up.body)["idToken"];
  // The same address a second time is refused, even for the same player with the same password.
  EXPECT_EQ(Code(Call("POST", "/v1/dbauth/signup", token, nlohmann::json{{"email", email}, {"password", "ABCDEFGH12"}}.dump())),
            "EMAIL_EXISTS");
  // One name per rule: two characters are too few, markup is refused, "seventeen_letters" has 17
  // characters where 16 are allowed, and a tab is not printable.
  for (const char* bad : {"ab", "<b>boss</b>", "seventeen_letters", "tab\there"}) {
    const auto a = Call("POST", "/v1/dbauth/profile", idToken, nlohmann::json{{"displayName", bad}}.dump());
    EXPECT_EQ(a.status, 400) << bad;
    EXPECT_EQ(Code(a), "INVALID_DISPLAY_NAME") << bad;
  }
  // The profile call is authorised by the database user's idToken, not by the player's access
  // token used for signup.
  const auto named = Call("POST", "/v1/dbauth/profile", idToken, R"({"displayName":"Zoë"})");
  ASSERT_EQ(named.status, 200);
  EXPECT_EQ(nlohmann::json::parse(named.body)["displayName"], "Zoë");
  EXPECT_EQ(nlohmann::json::parse(named.body)["idToken"], "");  // never echoed
  // Another device of the player, without the password, comes in through the platform session.
  const auto exchanged = Call("POST", "/v1/dbauth/exchange", token, "");
  ASSERT_EQ(exchanged.status, 200);
  // The same uid shows that the exchange found the existing database user and did not make a
  // second one.
  EXPECT_EQ(nlohmann::json::parse(exchanged.body)["uid"], nlohmann::json::parse(up.body)["uid"]);
  // Another player cannot.
  EXPECT_EQ(Code(Call("POST", "/v1/dbauth/exchange", Guest(), "")), "NO_DATABASE_USER");
}

TEST_F(Routes, TheAdminTokenMovesTheServedClock) {
  const auto before = Call("HEAD", "/time");
  EXPECT_EQ(before.status, 200);
  EXPECT_EQ(Call("POST", "/admin/clock", ADMIN, R"({"offsetSeconds":86400})").status, 200);
  // The clock is the very object the server was given, so the effect of the admin call can be read
  // without another request. The offset is one day in seconds.
  EXPECT_EQ(clock.offset(), 86400);
}

}  // namespace
}  // namespace vestrel::server
