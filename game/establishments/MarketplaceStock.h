#pragma once

#include <vector>

#include "game/saving/data/PurchasableItemData.h"

namespace vestrel {

class ItemSO;

// The marketplace's offers over the saved marketplace record: three tabs priced in gold, arena
// tokens and obsidian, each slot drawn from the tab's weighted pool with a purchase quantity and
// sometimes a discount; all tabs redrawn on the first refresh of a new game day, the open tab on a
// free refresh. Prices are single precision, rounded half to even.
class MarketplaceStock {
public:
  static constexpr int TAB_COUNT = 3;
  static constexpr float MIN_DISCOUNT = 10.0f;

  enum class PurchaseRefusal { None, NoSuchOffer, SoldOut, Locked, NotAffordable, MissingContent };

  // 0 gold, 1 arena tokens, 2 obsidian; none for another tab or missing content.
  static const ItemSO* GetCostItem(int tabNr);
  // 1 arena tokens, 2 obsidian, any other number the gold pool.
  static const std::vector<const ItemSO*>& GetItemsSold(int tabNr);

  // (100 - discount) × 0.01 × (amount × price per unit × multiplier), in single precision.
  static int Price(int amount, int pricePerUnit, int currencyMultiplier, int discount);
  // A multiple of 5 from 10 to the level's largest discount, or 0, by the level's chance.
  static int DrawDiscount(int level);
  static std::vector<PurchasableItemData> DrawOffers(int tabNr);
  static void RefreshItemData(int tabNr);
  // The daily redraw, when the game day is a later one than the last redraw's. Answers whether it
  // redrew. A clock set back to an earlier day redraws nothing and gives no refreshes; the stamp
  // moves to now so the next real day redraws as usual.
  static bool RefreshItemsIfNextDay();
  // Spends a free refresh on one tab; refused (false) while none is left.
  static bool UseFreeRefresh(int tabNr);
  // Tab 0 holds the tutorial's fixed offers, priced in gold without discount.
  static void SetTutorialItems();

  static int SlotsUnlocked();
  static bool IsSlotLocked(int slot);
  static int LevelOpeningSlot(int slot);

  // Why the offer cannot be bought now (its price aside), or None.
  static PurchaseRefusal CheckOffer(int tabNr, int slot);
  // Grants an offer whose price was already taken (the purchase button's callback).
  static PurchaseRefusal Grant(int tabNr, int slot);
  // Takes the price and grants the offer in one change a save cannot split.
  static PurchaseRefusal Purchase(int tabNr, int slot);
};

}  // namespace vestrel
