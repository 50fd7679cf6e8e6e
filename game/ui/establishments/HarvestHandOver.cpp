/*
 * Sends a harvest to the popup if one is given, otherwise straight into the inventory; an empty
 * harvest opens no popup.
 */
#include "game/ui/establishments/HarvestHandOver.h"

#include "game/saving/data/Inventory.h"
#include "game/saving/data/SaveMaster.h"
#include "game/ui/RewardsDisplayer.h"

namespace vestrel {

void HarvestHandOver::ShowAndAdd(RewardsDisplayer* rewards, std::span<const ItemData> loot) {
  if (loot.empty()) return;
  if (rewards != nullptr) {
    rewards->ShowAndAdd(loot);
  } else {
    SaveMaster::inventory().AddItems(loot);
  }
}

}  // namespace vestrel
