#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/audio/AudioClipCache.h"
#include "engine/audio/NullAudio.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/DefaultFont.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlScreenshot.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UISystem.h"
#include "support/EngineHarness.h"

namespace vestrel::test {

// A scene on the software renderer, offscreen (no display needed), with the real assets, scripted
// input and silent audio. A fixture calls StartRendering() in its SetUp, then registers and loads
// its scene; its TearDown calls this one's first.
class OffscreenSceneTest : public testing::Test {
protected:
  static constexpr int WIDTH = 540;
  static constexpr int HEIGHT = 960;

  // Check HasFatalFailure() after it: a missing renderer or font ends the set-up.
  void StartRendering() {
    ASSERT_TRUE(platform.ok());
    renderer = engine::SdlRenderer::Offscreen(WIDTH, HEIGHT);
    ASSERT_TRUE(renderer);
    ASSERT_TRUE(engine::RegisterDefaultFont(*renderer, h.resources));
    textures = std::make_unique<engine::TextureCache>(*renderer, h.resources);
    clips = std::make_unique<engine::AudioClipCache>(audio, h.resources);
    renderSystem = std::make_unique<engine::RenderSystem>(*renderer);
    // The same order as the game: input, clear, then the UI (which adds itself).
    h.engine.AddSystem(inputSystem);
    h.engine.AddSystem(*renderSystem);
    engine::Tweens::For(h.engine);
    ui = std::make_unique<engine::UISystem>(h.engine, *renderer, &input, textures.get());
  }

  void TearDown() override {
    ui.reset();
    if (renderSystem) h.engine.RemoveSystem(*renderSystem);
    h.engine.RemoveSystem(inputSystem);
  }

  // The last frame's picture, also saved under the build tree for a person to look at.
  engine::PixelBuffer Shot(const char* name) {
    auto pixels = renderer->ReadPixels();
    EXPECT_TRUE(pixels);
    if (!pixels) return {};
    EXPECT_TRUE(engine::SavePng(*pixels, std::filesystem::current_path() / "screenshots" / name));
    return *pixels;
  }

  engine::SdlPlatform platform{/*headless=*/true};
  engine::NullAudio audio;
  engine::Input input;
  engine::ScriptedInput script;
  EngineHarness h{VESTREL_ASSETS_DIR};
  std::unique_ptr<engine::SdlRenderer> renderer;
  std::unique_ptr<engine::TextureCache> textures;
  std::unique_ptr<engine::AudioClipCache> clips;
  engine::InputSystem inputSystem{input, script};
  std::unique_ptr<engine::RenderSystem> renderSystem;
  std::unique_ptr<engine::UISystem> ui;
};

}  // namespace vestrel::test
