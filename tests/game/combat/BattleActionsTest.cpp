/*
 * Drives whole battles through BattleActions or a side's own operations and compares the outcome
 * as BattleState values. Two kinds of state appear: the live one, which both sides and their views
 * share, and snapshots from BattleStateCapture, which stay as they were while the battle goes on.
 * Each test sets the cards first, then builds the harness, then runs it until the player may act.
 * After a played card the battle must settle before its state is read.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "game/cards/CardBattleData.h"
#include "game/battle/view/BattleActions.h"
#include "game/battle/view/BattleEvents.h"
#include "game/battle/view/CardStack.h"
#include "game/battle/view/Field.h"
#include "game/battle/view/FieldCard.h"
#include "game/battle/view/VestrelCard.h"
#include "game/battle/rules/BattleState.h"
#include "game/battle/view/BattleStateCapture.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/Hand.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/combat/SidesFixture.h"

namespace vestrel::test {
namespace {

using BattleActionsTest = SidesTest;

// With one name throughout the deck, the name of a drawn card does not depend on the draw order.
std::vector<std::string> Five(const std::string& name) { return std::vector<std::string>(5, name); }

BattleState StateOf(const BattleHarness& battle) {
  return BattleStateCapture::Of(*battle.player, *battle.enemy, battle.sequencer);
}

TEST_F(BattleActionsTest, AnActionGivesTheStateOfTheSidesOwnOperation) {
  // Two battles from one seed: one plays through the side's operation, one through the action.
  const auto play = [this](bool throughAction) {
    // Seeded anew for each run and before the battle is set up; otherwise the second run would
    // carry on from where the first left the random sequence, and the two states could differ for
    // that reason alone.
    seeded.SetSeed(5);
    SetBattle(Cards(Five("JaguarWarrior")), Cards(Five("JaguarWarrior")));
    BattleHarness battle(true);
    EXPECT_TRUE(battle.RunUntilPlayerMayAct()) << battle.Dump();
    BattleActions actions(battle.player, battle.enemy);
    std::vector<std::pair<std::string, bool>> applied;
    // Applied reports the action with its result, so a refused action would show up here as false.
    actions.Applied.Add([&](const BattleAction& action, bool taken) { applied.emplace_back(action.Text(), taken); });
    // The arguments are the player's side, hand index 0 and creature slot 1, which is what the
    // text "player play 0 1" below spells out.
    const bool taken = throughAction ? actions.Apply(BattleAction::PlayCard(true, 0, 1)) : battle.player->PlayCard(0, 1);
    EXPECT_TRUE(taken);
    EXPECT_TRUE(battle.Settle()) << battle.Dump();
    if (throughAction) {
      EXPECT_EQ(applied, (std::vector<std::pair<std::string, bool>>{{"player play 0 1", true}}));
    }
    // Returned by value, since the harness is destroyed on leaving the lambda.
    return StateOf(battle);
  };
  const BattleState byOperation = play(false);
  const BattleState byAction = play(true);
  EXPECT_EQ(byAction, byOperation);
  EXPECT_EQ(byAction.Hash(), byOperation.Hash());
  ASSERT_EQ(byAction.player.creatures.size(), 3u);
  ASSERT_TRUE(byAction.player.creatures[1].card);
  EXPECT_EQ(byAction.player.creatures[1].card->objectName(), "JaguarWarrior");
  // Four in hand and one on the board account for all five cards of the deck.
  EXPECT_EQ(byAction.player.hand.size(), 4u);
}

TEST_F(BattleActionsTest, TheBoardsHandsAndPilesShowTheBattleStatesOwnRecords) {
  SetBattle(Cards(Five("JaguarWarrior")), Cards(Five("JaguarWarrior")));
  BattleHarness battle(true);
  ASSERT_TRUE(battle.RunUntilPlayerMayAct()) << battle.Dump();
  // A reference, not a snapshot: the checks further down see each change without capturing again.
  BattleState& live = battle.player->state();
  ASSERT_EQ(&battle.enemy->state(), &live) << "one state per battle";
  for (CardController* side : {battle.player, battle.enemy}) {
    SCOPED_TRACE(side->isPlayer() ? "player" : "enemy");
    const BattleState::Side& own = side->isPlayer() ? live.player : live.enemy;
    // These compare addresses, not contents. A view that kept an equal copy of its list would fail
    // here.
    EXPECT_EQ(&side->side(), &own);
    EXPECT_EQ(&side->hand()->cards(), &own.hand);
    EXPECT_EQ(&side->deck()->cards(), &own.deck);
    EXPECT_EQ(&side->graveyard()->cards(), &own.graveyard);
    const auto& slots = side->allyField()->creatureFieldCards();
    ASSERT_EQ(own.creatures.size(), slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
      EXPECT_EQ(slots[i]->cardData(), own.creatures[i].card.get()) << "slot " << i;
      // For an empty slot the check above only compares null with null; the bound place ties the
      // view to its record even then.
      EXPECT_EQ(slots[i]->vestrelCard()->boundPlace(), &own.creatures[i].card) << "slot " << i;
    }
    EXPECT_EQ(side->allyField()->counterFieldCard()->vestrelCard()->boundPlace(), &own.counter.card);
    EXPECT_EQ(side->allyField()->spellFieldCard()->vestrelCard()->boundPlace(), &own.spell.card);
  }

  // A raw pointer, so it can identify the record after the move without adding to the use count
  // checked below.
  const CardBattleData* played = live.player.hand[0].get();
  ASSERT_TRUE(battle.player->actions().Apply(BattleAction::PlayCard(true, 0, 1)));
  ASSERT_TRUE(battle.Settle()) << battle.Dump();
  FieldCard* slot = battle.player->allyField()->creatureFieldCards()[1];
  ASSERT_TRUE(live.player.creatures[1].card);
  EXPECT_EQ(live.player.creatures[1].card.get(), played) << "the record itself moved from the hand to the slot";
  EXPECT_EQ(slot->cardData(), played);
  EXPECT_EQ(live.player.creatures[1].card.shared().use_count(), 1) << "no view or travel keeps the record";
  EXPECT_EQ(BattleEvents::PlaceOf(*slot->vestrelCard()), BattlePlace::Of(true, BattlePlace::Pile::Creature, 1));
  // back() needs a card to be there. With four cards left, the last one's place is index 3.
  ASSERT_FALSE(live.player.hand.empty());
  EXPECT_EQ(BattleEvents::PlaceOf(*battle.player, live.player.hand.back().get()),
            BattlePlace::Of(true, BattlePlace::Pile::Hand, static_cast<int>(live.player.hand.size()) - 1));

  // What the rules do to the slot's card is done to the state, and a copy of the state is apart.
  const BattleState before = live;
  slot->vestrelCard()->SetHealth(1);
  EXPECT_EQ(live.player.creatures[1].card->currentHealth(), 1);
  // If the copy shared its card records with the live state, both would now show health 1 and
  // compare equal.
  EXPECT_NE(before, live);
  EXPECT_EQ(BattleStateCapture::Of(*battle.player, *battle.enemy, battle.sequencer).player.creatures[1], live.player.creatures[1]);
  slot->IncreaseTurnsSetCounter();
  EXPECT_EQ(live.player.creatures[1].turnsSet, slot->turnsSetCounter());
  slot->vestrelCard()->SetReboundDamage(3);
  EXPECT_EQ(live.player.creatures[1].reboundDamage, 3) << "the armed rebound is the slot's";
  slot->vestrelCard()->RemoveCardData();
  EXPECT_FALSE(live.player.creatures[1].card) << "clearing the slot's view empties the state's slot";
  EXPECT_TRUE(before.player.creatures[1].card);
}

TEST_F(BattleActionsTest, AStateCapturedOverAnOlderOneIsTheFreshCapture) {
  // The computer captures each turn start over an older state: nothing of the older one may stay
  // (a creature gone from its slot, a shorter hand, a pending skill, a hero's name).
  SetBattle(Cards(Five("JaguarWarrior")), Cards(Five("JaguarWarrior")));
  BattleHarness battle(true);
  ASSERT_TRUE(battle.RunUntilPlayerMayAct()) << battle.Dump();
  BattleState older = StateOf(battle);
  // One slot too many, so the capture has to shorten the list as well as overwrite its entries.
  older.player.creatures.push_back(older.player.creatures.front());
  ASSERT_FALSE(older.player.hand.empty());
  // The slot gets its own copy of the card, so the skills added next do not touch the record in
  // the hand.
  older.player.creatures[0].card = CardRecord::CopyOf(*older.player.hand[0]);
  older.player.creatures[0].card->AddCreatureSkillToExecute(true);
  older.player.creatures[0].card->AddCreatureSkillToExecute(true);
  older.player.hand.resize(older.player.hand.size() + 3);
  older.enemy.graveyard.resize(4);
  older.enemy.hero.hero = "SomeoneElse";
  older.player.oncePerTurnCardsUsed = {"Firebolt"};
  older.player.lastCounterSet = "MirrorVeil";
  older.queuedLate = 3;
  BattleStateCapture::Into(older, *battle.player, *battle.enemy, battle.sequencer);
  EXPECT_EQ(older, StateOf(battle));
  EXPECT_EQ(older.Canonical(), StateOf(battle).Canonical());
}

TEST_F(BattleActionsTest, ARefusedActionChangesNothing) {
  SetBattle(Cards(Five("JaguarWarrior")), Cards(Five("JaguarWarrior")));
  BattleHarness battle(true);
  ASSERT_TRUE(battle.RunUntilPlayerMayAct()) << battle.Dump();
  BattleActions actions(battle.player, battle.enemy);  // no result manager
  // Each row is refused for a different reason. A side has three creature slots, 0 to 2, so 7, 5
  // and -3 all miss, and hand index 9 is beyond a deck of five cards.
  const std::vector<std::pair<const char*, BattleAction>> refused{
      {"no such hand card", BattleAction::PlayCard(true, 9, 0)},
      {"no such slot", BattleAction::PlayCard(true, 0, 7)},
      {"skill of an empty slot", BattleAction::UseSkill(true, 0, true)},
      {"skill of no slot", BattleAction::UseSkill(true, -3, true)},
      {"graveyard pick with no summon waiting", BattleAction::ChooseGraveyard(true, 0)},
      {"target with no choice open", BattleAction::ChooseTarget(true, 0, true)},
      {"target of no slot", BattleAction::ChooseTarget(true, 5, false)},
      {"end of the other side's turn", BattleAction::EndTurn(false)},
      {"no counter to destroy", BattleAction::DestroyCounter(true)},
      {"surrender without a judge", BattleAction::Surrender(true)},
      {"time limit without a judge", BattleAction::TimeLimit(false)},
  };
  engine::LogCapture quiet;
  for (const auto& [what, action] : refused) {
    SCOPED_TRACE(what);
    // Taken again for every row, so a row that does change something fails by itself and not in
    // the rows after it.
    const BattleState before = StateOf(battle);
    EXPECT_FALSE(actions.Apply(action));
    EXPECT_EQ(StateOf(battle), before);
  }
  // The refusals must also leave the player free to act, with no choice left open.
  EXPECT_TRUE(battle.PlayerMayAct());
}

TEST_F(BattleActionsTest, EndTurnHandsTheTurnOverOnce) {
  SetBattle(Cards(Five("JaguarWarrior")), Cards(Five("JaguarWarrior")));
  BattleHarness battle(true);
  ASSERT_TRUE(battle.RunUntilPlayerMayAct()) << battle.Dump();
  BattleActions actions(battle.player, battle.enemy);
  EXPECT_TRUE(actions.Apply(BattleAction::EndTurn(true)));
  // Checked without settling: the turn is given up within Apply itself, so the second call below
  // already finds it over.
  EXPECT_FALSE(battle.player->turnActive());
  engine::LogCapture quiet;
  EXPECT_FALSE(actions.Apply(BattleAction::EndTurn(true))) << "a second end of turn is refused";
}

}  // namespace
}  // namespace vestrel::test
