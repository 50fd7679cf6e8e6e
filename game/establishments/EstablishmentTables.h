#pragma once

#include <array>

namespace vestrel {

// The per-level tables of the four buildings (entry L-1 belongs to level L) and the hire rules of
// the forest and the mine. Fixed in code: they are the game's balance, not authored content.
struct EstablishmentTables {
  using LevelTable = std::array<int, 10>;

  static constexpr std::array<int, 4> TIMEFRAMES_HOURS{1, 4, 8, 16};
  static constexpr LevelTable TIMEFRAMES_UNLOCKED{2, 2, 3, 3, 3, 3, 4, 4, 4, 4};
  static constexpr int COST_PER_HOUR = 10;

  static constexpr LevelTable WOOD_PER_HOUR{3, 4, 5, 6, 8, 10, 12, 14, 17, 20};
  static constexpr LevelTable FEATHER_PER_HOUR{1, 1, 2, 2, 3, 3, 4, 4, 5, 5};
  static constexpr LevelTable TORCH_CHANCE{25, 27, 29, 32, 35, 38, 41, 44, 47, 50};

  static constexpr LevelTable STONE_PER_HOUR{3, 4, 5, 6, 8, 10, 12, 14, 17, 20};
  static constexpr LevelTable GOLD_PER_HOUR{5, 7, 10, 12, 15, 17, 20, 22, 25, 30};
  static constexpr LevelTable FRAGMENT_CHANCE{30, 35, 40, 45, 50, 60, 70, 80, 90, 100};

  static constexpr LevelTable MAX_DURATION{6, 8, 10, 12, 14, 16, 18, 20, 22, 24};
  static constexpr LevelTable COCOA_PER_HOUR{8, 10, 12, 14, 16, 18, 21, 24, 27, 30};
  static constexpr LevelTable BEVERAGE_CHANCE{25, 27, 29, 32, 35, 38, 41, 44, 47, 50};

  static constexpr LevelTable SLOTS_UNLOCKED{4, 4, 5, 5, 5, 6, 6, 6, 6, 6};
  static constexpr LevelTable DISCOUNT_CHANCE{15, 17, 19, 21, 23, 26, 29, 32, 36, 40};
  static constexpr LevelTable MAX_DISCOUNT{15, 20, 25, 30, 35, 40, 45, 50, 55, 60};
  static constexpr LevelTable FREE_REFRESHES{0, 1, 1, 1, 2, 2, 2, 3, 3, 3};

  // The entry of a level; a level outside 1 ... 10 (a damaged save) reads the nearest end.
  static constexpr int At(const LevelTable& table, int level) {
    const int index = level < 1 ? 0 : (level > 10 ? 9 : level - 1);
    return table[static_cast<std::size_t>(index)];
  }
  // Whether option `index` (from 0) is still closed at that level.
  static constexpr bool IsLocked(int index, const LevelTable& unlocked, int level) { return At(unlocked, level) < index + 1; }
  // The first level whose table opens option `index`; 0 when no level does.
  static constexpr int FirstLevelOpening(int index, const LevelTable& unlocked) {
    for (int level = 1; level <= 10; ++level) {
      if (!IsLocked(index, unlocked, level)) return level;
    }
    return 0;
  }
};

}  // namespace vestrel
