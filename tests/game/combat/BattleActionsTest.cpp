#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "game/cards/CardBattleData.h"
#include "game/battle/view/BattleActions.h"
#include "game/battle/rules/BattleState.h"
#include "game/battle/view/BattleStateCapture.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/Hand.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/combat/SidesFixture.h"

namespace vestrel::test {
namespace {

using BattleActionsTest = SidesTest;

std::vector<std::string> Five(const std::string& name) { return std::vector<std::string>(5, name); }

BattleState StateOf(const BattleHarness& battle) {
  return BattleStateCapture::Of(*battle.player, *battle.enemy, battle.sequencer);
}

TEST_F(BattleActionsTest, AnActionGivesTheStateOfTheSidesOwnOperation) {
  // Two battles from one seed: one plays through the side's operation, one through the action.
  const auto play = [this](bool throughAction) {
    seeded.SetSeed(5);
    CardController::ResetStatics();
    SetBattle(Cards(Five("JaguarWarrior")), Cards(Five("JaguarWarrior")));
    BattleHarness battle(true);
    EXPECT_TRUE(battle.RunUntilPlayerMayAct()) << battle.Dump();
    BattleActions actions(battle.player, battle.enemy);
    std::vector<std::pair<std::string, bool>> applied;
    actions.Applied.Add([&](const BattleAction& action, bool taken) { applied.emplace_back(action.Text(), taken); });
    const bool taken = throughAction ? actions.Apply(BattleAction::PlayCard(true, 0, 1)) : battle.player->PlayCard(0, 1);
    EXPECT_TRUE(taken);
    EXPECT_TRUE(battle.Settle()) << battle.Dump();
    if (throughAction) {
      EXPECT_EQ(applied, (std::vector<std::pair<std::string, bool>>{{"player play 0 1", true}}));
    }
    return StateOf(battle);
  };
  const BattleState byOperation = play(false);
  const BattleState byAction = play(true);
  EXPECT_EQ(byAction, byOperation);
  EXPECT_EQ(byAction.Hash(), byOperation.Hash());
  ASSERT_EQ(byAction.player.creatures.size(), 3u);
  ASSERT_TRUE(byAction.player.creatures[1].card);
  EXPECT_EQ(byAction.player.creatures[1].card->objectName(), "JaguarWarrior");
  EXPECT_EQ(byAction.player.hand.size(), 4u);
}

TEST_F(BattleActionsTest, AStateCapturedOverAnOlderOneIsTheFreshCapture) {
  // The computer captures each turn start over an older state: nothing of the older one may stay
  // (a creature gone from its slot, a shorter hand, a pending skill, a hero's name).
  SetBattle(Cards(Five("JaguarWarrior")), Cards(Five("JaguarWarrior")));
  BattleHarness battle(true);
  ASSERT_TRUE(battle.RunUntilPlayerMayAct()) << battle.Dump();
  BattleState older = StateOf(battle);
  older.player.creatures.push_back(older.player.creatures.front());
  ASSERT_FALSE(older.player.hand.empty());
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
    const BattleState before = StateOf(battle);
    EXPECT_FALSE(actions.Apply(action));
    EXPECT_EQ(StateOf(battle), before);
  }
  EXPECT_TRUE(battle.PlayerMayAct());
}

TEST_F(BattleActionsTest, EndTurnHandsTheTurnOverOnce) {
  SetBattle(Cards(Five("JaguarWarrior")), Cards(Five("JaguarWarrior")));
  BattleHarness battle(true);
  ASSERT_TRUE(battle.RunUntilPlayerMayAct()) << battle.Dump();
  BattleActions actions(battle.player, battle.enemy);
  EXPECT_TRUE(actions.Apply(BattleAction::EndTurn(true)));
  EXPECT_FALSE(battle.player->turnActive());
  engine::LogCapture quiet;
  EXPECT_FALSE(actions.Apply(BattleAction::EndTurn(true))) << "a second end of turn is refused";
}

}  // namespace
}  // namespace vestrel::test
