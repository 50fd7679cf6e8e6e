#pragma once

namespace vestrel {

// Where a fixed amount of damage comes from, which decides the defences that apply to it.
enum class DamageType { SpellDamage = 0, TrueDamage = 1, CombatDamage = 2 };

}  // namespace vestrel
