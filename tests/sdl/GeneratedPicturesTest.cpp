#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/TextureCache.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"

namespace {

// Every picture a card, hero, card back, skill, trait, item or the card settings name, and every
// battlefield, loads through the same
// resource path the game uses, from the shipped asset folder, and is not blank.
TEST(GeneratedPictures, EveryReferencedPictureLoadsThroughTheTextureCache) {
  engine::SdlPlatform platform{/*headless=*/true};
  ASSERT_TRUE(platform.ok());
  auto renderer = engine::SdlRenderer::Offscreen(16, 16);
  ASSERT_TRUE(renderer);
  engine::Resources resources(VESTREL_ASSETS_DIR);
  engine::TextureCache textures(*renderer, resources);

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
        ASSERT_TRUE(json->contains(key)) << entry.name << " " << key;
        const auto& value = (*json)[key];
        if (!value.is_string() || value.get<std::string>().empty()) continue;  // a definition without a picture
        paths.push_back(value.get<std::string>());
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
  EXPECT_GE(paths.size(), 25u + 15u + 5u + 12u + 5u);
  for (const std::string& path : paths) {
    auto texture = textures.Load(path);
    ASSERT_TRUE(texture) << path;
    EXPECT_GE(texture->width(), 64) << path;
    const auto pixels = renderer->ReadTexturePixels(*texture);
    ASSERT_TRUE(pixels) << path;
    // Not one flat colour: something is painted on it.
    std::size_t differing = 0;
    for (std::size_t i = 4; i < pixels->rgba.size(); i += 4 * 97) {
      differing += pixels->rgba[i] != pixels->rgba[0] || pixels->rgba[i + 1] != pixels->rgba[1] ? 1 : 0;
    }
    EXPECT_GT(differing, 10u) << path;
  }
  // The avatar is round: its corners are clear, its middle opaque.
  auto avatar = textures.Load(avatarPath);
  ASSERT_TRUE(avatar && avatar->hasAlphaMask());
  EXPECT_LT(avatar->AlphaAt({0.01f, 0.01f}).value_or(1.0f), 0.05f);
  EXPECT_GT(avatar->AlphaAt({0.5f, 0.5f}).value_or(0.0f), 0.95f);
}

}  // namespace
