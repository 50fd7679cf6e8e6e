/*
 * Declares the settings asset for the home map's economy. Fields() ties each JSON key to a member
 * and its rule, and the reading, resolving and checking all work from that one table. Item and
 * card references are read as names and become pointers in ResolveReferences, which also builds
 * the three plain pools that the marketplace getters return. The getters are therefore meaningful
 * only after Read and ResolveReferences have run, in that order.
 */
#pragma once

#include <tuple>
#include <vector>

#include "game/content/AssetReference.h"
#include "game/content/DataAsset.h"
#include "game/content/FieldEntry.h"
#include "game/items/ItemReward.h"

namespace vestrel {

// Forward declarations are enough for the references and pointers held here; code that looks into
// a card or item includes its full header.
class CardSO;
class ItemSO;

// The authored side of the home map's economy: the items the forest, mine and cocoa garden
// produce and pay with, the marketplace's three pools and its tutorial offers, and the card pack
// offer (price in jade and cards per rarity) with the card the tutorial's pack reveals.
class EstablishmentSettingsSO : public DataAsset {
public:
  // The marketplace shows at most this many offers per tab; the tutorial needs one offer each.
  static constexpr int MARKETPLACE_SLOTS = 6;

  void Read(DefinitionReader& reader) override;
  void ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) override;
  // Only reports and changes nothing, so an asset with problems keeps its values.
  void Validate(ContentReport& report) const override;

  // This and the other single-asset getters give null when the authored name matched nothing, so
  // callers have to allow for it.
  const ItemSO* cocoaBeans() const { return _cocoaBeans.get(); }
  const ItemSO* wood() const { return _wood.get(); }
  const ItemSO* stone() const { return _stone.get(); }
  const ItemSO* commonFragment() const { return _commonFragment.get(); }
  const ItemSO* rareFragment() const { return _rareFragment.get(); }
  const ItemSO* legendaryFragment() const { return _legendaryFragment.get(); }
  const ItemSO* atole() const { return _atole.get(); }
  const ItemSO* pulque() const { return _pulque.get(); }
  // Pools by marketplace tab: 0 gold, 1 arena tokens, 2 obsidian. Dangling names are left out.
  const std::vector<const ItemSO*>& itemsSoldForGold() const { return _goldPool; }
  // Empty until ResolveReferences has run. The reference points to a member, so it is valid as
  // long as this asset lives.
  const std::vector<const ItemSO*>& itemsSoldForArenaTokens() const { return _arenaTokenPool; }
  const std::vector<const ItemSO*>& itemsSoldForObsidian() const { return _obsidianPool; }
  const std::vector<ItemReward>& tutorialItems() const { return _tutorialItems; }
  int cardPackPrice() const { return _cardPackPrice; }
  int commonCardAmount() const { return _commonCardAmount; }
  int rareCardAmount() const { return _rareCardAmount; }
  int legendaryCardAmount() const { return _legendaryCardAmount; }
  const CardSO* tutorialCard() const { return _tutorialCard.get(); }

  // The strings are the keys expected in the settings file, so renaming one breaks existing files.
  // A new authored member needs an entry here to be read; the resolved pools have none because
  // they are derived. NamesAsset marks the single references, while AtLeast and Between carry the
  // limits for the numbers.
  static constexpr auto Fields() {
    using E = EstablishmentSettingsSO;
    return std::tuple{MakeField("_cocoaBeans", &E::_cocoaBeans, NamesAsset),
                      MakeField("_wood", &E::_wood, NamesAsset),
                      MakeField("_stone", &E::_stone, NamesAsset),
                      MakeField("_commonFragment", &E::_commonFragment, NamesAsset),
                      MakeField("_rareFragment", &E::_rareFragment, NamesAsset),
                      MakeField("_legendaryFragment", &E::_legendaryFragment, NamesAsset),
                      MakeField("_atole", &E::_atole, NamesAsset),
                      MakeField("_pulque", &E::_pulque, NamesAsset),
                      MakeField("_itemsSoldForGold", &E::_itemsSoldForGold),
                      MakeField("_itemsSoldForArenaTokens", &E::_itemsSoldForArenaTokens),
                      MakeField("_itemsSoldForObsidian", &E::_itemsSoldForObsidian),
                      MakeField("_tutorialItems", &E::_tutorialItems),
                      MakeField("_cardPackPrice", &E::_cardPackPrice, AtLeast(1)),
                      MakeField("_commonCardAmount", &E::_commonCardAmount, Between(0, 20)),
                      MakeField("_rareCardAmount", &E::_rareCardAmount, Between(0, 20)),
                      MakeField("_legendaryCardAmount", &E::_legendaryCardAmount, Between(0, 20)),
                      MakeField("_tutorialCard", &E::_tutorialCard, NamesAsset)};
  }

private:
  AssetReference<ItemSO> _cocoaBeans;
  AssetReference<ItemSO> _wood;
  AssetReference<ItemSO> _stone;
  AssetReference<ItemSO> _commonFragment;
  AssetReference<ItemSO> _rareFragment;
  AssetReference<ItemSO> _legendaryFragment;
  AssetReference<ItemSO> _atole;
  AssetReference<ItemSO> _pulque;
  // The pools as authored, including names that match nothing. With three names of which one
  // dangles, this list has three entries and _goldPool two.
  std::vector<AssetReference<ItemSO>> _itemsSoldForGold;
  std::vector<AssetReference<ItemSO>> _itemsSoldForArenaTokens;
  std::vector<AssetReference<ItemSO>> _itemsSoldForObsidian;
  // Derived from the three lists above in ResolveReferences and not owned: the items belong to the
  // library that loaded them.
  std::vector<const ItemSO*> _goldPool;
  std::vector<const ItemSO*> _arenaTokenPool;
  std::vector<const ItemSO*> _obsidianPool;
  std::vector<ItemReward> _tutorialItems;
  // The initial values satisfy the rules themselves: the price is at least 1, and 6 + 3 + 1 makes
  // a pack of ten cards.
  int _cardPackPrice = 100;
  int _commonCardAmount = 6;
  int _rareCardAmount = 3;
  int _legendaryCardAmount = 1;
  AssetReference<CardSO> _tutorialCard;
};

}  // namespace vestrel
