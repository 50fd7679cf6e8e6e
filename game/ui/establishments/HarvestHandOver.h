#pragma once

#include <span>

#include "game/items/ItemData.h"

namespace vestrel {

class RewardsDisplayer;

// Where a collected harvest goes: the rewards popup parks it as unclaimed rewards and shows it
// until the player claims; a screen shown without the popup adds it to the inventory at once.
struct HarvestHandOver {
  static void ShowAndAdd(RewardsDisplayer* rewards, std::span<const ItemData> loot);
};

}  // namespace vestrel
