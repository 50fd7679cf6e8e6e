/*
 * Checks when counter cards fire, how cards rate being played, and that the fixture's definitions
 * load with their references resolved. A counter is a bare object carrying only a trigger type,
 * and each question about a moment of the battle (before a skill, after it, before a spell, after
 * a death or revive) is a separate method. A trigger that belongs to another moment must answer
 * false. The facts about the battle come in as records, flags and target lists, so no running
 * battle is needed.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/view/ComponentEffectBattle.h"
#include "game/cards/ActiveSkillSO.h"
#include "game/cards/CounterCardSO.h"
#include "game/cards/CreatureCardSO.h"
#include "game/cards/PassiveSkillSO.h"
#include "game/general/CampaignSettingsSO.h"
#include "game/general/RuinsSettingsSO.h"
#include "game/support/DefsFixture.h"

namespace vestrel::test {
namespace {

using Facts = CounterCardSO::TargetFacts;

class CounterTriggers : public DefsLibraryTest {
protected:
  // Makes a counter with nothing but its trigger set; the cast lets the case tables list plain
  // numbers. The caller owns the result, and a temporary one lives until the end of the expression
  // that asks it.
  static std::unique_ptr<CounterCardSO> Counter(int trigger) {
    auto counter = std::make_unique<CounterCardSO>();
    counter->SetTriggerType(static_cast<TriggerType>(trigger));
    return counter;
  }
  // A creature record about to use the named skill.
  static CardBattleData Attacker(const std::string& card, const std::string& skill) {
    // The skill goes on the record, not on the shared card, so the same creature can appear with
    // different pending skills in one test.
    auto record = Record(card);
    record.AddSkillToExecute(Skill(skill));
    return record;
  }
};

// Each row changes the trigger, the pending skill or the hero flag. The skill decides, not the
// creature: trigger 400 accepts the EagleArcher with RangedAttack and refuses the same card with
// Mayhem. Trigger 200 needs a combat attack and the hero flag together, and 410 fires for the same
// melee attack only once the attacker is enraged.
TEST_F(CounterTriggers, BeforeCreatureSkillMatrix) {
  const auto counterRecord = Record("Ambush");
  const auto melee = Attacker("JaguarWarrior", "MeleeAttack");
  const auto ranged = Attacker("EagleArcher", "RangedAttack");
  const auto mayhem = Attacker("EagleArcher", "Mayhem");
  const auto revive = Attacker("JaguarWarrior", "Revive");
  const auto regeneration = Attacker("JaguarWarrior", "RegenerationHeal");
  const auto heal = Attacker("JaguarWarrior", "Heal");
  auto enraged = Attacker("JaguarWarrior", "MeleeAttack");
  enraged.SetEnraged(2);

  struct Case {
    int trigger;
    const CardBattleData* attacker;
    bool heroFirst;
    bool expected;
  };
  // Trigger 500 accepts attacks, heals and regeneration but not Revive, while 600 accepts the
  // plain Heal alone. The last rows set the hero flag and use a melee attack, yet stay false
  // because those triggers are not answered at this moment.
  const Case cases[] = {
      {100, &melee, false, true},    {100, &heal, false, false},    {100, &mayhem, false, true},
      {200, &melee, true, true},     {200, &melee, false, false},   {200, &heal, true, false},
      {300, &melee, false, true},    {300, &ranged, false, false},
      {400, &ranged, false, true},   {400, &melee, false, false},   {400, &mayhem, false, false},
      {410, &enraged, false, true},  {410, &melee, false, false},
      {500, &melee, false, true},    {500, &heal, false, true},     {500, &regeneration, false, true},
      {500, &revive, false, false},
      {600, &heal, false, true},     {600, &melee, false, false},   {600, &revive, false, false},
      {600, &regeneration, false, false},
      {0, &melee, true, false},      {650, &melee, true, false},    {800, &melee, true, false},
      {900, &melee, true, false},    {1000, &melee, true, false},   {1500, &melee, true, false},
  };
  for (const auto& c : cases) {
    const auto counter = Counter(c.trigger);
    EXPECT_EQ(counter->IsTriggeredBeforeCreatureSkill(*c.attacker, c.heroFirst, counterRecord), c.expected)
        << "trigger " << c.trigger << " attacker " << c.attacker->objectName() << " skill "
        << c.attacker->skillToExecute()->objectName();
  }
}

// The attacker's health percentage is compared with a threshold read from the counter's record, so
// the counter's level matters as well as the damage dealt.
TEST_F(CounterTriggers, ExecutionFiresAtOrBelowTheCountersOwnThreshold) {
  // The counter's own pending skill is an execution with threshold 50 at level 5 (30 at level 1).
  const auto counterRecord = Record("Ambush", 5);
  const auto lowLevelCounter = Record("Ambush", 1);
  const auto counter = Counter(110);

  auto attacker = Attacker("Warrior", "MeleeAttack");  // 10 of 10
  EXPECT_FALSE(counter->IsTriggeredBeforeCreatureSkill(attacker, false, counterRecord));
  // Damage adds up on the same record, so the order of the checks matters: 10 - 4 leaves 6, above
  // the threshold of 50 %, and one more point leaves 5, exactly on it.
  attacker.TakeDamage(4);  // 60 %
  EXPECT_FALSE(counter->IsTriggeredBeforeCreatureSkill(attacker, false, counterRecord));
  attacker.TakeDamage(1);  // 50 %: equal fires
  EXPECT_TRUE(counter->IsTriggeredBeforeCreatureSkill(attacker, false, counterRecord));
  // Same attacker at 50 %, but a level 1 counter has a threshold of 30, so it does not fire.
  EXPECT_FALSE(counter->IsTriggeredBeforeCreatureSkill(attacker, false, lowLevelCounter));
  // Only combat attacks are executed.
  auto healer = Attacker("JaguarWarrior", "Heal");
  healer.TakeDamage(9);
  EXPECT_FALSE(counter->IsTriggeredBeforeCreatureSkill(healer, false, counterRecord));
}

// Three conditions meet here: the pending skill must be a combat attack, there must be a target,
// and for some triggers a target must carry a certain flag.
TEST_F(CounterTriggers, AfterCreatureSkillNeedsCombatDamageAndScansTargets) {
  const auto attack = Attacker("JaguarWarrior", "MeleeAttack");
  const auto heal = Attacker("JaguarWarrior", "Heal");
  const std::vector<Facts> none;
  const std::vector<Facts> creature{{false, false}};
  // The first flag marks the hero and the second a target that was killed. The marked entry comes
  // second in both lists, so a check that read only the first target would fail.
  const std::vector<Facts> creatureThenHero{{false, false}, {true, false}};
  const std::vector<Facts> killed{{false, false}, {false, true}};

  struct Case {
    int trigger;
    const CardBattleData* attacker;
    const std::vector<Facts>* targets;
    int hand;
    bool expected;
  };
  // Triggers 1100 and 1101 both need the hero among the targets, but 1101 also limits the hand: 0
  // and 1 cards fire, 2 do not. Trigger 1300 needs a killed target.
  const Case cases[] = {
      {900, &attack, &creature, 5, true},          {900, &attack, &none, 5, false},
      {900, &heal, &creature, 5, false},           {1100, &attack, &creatureThenHero, 5, true},
      {1100, &attack, &creature, 5, false},        {1100, &heal, &creatureThenHero, 5, false},
      {1101, &attack, &creatureThenHero, 1, true}, {1101, &attack, &creatureThenHero, 0, true},
      {1101, &attack, &creatureThenHero, 2, false}, {1300, &attack, &killed, 5, true},
      {1300, &attack, &creature, 5, false},        {1000, &attack, &creatureThenHero, 0, false},
      {100, &attack, &killed, 0, false},           {1200, &attack, &killed, 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Counter(c.trigger)->IsTriggeredAfterCreatureSkill(*c.attacker, *c.targets, c.hand), c.expected)
        << "trigger " << c.trigger << " with " << c.targets->size() << " targets, hand " << c.hand;
  }
}

// Trigger 650 accepts both spells, while 700 looks at the pending skill and accepts only the one
// dealing spell damage. After a death, 1200 fires for a creature with the flag true and 1400 with
// it false, and 1400 refuses a spell record even when the flag fits. After a revive, 1500 answers
// for both sides and 1600 for the enemy's only.
TEST_F(CounterTriggers, SpellDeathAndReviveQuestions) {
  const auto damageSpell = Record("Fireball");  // pending skill deals spell damage
  const auto otherSpell = Record("LuckyDraw");  // pending skill heals
  EXPECT_TRUE(Counter(650)->IsTriggeredBeforeSpellCast(damageSpell));
  EXPECT_TRUE(Counter(650)->IsTriggeredBeforeSpellCast(otherSpell));
  EXPECT_TRUE(Counter(700)->IsTriggeredBeforeSpellCast(damageSpell));
  EXPECT_FALSE(Counter(700)->IsTriggeredBeforeSpellCast(otherSpell));
  EXPECT_FALSE(Counter(100)->IsTriggeredBeforeSpellCast(damageSpell));

  const auto deadCreature = Record("JaguarWarrior");
  EXPECT_TRUE(Counter(1200)->IsTriggeredAfterAllyDeath(deadCreature, true));
  EXPECT_FALSE(Counter(1200)->IsTriggeredAfterAllyDeath(damageSpell, false));
  EXPECT_FALSE(Counter(1400)->IsTriggeredAfterAllyDeath(deadCreature, true));
  EXPECT_TRUE(Counter(1400)->IsTriggeredAfterAllyDeath(deadCreature, false));
  EXPECT_FALSE(Counter(1400)->IsTriggeredAfterAllyDeath(damageSpell, false));
  EXPECT_FALSE(Counter(800)->IsTriggeredAfterAllyDeath(deadCreature, false));

  EXPECT_TRUE(Counter(1500)->IsTriggeredAfterAllyRevive());
  EXPECT_TRUE(Counter(1500)->IsTriggeredAfterEnemyRevive());
  EXPECT_FALSE(Counter(1600)->IsTriggeredAfterAllyRevive());
  EXPECT_TRUE(Counter(1600)->IsTriggeredAfterEnemyRevive());
  EXPECT_FALSE(Counter(1200)->IsTriggeredAfterEnemyRevive());
}

TEST_F(CounterTriggers, PlayPriorityOfEachKind) {
  const CardSO* jaguar = Card("JaguarWarrior");
  const CardSO* fireball = Card("Fireball");
  const CardSO* ambush = Card("Ambush");
  ASSERT_NE(jaguar, nullptr);
  ASSERT_NE(fireball, nullptr);
  ASSERT_NE(ambush, nullptr);
  // Equal seeds give equal first draws, so drawing from a twin source predicts the noise that
  // priority() adds. Each call gets a new source because a draw advances the state. The match
  // holds only while priority() takes its noise from the first draw over the same range.
  for (std::uint64_t seed = 1; seed <= 50; ++seed) {
    RandomSource a(seed);
    RandomSource b(seed);
    const float noise = b.Range(-0.5f, 0.5f);
    // For the creature the first argument picks the base value: 100 for 0, -10 for 1 and -50 for
    // 3. The noise of at most 0.5 either way cannot change the order of these.
    EXPECT_FLOAT_EQ(jaguar->priority(0, nullptr, a), noise + 100.0f);
    RandomSource c(seed);
    EXPECT_FLOAT_EQ(jaguar->priority(1, nullptr, c), noise - 10.0f);
    RandomSource d(seed);
    EXPECT_FLOAT_EQ(jaguar->priority(3, nullptr, d), noise - 50.0f);
    EXPECT_GE(noise, -0.5f);
    EXPECT_LE(noise, 0.5f);

    RandomSource e(seed);
    EXPECT_FLOAT_EQ(fireball->priority(0, nullptr, e), 0.0f + noise);
    RandomSource f(seed);
    RandomSource g(seed);
    const float fresh = ambush->priority(0, fireball, f);
    // Passing the counter itself as the second card lowers its priority by 5 compared with passing
    // another card. Both sources share a seed, so the noise cancels in the difference.
    const float again = ambush->priority(0, ambush, g);
    EXPECT_FLOAT_EQ(fresh - again, 5.0f);
  }
}

// The battle is built from two nulls, so these answers have to come from the kind of card and the
// flag. With the flag true the creature is still worth playing and the counter is not.
TEST_F(CounterTriggers, PlayingIsUsefulByKind) {
  const CardSO* jaguar = Card("JaguarWarrior");
  const CardSO* ambush = Card("Ambush");
  ASSERT_NE(jaguar, nullptr);
  ASSERT_NE(ambush, nullptr);
  EXPECT_TRUE(jaguar->PlayingIsUseful(ComponentEffectBattle(nullptr, nullptr), true));
  EXPECT_TRUE(ambush->PlayingIsUseful(ComponentEffectBattle(nullptr, nullptr), false));
  EXPECT_FALSE(ambush->PlayingIsUseful(ComponentEffectBattle(nullptr, nullptr), true));
}

}  // namespace
}  // namespace vestrel::test

namespace vestrel::test {
namespace {

class FixtureTree : public DefsLibraryTest {};

// The totals are tied to the fixture's definitions, so adding or removing one there means updating
// the number here.
TEST_F(FixtureTree, LoadsEveryDefinitionKindAndResolvesTheLibraryReferences) {
  const auto* content = SOLibrary::content();
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->creatureCardSOs().size(), 15u);  // three more creatures are not playable
  EXPECT_EQ(content->allCardSOs().size(), 30u);
  EXPECT_EQ(content->counterCardSOs().size(), 5u);
  EXPECT_EQ(content->taskSOs().size(), 16u);
  EXPECT_EQ(content->cardBacksideSOs().size(), 6u);
  EXPECT_NE(SOLibrary::mayhem(), nullptr);
  EXPECT_NE(SOLibrary::revive(), nullptr);
  EXPECT_NE(SOLibrary::ruinsSettings(), nullptr);
  // Compares pointers: the reference held by the settings must be the very object that the library
  // finds by name, not an equal copy.
  EXPECT_EQ(SOLibrary::ruinsSettings()->ulmecatlMelee(), SOLibrary::GetCardSO("UlmecatlMelee"));
  EXPECT_EQ(SOLibrary::campaignSettings()->secondStarMinHealthPct(), 50);
  EXPECT_EQ(SOLibrary::campaignSettings()->thirdStarMaxTurnCounter(), 10);
  // The cast gives null both for an unknown name and for a card that is not a creature, so one
  // assertion guards the uses below.
  const auto* flier = dynamic_cast<const CreatureCardSO*>(SOLibrary::GetCardSO("FlyingSerpent"));
  ASSERT_NE(flier, nullptr);
  ASSERT_NE(flier->passiveSkill(), nullptr);
  EXPECT_TRUE(flier->passiveSkill()->isFlying());
  EXPECT_EQ(flier->creatureSkill1(), Skill("MeleeAttack"));
  EXPECT_EQ(flier->creatureSkill2(), nullptr);
  EXPECT_EQ(flier->GetCreatureSkill1Name().key(), "");
}

}  // namespace
}  // namespace vestrel::test
