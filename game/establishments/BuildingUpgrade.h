#pragma once

#include "game/establishments/Building.h"

namespace vestrel {

// Raising a building by one level for gold, wood and stone, the costs read by the current level.
// The three costs leave the inventory and the level rises in one change that a save cannot split.
class BuildingUpgrade {
public:
  struct Cost {
    int gold = 0;
    int wood = 0;
    int stone = 0;
    bool operator==(const Cost&) const = default;
  };
  enum class Refusal { None, AtMaxLevel, NotEnoughGold, NotEnoughWood, NotEnoughStone, MissingContent };

  static int Level(Building building);
  // What upgrading from `level` costs; nothing from level 10 on.
  static Cost CostFrom(int level);
  // Why the building cannot be upgraded now, or None.
  static Refusal Check(Building building);
  // Pays and raises the level; the marketplace also gains a free refresh when the new level brings
  // one more per day. Refused (nothing changes) when Check refuses.
  static Refusal Upgrade(Building building);
};

}  // namespace vestrel
