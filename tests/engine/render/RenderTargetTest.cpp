/*
 * Checks how render targets nest on the recording renderer. Pushing a target switches the output
 * size and sets the current clips aside, popping brings both back, and each accepted push or pop
 * is a command in the same display list as the drawing. The second test covers refused targets and
 * unbalanced calls, which are reported through the log, so its capture is created before the calls
 * it watches.
 */
#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "engine/render/NullRenderer.h"

namespace {

using engine::Color;
using engine::DrawCommand;
using engine::NullRenderer;
using engine::Rect;
using engine::Vector2;

TEST(RenderTargetTest, TargetsNestWithTheirOwnSizeAndClipsAndAreRecorded) {
  NullRenderer renderer(Vector2{540.0f, 960.0f});
  auto card = renderer.CreateRenderTarget("card", 200, 300);
  auto glow = renderer.CreateRenderTarget("glow", 64, 64);
  // Both are dereferenced below, so a failed creation has to end the test here.
  ASSERT_TRUE(card && glow);
  EXPECT_TRUE(card->isRenderTarget());
  renderer.BeginFrame(Color::Black());
  renderer.PushClip(Rect{0, 0, 100, 100});
  ASSERT_TRUE(renderer.PushRenderTarget(*card, Color::Clear()));
  EXPECT_EQ(renderer.OutputSize(), (Vector2{200.0f, 300.0f}));
  EXPECT_TRUE(renderer.clipStack().empty());  // the screen's clip does not cut the card
  ASSERT_TRUE(renderer.PushRenderTarget(*glow, std::nullopt));
  EXPECT_EQ(renderer.renderTargetDepth(), 2);
  EXPECT_EQ(renderer.OutputSize(), (Vector2{64.0f, 64.0f}));
  renderer.PopRenderTarget();
  // After one pop the card is the current target again, so this quad belongs to the card and is
  // recorded between the two PopTarget commands.
  renderer.FillRect(Rect{0, 0, 10, 10}, Color::Red());
  renderer.PopRenderTarget();
  EXPECT_EQ(renderer.OutputSize(), (Vector2{540.0f, 960.0f}));
  ASSERT_EQ(renderer.clipStack().size(), 1u);  // the outer clip is back
  renderer.DrawTexture(*card, Rect{0, 0, 200, 300}, Color::White());
  renderer.PopClip();

  std::vector<DrawCommand::Kind> kinds;
  for (const DrawCommand& cmd : renderer.displayList()) kinds.push_back(cmd.kind);
  using K = DrawCommand::Kind;
  // Order alone tells where a quad goes: index 4 lies inside the card's push and pop, index 6
  // comes after them and so goes to the screen.
  EXPECT_EQ(kinds, (std::vector<K>{K::PushClip, K::PushTarget, K::PushTarget, K::PopTarget, K::Quad, K::PopTarget,
                                   K::Quad, K::PopClip}));
  EXPECT_EQ(renderer.displayList()[1].texture, "card");
  EXPECT_EQ(renderer.displayList()[6].texture, "card");  // drawn like any picture
}

TEST(RenderTargetTest, RefusesWhatIsNotATargetAndBadSizes) {
  NullRenderer renderer;
  engine::LogCapture capture;
  auto picture = renderer.CreateTexture("plain", 1, 1, std::vector<std::uint8_t>{1, 2, 3, 4});
  renderer.BeginFrame(Color::Black());
  // A refused push leaves the depth at 0, so a caller must pop only after a push that returned
  // true; the pop below has nothing to match and logs an error.
  EXPECT_FALSE(renderer.PushRenderTarget(*picture, std::nullopt));
  EXPECT_EQ(renderer.renderTargetDepth(), 0);
  renderer.PopRenderTarget();
  EXPECT_TRUE(capture.Contains("PopRenderTarget without", spdlog::level::err));
  // Zero and negative sides are refused, and 100000 by 4 shows that there is an upper bound as
  // well.
  for (auto [w, h] : {std::pair{0, 10}, std::pair{10, -1}, std::pair{100000, 4}}) {
    EXPECT_FALSE(renderer.CreateRenderTarget("bad", w, h)) << w << "x" << h;
  }
  // A target left pushed is dropped at the next frame, so drawing goes to the screen again.
  auto target = renderer.CreateRenderTarget("left", 8, 8);
  ASSERT_TRUE(renderer.PushRenderTarget(*target, std::nullopt));
  renderer.BeginFrame(Color::Black());
  EXPECT_EQ(renderer.renderTargetDepth(), 0);
  EXPECT_TRUE(capture.Contains("left pushed", spdlog::level::warn));
}

}  // namespace
