/*
 * Checks a renderer through the display list it records, and the texture cache that loads through
 * it. The renderer tests issue draw calls after BeginFrame and then read displayList(), where an
 * accepted call has become a command and a refused one has left no trace. The tests that need
 * files use a fixture with its own folder under the temp directory; in the cache test that folder
 * is the root of Resources, which TextureCache reads from. The picture files hold only a header,
 * so that test can rely on names and sizes but not on pixels.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <fstream>

#include "engine/render/NullRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/resources/Resources.h"

namespace {

using engine::BlendMode;
using engine::Color;
using engine::DrawCommand;
using engine::NullRenderer;
using engine::Rect;
using engine::Vector2;

// The process id and the test name together make the folder name, so test processes running side
// by side, and tests within one process, do not see each other's files.
class TempAssets : public testing::Test {
protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() /
           ("vestrel-render-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that died before TearDown may have left this folder under a reused process id.
    // Removing a path that does not exist is no error, so a clean start passes here too.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Pictures");
  }
  void TearDown() override { std::filesystem::remove_all(root); }

  // Just enough of a PNG for its size to be read: signature and IHDR.
  void WritePngHeader(const std::string& relative, std::uint32_t width, std::uint32_t height) {
    // The folder must already exist, because a stream creates no directories; SetUp has made only
    // Pictures.
    std::ofstream out(root / relative, std::ios::binary);
    const unsigned char head[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    out.write(reinterpret_cast<const char*>(head), sizeof head);
    for (std::uint32_t v : {width, height}) {
      // PNG stores its sizes with the highest byte first, so the bytes are shifted out by hand and
      // do not depend on the host's order: 160 is written as 0, 0, 0, 160.
      const unsigned char be[4] = {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
                                   static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
      out.write(reinterpret_cast<const char*>(be), sizeof be);
    }
  }

  std::filesystem::path root;
};

TEST(NullRenderer, RecordsOneFrameInDrawOrder) {
  NullRenderer renderer;
  renderer.BeginFrame(Color::Red());
  renderer.FillRect(Rect{0, 0, 10, 10}, Color::Blue());
  renderer.DrawTextAt("Hello", engine::FontStyle{20.0f, true, ""}, Color::Green(), Vector2{5, 6});
  renderer.PushClip(Rect{0, 0, 100, 100});
  renderer.PushClip(Rect{50, 50, 100, 100});
  renderer.FillRect(Rect{60, 60, 5, 5}, Color::White());
  renderer.PopClip();
  renderer.PopClip();
  renderer.EndFrame();

  const auto& list = renderer.displayList();
  // Quad, text, two clip pushes, quad, two pops: indices 0 to 6. BeginFrame and EndFrame add no
  // command, and the clear colour is kept beside the list.
  ASSERT_EQ(list.size(), 7u);
  EXPECT_EQ(renderer.clearColor(), Color::Red());
  EXPECT_EQ(list[0].kind, DrawCommand::Kind::Quad);
  EXPECT_EQ(list[0].color, Color::Blue());
  // An empty texture name is how a plain coloured quad shows in the list.
  EXPECT_TRUE(list[0].texture.empty());
  EXPECT_EQ(list[1].kind, DrawCommand::Kind::Text);
  EXPECT_EQ(list[1].text, "Hello");
  EXPECT_TRUE(list[1].style.bold);
  // The text box is the measured run at the requested top-left.
  EXPECT_FLOAT_EQ(list[1].vertices[0].position.x, 5.0f);
  // Vertex 2 is the corner opposite vertex 0. Five characters at 0.55 of size 20 are 55 wide, so
  // the right edge is at 60; the height of 24 puts the bottom at 30.
  EXPECT_FLOAT_EQ(list[1].vertices[2].position.x, 5.0f + 5 * 0.55f * 20.0f);
  EXPECT_FLOAT_EQ(list[1].vertices[2].position.y, 6.0f + 1.2f * 20.0f);
  // Nested clips intersect.
  EXPECT_EQ(list[3].kind, DrawCommand::Kind::PushClip);
  // The command holds the clip in effect, not the one passed in: 50 to 150 cut by the outer 0 to
  // 100 leaves 50 to 100 on both axes.
  EXPECT_EQ(list[3].clip, (Rect{50, 50, 50, 50}));
  EXPECT_EQ(list[5].kind, DrawCommand::Kind::PopClip);
  EXPECT_TRUE(renderer.clipStack().empty());
  EXPECT_EQ(renderer.framesBegun(), 1);
  EXPECT_EQ(renderer.framesEnded(), 1);

  // The next frame starts a fresh list.
  renderer.BeginFrame(Color::Black());
  // The list is emptied by BeginFrame and not by EndFrame, which is why the checks above could
  // still read it after the frame had ended.
  EXPECT_TRUE(renderer.displayList().empty());
  EXPECT_TRUE(renderer.DrawnTexts().empty());
}

TEST(NullRenderer, QuadKeepsCornersAndBlend) {
  NullRenderer renderer;
  // Two by one pixels at four bytes each need the 8 bytes given; a short buffer would yield null.
  auto texture = renderer.CreateTexture("card", 2, 1, std::array<std::uint8_t, 8>{});
  ASSERT_TRUE(texture);
  renderer.BeginFrame(Color::Black());
  // A rotated quad: corners are whatever the caller projected.
  std::array<engine::Vertex, 4> corners{engine::Vertex{{10, 0}, {0, 0}, Color::White()},
                                        engine::Vertex{{20, 10}, {1, 0}, Color::White()},
                                        engine::Vertex{{10, 20}, {1, 1}, Color::White()},
                                        engine::Vertex{{0, 10}, {0, 1}, Color::White()}};
  renderer.DrawQuad(texture.get(), corners, BlendMode::Additive);
  ASSERT_EQ(renderer.displayList().size(), 1u);
  const DrawCommand& cmd = renderer.displayList()[0];
  EXPECT_EQ(cmd.texture, "card");
  EXPECT_EQ(cmd.blend, BlendMode::Additive);
  ASSERT_EQ(cmd.vertices.size(), 4u);
  EXPECT_EQ(cmd.vertices[1].position, (Vector2{20, 10}));
}

TEST(NullRenderer, TrianglesExpandIndicesAndRejectBadOnes) {
  NullRenderer renderer;
  renderer.BeginFrame(Color::Black());
  std::array<engine::Vertex, 3> vertices{engine::Vertex{{0, 0}, {}, Color::Red()},
                                         engine::Vertex{{1, 0}, {}, Color::Red()},
                                         engine::Vertex{{0, 1}, {}, Color::Red()}};
  // Two triangles over the same three vertices, the second in reverse order. Recording replaces
  // indices by the vertices they name, so six are stored and entry 3 is vertex 2, at (0, 1).
  std::array<int, 6> twice{0, 1, 2, 2, 1, 0};
  renderer.DrawTriangles(nullptr, vertices, twice, BlendMode::Alpha);
  // Three vertices allow indices 0 to 2, so the 3 gets the whole call refused.
  std::array<int, 3> outOfRange{0, 1, 3};
  renderer.DrawTriangles(nullptr, vertices, outOfRange, BlendMode::Alpha);
  // Four indices are not a whole number of triangles, and the valid first three are not drawn on
  // their own either.
  std::array<int, 4> partial{0, 1, 2, 0};
  renderer.DrawTriangles(nullptr, vertices, partial, BlendMode::Alpha);
  ASSERT_EQ(renderer.displayList().size(), 1u);
  EXPECT_EQ(renderer.displayList()[0].vertices.size(), 6u);
  EXPECT_EQ(renderer.displayList()[0].vertices[3].position, (Vector2{0, 1}));
}

TEST(NullRenderer, PopWithoutPushIsRefused) {
  NullRenderer renderer;
  renderer.BeginFrame(Color::Black());
  // An unmatched pop is left out of the list, so whoever walks the list does not meet a pop
  // without its push.
  renderer.PopClip();
  EXPECT_TRUE(renderer.displayList().empty());
}

TEST(NullRenderer, MeasuresCodePointsNotBytes) {
  NullRenderer renderer;
  engine::FontStyle regular{10.0f, false, ""};
  engine::FontStyle bold{10.0f, true, ""};
  EXPECT_FLOAT_EQ(renderer.MeasureText("", regular), 0.0f);
  // Width is code points times size times 0.5, or 0.55 in bold: 3 x 10 x 0.5 = 15 and 3 x 10 x
  // 0.55 = 16.5. Counting bytes would make the accented word 25 wide.
  EXPECT_FLOAT_EQ(renderer.MeasureText("abc", regular), 15.0f);
  EXPECT_FLOAT_EQ(renderer.MeasureText("abc", bold), 16.5f);
  EXPECT_FLOAT_EQ(renderer.MeasureText("\xc3\xa9t\xc3\xa9", regular), 15.0f);  // "été": 3 code points, 5 bytes
  auto metrics = renderer.GetFontMetrics(regular);
  EXPECT_FLOAT_EQ(metrics.lineHeight, 12.0f);
  EXPECT_FLOAT_EQ(metrics.ascent + metrics.descent, metrics.lineHeight);
}

TEST(NullRenderer, CreateTextureChecksTheByteCount) {
  NullRenderer renderer;
  EXPECT_EQ(renderer.CreateTexture("short", 2, 2, std::array<std::uint8_t, 15>{}), nullptr);
  // No bytes is the right count for zero by zero, so here it is the empty size itself that is
  // refused.
  EXPECT_EQ(renderer.CreateTexture("empty", 0, 0, std::span<const std::uint8_t>{}), nullptr);
  auto ok = renderer.CreateTexture("ok", 2, 2, std::array<std::uint8_t, 16>{});
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->width(), 2);
  EXPECT_EQ(ok->height(), 2);
}

TEST_F(TempAssets, TextureCacheLoadsOnceAndRemembersMisses) {
  WritePngHeader("Pictures/emblem.png", 160, 90);
  std::ofstream(root / "Pictures/notes.txt") << "not a picture";
  engine::Resources resources(root);
  NullRenderer renderer;
  engine::TextureCache cache(renderer, resources);

  auto first = cache.Load("Pictures/emblem");  // extension left out
  ASSERT_TRUE(first);
  EXPECT_EQ(first->name(), "emblem");
  EXPECT_EQ(first->width(), 160);
  EXPECT_EQ(first->height(), 90);
  EXPECT_EQ(cache.Load("Pictures/emblem"), first);

  EXPECT_EQ(cache.Load("Pictures/missing"), nullptr);
  EXPECT_EQ(cache.Load("Pictures/missing"), nullptr);
  // One entry for the emblem and one for the remembered miss; the repeated loads added none.
  EXPECT_EQ(cache.size(), 2u);

  // A folder load skips what is not a picture.
  WritePngHeader("Pictures/back.png", 4, 4);
  // The folder is read at this call, so back.png is found although it was written after the first
  // loads. It comes ahead of emblem by name.
  auto all = cache.LoadFolder("Pictures");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->name(), "back");
  EXPECT_EQ(all[1], first);  // same file, same texture
}

TEST_F(TempAssets, FontsRegisterOnlyFromExistingFiles) {
  NullRenderer renderer;
  EXPECT_FALSE(renderer.RegisterFont("Title", root / "nope.ttf", {}));
  EXPECT_FALSE(renderer.HasFont("Title"));
  std::ofstream(root / "font.ttf") << "x";
  // Only the regular file has to exist; a missing bold one does not fail the registration. The
  // content is not judged here either, as a single letter is no font.
  EXPECT_TRUE(renderer.RegisterFont("Title", root / "font.ttf", root / "missing-bold.ttf"));
  EXPECT_TRUE(renderer.HasFont("Title"));
}

}  // namespace
