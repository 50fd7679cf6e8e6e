/*
 * Prices a building's next level, decides whether it can be bought, and carries the purchase out.
 * Upgrade goes through Check first, so everything after that test may rely on the items existing
 * and the stock being sufficient. The state lives in SaveMaster, where the marketplace keeps its
 * level in a different record from the other three buildings; Level and the switch in Upgrade
 * therefore have to cover the same cases.
 */
#include "game/establishments/BuildingUpgrade.h"

#include <spdlog/spdlog.h>

#include "game/establishments/EstablishmentTables.h"
#include "game/general/EstablishmentSettingsSO.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/items/ItemData.h"
#include "game/items/ItemSO.h"
#include "game/saving/data/EstablishmentData.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/MarketplaceData.h"
#include "game/saving/data/SaveMaster.h"

namespace vestrel {
namespace {

const ItemSO* Wood() {
  const auto* settings = SOLibrary::establishmentSettings();
  return settings != nullptr ? settings->wood() : nullptr;
}
const ItemSO* Stone() {
  const auto* settings = SOLibrary::establishmentSettings();
  return settings != nullptr ? settings->stone() : nullptr;
}

}  // namespace

int BuildingUpgrade::Level(Building building) {
  switch (building) {
    case Building::Forest: return SaveMaster::establishmentData().forestLevel();
    case Building::Mine: return SaveMaster::establishmentData().mineLevel();
    case Building::CocoaGarden: return SaveMaster::establishmentData().cocoaGardenLevel();
    case Building::Marketplace: return SaveMaster::marketplaceData().level();
  }
  // Reached only by a value outside the enum, which then counts as level 1.
  return 1;
}

BuildingUpgrade::Cost BuildingUpgrade::CostFrom(int level) {
  return {GlobalSettingsSO::GetGoldUpgradeRequirement(level), GlobalSettingsSO::GetWoodUpgradeRequirement(level),
          GlobalSettingsSO::GetStoneUpgradeRequirement(level)};
}

// The first failing test decides the answer, so a player short of both wood and stone hears only
// about the wood. The content test has to precede the amounts, which dereference the three items.
// Holding exactly the cost is enough.
BuildingUpgrade::Refusal BuildingUpgrade::Check(Building building) {
  const int level = Level(building);
  if (level >= GlobalSettingsSO::MAX_BUILDING_LEVEL) return Refusal::AtMaxLevel;
  const ItemSO* gold = SOLibrary::gold();
  const ItemSO* wood = Wood();
  const ItemSO* stone = Stone();
  if (gold == nullptr || wood == nullptr || stone == nullptr) return Refusal::MissingContent;
  const Cost cost = CostFrom(level);
  const Inventory& inventory = SaveMaster::inventory();
  if (inventory.GetItemAmount(*gold) < cost.gold) return Refusal::NotEnoughGold;
  if (inventory.GetItemAmount(*wood) < cost.wood) return Refusal::NotEnoughWood;
  if (inventory.GetItemAmount(*stone) < cost.stone) return Refusal::NotEnoughStone;
  return Refusal::None;
}

BuildingUpgrade::Refusal BuildingUpgrade::Upgrade(Building building) {
  const Refusal refusal = Check(building);
  if (refusal != Refusal::None) {
    spdlog::debug("BuildingUpgrade: building {} cannot be upgraded (reason {})", static_cast<int>(building),
                 static_cast<int>(refusal));
    return refusal;
  }
  // Level and cost are read before anything changes; once the level has risen, CostFrom would give
  // the price of the following step.
  const int level = Level(building);
  const Cost cost = CostFrom(level);
  SaveMaster::AtomicChange upgrade;
  Inventory& inventory = SaveMaster::inventory();
  // No null tests are needed on the three items here, because Check has just returned None.
  inventory.RemoveItem(ItemData(*SOLibrary::gold(), cost.gold));
  inventory.RemoveItem(ItemData(*Wood(), cost.wood));
  inventory.RemoveItem(ItemData(*Stone(), cost.stone));
  switch (building) {
    case Building::Forest: SaveMaster::establishmentData().UpgradeForest(); break;
    case Building::Mine: SaveMaster::establishmentData().UpgradeMine(); break;
    case Building::CocoaGarden: SaveMaster::establishmentData().UpgradeCocoaGarden(); break;
    case Building::Marketplace: {
      MarketplaceData& marketplace = SaveMaster::marketplaceData();
      marketplace.UpgradeLevel();
      const int now = marketplace.level();
      // Compares the entries of the old and the new level: going from 4 to 5 reads 1 and 2 and
      // adds a refresh, while 5 to 6 reads 2 and 2 and adds none.
      if (EstablishmentTables::At(EstablishmentTables::FREE_REFRESHES, now - 1) <
          EstablishmentTables::At(EstablishmentTables::FREE_REFRESHES, now)) {
        marketplace.AddFreeRefresh();
      }
      break;
    }
  }
  return Refusal::None;
}

}  // namespace vestrel
