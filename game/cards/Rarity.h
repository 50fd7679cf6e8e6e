#pragma once

namespace vestrel {

// How rare a card is; stored as its number.
enum class Rarity : int {
  Common = 0,
  Rare = 1,
  Legendary = 2,
};

constexpr bool IsValidRarity(int value) { return value >= 0 && value <= 2; }

}  // namespace vestrel
