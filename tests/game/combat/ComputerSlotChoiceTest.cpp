#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/CardData.h"
#include "game/battle/rules/BattleAction.h"
#include "game/battle/view/CardController.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/battle/view/Field.h"
#include "game/battle/view/FieldCard.h"
#include "game/battle/view/Hand.h"
#include "game/combat/BattleTestBase.h"
#include "game/combat/SidesFixture.h"
#include "game/battle/view/VestrelCard.h"

namespace vestrel::test {
namespace {

using ComputerSlotChoiceTest = SidesTest;

CombatSettings::CardList Warriors(int count) {
  return Cards(std::vector<std::string>(static_cast<std::size_t>(count), "JaguarWarrior"));
}

void Occupy(Field& field, int freeMask) {
  for (int slot = 0; slot < Field::CREATURE_SLOTS; ++slot) {
    FieldCard* fieldCard = field.creatureFieldCards()[static_cast<std::size_t>(slot)];
    if ((freeMask >> slot) & 1) {
      fieldCard->vestrelCard()->RemoveCardData();
    } else {
      fieldCard->SetCardData(std::make_shared<CardBattleData>(CardData("JaguarWarrior", 1, -1)), false);
    }
  }
}

// The board's numbers must choose as the built board's views do: for each side, hand size, hand
// card and set of free slots, a card resting at its fan place goes to the same slot either way.
TEST_F(ComputerSlotChoiceTest, TheBoardsNumbersChooseAsTheBuiltViewsAtRest) {
  SetBattle(Warriors(10), Warriors(10));
  BattleHarness battle(true);
  for (CardController* side : {battle.player, battle.enemy}) {
    Hand& hand = *side->hand();
    Field& field = *side->allyField();
    engine::GameObject* probe = battle.engine.scene().CreateGameObject("Probe", &hand.gameObject());
    VestrelCard* card = probe->AddComponent<VestrelCard>();
    for (int count = 1; count <= CombatSettings::maxCardsInHand(); ++count) {
      for (int index = 0; index < count; ++index) {
        probe->transform().SetLocalPosition(hand.GetDestinationPosition(count, index));
        for (int freeMask = 0; freeMask < 8; ++freeMask) {
          Occupy(field, freeMask);
          EXPECT_EQ(field.GetClosestFreeCreatureSlotForHandCard(side->isPlayer(), index, count),
                    field.GetClosestFreeCreatureFieldCardIndex(*card))
              << (side->isPlayer() ? "player" : "opponent") << " card " << index << " of " << count << ", free slots "
              << freeMask;
        }
      }
    }
    Occupy(field, 7);
  }
}

// A headless battle's computer plays by indices: moving the hand's views (a drag, a layout half
// done) changes where a dropped card lands but not where the computer puts the same card.
TEST_F(ComputerSlotChoiceTest, TheComputersPlayReadsNoHandView) {
  SetBattle(Warriors(10), Warriors(10));
  BattleHarness battle(true);
  ASSERT_TRUE(battle.RunUntilPlayerMayAct()) << battle.Dump();
  Hand& hand = *battle.player->hand();
  ASSERT_GE(hand.cardCount(), 2);
  const BattleAction first = battle.player->PlayAction(0);
  const BattleAction last = battle.player->PlayAction(hand.cardCount() - 1);
  EXPECT_EQ(first.slot, 0) << "the leftmost card goes to the leftmost slot";
  EXPECT_EQ(last.slot, 2) << "the rightmost card to the rightmost";
  VestrelCard* leftmost = hand.GetVestrelCard(hand.cards().front().get());
  ASSERT_NE(leftmost, nullptr);
  leftmost->gameObject().transform().SetLocalPosition({10000.0f, 0.0f, 0.0f});
  EXPECT_EQ(battle.player->PlayAction(*leftmost).slot, 2) << "a dropped view lands where it is";
  const BattleAction again = battle.player->PlayAction(0);
  EXPECT_EQ(again.slot, first.slot);
  EXPECT_EQ(again.index, first.index);
}

}  // namespace
}  // namespace vestrel::test
