/*
 * Checks that a routine can co_await a tween or a sequence and is resumed however that wait ends,
 * and that the engine's next wake time follows the tweens under time scaling. Waiter holds the
 * coroutines and counts resumes in a field that the tests poll. Tests run one frame before making
 * any tween, then move time on through the harness, by single frames or by jumps to a wake time.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "support/EngineHarness.h"

namespace engine {
namespace {

class Waiter : public Component {
public:
  int resumed = 0;
  bool sawComplete = false;

  Routine AwaitTween(Tween tween) {
    co_await tween;
    // Read after the wait because a finished and a killed tween both resume the routine; only the
    // finished one reads as complete.
    sawComplete = tween.IsComplete();
    ++resumed;
  }
  // Awaiting the tween as it is made.
  Routine MoveThenCount(Tweens* tweens) {
    co_await tweens->Move(transform(), {3.f, 0, 0}, 0.5);
    ++resumed;
    // Not made until the first wait is over, so a test can see resumed at 1 between the two.
    co_await tweens->Scale(transform(), 2.f, 0.5);
    ++resumed;
  }
  Routine AwaitSequence(Sequence sequence) {
    co_await sequence.Completion();
    sawComplete = sequence.IsComplete();
    ++resumed;
  }
};

class TweenWaitTest : public ::testing::Test {
protected:
  vestrel::test::EngineHarness h;
  // Members are initialised in declaration order: this needs h, and waiter needs object.
  Tweens& tweens = Tweens::For(h.engine);
  GameObject* object = h.scene().CreateGameObject("Card");
  Waiter* waiter = object->AddComponent<Waiter>();
};

TEST_F(TweenWaitTest, RoutineAwaitsATween) {
  h.Frame();
  Tween tween = tweens.Move(object->transform(), {5.f, 0, 0}, 2.0);
  waiter->StartRoutine(waiter->AwaitTween(tween));
  ASSERT_TRUE(h.JumpToNextWake());
  EXPECT_TRUE(tween.IsComplete());
  EXPECT_EQ(object->transform().localPosition().x, 5.f);
  // The wait is seen in the routine step of the next frame.
  h.Frame();
  EXPECT_EQ(waiter->resumed, 1);
  EXPECT_TRUE(waiter->sawComplete);
}

TEST_F(TweenWaitTest, RoutineAwaitsTweensItMakes) {
  h.Frame();
  waiter->StartRoutine(waiter->MoveThenCount(&tweens));
  EXPECT_TRUE(h.JumpUntil([&] { return waiter->resumed == 1; }));
  EXPECT_EQ(object->transform().localPosition().x, 3.f);
  EXPECT_TRUE(h.JumpUntil([&] { return waiter->resumed == 2; }));
  EXPECT_EQ(object->transform().localScale(), (Vector3{2.f, 2.f, 2.f}));
}

TEST_F(TweenWaitTest, RoutineAwaitsASequence) {
  h.Frame();
  Sequence sequence = tweens.CreateSequence();
  sequence.Append(tweens.Scale(object->transform(), 2.f, 0.5)).AppendInterval(0.5);
  waiter->StartRoutine(waiter->AwaitSequence(sequence));
  EXPECT_TRUE(h.JumpUntil([&] { return waiter->resumed > 0; }));
  EXPECT_TRUE(waiter->sawComplete);
}

TEST_F(TweenWaitTest, KilledTweenDoesNotLeaveItsWaiterHanging) {
  h.Frame();
  Tween tween = tweens.Move(object->transform(), {5.f, 0, 0}, 2.0);
  waiter->StartRoutine(waiter->AwaitTween(tween));
  h.Frame();
  tween.Kill();
  h.Frame();
  // A kill ends the wait, yet does not count as completion.
  EXPECT_EQ(waiter->resumed, 1);
  EXPECT_FALSE(waiter->sawComplete);
}

TEST_F(TweenWaitTest, NextWakeTimeFollowsTheTimeScale) {
  h.Frame();
  const double now = h.time().clockAtFrameStart();
  Tween scaled = tweens.Move(object->transform(), {1.f, 0, 0}, 600.0);  // ten minutes of game time
  h.time().SetTimeScale(2.f);
  ASSERT_TRUE(h.engine.NextWakeTime().has_value());
  // 600 s of game time at scale 2 take 600 / 2 = 300 s on the clock.
  EXPECT_NEAR(*h.engine.NextWakeTime(), now + 300.0, 1e-9);

  // Frozen time: a scaled tween never wakes the clock, a real-time one does.
  h.time().SetTimeScale(0.f);
  EXPECT_FALSE(tweens.NextWakeTime(h.engine).has_value());
  GameObject* other = h.scene().CreateGameObject("Banner");
  Tween real = tweens.Move(other->transform(), {1.f, 0, 0}, 1.15).SetUpdate(true);
  ASSERT_TRUE(tweens.NextWakeTime(h.engine).has_value());
  EXPECT_NEAR(*tweens.NextWakeTime(h.engine), now + 1.15, 1e-9);
  ASSERT_TRUE(h.JumpToNextWake());
  EXPECT_TRUE(real.IsComplete());
  EXPECT_FALSE(scaled.IsComplete());

  // The ten minutes in one jump.
  h.time().SetTimeScale(1.5f);
  ASSERT_TRUE(h.JumpToNextWake());
  EXPECT_TRUE(scaled.IsComplete());
  EXPECT_EQ(object->transform().localPosition().x, 1.f);
  // The 1.15 s at scale 0 gave the scaled tween no progress, so its full 600 s were left and took
  // 600 / 1.5 = 400 s, 401.15 s in all.
  EXPECT_NEAR(h.clock.Now() - now, 1.15 + 600.0 / 1.5, 1e-5);
}

}  // namespace
}  // namespace engine
