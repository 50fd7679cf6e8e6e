/*
 * Checks the shipped pictures against the definitions that name them, then draws a sample of them
 * together. The first test gathers picture paths from the JSON definitions, a fixed list of
 * battlefields and the card settings, loads each through the texture cache and samples its pixels.
 * The second lays out a battle board through the UI, where images are given paths instead of
 * textures, runs some frames, looks for loading errors in the log and saves a screenshot. Both
 * read from the same asset folder and need no display.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log/LogCapture.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlScreenshot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "support/EngineHarness.h"

namespace {

// Every picture a card, hero, card back, skill, trait, item or the card settings name, and every
// battlefield, loads through the same
// resource path the game uses, from the shipped asset folder, and is not blank.
TEST(GeneratedPictures, EveryReferencedPictureLoadsThroughTheTextureCache) {
  engine::SdlPlatform platform{/*headless=*/true};
  ASSERT_TRUE(platform.ok());
  // Nothing is drawn here. The renderer only creates textures and reads them back, so its own size
  // does not matter.
  auto renderer = engine::SdlRenderer::Offscreen(16, 16);
  ASSERT_TRUE(renderer);
  engine::Resources resources(VESTREL_ASSETS_DIR);
  engine::TextureCache textures(*renderer, resources);

  // A folder of definitions and the JSON keys in them that hold a picture path.
  struct Wanted {
    std::string folder;
    std::vector<std::string> keys;
  };
  std::vector<std::string> paths;
  std::string avatarPath;
  for (const Wanted& wanted : {Wanted{"Cards/Creatures", {"_artwork"}}, Wanted{"Cards/Spells", {"_artwork"}},
                               Wanted{"Cards/Counters", {"_artwork"}},
                               Wanted{"Heroes", {"_sprite", "_avatarSprite", "_heroOnlySprite"}},
                               Wanted{"CardBacks", {"_sprite"}}, Wanted{"Skills", {"_icon"}},
                               Wanted{"PassiveSkills", {"_icon"}}, Wanted{"Items/In Build", {"_icon"}}}) {
    for (const auto& entry : resources.ListFolder(wanted.folder, ".json")) {
      const auto json = resources.LoadJson(wanted.folder + "/" + entry.name);
      ASSERT_TRUE(json) << entry.name;
      for (const std::string& key : wanted.keys) {
        // The key must be present even when a definition has no picture; only its value may be
        // empty or something other than a string.
        ASSERT_TRUE(json->contains(key)) << entry.name << " " << key;
        const auto& value = (*json)[key];
        if (!value.is_string() || value.get<std::string>().empty()) continue;  // a definition without a picture
        paths.push_back(value.get<std::string>());
        // Each avatar found replaces the one before, so the roundness check at the end looks at
        // the last one listed.
        if (key == "_avatarSprite") avatarPath = paths.back();
      }
    }
  }
  for (const char* place : {"Jungle", "Sea", "Plains", "Wasteland", "FrostyTundra", "Arena", "Temple", "UpperMictlan",
                            "LowerMictlan", "Ruins", "Rocky", "Volcanic"}) {
    paths.push_back(std::string("Pictures/Backgrounds/") + place);
  }
  for (const char* key : {"_creatureBackground", "_spellBackground", "_counterBackground", "_orangeStar", "_purpleStar"}) {
    const auto settings = resources.LoadJson("Settings/VestrelCardSettings");
    ASSERT_TRUE(settings && settings->contains(key)) << key;
    paths.push_back((*settings)[key].get<std::string>());
  }
  // Guards against folder listings that come back short or empty, which would let the loop below
  // pass with little to check. The battlefields and settings always add 12 + 5, so the definitions
  // must supply at least 45 of the 62.
  EXPECT_GE(paths.size(), 25u + 15u + 5u + 12u + 5u);
  for (const std::string& path : paths) {
    auto texture = textures.Load(path);
    ASSERT_TRUE(texture) << path;
    EXPECT_GE(texture->width(), 64) << path;
    const auto pixels = renderer->ReadTexturePixels(*texture);
    ASSERT_TRUE(pixels) << path;
    // Not one flat colour: something is painted on it.
    std::size_t differing = 0;
    // Compares red and green of every 97th pixel with the first pixel, starting at the second. A
    // 64 x 64 picture has 16384 bytes, which gives 43 samples at 388 bytes a step, and more than
    // 10 must differ.
    for (std::size_t i = 4; i < pixels->rgba.size(); i += 4 * 97) {
      differing += pixels->rgba[i] != pixels->rgba[0] || pixels->rgba[i + 1] != pixels->rgba[1] ? 1 : 0;
    }
    EXPECT_GT(differing, 10u) << path;
  }
  // The avatar is round: its corners are clear, its middle opaque.
  auto avatar = textures.Load(avatarPath);
  ASSERT_TRUE(avatar && avatar->hasAlphaMask());
  // The fallbacks are chosen to fail: without an alpha value, the corner counts as opaque and the
  // middle as clear.
  EXPECT_LT(avatar->AlphaAt({0.01f, 0.01f}).value_or(1.0f), 0.05f);
  EXPECT_GT(avatar->AlphaAt({0.5f, 0.5f}).value_or(0.0f), 0.95f);
}

}  // namespace

namespace {

// The pictures as a battle shows them at phone size, loaded by path through the UI: a
// battlefield, card frames with artwork (one with an effect material), the backs of the
// opponent's hand, two portraits, a lasting mark and sparks. Saved as screenshots/art-board.png.
TEST(GeneratedPictures, ReadAtPhoneSizeOnABattlefield) {
  engine::SdlPlatform platform{/*headless=*/true};
  ASSERT_TRUE(platform.ok());
  vestrel::test::EngineHarness h;
  auto renderer = engine::SdlRenderer::Offscreen(540, 960);
  ASSERT_TRUE(renderer);
  engine::Resources resources(VESTREL_ASSETS_DIR);
  engine::TextureCache textures(*renderer, resources);
  engine::RenderSystem renderSystem(*renderer);
  h.engine.AddSystem(renderSystem);
  // The cache is handed over so that images and particles can find their textures by path. The UI
  // keeps using it, so it is declared earlier and outlives the UI.
  auto ui = std::make_unique<engine::UISystem>(h.engine, *renderer, nullptr, &textures);
  engine::GameObject* canvas = h.scene().CreateUIObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  // Positions are relative to the parent, which is the canvas unless one is given. The image is
  // returned so that a caller can hang children on it.
  auto image = [&](const std::string& path, engine::Vector2 at, engine::Vector2 size, engine::GameObject* parent = nullptr) {
    engine::GameObject* go = h.scene().CreateUIObject(path, parent ? parent : canvas);
    go->rectTransform()->SetAnchoredPosition(at);
    go->rectTransform()->SetSizeDelta(size);
    auto* img = go->AddComponent<engine::Image>();
    img->SetTexturePath(path);
    return img;
  };
  // Made before the rest because it fills the whole 540 x 960 canvas and the other pictures are
  // meant to lie on top.
  image("Pictures/Backgrounds/Jungle", {0, 0}, {540, 960});
  auto card = [&](const char* art, const char* frame, engine::Vector2 at) {
    engine::Image* f = image(frame, at, {120, 180});
    // The artwork has to stay the frame's first child: the fire card's material is set through
    // GetChild(0) below. The offsets are from the frame's centre, so a card moves as one piece.
    image(art, {0, 18}, {100, 100}, &f->gameObject());
    image("Pictures/CardFrames/OrangeStar", {-14, -52}, {22, 22}, &f->gameObject());
    image("Pictures/CardFrames/OrangeStar", {14, -52}, {22, 22}, &f->gameObject());
    return f;
  };
  card("Pictures/Cards/JaguarKing", "Pictures/CardFrames/CreatureFrame", {-135, -120});
  card("Pictures/Cards/FeatheredHarpy", "Pictures/CardFrames/CreatureFrame", {0, -120});
  engine::Image* fire = card("Pictures/Cards/Firebolt", "Pictures/CardFrames/SpellFrame", {135, -120});
  auto effect = std::make_shared<engine::Material>("FireBright", engine::Material::Kind::Effect);
  effect->SetFloat("_Bright", 1.0f);
  // Sets the material on the artwork alone, leaving the frame and the stars as they are.
  fire->gameObject().GetChild(0)->GetComponent<engine::Image>()->SetMaterial(effect);
  card("Pictures/Cards/BoneWalker", "Pictures/CardFrames/CreatureFrame", {-70, 120});
  card("Pictures/Cards/MirrorVeil", "Pictures/CardFrames/CounterFrame", {70, 120});
  // Lies over the card placed at (-70, 120), 10 above its centre.
  image("Pictures/Effects/FrostMark", {-70, 130}, {70, 70});
  // Backs stand at -120, -60, 0, 60 and 120. At 70 wide and 60 apart, neighbours overlap by 10,
  // like a held hand.
  for (int i = 0; i < 5; ++i) image("Pictures/CardBacks/ObsidianBack", {-120.0f + i * 60.0f, 420}, {70, 105});
  image("Pictures/Heroes/Citlali_avatar", {-190, -380}, {110, 110});
  image("Pictures/Heroes/Xolotl_avatar", {190, 320}, {110, 110});
  for (int i = 0; i < 4; ++i) image("Pictures/Skills/MeleeAttack", {-60.0f + i * 40.0f, -300}, {34, 34});
  engine::ParticleSettings sparks;
  sparks.looping = true;
  sparks.rateOverTime = 40.0f;
  sparks.startSize = {8.0f, 18.0f};
  sparks.startColorA = engine::Color{1.0f, 0.8f, 0.3f};
  sparks.colorOverLifetime = engine::ColorGradient::Between(engine::Color::White(), engine::Color{1, 1, 1, 0});
  sparks.blend = engine::BlendMode::Additive;
  // The texture is named in the settings here, so the particles go through the cache as the images
  // do.
  sparks.texturePath = "Pictures/Effects/Spark";
  engine::GameObject* emitter = h.scene().CreateUIObject("Sparks", canvas);
  // The same place as the fire card, so the sparks rise over its brightened artwork.
  emitter->rectTransform()->SetAnchoredPosition({135, -120});
  emitter->AddComponent<engine::ParticleSystem>(sparks);
  // Set up just before the frames run, so it holds what is logged while they are drawn. An error
  // line containing "not found" fails the test and prints the captured text.
  engine::LogCapture capture;
  h.Frames(40);
  EXPECT_FALSE(capture.Contains("not found", spdlog::level::err)) << capture.text();
  const auto shot = renderer->ReadPixels();
  ASSERT_TRUE(shot);
  EXPECT_TRUE(engine::SavePng(*shot, std::filesystem::current_path() / "screenshots" / "art-board.png"));
  // The UI is destroyed while the renderer, cache and engine it was given still exist, and the
  // render system leaves the engine before going out of scope.
  ui.reset();
  h.engine.RemoveSystem(renderSystem);
}

}  // namespace
