/*
 * Checks creature traits at the moments that set them off: being hit, dying, killing, entering the
 * field, losing health, a turn's hand-over and the start of an attack. Most results come from
 * playing the situation on a SkillBoard, by a single effect, by the battle's own Skill, Play and
 * EndTurn, or by damage followed by a settle. Where the battle's path would hide a detail, a test
 * calls PassiveSkillHooks itself and looks at the skills queued on the record, since some traits
 * act by adding or replacing such a skill. Silenced creatures serve as the counter-check.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/cards/ActiveSkillSO.h"
#include "game/combat/SkillBoard.h"
#include "game/battle/view/skills/PassiveSkillHooks.h"

namespace vestrel::test {
namespace {

class PassiveSkillHooksTest : public SkillContentTest {
protected:
  // A hit of the attacker's side on the target, as its skills deal them.
  static void Hit(SkillBoard& board, const char* kind, VestrelCard* attacker, IDamageable* target, CardController* side) {
    board.Activate(*SkillBoard::Effect({{"kind", kind}}), attacker, {target}, side);
  }
};

TEST_F(PassiveSkillHooksTest, ThornsHurtAMeleeAttackerBackAndNeverARangedOrASilencedOne) {
  struct Case {
    const char* attacker;
    bool silenced;
    int attackerDamage;
  };
  // Each row gets a fresh board, so damage and silence cannot carry over. The first row is the one
  // where the trait acts; the others change one thing each, the attacker's style or the silence.
  for (const Case& c : {Case{"JaguarWarrior", false, 3}, Case{"EagleScout", false, 0}, Case{"JaguarWarrior", true, 0}}) {
    SCOPED_TRACE(std::string(c.attacker) + (c.silenced ? " on a silenced beast" : ""));
    SkillBoard board;
    ASSERT_TRUE(board.started);
    VestrelCard* beast = board.Place(board.player, 0, "ThornBeast");
    // The argument does not switch the silence off: after this call the beast counts as silenced,
    // as the expected 0 damage shows.
    if (c.silenced) beast->SetSilenced(false);
    VestrelCard* attacker = board.Place(board.enemy, 0, c.attacker);
    const int before = attacker->currentHealth();
    Hit(board, "DealCombatDamage", attacker, beast, board.enemy);
    EXPECT_TRUE(board.settled) << board.battle->Dump();
    EXPECT_EQ(before - attacker->currentHealth(), c.attackerDamage);
  }
}

TEST_F(PassiveSkillHooksTest, AnUndeadCreatureRevivesOnceAndASilencedOneStaysDead) {
  SkillBoard board;
  ASSERT_TRUE(board.started);
  VestrelCard* revenant = board.Place(board.player, 1, "Revenant");
  Hit(board, "DestroyCreature", nullptr, revenant, board.enemy);
  ASSERT_TRUE(board.settled) << board.battle->Dump();
  // The creature died in slot 1 but returns to the leftmost free slot, so it is looked up among
  // the living and not through the old view. The at(0) throws if nobody came back, which fails the
  // test instead of reading past the end.
  VestrelCard* back = board.player->allyField()->GetAllLivingCreatureVestrelCards().at(0);
  ASSERT_NE(back->cardBattleData(), nullptr);
  EXPECT_EQ(back->cardBattleData()->objectName(), "Revenant");
  EXPECT_EQ(back->currentHealth(), 7) << "the trait's amount at level 5";
  EXPECT_TRUE(back->cardBattleData()->hasRevived());
  EXPECT_EQ(board.player->graveyard()->cardCount(), 0);

  // The record carries hasRevived now, and that mark keeps the trait from acting a second time.
  Hit(board, "DestroyCreature", nullptr, back, board.enemy);
  EXPECT_EQ(board.player->allyField()->creatureCount(), 0) << "the second death is final";
  EXPECT_EQ(board.player->graveyard()->cardCount(), 1);

  // A new record that has not revived yet, so the silence is the one thing that can keep it dead.
  VestrelCard* silenced = board.Place(board.player, 0, "Revenant");
  silenced->SetSilenced(false);
  Hit(board, "DestroyCreature", nullptr, silenced, board.enemy);
  EXPECT_EQ(board.player->allyField()->creatureCount(), 0) << "silenced, it does not come back";
  EXPECT_EQ(board.player->graveyard()->cardCount(), 2);
}

TEST_F(PassiveSkillHooksTest, OnDeathTraitsGiveTheirSideEnergyOrMana) {
  struct Case {
    const char* creature;
    int energy;
    int mana;
  };
  // Energizing at level 5 is 2; the spiritual test trait 5. The side starts its turn on 1 and 1.
  for (const Case& c : {Case{"SparkWisp", 3, 1}, Case{"SpiritOwl", 1, 6}, Case{"JaguarWarrior", 1, 1}}) {
    SCOPED_TRACE(c.creature);
    SkillBoard board;
    ASSERT_TRUE(board.started);
    Hit(board, "DestroyCreature", nullptr, board.Place(board.player, 0, c.creature), board.enemy);
    EXPECT_TRUE(board.settled);
    EXPECT_EQ(board.Hero(board.player)->energy(), c.energy);
    EXPECT_EQ(board.Hero(board.player)->mana(), c.mana);
  }
}

TEST_F(PassiveSkillHooksTest, BloodlustEnragesOnTheFirstKillOnly) {
  SkillBoard board;
  ASSERT_TRUE(board.started);
  VestrelCard* hound = board.Place(board.player, 0, "BloodHound");
  board.Place(board.enemy, 0, "EagleScout", 1);  // 3 health: one bite
  // The first kill goes through the battle's own skill command, so the hook and the enrage that
  // follows from it run without help from the test.
  ASSERT_TRUE(board.battle->Skill(0));
  EXPECT_TRUE(hound->cardBattleData()->enraged()) << board.battle->Dump();
  EXPECT_TRUE(hound->cardBattleData()->bloodlustTriggered());
  // Read while the hound is enraged; it is the higher value that the last check compares with.
  const int attack = hound->cardBattleData()->currentAttackPower();

  // The rage is taken away so that a second one would be noticeable.
  hound->cardBattleData()->RemoveEnraged();
  VestrelCard* second = board.Place(board.enemy, 1, "EagleScout", 1);
  hound->cardBattleData()->AddSkillToExecute(SOLibrary::meleeAttack());
  board.Activate(*SkillBoard::Effect({{"kind", "DealCombatDamage"}}), hound, {second});
  // Called by hand after the hit, because the hook judges the targets as the attack left them; the
  // next line confirms that this one is dead.
  PassiveSkillHooks::EvaluateAfterAttack({second}, *hound);
  EXPECT_TRUE(second->IsDeadOrNull());
  // Bloodlust would answer by queuing the enrage skill on the hound, so a missing entry shows that
  // it stayed quiet.
  EXPECT_FALSE(hound->cardBattleData()->HasSkillToExecute(SOLibrary::enrage())) << "a record lusts once";
  EXPECT_LT(hound->cardBattleData()->currentAttackPower(), attack);
}

TEST_F(PassiveSkillHooksTest, AStrategistRaisesItsStanceAfterAKill) {
  SkillBoard board;
  ASSERT_TRUE(board.started);
  VestrelCard* tactician = board.Place(board.player, 0, "Tactician");
  // Placed at level 1 so that a single hit kills, as the stance depends on a kill and not on the
  // attack itself.
  board.Place(board.enemy, 0, "EagleScout", 1);
  ASSERT_TRUE(board.battle->Skill(0));
  EXPECT_TRUE(tactician->cardBattleData()->defendActive()) << board.battle->Dump();
}

TEST_F(PassiveSkillHooksTest, FrenzyAttacksFreeOnEnteringAndAdrenalineBelowHalf) {
  {
    SCOPED_TRACE("frenzy");
    // The player's deck is nothing but this card, so the hand holds it whatever the order of the
    // deal.
    SkillBoard board({"FrenzyCat", "FrenzyCat", "FrenzyCat", "FrenzyCat", "FrenzyCat"}, SkillBoard::DefaultDeck());
    ASSERT_TRUE(board.started);
    const int life = board.Hero(board.enemy)->currentLifePoints();
    ASSERT_TRUE(board.battle->Play("FrenzyCat")) << board.battle->Dump();
    // The side starts on 1 energy and the card takes it. The attack on entering then has to be
    // free, as nothing is left to pay for it.
    EXPECT_EQ(board.Hero(board.player)->energy(), 0) << "only the card was paid";
    const int attack = board.player->allyField()->GetAllLivingCreatureVestrelCards().at(0)->cardBattleData()->currentAttackPower();
    // The enemy has no creature on the field, so the random attack can find its hero alone and the
    // loss equals the cat's attack power.
    EXPECT_EQ(board.Hero(board.enemy)->currentLifePoints(), life - attack) << "the random melee attack found the hero";
  }
  {
    SCOPED_TRACE("adrenaline");
    SkillBoard board;
    ASSERT_TRUE(board.started);
    VestrelCard* wolf = board.Place(board.player, 0, "AdrenalWolf");
    const int life = board.Hero(board.enemy)->currentLifePoints();
    // Health runs 10, 6, 4, 3 over the three hits. The step from 6 to 4 crosses half and starts
    // the attack; the step from 4 to 3 begins below half and starts none.
    wolf->TakeFixedDamage(4, DamageType::TrueDamage);  // 60 %: still calm
    ASSERT_TRUE(board.battle->Settle());
    EXPECT_EQ(board.Hero(board.enemy)->currentLifePoints(), life);
    wolf->TakeFixedDamage(2, DamageType::TrueDamage);  // 40 %
    // The attack is a follow-up of the damage, so the battle has to settle before the hero's life
    // is read.
    ASSERT_TRUE(board.battle->Settle());
    EXPECT_EQ(board.Hero(board.enemy)->currentLifePoints(), life - 4);
    wolf->TakeFixedDamage(1, DamageType::TrueDamage);
    ASSERT_TRUE(board.battle->Settle());
    EXPECT_EQ(board.Hero(board.enemy)->currentLifePoints(), life - 4) << "only the crossing of half counts";
  }
}

TEST_F(PassiveSkillHooksTest, RegenerationHealsAtEachHandOverAndUncontrollableReplacesEveryPendingSkill) {
  SkillBoard board;
  ASSERT_TRUE(board.started);
  VestrelCard* golem = board.Place(board.player, 0, "StoneGolem");
  golem->cardBattleData()->TakeDamage(15);
  // Ends the player's turn and runs on through the computer's, which gives two hand-overs: 22 - 15
  // = 7, then 11, then 15.
  ASSERT_TRUE(board.battle->EndTurn()) << board.battle->Dump();
  EXPECT_EQ(golem->currentHealth(), 7 + 4 + 4) << "the heal at level 5, at both sides' hand-overs";

  // A record without a board or view is enough here, since the hook works on the queued skills.
  CardBattleData guardian(CardData("UlmecatlMelee", 5, -1));
  guardian.AddSkillToExecute(SOLibrary::meleeAttack());
  guardian.AddSkillToExecute(SOLibrary::meleeAttack());
  PassiveSkillHooks::EvaluateBeforeAttack(guardian);
  // The replacement is one for one: two skills were queued and two remain.
  ASSERT_EQ(guardian.skillsToExecuteCount(), 2);
  EXPECT_EQ(guardian.skillToExecute(), SOLibrary::GetSkillReplacedByUncontrollable(SOLibrary::meleeAttack()));
  // Guards the line above, which would also hold if the lookup returned the melee attack
  // unchanged.
  EXPECT_NE(guardian.skillToExecute(), SOLibrary::meleeAttack());
  guardian.SetSilenced();
  guardian.AddSkillToExecute(SOLibrary::meleeAttack());
  // The same hook on the same record; the silence is what makes it leave the newly queued skill
  // alone.
  PassiveSkillHooks::EvaluateBeforeAttack(guardian);
  EXPECT_EQ(guardian.skillToExecute(), SOLibrary::meleeAttack()) << "a silenced guardian keeps its skill";
}

}  // namespace
}  // namespace vestrel::test
