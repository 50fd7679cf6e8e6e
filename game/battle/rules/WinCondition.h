#pragma once

namespace vestrel {

// How the player wins a battle.
enum class WinCondition { DefeatEnemyHero = 0, DefeatAllCreatures = 1 };

}  // namespace vestrel
