#include <gtest/gtest.h>

#include "engine/ui/DragAxis.h"
#include "engine/ui/SwipeGesture.h"

namespace engine {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

// A list with the limits 0..840 at rest at 0, dragged over `frames` frames by `distance`.
DragAxis Dragged(float distance, int frames) {
  DragAxis axis;
  axis.SetLimits(0.0f, 840.0f);
  axis.SetPosition(200.0f);
  axis.Drag(100.0f);  // the first move only records the start
  for (int i = 1; i <= frames; ++i) {
    axis.Tick(FRAME);
    axis.Drag(100.0f + distance * static_cast<float>(i) / static_cast<float>(frames));
  }
  axis.EndDrag(100.0f + distance);
  return axis;
}

TEST(DragAxis, QuickDragGlidesWithAShrinkingStepASlowOneStops) {
  // 400 units in 0.2 s (12 frames at 60 fps): step 400 x 0.05 / 0.2 = 100 a frame.
  DragAxis quick = Dragged(400.0f, 12);
  EXPECT_NEAR(quick.position(), 600.0f, 1e-3f);
  ASSERT_TRUE(quick.isGliding());
  EXPECT_NEAR(quick.glideStep(), 100.0f, 1e-3f);
  quick.Tick(FRAME);
  // The step shrinks by 10 x frame time before it is added.
  const float first = 100.0f * (1.0f - 10.0f * FRAME);
  EXPECT_NEAR(quick.glideStep(), first, 1e-3f);
  EXPECT_NEAR(quick.position(), 600.0f + first, 1e-2f);
  quick.Tick(FRAME);
  EXPECT_NEAR(quick.position(), 600.0f + first + first * (1.0f - 10.0f * FRAME), 1e-2f);
  // It runs until the step falls below 1 and never leaves the limits.
  for (int i = 0; i < 600 && quick.isGliding(); ++i) quick.Tick(FRAME);
  EXPECT_FALSE(quick.isGliding());
  EXPECT_FLOAT_EQ(quick.position(), 840.0f);

  // 19 frames = 0.3167 s: slower than 0.3 s, no glide.
  DragAxis slow = Dragged(400.0f, 19);
  EXPECT_FALSE(slow.isGliding());
  EXPECT_FLOAT_EQ(slow.glideStep(), 0.0f);
}

TEST(DragAxis, DragThatTookNoTimeDoesNotGlide) {
  // Ended in the frame it began: no frame time counted.
  DragAxis oneFrame;
  oneFrame.SetLimits(0.0f, 840.0f);
  oneFrame.Drag(0.0f);
  oneFrame.Drag(300.0f);
  oneFrame.EndDrag(300.0f);
  EXPECT_FALSE(oneFrame.isGliding());
  EXPECT_FLOAT_EQ(oneFrame.position(), 300.0f);

  // Time scale 0: the owner passes 0 s frames.
  DragAxis frozen;
  frozen.SetLimits(0.0f, 840.0f);
  frozen.Drag(0.0f);
  for (int i = 0; i < 5; ++i) {
    frozen.Tick(0.0f);
    frozen.Drag(60.0f * static_cast<float>(i + 1));
  }
  frozen.EndDrag(300.0f);
  EXPECT_FALSE(frozen.isGliding());
  EXPECT_EQ(frozen.StartingGlideStep(300.0f), 0.0f);
  frozen.Tick(0.0f);
  EXPECT_FLOAT_EQ(frozen.position(), 300.0f);
}

TEST(DragAxis, RubberBandAndSpringBackStopExactlyAtTheLimit) {
  DragAxis axis;
  axis.SetLimits(0.0f, 840.0f);
  axis.SetPosition(840.0f);
  axis.Drag(0.0f);
  axis.Drag(500.0f);  // pulled far: held 50 beyond the limit
  EXPECT_FLOAT_EQ(axis.position(), 890.0f);
  for (int i = 0; i < 40; ++i) axis.Tick(FRAME);  // a slow drag
  axis.EndDrag(500.0f);
  EXPECT_FALSE(axis.isGliding());
  // Back at 800 a second: 50 units take 3.75 frames.
  axis.Tick(FRAME);
  EXPECT_NEAR(axis.position(), 890.0f - 800.0f * FRAME, 1e-3f);
  axis.Tick(FRAME);
  axis.Tick(FRAME);
  EXPECT_GT(axis.position(), 840.0f);
  axis.Tick(FRAME);
  EXPECT_FLOAT_EQ(axis.position(), 840.0f);
  axis.Tick(FRAME);
  EXPECT_FLOAT_EQ(axis.position(), 840.0f);

  // Below the lower limit the same, upward; the upper offset widens the top.
  axis.SetUpperOffset(100.0f);
  axis.SetPosition(-30.0f);
  axis.Tick(0.5f);
  EXPECT_FLOAT_EQ(axis.position(), 0.0f);
  axis.SetPosition(930.0f);
  axis.Tick(FRAME);
  EXPECT_FLOAT_EQ(axis.position(), 930.0f);  // inside 840 + 100
}

TEST(DragAxis, HeldKeysMoveUpToTheBandAndSpringBackPerSetting) {
  struct Case {
    bool springBackWhileKeyHeld;
    float afterHeldFrame;
  };
  // Vertical lists spring back in the same frame; sideways maps wait for the key's release.
  for (const Case c : {Case{true, 840.0f}, Case{false, 890.0f}}) {
    DragAxis axis;
    axis.settings().springBackWhileKeyHeld = c.springBackWhileKeyHeld;
    axis.SetLimits(0.0f, 840.0f);
    axis.SetPosition(800.0f);
    axis.Tick(0.1f, +1);  // 150 units asked, clamped at 50 beyond the limit
    EXPECT_FLOAT_EQ(axis.position(), c.afterHeldFrame);
    axis.Tick(0.01f, 0);
    EXPECT_FLOAT_EQ(axis.position(), c.springBackWhileKeyHeld ? 840.0f : 882.0f);
  }
  DragAxis down;
  down.SetLimits(0.0f, 840.0f);
  down.SetPosition(400.0f);
  down.Tick(0.1f, -1);
  EXPECT_FLOAT_EQ(down.position(), 250.0f);
}

TEST(SwipeGesture, NeedsMoreThanTheMinimumDistance) {
  struct Case {
    float from, to;
    SwipeGesture::Direction expected;
  };
  const Case cases[] = {
      {500.0f, 400.0f, SwipeGesture::Direction::None},   // exactly 100
      {500.0f, 399.0f, SwipeGesture::Direction::Left},   // 101 to the left
      {500.0f, 600.0f, SwipeGesture::Direction::None},
      {500.0f, 601.0f, SwipeGesture::Direction::Right},
      {500.0f, 505.0f, SwipeGesture::Direction::None},   // a tap
  };
  for (const Case& c : cases) {
    SwipeGesture swipe;
    swipe.Begin(c.from);
    EXPECT_EQ(swipe.End(c.to), c.expected) << c.from << " -> " << c.to;
    EXPECT_EQ(swipe.End(c.to), SwipeGesture::Direction::None);  // one result per press
  }
}

}  // namespace
}  // namespace engine
