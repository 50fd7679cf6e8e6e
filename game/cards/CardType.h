#pragma once

namespace vestrel {

// The three kinds of card (None for no card); stored as its number.
enum class CardType : int {
  None = 0,
  Creature = 1,
  Counter = 2,
  Spell = 3,
};

constexpr bool IsValidCardType(int value) { return value >= 0 && value <= 3; }

}  // namespace vestrel
