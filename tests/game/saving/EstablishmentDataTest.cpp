/*
 * Drives the records of the mine, forest, cocoa garden, merchant ship and marketplace through
 * hirings, collections, upgrades and loading, then checks what they store and report. Time comes
 * from a store the tests set by hand, so a wait is a jump of the clock. Notifications end up as
 * text in a recording double, and counters are read back from the statistics held by SaveMaster.
 * The fixture connects both doubles before each test and resets the shared state afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/content/FieldList.h"
#include "game/saving/data/EstablishmentData.h"
#include "game/saving/data/MarketplaceData.h"
#include "game/saving/data/RecordServices.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/utilities/MemoryTrustedTimeStore.h"
#include "game/utilities/TimeSystem.h"

namespace vestrel {
namespace {

// Turns notification calls into text, so one comparison checks their kind, order and arguments.
// The minutes come from a whole-number division of ticks: a delay of 90 seconds would read as 1
// min.
class RecordingServices : public RecordServices {
public:
  void SetTargetFrameRate(int) override {}
  void SetMusicVolume(float) override {}
  void UpdateActionAvailableMarks() override {}
  void ScheduleNotification(TimeSpan delay, EstablishmentType type) override {
    calls.push_back("schedule " + std::to_string(static_cast<int>(type)) + " after " +
                    std::to_string(delay.ticks() / TimeSpan::TICKS_PER_MINUTE) + " min");
  }
  void RemoveNotification(EstablishmentType type) override {
    calls.push_back("remove " + std::to_string(static_cast<int>(type)));
  }
  void CancelAllNotifications() override {}
  std::vector<std::string> calls;
};

// The clock reads the trusted time of the store; the tests move it by hand.
class EstablishmentDataTest : public testing::Test {
protected:
  void SetUp() override {
    SaveMaster::Reset();
    SaveMaster::SetRecordServices(&services);
    TimeSystem::ResetStatics();
    TimeSystem::SetTrustedTimeStore(&clock);
    SetNow(DateTime(2026, 12, 29, 10, 0, 0));  // a Tuesday
  }
  // SetUp handed out the addresses of clock and services. TearDown runs before these members are
  // destroyed, so the reset happens while both still exist.
  void TearDown() override {
    TimeSystem::ResetStatics();
    SaveMaster::Reset();
  }
  void SetNow(const DateTime& now) { clock.SetLastSavedDateTime(now); }

  MemoryTrustedTimeStore clock;
  RecordingServices services;
  EstablishmentData establishments;
};

TEST_F(EstablishmentDataTest, AFreshRecordIsReadyWhereItShouldBe) {
  EXPECT_TRUE(establishments.IsMictlanEntranceReady());
  EXPECT_TRUE(establishments.IsRuinsChallengeReady());
  EXPECT_FALSE(establishments.IsMineCollectable());
  EXPECT_FALSE(establishments.IsForestCollectable());
  EXPECT_TRUE(establishments.IsCocoaGardenCollectable());
  MarketplaceData marketplace;
  EXPECT_EQ(marketplace.level(), 1);
  EXPECT_EQ(marketplace.freeRefreshesLeft(), 0);
  EXPECT_TRUE(marketplace.IsAutoRefreshable());
}

TEST_F(EstablishmentDataTest, AFourHourHiringIsCollectableAfterFourHours) {
  establishments.StartMineWorkersHiring(4);
  EXPECT_EQ(services.calls, std::vector<std::string>{"schedule 1 after 240 min"});
  EXPECT_EQ(SaveMaster::statisticsData().timesMineWorkersHired(), 1);
  // Hired at 10:00 for 4 hours, the workers are due at 14:00. One second earlier is too soon, and
  // the exact moment already counts.
  SetNow(DateTime(2026, 12, 29, 13, 59, 59));
  EXPECT_FALSE(establishments.IsMineCollectable());
  SetNow(DateTime(2026, 12, 29, 14, 0, 0));
  EXPECT_TRUE(establishments.IsMineCollectable());

  const ItemData loot[] = {ItemData("Stone", 12)};
  establishments.SetMineItemsFound(loot);
  establishments.SetMineWorkersHoursLootCalculated(4);
  // Ending the hiring empties the loot and zeroes both hour counts, so loot has to be read before
  // this call. It also counts one collected reward.
  establishments.EndMineWorkersHiring();
  EXPECT_TRUE(establishments.mineLootFound().empty());
  EXPECT_EQ(establishments.mineWorkersHoursHired(), 0);
  EXPECT_EQ(establishments.mineWorkersHoursLootCalculated(), 0);
  EXPECT_EQ(SaveMaster::statisticsData().timesMineRewardsCollected(), 1);
  EXPECT_EQ(services.calls.back(), "remove 1");
}

TEST_F(EstablishmentDataTest, TheCocoaGardenCarriesThePartialHour) {
  // Zero hours collected stores the current time but counts no reward and schedules nothing.
  establishments.SetLastCocoaGardenCollectionTime(0, TimeSpan());
  EXPECT_EQ(establishments.lastCocoaGardenCollectionTime(), DateTime(2026, 12, 29, 10, 0, 0));
  EXPECT_TRUE(services.calls.empty());
  EXPECT_EQ(SaveMaster::statisticsData().timesCocoaGardenRewardsCollected(), 0);

  // The 20 minutes not yet paid out are kept by storing 10:00 - 0:20 = 9:40 as the collection
  // time. The notification is due eight hours after that, so 480 - 20 = 460 minutes from now, and
  // the next full hour is complete at 10:40.
  establishments.SetLastCocoaGardenCollectionTime(8, TimeSpan::FromMinutes(20));
  EXPECT_EQ(establishments.lastCocoaGardenCollectionTime(), DateTime(2026, 12, 29, 9, 40, 0));
  EXPECT_EQ(services.calls, std::vector<std::string>{"schedule 3 after 460 min"});
  EXPECT_EQ(SaveMaster::statisticsData().timesCocoaGardenRewardsCollected(), 1);
  EXPECT_FALSE(establishments.IsCocoaGardenCollectable());
  SetNow(DateTime(2026, 12, 29, 10, 40, 0));
  EXPECT_TRUE(establishments.IsCocoaGardenCollectable());
}

TEST_F(EstablishmentDataTest, MerchantShipDays) {
  // The weekday number is the index, so ships come on Tuesday, Thursday and Saturday. The seven
  // days run into January and cross the year's end.
  const int ship[] = {0, 0, 1, 0, 1, 0, 1};  // Sunday ... Saturday
  for (int offset = 0; offset < 7; ++offset) {
    const DateTime day = DateTime(2026, 12, 27).AddDays(offset);  // a Sunday
    SetNow(day);
    SCOPED_TRACE(day.ToString());
    EXPECT_EQ(establishments.IsMerchantShipDay(), ship[static_cast<int>(day.dayOfWeek())] == 1);
  }
  SetNow(DateTime(2026, 12, 29, 9, 0, 0));
  // A refresh uses up the ship for that calendar day. Thursday 8:00 is 47 hours later and already
  // available, so no two full days have to pass.
  establishments.SetLastMerchantShipRefreshTime();
  SetNow(DateTime(2026, 12, 29, 22, 0, 0));
  EXPECT_FALSE(establishments.IsMerchantShipAvailable());
  SetNow(DateTime(2026, 12, 31, 8, 0, 0));
  EXPECT_TRUE(establishments.IsMerchantShipAvailable());
}

TEST_F(EstablishmentDataTest, LevelsStayWithinOneToTenAndRefreshesAboveZero) {
  establishments.UpgradeMine();
  EXPECT_EQ(SaveMaster::statisticsData().highestEstablishmentLevel(), 2);
  for (int i = 0; i < 20; ++i) {
    establishments.UpgradeMine();
  }
  EXPECT_EQ(establishments.mineLevel(), 10);

  MarketplaceData marketplace;
  marketplace.DecreaseRefreshesLeft();
  EXPECT_EQ(marketplace.freeRefreshesLeft(), 0);
  // Entry 0 belongs to level 1, which gives 1 refresh. Three upgrades lead to level 4, whose index
  // 3 lies past the end of the list.
  const int perLevel[] = {1, 2, 3};
  marketplace.SetFreeRefreshes(perLevel);
  EXPECT_EQ(marketplace.freeRefreshesLeft(), 1);
  marketplace.UpgradeLevel();
  marketplace.UpgradeLevel();
  marketplace.UpgradeLevel();
  marketplace.SetFreeRefreshes(perLevel);  // no entry for level 4: unchanged
  EXPECT_EQ(marketplace.freeRefreshesLeft(), 1);
  // A slot beyond the last gives null, while an existing slot without offers gives an empty list.
  // Callers have to tell the two apart.
  EXPECT_EQ(marketplace.GetPurchasableItemData(3), nullptr);
  const PurchasableItemData offer[] = {PurchasableItemData(ItemData("Wood", 50), ItemData("Gold", 20), 10, false)};
  // Index -1 is ignored and must not end up in a neighbouring slot.
  marketplace.SetPurchasableItemData(offer, -1);
  marketplace.SetPurchasableItemData(offer, 2);
  EXPECT_TRUE(marketplace.GetPurchasableItemData(0)->empty());
  EXPECT_EQ(marketplace.GetPurchasableItemData(2)->size(), 1u);

  // A damaged save with a level of 40 and negative refreshes loads within the bounds.
  MarketplaceData damaged;
  FieldList::Load(nlohmann::json::parse(R"({"_level":40,"_freeRefreshesLeft":-3})"), damaged, "MarketplaceData");
  EXPECT_EQ(damaged.level(), 10);
  EXPECT_EQ(damaged.freeRefreshesLeft(), 0);
}

TEST_F(EstablishmentDataTest, RoundTrips) {
  establishments.StartForestWorkersHiring(2);
  const ItemData loot[] = {ItemData("Wood", 3)};
  establishments.SetForestItemsFound(loot);
  const TradeOfferData offers[] = {TradeOfferData(ItemData("Jade", 1), ItemData("Gold", 100), true)};
  establishments.SetMerchantShipData(offers);
  const auto text = FieldList::Write<nlohmann::ordered_json>(establishments);
  EXPECT_EQ(text["_tradeOffers"][0].dump(),
            R"({"_shipItemData":{"_objectName":"Jade","_amount":1},"_playerItemData":{"_objectName":"Gold","_amount":100},"_completed":true})");
  EstablishmentData back;
  FieldList::Load(nlohmann::json::parse(text.dump()), back, "EstablishmentData");
  EXPECT_EQ(FieldList::Write<nlohmann::ordered_json>(back), text);

  MarketplaceData marketplace;
  EXPECT_EQ(FieldList::Write<nlohmann::ordered_json>(marketplace)["_lastRefreshTime"], "1900-01-01T00:00:00.0000000");
  EstablishmentData older;
  // A key absent from the text leaves the field at its fresh value, which is -1 here and not 0.
  FieldList::Load(nlohmann::json::parse(R"({"_mineLevel":3})"), older, "EstablishmentData");
  EXPECT_EQ(older.mineLevel(), 3);
  EXPECT_EQ(older.lastForestTimeFrameSelected(), -1);
}

}  // namespace
}  // namespace vestrel
