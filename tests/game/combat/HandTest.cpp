/*
 * Checks the hand's fan geometry, the draw from a deck, and the limit and lookups of a full hand.
 * A hand shows the records of the battle state it is bound to, so binding comes before cards are
 * added. In a draw the record changes place first and the card view follows when the travel ends.
 * After SetCards, the tests call Reorganize before they look at the views.
 */
#include "game/combat/BoardFixture.h"
#include "game/battle/view/CardAnimator.h"
#include "game/battle/view/DraggableCard.h"
#include "game/battle/view/Hand.h"

namespace vestrel::test {
namespace {

using HandTest = BoardTest;

// Cards are laid out around the middle of the hand. With 8 cards the first is 3.5 steps out, so 3
// degrees per step give 10.5; with 4 cards it is 1.5 steps out, and x = -270 means steps of 180.
// Fewer cards stand further apart and turn more.
TEST_F(HandTest, TheFanSpreadsWithTheHandSize) {
  Hand* hand = Hand::Create(*root, "Hand", 8, nullptr);
  BattleState::Side side;
  hand->Bind(side.hand);
  EXPECT_FLOAT_EQ(hand->GetXDifference(8), 100.0f);
  EXPECT_FLOAT_EQ(hand->GetZRotationDifference(8), 3.0f);
  EXPECT_FLOAT_EQ(hand->GetDestinationRotation(8, 0).z, 10.5f);
  EXPECT_FLOAT_EQ(hand->GetXDifference(3), 200.0f);
  EXPECT_FLOAT_EQ(hand->GetZRotationDifference(3), 20.0f);
  const float xs[] = {-270.0f, -90.0f, 90.0f, 270.0f};
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(hand->GetDestinationPosition(4, i).x, xs[i]) << i;
  EXPECT_FLOAT_EQ(hand->GetDestinationPosition(4, 0).y, -(18.0f * 1.5f));
  // The opponent's fan adds half a turn: 10.5 + 180 = 190.5.
  hand->SetIsPlayerHand(false);
  EXPECT_FLOAT_EQ(hand->GetDestinationRotation(8, 0).z, 190.5f) << "the opponent's fan is upside down";
}

TEST_F(HandTest, DrawingMovesTheTopRecordIntoTheHandAfterItsTravel) {
  auto* animator = root->AddComponent<CardAnimator>();
  Hand* hand = Hand::Create(*root, "Hand", 8, animator);
  std::vector<std::pair<std::string, PreviewMode>> previews;
  hand->CardClicked = [&previews](VestrelCard& card, PreviewMode mode) { previews.emplace_back(card.cardSO()->objectName(), mode); };
  CardStack* deck = CardStack::Create(*root, "Deck", {});
  BattleState::Side side;
  hand->Bind(side.hand);
  deck->Bind(side.deck);
  deck->Create({CardData("Warrior", 1, -1), CardData("Bat", 1, -1)});
  // The last record is the top of the deck. The pointer is taken before the draw, while the deck
  // still holds the record, and identifies the same record in the hand afterwards.
  const CardBattleData* bat = deck->cards().back().get();

  bool done = false;
  // The coroutine gets its pointers as parameters, which are copied into its frame. Captures would
  // live in the temporary lambda, which is gone by the time the routine resumes.
  root->GetComponent<CardAnimator>()->StartRoutine([](Hand* h, CardStack* d, bool* finished) -> engine::Routine {
    co_await h->AddCardFromDeck(*d);
    *finished = true;
  }(hand, deck, &done));
  engine.Frame();
  EXPECT_EQ(hand->cardCount(), 1) << "the record joins the hand at once";
  EXPECT_EQ(deck->cardCount(), 1);
  EXPECT_FALSE(done);
  EXPECT_EQ(hand->GetVestrelCard(bat), nullptr) << "the slot shows it when the travel ends";
  ASSERT_TRUE(engine.JumpUntil([&done] { return done; }));
  EXPECT_NEAR(engine.time().time(), animator->movementAnimationDuration(), 0.05);
  VestrelCard* shown = hand->GetVestrelCard(bat);
  ASSERT_NE(shown, nullptr);
  shown->Click();
  EXPECT_EQ(previews, (std::vector<std::pair<std::string, PreviewMode>>{{"Bat", PreviewMode::Hand}}));
  EXPECT_EQ(hand->GetVestrelCard(&Card("Bat")), shown);

  // Removal hides the view without destroying it, so the pointer can still be asked whether it is
  // active.
  hand->RemoveCard(bat);
  EXPECT_EQ(hand->cardCount(), 0);
  EXPECT_FALSE(shown->gameObject().activeSelf());
  hand->RemoveCard(bat);  // logged, nothing changes
  EXPECT_EQ(hand->cardCount(), 0);
}

TEST_F(HandTest, TheHandLimitAndRandomPicksFollowTheRecords) {
  Hand* hand = Hand::Create(*root, "Hand", 8, nullptr);
  BattleState::Side side;
  hand->Bind(side.hand);
  std::vector<std::shared_ptr<CardBattleData>> cards;
  for (int i = 0; i < 7; ++i) cards.push_back(Record("Warrior"));
  hand->SetCards(cards);
  hand->Reorganize();
  EXPECT_TRUE(hand->hasFreeSpace());
  EXPECT_FALSE(hand->IsFull());
  cards.push_back(Record("Ghost"));
  hand->SetCards(cards);
  hand->Reorganize();
  EXPECT_TRUE(hand->IsFull());
  // Two sources with the same seed are needed because a pick may advance its source; asking one
  // source twice could give two different cards.
  RandomSource a(11), b(11);
  EXPECT_EQ(hand->GetRandomVestrelCard(a), hand->GetRandomVestrelCard(b)) << "equal seeds pick alike";
  EXPECT_EQ(hand->GetCardBattleDataIndex(cards[7].get()), 7);
  hand->SetIsPlayerHand(false);
  // The side is changed after the views were laid out, so the hand is reorganized again before the
  // cards are checked for lying face down.
  hand->Reorganize();
  EXPECT_TRUE(hand->GetVestrelCard(cards[0].get())->isFaceDown());
  int opened = 0;
  hand->CardClicked = [&opened](VestrelCard&, PreviewMode) { ++opened; };
  hand->GetVestrelCard(cards[0].get())->Click();
  EXPECT_EQ(opened, 0) << "the opponent's cards open no preview";
}

}  // namespace
}  // namespace vestrel::test
