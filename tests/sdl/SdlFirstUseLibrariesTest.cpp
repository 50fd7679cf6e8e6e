#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/render/DefaultFont.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/SdlImageLibrary.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlScreenshot.h"
#include "engine/sdl/SdlTtfLibrary.h"

namespace {

using engine::Color;
using engine::SdlRenderer;

// What one SDL start draws and loads through SDL_ttf and SDL_image, opened at their first use.
struct Drawn {
  int litTextPixels = 0;
  bool pictureLoaded = false;
};

Drawn DrawTextAndLoadAPicture(const std::filesystem::path& picture) {
  engine::SdlPlatform platform(/*headless=*/true);
  Drawn drawn;
  auto renderer = SdlRenderer::Offscreen(64, 32);
  if (!platform.ok() || !renderer) return drawn;
  engine::Resources resources(VESTREL_ASSETS_DIR);
  if (!engine::RegisterDefaultFont(*renderer, resources)) return drawn;
  renderer->BeginFrame(Color::Black());
  renderer->DrawTextAt("Ab", engine::FontStyle{20.0f, false, ""}, Color::White(), engine::Vector2{2, 2});
  if (auto pixels = renderer->ReadPixels()) {
    for (int y = 0; y < pixels->height; ++y) {
      for (int x = 0; x < pixels->width; ++x) drawn.litTextPixels += pixels->At(x, y)[0] > 128;
    }
    // Saved through SDL_image, then loaded back through it.
    drawn.pictureLoaded = engine::SavePng(*pixels, picture) && renderer->LoadTexture(picture) != nullptr;
  }
  return drawn;
}

// The libraries start with their first use and stop with SDL's end; a later start of SDL finds them
// again, as a test run or a restarted platform does.
TEST(SdlFirstUseLibraries, StartAtFirstUseStopWithSdlAndStartAgainAfter) {
  const auto picture = std::filesystem::path(testing::TempDir()) / ("vestrel-first-use-" + std::to_string(::getpid()) + ".png");
  for (int start = 0; start < 2; ++start) {
    const Drawn drawn = DrawTextAndLoadAPicture(picture);
    EXPECT_GT(drawn.litTextPixels, 20) << "start " << start;
    EXPECT_TRUE(drawn.pictureLoaded) << "start " << start;
  }
  // Opened and started ahead (as the app's libraries thread does), and stopped twice without harm.
  EXPECT_TRUE(engine::SdlTtfLibrary::Load());
  EXPECT_TRUE(engine::SdlImageLibrary::Load());
  engine::SdlTtfLibrary::Quit();
  engine::SdlTtfLibrary::Quit();
  engine::SdlImageLibrary::Quit();
  engine::SdlImageLibrary::Quit();
  EXPECT_GT(DrawTextAndLoadAPicture(picture).litTextPixels, 20);
  std::filesystem::remove(picture);
}

}  // namespace
