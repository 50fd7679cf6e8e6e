/*
 * Runs BattleSequencer on an engine test harness and checks in which order queued actions run, how
 * they hold the input block, and when a sequence counts as drained. The fixture builds a sequencer
 * with an InputBlocker and feeds it small coroutines that write to a log while the harness steps
 * frames or jumps the clock. An action can queue further actions while it runs, which is how the
 * tests reach the front and late queues in mid-sequence. Block counts are read against a base of 1
 * that the fixture takes itself, so two waiting actions read as 3.
 */
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/LogCapture.h"
#include "engine/routines/Routine.h"
#include "game/battle/rules/BattleSequencer.h"
#include "game/battle/view/VestrelCard.h"
#include "game/ui/general/InputBlocker.h"
#include "support/EngineHarness.h"

namespace vestrel::test {
namespace {

enum class Queue { Main, Front, Late };

// An action queued while another runs: which queue, its name, and what it queues in turn.
struct Queued {
  Queue queue;
  std::string name;
  // Holds its own type, so a case can nest reactions to any depth; std::vector allows the still
  // incomplete element type here.
  std::vector<Queued> whileRunning;
};

struct Log {
  std::vector<std::string> order;
  std::vector<int> busyWhileRunning;  // 1 per frame an action saw isBusy, 0 otherwise
};

class BattleSequencerTest : public testing::Test {
protected:
  void SetUp() override { Build(); }

  // A fresh battle scene's sequencer, never run yet.
  void Build() {
    // A second call adds new components to the same scene and points the fixture at them, while
    // the earlier ones stay in the scene. The log is not touched, so a caller that builds again
    // has to clear it.
    engine::GameObject* systems = h.scene().CreateGameObject("Scene Systems");
    blocker = systems->AddComponent<InputBlocker>();
    sequencer = systems->AddComponent<BattleSequencer>();
    // The finished flag is read through a callback, so a test can flip it after Setup and the
    // sequencer sees the new value when it next asks.
    sequencer->Setup(blocker, [this] { return finished; }, [this] { ++momentaryResets; });
    // Something else holds the block already: the sequencer must give back only its own steps.
    blocker->BlockInput();
  }

  void Enqueue(const Queued& item) {
    // The 2 gives each action three busy samples: one at its start and two in the frame loop.
    engine::Routine routine = IE_Action(this, item.name, item.whileRunning, 2);
    switch (item.queue) {
      case Queue::Main: sequencer->AddRoutine(std::move(routine)); break;
      case Queue::Front: sequencer->InsertRoutine(std::move(routine)); break;
      case Queue::Late: sequencer->AddLateRoutine(std::move(routine)); break;
    }
  }

  // Queues its children after its first frame (once everything queued with it is waiting), then
  // lasts `frames` frames more.
  static engine::Routine IE_Action(BattleSequencerTest* self, std::string name, std::vector<Queued> children,
                                   int frames) {
    // The routine outlives the call that made it, so name and children are taken by value; a
    // reference to a caller's temporary would dangle after the first co_await.
    self->log.order.push_back(name);
    self->log.busyWhileRunning.push_back(self->sequencer->isBusy() ? 1 : 0);
    co_await engine::NextFrame{};
    for (const Queued& child : children) self->Enqueue(child);
    for (int i = 0; i < frames; ++i) {
      self->log.busyWhileRunning.push_back(self->sequencer->isBusy() ? 1 : 0);
      co_await engine::NextFrame{};
    }
  }

  static engine::Routine IE_Timed(std::vector<std::string>* order, std::string name, double seconds) {
    order->push_back(name + " starts");
    co_await engine::WaitForSeconds(seconds);
    order->push_back(name + " ends");
  }

  static engine::Routine IE_Throws(std::vector<std::string>* order) {
    order->push_back("throws");
    co_await engine::NextFrame{};
    // Thrown after a frame has passed, so the exception comes out of a resumed routine and not out
    // of the call that started it.
    throw std::runtime_error("broken action");
  }

  static engine::Routine IE_Forever() {
    for (;;) co_await engine::NextFrame{};
  }

  // isBusy speaks for the main queue only. Without the two counts, an action waiting in the front
  // or late queue of an idle sequencer would look finished.
  bool Drained() const {
    return !sequencer->isBusy() && sequencer->frontCount() == 0 && sequencer->lateCount() == 0;
  }

  engine::LogCapture capture;
  bool finished = false;
  int momentaryResets = 0;
  Log log;
  // Declared after the capture, the flag and the log, so it is destroyed before them and routines
  // still held by the scene go before what they write to.
  EngineHarness h;
  InputBlocker* blocker = nullptr;
  BattleSequencer* sequencer = nullptr;
};

struct OrderCase {
  const char* label;
  std::vector<Queued> queued;  // queued from outside, in one frame
  std::vector<std::string> expected;
};

TEST_F(BattleSequencerTest, RunsActionsInTheOrderOfTheirQueues) {
  // Traced for the late routine that waits: A puts L in the late queue while B is waiting, B adds
  // C to the main queue, and C inserts Z. Z goes ahead of L because the late queue gets its turn
  // only when the other two are empty, which gives A, B, C, Z, L. Two inserts come out as X, Y, so
  // an insert goes behind earlier inserts and not to the very head.
  const std::vector<OrderCase> cases = {
      {"two actions in one frame", {{Queue::Main, "A", {}}, {Queue::Main, "B", {}}}, {"A", "B"}},
      {"an insert during A goes before the waiting B",
       {{Queue::Main, "A", {{Queue::Front, "X", {}}}}, {Queue::Main, "B", {}}},
       {"A", "X", "B"}},
      {"two inserts keep their order",
       {{Queue::Main, "A", {{Queue::Front, "X", {}}, {Queue::Front, "Y", {}}}}, {Queue::Main, "B", {}}},
       {"A", "X", "Y", "B"}},
      {"an add during A goes behind the waiting B",
       {{Queue::Main, "A", {{Queue::Main, "C", {}}}}, {Queue::Main, "B", {}}},
       {"A", "B", "C"}},
      {"a late routine waits for everything B and C queue",
       {{Queue::Main, "A", {{Queue::Late, "L", {}}}},
        {Queue::Main, "B", {{Queue::Main, "C", {{Queue::Front, "Z", {}}}}}}},
       {"A", "B", "C", "Z", "L"}},
      {"an insert overtakes a late routine", {{Queue::Main, "A", {{Queue::Late, "L", {}}, {Queue::Front, "X", {}}}}},
       {"A", "X", "L"}},
      {"what a late routine queues runs after it",
       {{Queue::Main, "A", {{Queue::Late, "L", {{Queue::Front, "Y", {}}, {Queue::Late, "M", {}}}}}}, {Queue::Main, "B", {}}},
       {"A", "B", "L", "Y", "M"}},
      // Reactions queued before anything was added to the main queue must still run.
      {"an insert before the first run", {{Queue::Front, "X", {}}}, {"X"}},
      {"a late routine before the first run", {{Queue::Late, "L", {}}}, {"L"}},
      {"nested inserts inside an insert",
       {{Queue::Main, "A", {{Queue::Front, "X", {{Queue::Front, "X2", {}}}}}}, {Queue::Main, "B", {}}},
       {"A", "X", "X2", "B"}},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.label);
    Build();
    log = {};
    int drains = 0;
    sequencer->AllRoutinesFinished.Add([&drains] { ++drains; });
    for (const Queued& item : c.queued) Enqueue(item);
    EXPECT_GT(blocker->blockingAmount(), 1);
    ASSERT_TRUE(h.RunUntil([this] { return Drained(); }, 10.0)) << "never drained";
    // Drained looks at the queues alone, so one more frame passes before the block count and the
    // event are checked.
    h.Frame();
    EXPECT_EQ(log.order, c.expected);
    EXPECT_EQ(blocker->blockingAmount(), 1) << "the block count goes back to its base";
    EXPECT_EQ(drains, 1) << "one drained event per sequence";
    for (int busy : log.busyWhileRunning) EXPECT_EQ(busy, 1) << "busy while an action runs";
  }
}

TEST_F(BattleSequencerTest, EachQueuedActionHoldsOneBlockStepUntilItHasRun) {
  Enqueue({Queue::Main, "A", {}});
  Enqueue({Queue::Main, "B", {}});
  // The base step plus one each for A and B.
  EXPECT_EQ(blocker->blockingAmount(), 3);
  // A runs frames 0-1, B starts a frame after A has ended.
  std::vector<int> counts;
  for (int i = 0; i < 8; ++i) {
    h.Frame();
    counts.push_back(blocker->blockingAmount());
  }
  EXPECT_EQ(counts.front(), 3);
  EXPECT_EQ(counts.back(), 1);
  // Read backwards the counts must not fall, so forwards they must not rise. Equal neighbours
  // pass, which leaves open in which frame each step is given back.
  EXPECT_TRUE(std::is_sorted(counts.rbegin(), counts.rend())) << "never rises again";
}

TEST_F(BattleSequencerTest, IsBusyOnlyWhileTheMainQueueHoldsAnAction) {
  EXPECT_FALSE(sequencer->isBusy());
  Enqueue({Queue::Main, "A", {}});
  EXPECT_TRUE(sequencer->isBusy()) << "the running action stays at the head";
  ASSERT_TRUE(h.RunUntil([this] { return Drained(); }, 5.0));
  h.Frame();  // the loop now polls every frame
  // Queued from outside between two polls: waiting only in the front or late queue is not busy.
  Enqueue({Queue::Front, "X", {}});
  EXPECT_FALSE(sequencer->isBusy());
  EXPECT_EQ(sequencer->frontCount(), 1);
  h.Frame();
  EXPECT_TRUE(sequencer->isBusy()) << "moved in and started at the next poll";
  ASSERT_TRUE(h.RunUntil([this] { return Drained(); }, 5.0));
  // The sequencer is not busy here, yet lateCount keeps Drained false, so the wait below really
  // lasts until L has run.
  Enqueue({Queue::Late, "L", {}});
  EXPECT_FALSE(sequencer->isBusy());
  ASSERT_TRUE(h.RunUntil([this] { return Drained(); }, 5.0));
  EXPECT_EQ(log.order, (std::vector<std::string>{"A", "X", "L"}));
}

TEST_F(BattleSequencerTest, TheDrainedEventIsOneShot) {
  int duringRun = 0;
  int whileIdle = 0;
  int addedDuringRaise = 0;
  Enqueue({Queue::Main, "A", {}});
  // The outer handler must run once and then be dropped, while the one it adds must survive that
  // same clearing and wait for the end of B.
  sequencer->AllRoutinesFinished.Add([&] {
    ++duringRun;
    // Added while the event is raised: kept for the next sequence.
    sequencer->AllRoutinesFinished.Add([&] { ++addedDuringRaise; });
  });
  ASSERT_TRUE(h.RunUntil([this] { return Drained(); }, 5.0));
  h.Frames(3);
  EXPECT_EQ(duringRun, 1);
  EXPECT_EQ(addedDuringRaise, 0);
  EXPECT_EQ(momentaryResets, 1);

  // Added while idle: nothing is raised until a sequence ends.
  sequencer->AllRoutinesFinished.Add([&] { ++whileIdle; });
  h.Frames(10);
  EXPECT_EQ(whileIdle, 0);
  Enqueue({Queue::Main, "B", {}});
  ASSERT_TRUE(h.RunUntil([this] { return Drained(); }, 5.0));
  h.Frame();
  EXPECT_EQ(whileIdle, 1);
  EXPECT_EQ(addedDuringRaise, 1);
  EXPECT_EQ(duringRun, 1) << "not raised again at the end of the next sequence";
  // Two sequences, two resets: the ten idle frames before B added none.
  EXPECT_EQ(momentaryResets, 2);
}

TEST_F(BattleSequencerTest, CounterMarksLastOneSequence) {
  // The cards get no card data, since the marks are told apart by which card is asked about.
  const VestrelCard* counter = h.scene().CreateGameObject("Counter")->AddComponent<VestrelCard>();
  const VestrelCard* other = h.scene().CreateGameObject("Other Counter")->AddComponent<VestrelCard>();
  Enqueue({Queue::Main, "A", {}});
  sequencer->SetCounterTriggered(counter);
  EXPECT_TRUE(sequencer->IsCounterAlreadyTriggered(counter));
  EXPECT_FALSE(sequencer->IsCounterAlreadyTriggered(other));
  ASSERT_TRUE(h.RunUntil([this] { return Drained(); }, 5.0));
  EXPECT_FALSE(sequencer->IsCounterAlreadyTriggered(counter));
}

TEST_F(BattleSequencerTest, StopsOnceTheBattleIsFinished) {
  Enqueue({Queue::Main, "A", {}});
  Enqueue({Queue::Main, "B", {}});
  // Set before a frame is stepped, yet A is expected to run, so the first add must already have
  // got past the finished check.
  finished = true;  // decided while A runs
  h.Frames(20);
  EXPECT_EQ(log.order, (std::vector<std::string>{"A"})) << "the running action completes, nothing else starts";
  EXPECT_EQ(blocker->blockingAmount(), 2) << "B keeps its block";
  Enqueue({Queue::Main, "C", {}});
  h.Frames(20);
  EXPECT_EQ(log.order.size(), 1u) << "a later add only queues";
  EXPECT_EQ(blocker->blockingAmount(), 3);
}

TEST_F(BattleSequencerTest, TimedActionsKeepTheirOrderOnTheJumpingClock) {
  std::vector<std::string> order;
  sequencer->AddRoutine(IE_Timed(&order, "A", 0.4));
  sequencer->AddRoutine(IE_Timed(&order, "B", 600.0));  // ten minutes: one jump
  sequencer->InsertRoutine(IE_Timed(&order, "X", 0.3));
  ASSERT_TRUE(h.JumpUntil([this] { return Drained(); }, 50));
  EXPECT_EQ(order, (std::vector<std::string>{"A starts", "A ends", "X starts", "X ends", "B starts", "B ends"}))
      << "the insert made before the first run went to the front";
  EXPECT_EQ(blocker->blockingAmount(), 1);
  // The waits add up to 0.4 + 0.3 + 600 = 600.7 seconds. Had they overlapped, the clock could have
  // stopped near 600.
  EXPECT_GE(h.time().time(), 600.7);
}

TEST_F(BattleSequencerTest, AFailedActionEndsAndReleasesItsBlock) {
  std::vector<std::string> order;
  sequencer->AddRoutine(IE_Throws(&order));
  sequencer->AddRoutine(IE_Timed(&order, "B", 0.1));
  ASSERT_TRUE(h.JumpUntil([this] { return Drained(); }, 50));
  EXPECT_EQ(order, (std::vector<std::string>{"throws", "B starts", "B ends"}));
  EXPECT_EQ(blocker->blockingAmount(), 1);
  // The exception ends up in the log as an error and does not reach the test, and B still runs
  // after it.
  EXPECT_TRUE(capture.Contains("broken action", spdlog::level::err));
}

TEST_F(BattleSequencerTest, AnActionThatNeverEndsHaltsTheSequence) {
  std::vector<std::string> order;
  sequencer->AddRoutine(IE_Forever());
  sequencer->AddRoutine(IE_Timed(&order, "B", 0.1));
  EXPECT_FALSE(h.RunUntil([this] { return Drained(); }, 3.0)) << "a harness watchdog reports this";
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(blocker->blockingAmount(), 3);
  // The running action stays counted in the main queue, so it and the waiting B make 2, and with
  // the base they make the 3 block steps above.
  EXPECT_EQ(sequencer->mainCount(), 2);
}

}  // namespace
}  // namespace vestrel::test
