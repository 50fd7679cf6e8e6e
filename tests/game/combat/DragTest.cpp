/*
 * Drives pointer gestures on a running battle and checks what follows: a card played, refused with
 * a reason, or sent back to its place. The fixture starts a battle with a chosen deck, waits until
 * the player may act and then records the refusal reasons in one list. Gestures are calls to the
 * drag and hover handlers followed by stepped frames, because cards travel over time and a check
 * made too early sees one still under way. After a play or a draw the battle must run on until the
 * player may act again before the hand is counted.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/battle/view/CardStack.h"
#include "game/battle/view/DeckDragReceiver.h"
#include "game/battle/view/DraggableCard.h"
#include "game/battle/view/Field.h"
#include "game/battle/view/FieldCard.h"
#include "game/battle/view/Hand.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/combat/SidesFixture.h"
#include "game/battle/view/VestrelCard.h"

namespace vestrel::test {
namespace {

// Dragging hand cards onto the board and swiping the deck, with pointer positions in scene space.
class DragTest : public SidesTest {
protected:
  void Begin(const std::vector<std::string>& deck) {
    SetBattle(Cards(deck), Cards(std::vector<std::string>(5, "JaguarWarrior")));
    battle = std::make_unique<BattleHarness>(true);
    ASSERT_TRUE(battle->RunUntilPlayerMayAct()) << battle->Dump();
    // Subscribed only once the player may act, so reasons raised during the start are not in the
    // list. Tests compare the whole list, so a reason raised twice fails as well.
    battle->player->ActionNotPossible.Add([this](ActionNotPossibleReason reason) { shown.push_back(reason); });
  }
  DraggableCard* Slot(const std::string& cardName) {
    VestrelCard* view = battle->HandCard(battle->player, cardName);
    for (DraggableCard* slot : battle->player->hand()->draggableCards()) {
      if (slot->vestrelCard() == view) return slot;
    }
    // A function that returns a value cannot use the ASSERT macros, so the failure is recorded
    // with the card's name and null is returned.
    ADD_FAILURE() << "no hand slot shows " << cardName;
    return nullptr;
  }
  engine::Vector3 SlotPosition(FieldCard* slot) { return slot->vestrelCard()->gameObject().transform().position(); }
  // Drags the card to the point and lets it get there.
  void DragTo(DraggableCard& card, engine::Vector3 point) {
    card.OnBeginDrag(point);
    battle->engine.Frames(30);
  }

  std::unique_ptr<BattleHarness> battle;
  std::vector<ActionNotPossibleReason> shown;
};

TEST_F(DragTest, ACreatureDroppedNearAFreeSlotIsPlayedAndElsewhereReturns) {
  Begin({"EagleScout", "JaguarWarrior", "EagleScout", "EagleScout", "EagleScout"});
  FieldCard* middle = battle->player->allyField()->creatureFieldCards()[1];

  DraggableCard* jaguar = Slot("JaguarWarrior");
  // The offsets probe the reach of a slot: 1.0 above the middle one counts as elsewhere, while 0.5
  // above and 0.3 to the side, further down, count as dropped on it.
  DragTo(*jaguar, SlotPosition(middle) + engine::Vector3{0.0f, 1.0f, 0.0f});
  EXPECT_TRUE(battle->player->hand()->anyDragCRBusy());
  jaguar->OnEndDrag();
  // Letting go ends the busy state at once, although the card is still on its way back for some
  // frames.
  EXPECT_FALSE(battle->player->hand()->anyDragCRBusy());
  EXPECT_TRUE(shown.empty()) << "a drop away from the slots says nothing";
  EXPECT_TRUE(jaguar->isReturning());
  battle->engine.Frames(20);
  EXPECT_FALSE(jaguar->isReturning());
  EXPECT_EQ(jaguar->vestrelCard()->gameObject().transform().localPosition().x, jaguar->startLocPos().x);

  DragTo(*jaguar, SlotPosition(middle) + engine::Vector3{0.0f, 0.5f, 0.0f});
  jaguar->OnEndDrag();
  // This drop did reach the slot, so the refusal gives its reason, unlike the silent miss above,
  // and the card stays in the hand of five.
  EXPECT_EQ(shown, std::vector<ActionNotPossibleReason>{ActionNotPossibleReason::InsufficientEnergy});
  EXPECT_EQ(battle->player->hand()->cardCount(), 5);

  DraggableCard* eagle = Slot("EagleScout");
  DragTo(*eagle, SlotPosition(middle) + engine::Vector3{0.3f, 0.0f, 0.0f});
  eagle->OnEndDrag();
  ASSERT_TRUE(battle->RunUntilPlayerMayAct()) << battle->Dump();
  EXPECT_NE(middle->cardData(), nullptr) << "played into the slot it was dropped on";
  EXPECT_EQ(battle->player->hand()->cardCount(), 4);
}

TEST_F(DragTest, ACounterDroppedWhileOneStandsReturnsSilently) {
  Begin({"MirrorVeil", "SpikeTrap", "EagleScout", "EagleScout", "EagleScout"});
  FieldCard* counterSlot = battle->player->allyField()->counterFieldCard();
  DraggableCard* veil = Slot("MirrorVeil");
  DragTo(*veil, SlotPosition(counterSlot));
  veil->OnEndDrag();
  ASSERT_TRUE(battle->RunUntilPlayerMayAct()) << battle->Dump();
  // The second drop tests nothing unless the first counter really stands, hence the fatal check.
  ASSERT_TRUE(battle->player->allyField()->HasCounter());
  DraggableCard* trap = Slot("SpikeTrap");
  DragTo(*trap, SlotPosition(counterSlot));
  trap->OnEndDrag();
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(trap->isReturning());
  EXPECT_NE(battle->HandCard(battle->player, "SpikeTrap"), nullptr);
}

TEST_F(DragTest, AHoveredCardRisesUnlessThePointerIsOnItsBottomEdge) {
  Begin({"EagleScout", "EagleScout", "EagleScout", "EagleScout", "EagleScout"});
  DraggableCard* card = battle->player->hand()->draggableCards()[2];
  const float rest = card->startLocPos().y;
  card->OnPointerEnter(DraggableCard::MIN_EXTEND_Y_DIFFERENCE - 1.0f);
  EXPECT_FALSE(card->isExtending()) << "the bottom edge does not raise the card";
  card->OnPointerExit();
  battle->engine.Frames(20);
  card->OnPointerEnter(DraggableCard::MIN_EXTEND_Y_DIFFERENCE + 10.0f);
  EXPECT_TRUE(card->isExtending());
  battle->engine.Frames(10);
  EXPECT_FLOAT_EQ(card->vestrelCard()->gameObject().transform().localPosition().y, rest + DraggableCard::EXTEND_OFFSET_Y);
  card->OnPointerExit();
  EXPECT_FALSE(card->isExtending());
  EXPECT_TRUE(card->isReturning());
  battle->engine.Frames(20);
  EXPECT_FLOAT_EQ(card->vestrelCard()->gameObject().transform().localPosition().y, rest);
}

// The rise follows the pointer in real time: at half battle speed the outer card still reaches
// its raised place and stands upright in the same frames, and a new hover cuts its return short.
TEST_F(DragTest, AHoveredCardRisesUprightInRealTimeAndANewHoverInterruptsItsReturn) {
  Begin({"EagleScout", "EagleScout", "EagleScout", "EagleScout", "EagleScout"});
  DraggableCard* card = battle->player->hand()->draggableCards()[0];
  engine::Transform& view = card->vestrelCard()->gameObject().transform();
  // The leftmost card is used because it leans: on an upright card the final rotation check would
  // pass without any turning.
  ASSERT_GT(card->startRotation().z, 1.0f) << "the leftmost card leans";
  const float rest = card->startLocPos().y;
  battle->engine.time().SetTimeScale(0.5f);
  // The rise starts in an ordinary frame (the battle's last step was a jump of the clock).
  battle->engine.Frame();
  card->OnPointerEnter(DraggableCard::MIN_EXTEND_Y_DIFFERENCE + 10.0f);
  // 150 units at 2000 a second: 0.075 s; upright after 0.2 s.
  battle->engine.Frames(5);
  EXPECT_FLOAT_EQ(view.localPosition().y, rest + DraggableCard::EXTEND_OFFSET_Y);
  // Height and rotation finish at different times, so after five frames the card is fully raised
  // but still leaning.
  EXPECT_GT(view.localEulerAngles().z, 0.5f) << "still turning upright";
  battle->engine.Frames(10);
  EXPECT_NEAR(view.localEulerAngles().z, 0.0f, 1e-3f);
  card->OnPointerExit();
  ASSERT_TRUE(card->isReturning());
  battle->engine.Frames(3);
  // Three frames catch the card between its two end heights, so the new hover really interrupts a
  // return in progress.
  const float partway = view.localPosition().y;
  EXPECT_LT(partway, rest + DraggableCard::EXTEND_OFFSET_Y);
  EXPECT_GT(partway, rest);
  card->OnPointerEnter(DraggableCard::MIN_EXTEND_Y_DIFFERENCE + 10.0f);
  EXPECT_FALSE(card->isReturning()) << "a hover's return may be interrupted";
  EXPECT_TRUE(card->isExtending());
  battle->engine.Frames(5);
  EXPECT_FLOAT_EQ(view.localPosition().y, rest + DraggableCard::EXTEND_OFFSET_Y);
  battle->engine.time().SetTimeScale(1.0f);
}

TEST_F(DragTest, SwipingTheDeckDrawsOncePerPressOrShowsWhyNot) {
  // Twelve cards keep the deck stocked throughout: the hand goes from 5 to 6 by the swipe and to 8
  // by the two extra draws, so four remain and the last refusal cannot come from an empty deck.
  Begin(std::vector<std::string>(12, "EagleScout"));
  auto* receiver = battle->engine.scene().CreateGameObject("Deck Receiver")->AddComponent<DeckDragReceiver>();
  CardStack* deck = battle->player->deck();
  receiver->Setup(deck, battle->player->hand(), battle->player);
  // Worked out anew on each call, since the index of the top card falls as cards leave the deck.
  const auto top = [deck] { return deck->PlacePosition(deck->cardCount() - 1); };

  // A short swipe and a release: the card returns, nothing is drawn.
  engine::Vector3 at = top();
  receiver->SetVestrelCard(at);
  DragTo(*receiver, at + engine::Vector3{0.0f, 0.3f, 0.0f});
  receiver->OnDrag(at + engine::Vector3{0.0f, 0.3f, 0.0f});
  receiver->OnEndDrag();
  EXPECT_FALSE(receiver->cardDrawn());
  EXPECT_TRUE(receiver->isReturning());
  battle->engine.Frames(20);

  // A long swipe draws one card; a second long move in the same press asks nothing more.
  at = top();
  receiver->SetVestrelCard(at);
  DragTo(*receiver, at + engine::Vector3{0.0f, 1.0f, 0.0f});
  // A move of 1.0 is enough to draw where 0.3 was not. The later move to 2.0 belongs to the same
  // press, so the hand must end at 6, not 7.
  receiver->OnDrag(at + engine::Vector3{0.0f, 1.0f, 0.0f});
  EXPECT_TRUE(receiver->cardDrawn());
  receiver->OnDrag(at + engine::Vector3{0.0f, 2.0f, 0.0f});
  receiver->OnEndDrag();
  ASSERT_TRUE(battle->RunUntilPlayerMayAct()) << battle->Dump();
  EXPECT_EQ(battle->player->hand()->cardCount(), 6);
  EXPECT_TRUE(shown.empty());

  // With a full hand the swipe shows why and the card goes back.
  battle->player->DrawCards(2, false, true, nullptr);
  ASSERT_TRUE(battle->RunUntilPlayerMayAct());
  at = top();
  receiver->SetVestrelCard(at);
  DragTo(*receiver, at + engine::Vector3{0.0f, 1.0f, 0.0f});
  receiver->OnDrag(at + engine::Vector3{0.0f, 1.0f, 0.0f});
  EXPECT_EQ(shown, std::vector<ActionNotPossibleReason>{ActionNotPossibleReason::MaxCardsInHand});
  // OnEndDrag has not been called here: the refusal itself sends the card back, without waiting
  // for the release.
  EXPECT_TRUE(receiver->isReturning());
  EXPECT_EQ(battle->player->hand()->cardCount(), 8);
}

}  // namespace
}  // namespace vestrel::test
