/*
 * Sets off hero skills through the events that start them and reads the result from the heroes and
 * creatures. Mana is spent directly on the hero, followed by a settle so that the skill has run
 * before the check, while deaths, spells and summons go through the board's Activate. Tests of a
 * limit first reach the trigger, undo or note the effect, then reach it again, so a second run
 * would be visible. Two tests give a hero another trigger and keep its skill, which separates when
 * a skill runs from what it does.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/combat/SkillBoard.h"

namespace vestrel::test {
namespace {

// The minimal library's heroes: Citlali's skill protects her for a round (five mana spent), Itzel's
// gives her 1 energy (battle start), Xolotl's heals every own creature by 25 % (two creatures lost).
class HeroSkillsTest : public SkillContentTest {
protected:
  // Destroys by an effect of the enemy's side without a source, so no attack and no attacker's
  // trait plays into the result.
  static void Kill(SkillBoard& board, VestrelCard* creature) {
    board.Activate(*SkillBoard::Effect({{"kind", "DestroyCreature"}}), nullptr, {creature}, board.enemy);
  }
};

TEST_F(HeroSkillsTest, FiveManaSpentRunsOncePerRound) {
  SkillBoard board;
  ASSERT_TRUE(board.started);
  HeroAvatar* hero = board.Hero(board.player);
  // Nine covers the 3 + 2 + 1 spent below.
  hero->AddMana(9, false);
  hero->RemoveMana(3);
  ASSERT_TRUE(board.battle->Settle());
  EXPECT_EQ(hero->roundsProtected(), 0) << "3 spent";
  hero->RemoveMana(2);
  ASSERT_TRUE(board.battle->Settle());
  EXPECT_EQ(hero->roundsProtected(), 2) << "5 spent: the shield for this round and the next";
  // Two steps bring the shield from 2 back to 0, so a second run of the skill would show as a new
  // 2.
  hero->DecreaseRoundsProtected();
  hero->DecreaseRoundsProtected();
  // Six are spent in total by now: the threshold stays passed, and the round's one run is used up.
  hero->RemoveMana(1);
  ASSERT_TRUE(board.battle->Settle());
  EXPECT_EQ(hero->roundsProtected(), 0) << "not twice in one round";
}

TEST_F(HeroSkillsTest, ABattleStartSkillRunsAsTheSidesAreDealt) {
  SkillBoard board;
  ASSERT_TRUE(board.started);
  // Itzel's side: 1 from the skill at the start, nothing yet from a turn of its own.
  EXPECT_EQ(board.Hero(board.enemy)->energy(), 1);
  EXPECT_EQ(board.Hero(board.player)->energy(), 1) << "the player's hero has no battle-start skill";
}

TEST_F(HeroSkillsTest, TwoCreaturesLostRunsBeforeTheSecondOnesOnDeathRule) {
  // The third argument gives the player Xolotl, whose heal the test follows.
  SkillBoard board(SkillBoard::DefaultDeck(), SkillBoard::DefaultDeck(), "Xolotl");
  ASSERT_TRUE(board.started);
  VestrelCard* hurt = board.Place(board.player, 0, "JaguarWarrior");
  hurt->cardBattleData()->TakeDamage(8);  // 4 of 12
  Kill(board, board.Place(board.player, 1, "EagleScout"));
  EXPECT_EQ(hurt->currentHealth(), 4) << "one creature lost";
  // The scout's death freed slot 1, so the undead placed in slot 2 comes back further left.
  Kill(board, board.Place(board.player, 2, "Revenant"));
  EXPECT_EQ(hurt->currentHealth(), 7) << "the second: 25 % of 12 is 3";
  VestrelCard* revived = board.player->allyField()->GetCreatureVestrelCard(1);
  ASSERT_NE(revived->cardBattleData(), nullptr) << "the undead came back into the leftmost free slot";
  // The 7 is the trait's own amount; a heal that ran after the revive would have raised it.
  EXPECT_EQ(revived->currentHealth(), 7) << "after the hero's heal: it got none";
  Kill(board, hurt);
  EXPECT_EQ(revived->currentHealth(), 7) << "the third loss of the turn starts nothing";
}

TEST_F(HeroSkillsTest, DealtDirectDamageRunsRightAfterTheHitOncePerRound) {
  SkillBoard board;
  ASSERT_TRUE(board.started);
  HeroAvatar* citlali = board.Hero(board.player);
  // The skill itself stays the shield, so roundsProtected tells whether the new trigger fired.
  citlali->SetHeroSkillTrigger(HeroSkillTrigger::DealtDirectDamage);
  const auto fire = SkillBoard::Effect({{"kind", "DealSpellDamage"}, {"_damage", {2, 2, 2, 2, 2}}});
  board.Activate(*fire, board.PlaceSpell(board.player, "Firebolt"), {board.Hero(board.enemy)});
  EXPECT_EQ(citlali->roundsProtected(), 2);
  citlali->DecreaseRoundsProtected();
  citlali->DecreaseRoundsProtected();
  // The same hit again in the same round; the shield was counted down to 0 first, so a repeat
  // could not hide.
  board.Activate(*fire, board.PlaceSpell(board.player, "Firebolt"), {board.Hero(board.enemy)});
  EXPECT_EQ(citlali->roundsProtected(), 0);
}

TEST_F(HeroSkillsTest, CreatureRevivedTargetsTheCreatureThatCameBack) {
  SkillBoard board(SkillBoard::DefaultDeck(), SkillBoard::DefaultDeck(), "Xolotl");
  ASSERT_TRUE(board.started);
  board.Hero(board.player)->SetHeroSkillTrigger(HeroSkillTrigger::CreatureRevived);
  VestrelCard* other = board.Place(board.player, 2, "JaguarWarrior");
  other->cardBattleData()->TakeDamage(8);
  // The record goes straight into the graveyard, so no death takes place before the summon.
  board.player->graveyard()->AddCard(std::make_shared<CardBattleData>(CardData("JaguarWarrior", 5, -1)));
  const auto summon = SkillBoard::Effect({{"kind", "SummonCreatureFromGY"}, {"_healthOnRevive", {4, 4, 4, 4, 4}}});
  EXPECT_EQ(board.Activate(*summon, board.PlaceSpell(board.player, "Firebolt"), {board.Hero(board.player)}), 1);
  VestrelCard* back = board.player->allyField()->GetCreatureVestrelCard(0);
  ASSERT_NE(back->cardBattleData(), nullptr);
  // The summon sets 4 and the heal adds 25 % of 12, which is 3.
  EXPECT_EQ(back->currentHealth(), 4 + 3) << "the revived creature got the heal";
  // It stays at 12 - 8 = 4, although this heal reaches the whole side under the hero's usual
  // trigger.
  EXPECT_EQ(other->currentHealth(), 4) << "the other creature did not";
}

}  // namespace
}  // namespace vestrel::test
