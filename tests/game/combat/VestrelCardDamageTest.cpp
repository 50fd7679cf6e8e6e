/*
 * Hits, heals and drains card views one call at a time and checks three things against literal
 * numbers: the health and stance left in the record, the text shown, and the callbacks fired. Card
 * puts a fresh view with its own record into the harness scene and can wire its notices to an
 * Observed, which the test reads after the hit. Combat goes through Hit, which folds the two
 * completion callbacks of TakeCombatDamage into one number. Fixed damage, percentage loss and
 * healing are called on the view directly. The closing test binds a view to a slot of a battle
 * side and compares the full order of hooks and rule events in one log.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/CardData.h"
#include "game/battle/rules/BattleEvent.h"
#include "game/battle/rules/BattleState.h"
#include "game/battle/view/BattleEvents.h"
#include "game/battle/view/BattleHud.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/VestrelCard.h"
#include "game/support/RecordsContent.h"
#include "support/EngineHarness.h"

namespace vestrel::test {
namespace {

// What a card view showed and reported while a test hit it.
struct Observed {
  // Misses, damage and healing share this list in the order shown: a miss is MISS_TEXT, damage a
  // bare number, healing has a leading plus. A blocked hit gives "0", so it can be told from a
  // miss.
  std::vector<std::string> texts;
  std::vector<bool> destroyed;  // allowOnDeathEffect of each CardDestroyed
  int battleHooks = 0;
  int fixedHooks = 0;
};

// The views belong to the harness scene and tests hold plain pointers to them, so several cards
// can meet in one test without any cleanup.
class VestrelCardDamageTest : public RecordsContent {
protected:
  // At level 5 a creature has its definition's own stats.
  VestrelCard* Card(const std::string& name, Observed* observed = nullptr) {
    auto* view = h.scene().CreateGameObject(name)->AddComponent<VestrelCard>();
    view->SetCardBattleData(std::make_shared<CardBattleData>(CardData(name, 5, -1)));
    // The callbacks keep the raw pointer, so the Observed has to stay alive for as long as the
    // view may still be hit or healed.
    if (observed != nullptr) {
      view->DamageShown.Add([observed](ShownHit hit) {
        observed->texts.push_back(hit.missed ? std::string(BattleHud::MISS_TEXT) : std::to_string(hit.amount));
      });
      view->HealingShown.Add([observed](int amount) { observed->texts.push_back("+" + std::to_string(amount)); });
      // This one is assigned while the others are added: a test that sets CardDestroyed itself
      // replaces the recorder and leaves destroyed empty.
      view->CardDestroyed = [observed](VestrelCard&, bool allow) { observed->destroyed.push_back(allow); };
      view->BattleDamageTaken.Add([observed](VestrelCard&, VestrelCard&) { ++observed->battleHooks; });
      view->FixedDamageTaken.Add([observed](VestrelCard&) { ++observed->fixedHooks; });
    }
    return view;
  }

  // One combat hit; returns damageWasDealt as AttackFinished reported it (-1: never called).
  static int Hit(VestrelCard& defender, VestrelCard& attacker) {
    // Starting at -1 keeps "no report came" apart from "reported no damage" (0) and "reported
    // damage" (1).
    int dealt = -1;
    int effectFinished = 0;
    // Both callbacks refer to locals of this function, so it fits hits that finish before
    // TakeCombatDamage returns. The test with a delayed rebound calls TakeCombatDamage itself and
    // keeps its own dealt alive until the rebound lands.
    defender.TakeCombatDamage(attacker, nullptr, [&effectFinished] { ++effectFinished; },
                              [&dealt](VestrelCard&, CardController*, IDamageable::CombatEffectFinished finished,
                                       bool damageWasDealt) {
                                dealt = damageWasDealt ? 1 : 0;
                                // The effect counts as finished once the receiver of the attack
                                // report calls this; without it effectFinished would stay 0 and
                                // the check below would fail.
                                finished();
                              });
    // Checks the pairing on every hit: one report must lead to exactly one finished effect, and no
    // report to none.
    EXPECT_EQ(effectFinished, dealt == -1 ? 0 : 1);
    return dealt;
  }

  EngineHarness h;
};

// One row is a starting state (protection, stance, health), one hit, and the state expected after
// it. The amount shown is kept apart from the health lost because the two differ on a lethal hit.
struct FixedCase {
  const char* label;
  DamageType type;
  bool protectedFromSpells;
  bool defendActive;
  int startHealth;
  int amount;
  int health;      // after the hit
  bool defendAfter;
  std::string shown;
  bool killed;
};

// The type of damage decides which defence counts. Protection is met before the stance: with both
// up, 4 spell damage leaves health at 10 and the stance still standing, while without protection
// the same hit uses the stance up. True damage passes both, 10 - 4 = 6. A hit of 25 on 10 health
// stops at 0 but still shows "25".
TEST_F(VestrelCardDamageTest, FixedDamageMeetsTheDefencesOfItsType) {
  // Warrior: 10 health.
  const std::vector<FixedCase> cases = {
      {"true damage ignores both defences", DamageType::TrueDamage, true, true, 10, 4, 6, true, "4", false},
      {"spell protection stops spell damage and keeps the stance", DamageType::SpellDamage, true, true, 10, 4, 10, true, "0", false},
      {"the stance stops spell damage and is used up", DamageType::SpellDamage, false, true, 10, 4, 10, false, "0", false},
      {"spell damage without a defence", DamageType::SpellDamage, false, false, 10, 4, 6, false, "4", false},
      {"the stance stops combat damage", DamageType::CombatDamage, true, true, 10, 4, 10, false, "0", false},
      {"spell protection does not stop combat damage", DamageType::CombatDamage, true, false, 10, 4, 6, false, "4", false},
      {"a lethal hit floors at 0 and kills", DamageType::TrueDamage, false, false, 10, 25, 0, false, "25", true},
      {"a creature already at 0 shows the number and is not killed again", DamageType::SpellDamage, false, false, 0, 3, 0, false, "3", false},
  };
  for (const FixedCase& c : cases) {
    SCOPED_TRACE(c.label);
    Observed observed;
    VestrelCard* card = Card("Warrior", &observed);
    card->SetHealth(c.startHealth);
    if (c.protectedFromSpells) card->ProtectFromSpells();
    if (c.defendActive) card->cardBattleData()->SetDefendActive(true);
    // The result says whether this very hit killed. A creature that starts at 0 therefore gives
    // false, although it is at 0 afterwards too.
    EXPECT_EQ(card->TakeFixedDamage(c.amount, c.type), c.killed);
    EXPECT_EQ(card->currentHealth(), c.health);
    EXPECT_EQ(card->cardBattleData()->defendActive(), c.defendAfter);
    // Comparing the whole list also proves that a hit shows one number and no second one.
    EXPECT_EQ(observed.texts, std::vector<std::string>{c.shown});
    // A kill by fixed damage reports once and allows the death effect; any other row must leave
    // the list empty.
    EXPECT_EQ(observed.destroyed, c.killed ? std::vector<bool>{true} : std::vector<bool>{});
    EXPECT_EQ(observed.fixedHooks, c.startHealth > 0 ? 1 : 0) << "the passive hook runs only for a living creature";
  }
}

// The shown text and dealt are separate expectations because a miss and a block both report 0 but
// show different things.
struct CombatCase {
  const char* label;
  const char* attacker;
  const char* defender;
  bool defendActive;
  int defenderHealth;  // after
  std::string shown;
  int dealt;
};

// Every attacker hits once for its own attack power. Warrior deals 3, so Sprout goes from 7 to 4.
// Slayer also has 3 but doubles it against Warrior, 10 - 6 = 4. Warrior misses the flying Bat, and
// Bat's single point takes Warrior from 10 to 9.
TEST_F(VestrelCardDamageTest, CombatHitsFollowMissStanceAndMultipliers) {
  const std::vector<CombatCase> cases = {
      {"a plain hit", "Warrior", "Sprout", false, 4, "3", 1},
      {"a slayer doubles its attack", "Slayer", "Warrior", false, 4, "6", 1},
      {"a melee attacker misses a flyer", "Warrior", "Bat", false, 10, BattleHud::MISS_TEXT, 0},
      {"a ranged flyer hits", "Bat", "Warrior", false, 9, "1", 1},
      {"the stance absorbs one hit", "Warrior", "Warrior", true, 10, "0", 0},
  };
  for (const CombatCase& c : cases) {
    SCOPED_TRACE(c.label);
    Observed observed;
    // Each row gets a new pair of cards, so health or a stance from one row can't leak into the
    // next.
    VestrelCard* attacker = Card(c.attacker);
    VestrelCard* defender = Card(c.defender, &observed);
    if (c.defendActive) defender->SetGuardActive();
    EXPECT_EQ(Hit(*defender, *attacker), c.dealt);
    EXPECT_EQ(defender->currentHealth(), c.defenderHealth);
    EXPECT_EQ(observed.texts, std::vector<std::string>{c.shown});
    EXPECT_EQ(observed.battleHooks, 1) << "the damage-taken hook runs after a miss or a block too";
    // Holds for all rows: four never had a stance, and the fifth had its stance spent on the hit.
    EXPECT_FALSE(defender->cardBattleData()->defendActive());
  }
}

// The first hit meets the stance and leaves health at 10; the second finds none and takes 3, which
// gives 7.
TEST_F(VestrelCardDamageTest, AStanceIsUsedUpByOneHitAndTheNextHurts) {
  VestrelCard* attacker = Card("Warrior");
  VestrelCard* defender = Card("Warrior");
  defender->SetGuardActive();
  EXPECT_EQ(Hit(*defender, *attacker), 0);
  EXPECT_EQ(Hit(*defender, *attacker), 1);
  EXPECT_EQ(defender->currentHealth(), 7);
}

// Combat differs from fixed damage here. The first hit takes 2 health to 0, and a second hit on
// the dead card still reports damage and a second destruction, whereas TakeFixedDamage at 0
// reports neither a kill nor a destruction. A CardDestroyed listener must therefore cope with
// being called twice for one card.
TEST_F(VestrelCardDamageTest, AKillingHitDestroysTheCardEvenWhenAlreadyAtZero) {
  Observed observed;
  VestrelCard* attacker = Card("Warrior");
  VestrelCard* defender = Card("Sprout", &observed);
  defender->SetHealth(2);
  EXPECT_EQ(Hit(*defender, *attacker), 1);
  EXPECT_TRUE(defender->IsDeadOrNull());
  // A second effect of the same skill on the killed target.
  EXPECT_EQ(Hit(*defender, *attacker), 1);
  EXPECT_EQ(observed.destroyed, (std::vector<bool>{true, true}));
}

// A rebound replaces the hit: the defender loses nothing, shows nothing and runs no hook. The
// attacker takes the armed 2 plus its own attack 3, so it drops from 10 to 5; the Slayer's
// doubling is not part of that sum. Arming lasts for one hit, and the next one lands doubled, 10 -
// 6 = 4.
TEST_F(VestrelCardDamageTest, AnArmedReboundThrowsTheHitBack) {
  Observed defenderSaw;
  Observed attackerSaw;
  VestrelCard* attacker = Card("Slayer", &attackerSaw);
  VestrelCard* defender = Card("Warrior", &defenderSaw);
  defender->SetReboundDamage(2);
  EXPECT_EQ(Hit(*defender, *attacker), 0);
  EXPECT_EQ(defender->currentHealth(), 10);
  EXPECT_TRUE(defenderSaw.texts.empty()) << "nothing shown on the rebounding card";
  EXPECT_EQ(defenderSaw.battleHooks, 0);
  EXPECT_EQ(attacker->currentHealth(), 5) << "armed 2 + own attack 3 as combat damage";
  EXPECT_EQ(defender->reboundDamage(), 0);
  EXPECT_EQ(Hit(*defender, *attacker), 1) << "the next hit hurts";
  EXPECT_EQ(defender->currentHealth(), 4);
}

// When ReboundActivated is set, the view hands the counter-hit to that callback and waits. The
// callback owns the rest of the attack: it must deal the damage and then call done, or the attack
// never reports.
TEST_F(VestrelCardDamageTest, ReboundOnAGuardedAttackerIsAbsorbedAndTheSideMayAnimateIt) {
  VestrelCard* attacker = Card("Warrior");
  VestrelCard* defender = Card("Warrior");
  attacker->SetGuardActive();
  defender->SetReboundDamage(5);
  // Holds the postponed landing, so the test can look at the state between the rebound's start and
  // its end.
  std::function<void()> land;
  defender->ReboundActivated = [&land](IDamageable&, VestrelCard& hit, int armed, std::function<void()> done) {
    land = [&hit, armed, done] {
      // Armed 5 plus attack 3 makes 8. As combat damage it can be stopped by the attacker's
      // stance; as true damage it would leave the attacker at 2.
      hit.TakeFixedDamage(armed + hit.cardBattleData()->currentAttackPower(), DamageType::CombatDamage);
      done();
    };
  };
  int dealt = -1;
  // No effect callback is passed, so the report handler doesn't call the finished function it
  // receives.
  defender->TakeCombatDamage(*attacker, nullptr, {},
                             [&dealt](VestrelCard&, CardController*, IDamageable::CombatEffectFinished, bool d) {
                               dealt = d ? 1 : 0;
                             });
  EXPECT_EQ(dealt, -1) << "the attack finishes when the rebound has landed";
  ASSERT_TRUE(land);
  land();
  // Zero means the defender took no damage, whatever happened to the attacker.
  EXPECT_EQ(dealt, 0);
  EXPECT_EQ(attacker->currentHealth(), 10) << "the attacker's own stance absorbed it";
  EXPECT_FALSE(attacker->cardBattleData()->defendActive());
}

// Exact halves go to the even neighbour: 50% of 7 is 3.5 and becomes 4, 25% of 10 is 2.5 and
// becomes 2, 15% gives 1.5 and becomes 2, 35% gives 3.5 and becomes 4. The 25% row tells this
// apart from rounding halves up, which would give 3.
TEST_F(VestrelCardDamageTest, PercentageLossRoundsHalvesToEven) {
  struct Case {
    const char* card;
    int percentage;
    int damage;
  };
  // Sprout 7, Warrior 10.
  for (const Case& c : {Case{"Sprout", 50, 4}, Case{"Warrior", 25, 2}, Case{"Warrior", 15, 2},
                        Case{"Warrior", 35, 4}, Case{"Warrior", 100, 10}, Case{"Warrior", 0, 0}}) {
    SCOPED_TRACE(std::string(c.card) + " " + std::to_string(c.percentage));
    VestrelCard* card = Card(c.card);
    // A guard does not stop a percentage loss.
    card->SetGuardActive();
    int finished = 0;
    card->LoseHealthPercentage(c.percentage, [&finished] { ++finished; });
    // The card starts at full health, so the gap to the maximum is the whole loss.
    EXPECT_EQ(card->maxHealth() - card->currentHealth(), c.damage);
    // The completion callback must come even when 0 percent takes nothing; a caller waiting on it
    // would otherwise hang.
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(card->cardBattleData()->defendActive());
  }
}

// The cap for a maximum of 10 is 12, so 10 + 5 stops there while the text still says "+5". At 0
// health a heal neither revives nor shows a number.
TEST_F(VestrelCardDamageTest, HealingOverhealsTo120PercentAndSkipsTheDead) {
  Observed observed;
  VestrelCard* card = Card("Warrior", &observed);
  card->RestoreHealth(5, true);
  EXPECT_EQ(card->currentHealth(), 12);
  EXPECT_EQ(observed.texts, std::vector<std::string>{"+5"}) << "the amount asked for";
  card->SetHealth(0);
  card->RestoreHealth(5, false);
  EXPECT_EQ(card->currentHealth(), 0);
  EXPECT_EQ(observed.texts.size(), 1u);
  // A view that was never given a record must accept a heal without effect and counts as dead.
  auto* empty = h.scene().CreateGameObject("Empty")->AddComponent<VestrelCard>();
  empty->RestoreHealth(5, false);
  EXPECT_TRUE(empty->IsDeadOrNull());
}

// The argument of SetSilenced tells whether a spell causes the silence, not whether to switch it
// on. That is why true has no effect on a protected card and false silences it.
TEST_F(VestrelCardDamageTest, StatesIgnoreDeadViewsAndSpellSilenceRespectsProtection) {
  VestrelCard* card = Card("Warrior");
  card->ProtectFromSpells();
  card->SetSilenced(true);
  EXPECT_FALSE(card->cardBattleData()->isSilenced());
  card->SetSilenced(false);
  EXPECT_TRUE(card->cardBattleData()->isSilenced());

  // Freeze and guard go through the view, which drops them at 0 health, so the record stays
  // unchanged.
  VestrelCard* dead = Card("Sprout");
  dead->SetHealth(0);
  dead->Freeze();
  dead->SetGuardActive();
  EXPECT_FALSE(dead->cardBattleData()->isFrozen());
  EXPECT_FALSE(dead->cardBattleData()->defendActive());
}

// With 2 turns to live, the first turn end passes quietly and the second removes the card. It
// leaves through CardDestroyed like a killed card, but with false, so listeners must read the flag
// before running a death effect.
TEST_F(VestrelCardDamageTest, ATemporaryCreatureLeavesAtTheEndOfItsLastTurnWithoutItsDeathEffect) {
  Observed observed;
  VestrelCard* card = Card("Warrior", &observed);
  card->cardBattleData()->SetTurnsToLive(2);
  card->ResetEndTurnState();
  EXPECT_TRUE(observed.destroyed.empty());
  card->ResetEndTurnState();
  EXPECT_EQ(observed.destroyed, std::vector<bool>{false});

  Observed forever;
  VestrelCard* lasting = Card("Warrior", &forever);
  for (int i = 0; i < 5; ++i) lasting->ResetEndTurnState();
  EXPECT_TRUE(forever.destroyed.empty()) << "-1 lives for ever";
}

// The listener empties the view while TakeCombatDamage is still running. The hit must still finish
// and report damage, so code after the destruction can't rely on the view having a record.
TEST_F(VestrelCardDamageTest, TheDestroyListenerMayTakeTheRecordDuringTheHit) {
  VestrelCard* attacker = Card("Warrior");
  VestrelCard* defender = Card("Sprout");
  defender->SetHealth(1);
  std::shared_ptr<CardBattleData> graveyard;
  defender->CardDestroyed = [&graveyard](VestrelCard& view, bool) {
    // The shared record is taken before RemoveCardData, because afterwards the view has none to
    // give.
    graveyard = view.sharedCardBattleData();
    view.RemoveCardData();
  };
  EXPECT_EQ(Hit(*defender, *attacker), 1);
  ASSERT_NE(graveyard, nullptr);
  EXPECT_EQ(graveyard->currentHealth(), 0);
  EXPECT_TRUE(defender->IsDeadOrNull());
  EXPECT_EQ(defender->cardBattleData(), nullptr);
}

// The view hands the rules' reports on in the battle's order, with its hooks between them: a fixed
// hit's passive hook runs before its number (on a living creature), a combat hit's after it and
// before the death; the destruction comes last. The events name the slot the view is bound to.
TEST_F(VestrelCardDamageTest, TheHitHooksRunBetweenTheReportsInTheBattlesOrder) {
  engine::GameObject* sideObject = h.scene().CreateGameObject("Side");
  auto* side = sideObject->AddComponent<CardController>();
  side->Setup(CardController::References{});
  BattleState::Side& own = side->side();
  // The slot at index 1 has to exist before a view is bound to it.
  if (own.creatures.size() < 2) own.creatures.resize(2);
  std::vector<std::string> log;
  // Rule events go into the same log as the view's hooks, so a single comparison covers how the
  // two interleave.
  side->events().Raised.Add([&log](const BattleEvent& event) { log.push_back(event.Text()); });

  // The attacker is built unbound, so slot 1 stands for the defender alone in the logged events.
  const auto card = [&](const std::string& name, bool bound) {
    VestrelCard* view = Card(name);
    view->AssignCardController(side);
    if (bound) view->BindPlace(own.creatures[1].card, own.creatures[1].reboundDamage);
    view->DamageShown.Add([&log](ShownHit hit) { log.push_back("shown " + std::to_string(hit.amount)); });
    view->FixedDamageTaken.Add([&log](VestrelCard&) { log.push_back("fixed hook"); });
    view->BattleDamageTaken.Add([&log](VestrelCard&, VestrelCard&) { log.push_back("combat hook"); });
    view->CardDestroyed = [&log](VestrelCard&, bool allow) { log.push_back(allow ? "destroyed" : "left"); };
    return view;
  };
  const std::string at = BattlePlace::Of(side->isPlayer(), BattlePlace::Pile::Creature, 1).Text() + " Warrior";

  VestrelCard* defender = card("Warrior", true);
  defender->SetGuardActive();
  // Drops whatever the setup logged, here the guard being raised, so the list holds this hit's
  // entries only.
  log.clear();
  defender->TakeFixedDamage(4, DamageType::SpellDamage);
  // The stance ends first; the hook and the number follow, and the blocked report closes the hit
  // with 0.
  EXPECT_EQ(log, (std::vector<std::string>{"ended " + at + " guard", "fixed hook", "shown 0",
                                           "damaged " + at + " 0 spell blocked"}));
  log.clear();
  defender->TakeFixedDamage(25, DamageType::TrueDamage);
  EXPECT_EQ(log, (std::vector<std::string>{"fixed hook", "shown 25", "damaged " + at + " 25 true dealt",
                                           "died " + at, "destroyed"}));
  log.clear();
  defender->TakeFixedDamage(2, DamageType::TrueDamage);
  EXPECT_EQ(log, (std::vector<std::string>{"shown 2", "damaged " + at + " 2 true dealt"}))
      << "no hook and no death on a creature already at 0";

  // Puts the dead creature back at 3 health, exactly the Warrior's attack, so the combat hit kills
  // it: 3 - 3 = 0.
  defender->SetHealth(3);
  VestrelCard* attacker = card("Warrior", false);
  log.clear();
  EXPECT_EQ(Hit(*defender, *attacker), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"shown 3", "damaged " + at + " 3 combat dealt", "combat hook",
                                           "died " + at, "destroyed"}));

  // The side's listener refers to the local log, so the side is destroyed and a frame run while
  // the log still exists.
  engine::GameObject::Destroy(sideObject);
  h.Frame();
}

}  // namespace
}  // namespace vestrel::test
