/*
 * Checks the clock end to end over real sockets: a local HTTP server supplies the Date header,
 * status and delay, and the component fetches it through libcurl. Frames advance game time, but
 * replies and time-outs take real time, so the tests pump frames until a condition holds instead
 * of counting them. The store receives accepted dates, and the connectivity event feeds the
 * fixture's counter.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "game/content/DateTime.h"
#include "game/utilities/MemoryTrustedTimeStore.h"
#include "game/utilities/TimeSystem.h"
#include "support/EngineHarness.h"
#include "support/LoopbackHttpServer.h"

namespace vestrel {
namespace {

using namespace std::chrono_literals;

// The clock with its real libcurl client against a server on 127.0.0.1. The frame loop runs at
// 1/60 s of game time per frame with a short real pause, so requests make real progress.
class TimeSystemLoopbackTest : public testing::Test {
protected:
  test::LoopbackHttpServer server;
  MemoryTrustedTimeStore store;
  int connectivityChanges = 0;
  // Declared last and so destroyed first, while the server and the store its clock uses still
  // exist.
  test::EngineHarness h;

  void SetUp() override {
    // A fatal failure here makes GoogleTest skip the test body; TearDown still runs.
    ASSERT_TRUE(server.listening());
    TimeSystem::ResetStatics();
    TimeSystem::SetTrustedTimeStore(&store);
    TimeSystem::ConnectivityStatusUpdated.Add([this] { ++connectivityChanges; });
  }
  void TearDown() override { TimeSystem::ResetStatics(); }

  TimeSystem* StartClock(const std::string& url, std::chrono::milliseconds timeout = 2000ms) {
    auto* object = h.scene().CreateGameObject("Persistent Objects");
    // The null client makes the component use its own libcurl client instead of a scripted one.
    return object->AddComponent<TimeSystem>(url, nullptr, timeout);
  }
  bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10000ms) {
    // The limit is real time on a monotonic clock, because game time says nothing about how far a
    // socket has got.
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) {
        return false;
      }
      h.Frame();
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }
};

TEST_F(TimeSystemLoopbackTest, TakesTheServersDateAndGoesOfflineAndBack) {
  server.SetDate("Tue, 31 Dec 2024 23:59:58 GMT");
  StartClock(server.url());
  // Waits for the date and not for isOnline, which is already true before the first answer.
  ASSERT_TRUE(PumpUntil([&] { return TimeSystem::currentDateTime() == DateTime(2024, 12, 31, 23, 59, 58); }));
  EXPECT_TRUE(TimeSystem::isOnline());
  EXPECT_EQ(server.lastMethod(), "HEAD");

  // The server keeps answering, but with errors: offline, and the clock holds.
  server.SetStatus(503);
  // Set after the status: in the other order a 200 reply carrying the new date could slip through
  // and move the clock before the errors begin.
  server.SetDate("Wed, 01 Jan 2025 00:00:30 GMT");
  ASSERT_TRUE(PumpUntil([&] { return !TimeSystem::isOnline(); }));
  EXPECT_EQ(TimeSystem::currentDateTime(), DateTime(2024, 12, 31, 23, 59, 58));
  EXPECT_EQ(connectivityChanges, 1);

  // The date has been on offer since the errors began; only the good status lets the clock take
  // it.
  server.SetStatus(200);
  ASSERT_TRUE(PumpUntil([&] { return TimeSystem::isOnline(); }));
  EXPECT_EQ(TimeSystem::currentDateTime(), DateTime(2025, 1, 1, 0, 0, 30));
  EXPECT_EQ(store.lastSavedDateTime(), DateTime(2025, 1, 1, 0, 0, 30));
  EXPECT_EQ(connectivityChanges, 2);
}

TEST_F(TimeSystemLoopbackTest, ASlowServerTimesOutAndCountsAsOffline) {
  server.SetDate("Wed, 01 Jan 2025 00:00:00 GMT");
  server.SetDelay(5000ms);
  const auto started = std::chrono::steady_clock::now();
  StartClock(server.url(), 300ms);
  ASSERT_TRUE(PumpUntil([&] { return !TimeSystem::isOnline(); }));
  // The limit lies below the server's 5 s delay, so going offline must come from the 300 ms
  // time-out and not from the late reply.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 4000ms);
  EXPECT_EQ(TimeSystem::currentDateTime(), DateTime(2023, 1, 1));
  EXPECT_EQ(connectivityChanges, 1);
}

TEST_F(TimeSystemLoopbackTest, ARefusedConnectionCountsAsOffline) {
  test::RefusingPort refusing;
  ASSERT_GT(refusing.port(), 0);
  auto* clock = StartClock(refusing.url());
  // Two failures show that the clock tried again, and the single change below that the second one
  // was not reported.
  ASSERT_TRUE(PumpUntil([&] { return clock->consecutiveFailures() >= 2; }));
  EXPECT_FALSE(TimeSystem::isOnline());
  EXPECT_EQ(connectivityChanges, 1);
  EXPECT_EQ(TimeSystem::currentDateTime(), DateTime(2023, 1, 1));
  // The fixture's own server runs as well but must stay untouched, since the clock was given the
  // refusing address.
  EXPECT_EQ(server.requestCount(), 0);
}

}  // namespace
}  // namespace vestrel
