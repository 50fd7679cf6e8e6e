#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "app/CardFacesScene.h"
#include "engine/core/GameObject.h"
#include "engine/render/DefaultFont.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlScreenshot.h"
#include "engine/ui/UISystem.h"
#include "game/cards/CardSO.h"
#include "game/battle/view/VestrelCardFace.h"
#include "game/general/SOLibrary.h"
#include "game/general/VestrelCardSettingsSO.h"
#include "game/saving/data/RecordsStartUp.h"
#include "game/saving/data/SaveMaster.h"
#include "support/EngineHarness.h"

namespace {

using engine::Color;
using engine::PixelBuffer;

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;
// The scene is laid out on 1080 x 1920: half size here.
constexpr float SCALE = 0.5f;

struct Area {
  int x, y, width, height;
};

int CountNear(const PixelBuffer& pixels, const Area& area, const Color& want, int tolerance = 14) {
  int count = 0;
  for (int y = area.y; y < area.y + area.height; ++y) {
    for (int x = area.x; x < area.x + area.width; ++x) {
      if (!pixels.Contains(x, y)) continue;
      const std::uint8_t* p = pixels.At(x, y);
      if (std::abs(p[0] - static_cast<int>(std::lround(want.r * 255))) <= tolerance &&
          std::abs(p[1] - static_cast<int>(std::lround(want.g * 255))) <= tolerance &&
          std::abs(p[2] - static_cast<int>(std::lround(want.b * 255))) <= tolerance) {
        ++count;
      }
    }
  }
  return count;
}

struct Average {
  double r = 0, g = 0, b = 0;
  double brightness() const { return (r + g + b) / 3.0; }
  double saturation() const { return std::max({r, g, b}) - std::min({r, g, b}); }
  double DistanceTo(const Average& o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
};

Average AverageOf(const PixelBuffer& pixels, const Area& area) {
  Average sum;
  int count = 0;
  for (int y = area.y; y < area.y + area.height; ++y) {
    for (int x = area.x; x < area.x + area.width; ++x) {
      if (!pixels.Contains(x, y)) continue;
      const std::uint8_t* p = pixels.At(x, y);
      sum.r += p[0];
      sum.g += p[1];
      sum.b += p[2];
      ++count;
    }
  }
  if (count > 0) {
    sum.r /= count;
    sum.g /= count;
    sum.b /= count;
  }
  return sum;
}

// The screen rect of the card in a column (0 to 3) and row (0 to 2) of the scene.
Area CardArea(int column, int row) {
  const float rows[] = {620.0f, 130.0f, -360.0f};
  const float cx = WIDTH / 2.0f + (static_cast<float>(column) - 1.5f) * 262.0f * SCALE;
  const float cy = HEIGHT / 2.0f - rows[row] * SCALE;
  return Area{static_cast<int>(cx - 60), static_cast<int>(cy - 84), 120, 168};
}

// The card faces scene on the shipped content, drawn offscreen by the software renderer.
class CardFacesScreenshot : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(platform.ok());
    vestrel::SaveMaster::Reset();
    vestrel::RecordsStartUp::Install();
    ASSERT_TRUE(vestrel::SOLibrary::Initialize(h.resources));
    renderer = engine::SdlRenderer::Offscreen(WIDTH, HEIGHT);
    ASSERT_TRUE(renderer);
    ASSERT_TRUE(engine::RegisterDefaultFont(*renderer, h.resources));
    textures = std::make_unique<engine::TextureCache>(*renderer, h.resources);
    renderSystem = std::make_unique<engine::RenderSystem>(*renderer);
    h.engine.AddSystem(*renderSystem);
    ui = std::make_unique<engine::UISystem>(h.engine, *renderer, nullptr, textures.get());
    vestrel::RegisterCardFacesScene(h.scenes());
    ASSERT_TRUE(h.LoadSceneNow(vestrel::CARD_FACES_SCENE_NAME));
  }
  void TearDown() override {
    ui.reset();
    if (renderSystem) h.engine.RemoveSystem(*renderSystem);
    vestrel::SOLibrary::Reset();
    vestrel::RecordsStartUp::Uninstall();
    vestrel::SaveMaster::Reset();
  }

  engine::SdlPlatform platform{/*headless=*/true};
  vestrel::test::EngineHarness h{VESTREL_ASSETS_DIR};
  std::unique_ptr<engine::SdlRenderer> renderer;
  std::unique_ptr<engine::TextureCache> textures;
  std::unique_ptr<engine::RenderSystem> renderSystem;
  std::unique_ptr<engine::UISystem> ui;
};

TEST_F(CardFacesScreenshot, EveryModeDrawsItsFrameBordersAndMarks) {
  h.Frames(5);
  auto shot = renderer->ReadPixels();
  ASSERT_TRUE(shot);
  const PixelBuffer& pixels = *shot;
  EXPECT_TRUE(engine::SavePng(pixels, std::filesystem::current_path() / "screenshots" / "card-faces.png"));
  // Nothing saved from a look at the cards.
  EXPECT_TRUE(vestrel::SaveMaster::savingDisabled());

  const auto& settings = *vestrel::SOLibrary::vestrelCardSettings();
  // Every frame is its type's picture inside its rarity border: the creature, spell and counter
  // faces differ, and the borders show their rarity colours.
  const auto normalCreature = AverageOf(pixels, CardArea(0, 0));
  EXPECT_GT(normalCreature.DistanceTo(AverageOf(pixels, CardArea(1, 0))), 30.0);
  EXPECT_GT(AverageOf(pixels, CardArea(1, 0)).DistanceTo(AverageOf(pixels, CardArea(2, 0))), 30.0);
  EXPECT_GT(CountNear(pixels, CardArea(0, 0), settings.GetRarityColor(vestrel::Rarity::Rare)), 600);
  EXPECT_GT(CountNear(pixels, CardArea(3, 0), settings.GetRarityColor(vestrel::Rarity::Legendary)), 600);
  // The back only and the type background alone are different pictures.
  EXPECT_GT(AverageOf(pixels, CardArea(0, 1)).DistanceTo(AverageOf(pixels, CardArea(1, 1))), 30.0);
  // The locked card is greyed: far less colourful than a card in its colours.
  EXPECT_LT(AverageOf(pixels, CardArea(3, 1)).saturation(), 0.6 * AverageOf(pixels, CardArea(3, 0)).saturation());
  // A battle highlight in yellow, a list selection in green.
  const auto around = [](Area a) { return Area{a.x - 6, a.y - 6, a.width + 12, a.height + 12}; };
  EXPECT_GT(CountNear(pixels, around(CardArea(0, 2)), settings.GetHighlightColor(false)), 1000);
  EXPECT_GT(CountNear(pixels, around(CardArea(1, 2)), settings.GetHighlightColor(true)), 1000);
  EXPECT_LT(CountNear(pixels, around(CardArea(2, 2)), settings.GetHighlightColor(true)), 50);
  // The unselectable card lies under the darkening overlay.
  EXPECT_LT(AverageOf(pixels, CardArea(2, 2)).brightness(), 0.7 * AverageOf(pixels, CardArea(0, 2)).brightness());
}

}  // namespace
