/*
 * Loads and checks item definitions, and carries out their uses. GetTimesUsed works out how many
 * uses a stack and the hero's state allow, and Use applies a given number of uses through an
 * ItemUseContext. Use does not compare its amount with the stack or with GetTimesUsed, so the
 * caller has to settle it first. Gains are computed with SaturatingInt so that large amounts do
 * not wrap.
 */
#include "game/items/ItemSO.h"

#include <algorithm>
#include <cstdint>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "game/cards/Rarity.h"
#include "game/cards/Utilities.h"
#include "game/content/ContentReport.h"
#include "game/content/DefinitionReader.h"
#include "game/content/FieldListFwd.h"
#include "game/content/LibraryReferences.h"
#include "game/content/LiveContent.h"
#include "game/items/ItemData.h"
#include "game/items/ItemUseContext.h"
#include "game/utilities/RandomSource.h"
#include "game/utilities/SaturatingInt.h"
#include "game/utilities/GameLimits.h"

namespace vestrel {
namespace {

// Uses that fill the missing amount; rounded up when the last use may overfill.
int UsesToFill(int full, int now, int perUse, bool roundUp) {
  // Widened before subtracting, because a negative current value could push the difference past
  // the int range.
  const std::int64_t missing = static_cast<std::int64_t>(full) - now;
  // Covers a hero who is already full, and keeps a perUse of 0 away from the division below.
  if (missing <= 0 || perUse <= 0) {
    return 0;
  }
  // With 7 missing and 3 per use, the division gives 2 uses with 1 left over: rounding up makes it
  // 3, otherwise it stays 2.
  std::int64_t uses = missing / perUse;
  if (roundUp && missing % perUse != 0) {
    ++uses;
  }
  return SaturatingInt::Clamp(uses);
}

// Names the usages for which GetTimesUsed divides by _effectAmount; a new one there belongs here
// too, or Validate will not check its amount.
bool IsRestorative(ItemSO::UsageFunction usage) {
  return usage == ItemSO::UsageFunction::MictlanRestoreLife || usage == ItemSO::UsageFunction::MictlanRestoreEnergy ||
         usage == ItemSO::UsageFunction::MictlanRestoreMana;
}

}  // namespace

void ItemSO::Read(DefinitionReader& reader) {
  FieldList::Read(reader, *this);
}

void ItemSO::Validate(ContentReport& report) const {
  // An item that cannot be used from the inventory may have 0 here without a report.
  if (_usableFromInventory && _amountRemovedOnUsage <= 0) {
    report.Add(ContentErrorKind::ZeroInterval, assetLabel(),
               fmt::format("_amountRemovedOnUsage {} of a usable item divides its uses by zero", _amountRemovedOnUsage));
  }
  if (IsRestorative(_usageFunction) && _effectAmount <= 0) {
    report.Add(ContentErrorKind::ZeroInterval, assetLabel(),
               fmt::format("_effectAmount {} of a restorative divides its uses by zero", _effectAmount));
  }
  if (_purchaseQuantities.empty()) {
    report.Add(ContentErrorKind::MissingContent, assetLabel(), "_purchaseQuantities is empty");
  }
  // Bounds: a weighted chance below 0 (or not finite) breaks the weighted draw.
  FieldList::Validate(*this, report, assetLabel());
}

LocalisedString ItemSO::GetDescription() const {
  return LocalisedString(_itemName.key() + "_descr", static_cast<float>(_effectAmount));
}

int ItemSO::GetPurchaseQuantity() const { return GetPurchaseQuantity(RandomSource::Shared()); }

int ItemSO::GetPurchaseQuantity(RandomSource& random) const {
  // Tested before the draw, since an empty list has no index to pick.
  if (_purchaseQuantities.empty()) {
    return 0;
  }
  return _purchaseQuantities[static_cast<std::size_t>(random.Next(static_cast<int>(_purchaseQuantities.size())))];
}

// Takes the smaller of what the stack can pay for and a limit. The limit is _maxUsageAmount, but
// for a restorative with a hero given, the uses that fill the hero replace it. With 10 items, 2
// removed per use, life 13 of 20 and an effect of 5, the stack pays for 5 uses, 2 uses fill the
// hero, and the answer is 2.
int ItemSO::GetTimesUsed(int itemDataAmount, const HeroState* hero) const {
  // A per-use amount of 0 allows no use; a negative one (bad content) none either.
  const int byAmount = _amountRemovedOnUsage <= 0 ? 0 : itemDataAmount / _amountRemovedOnUsage;
  int limit = _maxUsageAmount;
  if (hero != nullptr) {
    switch (_usageFunction) {
      case UsageFunction::MictlanRestoreLife:
        limit = UsesToFill(hero->maxLife, hero->currentLife, _effectAmount, true);
        break;
      case UsageFunction::MictlanRestoreMana:
        limit = UsesToFill(hero->maxMana, hero->mana, _effectAmount, true);
        break;
      case UsageFunction::MictlanRestoreEnergy:
        // Energy never overfills.
        limit = UsesToFill(hero->maxEnergy, hero->energy, _effectAmount, false);
        break;
      default:
        break;
    }
  }
  // std::clamp needs its lower bound not to exceed the upper one, so a negative limit is raised to
  // 0 first. A negative stack amount also ends at 0.
  return std::clamp(byAmount, 0, std::max(limit, 0));
}

bool ItemSO::Use(int amount, ItemUseContext& context) const {
  const bool close = _closeDisplayAfterUsage;
  // The total effect of all uses together, so 3 uses of 5 give 15. The restorative cases apply it
  // in one step.
  const int gain = SaturatingInt::Multiply(amount, _effectAmount);
  switch (_usageFunction) {
    case UsageFunction::GetCommonCard:
    case UsageFunction::GetRareCard:
    case UsageFunction::GetLegendaryCard: {
      const Rarity rarity = _usageFunction == UsageFunction::GetCommonCard ? Rarity::Common
                            : _usageFunction == UsageFunction::GetRareCard ? Rarity::Rare
                                                                           : Rarity::Legendary;
      std::vector<const CardSO*> cards;
      // A negative amount cast to size_t would become huge and make reserve throw; the loop below
      // simply does not run for it.
      cards.reserve(static_cast<std::size_t>(std::max(amount, 0)));
      for (int i = 0; i < amount; ++i) {
        const CardSO* card = Utilities::GetRandomCardOfRarity(rarity);
        // A rarity that yields no card is skipped, so fewer cards than amount may be shown.
        if (card != nullptr) {
          cards.push_back(card);
        }
      }
      context.AddAndShowCards(cards);
      return close;
    }
    case UsageFunction::MictlanRestoreLife: {
      // Read before the gain is applied, so that the sum below counts it once.
      const int before = context.HeroCurrentLife();
      context.RestoreHeroHealth(gain);
      // Filling the hero closes the popup even when the item's own flag does not: life 15 plus 10
      // against a full life of 20 gives true.
      return SaturatingInt::Add(before, gain) >= GameLimits::GetMaxHeroLifePoints(context.PlayerHeroLevel()) || close;
    }
    case UsageFunction::MictlanRestoreEnergy: {
      const int before = context.HeroEnergy();
      context.AddHeroEnergy(gain);
      // With 3 energy, a gain of 1 and a maximum of 5, the sum 4 falls short, so the item's flag
      // decides.
      return SaturatingInt::Add(before, gain) >= context.MaxEnergy() || close;
    }
    case UsageFunction::MictlanRestoreMana: {
      const int before = context.HeroMana();
      context.AddHeroMana(gain);
      return SaturatingInt::Add(before, gain) >= context.MaxMana() || close;
    }
    case UsageFunction::MictlanTorch:
      context.ActivateTorch();
      // Passes the effect amount, not the gain, so several uses at once set the same number of
      // steps as one.
      context.SetStepsLeftWithTorch(_effectAmount);
      return close;
    case UsageFunction::Exchange20ForCommonCard:
    case UsageFunction::Exchange20ForRareCard:
    case UsageFunction::Exchange20ForLegendaryCard: {
      const ItemSO* cardItem = _usageFunction == UsageFunction::Exchange20ForCommonCard ? LiveContent::references().commonCard
                               : _usageFunction == UsageFunction::Exchange20ForRareCard ? LiveContent::references().rareCard
                                                                                       : LiveContent::references().legendaryCard;
      if (cardItem == nullptr) {
        spdlog::error("Item {}: the asset library has no card item to exchange for", objectName());
        return close;
      }
      // Gives one card item per use, so 3 uses add a stack of 3.
      context.AddItem(ItemData(*cardItem, amount));
      return close;
    }
    case UsageFunction::None:
      return close;
  }
  // Reached when the stored number matches none of the cases.
  return close;
}

}  // namespace vestrel
