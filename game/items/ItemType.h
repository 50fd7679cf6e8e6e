#pragma once

namespace vestrel {

// The inventory group of an item; stored as its number.
enum class ItemType : int {
  Resource = 0,
  Cards = 1,
  Mictlan = 2,
};

constexpr bool IsValidItemType(int value) { return value >= 0 && value <= 2; }

}  // namespace vestrel
