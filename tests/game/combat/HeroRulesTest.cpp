/*
 * Runs a hero's damage, gain, cost and round rules on a bare hero state, with no battle around
 * them. Two tables drive most of it: each case builds a fresh hero, applies defences or one change
 * through a rules object, then compares the final values and the recorded event lines. The rules
 * object writes into the hero it was given and reports to the event sink in the order things
 * happen, so the expected lines also fix the order of steps. The last test covers percentages,
 * rounding and a rules object without a sink.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/rules/BattleEvent.h"
#include "game/battle/rules/BattleEventSink.h"
#include "game/battle/rules/BattleState.h"
#include "game/battle/rules/HeroRules.h"
#include "game/support/EventLines.h"

namespace vestrel::test {
namespace {

// The maximum is fixed at 30 while current life is free, so a case can start wounded: Hero(4, 0,
// 0) reads "4/30".
BattleState::Hero Hero(int life, int energy, int mana) {
  BattleState::Hero hero;
  HeroRules::Begin(hero, "Citlali", 30, life, energy, mana);
  return hero;
}

// Packs the hero's numbers into one string, so a single comparison also catches a change to a
// value the case did not mean to touch.
std::string Values(const BattleState::Hero& hero) {
  return std::to_string(hero.currentLifePoints) + "/" + std::to_string(hero.maxLifePoints) + " e" +
         std::to_string(hero.energy) + " m" + std::to_string(hero.mana) + " shield" +
         std::to_string(hero.manaDefenseEffectAmount) + " rounds" + std::to_string(hero.roundsProtected);
}

// A hit against the hero's defences: what is left of the hero and the events, in order.
struct HitCase {
  const char* what;
  int mana;
  // Damage that one point of mana absorbs; 0 leaves the shield unset. With 2, a hit of 3 costs 2
  // mana.
  int manaDefense;
  int protectionRounds;  // -1: none
  int life;
  int hit;
  DamageType damageType;
  // Damage left after the defences, not life lost: a hit of 9 on a hero with 4 life still reports
  // 9.
  int taken;
  // Tells the state after the hit, so it is true again for a hit on a hero already at 0, although
  // no second defeat event follows.
  bool defeated;
  const char* values;
  std::vector<std::string> lines;
};

TEST(HeroRulesTest, AHitMeetsTheDefencesOnABareState) {
  // Worked shield case: 5 mana at 2 each absorb 10 of a hit of 11, so 1 point gets through, the
  // mana falls to 0 and the shield ends. In the rounding case 3 mana would cover 9 of 10, so a
  // fourth is paid and 6 of 10 remain.
  const std::vector<HitCase> cases = {
      {"plain", 0, 0, -1, 30, 7, DamageType::CombatDamage, 7, false, "23/30 e0 m0 shield0 rounds0",
       {"damaged enemy hero 7 combat dealt"}},
      {"a protection stops a hit whole and ends", 0, 0, 3, 30, 7, DamageType::TrueDamage, 0, false,
       "30/30 e0 m0 shield0 rounds0",
       {"set enemy hero protection", "ended enemy hero protection",
        "damaged enemy hero 0 true blocked"}},
      {"mana covers the hit, the rest stays", 5, 2, -1, 30, 3, DamageType::SpellDamage, 0, false,
       "30/30 e0 m3 shield2 rounds0",
       {"set enemy hero mana-shield", "hero enemy mana -2 3", "damaged enemy hero 0 spell absorbed"}},
      {"the mana runs out: the shield ends before the points go", 5, 2, -1, 30, 11, DamageType::CombatDamage, 1,
       false, "29/30 e0 m0 shield0 rounds0",
       {"set enemy hero mana-shield", "ended enemy hero mana-shield", "hero enemy mana -5 0",
        "damaged enemy hero 1 combat absorbed"}},
      {"no mana: the shield ends and the hit is whole", 0, 3, -1, 30, 4, DamageType::CombatDamage, 4, false,
       "26/30 e0 m0 shield0 rounds0",
       {"set enemy hero mana-shield", "ended enemy hero mana-shield",
        "damaged enemy hero 4 combat dealt"}},
      {"the fewest points: ceil(10 / 3)", 10, 3, -1, 30, 10, DamageType::CombatDamage, 0, false,
       "30/30 e0 m6 shield3 rounds0",
       {"set enemy hero mana-shield", "hero enemy mana -4 6", "damaged enemy hero 0 combat absorbed"}},
      {"damage never heals", 0, 0, -1, 30, -5, DamageType::SpellDamage, 0, false, "30/30 e0 m0 shield0 rounds0",
       {"damaged enemy hero 0 spell dealt"}},
      {"a fall to 0 defeats, never below", 0, 0, -1, 4, 9, DamageType::SpellDamage, 9, true,
       "0/30 e0 m0 shield0 rounds0", {"damaged enemy hero 9 spell dealt", "defeated enemy hero"}},
      {"a hit at 0 defeats no more", 0, 0, -1, 0, 2, DamageType::TrueDamage, 2, true, "0/30 e0 m0 shield0 rounds0",
       {"damaged enemy hero 2 true dealt"}},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.what);
    BattleState::Hero hero = Hero(c.life, 0, c.mana);
    EventLines seen;
    // The false makes this the enemy's hero, which is why the expected lines say "enemy".
    HeroRules rules(hero, false, &seen);
    // The defences are set through the rules rather than written into the hero, so their "set"
    // events lead the expected lines.
    if (c.manaDefense > 0) rules.SetManaDefense(c.manaDefense);
    // 0 has to pass this test, because a protection of 0 is a real one that lasts for the current
    // round; -1 alone means none.
    if (c.protectionRounds >= 0) rules.SetProtection(c.protectionRounds);
    const HeroRules::Hit hit = rules.TakeDamage(c.hit, c.damageType);
    EXPECT_EQ(hit.taken, c.taken);
    EXPECT_EQ(hit.defeated, c.defeated);
    EXPECT_EQ(Values(hero), c.values);
    EXPECT_EQ(seen.lines, c.lines);
  }
}

// Gains, costs and rounds on a bare state: the values after and the events, in order.
struct ChangeCase {
  const char* what;
  // A plain function pointer, so the lambdas in the table cannot capture anything and work on the
  // rules object alone.
  void (*change)(HeroRules&);
  const char* values;
  std::vector<std::string> lines;
};

TEST(HeroRulesTest, GainsCapCostsAndRoundsOnABareState) {
  // Every case starts from 20/30 life, 2 energy and 5 mana. GainMana(8, 10) would reach 13, so the
  // value stops at 10 while the event still says 8. The saturating case starts at 2 energy, where
  // a plain int addition would overflow before the cap could be applied.
  const std::vector<ChangeCase> cases = {
      {"a gain reports the amount asked, the value stops at the cap",
       [](HeroRules& r) { r.GainMana(8, 10); }, "20/30 e2 m10 shield0 rounds0", {"hero player mana 8 10"}},
      {"energy alike", [](HeroRules& r) { r.GainEnergy(3, 4); }, "20/30 e4 m5 shield0 rounds0",
       {"hero player energy 3 4"}},
      {"a gain near the int range saturates", [](HeroRules& r) { r.GainEnergy(2147483647, 2147483647); },
       "20/30 e2147483647 m5 shield0 rounds0", {"hero player energy 2147483647 2147483647"}},
      {"life up to its maximum", [](HeroRules& r) { r.GainLife(15); }, "30/30 e2 m5 shield0 rounds0",
       {"healed player hero 15"}},
      {"a gain of 0 is reported all the same", [](HeroRules& r) { r.GainMana(0, 10); },
       "20/30 e2 m5 shield0 rounds0", {"hero player mana 0 5"}},
      {"costs take away, below 0 if asked", [](HeroRules& r) {
         // The cost is not checked against what the hero has: 2 - 3 leaves -1. Whether a cost can
         // be afforded has to be settled before paying.
         r.PayEnergy(3);
         r.PayMana(2);
       },
       "20/30 e-1 m3 shield0 rounds0", {"hero player energy -3 -1", "hero player mana -2 3"}},
      {"a cost of 0 is nothing", [](HeroRules& r) { r.PayMana(0); }, "20/30 e2 m5 shield0 rounds0", {}},
      {"a protection lasts this round and one more", [](HeroRules& r) {
         // The stored count is one more than the argument: 1 is kept as 2, and one passed round
         // leaves 1.
         r.SetProtection(1);
         r.DecreaseRoundsProtected();
       },
       "20/30 e2 m5 shield0 rounds1", {"set player hero protection"}},
      {"its last round ends it, once", [](HeroRules& r) {
         r.SetProtection(0);
         r.DecreaseRoundsProtected();
         // The count is already 0 here, so this call neither goes below 0 nor reports a second
         // end.
         r.DecreaseRoundsProtected();
       },
       "20/30 e2 m5 shield0 rounds0", {"set player hero protection", "ended player hero protection"}},
      {"a second protection renews the rounds, not the event", [](HeroRules& r) {
         r.SetProtection(1);
         // The new count replaces the old one, 4 being kept as 5; the two are not added.
         r.SetProtection(4);
       },
       "20/30 e2 m5 shield0 rounds5", {"set player hero protection"}},
      {"a shield switched off", [](HeroRules& r) {
         r.SetManaDefense(2);
         // Changing the strength of a shield that is already up is silent; events mark only its
         // start and its end.
         r.SetManaDefense(3);
         r.SetManaDefense(0);
       },
       "20/30 e2 m5 shield0 rounds0",
       {"set player hero mana-shield", "ended player hero mana-shield"}},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.what);
    BattleState::Hero hero = Hero(20, 2, 5);
    EventLines seen;
    HeroRules rules(hero, true, &seen);
    c.change(rules);
    EXPECT_EQ(Values(hero), c.values);
    EXPECT_EQ(seen.lines, c.lines);
  }
}

TEST(HeroRulesTest, PercentagesAndTheReboundWorkOnTheValuesAlone) {
  BattleState::Hero hero = Hero(15, 0, 0);
  EXPECT_EQ(HeroRules::HealthPercentage(hero), 50);
  EXPECT_EQ(HeroRules::PercentageOfMaxLife(hero, 25), 8) << "7.5 rounds to the even 8";
  // Together with the 7.5 above, this separates rounding to even from rounding halves up, which
  // would give 5 here.
  EXPECT_EQ(HeroRules::PercentageOfMaxLife(hero, 15), 4) << "4.5 rounds to the even 4";
  hero.maxLifePoints = 0;
  EXPECT_EQ(HeroRules::HealthPercentage(hero), 0) << "no maximum: 0, no division by zero";

  HeroRules rules(hero, true);  // nobody listens: the rules run all the same
  rules.ArmRebound(3);
  EXPECT_EQ(hero.reboundDamage, 3);
  // 20 is more than the 15 life left, so the hero falls while the rebound is still armed.
  const HeroRules::Hit hit = rules.TakeDamage(20, DamageType::CombatDamage);
  EXPECT_TRUE(hit.defeated);
  EXPECT_EQ(hero.reboundDamage, 3) << "a hit through the rules leaves the armed rebound to the thrower";
}

}  // namespace
}  // namespace vestrel::test
