/*
 * Answers level questions from the constant tables with two lookup rules. ClampedEntry moves a bad
 * index to the nearest end, while UpgradeEntry gives 0 outside its table.
 */
#include "game/utilities/GameLimits.h"

#include <algorithm>
#include <cstddef>

#include "game/utilities/Rounding.h"

namespace vestrel {
namespace {

template <std::size_t N>
int ClampedEntry(const std::array<int, N>& table, int index) {
  return table[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(N) - 1))];
}

template <std::size_t N>
int UpgradeEntry(const std::array<int, N>& table, int level) {
  // Level 1 reads index 0. With nine entries, level 9 reads the last one and level 10 costs 0.
  if (level < 1 || level > static_cast<int>(N)) {
    return 0;
  }
  return table[static_cast<std::size_t>(level) - 1];
}

}  // namespace

int GameLimits::GetAiHeroLevel(float difficulty) {
  // Difficulty 17.5 gives 2.5 and so level 2; 225 gives about 32.14, rounds to 32 and is clamped
  // to 25.
  const int level = Rounding::RoundQuotient(difficulty, DIFFICULTY_REQ_PER_HERO_LVL);
  return std::clamp(level, MIN_HERO_LEVEL, MAX_AI_HERO_LEVEL);
}

int GameLimits::GetMaxHeroLifePoints(int level) {
  return ClampedEntry(HERO_LIFE_POINTS, std::clamp(level, MIN_HERO_LEVEL, MAX_HERO_LEVEL) - 1);
}

// Level 0 has its own entry, so the level is the index without subtracting 1.
int GameLimits::CopiesNeededToLevelUp(int level) { return ClampedEntry(COPIES_NEEDED_TO_LVL_UP, level); }

int GameLimits::GoldNeededToLevelUp(int level) { return ClampedEntry(GOLD_NEEDED_TO_LVL_UP, level); }

int GameLimits::GetGoldUpgradeRequirement(int level) { return UpgradeEntry(GOLD_UPGRADE_REQUIREMENT, level); }

int GameLimits::GetWoodUpgradeRequirement(int level) { return UpgradeEntry(WOOD_UPGRADE_REQUIREMENT, level); }

int GameLimits::GetStoneUpgradeRequirement(int level) { return UpgradeEntry(STONE_UPGRADE_REQUIREMENT, level); }

}  // namespace vestrel
