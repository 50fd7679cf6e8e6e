#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "game/content/DataAsset.h"
#include "game/content/FieldEntry.h"
#include "game/items/ItemType.h"
#include "game/localisation/LocalisedString.h"

namespace vestrel {

class ItemUseContext;
class RandomSource;

// One item definition: a currency, a card item, a soul or a maze consumable.
class ItemSO : public DataAsset {
public:
  // What one use of the item does; stored as its number.
  enum class UsageFunction : int {
    None = 0,
    GetCommonCard = 1,
    GetRareCard = 2,
    GetLegendaryCard = 3,
    MictlanRestoreLife = 4,
    MictlanRestoreEnergy = 5,
    MictlanRestoreMana = 6,
    MictlanTorch = 7,
    Exchange20ForCommonCard = 8,
    Exchange20ForRareCard = 9,
    Exchange20ForLegendaryCard = 10,
  };
  static constexpr bool IsValidUsageFunction(int value) { return value >= 0 && value <= 10; }

  // The maze hero's values that limit how many restoratives make sense at once.
  struct HeroState {
    int currentLife = 0;
    int maxLife = 0;
    int energy = 0;
    int mana = 0;
    int maxEnergy = 5;  // the battle's limits
    int maxMana = 10;
  };

  void Read(DefinitionReader& reader) override;
  void Validate(ContentReport& report) const override;

  const std::string& icon() const { return _icon; }
  // The name's text key; its text in the current language comes from the localisation.
  const LocalisedString& itemName() const { return _itemName; }
  ItemType itemType() const { return _itemType; }
  bool displayInInventory() const { return _displayInInventory; }
  bool usableFromInventory() const { return _usableFromInventory; }
  bool closeDisplayAfterUsage() const { return _closeDisplayAfterUsage; }
  int amountRemovedOnUsage() const { return _amountRemovedOnUsage; }
  int maxUsageAmount() const { return _maxUsageAmount; }
  UsageFunction usageFunction() const { return _usageFunction; }
  int effectAmount() const { return _effectAmount; }
  int currencyMultiplier() const { return _currencyMultiplier; }
  int pricePerUnit() const { return _pricePerUnit; }
  float weightedChance() const { return _weightedChance; }
  const std::vector<std::int32_t>& purchaseQuantities() const { return _purchaseQuantities; }

  // The name's key + "_descr" with the effect amount as "AMT".
  LocalisedString GetDescription() const;
  // One of the purchase quantities, each equally likely; 0 when the list is empty.
  int GetPurchaseQuantity() const;
  int GetPurchaseQuantity(RandomSource& random) const;
  // How many uses a stack of itemDataAmount allows; with a hero given, restoratives stop at the
  // number of uses that fill it.
  int GetTimesUsed(int itemDataAmount, const HeroState* hero) const;
  // Applies amount uses (the caller has already removed the items); true when the item popup
  // should close.
  bool Use(int amount, ItemUseContext& context) const;

  static constexpr auto Fields() {
    using I = ItemSO;
    return std::tuple{MakeField("_icon", &I::_icon),
                      MakeField("_itemName", &I::_itemName),
                      MakeField("_itemType", &I::_itemType, &IsValidItemType),
                      MakeField("_displayInInventory", &I::_displayInInventory),
                      MakeField("_usableFromInventory", &I::_usableFromInventory),
                      MakeField("_closeDisplayAfterUsage", &I::_closeDisplayAfterUsage),
                      MakeField("_amountRemovedOnUsage", &I::_amountRemovedOnUsage),
                      MakeField("_maxUsageAmount", &I::_maxUsageAmount),
                      MakeField("_usageFunction", &I::_usageFunction, &IsValidUsageFunction),
                      MakeField("_effectAmount", &I::_effectAmount),
                      MakeField("_currencyMultiplier", &I::_currencyMultiplier),
                      MakeField("_pricePerUnit", &I::_pricePerUnit),
                      MakeField("_weightedChance", &I::_weightedChance, AtLeast(0)),
                      MakeField("_purchaseQuantities", &I::_purchaseQuantities)};
  }

private:
  std::string _icon;
  LocalisedString _itemName;
  ItemType _itemType = ItemType::Resource;
  bool _displayInInventory = true;
  bool _usableFromInventory = false;
  bool _closeDisplayAfterUsage = false;
  int _amountRemovedOnUsage = 1;
  int _maxUsageAmount = 10000;
  UsageFunction _usageFunction = UsageFunction::None;
  int _effectAmount = 0;
  int _currencyMultiplier = 1;
  int _pricePerUnit = 10;
  float _weightedChance = 1.0f;
  std::vector<std::int32_t> _purchaseQuantities{1};
};

}  // namespace vestrel
