#pragma once

#include <span>

#include "game/items/ItemData.h"

namespace vestrel {

// Where a collected harvest goes: for now straight into the inventory; the rewards popup takes
// this over once it exists (it parks a harvest as unclaimed rewards until the player claims).
struct HarvestHandOver {
  static void ShowAndAdd(std::span<const ItemData> loot);
};

}  // namespace vestrel
