/*
 * Checks the marketplace's prices, discounts, daily redraw, free refreshes and purchases.
 * MarketplaceStock draws offers into the saved MarketplaceData, and the tests read them back from
 * there by tab and slot. The clock decides when a redraw is due and the marketplace level decides
 * discounts, free refreshes and open slots. Tests that look at drawn offers first let the day's
 * redraw run, since the tabs are filled by it.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/establishments/BuildingUpgrade.h"
#include "game/establishments/EstablishmentTables.h"
#include "game/establishments/MarketplaceStock.h"
#include "game/establishments/EstablishmentsFixture.h"
#include "game/saving/data/MarketplaceData.h"
#include "game/saving/data/StatisticsData.h"

namespace vestrel {
namespace {

using Refusal = MarketplaceStock::PurchaseRefusal;

class MarketplaceStockTest : public test::EstablishmentsTest {
protected:
  static MarketplaceData& market() { return SaveMaster::marketplaceData(); }
  // Refers to the live list in the save. Tests that need the earlier state take a copy with plain
  // auto, which drops the reference.
  static const MarketplaceData::Offers& Offers(int tab) { return *market().GetPurchasableItemData(tab); }
  // Raises the stored level directly, without paying. It can only go up, so a test working through
  // several levels must take them in ascending order.
  static void RaiseTo(int level) {
    while (market().level() < level) market().UpgradeLevel();
  }
};

// Single precision, halves to even: 0.85 × 30 is 25.499998 in floats.
TEST_F(MarketplaceStockTest, PricesAreSinglePrecisionRoundedHalfToEven) {
  // 5 and 7 at 50 % are the exact halves 2.5 and 3.5 and go to the even 2 and 4. 70 at 15 % would
  // be 59.5 and round to 60 in exact arithmetic; the expected 59 shows the single precision.
  const struct {
    int base;
    int discount;
    int price;
  } cases[] = {{30, 15, 25}, {25, 10, 22}, {10, 15, 8},   {5, 50, 2},    {20, 0, 20},    {50, 15, 42},
               {70, 15, 59}, {90, 35, 58}, {30, 45, 16},  {130, 55, 58}, {250, 10, 225}, {33, 25, 25},
               {45, 30, 32}, {15, 50, 8},  {7, 50, 4},    {1000, 60, 400}, {100, 15, 85}, {100, 60, 40}};
  for (const auto& c : cases) {
    EXPECT_EQ(MarketplaceStock::Price(c.base, 1, 1, c.discount), c.price) << c.base << " at " << c.discount << " %";
  }
  // The three whole numbers multiply first: 5 × 2 × 3 = 30.
  EXPECT_EQ(MarketplaceStock::Price(5, 2, 3, 15), 25);
}

TEST_F(MarketplaceStockTest, DiscountsAreMultiplesOfFiveUpToTheLevelsLargest) {
  for (const int level : {1, 5, 10}) {
    RaiseTo(level);
    std::set<int> seen;
    int discounted = 0;
    for (int i = 0; i < 4000; ++i) {
      const int d = MarketplaceStock::DrawDiscount(level);
      seen.insert(d);
      if (d > 0) ++discounted;
    }
    for (const int d : seen) {
      // 5 % is never drawn: a discount is either absent or starts at 10.
      EXPECT_TRUE(d == 0 || (d % 5 == 0 && d >= 10 && d <= EstablishmentTables::At(EstablishmentTables::MAX_DISCOUNT, level)))
          << d << " at level " << level;
    }
    if (level == 1) {
      EXPECT_EQ(seen, (std::set<int>{0, 10, 15}));
    }
    // 4000 draws divided by 40 is a percentage. The standard deviation of such a share is at most
    // about 0.8 points, so 2.5 leaves room for chance.
    EXPECT_NEAR(discounted / 40.0, EstablishmentTables::At(EstablishmentTables::DISCOUNT_CHANCE, level), 2.5);
  }
}

TEST_F(MarketplaceStockTest, TheFirstVisitOfADayDrawsAllTabsAndSetsTheFreeRefreshes) {
  EXPECT_TRUE(market().IsAutoRefreshable());
  ASSERT_TRUE(MarketplaceStock::RefreshItemsIfNextDay());
  for (int tab = 0; tab < 3; ++tab) {
    ASSERT_EQ(Offers(tab).size(), 6u);
    for (const auto& offer : Offers(tab)) {
      EXPECT_EQ(offer.costItemData().itemSO(), MarketplaceStock::GetCostItem(tab));
      EXPECT_FALSE(offer.purchased());
      const ItemSO* sold = offer.itemSoldData().itemSO();
      ASSERT_NE(sold, nullptr);
      const auto& pool = MarketplaceStock::GetItemsSold(tab);
      EXPECT_NE(std::find(pool.begin(), pool.end(), sold), pool.end());
      // Recomputes the price from the parts stored in the offer, so amount, unit price, currency
      // multiplier and discount must agree with the cost the player sees.
      EXPECT_EQ(offer.costItemData().amount(),
                MarketplaceStock::Price(offer.itemSoldData().amount(), sold->pricePerUnit(),
                                        MarketplaceStock::GetCostItem(tab)->currencyMultiplier(), offer.discount()));
    }
  }
  EXPECT_EQ(market().freeRefreshesLeft(), 0);
  EXPECT_FALSE(MarketplaceStock::UseFreeRefresh(0)) << "level 1 has none";

  // A copy; a reference would follow a redraw and the comparison after it would compare the list
  // with itself.
  const auto firstDraw = Offers(1);
  At(13, 59);  // 23:59, the same day
  EXPECT_FALSE(MarketplaceStock::RefreshItemsIfNextDay());
  EXPECT_EQ(Offers(1), firstDraw);
  At(14);  // midnight
  EXPECT_TRUE(MarketplaceStock::RefreshItemsIfNextDay());
}

TEST_F(MarketplaceStockTest, AFreeRefreshRedrawsTheOpenTabOnlyAndLeftoversAreLostNextDay) {
  // Level 5 grants two free refreshes a day, so one can be used while the other is left over for
  // the next day.
  RaiseTo(5);
  ASSERT_TRUE(MarketplaceStock::RefreshItemsIfNextDay());
  EXPECT_EQ(market().freeRefreshesLeft(), 2);
  const auto gold = Offers(0);
  const auto obsidian = Offers(2);
  const auto tokens = Offers(1);
  ASSERT_TRUE(MarketplaceStock::UseFreeRefresh(1));
  EXPECT_EQ(market().freeRefreshesLeft(), 1);
  EXPECT_EQ(Offers(0), gold);
  EXPECT_EQ(Offers(2), obsidian);
  EXPECT_NE(Offers(1), tokens) << "six new draws from the pool (a repeat of all six is unlikely)";
  At(24);
  ASSERT_TRUE(MarketplaceStock::RefreshItemsIfNextDay());
  // One was left, so adding the day's two would give 3.
  EXPECT_EQ(market().freeRefreshesLeft(), 2) << "set to the table, not added";
}

TEST_F(MarketplaceStockTest, AClockSetBackADayRedrawsNothing) {
  ASSERT_TRUE(MarketplaceStock::RefreshItemsIfNextDay());
  const auto offers = Offers(0);
  At(-24);
  EXPECT_FALSE(MarketplaceStock::RefreshItemsIfNextDay());
  EXPECT_EQ(Offers(0), offers);
  // No redraw happens at the first visit after the clock went back, yet that visit moves the
  // stamp. An hour later is the same day as the stamp, and the original day then counts as a new
  // one.
  At(-23);
  EXPECT_FALSE(MarketplaceStock::RefreshItemsIfNextDay()) << "the stamp moved to the set-back day";
  At(1);
  EXPECT_TRUE(MarketplaceStock::RefreshItemsIfNextDay());
}

TEST_F(MarketplaceStockTest, AnOfferIsBoughtOnceAndLockedSlotsCannotBeBought) {
  ASSERT_TRUE(MarketplaceStock::RefreshItemsIfNextDay());
  // Copied, because the purchase changes the stored offer while price and goods are still needed
  // below.
  const auto offer = Offers(0)[0];
  const std::string sold = offer.itemSoldData().objectName();
  Empty("Gold");
  EXPECT_EQ(MarketplaceStock::Purchase(0, 0), Refusal::NotAffordable);
  EXPECT_FALSE(Offers(0)[0].purchased());
  // The surplus keeps gold in hand after the payment, so the balance shows exactly the price
  // leaving.
  Give("Gold", offer.costItemData().amount() + 1000);
  const int gold = Owned("Gold");
  const int before = Owned(sold);
  ASSERT_EQ(MarketplaceStock::Purchase(0, 0), Refusal::None);
  // The drawn item may be gold itself. Its balance then changes by the amount sold less the price,
  // which is why the separate gold check is skipped in that case.
  EXPECT_EQ(Owned(sold) - before, offer.itemSoldData().amount() - (sold == "Gold" ? offer.costItemData().amount() : 0));
  if (sold != "Gold") {
    EXPECT_EQ(Owned("Gold"), gold - offer.costItemData().amount());
  }
  EXPECT_TRUE(Offers(0)[0].purchased());
  EXPECT_EQ(SaveMaster::statisticsData().itemsPurchased(), 1);
  EXPECT_EQ(MarketplaceStock::Purchase(0, 0), Refusal::SoldOut);

  // The marketplace is still at level 1 here. Slots run from 0 to 5 and tabs from 0 to 2, so slot
  // 6 and tab 3 are no offers at all, whereas slot 4 has one that is only locked.
  EXPECT_TRUE(MarketplaceStock::IsSlotLocked(4));
  EXPECT_EQ(MarketplaceStock::LevelOpeningSlot(4), 3);
  EXPECT_EQ(MarketplaceStock::LevelOpeningSlot(5), 6);
  EXPECT_EQ(MarketplaceStock::Purchase(0, 4), Refusal::Locked);
  EXPECT_EQ(MarketplaceStock::Purchase(0, 6), Refusal::NoSuchOffer);
  EXPECT_EQ(MarketplaceStock::Purchase(3, 0), Refusal::NoSuchOffer);
  // Raising the level draws nothing new; the slot was filled with the others by the day's redraw
  // and merely opens at level 3.
  RaiseTo(3);
  EXPECT_FALSE(MarketplaceStock::IsSlotLocked(4)) << "the offer drawn earlier appears";
}

TEST_F(MarketplaceStockTest, TheTutorialOffersReplaceTheGoldTab) {
  MarketplaceStock::SetTutorialItems();
  const auto& offers = Offers(0);
  ASSERT_EQ(offers.size(), 6u);
  // Slots 0 and 2 have fixed goods and prices, independent of the random source; the six offers
  // carry no discount.
  EXPECT_EQ(offers[0].itemSoldData(), ItemData("Wood", 25));
  EXPECT_EQ(offers[0].costItemData(), ItemData("Gold", 50));
  EXPECT_EQ(offers[2].itemSoldData(), ItemData("CocoaBeans", 20));
  EXPECT_EQ(offers[2].costItemData(), ItemData("Gold", 60));
  for (const auto& offer : offers) EXPECT_EQ(offer.discount(), 0);
  // No automatic redraw is still due for this day, so the tutorial offers were written over the
  // fresh stock and not the other way round.
  EXPECT_FALSE(market().IsAutoRefreshable()) << "the day's redraw ran first";
}

}  // namespace
}  // namespace vestrel
