/*
 * Draws on an offscreen software renderer without a display, then reads pixels back and compares
 * them with known colours. The first test checks texture upload, readback and render targets
 * directly on the renderer. The second builds a grid of image cells, each with its own material,
 * adds a particle emitter, runs the engine for some frames, saves the picture and samples it. The
 * pixel checks lean on generated test pictures whose colour at a given place can be worked out,
 * and on one background colour that marks where nothing was drawn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlScreenshot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "support/EngineHarness.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::PixelBuffer;
using engine::Vector2;

// Both the clear colour and the value the checks below read as "nothing drawn here", so changing
// it means changing each 10, 10, 10 with it.
const Color BACKGROUND = Color::FromBytes(10, 10, 10);

// A colourful test picture: red to green across, blue growing down, opaque.
std::vector<std::uint8_t> Picture(int w, int h) {
  // Dividing by w - 1 and h - 1 makes the outer columns and rows reach exactly 0 and 255, so both
  // sizes must be at least 2. With w = 8, column 1 has 255 * 1 / 7 = 36 green and 219 red.
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      rgba.insert(rgba.end(), {static_cast<std::uint8_t>(255 - 255 * x / (w - 1)), static_cast<std::uint8_t>(255 * x / (w - 1)),
                               static_cast<std::uint8_t>(255 * y / (h - 1)), 255});
    }
  }
  return rgba;
}

// A soft round dot for particles.
std::vector<std::uint8_t> Dot(int size) {
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Measured from the pixel's centre, so the dot is symmetric. At size 32, pixel (16, 16) lies
      // about 0.022 from the middle and gets alpha 0.956, while a corner lies 0.685 away and is
      // clamped to 0.
      const float dx = (x + 0.5f) / size - 0.5f, dy = (y + 0.5f) / size - 0.5f;
      const float a = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy) * 2.0f);
      rgba.insert(rgba.end(), {255, 255, 255, static_cast<std::uint8_t>(255 * a)});
    }
  }
  return rgba;
}

// Compares red, green and blue separately, bounds included, and ignores alpha. With the default
// tolerance, 10 matches 4 to 16.
bool Near(const std::uint8_t* p, int r, int g, int b, int tolerance = 6) {
  return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

TEST(SdlRenderTargets, PicturesReadBackExactlyAndTargetsDrawLikePictures) {
  engine::SdlPlatform platform{/*headless=*/true};
  ASSERT_TRUE(platform.ok());
  auto renderer = engine::SdlRenderer::Offscreen(64, 64);
  ASSERT_TRUE(renderer);
  const auto pixels = Picture(8, 4);
  auto picture = renderer->CreateTexture("gradient", 8, 4, pixels);
  ASSERT_TRUE(picture);
  const auto back = renderer->ReadTexturePixels(*picture);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 8);
  EXPECT_EQ(back->rgba, pixels);

  auto target = renderer->CreateRenderTarget("panel", 16, 16);
  ASSERT_TRUE(target);
  renderer->BeginFrame(BACKGROUND);
  // From here until the pop, drawing lands in the 16 x 16 target, which starts out blue, and the
  // output size is the target's.
  ASSERT_TRUE(renderer->PushRenderTarget(*target, Color::FromBytes(0, 0, 255)));
  EXPECT_EQ(renderer->OutputSize(), (Vector2{16.0f, 16.0f}));
  renderer->FillRect(engine::Rect{0, 0, 8, 16}, Color::FromBytes(255, 255, 0));
  renderer->PopRenderTarget();
  // The 16 x 16 target is stretched to 32 x 32, so its yellow half covers screen columns 32 to 47
  // and its blue half 48 to 63. Column 36 shows target column 2, column 60 shows column 14.
  renderer->DrawTexture(*target, engine::Rect{32, 32, 32, 32}, Color::White());
  const auto screen = renderer->ReadPixels();
  ASSERT_TRUE(screen);
  EXPECT_TRUE(Near(screen->At(5, 5), 10, 10, 10));      // outside: the clear colour
  EXPECT_TRUE(Near(screen->At(36, 40), 255, 255, 0));   // the target's left half, doubled
  EXPECT_TRUE(Near(screen->At(60, 40), 0, 0, 255));     // its cleared right half
  const auto targetPixels = renderer->ReadTexturePixels(*target);
  ASSERT_TRUE(targetPixels);
  EXPECT_TRUE(Near(targetPixels->At(2, 2), 255, 255, 0));
}

// Every material kind on the same picture, and particles, on the software renderer. The picture
// lands in <build>/tests/screenshots/effects.png.
TEST(SdlEffectsScreenshot, MaterialsAndParticlesDrawOnTheSoftwareRenderer) {
  engine::SdlPlatform platform{/*headless=*/true};
  ASSERT_TRUE(platform.ok());
  vestrel::test::EngineHarness h;
  auto renderer = engine::SdlRenderer::Offscreen(540, 960);
  ASSERT_TRUE(renderer);
  engine::RenderSystem renderSystem(*renderer);
  renderSystem.SetClearColor(BACKGROUND);
  h.engine.AddSystem(renderSystem);
  auto ui = std::make_unique<engine::UISystem>(h.engine, *renderer);

  std::shared_ptr<engine::Texture> art = renderer->CreateTexture("art", 64, 64, Picture(64, 64));
  std::shared_ptr<engine::Texture> dot = renderer->CreateTexture("dot", 32, 32, Dot(32));
  GameObject* canvas = h.scene().CreateUIObject("Canvas");
  canvas->AddComponent<engine::Canvas>();

  // Each call makes a separate material, so the values set below affect one cell only.
  auto material = [](const char* name, Material::Kind kind) { return std::make_shared<Material>(name, kind); };
  auto grey = material("Grey", Material::Kind::Grayscale);
  auto highlight = material("Highlight", Material::Kind::Highlight);
  // Raises red and green alone. The check reads the middle column, where plain red is about half,
  // which leaves room for a rise of more than 40 before 255.
  highlight->SetColor("_Color", Color{0.3f, 0.3f, 0.0f});
  auto dissolve = material("Dissolve", Material::Kind::Dissolve);
  dissolve->SetFloat("_FullGlowDissolveFade", 0.55f);
  auto fade = material("Fade", Material::Kind::DirectionalFade);
  fade->SetFloat("_DirectionalAlphaFadeFade", 0.6f);
  fade->SetFloat("_DirectionalGlowFadeFade", 0.6f);
  auto wipe = material("Wipe", Material::Kind::Wipe);
  wipe->SetFloat("_Wipe", 0.5f);
  wipe->SetFloat("_Softness", 0.02f);
  auto bright = material("Bright", Material::Kind::Effect);
  bright->SetFloat("_Bright", 1.0f);
  bright->SetColor("_Color", Color{1.0f, 0.5f, 0.1f});
  auto dark = material("Dark", Material::Kind::Effect);
  dark->SetColor("_Color", Color{0.3f, 0.2f, 0.9f});
  // The position here is the cell number the checks use: 0 is the plain picture without a
  // material, 5 is the wipe. Reordering this list means renumbering the checks.
  const std::vector<std::shared_ptr<Material>> materials{nullptr, grey, highlight, dissolve, fade, wipe, bright, dark};
  // Two columns of 200 x 200 cells; cell i centred at these screen points.
  std::vector<Vector2> centres;
  for (std::size_t i = 0; i < materials.size(); ++i) {
    const float x = (i % 2 == 0) ? -130.0f : 130.0f;
    // Even cells go left and odd ones right, with 230 between rows. Cell 5 is in row 2, at x = 130
    // and y = 345 - 460 = -115.
    const float y = 345.0f - 230.0f * static_cast<float>(i / 2);
    GameObject* cell = canvas->scene().CreateUIObject("Cell", canvas);
    cell->rectTransform()->SetAnchoredPosition({x, y});
    cell->rectTransform()->SetSizeDelta({200.0f, 200.0f});
    auto* image = cell->AddComponent<engine::Image>();
    image->SetTexture(art);
    image->SetMaterial(materials[i]);
    // Turns a canvas position, measured from the centre with y up, into a screen pixel with y
    // down. Cell 5 at (130, -115) becomes (400, 595).
    centres.push_back(Vector2{270.0f + x, 480.0f - y});
  }
  engine::ParticleSettings sparks;
  sparks.looping = true;
  sparks.rateOverTime = 60.0f;
  sparks.startLifetime = {0.6f, 1.0f};
  sparks.startSpeed = {80.0f, 160.0f};
  sparks.startSize = {10.0f, 24.0f};
  sparks.gravity = {0.0f, -120.0f};
  sparks.startColorA = Color{1.0f, 0.8f, 0.2f};
  sparks.startColorB = Color{1.0f, 0.3f, 0.1f};
  sparks.colorOverLifetime = engine::ColorGradient::Between(Color::White(), Color{1.0f, 1.0f, 1.0f, 0.0f});
  sparks.blend = engine::BlendMode::Additive;
  GameObject* emitter = canvas->scene().CreateUIObject("Sparks", canvas);
  emitter->rectTransform()->SetSizeDelta({10.0f, 10.0f});
  auto* ps = emitter->AddComponent<engine::ParticleSystem>(sparks);
  ps->SetTexture(dot);
  // 45 steps of 1/60 s make 0.75 s, enough for about 45 sparks. The shortest life is 0.6 s, so
  // those from the last 0.6 s, about 36, are still alive, well over the 20 asked for.
  h.Frames(45, 1.0 / 60);
  ASSERT_GT(ps->particleCount(), 20u);

  const auto shot = renderer->ReadPixels();
  ASSERT_TRUE(shot);
  EXPECT_TRUE(engine::SavePng(*shot, std::filesystem::current_path() / "screenshots" / "effects.png"));
  // Offsets are fractions of the 200-pixel cell: cell 0 is centred at (140, 135), so (-0.4, -0.4)
  // reads pixel (60, 55).
  auto at = [&](std::size_t cell, float dx, float dy) {  // dx, dy: -0.5..0.5 across the cell
    return shot->At(static_cast<int>(centres[cell].x + dx * 200.0f), static_cast<int>(centres[cell].y + dy * 200.0f));
  };
  // Plain: red on the left, green on the right.
  EXPECT_GT(at(0, -0.4f, -0.4f)[0], 200);
  EXPECT_GT(at(0, 0.4f, -0.4f)[1], 200);
  // Grey: every channel equal.
  for (float dx : {-0.4f, 0.0f, 0.4f}) {
    const auto* p = at(1, dx, 0.1f);
    EXPECT_NEAR(p[0], p[1], 2);
    EXPECT_NEAR(p[1], p[2], 2);
  }
  // Highlight: brighter than plain in red and green.
  EXPECT_GT(at(2, 0.0f, -0.3f)[0], at(0, 0.0f, -0.3f)[0] + 40);
  // Dissolve: some of the picture gone (background), some left.
  int gone = 0, left = 0;
  // A 16 x 16 grid of samples 12.5 pixels apart, running from -0.47 to about 0.47 so that it stays
  // inside the cell.
  for (int i = 0; i < 16; ++i) {
    for (int j = 0; j < 16; ++j) {
      const auto* p = at(3, -0.47f + i / 16.0f, -0.47f + j / 16.0f);
      (Near(p, 10, 10, 10, 3) ? gone : left)++;
    }
  }
  EXPECT_GT(gone, 20);
  EXPECT_GT(left, 20);
  // Directional fade: left side seen, far right gone.
  EXPECT_FALSE(Near(at(4, -0.4f, 0.0f), 10, 10, 10));
  EXPECT_TRUE(Near(at(4, 0.45f, 0.0f), 10, 10, 10));
  // Wipe at half: the left half hidden, the right half shown.
  EXPECT_TRUE(Near(at(5, -0.3f, 0.0f), 10, 10, 10));
  EXPECT_FALSE(Near(at(5, 0.3f, 0.0f), 10, 10, 10));
  // Particles glow around the emitter at the centre of the screen.
  int lit = 0;
  for (int y = 300; y < 480; y += 5) {
    // The columns end at 240 and start again at 300, so no cell reaches these samples. The
    // background's red is 10, and both spark colours have full red, so a value above 60 comes from
    // a spark.
    for (int x = 246; x < 296; x += 5) lit += shot->At(x, y)[0] > 60 ? 1 : 0;  // the gap between the columns
  }
  EXPECT_GT(lit, 10);

  // The UI goes first because it uses the engine and the renderer. The engine was given the render
  // system by reference, so that is taken out before the local object is destroyed.
  ui.reset();
  h.engine.RemoveSystem(renderSystem);
}

}  // namespace
