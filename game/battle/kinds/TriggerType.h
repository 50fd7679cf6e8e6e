/*
 * Names the moments at which a counter card can fire and tells whether a raw number is one of
 * them.
 */
#pragma once

namespace vestrel {

// When a counter card fires. Stored as its number; the gaps are part of the encoding.
enum class TriggerType : int {
  None = 0,
  BeforeAnyAttack = 100,
  BeforeAnyAttackExecution = 110,
  BeforeDirectAttack = 200,
  BeforeMeleeAttack = 300,
  BeforeRangedAttack = 400,
  BeforeEnragedAttack = 410,
  BeforeAnyCreatureSkill = 500,
  BeforeAnyNonAttack = 600,
  BeforeAnySpell = 650,
  BeforeSpellAttack = 700,
  BeforeSendToGraveyard = 800,
  AfterAnyAttack = 900,
  AfterAnyCreatureSkill = 1000,
  AfterDirectAttack = 1100,
  AfterDirectAttackMax1CardInHand = 1101,
  AfterAllyCreatureDestroyed = 1200,
  AfterAllyCreatureDestroyedByBattle = 1300,
  AfterLastCreatureDestroyed = 1400,
  AfterAnyRevive = 1500,
  AfterEnemyRevive = 1600,
};

// The values are listed by hand because a range test would let the gaps through: 400 and 410 pass,
// 405 does not. None (0) counts as valid. A new enumerator needs its number here too, or it is
// rejected.
constexpr bool IsValidTriggerType(int value) {
  switch (value) {
    case 0: case 100: case 110: case 200: case 300: case 400: case 410: case 500: case 600: case 650:
    case 700: case 800: case 900: case 1000: case 1100: case 1101: case 1200: case 1300: case 1400:
    case 1500: case 1600:
      return true;
    default:
      return false;
  }
}

}  // namespace vestrel
