/*
 * Checks card packs from purchase to reveal: which rarities a pack holds, how surplus copies turn
 * into souls, how the results are split into pages, and how the reveal pile moves through the
 * cards. Packs are carried in a CardPackOpening, whose souls list runs parallel to its cards; a
 * valid soul at an index means that card became a soul instead of a copy. RevealPile is driven the
 * way a screen drives it: Tap starts a step, and the matching finish call must follow before the
 * next tap counts.
 */
#include <gtest/gtest.h>

#include "game/cardprogress/CardPack.h"
#include "game/cardprogress/CardsPurchasedResults.h"
#include "game/cardprogress/RevealPile.h"
#include "game/cards/CardSO.h"
#include "game/establishments/EstablishmentsFixture.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/StatisticsData.h"

namespace vestrel {
namespace {

class CardPackTest : public test::EstablishmentsTest {
protected:
  // Dereferences the lookup directly, so the name has to be a card the player's data knows.
  static CardProgressData& Progress(const std::string& name) { return *SaveMaster::playerData().GetCardProgressData(name); }
  // A card holding every copy it can use.
  static void FillUp(const std::string& name) {
    CardProgressData& progress = Progress(name);
    progress = CardProgressData(name, 5, 100, -1, {});
    ASSERT_TRUE(progress.IsAtMaxCopies());
  }
  static const CardSO* Card(const std::string& name) { return SOLibrary::GetCardSO(name); }
};

TEST_F(CardPackTest, APackGivesSixCommonsThreeRaresAndALegendaryInThatOrder) {
  Empty("Jade");
  EXPECT_TRUE(CardPack::Buy().cards.empty()) << "no jade, no pack";
  Give("Jade", CardPack::Price());
  const CardPackOpening opening = CardPack::Buy();
  ASSERT_EQ(opening.cards.size(), 10u);
  ASSERT_EQ(opening.souls.size(), 10u);
  for (std::size_t i = 0; i < opening.cards.size(); ++i) {
    const Rarity expected = i < 6 ? Rarity::Common : (i < 9 ? Rarity::Rare : Rarity::Legendary);
    EXPECT_EQ(opening.cards[i]->rarity(), expected) << "card " << i;
    EXPECT_TRUE(SOLibrary::IsPlayable(opening.cards[i]));
  }
  EXPECT_EQ(Owned("Jade"), 0);
  // The refused purchase at the start is not counted, so the number is 1.
  EXPECT_EQ(SaveMaster::statisticsData().cardPacksOpened(), 1);
}

TEST_F(CardPackTest, CopiesBeyondTheMaximumBecomeSoulsAtOnce) {
  FillUp("Warrior");
  // One more copy of Sapling can be used: it is one short of every copy its remaining levels need.
  int need = 0;
  // Sums the copies for the levels from 4 up to the card's top; with a top level of 5 that is the
  // cost of level 4 alone.
  for (int level = 4; level < Card("Sapling")->maxLevel(); ++level) need += GlobalSettingsSO::CopiesNeededToLevelUp(level);
  Progress("Sapling") = CardProgressData("Sapling", 4, need - 1, -1, {});
  // The order matters, since cards are added one after the other: the first Sapling takes the last
  // free place and the second finds none.
  const std::vector<const CardSO*> cards{Card("Warrior"), Card("Sapling"), Card("Sapling"), Card("Lich")};
  const int commonSouls = Owned("CommonSoul");
  const CardPackOpening opening = CardPack::AddCards(cards);
  EXPECT_EQ(opening.souls[0], ItemData("CommonSoul", 1));
  EXPECT_FALSE(opening.souls[1].isValid()) << "the first Sapling is a copy";
  EXPECT_EQ(opening.souls[2], ItemData("CommonSoul", 1)) << "the second finds it full";
  EXPECT_FALSE(opening.souls[3].isValid());
  EXPECT_EQ(Owned("CommonSoul"), commonSouls + 2);
  EXPECT_EQ(Progress("Sapling").copiesOwned(), need);
  EXPECT_GE(Progress("Lich").level(), 1) << "a locked card is unlocked by its copy";

  CardsPurchasedResults results;
  results.SetUI(opening);
  ASSERT_EQ(results.tiles().size(), 4u);
  EXPECT_EQ(results.tiles()[0].card, Card("Warrior"));
  EXPECT_TRUE(results.tiles()[0].soul.isValid());
  EXPECT_EQ(results.tiles()[1].card, Card("Sapling"));
  // The two Saplings stay separate tiles, because one became a copy and the other a soul.
  EXPECT_EQ(results.tiles()[1].amount, 1);
  EXPECT_FALSE(results.tiles()[1].soul.isValid());
  EXPECT_EQ(results.tiles()[2].card, Card("Sapling"));
  EXPECT_EQ(results.tiles()[2].soul, ItemData("CommonSoul", 1));
  EXPECT_FALSE(results.showsPaging());
}

TEST_F(CardPackTest, TheTutorialPackGivesOnlyTheTutorialCardAndStillCounts) {
  const CardSO* tutorial = CardPack::TutorialCard();
  ASSERT_NE(tutorial, nullptr);
  const CardPackOpening opening = CardPack::Open(tutorial);
  ASSERT_EQ(opening.cards.size(), 1u);
  EXPECT_EQ(opening.cards[0], tutorial);
  EXPECT_EQ(SaveMaster::statisticsData().cardPacksOpened(), 1);
}

TEST_F(CardPackTest, ResultsPageAtSixteenTilesAndBeyond) {
  const auto playable = SOLibrary::GetAllPlayableCardSOs();
  // The second pass copies 17 entries from this list, so a shorter one would be read past its end.
  ASSERT_GE(playable.size(), 17u);
  for (const std::size_t count : {16u, 17u}) {
    CardPackOpening opening;
    opening.cards.assign(playable.begin(), playable.begin() + static_cast<std::ptrdiff_t>(count));
    opening.souls.resize(count);
    CardsPurchasedResults results;
    results.SetUI(opening);
    EXPECT_EQ(results.tiles().size(), count);
    EXPECT_EQ(results.showsPaging(), count > 16);
    EXPECT_EQ(results.nextInteractable(), count > 16);
    EXPECT_FALSE(results.previousInteractable());
    EXPECT_EQ(results.PageTiles().size(), 16u);
    results.NextPage();
    // With 17 tiles the second page holds the one left over. With 16 there is no second page, so
    // NextPage stays on the full first one.
    EXPECT_EQ(results.PageTiles().size(), count - 16 == 0 ? 16u : count - 16);
  }
}

// Taps through a whole reveal as the screen would, checking every view index the pile hands out.
TEST_F(CardPackTest, ARevealLongerThanThePileGoesInBatchesAndNeverPastTheViews) {
  const auto playable = SOLibrary::GetAllPlayableCardSOs();
  CardPackOpening opening;
  for (int i = 0; i < 23; ++i) opening.cards.push_back(playable[static_cast<std::size_t>(i) % playable.size()]);
  opening.souls.resize(opening.cards.size());
  // The one soul in the opening, which is why exactly one dissolve is expected at the end.
  opening.souls[5] = ItemData("RareSoul", 1);
  RevealPile pile(10);
  pile.Start(opening);
  EXPECT_TRUE(pile.showsButtons());
  int batches = 1, dissolves = 0, turned = 0;
  // A card takes one turn and one leave, so 23 cards need about 46 rounds; the limit of 200 merely
  // stops a pile that no longer advances.
  for (int guard = 0; guard < 200 && !pile.resultShown(); ++guard) {
    // Read before the tap, so that the view checked below belongs to the card this step acts on.
    const int current = pile.cardsShownIndex();
    const RevealPile::Step step = pile.Tap();
    ASSERT_NE(step, RevealPile::Step::Ignored);
    EXPECT_EQ(pile.Tap(), RevealPile::Step::Ignored) << "a tap during a step is ignored";
    const int view = pile.ViewOf(current);
    ASSERT_GE(view, 0);
    ASSERT_LT(view, pile.viewCount());
    if (step == RevealPile::Step::TurnOver) {
      ++turned;
      // True means the card turns into a soul, and the pile stays busy until DissolveFinished is
      // called.
      if (pile.TurnFinished()) {
        ++dissolves;
        EXPECT_TRUE(pile.animationBusy());
        pile.DissolveFinished();
      }
    } else {
      ASSERT_EQ(step, RevealPile::Step::Leave);
      pile.BusyReleased();
      if (pile.LeaveFinished() == RevealPile::AfterLeave::NextBatch) {
        ++batches;
        EXPECT_EQ(pile.batchStart(), pile.cardsShownIndex());
      }
    }
  }
  EXPECT_TRUE(pile.resultShown());
  EXPECT_EQ(turned, 23);
  EXPECT_EQ(dissolves, 1);
  // Ten views hold 23 cards in batches of 10, 10 and 3.
  EXPECT_EQ(batches, 3);
  EXPECT_EQ(pile.Tap(), RevealPile::Step::CloseResults);
}

TEST_F(CardPackTest, ASingleCardRevealHasNoButtonsAndSkipEndsAtOnce) {
  CardPackOpening one;
  one.cards.push_back(Card("Warrior"));
  RevealPile pile(10);
  // The souls list is left empty here, and the pile treats the card as having no soul.
  pile.Start(one);
  EXPECT_FALSE(pile.showsButtons());
  ASSERT_EQ(pile.Tap(), RevealPile::Step::TurnOver);
  EXPECT_FALSE(pile.TurnFinished());
  ASSERT_EQ(pile.Tap(), RevealPile::Step::Leave);
  EXPECT_EQ(pile.LeaveFinished(), RevealPile::AfterLeave::Finished);

  CardPackOpening many;
  many.cards.assign(5, Card("Warrior"));
  // The same pile is used again, so Start has to clear the finished state of the first reveal.
  pile.Start(many);
  EXPECT_TRUE(pile.ToggleAutoMode());
  // Ends the reveal without a single tap and switches the automatic mode off as well.
  pile.Finish();
  EXPECT_TRUE(pile.resultShown());
  EXPECT_FALSE(pile.autoMode());
}

}  // namespace
}  // namespace vestrel
