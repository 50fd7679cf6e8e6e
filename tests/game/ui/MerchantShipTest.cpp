/*
 * Checks the merchant ship on two levels: the amounts a single trade rolls, and the tab that draws
 * the offers, keeps them in the saved establishment data and lets each be traded once. The tab
 * tests share a clock that moves when a test sets it; moving it has to be followed by a new visit
 * through Open, which builds a fresh tab and lets it decide whether the offers are due. Results
 * are mostly read back from SaveMaster instead of the tab, so a trade counts only once it has
 * reached the profile.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/general/MerchantShipSettingsSO.h"
#include "game/general/MerchantShipTrade.h"
#include "game/general/SOLibrary.h"
#include "game/items/ItemSO.h"
#include "game/saving/data/EstablishmentData.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/saving/data/TradeOfferData.h"
#include "game/scenes/PalaceScreens.h"
#include "game/support/LibraryFixture.h"
#include "game/support/ProfileFixture.h"
#include "game/ui/MerchantShipTab.h"
#include "game/ui/TradeOfferDisplay.h"
#include "game/utilities/MemoryTrustedTimeStore.h"
#include "game/utilities/RandomSource.h"
#include "game/utilities/TimeSystem.h"
#include "support/EngineHarness.h"

namespace vestrel {
namespace {

using engine::GameObject;
using Result = TradeOfferDisplay::TradeResult;

class MerchantShipTradeTest : public test::MinimalLibraryTest {};

TEST_F(MerchantShipTradeTest, AmountsCoverTheirWholeRangeAndNothingElse) {
  const ItemSO& gold = *SOLibrary::gold();
  const ItemSO& wood = *SOLibrary::GetItemSO("Wood");
  // The fixed seed makes the draws the same on each run, so a failure can be repeated.
  RandomSource random(7);
  struct Case {
    int low, high, from, to;
  };
  // The third case passes its bounds reversed: 8 and 3 must still give 3 to 8. The second has a
  // single possible amount, 5.
  for (const Case c : {Case{1, 10, 1, 10}, Case{5, 5, 5, 5}, Case{8, 3, 3, 8}}) {
    SCOPED_TRACE(testing::Message() << c.low << ".." << c.high);
    const MerchantShipTrade trade(gold, c.low, c.high, wood, c.low, c.high);
    std::set<int> ship, player;
    // With at most ten possible amounts, 2000 draws leave practically no chance that a reachable
    // one is missed.
    for (int i = 0; i < 2000; ++i) {
      const ItemData s = trade.GetShipItemDataWithRandomAmount(random);
      const ItemData p = trade.GetPlayerItemDataWithRandomAmount(random);
      EXPECT_EQ(s.objectName(), gold.objectName());
      EXPECT_EQ(p.objectName(), wood.objectName());
      ship.insert(s.amount());
      player.insert(p.amount());
    }
    std::set<int> expected;
    for (int a = c.from; a <= c.to; ++a) expected.insert(a);
    // Comparing whole sets fails both on an amount outside the range and on one inside it that
    // never came up.
    EXPECT_EQ(ship, expected);
    EXPECT_EQ(player, expected);
  }
}

class MerchantShipTest : public test::ProfileTest {
protected:
  void SetUp() override {
    test::ProfileTest::SetUp();
    // TimeSystem is given the address of the fixture's own clock, before a tab exists that could
    // ask for the date.
    TimeSystem::SetTrustedTimeStore(&clock);
    root = h.scene().CreateUIObject("Home");
  }
  void TearDown() override {
    // The clock dies with the fixture object, so TimeSystem must let go of it here or be left with
    // a dangling pointer.
    TimeSystem::SetTrustedTimeStore(nullptr);
    test::ProfileTest::TearDown();
  }
  // Stands for a new visit. The previous root is switched off, not destroyed, and root then points
  // to the new tree, so a display fetched before this call still belongs to the old tab.
  MerchantShipTab* Open() {
    if (root != nullptr) root->SetActive(false);
    root = h.scene().CreateUIObject("Home");
    MerchantShipTab* ship = BuildMerchantShipTab(root, nullptr, nullptr);
    h.Frame();
    return ship;
  }
  // Rows count from 1 while the saved offers count from 0: Display(2) belongs to Offers()[1].
  // Gives null when the row is not there.
  TradeOfferDisplay* Display(int n) {
    GameObject* row = root->FindChild("Tab Merchant Ship/Trade " + std::to_string(n));
    return row != nullptr ? row->GetComponent<TradeOfferDisplay>() : nullptr;
  }
  // A reference to the live list. A test that compares offers across visits has to copy them
  // first.
  static const std::vector<TradeOfferData>& Offers() { return SaveMaster::establishmentData().tradeOffers(); }
  static int Held(const ItemSO* item) { return SaveMaster::inventory().GetItemAmount(*item); }

  MemoryTrustedTimeStore clock{DateTime(2025, 1, 9, 10, 0, 0)};  // a Thursday
  test::EngineHarness h;
  GameObject* root = nullptr;
};

TEST_F(MerchantShipTest, TheFirstVisitDrawsOneTradeFromEachPoolEvenWithTodaysStamp) {
  // Today's stamp alone would mean that no refresh is due; the empty offer list has to outweigh
  // it.
  SaveMaster::establishmentData().SetLastMerchantShipRefreshTime();  // stamped today, but no offers yet
  Open();
  ASSERT_EQ(Offers().size(), 4u);
  // The fixture's second pool holds one trade of fixed amounts.
  EXPECT_EQ(Offers()[1].shipItemData().objectName(), "Stone");
  EXPECT_EQ(Offers()[1].shipItemData().amount(), 5);
  EXPECT_EQ(Offers()[1].playerItemData().objectName(), "Gold");
  EXPECT_EQ(Offers()[1].playerItemData().amount(), 30);
  for (const TradeOfferData& offer : Offers()) EXPECT_FALSE(offer.completed());
  EXPECT_EQ(SaveMaster::establishmentData().lastMerchantShipRefreshTime(), TimeSystem::currentDateTime());
}

TEST_F(MerchantShipTest, ATradeIsMadeOnceAndItsMarkLastsTheDay) {
  const ItemSO* gold = SOLibrary::gold();
  ASSERT_TRUE(SaveMaster::inventory().RemoveItem(ItemData(*gold, Held(gold))));  // the starting gold
  Open();
  TradeOfferDisplay* display = Display(2);
  ASSERT_NE(display, nullptr);
  EXPECT_FALSE(display->tradeButtonInteractable()) << "30 gold are not held";
  EXPECT_EQ(display->Trade(), Result::NotEnough);

  SaveMaster::inventory().AddItem(ItemData(*SOLibrary::gold(), 40));
  EXPECT_TRUE(display->tradeButtonInteractable()) << "gold bought elsewhere enables the trade at once";
  // Stone may already be in the starting profile, so the gain is measured against this count.
  const int stoneBefore = Held(SOLibrary::GetItemSO("Stone"));
  const int tradesBefore = SaveMaster::statisticsData().merchantShipTradesCompleted();
  EXPECT_EQ(display->Trade(), Result::Traded);
  // 40 gold less the price of 30.
  EXPECT_EQ(Held(SOLibrary::gold()), 10);
  EXPECT_EQ(Held(SOLibrary::GetItemSO("Stone")), stoneBefore + 5);
  EXPECT_TRUE(Offers()[1].completed());
  EXPECT_EQ(SaveMaster::statisticsData().merchantShipTradesCompleted(), tradesBefore + 1);
  EXPECT_TRUE(root->FindChild("Tab Merchant Ship/Trade 2/Completed")->activeSelf());
  EXPECT_FALSE(root->FindChild("Tab Merchant Ship/Trade 2/Requirement")->activeSelf());
  EXPECT_FALSE(display->tradeButtonInteractable());

  SaveMaster::inventory().AddItem(ItemData(*SOLibrary::gold(), 100));
  EXPECT_FALSE(display->tradeButtonInteractable()) << "more gold does not reopen a made trade";
  EXPECT_EQ(display->Trade(), Result::AlreadyCompleted);
  // 10 left plus 100 added: the refused trade took nothing.
  EXPECT_EQ(Held(SOLibrary::gold()), 110);

  // Later the same day the ship keeps its offers, the made one still made.
  const std::vector<TradeOfferData> offers = Offers();
  // One minute before midnight still belongs to the day of the draw.
  clock.SetLastSavedDateTime(DateTime(2025, 1, 9, 23, 59, 0));
  Open();
  EXPECT_EQ(Offers().size(), 4u);
  for (std::size_t i = 0; i < offers.size(); ++i) {
    EXPECT_EQ(Offers()[i].shipItemData().amount(), offers[i].shipItemData().amount());
    EXPECT_EQ(Offers()[i].completed(), offers[i].completed());
  }
  EXPECT_EQ(Display(2)->Trade(), Result::AlreadyCompleted);

  // The next ship day draws anew, every trade open again.
  clock.SetLastSavedDateTime(DateTime(2025, 1, 11, 9, 0, 0));  // Saturday
  Open();
  EXPECT_EQ(Offers().size(), 4u);
  for (const TradeOfferData& offer : Offers()) EXPECT_FALSE(offer.completed());
  // The second pool holds just the one trade for 30 gold, and 110 are held, so this works whatever
  // the other pools draw.
  EXPECT_EQ(Display(2)->Trade(), Result::Traded);
}

TEST_F(MerchantShipTest, AnEmptyPoolKeepsTheSavedOffers) {
  // The library hands out its settings as const; the cast lets the test empty a pool in place.
  auto* settings = const_cast<MerchantShipSettingsSO*>(SOLibrary::merchantShipSettings());
  // One completed offer instead of the usual four: any redraw would show in the count or in the
  // mark.
  const std::vector<TradeOfferData> before{TradeOfferData(ItemData("Gold", 3), ItemData("Wood", 4), true)};
  SaveMaster::establishmentData().SetMerchantShipData(before);
  clock.SetLastSavedDateTime(DateTime(2025, 1, 11, 9, 0, 0));
  // A single empty pool holds back the whole refresh; nothing is drawn from the others either.
  settings->SetPossibleTrades(2, {});
  RandomSource random(1);
  EXPECT_FALSE(MerchantShipTab::RefreshTradeOffersIfDue(random));
  ASSERT_EQ(Offers().size(), 1u);
  EXPECT_TRUE(Offers()[0].completed());
}

}  // namespace
}  // namespace vestrel
