#include "game/ui/establishments/HarvestHandOver.h"

#include "game/saving/data/Inventory.h"
#include "game/saving/data/SaveMaster.h"

namespace vestrel {

void HarvestHandOver::ShowAndAdd(std::span<const ItemData> loot) {
  if (loot.empty()) return;
  SaveMaster::inventory().AddItems(loot);
}

}  // namespace vestrel
