#pragma once

#include <array>

#include "game/items/ItemData.h"

namespace vestrel {

class CardSO;

// The daily card sale: four single cards a day for jade, a legendary creature, a legendary spell or
// counter, a rare creature (the free card of the day) and a rare spell or counter. On the first
// visit of a new game day each slot steps to the next card of its rarity and kind in library order
// (after the last, the first again); spells and counters take turns day by day. The state is the
// profile's; the discounts are the global settings' (the free slot's is 100).
class CardSale {
public:
  static constexpr int SLOTS = 4;

  struct Slot {
    int index = 0;
    // None when the library has no card of the slot's kind and rarity, or the stored one is gone.
    const CardSO* card = nullptr;
    // Jade at the full price, before the discount.
    ItemData cost;
    int discount = 0;
    // What the purchase button asks: the cost less the discount, remainder dropped.
    int price = 0;
    bool purchased = false;
    bool atMaxCopies = false;
    bool free() const { return discount == 100; }
    // Neither bought today nor at the card's maximum copies.
    bool buyable() const { return card != nullptr && !purchased && !atMaxCopies; }
  };

  // Steps the offer on when the game day changed since the last refresh; answers whether it did.
  static bool RefreshSaleIfNextDay();
  // Today's four slots; refreshes first when no offer was ever made.
  static std::array<Slot, SLOTS> GetSlots();
  static int PriceAfterDiscount(int amount, int discount);
  // What a slot grants once the purchase button took its price: one copy of the card (a locked card
  // unlocks at level 1) and the slot marked bought. A bought or full slot is refused.
  static bool Grant(int index);
  // Pays and grants in one go (the free slot pays nothing); refused when the jade is short.
  static bool Buy(int index);
  static int DiscountOf(int index);
};

}  // namespace vestrel
