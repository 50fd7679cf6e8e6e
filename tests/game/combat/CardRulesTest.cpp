/*
 * Runs the card rules on a bare board slot, with no battle around it, and checks three results of
 * each step together: the returned value, the state left on the card record, and the event lines
 * sent to the listener. The fixture first writes its three extra creatures into scratch content
 * and then loads the library, because records are built by card name from what the library holds.
 * The larger tests are tables whose rows each start from a fresh slot. The rules object works on
 * the slot it is given, so the tests read the outcome from that slot afterwards.
 */
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/rules/BattleEvent.h"
#include "game/battle/rules/BattleEventSink.h"
#include "game/battle/rules/BattleState.h"
#include "game/battle/rules/CardRules.h"
#include "game/battle/rules/HeroRules.h"
#include "game/battle/rules/ReboundRule.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/CardData.h"
#include "game/general/SOLibrary.h"
#include "game/support/LibraryFixture.h"

namespace vestrel::test {
namespace {

// The event lines a rule reported, in order; a hook may run on each report, as a passive skill
// runs on a hit's report in the battle.
class Lines : public BattleEventSink {
public:
  // The text is stored before the hook runs, so a change the hook makes to the card comes after
  // the hit's own line. The hook is tested first because calling an empty std::function throws.
  void Report(const BattleEvent& event) override {
    lines.push_back(event.Text());
    if (hook) hook(event);
  }
  std::vector<std::string> lines;
  std::function<void(const BattleEvent&)> hook;
};

// The fixture content with three creatures that carry the damage modifiers (melee hits a fragile
// one twice as hard, ranged hits a soft-skinned one twice as hard, ranged misses an agile one).
class CardRulesTest : public testing::Test {
protected:
  // The three files must exist before the library loads, or their names would not be found when a
  // test builds a record from them. A failed load is fatal here, so the test body does not run on
  // missing content.
  void SetUp() override {
    Creature("Brittle", "Fragile");
    Creature("Softhide", "SoftSkin");
    Creature("Dodger", "Agile");
    ASSERT_TRUE(LoadFixtureLibrary(_content.root()));
  }
  // The library is shared static state, so it is emptied to keep these extra creatures out of the
  // next test.
  void TearDown() override { SOLibrary::Reset(); }

  // The stream is a temporary that closes at the end of the statement, so the file is complete on
  // disk before the load. The passive goes into the JSON text unescaped and must therefore be a
  // plain word. The stream does not create folders and an open that fails writes nothing, so the
  // scratch content must already have the folder.
  void Creature(const std::string& name, const std::string& passive) {
    std::ofstream(_content / ("Cards/Creatures/" + name + ".json"))
        << R"({"_rarity": 0, "_energyCost": 1, "_maxHealth": 10, "_attackPower": 2, "_combatStyle": 1, "_passiveSkill": ")"
        << passive << "\"}";
  }

  // A board slot holding the card at level 5 (its definition's own stats).
  static BattleState::Slot Slot(const std::string& name) {
    // Each call builds a new record, so damage or states from one table row cannot leak into the
    // next.
    BattleState::Slot slot;
    slot.card = CardRecord(std::make_shared<CardBattleData>(CardData(name, 5, -1)));
    return slot;
  }
  // An attacker needs no place on the board, so a plain record is enough for it.
  static CardBattleData Record(const std::string& name) { return CardBattleData(CardData(name, 5, -1)); }

  // This place is what the expected lines spell as "enemy creature 1": false gives the enemy side
  // and 1 is the index. Changing it means changing every expected line that names the place.
  static constexpr BattlePlace PLACE{false, BattlePlace::Pile::Creature, 1};

  ScratchContent _content{"card_rules"};
};

// The momentary states of a record, in the events' order.
std::string States(const CardBattleData& r) {
  // The order is fixed here and does not depend on which state was set first, so a row can compare
  // one string. No state at all gives an empty string.
  std::string out;
  const auto add = [&out](bool on, const char* name) {
    // Only the second and later names get a space in front, as in "frozen guard", so the text has
    // no space at either end.
    if (on) out += out.empty() ? name : std::string(" ") + name;
  };
  add(r.isFrozen(), "frozen");
  add(r.defendActive(), "guard");
  add(r.protectedFromSpells(), "spell-barrier");
  add(r.enraged(), "enraged");
  add(r.isSilenced(), "silenced");
  add(r.skillIgnored(), "skill-ignored");
  return out;
}

// A row holds the setup, then the expected outcome. Destroyed means the creature stands at 0 after
// the hit, while killed also needs it to have been above 0 before, so a hit on a creature at 0
// gives destroyed without killed.
struct CombatCase {
  const char* what;
  const char* attacker;
  const char* defender;
  bool guard;
  bool silenced;
  int health;  // before
  int dealt;
  int healthAfter;
  bool destroyed;
  bool killed;
  std::vector<std::string> lines;
};

// The doublings multiply: a Slayer hitting Brittle deals 3 x 2 x 2 = 12. Dealt and the event line
// keep the full 12 although only 10 health was there to lose. A miss is settled before the stance
// is asked, which is why the guarded Bat keeps its guard.
TEST_F(CardRulesTest, ACombatHitMeetsTheModifiersAndTheStanceOnABareSlot) {
  // Warrior melee 3, EagleScout ranged 3, Slayer melee 3 doubling, Bat ranged 1 flying,
  // FlyingSerpent melee 4 flying; every defender has 10 health.
  const std::vector<CombatCase> cases = {
      {"a plain hit", "Warrior", "Warrior", false, false, 10, 3, 7, false, false,
       {"damaged enemy creature 1 Warrior 3 combat dealt"}},
      {"a slayer doubles", "Slayer", "Warrior", false, false, 10, 6, 4, false, false,
       {"damaged enemy creature 1 Warrior 6 combat dealt"}},
      {"fragile doubles melee", "Warrior", "Brittle", false, false, 10, 6, 4, false, false,
       {"damaged enemy creature 1 Brittle 6 combat dealt"}},
      {"fragile takes ranged plainly", "EagleScout", "Brittle", false, false, 10, 3, 7, false, false,
       {"damaged enemy creature 1 Brittle 3 combat dealt"}},
      {"a slayer on a fragile one: four times", "Slayer", "Brittle", false, false, 10, 12, 0, true, true,
       {"damaged enemy creature 1 Brittle 12 combat dealt", "died enemy creature 1 Brittle"}},
      {"soft skin doubles ranged", "EagleScout", "Softhide", false, false, 10, 6, 4, false, false,
       {"damaged enemy creature 1 Softhide 6 combat dealt"}},
      {"agile: ranged misses", "EagleScout", "Dodger", false, false, 10, 0, 10, false, false,
       {"damaged enemy creature 1 Dodger 0 combat missed"}},
      {"agile: melee hits", "Warrior", "Dodger", false, false, 10, 3, 7, false, false,
       {"damaged enemy creature 1 Dodger 3 combat dealt"}},
      {"a flyer: melee misses", "Warrior", "Bat", false, false, 10, 0, 10, false, false,
       {"damaged enemy creature 1 Bat 0 combat missed"}},
      {"a flyer: a flying melee attacker hits", "FlyingSerpent", "Bat", false, false, 10, 4, 6, false, false,
       {"damaged enemy creature 1 Bat 4 combat dealt"}},
      {"silenced: the modifier is gone", "Warrior", "Brittle", false, true, 10, 3, 7, false, false,
       {"damaged enemy creature 1 Brittle 3 combat dealt"}},
      {"the stance stops the hit and is used up", "Slayer", "Warrior", true, false, 10, 0, 10, false, false,
       {"ended enemy creature 1 Warrior guard", "damaged enemy creature 1 Warrior 0 combat blocked"}},
      {"a miss keeps the stance", "Warrior", "Bat", true, false, 10, 0, 10, false, false,
       {"damaged enemy creature 1 Bat 0 combat missed"}},
      {"a lethal hit floors at 0", "Warrior", "Warrior", false, false, 2, 3, 0, true, true,
       {"damaged enemy creature 1 Warrior 3 combat dealt", "died enemy creature 1 Warrior"}},
      {"a hit at 0 destroys again without a second death", "Warrior", "Warrior", false, false, 0, 3, 0, true, false,
       {"damaged enemy creature 1 Warrior 3 combat dealt"}},
  };
  // The trace puts the row's description into each failure message, since all rows share the same
  // checks.
  for (const CombatCase& c : cases) {
    SCOPED_TRACE(c.what);
    BattleState::Slot slot = Slot(c.defender);
    const CardBattleData attacker = Record(c.attacker);
    // Health, guard and silence are set directly on the record and not through the rules, so the
    // setup adds no event lines to those compared below.
    slot.card->SetHealth(c.health);
    if (c.guard) slot.card->SetDefendActive(true);
    if (c.silenced) slot.card->SetSilenced();
    Lines seen;
    const CardRules::Hit hit = CardRules(slot, PLACE, &seen).TakeCombatDamage(attacker);
    EXPECT_EQ(hit.dealt, c.dealt);
    EXPECT_EQ(hit.destroyed, c.destroyed);
    EXPECT_EQ(hit.killed, c.killed);
    EXPECT_EQ(slot.card->currentHealth(), c.healthAfter);
    EXPECT_EQ(seen.lines, c.lines);
    // Of the guarded rows, only the one that misses may still have the stance; a blocked hit has
    // used it up. Rows without guard must not gain one.
    EXPECT_EQ(slot.card->defendActive(), c.guard && hit.hit == BattleEvent::Hit::Missed);
  }
}

// The states after the hit tell a defence that was used up from one that lasts. The damage type
// decides which defences are asked at all.
struct FixedCase {
  const char* what;
  DamageType type;
  bool spellBarrier;
  bool guard;
  int health;  // before
  int amount;
  int healthAfter;
  bool killed;
  const char* statesAfter;
  std::vector<std::string> lines;
};

// With both defences up, a spell meets the barrier first, so the stance is not spent. Combat
// damage skips the barrier and spends the stance, and true damage passes both and leaves both in
// place. A negative amount is reported as given, -3, but health stays at 5 and does not rise to 8.
TEST_F(CardRulesTest, FixedDamageMeetsTheDefencesOfItsType) {
  const std::vector<FixedCase> cases = {
      {"true damage passes both defences", DamageType::TrueDamage, true, true, 10, 4, 6, false, "guard spell-barrier",
       {"damaged enemy creature 1 Warrior 4 true dealt"}},
      {"the spell barrier stops a spell and keeps the stance", DamageType::SpellDamage, true, true, 10, 4, 10, false,
       "guard spell-barrier", {"damaged enemy creature 1 Warrior 0 spell blocked"}},
      {"the stance stops a spell and is used up", DamageType::SpellDamage, false, true, 10, 4, 10, false, "",
       {"ended enemy creature 1 Warrior guard", "damaged enemy creature 1 Warrior 0 spell blocked"}},
      {"the stance stops combat damage", DamageType::CombatDamage, true, true, 10, 4, 10, false, "spell-barrier",
       {"ended enemy creature 1 Warrior guard", "damaged enemy creature 1 Warrior 0 combat blocked"}},
      {"the spell barrier does not stop combat damage", DamageType::CombatDamage, true, false, 10, 4, 6, false,
       "spell-barrier", {"damaged enemy creature 1 Warrior 4 combat dealt"}},
      {"damage never heals", DamageType::SpellDamage, false, false, 5, -3, 5, false, "",
       {"damaged enemy creature 1 Warrior -3 spell dealt"}},
      {"a lethal hit kills", DamageType::SpellDamage, false, false, 10, 25, 0, true, "",
       {"damaged enemy creature 1 Warrior 25 spell dealt", "died enemy creature 1 Warrior"}},
      {"a creature at 0 shows the number and dies no more", DamageType::TrueDamage, false, false, 0, 3, 0, false, "",
       {"damaged enemy creature 1 Warrior 3 true dealt"}},
  };
  for (const FixedCase& c : cases) {
    SCOPED_TRACE(c.what);
    BattleState::Slot slot = Slot("Warrior");
    slot.card->SetHealth(c.health);
    if (c.spellBarrier) slot.card->SetProtectedFromSpells();
    if (c.guard) slot.card->SetDefendActive(true);
    Lines seen;
    const CardRules::Hit hit = CardRules(slot, PLACE, &seen).TakeFixedDamage(c.amount, c.type);
    EXPECT_EQ(hit.killed, c.killed);
    // Fixed damage differs from a combat hit here: on a creature already at 0 it leaves destroyed
    // false as well, so one expected column serves for both values.
    EXPECT_EQ(hit.destroyed, c.killed);
    // This is judged on the health before the hit, so a creature taken from 10 to 0 still counts
    // as having been alive.
    EXPECT_EQ(hit.wasAlive, c.health > 0);
    EXPECT_EQ(slot.card->currentHealth(), c.healthAfter);
    EXPECT_EQ(States(*slot.card), c.statesAfter);
    EXPECT_EQ(seen.lines, c.lines);
  }
}

// The death check has to read health after the report and not from the damage alone. The hit of 3
// would leave 7 of 10, so the kill expected here can come only from the hook.
TEST_F(CardRulesTest, WhatHearsTheHitActsBeforeTheDeathIsDecided) {
  // A passive skill that hears the hit finishes the creature off: the hit's own check sees it.
  BattleState::Slot slot = Slot("Warrior");
  const CardBattleData attacker = Record("Warrior");
  Lines seen;
  seen.hook = [&slot](const BattleEvent& event) {
    // The record is written directly, which reports nothing, so the death line that follows comes
    // from the hit itself. Testing the kind keeps the hook from acting on the death event too.
    if (event.kind == BattleEvent::Kind::CardDamaged) slot.card->SetHealth(0);
  };
  const CardRules::Hit hit = CardRules(slot, PLACE, &seen).TakeCombatDamage(attacker);
  EXPECT_TRUE(hit.killed);
  EXPECT_EQ(seen.lines,
            (std::vector<std::string>{"damaged enemy creature 1 Warrior 3 combat dealt", "died enemy creature 1 Warrior"}));
}

// A change on a bare slot: the states after and the events, in order.
struct StateCase {
  const char* what;
  int health;
  // A plain function pointer takes only lambdas without captures, so a row reaches the card
  // through the rules passed in and checks return values inside its own body.
  void (*change)(CardRules&);
  const char* statesAfter;
  std::vector<std::string> lines;
};

// A state that is already set, or is refused, must add no line. That is why the full list of
// events is compared along with the final states.
TEST_F(CardRulesTest, StatesAreSetEndedAndResetOnABareSlot) {
  const std::vector<StateCase> cases = {
      {"freeze, guard, barrier, silence, ignore: each reported once", 10,
       [](CardRules& r) {
         // The second freeze changes nothing, so one frozen line is expected for the two calls.
         r.Freeze();
         r.Freeze();
         r.SetGuard();
         r.ProtectFromSpells();
         // Passing false marks a silence that does not come from a spell, so it works despite the
         // barrier set just before. The next row passes true and is refused.
         r.Silence(false);
         r.IgnoreSkill();
       },
       "frozen guard spell-barrier silenced skill-ignored",
       {"set enemy creature 1 Warrior frozen", "set enemy creature 1 Warrior guard",
        "set enemy creature 1 Warrior spell-barrier", "set enemy creature 1 Warrior silenced",
        "set enemy creature 1 Warrior skill-ignored"}},
      {"a spell cannot silence through the barrier", 10,
       [](CardRules& r) {
         r.ProtectFromSpells();
         EXPECT_FALSE(r.Silence(true));
       },
       "spell-barrier", {"set enemy creature 1 Warrior spell-barrier"}},
      {"a dead creature is not frozen, guarded or ignored, but may be enraged", 0,
       [](CardRules& r) {
         // These three return false at 0 health and leave no line, while enraging has no such
         // check and still succeeds.
         EXPECT_FALSE(r.Freeze());
         EXPECT_FALSE(r.SetGuard());
         EXPECT_FALSE(r.IgnoreSkill());
         EXPECT_TRUE(r.SetEnraged(2));
       },
       "enraged", {"set enemy creature 1 Warrior enraged"}},
      {"enraged twice is one state; removed, it ends", 10,
       [](CardRules& r) {
         // The second call finds the state set and adds no line, and a single removal then ends
         // it. The calls are not counted against each other.
         r.SetEnraged(2);
         r.SetEnraged(1);
         r.RemoveEnraged();
       },
       "", {"set enemy creature 1 Warrior enraged", "ended enemy creature 1 Warrior enraged"}},
      {"the start of the turn ends the stance only", 10,
       [](CardRules& r) {
         r.SetGuard();
         r.Freeze();
         r.ResetStartTurn();
       },
       "frozen",
       {"set enemy creature 1 Warrior guard", "set enemy creature 1 Warrior frozen",
        "ended enemy creature 1 Warrior guard"}},
      {"the end of the turn ends freeze and barrier together, in order", 10,
       [](CardRules& r) {
         // The barrier is set before the freeze but ends after it, so the ending order belongs to
         // the rule and not to the order of setting. The guard stays because it ends at the start
         // of a turn.
         r.ProtectFromSpells();
         r.Freeze();
         r.SetGuard();
         EXPECT_FALSE(r.ResetEndTurn()) << "a lasting creature stays";
       },
       "guard",
       {"set enemy creature 1 Warrior spell-barrier", "set enemy creature 1 Warrior frozen",
        "set enemy creature 1 Warrior guard", "ended enemy creature 1 Warrior frozen",
        "ended enemy creature 1 Warrior spell-barrier"}},
      {"the end of a sequence ends the ignored skill only", 10,
       [](CardRules& r) {
         r.IgnoreSkill();
         r.Silence(false);
         r.ResetMomentary();
       },
       "silenced",
       {"set enemy creature 1 Warrior skill-ignored", "set enemy creature 1 Warrior silenced",
        "ended enemy creature 1 Warrior skill-ignored"}},
      {"a heal reports the amount asked and stops at 120%; set health reports nothing", 10,
       [](CardRules& r) {
         // From 10 the heal can add only 2, up to 12, yet the event carries the 5 that was asked
         // for. A listener cannot work out the new health from the number alone.
         EXPECT_TRUE(r.RestoreHealth(5));
         r.SetHealth(30);
       },
       "", {"healed enemy creature 1 Warrior 5"}},
      {"the dead are not healed", 0, [](CardRules& r) { EXPECT_FALSE(r.RestoreHealth(5)); }, "", {}},
  };
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.what);
    BattleState::Slot slot = Slot("Warrior");
    slot.card->SetHealth(c.health);
    Lines seen;
    // The rules need a name here because the row's function takes them by non-const reference,
    // which a temporary cannot bind to.
    CardRules rules(slot, PLACE, &seen);
    c.change(rules);
    EXPECT_EQ(States(*slot.card), c.statesAfter);
    EXPECT_EQ(seen.lines, c.lines);
  }
}

// The steps build on each other: the heal lifts health to 12, above the maximum, and setting 30
// then brings it down to 10, because only healing may pass the maximum.
TEST_F(CardRulesTest, HealthValuesAndATemporaryCreaturesTurns) {
  BattleState::Slot slot = Slot("Warrior");
  CardRules rules(slot, PLACE);  // nobody listens: the rules run all the same
  rules.RestoreHealth(5);
  EXPECT_EQ(slot.card->currentHealth(), 12) << "the overheal cap is 120% of 10";
  rules.SetHealth(30);
  EXPECT_EQ(slot.card->currentHealth(), 10) << "set health caps at the maximum";
  // Two halves are needed to pin the rounding down: cutting off would give 2 and 3, rounding
  // halves up would give 3 and 4, and only rounding to even gives 2 and 4.
  EXPECT_EQ(CardRules::PercentageOfMaxHealth(*slot.card, 25), 2) << "2.5 rounds to the even 2";
  EXPECT_EQ(CardRules::PercentageOfMaxHealth(*slot.card, 35), 4) << "3.5 rounds to the even 4";

  // The first turn end counts 2 down to 1 and returns false. The second reaches 0 and returns
  // true, which tells the caller that the creature's time is over.
  slot.card->SetTurnsToLive(2);
  EXPECT_FALSE(rules.ResetEndTurn());
  EXPECT_TRUE(rules.ResetEndTurn()) << "the last turn ran out";
  EXPECT_EQ(slot.card->turnsToLive(), 0);
}

TEST_F(CardRulesTest, AnEmptyPlaceTakesNothingAndReportsNothing) {
  // The slot has no card, so each call must notice that before touching a record. Those with a
  // result answer false or an undestroyed hit, and the two resets simply return.
  BattleState::Slot slot;
  Lines seen;
  CardRules rules(slot, PLACE, &seen);
  const CardBattleData attacker = Record("Warrior");
  EXPECT_FALSE(rules.TakeFixedDamage(5, DamageType::TrueDamage).destroyed);
  EXPECT_FALSE(rules.TakeCombatDamage(attacker).destroyed);
  EXPECT_FALSE(rules.RestoreHealth(3));
  EXPECT_FALSE(rules.SetEnraged(1));
  EXPECT_FALSE(rules.Silence(false));
  EXPECT_FALSE(rules.ResetEndTurn());
  rules.ResetStartTurn();
  rules.ResetMomentary();
  EXPECT_TRUE(seen.lines.empty());
}

TEST_F(CardRulesTest, TheReboundIsOneRuleForACardAndAHero) {
  // Both keep the armed amount in the state, and both throw a hit back by the same rule.
  BattleState::Slot slot = Slot("Warrior");
  BattleState::Hero hero;
  HeroRules::Begin(hero, "Citlali", 30, 30, 0, 0);
  CardRules card(slot, PLACE);
  HeroRules portrait(hero, true);
  // Arming writes the amount into the slot or the hero and not into the rules object, so another
  // rules object on the same state would find it.
  card.ArmRebound(2);
  portrait.ArmRebound(2);
  EXPECT_EQ(slot.reboundDamage, 2);
  EXPECT_EQ(hero.reboundDamage, 2);
  EXPECT_EQ(card.ThrowBackArmedHit(), 2);
  EXPECT_EQ(portrait.ThrowBackArmedHit(), 2);
  EXPECT_EQ(slot.reboundDamage, 0) << "thrown back once, then disarmed";
  EXPECT_EQ(hero.reboundDamage, 0);
  EXPECT_EQ(card.ThrowBackArmedHit(), 0) << "the next hit lands";

  // Only a positive amount counts as armed. Trigger returns such an amount and sets it to 0, while
  // a negative one gives 0 and is not cleared.
  int negative = -4;
  EXPECT_EQ(ReboundRule::Trigger(negative), 0);
  EXPECT_EQ(negative, -4) << "nothing armed: the value stays as it is";
  EXPECT_EQ(ReboundRule::LandingAmount(2, 3), 5) << "armed amount + the attacker's attack";
  // A plain int sum of these two would overflow, so the result stops at the largest int.
  EXPECT_EQ(ReboundRule::LandingAmount(2147483647, 3), 2147483647) << "never past the int range";

  // The landing is the attacker's own combat hit: its stance takes it.
  BattleState::Slot attacker = Slot("Warrior");
  attacker.card->SetDefendActive(true);
  // The Warrior's attack of 3 makes this 2 + 3 = 5. Without the stance, health would fall from 10
  // to 5. The damage must be of the combat type, since true damage would pass the stance.
  const int landing = ReboundRule::LandingAmount(2, attacker.card->currentAttackPower());
  EXPECT_EQ(CardRules(attacker, PLACE).TakeFixedDamage(landing, DamageType::CombatDamage).hit,
            BattleEvent::Hit::Blocked);
  EXPECT_EQ(attacker.card->currentHealth(), 10);
}

}  // namespace
}  // namespace vestrel::test
