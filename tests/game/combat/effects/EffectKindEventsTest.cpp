/*
 * Runs a table of effect kinds through small battles and compares the text of the events raised
 * with an exact, ordered list. For a row the loop builds a new board, lets the row arrange its
 * cards, then starts listening and activates the effect, so nothing done while arranging counts as
 * an event. What the events leave out is read from the state by the row's own check. At the end
 * the kinds seen in the table are held against the registered tags, so a kind without a row fails
 * the test.
 */
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/battle/kinds/effects/CombatEffectKinds.h"
#include "game/battle/rules/BattleEvent.h"
#include "game/battle/view/BattleEvents.h"
#include "game/combat/effects/EffectRows.h"

namespace vestrel::test {
namespace {

using nlohmann::json;

class EffectKindEventsTest : public SkillBoardTest {};

// One shipped kind on a small headless battle: what it is given, the events its rule raises (in
// order), and what else it leaves on the state that no event tells.
struct KindRow {
  const char* name;
  // Must hold "kind": the loop reads it with at(), which throws when the key is missing, and uses
  // it for the coverage count.
  json effect;
  // Runs before the listener is attached, so placing, wounding or enraging a card here adds
  // nothing to the expected events.
  std::function<Placed(SkillBoard&)> arrange;
  // Compared as a whole, order included. An empty list is a claim too: the kind must raise no
  // event at all.
  std::vector<std::string> events;
  // Optional. It runs after the events were compared, so anything it triggers itself no longer
  // affects that comparison.
  std::function<void(SkillBoard&, const Placed&)> check = {};
  // The computer's side acts (it picks a summon itself; the player's side would ask).
  bool enemyActs = false;
  // The battle comes to rest after it (not when the turn goes over to the other side).
  bool settles = true;
};

// Wounds the card through its battle record and hands the same card back, so the call can sit
// inside a Placed initializer. The healing rows take 6 from a JaguarWarrior of 12, which leaves
// more room than the 3 they heal, so the cap at full health does not blur the number.
VestrelCard* Hurt(VestrelCard* card, int damage) {
  card->cardBattleData()->TakeDamage(damage);
  return card;
}

TEST_F(EffectKindEventsTest, EveryShippedKindChangesTheBattleAndSaysSo) {
  // Rows are filled by position. A row that sets one of the last two flags must also write out
  // what stands before it, if need be as an empty check or a plain false.
  const std::vector<KindRow> rows = {
      // Damage, health and resources.
      {"DealCombatDamage",
       {{"kind", "DealCombatDamage"}},
       [](SkillBoard& b) {
         // The effect names no amount: the 4 in the event is the JaguarWarrior's attack.
         return Placed{b.Place(b.player, 0, "JaguarWarrior"), {b.Place(b.enemy, 0, "StoneGolem")}};
       },
       {"damaged enemy creature 0 StoneGolem 4 combat dealt"}},
      {"DealSpellDamage",
       {{"kind", "DealSpellDamage"}, {"_damage", {3, 4, 5, 6, 7}}},
       [](SkillBoard& b) {
         // The spell is level 2, so the second entry of the damage list applies: 4 out of 3, 4, 5,
         // 6, 7. Different entries per level are what make a wrong index show up here.
         return Placed{b.PlaceSpell(b.player, "Firebolt", 2), {b.Place(b.enemy, 0, "JaguarWarrior")}};
       },
       {"damaged enemy creature 0 JaguarWarrior 4 spell dealt"}},
      {"DestroyCreature",
       {{"kind", "DestroyCreature"}},
       [](SkillBoard& b) {
         // Destroying is dealt as true damage of the creature's whole health, 22 for the golem,
         // which is why a damage event comes before the death and the move to the graveyard.
         return Placed{nullptr, {b.Place(b.enemy, 1, "StoneGolem")}};
       },
       {"damaged enemy creature 1 StoneGolem 22 true dealt", "died enemy creature 1 StoneGolem",
        "moved enemy creature 1 -> enemy graveyard 0 StoneGolem"}},
      {"DestroyCreatureExecution",
       {{"kind", "DestroyCreatureExecution"}, {"_healthThreshold", {30, 30, 30, 30, 30}}},
       [](SkillBoard& b) {
         // The creature's 12 health is under the threshold of 30 in all five entries, so the row
         // does not depend on which level is read for a missing source.
         return Placed{nullptr, {b.Place(b.enemy, 2, "JaguarWarrior")}};
       },
       {"damaged enemy creature 2 JaguarWarrior 12 true dealt", "died enemy creature 2 JaguarWarrior",
        "moved enemy creature 2 -> enemy graveyard 0 JaguarWarrior"}},
      {"Mayhem",
       {{"kind", "Mayhem"}},
       [](SkillBoard& b) {
         // There is neither a source nor an amount, and the 4 equals the target's own attack.
         return Placed{nullptr, {b.Place(b.enemy, 0, "JaguarWarrior")}};
       },
       {"damaged enemy creature 0 JaguarWarrior 4 combat dealt"}},
      {"MagmaEruption",
       {{"kind", "MagmaEruption"},
        {"_damage", {3, 4, 5, 6, 7}},
        {"_targetDefinition", {{"kind", "AllEnemyCreaturesOrAvatar"}}}},
       [](SkillBoard& b) {
         // The eruption raises nothing when it is activated. It sets a flag on the enemy's side,
         // so the check has to read that instead of an event.
         return Placed{b.PlaceSpell(b.player, "Firebolt"), {b.Hero(b.enemy)}};
       },
       {},
       [](SkillBoard& b, const Placed&) { EXPECT_TRUE(b.enemy->IsMagmaEruptionActive()) << "armed, not struck yet"; }},
      {"LoseLifePointsPercentage",
       {{"kind", "LoseLifePointsPercentage"}, {"_percentages", {10, 10, 10, 10, 10}}},
       [](SkillBoard& b) {
         // The same number for all five levels keeps the expected result free of the level
         // PlaceSpell picks by default. Several rows below do the same.
         return Placed{b.PlaceSpell(b.player, "Firebolt"), {b.Hero(b.player)}};
       },
       {"damaged player hero 2 true dealt"}},
      {"Rebound",
       {{"kind", "Rebound"}, {"_damage", {2, 2, 2, 2, 2}}},
       [](SkillBoard& b) {
         return Placed{b.PlaceSpell(b.player, "Firebolt"), {b.Place(b.player, 0, "StoneGolem")}};
       },
       {},
       [](SkillBoard&, const Placed& s) { EXPECT_EQ(s.targets[0]->reboundDamage(), 2); }},
      {"RestoreCombatHealth",
       {{"kind", "RestoreCombatHealth"}},
       [](SkillBoard& b) {
         return Placed{b.Place(b.player, 0, "EagleScout"), {Hurt(b.Place(b.player, 1, "JaguarWarrior"), 6)}};
       },
       {"healed player creature 1 JaguarWarrior 3"}},
      {"RestoreFixedHealth",
       {{"kind", "RestoreFixedHealth"}, {"_amounts", {3, 3, 3, 3, 3}}},
       [](SkillBoard& b) {
         return Placed{b.PlaceSpell(b.player, "Firebolt"), {Hurt(b.Place(b.player, 1, "JaguarWarrior"), 6)}};
       },
       {"healed player creature 1 JaguarWarrior 3"}},
      {"RestoreHealthPercentage",
       {{"kind", "RestoreHealthPercentage"}, {"_percentage", 25}},
       [](SkillBoard& b) {
         // 25 percent of the JaguarWarrior's full 12 health is 3. Taken from the 6 health it has
         // left, the result would not be 3.
         return Placed{nullptr, {Hurt(b.Place(b.player, 1, "JaguarWarrior"), 6)}};
       },
       {"healed player creature 1 JaguarWarrior 3"}},
      {"RestoreEnergy",
       {{"kind", "RestoreEnergy"}, {"_amount", 2}},
       [](SkillBoard& b) {
         // Hero events show the change first and the new value second: 1 energy plus 2 gives "2
         // 3".
         return Placed{nullptr, {b.Hero(b.player)}};
       },
       {"hero player energy 2 3"}},
      {"RestoreMana",
       {{"kind", "RestoreMana"}, {"_amounts", {2, 2, 2, 2, 2}}},
       [](SkillBoard& b) {
         return Placed{b.PlaceSpell(b.player, "Firebolt"), {b.Hero(b.player)}};
       },
       {"hero player mana 2 3"}},
      {"ManaAbsorption",
       {{"kind", "ManaAbsorption"}, {"_amounts", {1, 1, 1, 1, 1}}},
       [](SkillBoard& b) {
         return Placed{b.PlaceSpell(b.player, "Firebolt"), {b.PlaceSpell(b.enemy, "Firebolt")}};
       },
       {"hero player mana 3 4"}},
      {"ManaTransfer",
       {{"kind", "ManaTransfer"}, {"_effectAmounts", {2, 2, 2, 2, 2}}},
       [](SkillBoard& b) {
         // The hero holds 1 mana, less than the 2 asked for, so the change is -1 and leaves 0. The
         // energy event still comes, with a change of 0 and the old value of 1.
         return Placed{b.PlaceSpell(b.player, "Firebolt"), {b.Hero(b.player)}};
       },
       {"hero player mana -1 0", "hero player energy 0 1"}},
      {"ManaShield",
       {{"kind", "ManaShield"}, {"_effectAmounts", {2, 2, 2, 2, 2}}},
       [](SkillBoard& b) {
         return Placed{b.PlaceSpell(b.player, "Firebolt"), {b.Hero(b.player)}};
       },
       {"set player hero mana-shield"}},
      {"DarkPact",
       {{"kind", "DarkPact"}, {"_amounts", {20, 20, 20, 20, 20}}},
       [](SkillBoard& b) {
         return Placed{b.PlaceSpell(b.player, "Firebolt"), {b.Hero(b.player)}};
       },
       {},
       [](SkillBoard& b, const Placed&) { EXPECT_EQ(b.player->darkPactCostPct(), 20); }},
      // Creature states.
      {"Enrage",
       {{"kind", "Enrage"}},
       [](SkillBoard& b) {
         return Placed{b.Place(b.player, 0, "JaguarWarrior"), {b.Place(b.player, 0, "JaguarWarrior")}};
       },
       {"set player creature 0 JaguarWarrior enraged"}},
      {"RemoveEnrage",
       {{"kind", "RemoveEnrage"}},
       [](SkillBoard& b) {
         // One card is both source and target. It is enraged while arranging, so the list holds
         // the end of the state but not its start.
         VestrelCard* jaguar = b.Place(b.player, 0, "JaguarWarrior");
         jaguar->SetEnraged(2);
         return Placed{jaguar, {jaguar}};
       },
       {"ended player creature 0 JaguarWarrior enraged"}},
      {"InvokeEnrage",
       {{"kind", "InvokeEnrage"}},
       [](SkillBoard& b) {
         // There is no source here; the target itself is enraged and raises the same event as
         // under the plain Enrage kind.
         return Placed{nullptr, {b.Place(b.player, 1, "JaguarWarrior")}};
       },
       {"set player creature 1 JaguarWarrior enraged"}},
      {"Guard",
       {{"kind", "Guard"}},
       [](SkillBoard& b) {
         return Placed{nullptr, {b.Place(b.player, 0, "StoneGolem")}};
       },
       {"set player creature 0 StoneGolem guard"}},
      {"InvokeDefend",
       {{"kind", "InvokeDefend"}},
       [](SkillBoard& b) {
         return Placed{nullptr, {b.Place(b.player, 2, "StoneGolem")}};
       },
       {"set player creature 2 StoneGolem guard"}},
      {"Freeze",
       {{"kind", "Freeze"}},
       [](SkillBoard& b) {
         return Placed{nullptr, {b.Place(b.enemy, 0, "JaguarWarrior")}};
       },
       {"set enemy creature 0 JaguarWarrior frozen"}},
      {"Silence",
       {{"kind", "Silence"}},
       [](SkillBoard& b) {
         return Placed{nullptr, {b.Place(b.enemy, 0, "JaguarWarrior")}};
       },
       {"set enemy creature 0 JaguarWarrior silenced"}},
      {"IgnoreSkill",
       {{"kind", "IgnoreSkill"}},
       [](SkillBoard& b) {
         return Placed{nullptr, {b.Place(b.enemy, 0, "JaguarWarrior")}};
       },
       {"set enemy creature 0 JaguarWarrior skill-ignored"}},
      {"ProtectFromSpells",
       {{"kind", "ProtectFromSpells"}},
       [](SkillBoard& b) {
         return Placed{nullptr, {b.Place(b.player, 0, "EagleScout")}};
       },
       {"set player creature 0 EagleScout spell-barrier"}},
      {"Protect",
       {{"kind", "Protect"}, {"_amountOfRounds", 2}},
       [](SkillBoard& b) {
         return Placed{nullptr, {b.Hero(b.player)}};
       },
       {"set player hero protection"}},
      {"FreeSkillCost",
       {{"kind", "FreeSkillCost"}},
       [](SkillBoard& b) {
         return Placed{nullptr, {b.Place(b.player, 0, "EagleScout")}};
       },
       {},
       [](SkillBoard&, const Placed& s) { EXPECT_TRUE(Card(s.targets[0])->cardBattleData()->freeSkillCost()); }},
      // Cards.
      {"DrawCards",
       {{"kind", "DrawCards"}, {"_amounts", {1, 1, 1, 1, 1}}},
       [](SkillBoard& b) {
         // Deck place 2 yields a Firebolt here and a JaguarWarrior in the next row, so the
         // expected name belongs to this row's setup and may change with it.
         return Placed{b.PlaceSpell(b.player, "Firebolt"), {b.Hero(b.player)}};
       },
       {"moved player deck 2 -> player hand 5 Firebolt"}},
      {"DrawCardOnKill",
       {{"kind", "DrawCardOnKill"}},
       [](SkillBoard& b) {
         // The creature is killed before listening starts, so its damage and death are missing
         // from the list. Its move to the graveyard is still outstanding and follows the drawn
         // card.
         VestrelCard* fallen = b.Place(b.enemy, 0, "EagleScout");
         fallen->TakeFixedDamage(fallen->currentHealth(), DamageType::TrueDamage);
         return Placed{nullptr, {fallen}};
       },
       {"moved player deck 2 -> player hand 5 JaguarWarrior",
        "moved enemy creature 0 -> enemy graveyard 0 EagleScout"}},
      {"DiscardCards",
       {{"kind", "DiscardCards"}, {"_amount", 1}},
       [](SkillBoard& b) {
         return Placed{nullptr, {b.Hero(b.player)}};
       },
       {"moved player hand 0 -> player graveyard 0 EagleScout"}},
      {"DiscardOtherPlayerCards",
       {{"kind", "DiscardOtherPlayerCards"}, {"_amount", 1}},
       [](SkillBoard& b) {
         // The target is the player's own hero, yet the enemy's hand loses the card: the side
         // follows from who acts, not from the target.
         return Placed{nullptr, {b.Hero(b.player)}};
       },
       {"moved enemy hand 0 -> enemy graveyard 0 IceShard"}},
      {"LuckyDrawDiscard",
       {{"kind", "LuckyDrawDiscard"}, {"_amount", 1}, {"_luckyDraw", "IceShard"}},
       [](SkillBoard& b) {
         return Placed{nullptr, {b.Hero(b.player)}};
       },
       {}},
      {"DiscardCardsFinalBanishment",
       {{"kind", "DiscardCardsFinalBanishment"}},
       [](SkillBoard& b) {
         // The spell given as target names the card to look for; its copy in the enemy's hand is
         // what moves.
         return Placed{nullptr, {b.PlaceSpell(b.player, "Firebolt")}};
       },
       {"moved enemy hand 2 -> enemy graveyard 0 Firebolt"}},
      {"DestroyCounter",
       {{"kind", "DestroyCounter"}},
       [](SkillBoard& b) {
         return Placed{nullptr, {b.PlaceCounter(b.player, "MirrorVeil")}};
       },
       {"moved player counter -> player graveyard 0 MirrorVeil"}},
      {"SummonCreatureFromGY",
       {{"kind", "SummonCreatureFromGY"}, {"_summonMethod", 1}, {"_healthOnRevive", {3, 3, 3, 3, 3}}},
       [](SkillBoard& b) {
         // The enemy is the acting side, so the creature has to lie in the enemy's graveyard.
         b.enemy->graveyard()->AddCard(std::make_shared<CardBattleData>(CardData("EagleScout", 1, -1)));
         return Placed{nullptr, {b.Hero(b.enemy)}};
       },
       {"moved enemy graveyard 0 -> enemy creature 2 EagleScout"},
       {},
       true},
      {"Reforge",
       {{"kind", "Reforge"}},
       [](SkillBoard& b) {
         return Placed{nullptr, {b.Hero(b.player)}};
       },
       {}},
      // Turns.
      {"EndTurn",
       {{"kind", "EndTurn"}},
       [](SkillBoard& b) {
         // The turn passes to the enemy, whose energy and mana refill in the same run: 2 energy
         // more makes 3. The battle goes on from there, so the row switches the check for rest
         // off.
         return Placed{nullptr, {b.Hero(b.player)}};
       },
       {"turn enemy 2", "hero enemy energy 2 3", "hero enemy mana 1 1"},
       [](SkillBoard& b, const Placed&) { EXPECT_FALSE(b.player->turnActive()); },
       false,
       false},
      {"EndOtherPlayerTurn",
       {{"kind", "EndOtherPlayerTurn"}},
       [](SkillBoard& b) {
         return Placed{nullptr, {b.Hero(b.player)}};
       },
       {},
       [](SkillBoard& b, const Placed&) { EXPECT_TRUE(b.player->turnActive()) << "the other side's turn is not on"; }},
      {"FirstCardOnly",
       {{"kind", "FirstCardOnly"}},
       [](SkillBoard& b) {
         return Placed{nullptr, {b.Hero(b.player)}};
       },
       {}},
      {"OncePerTurn",
       {{"kind", "OncePerTurn"}},
       [](SkillBoard& b) {
         // The source matters here, because its card definition is what gets marked as used.
         return Placed{b.PlaceSpell(b.player, "Firebolt"), {b.Hero(b.player)}};
       },
       {},
       [](SkillBoard& b, const Placed&) {
         EXPECT_TRUE(b.player->IsOncePerTurnCardUsed(SOLibrary::GetCardSO("Firebolt")));
       }},
  };

  // Filled from the kind in the effect and not from the row's name, so a mislabelled row cannot
  // count for another kind.
  std::set<std::string> covered;
  for (const KindRow& row : rows) {
    SCOPED_TRACE(row.name);
    covered.insert(row.effect.at("kind").get<std::string>());
    // Declared before the battle, so it outlives the listener.
    std::vector<std::string> seen;
    SkillBoard board;
    // A failed ASSERT leaves the whole test: the later rows and the coverage check do not run
    // then. The EXPECT lines below let the table go on.
    ASSERT_TRUE(board.started) << board.battle->Dump();
    const auto effect = SkillBoard::Effect(row.effect);
    ASSERT_NE(effect, nullptr);
    const Placed setup = row.arrange(board);
    // Attached after arranging and before activating. The player's event source reports the
    // enemy's events as well, as the rows above show.
    board.player->events().Raised.Add([&seen](const BattleEvent& event) { seen.push_back(event.Text()); });
    CardController* acting = row.enemyActs ? board.enemy : board.player;
    EXPECT_GE(board.Activate(*effect, setup.source, setup.targets, acting), 1) << "the effect finishes";
    if (row.settles) {
      EXPECT_TRUE(board.settled) << board.battle->Dump();
    }
    EXPECT_EQ(seen, row.events);
    // An empty std::function throws when called, hence the test before the call.
    if (row.check) row.check(board, setup);
    // Drops the listener before the board is torn down, so that nothing more is written to the
    // list.
    board.player->events().Raised.Clear();
  }
  // The registered tags lead the loop, so adding a kind without a row here fails with that kind's
  // name.
  for (const std::string_view kind : CombatEffectKinds::Tags()) {
    EXPECT_TRUE(covered.count(std::string(kind)) == 1) << "no row for " << kind;
  }
}

}  // namespace
}  // namespace vestrel::test
