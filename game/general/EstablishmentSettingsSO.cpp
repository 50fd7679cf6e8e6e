/*
 * Reads, resolves and checks the establishment settings. The generic work on single fields is left
 * to FieldList, driven by the table in Fields(); this code adds the three marketplace pools and
 * the rules that span several fields or look into the items. ResolveReferences must run before
 * Validate, which checks the pools built there.
 */
#include "game/general/EstablishmentSettingsSO.h"

#include <fmt/format.h>

#include "game/cards/CardSO.h"
#include "game/content/ContentReport.h"
#include "game/content/DefinitionLookup.h"
#include "game/content/DefinitionReader.h"
#include "game/content/FieldListFwd.h"
#include "game/items/ItemSO.h"

namespace vestrel {
namespace {

// Keeps the authored order and drops entries without an item. An item listed twice stays twice,
// and its weight counts twice in Validate.
std::vector<const ItemSO*> Found(const std::vector<AssetReference<ItemSO>>& pool) {
  std::vector<const ItemSO*> items;
  for (const auto& item : pool) {
    if (item.get() != nullptr) items.push_back(item.get());
  }
  return items;
}

}  // namespace

void EstablishmentSettingsSO::Read(DefinitionReader& reader) { FieldList::Read(reader, *this); }

void EstablishmentSettingsSO::ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) {
  FieldList::Resolve(*this, lookup, report, assetLabel());
  // Must follow FieldList::Resolve, which sets the pointers that Found reads. Assigning replaces
  // the old pool, so a repeated call does not pile up entries.
  _goldPool = Found(_itemsSoldForGold);
  _arenaTokenPool = Found(_itemsSoldForArenaTokens);
  _obsidianPool = Found(_itemsSoldForObsidian);
}

void EstablishmentSettingsSO::Validate(ContentReport& report) const {
  FieldList::Validate(*this, report, assetLabel());
  const std::pair<const char*, const std::vector<const ItemSO*>*> pools[] = {
      {"_itemsSoldForGold", &_goldPool},
      {"_itemsSoldForArenaTokens", &_arenaTokenPool},
      {"_itemsSoldForObsidian", &_obsidianPool}};
  for (const auto& [name, pool] : pools) {
    // Empty either because the list is empty or because none of its names was found. The continue
    // avoids a second report about weights adding up to 0.
    if (pool->empty()) {
      report.Add(ContentErrorKind::MissingContent, assetLabel(), fmt::format("{} names no item to sell", name));
      continue;
    }
    float total = 0.0f;
    for (const ItemSO* item : *pool) {
      total += item->weightedChance();
      if (item->purchaseQuantities().empty() || item->pricePerUnit() <= 0) {
        report.Add(ContentErrorKind::InvalidValue, assetLabel(),
                   fmt::format("{} sells {}, which has no purchase quantity or no price", name, item->objectName()));
      }
      // Each bad quantity gets its own report: 1, 0, 5 gives one, for the 0.
      for (const int quantity : item->purchaseQuantities()) {
        if (quantity <= 0) {
          report.Add(ContentErrorKind::InvalidValue, assetLabel(),
                     fmt::format("{} sells {} in a quantity of {}", name, item->objectName(), quantity));
        }
      }
    }
    // Written as a negation so that a NaN total is reported too. Weights 0 and 0 are reported, 0
    // and 0.5 pass.
    if (!(total > 0.0f)) {
      report.Add(ContentErrorKind::InvalidValue, assetLabel(), fmt::format("the weights of {} add up to 0", name));
    }
  }
  // Five offers are too few for the six slots; more than six are accepted.
  if (_tutorialItems.size() < static_cast<std::size_t>(MARKETPLACE_SLOTS)) {
    report.Add(ContentErrorKind::TableTooShort, assetLabel(),
               fmt::format("_tutorialItems has {} offers, the marketplace has {} slots", _tutorialItems.size(),
                           MARKETPLACE_SLOTS));
  }
  for (const ItemReward& reward : _tutorialItems) {
    if (reward.itemAmount() <= 0) {
      report.Add(ContentErrorKind::InvalidValue, assetLabel(),
                 fmt::format("a tutorial offer of {} sells {} of it", reward.itemSOName(), reward.itemAmount()));
    }
  }
  // Each amount may be 0 by its own range, so only the sum shows an empty pack: 0, 0, 0 is
  // reported, 0, 0, 1 passes.
  if (_commonCardAmount + _rareCardAmount + _legendaryCardAmount <= 0) {
    report.Add(ContentErrorKind::InvalidValue, assetLabel(), "a card pack holds no card");
  }
}

}  // namespace vestrel
