#include "game/combat/BoardFixture.h"

namespace vestrel::test {
namespace {

class CardStackTest : public BoardTest {
protected:
  void SetUp() override {
    BoardTest::SetUp();
    deck = CardStack::Create(*root, "Deck", 20, {});
    graveyard = CardStack::Create(*root, "Graveyard", 20, {});
  }
  CardStack* deck = nullptr;
  CardStack* graveyard = nullptr;
};

TEST_F(CardStackTest, APileShowsItsRecordsStackedWithTheTopLast) {
  std::vector<CardData> cards;
  for (int i = 0; i < 20; ++i) cards.emplace_back(i % 2 == 0 ? "Warrior" : "Ghost", 1, -1);
  deck->Create(cards);
  EXPECT_EQ(deck->counterText(), "20");
  ASSERT_EQ(deck->topCard(), deck->vestrelCards()[19]);
  const engine::Vector3 top = deck->vestrelCards()[19]->gameObject().transform().localPosition();
  EXPECT_FLOAT_EQ(top.x, 95.0f);
  EXPECT_FLOAT_EQ(top.y, 142.5f);
  EXPECT_FLOAT_EQ(top.z, 190.0f);
  EXPECT_EQ(deck->nextFreeCard(), nullptr) << "a full set of views has no free one";

  deck->RemoveCard(deck->topCard()->cardBattleData());
  EXPECT_EQ(deck->counterText(), "19");
  EXPECT_FALSE(deck->vestrelCards()[19]->gameObject().activeSelf());
  EXPECT_EQ(deck->nextFreeCard(), deck->vestrelCards()[19]);

  CardBattleData stranger(CardData("Warrior", 1, -1));
  deck->RemoveCard(&stranger);
  EXPECT_EQ(deck->cardCount(), 19) << "a record not in the pile changes nothing";
  EXPECT_EQ(deck->GetCardBattleDataIndex(&stranger), -1);
}

TEST_F(CardStackTest, TutorialCardsReplaceTheTopAsLevelOneRecords) {
  deck->Create(std::vector<CardData>(20, CardData("Warrior", 3, -1)));
  deck->ReplaceTopCards({&Card("Bat"), &Card("Lich")});
  EXPECT_EQ(deck->cards()[19]->objectName(), "Bat");
  EXPECT_EQ(deck->cards()[18]->objectName(), "Lich");
  EXPECT_EQ(deck->cards()[18]->level(), 1);
  EXPECT_EQ(deck->cards()[17]->objectName(), "Warrior");
  EXPECT_EQ(deck->cards()[17]->level(), 3);
}

TEST_F(CardStackTest, TheGraveyardTakesCardsBackAtFullHealthAndShowsItsTopFaceUp) {
  graveyard->SetDefaultDisplayMode(CardDisplayMode::BacksideOnly);
  graveyard->SetTopCardVisible(true);
  auto dead = Record("Ghost");
  dead->TakeDamage(1000);
  graveyard->AddCard(Record("Warrior"));
  graveyard->AddCard(dead);
  EXPECT_EQ(dead->currentHealth(), dead->maxHealth());
  EXPECT_EQ(graveyard->vestrelCards()[1]->displayMode(), CardDisplayMode::Normal);
  EXPECT_EQ(graveyard->vestrelCards()[0]->displayMode(), CardDisplayMode::BacksideOnly);

  graveyard->AddCard(Record("Fireball"));
  graveyard->AddCard(Record("Lich"));
  EXPECT_EQ(graveyard->GetAllCreatures().size(), 3u);
  ASSERT_EQ(graveyard->GetUndeadCreatures().size(), 1u) << "a creature without passive is not undead";
  EXPECT_EQ(graveyard->GetUndeadCreatures()[0]->objectName(), "Lich");
  RandomSource seeded(7);
  EXPECT_EQ(graveyard->GetRandomUndeadCreature(seeded)->objectName(), "Lich");
  EXPECT_EQ(graveyard->GetSummonedCreatureCard(dead.get()), graveyard->vestrelCards()[1]);

  graveyard->MoveToTop(dead);
  EXPECT_EQ(graveyard->cards().back(), dead);
  graveyard->Clear();
  EXPECT_EQ(graveyard->counterText(), "0");
  EXPECT_EQ(graveyard->topCard(), nullptr);
  EXPECT_EQ(graveyard->GetRandomCreature(seeded), nullptr);
  for (VestrelCard* view : graveyard->vestrelCards()) EXPECT_FALSE(view->gameObject().activeSelf());
}

}  // namespace
}  // namespace vestrel::test
