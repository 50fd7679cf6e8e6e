#pragma once

namespace vestrel {

// A creature's standing trait; stored as its number.
enum class PassiveEffect : int {
  None = 0,
  Flying = 1,
  Agile = 2,
  Fragile = 3,
  SoftSkin = 4,
  Bloodlust = 5,
  Energizing = 6,
  Spiritual = 7,
  Thorns = 8,
  Vampirism = 9,
  Enrage = 10,
  Frenzy = 11,
  Undead = 12,
  Uncontrollable = 13,
  Spellcaster = 14,
  Adrenaline = 15,
  Strategist = 16,
  Regeneration = 17,
  Slayer = 18,
  Cursed = 19,
};

constexpr bool IsValidPassiveEffect(int value) { return value >= 0 && value <= 19; }

}  // namespace vestrel
