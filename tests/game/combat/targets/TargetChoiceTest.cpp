/*
 * Follows a target request from the moment it is made until its callback receives the chosen
 * targets. A request can be answered at once, by a tap on a candidate, by being replaced, or by a
 * duel peer's pick on a later frame. While the player chooses, the selector marks creatures as
 * selectable, hangs tap handlers on the candidates and switches the input blocker; the tests check
 * that all three are undone when the request ends. The callbacks write into local lists, so each
 * test can tell when and with what it was answered.
 */
#include <vector>

#include <gtest/gtest.h>

#include "game/cards/ActiveSkillSO.h"
#include "game/combat/SkillBoard.h"
#include "game/battle/view/TargetSelector.h"
#include "game/battle/view/VestrelCard.h"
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
  // One entry per answer, so an answer with no targets is still counted and a second answer to one
  // request would show.
  std::vector<std::vector<IDamageable*>> chosen;
  const auto receive = [&chosen](std::vector<IDamageable*> targets) { chosen.push_back(std::move(targets)); };

  selector->RequestTarget(attack, source, board.player, false, receive);
  EXPECT_TRUE(chosen.empty());
  EXPECT_TRUE(selector->isWaitingForPlayer());
  EXPECT_TRUE(selector->isFrameShown());
  // Both candidates stand in the enemy row, so the frame has the height for one row and is centred
  // on it.
  EXPECT_FLOAT_EQ(selector->frameHeight(), TargetSelector::CREATURE_WINDOW_HEIGHT);
  EXPECT_FLOAT_EQ(selector->framePosition().y, board.enemy->allyField()->GetCreatureCenterPosition().y);
  selector->CancelClicked();
  EXPECT_FALSE(selector->isFrameShown());
  EXPECT_TRUE(selector->isWaitingForPlayer()) << "cancel leaves the request open";
  // A refused card does not use up the request: the tap on the second creature just below is still
  // accepted, although the frame is hidden.
  EXPECT_FALSE(selector->SetCardSelected(source)) << "no candidate";
  EXPECT_TRUE(selector->SetCardSelected(second));
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0], (std::vector<IDamageable*>{second}));
  EXPECT_FALSE(selector->isWaitingForPlayer());

  // One candidate with a choice: it is the target at once, without a frame.
  board.enemy->allyField()->creatureFieldCards()[1]->vestrelCard()->RemoveCardData();
  // With one candidate left the callback runs inside RequestTarget, so the second answer is there
  // on the next line without a tap.
  selector->RequestTarget(attack, source, board.player, false, receive);
  ASSERT_EQ(chosen.size(), 2u);
  EXPECT_EQ(chosen[1], (std::vector<IDamageable*>{first}));
  EXPECT_FALSE(selector->isFrameShown());
}

TEST_F(TargetChoiceTest, WhileThePlayerChoosesOnlyTheCandidatesAreSelectableAndAnswerTaps) {
  SkillBoard board;
  ASSERT_TRUE(board.started);
  TargetSelector* selector = board.battle->targetSelector;
  InputBlocker* blocker = board.battle->inputBlocker;
  VestrelCard* left = board.Place(board.enemy, 0, "EagleScout");
  VestrelCard* right = board.Place(board.enemy, 2, "JaguarWarrior");
  VestrelCard* source = board.Place(board.player, 0, "JaguarWarrior");
  VestrelCard* ally = board.Place(board.player, 1, "EagleScout");
  const std::vector<VestrelCard*> all{left, right, source, ally};
  // The marks come in the order of the list above: left, right, source, ally.
  const auto selectable = [&all] {
    std::vector<bool> marks;
    for (const VestrelCard* card : all) marks.push_back(card->isSelectable());
    return marks;
  };
  // A handler that outlived its request would let a later tap answer a choice that is already
  // over, so none of the four may keep one.
  const auto noTapRequest = [&all] {
    for (const VestrelCard* card : all) {
      if (card->OnCardSelected) return false;
    }
    return true;
  };
  std::vector<std::vector<IDamageable*>> chosen;
  const auto receive = [&chosen](std::vector<IDamageable*> targets) { chosen.push_back(std::move(targets)); };

  // The player's choice: the enemy creatures only.
  selector->RequestTarget(SOLibrary::meleeAttack(), source, board.player, false, receive);
  // The source and its ally are darkened; only the two enemies can be picked.
  EXPECT_EQ(selectable(), (std::vector<bool>{true, true, false, false}));
  EXPECT_TRUE(left->OnCardSelected && right->OnCardSelected);
  EXPECT_FALSE(source->OnCardSelected || ally->OnCardSelected);
  EXPECT_TRUE(blocker->disableBlocking());
  ally->Click();
  EXPECT_TRUE(chosen.empty()) << "a tap on a darkened creature answers nothing";
  right->Click();
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0], (std::vector<IDamageable*>{right}));
  // The answer lifts the marks from all four creatures, the darkened ones included.
  EXPECT_EQ(selectable(), (std::vector<bool>(4, true)));
  EXPECT_TRUE(noTapRequest());
  EXPECT_FALSE(blocker->disableBlocking());

  // A request that replaces an open one clears its marks and its input switch too.
  selector->RequestTarget(SOLibrary::meleeAttack(), source, board.player, false, receive);
  // At least one of the two is marked off, which shows that the second request is open before it
  // is replaced.
  EXPECT_FALSE(left->isSelectable() && source->isSelectable());
  // Now the enemy side asks, so its candidates are source and ally. The replaced request is
  // answered first, with an empty list, and the new one follows: one earlier answer plus these two
  // makes three.
  selector->RequestTarget(SOLibrary::meleeAttack(), right, board.enemy, true, receive);
  ASSERT_EQ(chosen.size(), 3u);
  EXPECT_TRUE(chosen[1].empty()) << "the replaced request got none";
  EXPECT_EQ(chosen[2].size(), 1u) << "the computer picked at once";
  EXPECT_EQ(selectable(), (std::vector<bool>(4, true)));
  EXPECT_TRUE(noTapRequest());
  EXPECT_FALSE(blocker->disableBlocking());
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
  // The facing enemy and the own creature share slot 0, so one tap yields two targets. Own slot 1
  // is empty, so the tap on the enemy there yields that enemy alone.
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
  // The pick arrives with no request open and a frame passes; it has to be kept, or the request
  // below would never be answered.
  selector->SetPeerCardSelected(picked);
  board.battle->engine.Frame();
  EXPECT_TRUE(chosen.empty());
  selector->RequestTarget(SOLibrary::meleeAttack(), source, board.enemy, true,
                          [&chosen](std::vector<IDamageable*> t) { chosen = std::move(t); });
  EXPECT_TRUE(chosen.empty()) << "the opponent's side in a duel does not pick by itself";
  // Even a pick that is already waiting is delivered on the next frame, not inside RequestTarget.
  board.battle->engine.Frame();
  EXPECT_EQ(chosen, (std::vector<IDamageable*>{picked}));
}

}  // namespace
}  // namespace vestrel::test
