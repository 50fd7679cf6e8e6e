/*
 * Checks card piles that work directly on lists in a side's battle state instead of keeping their
 * own copy. Each test changes a pile through its stack object and then reads the result from the
 * stack, from the state's list, or through the side and computer rules that use the same list. The
 * last entry of a list is the top card. The piles must be bound to the side before a test uses
 * them.
 */
#include "game/combat/BoardFixture.h"

#include "game/battle/rules/ComputerMoves.h"
#include "game/battle/rules/SideRules.h"
#include "game/utilities/RandomSource.h"

namespace vestrel::test {
namespace {

class CardStackTest : public BoardTest {
protected:
  void SetUp() override {
    // The base setup goes first because the piles are created under the root it provides. Binding
    // then ties each stack to its list in the side.
    BoardTest::SetUp();
    deck = CardStack::Create(*root, "Deck", {});
    graveyard = CardStack::Create(*root, "Graveyard", {});
    deck->Bind(side.deck);
    graveyard->Bind(side.graveyard);
  }
  BattleState::Side side;
  CardStack* deck = nullptr;
  CardStack* graveyard = nullptr;
};

TEST_F(CardStackTest, APileKeepsItsRecordsStackedWithTheTopLast) {
  std::vector<CardData> cards;
  for (int i = 0; i < 20; ++i) cards.emplace_back(i % 2 == 0 ? "Warrior" : "Ghost", 1, -1);
  int changes = 0;
  // The listener holds a reference to a local counter, so it is removed again before the test
  // ends. Filling the pile with 20 cards must call it once, not once per card.
  deck->Changed.Add(this, [&changes] { ++changes; });
  deck->Create(cards);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(deck->counterText(), "20");
  ASSERT_EQ(deck->top(), deck->cards()[19].shared());
  EXPECT_EQ(deck->cards().data(), side.deck.data()) << "the pile is the state's list";
  EXPECT_TRUE(deck->IsTop(deck->cards()[19].get()));
  EXPECT_FALSE(deck->IsTop(deck->cards()[18].get()));
  // The place grows with the index: 19 x 5 = 95, 19 x 7.5 = 142.5 and 19 x 10 = 190.
  const engine::Vector3 top = deck->LocalPlace(19);
  EXPECT_FLOAT_EQ(top.x, 95.0f);
  EXPECT_FLOAT_EQ(top.y, 142.5f);
  EXPECT_FLOAT_EQ(top.z, 190.0f);
  deck->gameObject().transform().SetLocalPosition({1.0f, 2.0f, 0.0f});
  // The pile's own x of 1 is added to the local 95, and taking off the root's position leaves 96.
  EXPECT_FLOAT_EQ(deck->PlacePosition(19).x - root->transform().position().x, 96.0f) << "a place lies in the scene";
  EXPECT_EQ(deck->gameObject().childCount(), 0) << "a pile has no object per card";

  deck->RemoveCard(deck->top().get());
  EXPECT_EQ(deck->counterText(), "19");
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(deck->top(), deck->cards()[18].shared());
  deck->Changed.Remove(this);

  // This record has the same name and level as Warriors in the pile, so it shows that a card is
  // found by identity and not by equal content.
  CardBattleData stranger(CardData("Warrior", 1, -1));
  deck->RemoveCard(&stranger);
  EXPECT_EQ(deck->cardCount(), 19) << "a record not in the pile changes nothing";
  EXPECT_EQ(deck->GetCardBattleDataIndex(&stranger), -1);
}

TEST_F(CardStackTest, TutorialCardsReplaceTheTopAsLevelOneRecords) {
  deck->Create(std::vector<CardData>(20, CardData("Warrior", 3, -1)));
  // The first card given becomes the top at index 19 and the second goes below it at 18. Index 17
  // keeps its level 3 record.
  deck->ReplaceTopCards({&Card("Bat"), &Card("Lich")});
  EXPECT_EQ(deck->cards()[19]->objectName(), "Bat");
  EXPECT_EQ(deck->cards()[18]->objectName(), "Lich");
  EXPECT_EQ(deck->cards()[18]->level(), 1);
  EXPECT_EQ(deck->cards()[17]->objectName(), "Warrior");
  EXPECT_EQ(deck->cards()[17]->level(), 3);
}

TEST_F(CardStackTest, TheGraveyardTakesCardsBackAtFullHealth) {
  auto dead = Record("Ghost");
  // The damage is far above its health, so full health afterwards can only come from adding it to
  // the graveyard. The test keeps its own handle to see that.
  dead->TakeDamage(1000);
  graveyard->AddCard(Record("Warrior"));
  graveyard->AddCard(dead);
  EXPECT_EQ(dead->currentHealth(), dead->maxHealth());
  EXPECT_TRUE(graveyard->IsTop(dead.get()));

  graveyard->AddCard(Record("Fireball"));
  graveyard->AddCard(Record("Lich"));
  // What a summon may bring back is read off the pile's list in the state.
  EXPECT_EQ(SideRules::SummonCandidates(side, false).size(), 3u);
  const auto undead = SideRules::SummonCandidates(side, true);
  ASSERT_EQ(undead.size(), 1u) << "a creature without passive is not undead";
  EXPECT_EQ(undead[0]->objectName(), "Lich");
  RandomSource seeded(7);
  // The result is an index into the whole graveyard, not into the candidates: Lich is candidate 0
  // but lies at 3. It is checked for being negative before the cast, because -1 means nothing to
  // pick.
  const int picked = ComputerMoves::SummonPick(side, undead, seeded);
  ASSERT_GE(picked, 0);
  EXPECT_EQ(side.graveyard[static_cast<std::size_t>(picked)]->objectName(), "Lich");
  EXPECT_TRUE(graveyard->Contains(dead.get()));
  EXPECT_FALSE(graveyard->IsTop(dead.get()));

  graveyard->MoveToTop(dead);
  EXPECT_EQ(graveyard->cards().back().get(), dead.get()) << "the record itself moves";
  // The test's own handle keeps the record alive after the pile drops it, so it can still be
  // looked up and not found.
  graveyard->Clear();
  EXPECT_EQ(graveyard->counterText(), "0");
  EXPECT_EQ(graveyard->top(), nullptr);
  EXPECT_FALSE(graveyard->Contains(dead.get()));
  EXPECT_EQ(ComputerMoves::SummonPick(side, SideRules::SummonCandidates(side, false), seeded), -1);
}

}  // namespace
}  // namespace vestrel::test
