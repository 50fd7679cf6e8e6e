#include <vector>

#include <gtest/gtest.h>

#include "game/cards/ActiveSkillSO.h"
#include "game/combat/SkillBoard.h"
#include "game/combat/TargetSelector.h"
#include "game/ui/general/InputBlocker.h"

namespace vestrel::test {
namespace {

class TargetChoiceTest : public SkillContentTest {};

TEST_F(TargetChoiceTest, ThePlayerTapsACandidateInTheFrameAndCancelOnlyHidesIt) {
  SkillBoard board;
  ASSERT_TRUE(board.started);
  TargetSelector* selector = board.battle->targetSelector;
  VestrelCard* first = board.Place(board.enemy, 0, "EagleScout");
  VestrelCard* second = board.Place(board.enemy, 1, "JaguarWarrior");
  VestrelCard* source = board.Place(board.player, 0, "JaguarWarrior");
  const ActiveSkillSO* attack = SOLibrary::meleeAttack();  // enemy creature or hero, chosen
  std::vector<std::vector<IDamageable*>> chosen;
  const auto receive = [&chosen](std::vector<IDamageable*> targets) { chosen.push_back(std::move(targets)); };

  selector->RequestTarget(attack, source, board.player, false, receive);
  EXPECT_TRUE(chosen.empty());
  EXPECT_TRUE(selector->isWaitingForPlayer());
  EXPECT_TRUE(selector->isFrameShown());
  EXPECT_FLOAT_EQ(selector->frameHeight(), TargetSelector::CREATURE_WINDOW_HEIGHT);
  EXPECT_FLOAT_EQ(selector->framePosition().y, board.enemy->allyField()->GetCreatureCenterPosition().y);
  selector->CancelClicked();
  EXPECT_FALSE(selector->isFrameShown());
  EXPECT_TRUE(selector->isWaitingForPlayer()) << "cancel leaves the request open";
  EXPECT_FALSE(selector->SetCardSelected(source)) << "no candidate";
  EXPECT_TRUE(selector->SetCardSelected(second));
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0], (std::vector<IDamageable*>{second}));
  EXPECT_FALSE(selector->isWaitingForPlayer());

  // One candidate with a choice: it is the target at once, without a frame.
  board.enemy->allyField()->creatureFieldCards()[1]->vestrelCard()->RemoveCardData();
  selector->RequestTarget(attack, source, board.player, false, receive);
  ASSERT_EQ(chosen.size(), 2u);
  EXPECT_EQ(chosen[1], (std::vector<IDamageable*>{first}));
  EXPECT_FALSE(selector->isFrameShown());
}

TEST_F(TargetChoiceTest, AColumnSkillAddsTheCreatureAcrossWhenThereIsOne) {
  SkillBoard board;
  ASSERT_TRUE(board.started);
  const auto* column = SOLibrary::content()->Find<ActiveSkillSO>("ColumnStrike");
  ASSERT_NE(column, nullptr);
  TargetSelector* selector = board.battle->targetSelector;
  VestrelCard* facing = board.Place(board.enemy, 0, "EagleScout");
  VestrelCard* alone = board.Place(board.enemy, 1, "EagleScout");
  VestrelCard* own = board.Place(board.player, 0, "JaguarWarrior");
  std::vector<IDamageable*> chosen;
  selector->RequestTarget(column, nullptr, board.player, false, [&chosen](std::vector<IDamageable*> t) { chosen = t; });
  ASSERT_TRUE(selector->SetCardSelected(facing));
  EXPECT_EQ(chosen, (std::vector<IDamageable*>{facing, own})) << "the enemy first, then the own creature across";
  selector->RequestTarget(column, nullptr, board.player, false, [&chosen](std::vector<IDamageable*> t) { chosen = t; });
  ASSERT_TRUE(selector->SetCardSelected(alone));
  EXPECT_EQ(chosen, (std::vector<IDamageable*>{alone}));
}

TEST_F(TargetChoiceTest, ADuelPeersChoiceThatArrivesFirstWaitsForTheRequest) {
  SkillBoard board;
  ASSERT_TRUE(board.started);
  SkillBoard::SwitchMode(GameMode::RealtimeDuel);
  TargetSelector* selector = board.battle->targetSelector;
  board.Place(board.player, 0, "EagleScout");
  VestrelCard* picked = board.Place(board.player, 1, "JaguarWarrior");
  VestrelCard* source = board.Place(board.enemy, 0, "JaguarWarrior");
  std::vector<IDamageable*> chosen;
  selector->SetPeerCardSelected(picked);
  board.battle->engine.Frame();
  EXPECT_TRUE(chosen.empty());
  selector->RequestTarget(SOLibrary::meleeAttack(), source, board.enemy, true,
                          [&chosen](std::vector<IDamageable*> t) { chosen = std::move(t); });
  EXPECT_TRUE(chosen.empty()) << "the opponent's side in a duel does not pick by itself";
  board.battle->engine.Frame();
  EXPECT_EQ(chosen, (std::vector<IDamageable*>{picked}));
}

}  // namespace
}  // namespace vestrel::test
