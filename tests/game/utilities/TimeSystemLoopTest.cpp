/*
 * Runs the clock component frame by frame with a scripted HEAD client and checks when it asks for
 * the time, when it ticks and how it changes between online and offline. Requests use up the
 * answers queued by Answer, and with an empty queue a request stays under way. An accepted answer
 * goes into the trusted-time store, which currentDateTime reads, while static events report ticks
 * and connectivity changes to the fixture's counters. A test queues answers or fills the store,
 * calls StartClock, runs frames and then looks at the counters, the store and the script's record.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/log/LogCapture.h"
#include "game/content/DateTime.h"
#include "game/utilities/MemoryTrustedTimeStore.h"
#include "game/utilities/TimeSystem.h"
#include "support/EngineHarness.h"
#include "game/support/ScriptedHeadClient.h"

namespace vestrel {
namespace {

using test::ScriptedHeadClient;

// Frames of 1/8 s are exact in binary, so the 0.5 s and 1 s waits land on frame boundaries.
constexpr double FRAME = 0.125;

// Members are destroyed in reverse order, so the harness with its scene goes before the script,
// the store and the counters that the clock and the listeners use. Keep h declared after them.
class TimeSystemLoopTest : public testing::Test {
protected:
  MemoryTrustedTimeStore store;
  // Shared with the client, which moves into the component; through this pointer a test can still
  // queue answers and read the record while the clock runs.
  std::shared_ptr<ScriptedHeadClient::Script> script = std::make_shared<ScriptedHeadClient::Script>();
  int ticks = 0;
  int connectivityChanges = 0;
  // Read inside the listener, so it shows that isOnline already has its new value when the event
  // is raised.
  std::vector<bool> onlineSeenByListeners;
  test::EngineHarness h;
  TimeSystem* clock = nullptr;

  void SetUp() override {
    // The store pointer and the events are static and outlive a test, while the store and the
    // listeners belong to this fixture; hence a reset on both sides of each test.
    TimeSystem::ResetStatics();
    TimeSystem::SetTrustedTimeStore(&store);
    TimeSystem::TimeUpdated.Add([this] { ++ticks; });
    TimeSystem::ConnectivityStatusUpdated.Add([this] {
      ++connectivityChanges;
      onlineSeenByListeners.push_back(TimeSystem::isOnline());
    });
    // Start times come from the harness clock, so the gaps between requests are measured in
    // simulated seconds, not real ones.
    script->startTime = [this] { return h.clock.Now(); };
  }
  void TearDown() override { TimeSystem::ResetStatics(); }

  TimeSystem* StartClock(const char* name = "Persistent Objects") {
    auto* object = h.scene().CreateGameObject(name);
    // The scripted client never touches the network; the address only shows up in its record.
    return object->AddComponent<TimeSystem>("http://127.0.0.1:1/", std::make_unique<ScriptedHeadClient>(script),
                                            std::chrono::milliseconds{1500});
  }
  // Run(5.0) is 40 frames. The cast cuts off, so a duration that is not a multiple of FRAME runs
  // short.
  void Run(double seconds) { h.Frames(static_cast<int>(seconds / FRAME), FRAME); }
  void Answer(platform::HeadResult result) { script->answers.push_back(std::move(result)); }
};

TEST_F(TimeSystemLoopTest, ANewSaveWithNoNetworkTicksAndGoesOfflineOnce) {
  // Twenty failures are more than five seconds can use up, so the queue does not run dry. With
  // waits of 1 s and 2 s after the first two failures, requests start at about 0, 1 and 3 s, which
  // gives the three expected below.
  for (int i = 0; i < 20; ++i) Answer(ScriptedHeadClient::Failure());
  clock = StartClock();
  Run(5.0);

  EXPECT_EQ(TimeSystem::currentDateTime(), DateTime(2023, 1, 1));
  EXPECT_EQ(ticks, 5);
  EXPECT_FALSE(TimeSystem::isOnline());
  // Only the change from online to offline is reported; the failures after it raise nothing.
  EXPECT_EQ(connectivityChanges, 1);
  EXPECT_EQ(onlineSeenByListeners, std::vector<bool>{false});
  EXPECT_GE(script->urls.size(), 3u);
  EXPECT_EQ(script->overlappingStarts, 0);
}

TEST_F(TimeSystemLoopTest, ASuccessfulFirstAnswerMovesTheClockWithoutAnEvent) {
  Answer(ScriptedHeadClient::Success(DateTime(2025, 3, 4, 5, 6, 7)));
  clock = StartClock();
  h.Frame(FRAME);

  EXPECT_TRUE(TimeSystem::isOnline());
  // The clock counts as online before its first answer, so a success at the start is no change.
  EXPECT_EQ(connectivityChanges, 0);
  EXPECT_EQ(TimeSystem::currentDateTime(), DateTime(2025, 3, 4, 5, 6, 7));
  EXPECT_EQ(store.lastSavedDateTime(), DateTime(2025, 3, 4, 5, 6, 7));
}

TEST_F(TimeSystemLoopTest, OnlineOfflineOnlineRaisesTwoChangesAndStandsStillBetween) {
  const DateTime first(2025, 3, 4, 5, 6, 7);
  Answer(ScriptedHeadClient::Success(first));
  clock = StartClock();
  h.Frame(FRAME);
  ASSERT_EQ(TimeSystem::currentDateTime(), first);

  Answer(ScriptedHeadClient::Failure());
  Answer(ScriptedHeadClient::Failure());
  Answer(ScriptedHeadClient::Failure());
  // An empty queue means the third failure has been taken, by which time the clock has gone
  // offline.
  ASSERT_TRUE(h.RunUntil([&] { return script->answers.empty(); }, 30.0, FRAME));
  EXPECT_FALSE(TimeSystem::isOnline());
  // Ticks go on, but the time itself moves only with an answer, so it stays at the last one.
  EXPECT_EQ(TimeSystem::currentDateTime(), first);
  Run(20.0);  // no answers at all for a while: still standing
  EXPECT_EQ(TimeSystem::currentDateTime(), first);

  const DateTime later(2025, 3, 4, 5, 9, 0);
  // The request left open by the empty queue receives this answer.
  Answer(ScriptedHeadClient::Success(later));
  ASSERT_TRUE(h.RunUntil([&] { return script->answers.empty(); }, 60.0, FRAME));
  EXPECT_TRUE(TimeSystem::isOnline());
  EXPECT_EQ(TimeSystem::currentDateTime(), later);
  EXPECT_EQ(connectivityChanges, 2);
  EXPECT_EQ(onlineSeenByListeners, (std::vector<bool>{false, true}));
}

TEST_F(TimeSystemLoopTest, AskingAgainHalfASecondAfterEachAnswerWhileOnline) {
  for (int i = 0; i < 10; ++i) Answer(ScriptedHeadClient::Success(DateTime(2025, 1, 1).AddSeconds(i)));
  clock = StartClock();
  ASSERT_TRUE(h.RunUntil([&] { return script->startTimes.size() >= 6; }, 10.0, FRAME));
  for (std::size_t i = 1; i < script->startTimes.size(); ++i) {
    SCOPED_TRACE(i);
    // An exact comparison works because frames of 1/8 s add up without rounding error and the 0.5
    // s wait is four of them.
    EXPECT_DOUBLE_EQ(script->startTimes[i] - script->startTimes[i - 1], TimeSystem::WAIT_INTERVAL);
  }
  EXPECT_DOUBLE_EQ(clock->nextRequestWait(), TimeSystem::WAIT_INTERVAL);
}

TEST_F(TimeSystemLoopTest, BacksOffWhileOfflineAndReturnsToTheCadenceOnceAnswered) {
  for (int i = 0; i < 8; ++i) Answer(ScriptedHeadClient::Failure());
  Answer(ScriptedHeadClient::Success(DateTime(2025, 1, 1)));
  Answer(ScriptedHeadClient::Success(DateTime(2025, 1, 1, 0, 0, 1)));
  clock = StartClock();
  // Eleven starts are needed for the ten gaps compared below; the eleventh request finds no answer
  // and stays open.
  ASSERT_TRUE(h.JumpUntil([&] { return script->startTimes.size() >= 11; }, 1000));

  // The wait doubles from 1 s with each failure and is capped at 30, where 32 would follow 16. The
  // eight failures give the first eight gaps, and the two successes bring back 0.5 s.
  const double expected[] = {1, 2, 4, 8, 16, 30, 30, 30, 0.5, 0.5};
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(script->startTimes[i + 1] - script->startTimes[i], expected[i], 0.01);
  }
  EXPECT_EQ(clock->consecutiveFailures(), 0);
  // One change at the first failure and one at the first success; the seven failures between them
  // add none.
  EXPECT_EQ(connectivityChanges, 2);
}

TEST_F(TimeSystemLoopTest, EveryRequestCarriesATimeOutAndOnlyOneIsUnderWay) {
  clock = StartClock();
  // The back-off starts from an answer, not from the request, so an open request holds back the
  // next one however long it takes.
  Run(30.0);  // the scripted server never answers
  ASSERT_EQ(script->urls.size(), 1u);
  EXPECT_EQ(script->urls[0], "http://127.0.0.1:1/");
  EXPECT_EQ(script->timeouts[0], std::chrono::milliseconds{1500});
  EXPECT_EQ(script->overlappingStarts, 0);

  engine::LogCapture capture;
  // Built directly, outside any scene, because only the constructor matters here: it swaps a zero
  // time-out for the default and logs an error. The capture has to exist before it runs.
  TimeSystem untimed("http://127.0.0.1:1/", std::make_unique<ScriptedHeadClient>(script),
                     std::chrono::milliseconds{0});
  EXPECT_EQ(untimed.requestTimeout(), TimeSystem::DEFAULT_REQUEST_TIMEOUT);
  EXPECT_TRUE(capture.Contains("cannot end a request", spdlog::level::err));
}

TEST_F(TimeSystemLoopTest, NoTickWhileTheTrustedTimeIsIn2022OrEarlier) {
  // One second before 2023 by the trusted time: the loop runs, but no tick is raised.
  store.SetLastSavedDateTime(DateTime(2022, 12, 31, 23, 59, 59));
  clock = StartClock();
  Run(3.0);
  EXPECT_EQ(ticks, 0);

  // The request open since the start takes this answer, which moves the trusted time into 2023,
  // and the ticks begin.
  Answer(ScriptedHeadClient::Success(DateTime(2023, 1, 1, 0, 0, 5)));
  Run(3.0);
  EXPECT_EQ(ticks, 3);
}

TEST_F(TimeSystemLoopTest, TheTickFollowsScaledTime) {
  clock = StartClock();
  h.time().SetTimeScale(0.0f);
  Run(5.0);
  EXPECT_EQ(ticks, 0);
  h.time().SetTimeScale(2.0f);
  // Two seconds at double speed are four scaled seconds, hence four ticks.
  Run(2.0);
  EXPECT_EQ(ticks, 4);
}

TEST_F(TimeSystemLoopTest, StandsStillAcrossARestartWithoutNetwork) {
  // The previous run's last answer, as the saved device record brings it back.
  const DateTime saved(2025, 6, 7, 8, 9, 10);
  store.SetLastSavedDateTime(saved);
  for (int i = 0; i < 50; ++i) Answer(ScriptedHeadClient::Failure());
  clock = StartClock();
  // With the back-off, requests start at about 0, 1, 3, 7, 15, 31, 61 and 91 s, so eight fit into
  // 120 s.
  ASSERT_TRUE(h.JumpUntil([&] { return h.clock.Now() > 120.0; }));
  EXPECT_GE(script->urls.size(), 8u);
  EXPECT_EQ(TimeSystem::currentDateTime(), saved);
  EXPECT_EQ(store.lastSavedDateTime(), saved);
  EXPECT_FALSE(TimeSystem::IsDifferentDay(saved));
}

TEST_F(TimeSystemLoopTest, TestSwitchesMoveTheClockAtTheNextTickInDebugBuilds) {
  const DateTime start(2024, 3, 10, 20);
  store.SetLastSavedDateTime(start);
  clock = StartClock();
  // Where the switches are compiled out, the test checks that they refuse, log a warning and add
  // nothing, and then returns. The rest applies only where they are enabled.
  if constexpr (!TimeSystem::TEST_SWITCHES_ENABLED) {
    engine::LogCapture capture;
    EXPECT_FALSE(clock->SetAddDay());
    EXPECT_FALSE(clock->SetAddHour());
    Run(2.0);
    EXPECT_EQ(TimeSystem::addedHours(), 0);
    EXPECT_TRUE(capture.Contains("debug builds", spdlog::level::warn));
    return;
  }
  EXPECT_TRUE(clock->SetAddDay());
  h.Frame(FRAME);
  EXPECT_EQ(TimeSystem::currentDateTime(), start);  // not before the tick
  ASSERT_TRUE(h.RunUntil([&] { return ticks == 1; }, 2.0, FRAME));
  // The tick consumes the switch; left set, it would add another day at each tick.
  EXPECT_FALSE(clock->addDay());
  EXPECT_EQ(TimeSystem::addedHours(), 24);
  EXPECT_EQ(TimeSystem::currentDateTime(), start.AddDays(1));
  EXPECT_TRUE(TimeSystem::IsDifferentDay(start));

  EXPECT_TRUE(clock->SetAddHour());
  EXPECT_TRUE(clock->SetAddDay());
  ASSERT_TRUE(h.RunUntil([&] { return ticks == 2; }, 2.0, FRAME));
  // The offset accumulates: 24 hours from before, plus 1, plus 24.
  EXPECT_EQ(TimeSystem::addedHours(), 49);
  // The offset rides on every answer too.
  Answer(ScriptedHeadClient::Success(DateTime(2024, 3, 11)));
  h.Frame(FRAME);
  // The answer is 11 March 00:00, and 49 hours later it is 13 March 01:00.
  EXPECT_EQ(TimeSystem::currentDateTime(), DateTime(2024, 3, 13, 1));
}

TEST_F(TimeSystemLoopTest, AThrowingListenerDoesNotStopTheClock) {
  TimeSystem::TimeUpdated.Add([] { throw std::runtime_error("listener broke"); });
  TimeSystem::ConnectivityStatusUpdated.Add([] { throw std::runtime_error("listener broke"); });
  Answer(ScriptedHeadClient::Failure());
  Answer(ScriptedHeadClient::Success(DateTime(2025, 1, 1)));
  engine::LogCapture capture;
  clock = StartClock();
  Run(3.0);
  // An exception that escaped from a listener would end the loop, and these counts would stop
  // short.
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(connectivityChanges, 2);
  EXPECT_TRUE(TimeSystem::isOnline());
  EXPECT_TRUE(capture.Contains("listener threw", spdlog::level::err));
}

TEST_F(TimeSystemLoopTest, OneClockPerProcess) {
  clock = StartClock();
  auto secondScript = std::make_shared<ScriptedHeadClient::Script>();
  engine::LogCapture capture;
  auto* object = h.scene().CreateGameObject("Another");
  // The second component has its own client and script, so a request it made would show up in
  // secondScript and not in the first record.
  object->AddComponent<TimeSystem>("http://127.0.0.1:1/", std::make_unique<ScriptedHeadClient>(secondScript));
  Run(3.0);
  EXPECT_TRUE(capture.Contains("stays idle", spdlog::level::err));
  EXPECT_TRUE(secondScript->urls.empty());
  EXPECT_EQ(ticks, 3);  // one tick a second, not two
}

TEST_F(TimeSystemLoopTest, SwitchedOffAndOnItResumesWithoutASecondRequest) {
  clock = StartClock();
  Run(1.0);
  ASSERT_EQ(script->urls.size(), 1u);  // waiting for an answer
  clock->gameObject().SetActive(false);
  Run(3.0);
  // This is the tick from the second before the switch-off; the three inactive seconds add none.
  EXPECT_EQ(ticks, 1);
  clock->gameObject().SetActive(true);
  // The request opened before the switch-off is still waiting and takes this answer, so resuming
  // must not start another beside it.
  Answer(ScriptedHeadClient::Success(DateTime(2025, 1, 1)));
  Run(2.0);
  EXPECT_EQ(script->overlappingStarts, 0);
  EXPECT_EQ(TimeSystem::currentDateTime(), DateTime(2025, 1, 1));
  EXPECT_EQ(ticks, 3);
}

TEST_F(TimeSystemLoopTest, WithoutAStoreTheAnswerIsNotKept) {
  TimeSystem::SetTrustedTimeStore(nullptr);
  Answer(ScriptedHeadClient::Success(DateTime(2025, 1, 1)));
  engine::LogCapture capture;
  clock = StartClock();
  h.Frame(FRAME);
  EXPECT_TRUE(TimeSystem::isOnline());
  // The answer still turns the clock online, but the time is read from the store; without one, the
  // start of a new save is reported.
  EXPECT_EQ(TimeSystem::currentDateTime(), DateTime(2023, 1, 1));
  EXPECT_TRUE(capture.Contains("no trusted-time store", spdlog::level::warn));
}

}  // namespace
}  // namespace vestrel
