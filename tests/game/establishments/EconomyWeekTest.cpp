/*
 * Plays the establishments, marketplace, card packs and card upgrades against one save and audits
 * the result in two ways. The first test inspects the saves written during a purchase, so that
 * none holds a payment without its goods. The second keeps its own ledger beside the inventory
 * through a scripted week and compares the two after each phase. Saving is synchronous here:
 * inventory changes and save requests both lead to SaveAtOnce, which records what reached the
 * disk.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "game/cardprogress/CardEditorRules.h"
#include "game/cardprogress/CardPack.h"
#include "game/cards/CardSO.h"
#include "game/establishments/BuildingUpgrade.h"
#include "game/establishments/CocoaGardenGrowth.h"
#include "game/establishments/EstablishmentsFixture.h"
#include "game/establishments/MarketplaceStock.h"
#include "game/establishments/WorkersProduction.h"
#include "game/general/EstablishmentSettingsSO.h"
#include "game/saving/data/EstablishmentData.h"
#include "game/saving/data/MarketplaceData.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveObject.h"
#include "game/saving/data/SaveRequester.h"
#include "platform/storage/LocalSaveStore.h"

namespace vestrel {
namespace {

using Ledger = std::map<std::string, long long>;

// Adds up by object name, so an item spread over several stacks ends as one total.
Ledger Holdings() {
  Ledger held;
  for (const ItemData& stack : SaveMaster::inventory().GetAllItems()) held[stack.objectName()] += stack.amount();
  return held;
}

// A name not yet in the ledger starts at 0 through operator[]. Widening the amount before applying
// the sign keeps the arithmetic in long long.
void Book(Ledger& ledger, const std::vector<ItemData>& stacks, int sign) {
  for (const ItemData& stack : stacks) ledger[stack.objectName()] += sign * static_cast<long long>(stack.amount());
}

// Every save written at once, as the autosave does when no frame loop runs it; each save that
// reached the disk is kept.
class SaveAtOnce : public SaveRequester {
public:
  void RequestLocalSave() override { Save(); }
  void RequestFullSave() override { Save(); }
  // Reads the text back from the store instead of trusting memory, so the kept copies are what a
  // restart would load. A failed save records nothing. Text equal to the last kept one is skipped,
  // except when a test has just cleared the list: then the first save is kept even if nothing
  // changed.
  void Save() {
    if (!SaveMaster::SaveData()) return;
    const auto text = SaveMaster::localSaveStore().Load("VestrelSave");
    if (text && (stored.empty() || *text != last)) {
      last = *text;
      stored.push_back(SaveMaster::ParseSaveObject(*text));
    }
  }
  // Survives a test's clearing of the kept saves, which is why the comparison above also asks
  // whether that list is empty.
  std::string last;
  std::vector<std::unique_ptr<SaveObject>> stored;
};

class EconomyWeekTest : public test::EstablishmentsTest {
protected:
  // The requester and the subscription go in after the base has reset and loaded SaveMaster.
  // Saving on ItemsUpdated catches the state between two inventory changes, which a save at the
  // end of a purchase would hide.
  void SetUp() override {
    EstablishmentsTest::SetUp();
    SaveMaster::SetSaveRequester(&saves);
    SaveMaster::inventory().ItemsUpdated.Add(this, [this] { saves.Save(); });
  }
  // Both hooks point at members of this fixture, so they are removed before the base tears down
  // and before those members are destroyed.
  void TearDown() override {
    SaveMaster::inventory().ItemsUpdated.Remove(this);
    SaveMaster::SetSaveRequester(nullptr);
    EstablishmentsTest::TearDown();
  }
  SaveAtOnce saves;
};

TEST_F(EconomyWeekTest, NoSaveEverShowsAPricePaidWithoutTheGoods) {
  ASSERT_TRUE(MarketplaceStock::RefreshItemsIfNextDay());
  // A copy, so the price and goods stay as offered after the purchase marks the stored offer.
  const PurchasableItemData offer = (*SaveMaster::marketplaceData().GetPurchasableItemData(0))[1];
  Give("Gold", offer.costItemData().amount());
  const std::string sold = offer.itemSoldData().objectName();
  const int gold = Owned("Gold");
  const int item = Owned(sold);
  // Drops the saves made by the redraw and by Give, leaving those from the purchase.
  saves.stored.clear();
  ASSERT_EQ(MarketplaceStock::Purchase(0, 1), MarketplaceStock::PurchaseRefusal::None);
  ASSERT_FALSE(saves.stored.empty()) << "the purchase was saved";
  // A save from before the purchase has neither half and one from after it has both; a mismatch
  // means the save fell in between. The goods count as granted only with the purchased mark set,
  // since without it the offer could be bought again after a reload.
  for (const auto& save : saves.stored) {
    const bool paid = save->inventory.GetItemAmount(Item("Gold")) == gold - offer.costItemData().amount();
    const bool granted = save->inventory.GetItemAmount(Item(sold)) == item + offer.itemSoldData().amount() &&
                         (*save->marketplaceData.GetPurchasableItemData(0))[1].purchased();
    EXPECT_EQ(paid, granted) << "a save holds one half of the purchase";
  }

  // A pack: the jade and every card of it, or neither.
  Give("Jade", CardPack::Price());
  const int jade = Owned("Jade");
  saves.stored.clear();
  const CardPackOpening opening = CardPack::Buy();
  ASSERT_EQ(opening.cards.size(), 10u);
  // The fresh save has opened no pack, so a count of 1 stands for this purchase and has to appear
  // together with the lower jade.
  for (const auto& save : saves.stored) {
    const bool paid = save->inventory.GetItemAmount(Item("Jade")) == jade - CardPack::Price();
    EXPECT_EQ(paid, save->statisticsData.cardPacksOpened() == 1) << "a save holds one half of the pack";
  }
  // And the disk holds the finished purchase.
  const auto stored = SaveMaster::ParseSaveObject(*SaveMaster::localSaveStore().Load("VestrelSave"));
  EXPECT_EQ(stored->inventory.GetItemAmount(Item("Jade")), jade - CardPack::Price());
  EXPECT_EQ(stored->statisticsData.cardPacksOpened(), 1);
}

// A week of play on the jumping clock: the sum of what was granted minus what was paid is the
// change of every item, and no amount is ever negative.
TEST_F(EconomyWeekTest, AScriptedWeekAddsUp) {
  Ledger expected = Holdings();
  const auto check = [&](const char* where) {
    Ledger held = Holdings();
    for (const auto& [name, amount] : held) EXPECT_GE(amount, 0) << name << " after " << where;
    // Looking up held[name] adds a 0 for an item that is used up, so a ledger entry of 0 matches
    // an absent stack. The loop after it covers the opposite case, an item the ledger has never
    // seen.
    for (const auto& [name, amount] : expected) {
      EXPECT_EQ(held[name], amount) << name << " after " << where;
    }
    for (const auto& [name, amount] : held) {
      if (!expected.count(name)) {
        EXPECT_EQ(amount, 0) << name << " appeared from nowhere after " << where;
      }
    }
  };
  // Harvests are parked as unclaimed rewards and claimed at once, as the rewards popup does.
  const auto claim = [&](const std::vector<ItemData>& loot) {
    SaveMaster::inventory().SetUnclaimedRewards(loot);
    SaveMaster::inventory().ClaimSavedRewards();
    Book(expected, loot, +1);
  };
  const auto* settings = SOLibrary::establishmentSettings();
  WorkersProduction forest(WorkersSite::Forest), mine(WorkersSite::Mine);
  CocoaGardenGrowth garden;
  SaveMaster::establishmentData().SetLastCocoaGardenCollectionTime(0, {});
  int packs = 0, upgrades = 0, offersBought = 0, hires = 0;

  // 57 steps of 3 hours, from hour 0 to hour 168. Steps 0, 8, 16 and so on to 56 fall at the
  // starting hour of a new day, so the gift comes eight times.
  for (int step = 0; step <= 7 * 8; ++step) {
    At(step * 3);
    const int day = step / 8;
    if (step % 8 == 0) {
      // The day's login gift.
      const std::vector<ItemData> gift{ItemData("Jade", 40), ItemData("CocoaBeans", 30)};
      SaveMaster::inventory().AddItems(gift);
      Book(expected, gift, +1);
      MarketplaceStock::RefreshItemsIfNextDay();
    }
    if (garden.Refresh().collectable) claim(garden.Collect());
    for (WorkersProduction* work : {&forest, &mine}) {
      if (work->Refresh().collectable) claim(work->Collect());
      // A site is hired again only when idle, which a collection just above may have brought
      // about. The time frame alternates by day, so two of them get used.
      if (work->hoursHired() == 0) {
        work->SelectTimeFrame(day % 2 == 0 ? 1 : 0);
        // Read before hiring and booked only if Hire succeeds; too few beans leave the ledger as
        // it was.
        const int price = work->HirePrice();
        if (work->Hire()) {
          ++hires;
          expected["CocoaBeans"] -= price;
        }
      }
    }
    check("hiring and collecting");
    for (const Building building : {Building::Forest, Building::Mine, Building::CocoaGarden, Building::Marketplace}) {
      // Must be read before the upgrade: afterwards the level is one higher and CostFrom would
      // give the next price. From level 1 the ledger loses 50 gold, 10 wood and 10 stone.
      const auto cost = BuildingUpgrade::CostFrom(BuildingUpgrade::Level(building));
      if (BuildingUpgrade::Upgrade(building) == BuildingUpgrade::Refusal::None) {
        ++upgrades;
        expected["Gold"] -= cost.gold;
        expected[settings->wood()->objectName()] -= cost.wood;
        expected[settings->stone()->objectName()] -= cost.stone;
      }
    }
    check("upgrades");
    for (int tab = 0; tab < MarketplaceStock::TAB_COUNT; ++tab) {
      // Copied before buying, so the booking below uses the offer as it stood. Locked, sold and
      // unaffordable slots are simply refused and book nothing.
      const auto offers = *SaveMaster::marketplaceData().GetPurchasableItemData(tab);
      for (int slot = 0; slot < static_cast<int>(offers.size()); ++slot) {
        if (MarketplaceStock::Purchase(tab, slot) == MarketplaceStock::PurchaseRefusal::None) {
          ++offersBought;
          Book(expected, {offers[static_cast<std::size_t>(slot)].costItemData()}, -1);
          Book(expected, {offers[static_cast<std::size_t>(slot)].itemSoldData()}, +1);
        }
      }
    }
    check("marketplace");
    if (Owned("Jade") >= CardPack::Price()) {
      expected["Jade"] -= CardPack::Price();
      const CardPackOpening opening = CardPack::Buy();
      ASSERT_EQ(opening.cards.size(), 10u);
      // Besides the jade, the souls are the only part of a pack booked in the ledger; the ten
      // cards are just counted.
      Book(expected, opening.souls, +1);
      ++packs;
    }
    for (const CardSO* card : SOLibrary::GetAllPlayableCardSOs()) {
      CardProgressData* progress = SaveMaster::playerData().GetCardProgressData(card->objectName());
      // Evaluated before the upgrade, so goldNeeded is the price of the step being taken and not
      // of the following one.
      const auto state = CardEditorRules::Evaluate(*progress);
      if (state.canUpgrade && CardEditorRules::UpgradeCard(*progress) == CardEditorRules::Refusal::None) {
        expected["Gold"] -= state.goldNeeded;
      }
    }
    check("packs and card upgrades");
  }
  // Lower bounds that stop the ledger checks from passing on a week in which nothing was bought or
  // hired.
  EXPECT_GE(hires, 14);
  EXPECT_GE(packs, 2);
  EXPECT_GT(upgrades, 0);
  EXPECT_GT(offersBought, 0);
  std::erase_if(expected, [](const auto& entry) { return entry.second == 0; });
  // Writes the counts into the GoogleTest report; they decide nothing.
  RecordProperty("hires", hires);
  RecordProperty("packs", packs);
  RecordProperty("upgrades", upgrades);
  RecordProperty("offers", offersBought);
}

}  // namespace
}  // namespace vestrel
