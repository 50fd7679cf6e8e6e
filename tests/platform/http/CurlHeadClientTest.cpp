/*
 * Checks the client that sends an HTTP HEAD request and reads the time from the answer's Date
 * header. StartHead begins a request and Poll later hands out its result once, so the tests start
 * a request and then poll in a loop as a game frame would. Most run against a small server on the
 * local machine whose status, Date headers and delay are set before the request. The remaining
 * ones need no server: a refused connection, unsupported addresses and an idle client.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "platform/http/CurlHeadClient.h"
#include "support/LoopbackHttpServer.h"

namespace vestrel::platform {
namespace {

using namespace std::chrono;
using vestrel::test::LoopbackHttpServer;
using vestrel::test::RefusingPort;

constexpr milliseconds TIMEOUT{2000};

// Polls as a frame loop would (about every 2 ms) until the answer comes, or gives up after limit.
std::optional<HeadResult> AwaitAnswer(CurlHeadClient& client, milliseconds limit = milliseconds{10000}) {
  // The limit is longer than any time-out used here, so the client's own time-out should end a
  // request first. An empty result means that the client never answered.
  const auto giveUp = steady_clock::now() + limit;
  while (steady_clock::now() < giveUp) {
    if (auto answer = client.Poll()) {
      return answer;
    }
    std::this_thread::sleep_for(milliseconds{2});
  }
  return std::nullopt;
}

// Builds a UTC time in whole seconds, the precision of an HTTP date, from the day plus the time
// within it.
sys_seconds At(int y, unsigned m, unsigned d, int hh, int mm, int ss) {
  return sys_days{year{y} / month{m} / day{d}} + hours{hh} + minutes{mm} + seconds{ss};
}

class CurlHeadClientTest : public testing::Test {
protected:
  LoopbackHttpServer server;  // before the client: the client's connections close first
  CurlHeadClient client;

  // A fatal failure in SetUp keeps the test body from running against a server that does not
  // listen.
  void SetUp() override { ASSERT_TRUE(server.listening()); }
};

TEST_F(CurlHeadClientTest, ReadsTheDateHeaderOfAHeadAnswer) {
  server.SetDate("Tue, 31 Dec 2024 23:59:58 GMT");
  ASSERT_TRUE(client.StartHead(server.url(), TIMEOUT));
  // True straight after the start, before any poll.
  EXPECT_TRUE(client.busy());

  const auto answer = AwaitAnswer(client);
  ASSERT_TRUE(answer.has_value());
  EXPECT_TRUE(answer->success) << answer->error;
  EXPECT_EQ(answer->date, At(2024, 12, 31, 23, 59, 58));
  EXPECT_EQ(answer->httpStatus, 200);
  EXPECT_EQ(server.lastMethod(), "HEAD");
  EXPECT_FALSE(client.busy());
  // The answer is handed out once.
  EXPECT_FALSE(client.Poll().has_value());
}

TEST_F(CurlHeadClientTest, AnswersEveryRequestInTurn) {
  server.SetDate("Wed, 01 Jan 2025 00:00:00 GMT");
  // Uses the same client three times: taking an answer must leave it ready for the next request.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(client.StartHead(server.url(), TIMEOUT));
    const auto answer = AwaitAnswer(client);
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->success) << answer->error;
  }
  EXPECT_EQ(server.requestCount(), 3);
}

TEST_F(CurlHeadClientTest, RunsOneRequestAtATime) {
  server.SetDate("Wed, 01 Jan 2025 00:00:00 GMT");
  // Keeps the first request open long enough for the second start to meet a busy client.
  server.SetDelay(milliseconds{200});
  ASSERT_TRUE(client.StartHead(server.url(), TIMEOUT));
  // A second request is turned down, not queued; the count of 1 at the end shows that it did not
  // reach the server later either.
  EXPECT_FALSE(client.StartHead(server.url(), TIMEOUT));
  const auto answer = AwaitAnswer(client);
  ASSERT_TRUE(answer.has_value());
  EXPECT_TRUE(answer->success) << answer->error;
  EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(CurlHeadClientTest, ASlowAnswerTimesOutAsAFailure) {
  server.SetDate("Wed, 01 Jan 2025 00:00:00 GMT");
  // The server waits 5000 ms and the client gives up after 300 ms. The 4000 ms bound below leaves
  // room for a slow machine and still lies before the server's answer.
  server.SetDelay(milliseconds{5000});
  const auto started = steady_clock::now();
  ASSERT_TRUE(client.StartHead(server.url(), milliseconds{300}));
  const auto answer = AwaitAnswer(client);
  const auto took = steady_clock::now() - started;

  ASSERT_TRUE(answer.has_value());
  EXPECT_FALSE(answer->success);
  EXPECT_FALSE(answer->error.empty());
  // Ended by the time-out, not by the server's answer.
  EXPECT_LT(took, milliseconds{4000});
  EXPECT_FALSE(client.busy());
}

TEST_F(CurlHeadClientTest, AnswersThatAreNotATimeFail) {
  struct Case {
    const char* name;
    int status;
    std::optional<std::string> date;
    std::optional<std::string> extraDate;
  };
  // The first four have a good status but no single usable date: November has 30 days, and two
  // headers contradict each other. The last two carry a valid date, so the status alone makes them
  // fail.
  const Case cases[] = {
      {"no Date header", 200, std::nullopt, std::nullopt},
      {"garbage Date", 200, "yesterday", std::nullopt},
      {"impossible Date", 200, "Sun, 31 Nov 1994 08:49:37 GMT", std::nullopt},
      {"two Date headers", 200, "Wed, 01 Jan 2025 00:00:00 GMT", "Thu, 02 Jan 2025 00:00:00 GMT"},
      {"server error", 500, "Wed, 01 Jan 2025 00:00:00 GMT", std::nullopt},
      {"not found", 404, "Wed, 01 Jan 2025 00:00:00 GMT", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All three settings are made in every round, so nothing carries over from the case before; an
    // empty optional stands for no header.
    server.SetStatus(c.status);
    server.SetDate(c.date);
    server.SetExtraDate(c.extraDate);
    ASSERT_TRUE(client.StartHead(server.url(), TIMEOUT));
    const auto answer = AwaitAnswer(client);
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->success);
    // The status is reported even though the request counts as failed.
    EXPECT_EQ(answer->httpStatus, c.status);
    EXPECT_FALSE(answer->error.empty());
  }
}

// Unlike 404 and 500, a 302 counts as success, and the date is taken from the redirect answer
// itself.
TEST_F(CurlHeadClientTest, ARedirectIsAnAnswerWithItsOwnDate) {
  server.SetStatus(302);
  server.SetDate("Wed, 01 Jan 2025 00:00:00 GMT");
  ASSERT_TRUE(client.StartHead(server.url(), TIMEOUT));
  const auto answer = AwaitAnswer(client);
  ASSERT_TRUE(answer.has_value());
  EXPECT_TRUE(answer->success) << answer->error;
  EXPECT_EQ(answer->date, At(2025, 1, 1, 0, 0, 0));
}

TEST(CurlHeadClientRefusalTest, ARefusedConnectionIsAFailure) {
  RefusingPort refusing;
  ASSERT_GT(refusing.port(), 0);
  CurlHeadClient client;
  ASSERT_TRUE(client.StartHead(refusing.url(), TIMEOUT));
  const auto answer = AwaitAnswer(client);
  ASSERT_TRUE(answer.has_value());
  EXPECT_FALSE(answer->success);
  // No HTTP answer arrived, so there is no status to report.
  EXPECT_EQ(answer->httpStatus, 0);
  EXPECT_FALSE(answer->error.empty());
}

TEST(CurlHeadClientRefusalTest, AddressesOtherThanHttpAreRefusedWithAnAnswer) {
  CurlHeadClient client;
  for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/", ""}) {
    SCOPED_TRACE(url);
    // The start is accepted even for an address that cannot be used, and the failure arrives
    // through Poll. Callers thus handle it in the same place as a network failure.
    ASSERT_TRUE(client.StartHead(url, TIMEOUT));
    const auto answer = AwaitAnswer(client);
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->success);
    EXPECT_FALSE(answer->error.empty());
  }
}

TEST(CurlHeadClientRefusalTest, PollWithoutARequestGivesNothing) {
  CurlHeadClient client;
  EXPECT_FALSE(client.busy());
  // Nothing was asked, so the result is empty and not a failed answer.
  EXPECT_FALSE(client.Poll().has_value());
}

}  // namespace
}  // namespace vestrel::platform
