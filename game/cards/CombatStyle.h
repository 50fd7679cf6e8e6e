#pragma once

namespace vestrel {

// How a creature attacks; stored as its number.
enum class CombatStyle : int {
  None = 0,
  Melee = 1,
  Ranged = 2,
};

constexpr bool IsValidCombatStyle(int value) { return value >= 0 && value <= 2; }

}  // namespace vestrel
