#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/render/DefaultFont.h"
#include "engine/render/TextureCache.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlScreenshot.h"
#include "engine/sdl/SdlTexture.h"

namespace {

using engine::Color;
using engine::PixelBuffer;
using engine::Rect;
using engine::SdlRenderer;
using engine::Vector2;

std::array<int, 4> Rgba(const PixelBuffer& pixels, int x, int y) {
  const std::uint8_t* p = pixels.At(x, y);
  return {p[0], p[1], p[2], p[3]};
}

class OffscreenRenderer : public testing::Test {
protected:
  static void SetUpTestSuite() { platform = std::make_unique<engine::SdlPlatform>(/*headless=*/true); }
  static void TearDownTestSuite() { platform.reset(); }

  void SetUp() override {
    ASSERT_TRUE(platform->ok());
    renderer = SdlRenderer::Offscreen(64, 48);
    ASSERT_TRUE(renderer);
  }

  static inline std::unique_ptr<engine::SdlPlatform> platform;
  std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(OffscreenRenderer, ClearsFillsAndReadsBack) {
  EXPECT_TRUE(renderer->isSoftware());
  EXPECT_EQ(renderer->OutputSize(), (Vector2{64, 48}));
  renderer->BeginFrame(Color::FromBytes(10, 20, 30));
  renderer->FillRect(Rect{8, 8, 16, 16}, Color::FromBytes(200, 0, 0));
  auto pixels = renderer->ReadPixels();
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->width, 64);
  EXPECT_EQ(pixels->height, 48);
  EXPECT_EQ(Rgba(*pixels, 1, 1), (std::array<int, 4>{10, 20, 30, 255}));
  EXPECT_EQ(Rgba(*pixels, 16, 16), (std::array<int, 4>{200, 0, 0, 255}));
  EXPECT_EQ(Rgba(*pixels, 30, 16), (std::array<int, 4>{10, 20, 30, 255}));
}

TEST_F(OffscreenRenderer, RotatedQuadCoversItsCornersOnly) {
  renderer->BeginFrame(Color::Black());
  // A diamond: centre covered, the rect's own corners not.
  std::array<Vector2, 4> diamond{Vector2{32, 4}, Vector2{52, 24}, Vector2{32, 44}, Vector2{12, 24}};
  renderer->DrawQuad(nullptr, engine::QuadOf(diamond, Color::White()), engine::BlendMode::Alpha);
  auto pixels = renderer->ReadPixels();
  ASSERT_TRUE(pixels);
  EXPECT_EQ(Rgba(*pixels, 32, 24)[0], 255);
  EXPECT_EQ(Rgba(*pixels, 14, 6)[0], 0);
  EXPECT_EQ(Rgba(*pixels, 50, 42)[0], 0);
}

TEST_F(OffscreenRenderer, ClipsNestAndAnEmptyClipDrawsNothing) {
  renderer->BeginFrame(Color::Black());
  renderer->PushClip(Rect{0, 0, 32, 48});
  renderer->PushClip(Rect{16, 0, 48, 24});  // effective: x 16..32, y 0..24
  renderer->FillRect(Rect{0, 0, 64, 48}, Color::Green());
  renderer->PushClip(Rect{100, 100, 5, 5});  // outside: nothing
  renderer->FillRect(Rect{0, 0, 64, 48}, Color::Red());
  renderer->PopClip();
  renderer->PopClip();
  renderer->PopClip();
  renderer->FillRect(Rect{60, 40, 4, 8}, Color::Blue());
  auto pixels = renderer->ReadPixels();
  ASSERT_TRUE(pixels);
  EXPECT_EQ(Rgba(*pixels, 20, 10), (std::array<int, 4>{0, 255, 0, 255}));
  EXPECT_EQ(Rgba(*pixels, 10, 10), (std::array<int, 4>{0, 0, 0, 255}));
  EXPECT_EQ(Rgba(*pixels, 20, 30), (std::array<int, 4>{0, 0, 0, 255}));
  EXPECT_EQ(Rgba(*pixels, 40, 10), (std::array<int, 4>{0, 0, 0, 255}));
  EXPECT_EQ(Rgba(*pixels, 62, 44), (std::array<int, 4>{0, 0, 255, 255}));
}

TEST_F(OffscreenRenderer, TexturesAreTintedAndBlended) {
  // 2x1: opaque white, transparent.
  const std::array<std::uint8_t, 8> rgba{255, 255, 255, 255, 255, 255, 255, 0};
  auto texture = renderer->CreateTexture("pair", 2, 1, rgba);
  ASSERT_TRUE(texture);
  renderer->BeginFrame(Color::FromBytes(0, 0, 100));
  renderer->DrawTexture(*texture, Rect{0, 0, 64, 48}, Color::FromBytes(255, 128, 0));
  auto pixels = renderer->ReadPixels();
  ASSERT_TRUE(pixels);
  auto left = Rgba(*pixels, 8, 24);
  EXPECT_EQ(left[0], 255);
  EXPECT_NEAR(left[1], 128, 2);
  EXPECT_EQ(left[2], 0);
  EXPECT_EQ(Rgba(*pixels, 56, 24), (std::array<int, 4>{0, 0, 100, 255}));  // transparent half
}

TEST_F(OffscreenRenderer, TextureOutlivingItsRendererIsSafe) {
  auto texture = renderer->CreateTexture("keep", 1, 1, std::array<std::uint8_t, 4>{1, 2, 3, 4});
  ASSERT_TRUE(texture);
  const auto* own = dynamic_cast<const engine::SdlTexture*>(texture.get());
  ASSERT_TRUE(own);
  EXPECT_NE(own->handle(), nullptr);
  renderer.reset();
  // The renderer freed the SDL texture; the handle must not be handed out any more.
  EXPECT_EQ(own->handle(), nullptr);
  EXPECT_EQ(texture->width(), 1);  // freeing it now must not touch the destroyed renderer
}

TEST_F(OffscreenRenderer, DrawsTextInTheDefaultFontAndMeasuresIt) {
  engine::Resources resources(VESTREL_ASSETS_DIR);
  ASSERT_TRUE(engine::RegisterDefaultFont(*renderer, resources));
  engine::FontStyle regular{20.0f, false, ""};
  engine::FontStyle bold{20.0f, true, ""};
  float width = renderer->MeasureText("Wide", regular);
  EXPECT_GT(width, 20.0f);
  EXPECT_GT(renderer->MeasureText("Wide", bold), width);
  // Fractional sizes scale the measure rather than snapping it.
  EXPECT_NEAR(renderer->MeasureText("Wide", engine::FontStyle{10.0f, false, ""}) * 2.0f, width, 2.0f);
  auto metrics = renderer->GetFontMetrics(regular);
  EXPECT_GT(metrics.lineHeight, 20.0f);
  EXPECT_LT(metrics.lineHeight, 30.0f);

  renderer->BeginFrame(Color::Black());
  renderer->DrawTextAt("Wide", regular, Color::FromBytes(255, 255, 0), Vector2{2, 2});
  auto pixels = renderer->ReadPixels();
  ASSERT_TRUE(pixels);
  int yellow = 0;
  for (int y = 0; y < pixels->height; ++y) {
    for (int x = 0; x < pixels->width; ++x) {
      auto p = Rgba(*pixels, x, y);
      if (p[0] > 200 && p[1] > 200 && p[2] < 50) ++yellow;
      // Nothing lands outside the measured box.
      if (x > 2 + width + 1 || y > 2 + metrics.lineHeight + 1) {
        EXPECT_EQ(p[0], 0) << x << "," << y;
      }
    }
  }
  EXPECT_GT(yellow, 20);
  EXPECT_EQ(renderer->cachedTextCount(), 1u);
}

TEST_F(OffscreenRenderer, LoadsPicturesAndSavesScreenshots) {
  engine::Resources resources(VESTREL_ASSETS_DIR);
  engine::TextureCache cache(*renderer, resources);
  auto emblem = cache.Load("Demo/emblem");
  ASSERT_TRUE(emblem);
  EXPECT_EQ(emblem->width(), 160);
  EXPECT_EQ(cache.Load("Demo/not-there"), nullptr);

  renderer->BeginFrame(Color::Black());
  renderer->DrawTexture(*emblem, Rect{0, 0, 48, 48}, Color::White());
  auto file = std::filesystem::path(testing::TempDir()) / ("vestrel-offscreen-" + std::to_string(::getpid())) / "shot.png";
  ASSERT_TRUE(renderer->SaveScreenshot(file));
  auto back = engine::LoadPixels(file);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 64);
  auto centre = renderer->ReadPixels();
  ASSERT_TRUE(centre);
  EXPECT_EQ(back->rgba, centre->rgba);
  std::filesystem::remove_all(file.parent_path());
}

TEST_F(OffscreenRenderer, BrokenInputIsRefusedNotFatal) {
  EXPECT_EQ(renderer->LoadTexture("/nonexistent/picture.png"), nullptr);
  EXPECT_EQ(renderer->CreateTexture("bad", 4, 4, std::array<std::uint8_t, 3>{}), nullptr);
  EXPECT_EQ(SdlRenderer::Offscreen(0, 10), nullptr);
  auto file = std::filesystem::path(testing::TempDir()) / ("vestrel-not-a-picture-" + std::to_string(::getpid()) + ".png");
  { std::ofstream(file) << "definitely not a PNG"; }
  EXPECT_EQ(renderer->LoadTexture(file), nullptr);
  std::filesystem::remove(file);
  renderer->BeginFrame(Color::Black());
  std::array<engine::Vertex, 3> vertices{};
  std::array<int, 3> bad{0, 1, 7};
  renderer->DrawTriangles(nullptr, vertices, bad, engine::BlendMode::Alpha);
  renderer->PopClip();
  // Text with no font registered measures as nothing rather than failing.
  EXPECT_FLOAT_EQ(renderer->MeasureText("abc", engine::FontStyle{}), 0.0f);
}

// SDL's software renderer used to crash on mirrored or half-turned textured rects a few thousand
// pixels wide. They are cut to the visible area in pieces before SDL sees them, and each piece
// still shows its part of the picture.
TEST_F(OffscreenRenderer, WideMirroredAndTurnedQuadsDrawTheirPicture) {
  // 3000 x 64: the left half red, the right half blue.
  constexpr int PICTURE = 3000;
  constexpr int PICTURE_HEIGHT = 64;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(PICTURE) * PICTURE_HEIGHT * 4);
  for (int y = 0; y < PICTURE_HEIGHT; ++y) {
    for (int x = 0; x < PICTURE; ++x) {
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * PICTURE + x) * 4];
      p[0] = x < PICTURE / 2 ? 255 : 0;
      p[2] = x < PICTURE / 2 ? 0 : 255;
      p[3] = 255;
    }
  }
  struct Case {
    const char* name;
    int targetWidth;  // 540: cut to the target; 3200: the whole quad is visible and split
    bool mirrored;
    bool turned;
  };
  for (const Case& c : {Case{"mirrored on a narrow target", 540, true, false},
                        Case{"turned on a narrow target", 540, false, true},
                        Case{"mirrored inside a wide target", 3200, true, false},
                        Case{"turned inside a wide target", 3200, false, true},
                        Case{"upright inside a wide target", 3200, false, false}}) {
    SCOPED_TRACE(c.name);
    renderer = SdlRenderer::Offscreen(c.targetWidth, 80);
    ASSERT_TRUE(renderer);
    auto texture = renderer->CreateTexture("wide", PICTURE, PICTURE_HEIGHT, rgba);
    ASSERT_TRUE(texture);
    const float centre = c.targetWidth / 2.0f;
    const float left = centre - PICTURE / 2.0f, right = centre + PICTURE / 2.0f;
    std::array<Vector2, 4> corners{Vector2{left, 8}, Vector2{right, 8}, Vector2{right, 72}, Vector2{left, 72}};
    if (c.mirrored) corners = {corners[1], corners[0], corners[3], corners[2]};
    if (c.turned) corners = {corners[2], corners[3], corners[0], corners[1]};
    renderer->BeginFrame(Color::Black());
    renderer->DrawQuad(texture.get(), engine::QuadOf(corners, Color::White()), engine::BlendMode::Alpha);
    auto pixels = renderer->ReadPixels();
    ASSERT_TRUE(pixels);
    const bool flipped = c.mirrored || c.turned;
    const int leftOfCentre = static_cast<int>(centre) - 60, rightOfCentre = static_cast<int>(centre) + 60;
    EXPECT_EQ(Rgba(*pixels, leftOfCentre, 20), (flipped ? std::array<int, 4>{0, 0, 255, 255} : std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(Rgba(*pixels, rightOfCentre, 20), (flipped ? std::array<int, 4>{255, 0, 0, 255} : std::array<int, 4>{0, 0, 255, 255}));
    EXPECT_EQ(Rgba(*pixels, leftOfCentre, 4), (std::array<int, 4>{0, 0, 0, 255}));  // above the quad
    if (c.targetWidth > PICTURE) {
      // Both ends land where the corners say, with no seam between the pieces.
      EXPECT_EQ(Rgba(*pixels, static_cast<int>(left) - 2, 20), (std::array<int, 4>{0, 0, 0, 255}));
      EXPECT_EQ(Rgba(*pixels, static_cast<int>(right) + 2, 20), (std::array<int, 4>{0, 0, 0, 255}));
      int gaps = 0;
      for (int x = static_cast<int>(left) + 1; x < static_cast<int>(right) - 1; ++x) gaps += Rgba(*pixels, x, 20)[3] == 255 && Rgba(*pixels, x, 20)[0] == 0 && Rgba(*pixels, x, 20)[2] == 0;
      EXPECT_EQ(gaps, 0);
    }
  }
}

// The way the game gets there: a single line of about fifty wide glyphs at size 60, flipped as a
// card flip mirrors it.
TEST_F(OffscreenRenderer, FlippedLongLineOfBigTextDraws) {
  renderer = SdlRenderer::Offscreen(540, 960);
  ASSERT_TRUE(renderer);
  engine::Resources resources(VESTREL_ASSETS_DIR);
  ASSERT_TRUE(engine::RegisterDefaultFont(*renderer, resources));
  const engine::FontStyle style{60.0f, true, ""};
  const std::string line(50, 'W');
  const float width = renderer->MeasureText(line, style);
  ASSERT_GT(width, 2500.0f);
  const float height = renderer->GetFontMetrics(style).lineHeight;
  for (bool turned : {false, true}) {
    SCOPED_TRACE(turned ? "turned" : "mirrored");
    auto box = engine::CornersOf(Rect{270.0f - width / 2, 480.0f - height / 2, width, height});
    std::array<Vector2, 4> corners = turned ? std::array<Vector2, 4>{box[2], box[3], box[0], box[1]}
                                            : std::array<Vector2, 4>{box[1], box[0], box[3], box[2]};
    renderer->BeginFrame(Color::Black());
    renderer->DrawText(line, style, Color::White(), corners);
    auto pixels = renderer->ReadPixels();
    ASSERT_TRUE(pixels);
    int lit = 0;
    for (int x = 0; x < pixels->width; ++x) lit += Rgba(*pixels, x, 480)[0] > 128;
    EXPECT_GT(lit, 50);
  }
}

// Counts lit pixels of white text drawn at the top left.
int LitPixelsOfText(SdlRenderer& renderer, std::string_view text, const engine::FontStyle& style) {
  renderer.BeginFrame(Color::Black());
  renderer.DrawTextAt(text, style, Color::White(), Vector2{2, 2});
  auto pixels = renderer.ReadPixels();
  int lit = 0;
  for (int y = 0; pixels && y < pixels->height; ++y) {
    for (int x = 0; x < pixels->width; ++x) lit += Rgba(*pixels, x, y)[0] > 128;
  }
  return lit;
}

// A font file that is there but does not open falls back as a missing one would, logged once,
// instead of making every text of its style vanish.
TEST_F(OffscreenRenderer, FontFilesThatDoNotOpenFallBack) {
  const auto dir = std::filesystem::path(testing::TempDir()) / ("vestrel-fonts-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "Fonts");
  const auto good = std::filesystem::path(VESTREL_ASSETS_DIR) / "Fonts" / "DejaVuSans.ttf";
  { std::ofstream(dir / "Fonts" / "DejaVuSans.ttf") << "not a font at all"; }
  { std::ofstream(dir / "Fonts" / "DejaVuSans-Bold.ttf") << "not a font either"; }
  engine::LogCapture log;

  // The bundled default does not open: the system's copy is used.
  engine::Resources resources(dir);
  ASSERT_TRUE(engine::RegisterDefaultFont(*renderer, resources));
  EXPECT_TRUE(log.Contains("does not open", spdlog::level::err)) << log.text();
  EXPECT_GT(LitPixelsOfText(*renderer, "Ab", engine::FontStyle{20.0f, false, ""}), 20);

  // A bold face that does not open: synthetic bold on the regular face.
  EXPECT_TRUE(renderer->RegisterFont("Title", good, dir / "Fonts" / "DejaVuSans-Bold.ttf"));
  EXPECT_TRUE(log.Contains("uses synthetic bold", spdlog::level::warn)) << log.text();
  EXPECT_GT(LitPixelsOfText(*renderer, "Ab", engine::FontStyle{20.0f, true, "Title"}), 20);

  // A face that opened when registered and breaks before its first use: the default font draws,
  // and the broken file is logged once however many sizes ask for it.
  std::filesystem::copy_file(good, dir / "Fonts" / "Later.ttf");
  ASSERT_TRUE(renderer->RegisterFont("Later", dir / "Fonts" / "Later.ttf", {}));
  { std::ofstream(dir / "Fonts" / "Later.ttf", std::ios::trunc) << "broken since"; }
  log.Clear();
  for (float size : {14.0f, 20.0f, 26.0f}) {
    EXPECT_GT(LitPixelsOfText(*renderer, "Ab", engine::FontStyle{size, false, "Later"}), 10) << size;
  }
  int reports = 0;
  for (const auto& message : log.messages()) reports += message.text.find("Later.ttf") != std::string::npos;
  EXPECT_EQ(reports, 1) << log.text();
  std::filesystem::remove_all(dir);
}

// Every size of a face opens from the one copy read at its first use, so glyphs come from memory
// (not a read and a seek on the file each): a file changed after that first use is not read again.
TEST_F(OffscreenRenderer, EverySizeOfAFaceOpensFromOneReadOfItsFile) {
  const auto dir = std::filesystem::path(testing::TempDir()) / ("vestrel-font-once-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto face = dir / "Once.ttf";
  std::filesystem::copy_file(std::filesystem::path(VESTREL_ASSETS_DIR) / "Fonts" / "DejaVuSans.ttf", face);
  ASSERT_TRUE(renderer->RegisterFont("Once", face, {}));
  engine::LogCapture log;
  const int first = LitPixelsOfText(*renderer, "Ab", engine::FontStyle{14.0f, false, "Once"});
  EXPECT_GT(first, 10);
  { std::ofstream(face, std::ios::trunc) << "gone"; }
  for (float size : {20.0f, 26.0f}) {
    EXPECT_GT(LitPixelsOfText(*renderer, "Ab", engine::FontStyle{size, false, "Once"}), first) << size;
  }
  EXPECT_FALSE(log.Contains("Once.ttf", spdlog::level::err)) << log.text();
  std::filesystem::remove_all(dir);
}

}  // namespace
