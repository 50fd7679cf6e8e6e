/*
 * Checks the daily card sale: which card each of the four slots offers from day to day, what it
 * costs, when a purchase is refused, and how the sale screen shows it. Time comes from an
 * in-memory clock that the tests move by hand; a new day takes effect through
 * RefreshSaleIfNextDay. Slots 0 and 1 hold the legendary cards and slots 2 and 3 the rare ones,
 * with slot 2 free once a day. Purchases go through the profile's inventory and card progress, so
 * the tests read the results there.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "game/card_sale/CardSale.h"
#include "game/card_sale/CardSaleDisplayer.h"
#include "game/card_sale/PurchaseableCardBox.h"
#include "game/ui/general/PurchaseButton.h"
#include "game/ui/general/ScreenCanvas.h"
#include "support/EngineHarness.h"
#include "game/cards/CardSO.h"
#include "game/general/SOLibrary.h"
#include "game/items/ItemSO.h"
#include "game/saving/data/CardProgressData.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/support/ProfileFixture.h"
#include "game/utilities/MemoryTrustedTimeStore.h"
#include "game/utilities/TimeSystem.h"

namespace vestrel {
namespace {

class CardSaleTest : public test::ProfileTest {
protected:
  // The profile comes first, and the clock is installed after the statics are reset, so the reset
  // cannot undo it.
  void SetUp() override {
    test::ProfileTest::SetUp();
    TimeSystem::ResetStatics();
    TimeSystem::SetTrustedTimeStore(&clock);
  }
  void NextDay() { clock.SetLastSavedDateTime(clock.lastSavedDateTime().AddDays(1)); }
  static std::array<std::string, CardSale::SLOTS> Names() {
    std::array<std::string, CardSale::SLOTS> names;
    const auto slots = CardSale::GetSlots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
      // A slot without a card shows as a dash, which keeps the comparison readable and avoids a
      // null access.
      names[i] = slots[i].card != nullptr ? slots[i].card->objectName() : "-";
    }
    return names;
  }
  int Jade() { return SaveMaster::inventory().GetItemAmount(*SOLibrary::jade()); }

  // TimeSystem is handed a pointer to this object, so it is a fixture member and lives as long as
  // the test body.
  MemoryTrustedTimeStore clock{DateTime(2026, 6, 1, 10, 0)};
};

TEST_F(CardSaleTest, EachSlotStepsToTheNextCardOfItsKindInLibraryOrder) {
  using Names4 = std::array<std::string, 4>;
  // Legendary creatures: Lich, SunSerpent; rare creatures: Mage, Slayer, StoneGolem; legendary
  // spell JadeBlessing, rare spells Fireball, LuckyDraw; legendary counter ExecutionersMark, rare
  // counters MirrorVeil, Snare. A new profile starts with a spell day.
  const Names4 days[] = {
      {"Lich", "JadeBlessing", "Mage", "Fireball"},
      {"SunSerpent", "ExecutionersMark", "Slayer", "MirrorVeil"},
      {"Lich", "JadeBlessing", "StoneGolem", "LuckyDraw"},
      {"SunSerpent", "ExecutionersMark", "Mage", "Snare"},
      {"Lich", "JadeBlessing", "Slayer", "Fireball"},
  };
  // Slots 1 and 3 alternate between spells and counters, and each kind keeps its own place:
  // Fireball, MirrorVeil, LuckyDraw, Snare, then Fireball again. The three rare creatures in slot
  // 2 come round on day 4.
  for (std::size_t day = 0; day < std::size(days); ++day) {
    SCOPED_TRACE(day + 1);
    // The first day is the profile's starting offer, so a refresh is expected to report a change
    // from the second day on.
    if (day > 0) {
      EXPECT_TRUE(CardSale::RefreshSaleIfNextDay());
    }
    EXPECT_EQ(Names(), days[day]);
    // A second visit the same day changes nothing.
    EXPECT_FALSE(CardSale::RefreshSaleIfNextDay());
    EXPECT_EQ(Names(), days[day]);
    NextDay();
  }
}

TEST_F(CardSaleTest, PricesAndPurchases) {
  EXPECT_EQ(CardSale::PriceAfterDiscount(100, 50), 50);
  // Half of 25 is 12.5, and the price drops to the whole 12.
  EXPECT_EQ(CardSale::PriceAfterDiscount(25, 50), 12);
  EXPECT_EQ(CardSale::PriceAfterDiscount(50, 100), 0);
  EXPECT_EQ(CardSale::PriceAfterDiscount(99, 0), 99);

  const auto slots = CardSale::GetSlots();
  EXPECT_EQ(slots[0].price, 50);  // legendary 100 at 50 %
  EXPECT_EQ(slots[1].price, 50);
  EXPECT_TRUE(slots[2].free());
  EXPECT_EQ(slots[2].price, 0);
  EXPECT_EQ(slots[3].price, 25);  // rare 50 at 50 %

  int freeCardEvents = 0;
  player().FreeRareCardPurchasedUpdated.Add([&] { ++freeCardEvents; });
  // Read before the purchase, because a locked card is unlocked by its copy while an owned one
  // gains a copy.
  const int mageLevel = Progress("Mage").level();
  const int mageCopies = Progress("Mage").copiesOwned();
  ASSERT_TRUE(CardSale::Buy(2));
  if (mageLevel == 0) {
    EXPECT_EQ(Progress("Mage").level(), 1);  // the copy unlocked it
  } else {
    EXPECT_EQ(Progress("Mage").copiesOwned(), mageCopies + 1);
  }
  EXPECT_TRUE(player().freeRareCardPurchased());
  EXPECT_EQ(freeCardEvents, 1);
  EXPECT_FALSE(CardSale::Buy(2));  // once a day

  // Short of jade: refused, nothing taken.
  const int jade = Jade();
  // A profile that already holds 50 jade cannot show the refusal, so this part is skipped for it.
  // With 20 jade the top-up gives 50 and leaves 0 after the purchase; with 80 it leaves 30.
  if (jade < 50) {
    EXPECT_FALSE(CardSale::Buy(0));
    SaveMaster::inventory().AddItem(ItemData("Jade", 50 - jade));
  }
  ASSERT_TRUE(CardSale::Buy(0));
  EXPECT_EQ(Jade(), std::max(jade, 50) - 50);
  EXPECT_TRUE(CardSale::GetSlots()[0].purchased);
  EXPECT_FALSE(CardSale::GetSlots()[1].purchased);

  // The next day every slot is open again.
  NextDay();
  ASSERT_TRUE(CardSale::RefreshSaleIfNextDay());
  for (const auto& slot : CardSale::GetSlots()) {
    EXPECT_FALSE(slot.purchased) << slot.index;
  }
  EXPECT_FALSE(player().freeRareCardPurchased());
}

TEST_F(CardSaleTest, ACardAtItsMaximumCopiesCannotBeBought) {
  const auto slot = CardSale::GetSlots()[2];
  ASSERT_NE(slot.card, nullptr);
  CardProgressData& progress = Progress(slot.card->objectName());
  // The bound of 200 ends the loop even if the maximum is not reached, and the assertion after it
  // then reports that.
  for (int i = 0; i < 200 && !progress.IsAtMaxCopies(); ++i) {
    progress.AddCopiesOwned(1);
  }
  ASSERT_TRUE(progress.IsAtMaxCopies());
  EXPECT_TRUE(CardSale::GetSlots()[2].atMaxCopies);
  EXPECT_FALSE(CardSale::GetSlots()[2].buyable());
  EXPECT_FALSE(CardSale::Buy(2));
  EXPECT_FALSE(player().freeRareCardPurchased());
}

TEST_F(CardSaleTest, AStoredNameTheLibraryLostStartsItsSlotAgain) {
  CardSale::GetSlots();
  // Without a stored name the search starts at the first rare creature again, which is Mage; with
  // the name kept, the second day would offer Slayer.
  player().SetLastRareCreatureName(nullptr);  // as if the stored card was removed from the library
  NextDay();
  CardSale::RefreshSaleIfNextDay();
  EXPECT_EQ(Names()[2], "Mage");
}

TEST_F(CardSaleTest, TheSaleScreenSellsTheFreeCardOnceAndShowsItSoldOut) {
  test::EngineHarness h;
  engine::GameObject* root = MakeScreenCanvas(h.scene(), "Canvas", {1080.0f, 1920.0f});
  CardSaleDisplayer* sale = CardSaleDisplayer::Build(root);
  sale->gameObject().SetActive(true);
  h.Frame();
  ASSERT_EQ(sale->boxes().size(), 4u);
  PurchaseableCardBox* free = sale->boxes()[2].get();
  EXPECT_EQ(free->index(), 2);
  EXPECT_FALSE(free->soldOutShown());
  EXPECT_EQ(free->purchaseButton()->price(), 0);
  EXPECT_EQ(sale->boxes()[0]->purchaseButton()->price(), 50);
  ASSERT_EQ(free->purchaseButton()->PurchaseClicked(), PurchaseButton::PurchaseResult::Purchased);
  EXPECT_TRUE(free->soldOutShown());
  EXPECT_TRUE(player().freeRareCardPurchased());
  // The second click must be refused for being sold out, since a price of 0 cannot stop it.
  EXPECT_NE(free->purchaseButton()->PurchaseClicked(), PurchaseButton::PurchaseResult::Purchased);
  // Opening the shop again the same day shows the same state.
  sale->gameObject().SetActive(false);
  // Hiding and showing the screen again has to rebuild the sold-out mark from the profile.
  sale->gameObject().SetActive(true);
  EXPECT_TRUE(sale->boxes()[2]->soldOutShown());
}

}  // namespace
}  // namespace vestrel
