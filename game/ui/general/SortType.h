#pragma once

namespace vestrel {

// How a card list is ordered.
enum class SortType { Name = 0, Level = 1, Rarity = 2, MaxHealth = 3, AttackPower = 4, UpgradeAvailable = 5 };

}  // namespace vestrel
