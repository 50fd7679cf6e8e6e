#pragma once

#include <array>
#include <string_view>

namespace vestrel {

// The game's fixed limits and level tables. They need nothing but numbers, so every folder can use
// them; the global settings asset offers them under its own name too.
struct GameLimits {
  static constexpr int PLAYER_DECK_AMOUNT = 3;
  static constexpr int MAX_UPGRADEABLE_CARD_LEVEL = 5;
  static constexpr int MAX_AI_CARD_LEVEL = 10;
  static constexpr int LOGIN_REWARD_DAYS = 13;
  static constexpr int STANDARD_DECK_SIZE = 20;
  static constexpr int MAX_DUPLICATES = 3;
  static constexpr int MAX_DECK_SLOTS = 9;
  static constexpr int MAX_BUILDING_LEVEL = 10;
  static constexpr int MIN_HERO_LEVEL = 1;
  static constexpr int MAX_HERO_LEVEL = 25;
  static constexpr int MAX_AI_HERO_LEVEL = 25;
  static constexpr float MAX_ENEMY_DIFFICULTY = 225.0f;
  static constexpr float DIFFICULTY_REQ_PER_CARD_LVL = 25.0f;
  static constexpr float DIFFICULTY_REQ_PER_HERO_LVL = 7.0f;

  // By the card's current level 0 ... 4 (0 = not owned).
  static constexpr std::array<int, 5> COPIES_NEEDED_TO_LVL_UP{1, 1, 3, 5, 8};
  static constexpr std::array<int, 5> GOLD_NEEDED_TO_LVL_UP{0, 100, 300, 500, 800};
  // By the establishment's current level 1 ... 9.
  static constexpr std::array<int, 9> GOLD_UPGRADE_REQUIREMENT{50, 100, 250, 500, 875, 1500, 2500, 3750, 5000};
  static constexpr std::array<int, 9> WOOD_UPGRADE_REQUIREMENT{10, 20, 50, 100, 175, 300, 500, 750, 1000};
  static constexpr std::array<int, 9> STONE_UPGRADE_REQUIREMENT{10, 20, 50, 100, 175, 300, 500, 750, 1000};
  // By hero level 1 ... 25.
  static constexpr std::array<int, 25> HERO_LIFE_POINTS{15, 18, 21, 24, 27, 30, 33, 36, 39, 42, 45, 48, 51,
                                                        54, 57, 60, 63, 66, 69, 72, 75, 78, 81, 85, 90};

  static constexpr std::string_view LOGIN_SCENE_NAME = "Login";
  static constexpr std::string_view BATTLEFIELD_SCENE_NAME = "Battlefield";

  // difficulty ÷ 7 in single precision, halves to even, clamped to 1 ... 25.
  static int GetAiHeroLevel(float difficulty);
  // The life table at the level clamped to 1 ... 25.
  static int GetMaxHeroLifePoints(int level);
  // By the card's current level 0 ... 4; levels outside the table read its nearest end.
  static int CopiesNeededToLevelUp(int level);
  static int GoldNeededToLevelUp(int level);
  // The cost of upgrading an establishment from its current level; 0 above 9 (and below 1).
  static int GetGoldUpgradeRequirement(int level);
  static int GetWoodUpgradeRequirement(int level);
  static int GetStoneUpgradeRequirement(int level);
};

}  // namespace vestrel
