/*
 * Checks that a sequence plays its tweens, intervals, callbacks and nested sequences in timeline
 * order, whatever the frame length. Most tests build a timeline, advance the harness by chosen
 * frame times, then compare object positions and a log written by the completion callbacks. Build
 * makes one shared timeline, and its expected log serves the tests for stepping, waking and
 * completing by kill. The rest cover loops, killing from inside a callback, destroyed objects and
 * items a sequence refuses.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/LogCapture.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine {
namespace {

class TweenSequenceTest : public tweentest::TweenFixture {
protected:
  // These initialisers run after the base fixture is constructed, so the harness already exists.
  GameObject* a = h.scene().CreateGameObject("A");
  GameObject* b = h.scene().CreateGameObject("B");
  GameObject* c = h.scene().CreateGameObject("C");
  GameObject* d = h.scene().CreateGameObject("D");
  std::vector<std::string> log;

  // Logs "<name> done" when it completes.
  Tween MoveX(GameObject* o, float to, double duration, const std::string& name) {
    // The base call must be qualified, because this overload hides the three-argument one.
    return Note(TweenFixture::MoveX(o, to, duration), name);
  }
  Tween Note(Tween tween, const std::string& name) {
    // The name is captured by copy: the caller's string may be a temporary, gone long before the
    // tween completes.
    return tween.OnComplete([this, name] { log.push_back(name + " done"); });
  }

  // 0.00 A: x 0 -> 10 over 1.0          B: joins A, 0.5
  // 0.25 C: inserted, 0.5 (ends at 0.75)
  // 0.75 callback (sees C at its end and A at 7.5)
  // 1.00 interval of 0.5 begins
  // 1.50 callback (sees A at its end), then D (0.5) with E joined (scale, 0.5)
  Sequence Build() {
    Sequence s = tweens.CreateSequence();
    // Join starts an item together with the last appended one, while Insert places it at a fixed
    // time without moving the append point. That is why D still starts at 1.5, after the interval,
    // and E with it.
    s.Append(MoveX(a, 10.f, 1.0, "A"))
        .Join(MoveX(b, 10.f, 0.5, "B"))
        .AppendInterval(0.5)
        .AppendCallback([this] { log.push_back("cb@1.5 A=" + std::to_string(static_cast<int>(X(a)))); })
        .Insert(0.25, MoveX(c, 10.f, 0.5, "C"))
        .InsertCallback(0.75, [this] {
          // Cutting the text to three characters turns "7.500000" into "7.5".
          log.push_back("cb@0.75 C=" + std::to_string(static_cast<int>(X(c))) + " A=" + std::to_string(X(a)).substr(0, 3));
        })
        .Append(MoveX(d, 10.f, 0.5, "D"))
        .Join(Note(tweens.Scale(a->transform(), 2.f, 0.5).SetEase(Ease::Linear), "E"))
        .OnComplete([this] { log.push_back("sequence done"); });
    return s;
  }

  // C ends at 0.75, exactly when the callback is due, and must log first so that the callback sees
  // it at 10. D and E both end at 2.0 and follow build order.
  const std::vector<std::string> expected = {"B done", "C done", "cb@0.75 C=10 A=7.5", "A done", "cb@1.5 A=10",
                                             "D done", "E done", "sequence done"};
};

TEST_F(TweenSequenceTest, DurationIsTheLatestEnd) {
  Sequence s = Build();
  EXPECT_DOUBLE_EQ(s.Duration(), 2.0);
  // Three rounds of 2.0 plus the delay, which counts once and not per round: 6.25.
  s.SetLoops(3).SetDelay(0.25);
  EXPECT_DOUBLE_EQ(s.Duration(), 6.25);
}

class TweenSequenceStepTest : public TweenSequenceTest, public ::testing::WithParamInterface<double> {};

// Small frames, awkward frames and one huge frame all fire the same callbacks in the same order,
// each seeing what came before it at its end value.
TEST_P(TweenSequenceStepTest, OrderAndEndValuesDoNotDependOnTheStep) {
  Sequence s = Build();
  const double step = GetParam();
  // The extra step in the bound allows for rounding, as 120 additions of 1/60 may land just short
  // of 2.0.
  for (double t = 0.0; t < 2.0 + step && !s.IsComplete(); t += step) h.Frame(step);
  EXPECT_TRUE(s.IsComplete());
  EXPECT_EQ(log, expected);
  for (GameObject* o : {a, b, c, d}) EXPECT_EQ(X(o), 10.f) << o->name();
  EXPECT_EQ(a->transform().localScale(), (Vector3{2.f, 2.f, 2.f}));
}

// 0.75 lands right on an event, 0.3 steps over several, and 50 plays everything in a single frame.
INSTANTIATE_TEST_SUITE_P(Steps, TweenSequenceStepTest, ::testing::Values(1.0 / 60.0, 0.1, 0.3, 0.75, 50.0));

TEST_F(TweenSequenceTest, MidValuesFollowTheTimeline) {
  // The returned handle is dropped, yet the sequence goes on playing.
  Build();
  // At 0.5 A is half way, B has just ended, C is half way through its 0.25 to 0.75, and D has not
  // begun.
  h.Frame(0.5);
  EXPECT_NEAR(X(a), 5.f, EPS);
  EXPECT_EQ(X(b), 10.f);
  EXPECT_NEAR(X(c), 5.f, EPS);
  EXPECT_EQ(X(d), 0.f);
  // Now at 1.75, half way through D and the scale from 1 to 2.
  h.Frame(1.25);
  EXPECT_NEAR(X(d), 5.f, EPS);
  EXPECT_NEAR(a->transform().localScale().x, 1.5f, EPS);
}

TEST_F(TweenSequenceTest, JumpingFromWakeToWakeStopsAtEveryEvent) {
  Sequence s = Build();
  std::vector<double> wakes;
  const double start = h.clock.Now();
  // The cap on wakes ends the loop even if the sequence never completes.
  while (!s.IsComplete() && wakes.size() < 20) {
    ASSERT_TRUE(h.JumpToNextWake());
    wakes.push_back(h.clock.Now() - start);
  }
  EXPECT_EQ(log, expected);
  // B ends, C ends with the callback, A ends, the second callback, the end (each jump lands a
  // hair past its wake).
  const std::vector<double> times = {0.5, 0.75, 1.0, 1.5, 2.0};
  // Must hold before the loop, which indexes both lists by the same i.
  ASSERT_EQ(wakes.size(), times.size());
  for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(wakes[i], times[i], 1e-5) << i;
}

// A banner flying in and out on real time while the game runs at 1.5 or is frozen.
TEST_F(TweenSequenceTest, UnscaledSequenceIgnoresTheTimeScale) {
  for (float scale : {1.5f, 0.f}) {
    SCOPED_TRACE(scale);
    h.time().SetTimeScale(scale);
    // The first pass leaves A at 5000, so each pass sets its own start.
    a->transform().SetLocalPosition({-5000.f, 0, 0});
    Sequence banner = tweens.CreateSequence();
    banner.Append(MoveX(a, -50.f, 0.2, "in"))
        .Append(MoveX(a, 50.f, 0.75, "hold"))
        .Append(MoveX(a, 5000.f, 0.2, "out"))
        .SetUpdate(true);
    EXPECT_DOUBLE_EQ(banner.Duration(), 1.15);
    h.Frames(68);  // 1.133 s
    // On scaled time this would fail at 1.5, where 1.7 s would have passed; at scale 0 the
    // completion below would never come.
    EXPECT_TRUE(banner.IsPlaying());
    EXPECT_GT(X(a), 50.f);
    h.Frames(2);
    EXPECT_TRUE(banner.IsComplete());
    EXPECT_EQ(X(a), 5000.f);
  }
}

TEST_F(TweenSequenceTest, RestartLoopsReplayEverything) {
  int calls = 0;
  Sequence s = tweens.CreateSequence();
  s.Append(MoveX(a, 10.f, 1.0, "A")).AppendCallback([&] { ++calls; }).SetLoops(3, LoopType::Restart);
  // One full round and half of the next.
  h.Frame(1.5);
  EXPECT_EQ(calls, 1);
  EXPECT_NEAR(X(a), 5.f, EPS);  // back at the start, half way again
  h.Frame(100.0);  // the rest in one frame: every round still calls back
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(X(a), 10.f);
  EXPECT_TRUE(s.IsComplete());
}

TEST_F(TweenSequenceTest, YoyoLoopsPlayBackwards) {
  std::vector<std::string> calls;
  Sequence s = tweens.CreateSequence();
  s.Append(MoveX(a, 10.f, 1.0, "A"))
      .InsertCallback(0.5, [&] { calls.push_back("mid"); })
      .AppendCallback([&] { calls.push_back("end"); })
      .SetLoops(2, LoopType::Yoyo);
  // The second round runs backwards, so 0.25 s into it A has come down from 10 to 7.5.
  h.Frame(1.25);
  EXPECT_NEAR(X(a), 7.5f, EPS);
  h.Frame(0.75);
  EXPECT_EQ(X(a), 0.f);
  // The middle is passed twice; the turning point once.
  EXPECT_EQ(calls, (std::vector<std::string>{"mid", "end", "mid"}));
  EXPECT_TRUE(s.IsComplete());
}

TEST_F(TweenSequenceTest, KillStopsAndKillCompletingFiresTheRestInOrder) {
  Sequence stopped = Build();
  h.Frame(0.6);
  stopped.Kill();
  // More than three seconds, enough for every remaining event to fire if the kill had not held.
  h.Frames(200);
  EXPECT_EQ(log, (std::vector<std::string>{"B done"}));
  EXPECT_NEAR(X(a), 6.f, EPS);
  EXPECT_TRUE(stopped.IsKilled());

  // The second run must start from zero again: from 6, A would reach 9 at 0.75 and the callback
  // would log a different value.
  for (GameObject* o : {a, b, c, d}) o->transform().SetLocalPosition({});
  a->transform().SetLocalScale(Vector3::One());
  log.clear();
  Sequence completed = Build();
  h.Frame(0.6);
  // Plays the remaining 1.4 s at once in timeline order; B, already done, is not logged twice.
  completed.Kill(true);
  EXPECT_EQ(log, expected);
  for (GameObject* o : {a, b, c, d}) EXPECT_EQ(X(o), 10.f) << o->name();
  EXPECT_TRUE(completed.IsComplete());
}

TEST_F(TweenSequenceTest, CallbackMayKillItsOwnSequence) {
  Sequence s = tweens.CreateSequence();
  s.Append(MoveX(a, 10.f, 1.0, "A"))
      .AppendCallback([&] {
        log.push_back("stop");
        s.Kill();
      })
      .Append(MoveX(b, 10.f, 1.0, "B"))
      .OnComplete([&] { log.push_back("sequence done"); });
  // The frame reaches far past the end, so the kill has to stop the rest of the same step: B never
  // moves and OnComplete stays silent.
  h.Frame(10.0);
  EXPECT_EQ(log, (std::vector<std::string>{"A done", "stop"}));
  EXPECT_EQ(X(b), 0.f);
  EXPECT_TRUE(s.IsKilled());
}

TEST_F(TweenSequenceTest, CallbackMayCompleteItsOwnSequence) {
  Sequence s = tweens.CreateSequence();
  s.Append(MoveX(a, 10.f, 1.0, "A"))
      .AppendCallback([&] {
        log.push_back("finish");
        // Completes the sequence from within its own step. The remaining items run inside this
        // call, and the interrupted step must not play them again.
        s.Kill(true);
      })
      .Append(MoveX(b, 10.f, 1.0, "B"))
      .AppendCallback([&] { log.push_back("last"); })
      .OnComplete([&] { log.push_back("sequence done"); });
  // Without the early finish B would be only half way here.
  h.Frame(1.5);
  EXPECT_EQ(log, (std::vector<std::string>{"A done", "finish", "B done", "last", "sequence done"}));
  EXPECT_EQ(X(b), 10.f);
  EXPECT_TRUE(s.IsComplete());
  h.Frames(3);
  EXPECT_EQ(log.size(), 5u);
}

TEST_F(TweenSequenceTest, YoyoPlaysNestedSequencesBackwards) {
  Sequence inner = tweens.CreateSequence();
  inner.Append(MoveX(a, 10.f, 1.0, "A")).InsertCallback(0.5, [&] { log.push_back("inner mid"); });
  Sequence outer = tweens.CreateSequence();
  outer.AppendInterval(0.5).Append(inner).SetLoops(2, LoopType::Yoyo);
  EXPECT_DOUBLE_EQ(outer.Duration(), 3.0);
  // Backwards half a second from the turn is 1.0 on the outer timeline and 0.5 on the inner one,
  // so the inner callback fires a second time and A stands at 5.
  h.Frame(2.0);  // forward to the end of the round, then half a second back
  EXPECT_NEAR(X(a), 5.f, EPS);
  EXPECT_EQ(log, (std::vector<std::string>{"inner mid", "A done", "inner mid"}));
  h.Frame(1.0);
  EXPECT_EQ(X(a), 0.f);
  EXPECT_TRUE(outer.IsComplete());
}

TEST_F(TweenSequenceTest, DestroyedLinkKillsTheSequenceAndItsItems) {
  Tween move = MoveX(a, 10.f, 1.0, "A");
  Sequence s = tweens.CreateSequence();
  s.Append(move).AppendCallback([&] { log.push_back("cb"); }).SetLink(a);
  h.Frame(0.5);
  GameObject::Destroy(a);
  // 2.5 s more, well past the planned end at 1.0, so a surviving sequence would have logged
  // something.
  h.Frames(10, 0.25);
  EXPECT_TRUE(s.IsKilled());
  EXPECT_TRUE(move.IsKilled());
  EXPECT_TRUE(log.empty());
}

TEST_F(TweenSequenceTest, ItemsWhoseObjectDiesAreSkipped) {
  Sequence s = tweens.CreateSequence();
  // No link this time: losing A costs only its own item, without a "done" line, and the sequence
  // goes on to B.
  s.Append(MoveX(a, 10.f, 1.0, "A")).Append(MoveX(b, 10.f, 1.0, "B"));
  h.Frame(0.5);
  GameObject::Destroy(a);
  h.Frames(8, 0.25);
  EXPECT_TRUE(s.IsComplete());
  EXPECT_EQ(X(b), 10.f);
  EXPECT_EQ(log, (std::vector<std::string>{"B done"}));
}

TEST_F(TweenSequenceTest, NestedSequenceCallbacksKeepTheirPlace) {
  Sequence inner = tweens.CreateSequence();
  inner.AppendInterval(0.5).AppendCallback([&] { log.push_back("inner@0.5"); }).Append(MoveX(b, 10.f, 0.5, "B"));
  Sequence outer = tweens.CreateSequence();
  outer.Append(MoveX(a, 10.f, 1.0, "A"))
      .Join(inner)
      .InsertCallback(0.75, [&] { log.push_back("outer@0.75"); })
      .OnComplete([&] { log.push_back("outer done"); });
  // One frame covers it all, yet inner and outer callbacks interleave by time. A and the inner B
  // both end at 1.0, and A comes first.
  h.Frame(5.0);
  EXPECT_EQ(log, (std::vector<std::string>{"inner@0.5", "outer@0.75", "A done", "B done", "outer done"}));
  EXPECT_TRUE(inner.IsComplete());
}

TEST_F(TweenSequenceTest, CallbacksOnlyAndDelay) {
  Sequence s = tweens.CreateSequence();
  // With no length of their own, both callbacks fall due the moment the delay ends, in the order
  // they were added.
  s.AppendCallback([&] { log.push_back("first"); }).AppendCallback([&] { log.push_back("second"); }).SetDelay(0.5);
  h.Frame(0.25);
  EXPECT_TRUE(log.empty());
  h.Frame(0.25);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(s.IsComplete());
}

TEST_F(TweenSequenceTest, RefusesWhatItCannotTake) {
  LogCapture capture;
  Tween started = MoveX(a, 10.f, 1.0, "A");
  // Starts the first tween, which makes it unfit for a sequence.
  h.Frame(0.1);
  Sequence first = tweens.CreateSequence();
  Tween owned = MoveX(b, 10.f, 1.0, "B");
  first.Append(owned);
  Sequence second = tweens.CreateSequence();
  // Three refusals: a tween already running, one owned by another sequence, and the sequence
  // itself. The empty handle below is the fourth.
  second.Append(started).Append(owned).Append(second);
  first.Append(Tween{});
  EXPECT_EQ(capture.Count(spdlog::level::err), 4u);
  // Refused items leave no trace in the length.
  EXPECT_EQ(second.Duration(), 0.0);
  EXPECT_DOUBLE_EQ(first.Duration(), 1.0);

  // Once running it is closed for building.
  h.Frame(0.1);
  first.AppendInterval(1.0);
  EXPECT_DOUBLE_EQ(first.Duration(), 1.0);
  // The refused tween carries on by itself.
  h.Frame(0.9);
  EXPECT_EQ(X(a), 10.f);
}

}  // namespace
}  // namespace engine
