#pragma once

namespace vestrel {

// When the battle fires a hero's skill; stored as its number.
enum class HeroSkillTrigger : int {
  None = 0,
  BattleStart = 1,
  TwoCreaturesLost = 2,
  FiveManaSpent = 3,
  DealtDirectDamage = 4,
  CreatureRevived = 5,
};

constexpr bool IsValidHeroSkillTrigger(int value) { return value >= 0 && value <= 5; }

}  // namespace vestrel
