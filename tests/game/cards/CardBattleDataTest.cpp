/*
 * Checks the battle record of a card: its values, damage and healing, whether it can be played or
 * use its skills, what a copy keeps, and which states end at which reset. CardBattleData is built
 * from a CardData and finds its definition in the library by name, so the tests run on fixture
 * content with known cards. Pending skills sit on a stack inside the record, and the hero's
 * resources come in from outside as a SideState. ResetMomentaryState, ResetStartTurnState and
 * ResetEndTurnState each clear a different part, and several tests depend on calling them in turn
 * order.
 */
#include <gtest/gtest.h>

#include "game/battle/view/ComponentEffectBattle.h"
#include "game/cards/ActiveSkillSO.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/CardData.h"
#include "game/cards/CardSO.h"
#include "game/support/RecordsContent.h"
#include "engine/log/LogCapture.h"

namespace vestrel {
namespace {

using ANPR = ActionNotPossibleReason;

class CardBattleDataTest : public test::RecordsContent {
protected:
  // Level 5 is the default because the definitions state their values for that level; lower levels
  // are scaled down.
  static CardBattleData Battle(const std::string& name, int level = 5) {
    return CardBattleData(CardData(name, level, -1));
  }

  // Life is fixed at 30 of 30, which the dark pact cases build on: 50 % of it costs 15.
  static CardBattleData::SideState Side(int mana, int energy) {
    CardBattleData::SideState side;
    side.heroMana = mana;
    side.heroEnergy = energy;
    side.heroCurrentLife = 30;
    side.heroMaxLife = 30;
    return side;
  }
};

TEST_F(CardBattleDataTest, InitialisationFromTheDefinition) {
  const auto warrior = Battle("Warrior");
  EXPECT_EQ(warrior.maxHealth(), 10);
  EXPECT_EQ(warrior.currentHealth(), 10);
  EXPECT_EQ(warrior.currentAttackPower(), 3);
  EXPECT_EQ(warrior.healthPercentage(), 100);
  EXPECT_FALSE(warrior.hasSkillsToExecute());
  EXPECT_EQ(warrior.skillToExecute(), nullptr);
  EXPECT_EQ(warrior.turnsToLive(), -1);
  EXPECT_TRUE(warrior.activeSkill1Available());

  // Level 1 scales the level-5 values: 10 × 0.4 and 3 × 0.4 = 1.2.
  const auto young = Battle("Warrior", 1);
  EXPECT_EQ(young.maxHealth(), 4);
  EXPECT_EQ(young.currentAttackPower(), 1);

  // A spell carries its own skill from the start.
  const auto fireball = Battle("Fireball", 1);
  EXPECT_EQ(fireball.skillsToExecuteCount(), 1);
  EXPECT_EQ(fireball.skillToExecute(), Card("Fireball").activeSkill());

  // Capturing starts before the record is built, so the message about the unknown name is caught.
  engine::LogCapture log;
  const auto unknown = Battle("NoSuchCard");
  EXPECT_EQ(unknown.cardSO(), nullptr);
  EXPECT_EQ(unknown.maxHealth(), 0);
  // A maximum of 0 gives 0 % instead of a division by zero.
  EXPECT_EQ(unknown.healthPercentage(), 0);
  EXPECT_TRUE(log.Contains("NoSuchCard"));
}

TEST_F(CardBattleDataTest, PlainDamageAndAdrenaline) {
  struct Case {
    int startHealth;
    int damage;
    int health;
    bool adrenaline;
    bool died;
  };
  // Adrenaline is set when damage takes a living card from at least 50 % to below 50 %. Landing on
  // exactly 50 % is not enough, but the next point from there is.
  const Case table[] = {
      {10, 6, 4, true, false},                                // 100 % to 40 %
      {6, 1, 5, false, false},                                // 60 % to exactly 50 %
      {5, 1, 4, true, false},                                 // 50 % to 40 %
      {4, 1, 3, false, false},                                // already below
      {10, 10, 0, false, true},                               // a killing blow never sets it
      {10, 15, 0, false, true},                               // never below 0
      {10, 0, 10, false, false}, {10, -5, 10, false, false},  // damage never heals
  };
  for (const auto& c : table) {
    auto record = Battle("Warrior");
    // Setting the health directly does not trigger adrenaline: the row starting at 4 expects the
    // flag to stay off although the record came down from 10.
    record.SetHealth(c.startHealth);
    EXPECT_EQ(record.TakeDamage(c.damage), c.died) << c.startHealth << " - " << c.damage;
    EXPECT_EQ(record.currentHealth(), c.health) << c.startHealth << " - " << c.damage;
    EXPECT_EQ(record.adrenalineTriggered(), c.adrenaline) << c.startHealth << " - " << c.damage;
  }
  auto record = Battle("Warrior");
  record.TakeDamage(6);
  record.ResetMomentaryState();
  EXPECT_FALSE(record.adrenalineTriggered());
}

TEST_F(CardBattleDataTest, HealingStopsAtTheOverhealCap) {
  struct Case {
    const char* card;
    int expectedCap;
  };
  for (const Case c : {Case{"Sprout", 8}, Case{"Sapling", 10}, Case{"Warrior", 12}}) {
    auto record = Battle(c.card);
    record.TakeDamage(3);
    // Far more healing than fits, so the result is the cap itself. For Warrior that is 12, or 120
    // % of its maximum of 10.
    record.RestoreHealth(100);
    EXPECT_EQ(record.currentHealth(), c.expectedCap) << c.card;
    EXPECT_TRUE(record.isOverhealed());
  }
  auto record = Battle("Warrior");
  record.TakeDamage(5);
  record.RestoreHealth(2);
  EXPECT_EQ(record.currentHealth(), 7);
  EXPECT_FALSE(record.isOverhealed());
  // SetHealth keeps the value between 0 and the maximum, so unlike healing it cannot overheal: 100
  // becomes 10 and -4 becomes 0.
  record.SetHealth(100);
  EXPECT_EQ(record.currentHealth(), 10);
  record.SetHealth(-4);
  EXPECT_EQ(record.currentHealth(), 0);
  record.SetHealth(2);
  // A negative amount takes health away here, and 2 - 5 stops at 0. TakeDamage differs, as it
  // ignores negative amounts.
  record.RestoreHealth(-5);
  EXPECT_EQ(record.currentHealth(), 0);
  // Overhealed health shows above 100 %.
  record.RestoreHealth(12);
  EXPECT_EQ(record.healthPercentage(), 120);
}

TEST_F(CardBattleDataTest, CombatDamageWithSlayerAndMisses) {
  const auto slayer = Battle("Slayer");
  const auto warrior = Battle("Warrior");
  auto target = Battle("Warrior");
  // Starts at a value no attack yields, so a result that was not written would show. The return
  // value tells whether the target died; the damage comes back through this argument.
  int dealt = -1;
  EXPECT_FALSE(target.TakeDamage(slayer, dealt));
  // Slayer's trait doubles its attack of 3; the silenced one further down deals the plain 3.
  EXPECT_EQ(dealt, 6);
  EXPECT_EQ(target.currentHealth(), 4);

  // A melee attacker cannot reach a flyer.
  auto bat = Battle("Bat");
  EXPECT_TRUE(bat.IsMissed(warrior));
  bat.TakeDamage(warrior, dealt);
  EXPECT_EQ(dealt, 0);
  EXPECT_EQ(bat.currentHealth(), 10);
  EXPECT_FALSE(bat.IsMissed(Battle("Mage")));  // ranged
  // The doubling does not help against a flyer, because a miss sets the damage to 0.
  bat.TakeDamage(slayer, dealt);
  EXPECT_EQ(dealt, 0);

  // A silenced defender's trait is ignored, and so is a silenced slayer's.
  bat.SetSilenced();
  EXPECT_FALSE(bat.IsMissed(warrior));
  bat.TakeDamage(warrior, dealt);
  EXPECT_EQ(dealt, 3);
  auto silencedSlayer = Battle("Slayer");
  silencedSlayer.SetSilenced();
  auto other = Battle("Warrior");
  other.TakeDamage(silencedSlayer, dealt);
  EXPECT_EQ(dealt, 3);

  // A killing blow reports the death.
  auto weak = Battle("Warrior");
  weak.SetHealth(3);
  EXPECT_TRUE(weak.TakeDamage(warrior, dealt));
  EXPECT_EQ(weak.currentHealth(), 0);
}

// Shows the order of the checks: the cost is tested first, then the skill's own reason, and the
// board or counter slot can forbid the card without giving a reason of its own. The dark pact
// replaces a creature's energy cost with life, and the hero must keep some: paying 15 works with
// 16 life but not with 15.
TEST_F(CardBattleDataTest, Playability) {
  struct Case {
    const char* card;
    CardBattleData::SideState side;
    bool playable;
    ANPR reason;
  };
  auto side = [](int mana, int energy) { return Side(mana, energy); };
  // Takes the state by value, so each row changes its own copy.
  auto withBoard = [](CardBattleData::SideState s, bool full, bool counter) {
    s.creatureFieldFull = full;
    s.hasCounter = counter;
    return s;
  };
  auto withPact = [](CardBattleData::SideState s, int pct, int life) {
    s.darkPactCostPct = pct;
    s.heroCurrentLife = life;
    return s;
  };
  const Case cases[] = {
      {"Warrior", side(0, 2), true, ANPR::None},
      {"Warrior", side(0, 1), false, ANPR::InsufficientEnergy},
      {"Warrior", withBoard(side(0, 2), true, false), false, ANPR::None},  // full board keeps the skill's reason
      {"Warrior", withPact(side(0, 0), 50, 16), true, ANPR::None},         // 15 life < 16
      {"Warrior", withPact(side(0, 0), 50, 15), false, ANPR::InsufficientEnergy},
      {"Fireball", side(3, 0), true, ANPR::None},
      {"Fireball", side(2, 5), false, ANPR::InsufficientMana},
      {"Fireball", withPact(side(3, 0), 50, 1), true, ANPR::None},  // the pact is for creatures only
      {"Dud", side(1, 0), false, ANPR::NoTargetAvailable},
      {"Dud", side(0, 0), false, ANPR::InsufficientMana},     // costs before the skill's reason
      {"Ambush", side(0, 0), true, ANPR::NoTargetAvailable},  // a counter needs only its slot
      {"Ambush", withBoard(side(0, 0), false, true), false, ANPR::NoTargetAvailable},
      {"Snare", withBoard(side(0, 0), false, true), false, ANPR::None},
      {"Snare", withBoard(side(0, 0), true, false), true, ANPR::None},
  };
  for (const auto& c : cases) {
    const auto record = Battle(c.card, 1);
    // No row expects this value, so a reason left unwritten fails the comparison.
    ANPR reason = ANPR::EffectNotPossible;
    // The return value decides and the reason alone does not: Ambush is playable while its reason
    // still says that no target is available.
    EXPECT_EQ(record.IsPlayable(ComponentEffectBattle(nullptr, nullptr), c.side, reason), c.playable) << c.card;
    EXPECT_EQ(reason, c.reason) << c.card;
  }
}

TEST_F(CardBattleDataTest, CreatureSkillAvailability) {
  auto warrior = Battle("Warrior");
  const auto energy1 = Side(0, 1);
  const auto broke = Side(5, 0);
  // The effect context holds no battle objects, so these checks rest on the record and the side
  // state.
  EXPECT_TRUE(warrior.IsCreatureSkill1Possible(ComponentEffectBattle(nullptr, nullptr), energy1, warrior));
  EXPECT_FALSE(warrior.IsCreatureSkill1Possible(ComponentEffectBattle(nullptr, nullptr), broke, warrior));
  EXPECT_FALSE(warrior.IsCreatureSkill2Possible(ComponentEffectBattle(nullptr, nullptr), energy1, warrior));  // no target
  // Lifts the cost alone, so the skill works with no energy at all; switching it off again
  // restores the cost for the steps below.
  warrior.SetFreeSkillCost(true);
  EXPECT_TRUE(warrior.IsCreatureSkill1Possible(ComponentEffectBattle(nullptr, nullptr), broke, warrior));
  warrior.SetFreeSkillCost(false);

  // Using the skill: it is pushed executionAmount times and spent for the turn.
  warrior.AddCreatureSkillToExecute(true);
  EXPECT_FALSE(warrior.activeSkill1Available());
  EXPECT_TRUE(warrior.activeSkill2Available());
  // Warrior's first skill has an execution amount of 2, so one use puts two entries on the stack.
  EXPECT_EQ(warrior.skillsToExecuteCount(), 2);
  EXPECT_TRUE(warrior.HasSkillToExecute(Card("Warrior").creatureSkill1()));
  EXPECT_FALSE(warrior.IsCreatureSkill1Possible(ComponentEffectBattle(nullptr, nullptr), energy1, warrior));
  warrior.FinishSkillExecution();
  EXPECT_EQ(warrior.skillsToExecuteCount(), 1);
  warrior.FinishSkillExecution();
  // One call more than there are entries: finishing on an empty stack does nothing.
  warrior.FinishSkillExecution();
  EXPECT_FALSE(warrior.hasSkillsToExecute());

  // The skill that ran leaves the stack, also from under a skill it pushed onto its own creature;
  // a skill no longer there takes nothing.
  const ActiveSkillSO* first = Card("Warrior").creatureSkill1();
  const ActiveSkillSO* pushed = Card("Warrior").creatureSkill2();
  ASSERT_NE(first, pushed);
  warrior.AddSkillToExecute(first);
  // Now on top of the stack, so skillToExecute returns this one while the first waits below it.
  warrior.AddSkillToExecute(pushed);
  // Naming the skill removes that entry even though it is not on top. Removing the top entry
  // instead would drop the skill that has yet to run.
  warrior.FinishSkillExecution(first);
  EXPECT_EQ(warrior.skillsToExecuteCount(), 1);
  EXPECT_EQ(warrior.skillToExecute(), pushed);
  warrior.FinishSkillExecution(first);
  EXPECT_EQ(warrior.skillToExecute(), pushed);
  warrior.FinishSkillExecution(pushed);
  EXPECT_FALSE(warrior.hasSkillsToExecute());
  // The end of the turn makes the used skill available again, which the freeze below then blocks
  // without any use.
  warrior.ResetEndTurnState();
  EXPECT_TRUE(warrior.IsCreatureSkill1Possible(ComponentEffectBattle(nullptr, nullptr), energy1, warrior));
  warrior.SetFrozen();
  EXPECT_FALSE(warrior.activeSkill1Available());
  EXPECT_FALSE(warrior.IsCreatureSkill1Possible(ComponentEffectBattle(nullptr, nullptr), energy1, warrior));

  // A creature without a second skill.
  const auto slayer = Battle("Slayer");
  EXPECT_FALSE(slayer.IsCreatureSkill2Possible(ComponentEffectBattle(nullptr, nullptr), energy1, slayer));

  // A spell caster pays in mana while its hero portrait is active.
  auto mage = Battle("Mage");
  const auto manaOnly = Side(1, 0);
  EXPECT_TRUE(mage.IsCreatureSkill1Possible(ComponentEffectBattle(nullptr, nullptr), manaOnly, mage));
  EXPECT_FALSE(mage.IsCreatureSkill1Possible(ComponentEffectBattle(nullptr, nullptr), Side(0, 1), mage));
  auto inactive = manaOnly;
  // Without an active portrait the mana payment is closed, and the side has no energy to fall back
  // on.
  inactive.heroActiveAndEnabled = false;
  EXPECT_FALSE(mage.IsCreatureSkill1Possible(ComponentEffectBattle(nullptr, nullptr), inactive, mage));
  // Silence takes the caster trait away, so the skill now costs energy like that of an ordinary
  // creature.
  mage.SetSilenced();
  EXPECT_TRUE(mage.IsCreatureSkill1Possible(ComponentEffectBattle(nullptr, nullptr), Side(0, 1), mage));

  // A cursed creature waits for a start of its owner's turn on the board.
  auto hexed = Battle("Hexed");
  EXPECT_FALSE(hexed.IsCreatureSkill1Possible(ComponentEffectBattle(nullptr, nullptr), energy1, hexed));
  // Counts one turn alive, which is what lifts the curse's wait.
  hexed.ResetStartTurnState();
  EXPECT_EQ(hexed.turnsAlive(), 1);
  EXPECT_TRUE(hexed.IsCreatureSkill1Possible(ComponentEffectBattle(nullptr, nullptr), energy1, hexed));
}

TEST_F(CardBattleDataTest, CopyKeepsIdentityAndRevive) {
  auto original = Battle("Lich");
  original.TakeDamage(6);
  original.SetEnraged(3);
  original.SetFrozen();
  // The first call marks the revive as used, and that mark is what the copy below has to carry
  // over.
  EXPECT_TRUE(original.ReviveTriggered());
  EXPECT_FALSE(original.ReviveTriggered());  // once only
  auto warrior = Battle("Warrior");
  warrior.AddCreatureSkillToExecute(true);
  warrior.TakeDamage(4);

  // The flag decides whether used skills become available again. Health and pending skills start
  // afresh either way: Warrior had 6 health and two entries, while the copy has 10 and none.
  const CardBattleData kept(warrior, false);
  EXPECT_FALSE(kept.activeSkill1Available());
  EXPECT_EQ(kept.currentHealth(), 10);
  EXPECT_FALSE(kept.hasSkillsToExecute());
  const CardBattleData refreshed(warrior, true);
  EXPECT_TRUE(refreshed.activeSkill1Available());
  EXPECT_TRUE(refreshed.activeSkill2Available());

  const CardBattleData lichCopy(original, true);
  EXPECT_TRUE(lichCopy.hasRevived());
  EXPECT_EQ(lichCopy.currentHealth(), 10);
  // Back to the basic attack, because the enrage bonus of 3 is not copied.
  EXPECT_EQ(lichCopy.currentAttackPower(), 2);
  EXPECT_FALSE(lichCopy.enraged());
  EXPECT_FALSE(lichCopy.isFrozen());
  EXPECT_EQ(lichCopy.level(), 5);

  // A copied spell carries its skill once again.
  auto fireball = Battle("Fireball", 2);
  // The record already held its skill once, so it now has two entries, and the copy must still
  // come out with one.
  fireball.AddSkillToExecute(Card("Fireball").activeSkill());
  const CardBattleData fireballCopy(fireball, false);
  EXPECT_EQ(fireballCopy.skillsToExecuteCount(), 1);
  EXPECT_EQ(fireballCopy.level(), 2);
}

TEST_F(CardBattleDataTest, ReviveIgnoresSilenceAndNeedsUndead) {
  auto lich = Battle("Lich");
  lich.SetSilenced();
  // Silence hides the passive skill from this getter, but ReviveTriggered looks past it and still
  // succeeds.
  EXPECT_EQ(lich.GetPassiveSkill(), nullptr);
  EXPECT_TRUE(lich.ReviveTriggered());
  auto warrior = Battle("Warrior");
  EXPECT_FALSE(warrior.ReviveTriggered());
  EXPECT_FALSE(warrior.hasRevived());
}

TEST_F(CardBattleDataTest, EnrageTurnsAndStates) {
  auto record = Battle("Warrior");
  record.SetEnraged(2);
  // Enrage adds up: 3 + 2 + 2 = 7. One RemoveEnraged call takes both bonuses away together.
  record.SetEnraged(2);
  EXPECT_TRUE(record.enraged());
  EXPECT_EQ(record.currentAttackPower(), 7);
  record.RemoveEnraged();
  EXPECT_FALSE(record.enraged());
  EXPECT_EQ(record.currentAttackPower(), 3);

  record.SetTurnsToLive(2);
  record.SetDefendActive(true);
  record.SetProtectedFromSpells();
  record.AddSkillToExecute(Card("Warrior").creatureSkill1());
  // Ends the spell protection, drops the pending skill and takes one turn off the countdown.
  // Defending must outlast it, since it has to cover the opponent's turn, and ends at the owner's
  // next start of turn.
  record.ResetEndTurnState();
  EXPECT_EQ(record.turnsToLive(), 1);
  EXPECT_FALSE(record.protectedFromSpells());
  EXPECT_FALSE(record.hasSkillsToExecute());
  EXPECT_TRUE(record.defendActive());
  record.ResetStartTurnState();
  EXPECT_FALSE(record.defendActive());
  record.ResetEndTurnState();
  // The countdown is already at 0 after the call before, and this one shows that it does not go
  // below.
  record.ResetEndTurnState();
  EXPECT_EQ(record.turnsToLive(), 0);

  record.AddSkillToExecute(Card("Warrior").creatureSkill1());
  // Drops the pending skills and leaves a mark that lasts until the momentary state is reset.
  record.SetSkillIgnored();
  EXPECT_TRUE(record.skillIgnored());
  EXPECT_FALSE(record.hasSkillsToExecute());
  record.ResetMomentaryState();
  EXPECT_FALSE(record.skillIgnored());

  // Another definition: only the name changes.
  record.TakeDamage(4);
  // Health 10 - 4 = 6 and the attack of 3 are kept; reading them from Lich's definition again
  // would undo the damage.
  record.ChangeCardSO(Card("Lich"));
  EXPECT_EQ(record.objectName(), "Lich");
  EXPECT_EQ(record.currentHealth(), 6);
  EXPECT_EQ(record.currentAttackPower(), 3);
}

// The record keeps the definition it found; it must still follow its name and a reloaded library.
TEST_F(CardBattleDataTest, TheDefinitionFollowsTheNameAndTheLiveLibrary) {
  auto record = Battle("Warrior");
  EXPECT_EQ(record.cardSO(), &Card("Warrior"));
  record.ChangeCardSO(Card("Lich"));
  EXPECT_EQ(record.cardSO(), &Card("Lich"));
  // A plain copy, unlike the two-argument form above, and it has to follow the changed name as
  // well.
  const CardBattleData copy(record);
  EXPECT_EQ(copy.cardSO(), &Card("Lich"));

  SOLibrary::Reset();
  // The definition went away with the library, so returning the kept pointer would hand out freed
  // memory. The record has to notice the reset and give null.
  EXPECT_EQ(record.cardSO(), nullptr);
  EXPECT_EQ(copy.cardSO(), nullptr);
  ASSERT_TRUE(test::LoadFixtureLibrary(test::MinimalContentRoot()));
  // After loading, the name is looked up again, so the record points to the new object rather than
  // the old one.
  EXPECT_EQ(record.cardSO(), SOLibrary::GetCardSO("Lich"));
  EXPECT_NE(record.cardSO(), nullptr);
  EXPECT_EQ(record.cardSO()->objectName(), "Lich");
}

TEST_F(CardBattleDataTest, VampirismIsReadEvenWhileSilenced) {
  auto leech = CardBattleData(CardData("Leech", 3, -1));
  // Level 3 heals 3, and silence does not change that; a card without the trait gives 0.
  EXPECT_EQ(leech.GetVampirismHealingAmount(), 3);
  leech.SetSilenced();
  EXPECT_EQ(leech.GetVampirismHealingAmount(), 3);
  EXPECT_EQ(Battle("Warrior").GetVampirismHealingAmount(), 0);
}

}  // namespace
}  // namespace vestrel
