#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/log/LogCapture.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineFramePool.h"
#include "support/EngineHarness.h"

namespace {

using engine::Routine;
using Log = std::vector<std::string>;

// A value a routine can co_await through the AsRoutineWait extension point.
struct Gate {
  bool open = false;
};
engine::WaitUntil AsRoutineWait(Gate& gate) {
  return engine::WaitUntil([&gate] { return gate.open; });
}

// Counts its live copies, to see that each copy of a predicate's capture is released once.
struct Counted {
  explicit Counted(int& live) : _live(&live) { ++*_live; }
  Counted(const Counted& o) : _live(o._live) { ++*_live; }
  Counted& operator=(const Counted&) = delete;
  ~Counted() { --*_live; }
  int* _live;
};

// A predicate whose captures need destroying cannot be a temporary in the co_await (gcc 12
// releases a lambda temporary's captures there twice); named, or holding only what needs no
// destroying, it can.
struct OwningPredicate {
  std::shared_ptr<bool> shared;
  bool operator()() const { return *shared; }
};
struct PlainPredicate {
  const bool* flag;
  bool operator()() const { return *flag; }
};
static_assert(!std::is_constructible_v<engine::WaitUntil, OwningPredicate>);
static_assert(!std::is_constructible_v<engine::WaitWhile, OwningPredicate>);
static_assert(std::is_constructible_v<engine::WaitUntil, OwningPredicate&>);
static_assert(std::is_constructible_v<engine::WaitUntil, PlainPredicate>);
static_assert(std::is_constructible_v<engine::WaitUntil, std::function<bool()>>);

// Sets a flag when destroyed, to see that a routine's frame (and its locals) really went away.
struct Witness {
  explicit Witness(bool& destroyed) : _destroyed(destroyed) {}
  ~Witness() { _destroyed = true; }
  bool& _destroyed;
};

class Host final : public engine::Component {
public:
  Log log;
  std::vector<std::function<void()>> pending;
  int copies = 0;
  int ticks = 0;
  bool done = false;
  bool flag = false;

  Routine Steps() {
    log.push_back("step1");
    co_await engine::NextFrame{};
    log.push_back("step2");
    co_await engine::NextFrame{};
    log.push_back("step3");
  }
  Routine Ticker() {
    for (;;) {
      ++ticks;
      co_await engine::NextFrame{};
    }
  }
  Routine Scaled(double seconds) {
    co_await engine::WaitForSeconds(seconds);
    done = true;
  }
  Routine Real(double seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    done = true;
  }
  Routine HoldsWitness(bool& destroyed) {
    Witness w(destroyed);
    for (;;) co_await engine::NextFrame{};
  }
  Routine AwaitsWitnessChild(bool& destroyed) {
    co_await HoldsWitness(destroyed);
    log.push_back("unreachable");
  }
  Routine Parent() {
    log.push_back("p1");
    co_await Child("c");
    log.push_back("p2");
    co_await Instant();  // a child that never waits: the parent goes straight on
    log.push_back("p3");
  }
  Routine Child(std::string name) {
    log.push_back(name + "1");
    co_await engine::NextFrame{};
    log.push_back(name + "2");
  }
  Routine Instant() {
    log.push_back("instant");
    co_return;
  }
  Routine Thrower() {
    co_await engine::NextFrame{};
    throw std::runtime_error("bad target");
  }
  Routine CatchesChild() {
    try {
      co_await Thrower();
    } catch (const std::runtime_error& e) {
      log.push_back(std::string("caught ") + e.what());
    }
  }
  Routine UntilFlag() {
    co_await engine::WaitUntil([this] { return flag; });
    log.push_back("until");
    co_await engine::WaitWhile([this] { return flag; });
    log.push_back("while");
  }
  Routine AwaitsGate(Gate& gate) {
    co_await gate;
    log.push_back("gate");
  }
  Routine AwaitsHandle(engine::RoutineHandle other) {
    co_await other;
    log.push_back("other ended");
  }
  // An answer asked for now and given between frames, read through a reference once it came;
  // a refusal ends the routine with an exception.
  Routine ReadsAnswer(std::string given) {
    auto answer = std::make_shared<std::optional<std::string>>();
    pending.push_back([answer, given] { *answer = given; });
    const Counted counted(copies);
    auto answered = [answer, counted] { return answer->has_value(); };
    co_await engine::WaitUntil(answered);
    const std::string& result = **answer;
    switch (result.empty() ? 0 : 1) {
      case 1:
        log.push_back("read " + result);
        co_return;
      case 0:
        throw std::runtime_error("refused" + result);
    }
  }
  Routine CatchesAny(Routine task) {
    try {
      co_await std::move(task);
    } catch (const std::exception& e) {
      log.push_back(std::string("caught ") + e.what());
    }
  }
  Routine ChecksThenGoesOn(std::string given) {
    Routine check = ReadsAnswer(std::move(given));
    co_await CatchesAny(std::move(check));
    log.push_back("on");
    co_await engine::WaitUntil([this] { return flag; });
    log.push_back("flag");
  }
  // Alternates the end of the frame and the next frame's step, noting each end of frame.
  Routine EndsOfFrames(std::string name) {
    for (;;) {
      co_await engine::EndOfFrame{};
      log.push_back(name);
      co_await engine::NextFrame{};
    }
  }
  Routine OneEndOfFrame(std::string name) {
    co_await engine::EndOfFrame{};
    log.push_back(name);
  }
  // A frame far larger than the others.
  Routine BigFrame(int value) {
    std::array<int, 4096> numbers{};
    numbers.back() = value;
    co_await engine::NextFrame{};
    log.push_back(std::to_string(numbers.back()));
  }
  Routine StopsItself() {
    log.push_back("before");
    StopAllRoutines();
    co_await engine::NextFrame{};
    log.push_back("after");  // never reached
  }
};

class RoutineTest : public testing::Test {
protected:
  void SetUp() override {
    object = h.scene().CreateGameObject("Host");
    host = object->AddComponent<Host>();
    h.Frame();
  }
  vestrel::test::EngineHarness h;
  engine::GameObject* object = nullptr;
  Host* host = nullptr;
};

TEST_F(RoutineTest, RoutinesAreLazyAndTheFirstStepRunsAtOnceWhenStarted) {
  Routine queued = host->Steps();
  h.Frames(3);
  EXPECT_TRUE(host->log.empty());  // nothing runs until started

  auto handle = host->StartRoutine(std::move(queued));
  EXPECT_EQ(host->log, (Log{"step1"}));
  EXPECT_TRUE(handle.IsRunning());
  h.Frame();
  EXPECT_EQ(host->log, (Log{"step1", "step2"}));
  h.Frame();
  EXPECT_EQ(host->log, (Log{"step1", "step2", "step3"}));
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(h.engine.routines().runningCount(), 0u);
}

// Frames of 1/8 s (binary-exact) until a one-second wait ends, by time scale and kind of wait.
TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScaleAndRealWaitsDoNot) {
  struct Case {
    float scale;
    bool real;
    int expectedFrames;  // -1: never within 40 frames
  };
  const Case cases[] = {{1.0f, false, 8}, {1.5f, false, 6}, {0.0f, false, -1},
                        {1.0f, true, 8},  {1.5f, true, 8},  {0.0f, true, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << (c.real ? " real" : " scaled"));
    h.time().SetTimeScale(c.scale);
    host->done = false;
    host->StartRoutine(c.real ? host->Real(1.0) : host->Scaled(1.0));
    int frames = 0;
    while (!host->done && frames < 40) {
      h.Frame(0.125);
      ++frames;
    }
    EXPECT_EQ(host->done ? frames : -1, c.expectedFrames);
    host->StopAllRoutines();
  }
}

TEST_F(RoutineTest, NegativeOrNaNWaitsEndInTheNextFrame) {
  for (double bad : {-1.0, std::nan("")}) {
    host->done = false;
    host->StartRoutine(host->Scaled(bad));
    EXPECT_FALSE(host->done);
    h.Frame();
    EXPECT_TRUE(host->done) << bad;
  }
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsRoutinesButDisablingTheComponentDoesNot) {
  auto handle = host->StartRoutine(host->Ticker());
  EXPECT_EQ(host->ticks, 1);
  host->SetEnabled(false);
  h.Frames(2);
  EXPECT_EQ(host->ticks, 3);
  EXPECT_TRUE(handle.IsRunning());

  object->SetActive(false);
  EXPECT_FALSE(handle.IsRunning());
  object->SetActive(true);
  host->SetEnabled(true);
  h.Frames(2);
  EXPECT_EQ(host->ticks, 3);

  // An inactive object cannot start routines at all.
  object->SetActive(false);
  engine::LogCapture log;
  EXPECT_FALSE(host->StartRoutine(host->Ticker()).IsRunning());
  EXPECT_TRUE(log.Contains("not started", spdlog::level::warn));
  EXPECT_EQ(host->ticks, 3);
}

TEST_F(RoutineTest, DestroyingTheOwnerFreesTheRoutineFrameAtOnce) {
  bool destroyed = false;
  auto handle = host->StartRoutine(host->HoldsWitness(destroyed));
  h.Frame();
  EXPECT_FALSE(destroyed);
  engine::GameObject::Destroy(object);
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(handle.IsRunning());
  h.Frame();
}

TEST_F(RoutineTest, StoppingAParentFreesTheChildItAwaits) {
  bool destroyed = false;
  host->StartRoutine(host->AwaitsWitnessChild(destroyed));
  h.Frames(2);
  EXPECT_FALSE(destroyed);
  object->SetActive(false);
  EXPECT_TRUE(destroyed);
  EXPECT_TRUE(host->log.empty());
}

TEST_F(RoutineTest, StoppingByHandleAndFromInside) {
  bool destroyed = false;
  auto handle = host->StartRoutine(host->HoldsWitness(destroyed));
  host->StopRoutine(handle);
  EXPECT_TRUE(destroyed);
  host->StopRoutine(handle);  // stopping twice is harmless

  host->StartRoutine(host->StopsItself());
  h.Frames(2);
  EXPECT_EQ(host->log, (Log{"before"}));
  EXPECT_EQ(h.engine.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, ChildRoutinesStartAtOnceAndTheParentResumesInTheFrameTheChildEnds) {
  host->StartRoutine(host->Parent());
  EXPECT_EQ(host->log, (Log{"p1", "c1"}));
  h.Frame();
  EXPECT_EQ(host->log, (Log{"p1", "c1", "c2", "p2", "instant", "p3"}));
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
  engine::LogCapture log;
  auto failing = host->StartRoutine(host->Thrower());
  auto ticker = host->StartRoutine(host->Ticker());
  h.Frames(3);
  EXPECT_FALSE(failing.IsRunning());
  EXPECT_TRUE(ticker.IsRunning());
  EXPECT_EQ(host->ticks, 4);
  EXPECT_TRUE(log.Contains("bad target", spdlog::level::err));

  // A parent may catch what ended its child.
  host->StartRoutine(host->CatchesChild());
  h.Frame();
  EXPECT_EQ(host->log, (Log{"caught bad target"}));
}

TEST_F(RoutineTest, PredicateWaitsResumeFromTheNextFrameOnWhenTheyHold) {
  host->flag = true;
  host->StartRoutine(host->UntilFlag());
  EXPECT_TRUE(host->log.empty());  // even a predicate that holds waits for the routine step
  h.Frame();
  EXPECT_EQ(host->log, (Log{"until"}));
  h.Frames(3);
  EXPECT_EQ(host->log, (Log{"until"}));
  host->flag = false;
  h.Frame();
  EXPECT_EQ(host->log, (Log{"until", "while"}));
}

TEST_F(RoutineTest, CustomAwaitablesAndOtherRoutinesCanBeAwaited) {
  Gate gate;
  host->StartRoutine(host->AwaitsGate(gate));
  auto ticker = host->StartRoutine(host->Ticker());
  host->StartRoutine(host->AwaitsHandle(ticker));
  h.Frames(2);
  EXPECT_TRUE(host->log.empty());
  gate.open = true;
  host->StopRoutine(ticker);
  h.Frame();
  EXPECT_EQ(host->log, (Log{"gate", "other ended"}));
}

TEST_F(RoutineTest, AJumpCrossesATenMinuteWaitInOneStep) {
  host->StartRoutine(host->Scaled(600.0));
  ASSERT_TRUE(h.engine.NextWakeTime().has_value());
  EXPECT_NEAR(*h.engine.NextWakeTime() - h.clock.Now(), 600.0, 1e-6);
  const auto frameBefore = h.time().frameCount();
  EXPECT_TRUE(h.JumpToNextWake());
  EXPECT_TRUE(host->done);
  EXPECT_EQ(h.time().frameCount(), frameBefore + 1);
  EXPECT_NEAR(h.time().time(), 600.0 + 1.0 / 60.0, 1e-3);

  // Real-time waits jump too, even with scaled time frozen; frozen scaled waits offer no wake.
  host->done = false;
  h.time().SetTimeScale(0.0f);
  host->StartRoutine(host->Scaled(1.0));
  EXPECT_FALSE(h.engine.NextWakeTime().has_value());
  host->StartRoutine(host->Real(600.0));
  EXPECT_TRUE(h.JumpToNextWake());
  EXPECT_TRUE(host->done);
  EXPECT_FALSE(h.JumpToNextWake());  // only the frozen wait is left
}

// A predicate wait deep in a chain of children, answered between frames, whose routine then ends
// (or throws to a parent that catches) and goes on waiting elsewhere: the answer is read while it
// lives and every copy of the predicate's captures is released exactly once.
TEST_F(RoutineTest, APredicatesCapturesLiveUntilTheWaitEndsAndAreReleasedOnce) {
  for (const std::string given : {"1200", ""}) {
    SCOPED_TRACE(given);
    host->log.clear();
    host->flag = false;
    auto handle = host->StartRoutine(host->ChecksThenGoesOn(given));
    h.Frame();
    for (auto& answer : host->pending) answer();
    host->pending.clear();
    h.Frames(3);
    EXPECT_EQ(host->log, (Log{given.empty() ? "caught refused" : "read " + given, "on"}));
    EXPECT_EQ(host->copies, 0);
    host->flag = true;
    h.Frames(2);
    EXPECT_EQ(host->log, (Log{given.empty() ? "caught refused" : "read " + given, "on", "flag"}));
    EXPECT_FALSE(handle.IsRunning());
  }
}

// The end-of-frame step visits routines only while some wait for it: ends of frame awaited,
// stopped while waiting, freed with their owner or ended must leave the later ones on time.
TEST_F(RoutineTest, EndOfFrameWaitsKeepTheirTurnWhileOthersStopEndOrGoWithTheirOwner) {
  engine::GameObject* other = h.scene().CreateGameObject("Other");
  Host* otherHost = other->AddComponent<Host>();
  h.Frame();
  auto stopped = host->StartRoutine(host->EndsOfFrames("stopped"));
  host->StartRoutine(host->EndsOfFrames("kept"));
  otherHost->StartRoutine(otherHost->EndsOfFrames("owner gone"));
  host->StartRoutine(host->OneEndOfFrame("once"));
  h.Frame();
  EXPECT_EQ(host->log, (Log{"stopped", "kept", "once"}));
  EXPECT_EQ(otherHost->log, (Log{"owner gone"}));

  host->log.clear();
  host->StopRoutine(stopped);
  engine::GameObject::Destroy(other);
  h.Frame();  // the next frame's step: each waits for the end of the next frame again
  h.Frame();
  EXPECT_EQ(host->log, (Log{"kept", "kept"}));

  host->log.clear();
  host->StopAllRoutines();
  h.Frames(2);
  EXPECT_TRUE(host->log.empty());
  host->StartRoutine(host->OneEndOfFrame("after"));
  h.Frame();
  EXPECT_EQ(host->log, (Log{"after"}));
}

// Finished routines' frames serve the next ones: a battle's thousands of routines cost the
// general allocator nothing once the first few are made, whatever the frame sizes.
TEST_F(RoutineTest, FinishedRoutinesLeaveTheirFramesToTheNextOnes) {
  const auto round = [this] {
    host->log.clear();
    for (int i = 0; i < 40; ++i) {
      host->StartRoutine(host->Child("c"));
      host->StartRoutine(host->BigFrame(i));
    }
    h.Frames(2);
    EXPECT_EQ(host->log.size(), 120u);
    EXPECT_EQ(host->log.back(), "39");
  };
  round();
  const std::size_t kept = engine::detail::RoutineFramePool::keptBlocks();
  for (int i = 0; i < 3; ++i) {
    round();
    EXPECT_EQ(engine::detail::RoutineFramePool::keptBlocks(), kept);
  }
  engine::detail::RoutineFramePool::Trim();
  EXPECT_EQ(engine::detail::RoutineFramePool::keptBlocks(), 0u);
  round();
}

}  // namespace
