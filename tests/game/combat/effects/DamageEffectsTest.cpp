/*
 * Checks the combat effects that deal damage, heal, or change mana and energy, each built from
 * JSON and run on a small two-player board. The first test is a table whose rows place their own
 * cards, run one effect and look at the board afterwards. Two further tests drive a board by hand
 * because their outcome comes later: an armed eruption waits for a turn to end, and a vampiric
 * attack reports back only after its heal.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/battle/view/ComponentEffectBattle.h"
#include "game/combat/effects/EffectRows.h"
#include "game/battle/kinds/effects/CombatEffectKinds.h"
#include "game/utilities/Rounding.h"

namespace vestrel::test {
namespace {

using nlohmann::json;

class DamageEffectsTest : public SkillBoardTest {};

TEST_F(DamageEffectsTest, DamageKindsOnASmallBoard) {
  // The JSON library turns a braced list into an object when each element is a pair that starts
  // with a string, and into an array otherwise. So the outer braces make an object and the five
  // numbers a table, one entry per level from 1 to 5.
  const json fireDamage = {{"kind", "DealSpellDamage"}, {"_damage", {3, 4, 5, 6, 7}}};
  std::vector<std::string> shown;
  // After the setup a row gives: is the effect possible, is it worth playing, its amount, and a
  // check of the result. The amount is the effect's own figure and not the damage dealt: the ice
  // shard row expects 3 though its target loses nothing. The effect runs even where a flag is
  // false, as the second mayhem row shows, where the warrior still drops from 12 to 8. In the
  // first row level 2 picks 4, so 12 becomes 8; level 6 lies past the table and gives 0.
  RunRows({
      {"spell damage at the source's level", fireDamage,
       [](SkillBoard& b) { return Placed{b.PlaceSpell(b.player, "Firebolt", 2), {b.Place(b.enemy, 0, "JaguarWarrior")}}; },
       true, true, 4, [](SkillBoard&, const Placed& s, const CombatEffect&) { EXPECT_EQ(Health(s.targets[0]), 8); }},
      {"a level past the table deals 0", fireDamage,
       [](SkillBoard& b) { return Placed{b.PlaceSpell(b.player, "Firebolt", 6), {b.Place(b.enemy, 0, "JaguarWarrior")}}; },
       true, true, 0, [](SkillBoard&, const Placed& s, const CombatEffect&) { EXPECT_EQ(Health(s.targets[0]), 12); }},
      {"the ice shard multiplies by this turn's ice shards: none played deals 0",
       {{"kind", "DealSpellDamage"}, {"_damage", {3, 3, 3, 3, 3}}, {"_doubleOnFirstTurn", true}},
       [](SkillBoard& b) { return Placed{b.PlaceSpell(b.player, "IceShard"), {b.Place(b.enemy, 0, "JaguarWarrior")}}; },
       true, true, 3, [](SkillBoard&, const Placed& s, const CombatEffect&) { EXPECT_EQ(Health(s.targets[0]), 12); }},
      {"a hit on every creature is worth it only against more enemies",
       {{"kind", "DealSpellDamage"}, {"_damage", {2, 2, 2, 2, 2}}, {"_hitsAllCreatures", true}},
       [](SkillBoard& b) {
         // One own creature against one enemy creature: equal numbers are not enough to make the
         // hit worth it. It still lands, 12 - 2 = 10.
         b.Place(b.player, 0, "EagleScout");
         return Placed{b.PlaceSpell(b.player, "Firebolt"), {b.Place(b.enemy, 0, "JaguarWarrior")}};
       },
       true, false, 2, [](SkillBoard&, const Placed& s, const CombatEffect&) { EXPECT_EQ(Health(s.targets[0]), 10); }},
      {"a column hit is worth it only where the own column is empty",
       {{"kind", "DealSpellDamage"}, {"_damage", {2, 2, 2, 2, 2}}, {"_hitsWholeColumn", true}},
       [](SkillBoard& b) {
         // The scout stands in column 0, the target's column, which is what makes the hit not
         // worth it.
         b.Place(b.player, 0, "EagleScout");
         return Placed{b.PlaceSpell(b.player, "Firebolt"), {b.Place(b.enemy, 0, "JaguarWarrior")}};
       },
       true, false, 2, [](SkillBoard&, const Placed&, const CombatEffect&) {}},
      {"spell protection is not worth a spell",
       fireDamage,
       [](SkillBoard& b) {
         VestrelCard* warded = b.Place(b.enemy, 0, "JaguarWarrior");
         // The ward changes neither whether the spell is possible nor its amount of 3, but the
         // warrior keeps all 12 health.
         warded->ProtectFromSpells();
         return Placed{b.PlaceSpell(b.player, "Firebolt"), {warded}};
       },
       true, false, 3, [](SkillBoard&, const Placed& s, const CombatEffect&) { EXPECT_EQ(Health(s.targets[0]), 12); }},
      {"destroy takes the whole health as true damage",
       {{"kind", "DestroyCreature"}},
       [](SkillBoard& b) {
         b.Place(b.player, 0, "EagleScout")->cardBattleData()->TakeDamage(4);  // 50 %: worth it
         VestrelCard* target = b.Place(b.enemy, 0, "StoneGolem");
         // With the guard up the golem would not have to die from an ordinary hit; that it does
         // shows true damage passing the guard.
         target->SetGuardActive();
         return Placed{nullptr, {target}};
       },
       true, true, 0, [](SkillBoard& b, const Placed&, const CombatEffect&) {
         EXPECT_EQ(b.enemy->allyField()->creatureCount(), 0) << "dead and taken to the graveyard";
         EXPECT_EQ(b.enemy->graveyard()->cardCount(), 1);
       }},
      {"an execution deals 40 to a creature outside the playable cards",
       {{"kind", "DestroyCreatureExecution"}, {"_healthThreshold", {30, 35, 40, 45, 50}}},
       [](SkillBoard& b) {
         VestrelCard* guardian = b.Place(b.enemy, 0, "UlmecatlMelee");
         // The heal goes past the maximum of 30. At 36 the guardian is also above the level 1
         // threshold of 30, the row's amount, so it dies only because the damage to it is 40.
         guardian->cardBattleData()->RestoreHealth(6);  // 36 of 30
         return Placed{b.Place(b.player, 0, "JaguarWarrior", 1), {guardian, b.Place(b.enemy, 1, "StoneGolem")}};
       },
       true, false, 30, [](SkillBoard& b, const Placed&, const CombatEffect&) {
         EXPECT_EQ(b.enemy->allyField()->creatureCount(), 0) << "36 health is within 40; the golem takes its 22";
       }},
      {"mayhem turns the creature's own attack on it",
       {{"kind", "Mayhem"}},
       [](SkillBoard& b) { return Placed{nullptr, {b.Place(b.enemy, 0, "JaguarWarrior")}}; },
       true, true, 0, [](SkillBoard&, const Placed& s, const CombatEffect&) { EXPECT_EQ(Health(s.targets[0]), 8); }},
      {"mayhem needs an enemy creature or two own ones",
       {{"kind", "Mayhem"}},
       [](SkillBoard& b) { return Placed{nullptr, {b.Place(b.player, 0, "JaguarWarrior")}}; },
       false, false, 0, [](SkillBoard&, const Placed& s, const CombatEffect&) { EXPECT_EQ(Health(s.targets[0]), 8); }},
      {"an eruption is armed on the enemy side, once",
       {{"kind", "MagmaEruption"}, {"_damage", {5, 6, 7, 8, 9}}, {"_targetDefinition", {{"kind", "AllEnemyCreatures"}}}},
       [](SkillBoard& b) {
         b.Place(b.enemy, 0, "EagleScout");
         b.Place(b.enemy, 1, "EagleScout");
         b.Hero(b.player)->RemoveEnergy(b.Hero(b.player)->energy());
         // The level 2 source arms the eruption with 6. The hero is the target passed in, but the
         // creatures to strike are described by _targetDefinition.
         return Placed{b.Place(b.player, 0, "JaguarWarrior", 2), {b.Hero(b.enemy)}};
       },
       true, true, 6, [](SkillBoard& b, const Placed& s, const CombatEffect& e) {
         EXPECT_TRUE(b.enemy->IsMagmaEruptionActive());
         EXPECT_FALSE(b.player->IsMagmaEruptionActive());
         EXPECT_FALSE(e.IsPossible(ComponentEffectBattle(s.source, b.player))) << "one eruption pending at a time";
         EXPECT_EQ(Health(b.enemy->allyField()->GetCreatureVestrelCard(0)), 8) << "nothing strikes before the turn ends";
       }},
      {"life points lost as a percentage of the maximum",
       {{"kind", "LoseLifePointsPercentage"}, {"_percentages", {10, 20, 30, 40, 50}}},
       [](SkillBoard& b) { return Placed{b.Place(b.player, 0, "JaguarWarrior", 1), {b.Hero(b.enemy)}}; },
       true, true, 10, [](SkillBoard& b, const Placed& s, const CombatEffect&) {
         HeroAvatar* hero = b.Hero(b.enemy);
         // The level 1 source picks 10 %. The loss is worked out from the hero's maximum, so the
         // row does not depend on a fixed number of life points.
         EXPECT_EQ(Health(s.targets[0]), hero->maxLifePoints() - Rounding::RoundProduct(10.0f, hero->maxLifePoints(), 0.01f));
       }},
      {"a rebound is armed on the target",
       {{"kind", "Rebound"}, {"_damage", {2, 3, 4, 5, 6}}},
       [](SkillBoard& b) { return Placed{b.Place(b.player, 0, "JaguarWarrior", 1), {b.Hero(b.player)}}; },
       true, true, 2, [](SkillBoard& b, const Placed&, const CombatEffect&) { EXPECT_EQ(b.Hero(b.player)->reboundDamage(), 2); }},
      {"combat healing by the source's attack",
       {{"kind", "RestoreCombatHealth"}},
       [](SkillBoard& b) {
         VestrelCard* hurt = b.Place(b.player, 1, "EagleScout");
         // The scout falls from 8 to 3 and gets back the warrior's attack of 4, ending at 7.
         hurt->cardBattleData()->TakeDamage(5);
         return Placed{b.Place(b.player, 0, "JaguarWarrior"), {hurt}};
       },
       true, true, 4, [](SkillBoard&, const Placed& s, const CombatEffect&) { EXPECT_EQ(Health(s.targets[0]), 7); }},
      {"a self heal is never worth it on a creature with a limited life",
       {{"kind", "RestoreCombatHealth"}, {"_selfHeal", true}},
       [](SkillBoard& b) {
         VestrelCard* self = b.Place(b.player, 0, "JaguarWarrior");
         self->cardBattleData()->TakeDamage(10);
         // With 2 of 12 health left, the limited life is what makes the heal not worth it. The
         // heal itself still works: 2 + 4 = 6.
         self->cardBattleData()->SetTurnsToLive(1);
         return Placed{self, {self}};
       },
       true, false, 4, [](SkillBoard&, const Placed& s, const CombatEffect&) { EXPECT_EQ(Health(s.targets[0]), 6); }},
      {"a fixed heal, worth it at half health or below",
       {{"kind", "RestoreFixedHealth"}, {"_amounts", {3, 3, 3, 3, 3}}},
       [](SkillBoard& b) {
         VestrelCard* self = b.Place(b.player, 0, "StoneGolem");
         // 10 of 22 is below half, so the heal is worth it: 10 + 3 = 13.
         self->cardBattleData()->TakeDamage(12);
         return Placed{self, {self}};
       },
       true, true, 3, [](SkillBoard&, const Placed& s, const CombatEffect&) { EXPECT_EQ(Health(s.targets[0]), 13); }},
      {"a percentage heal rounds halves to even: 75 % of 22 is 16",
       {{"kind", "RestoreHealthPercentage"}, {"_percentage", 75}},
       [](SkillBoard& b) {
         VestrelCard* self = b.Place(b.player, 0, "StoneGolem");
         // 75 % of 22 is 16.5, which goes to the even 16, so 1 + 16 = 17. Rounding the half up
         // would give 18.
         self->cardBattleData()->TakeDamage(21);
         return Placed{self, {self}};
       },
       true, true, 75, [](SkillBoard&, const Placed& s, const CombatEffect&) { EXPECT_EQ(Health(s.targets[0]), 17); }},
      {"a percentage heal past full health is not worth it",
       {{"kind", "RestoreHealthPercentage"}, {"_percentage", 25}},
       [](SkillBoard& b) {
         VestrelCard* self = b.Place(b.player, 0, "JaguarWarrior");
         // 25 % of 12 is 3, so 11 becomes 14: the heal is not capped at the maximum of 12.
         self->cardBattleData()->TakeDamage(1);
         return Placed{self, {self}};
       },
       true, false, 25, [](SkillBoard&, const Placed& s, const CombatEffect&) { EXPECT_EQ(Health(s.targets[0]), 14); }},
      {"energy for the own hero, once per target",
       {{"kind", "RestoreEnergy"}, {"_amount", 1}},
       [](SkillBoard& b) { return Placed{nullptr, {b.Hero(b.player), b.Hero(b.enemy)}}; },
       true, true, 1, [](SkillBoard& b, const Placed&, const CombatEffect&) {
         // The hero starts with 1 and gains 1 for each of the two targets, although one of them is
         // the enemy hero.
         EXPECT_EQ(b.Hero(b.player)->energy(), 3);
         EXPECT_EQ(b.Hero(b.enemy)->energy(), 1) << "the target is not what gets the energy (1 is its battle-start skill's)";
       }},
      {"mana for the own hero",
       {{"kind", "RestoreMana"}, {"_amounts", {2, 2, 2, 2, 2}}},
       [](SkillBoard& b) { return Placed{b.Place(b.player, 0, "EagleScout"), {b.Hero(b.player)}}; },
       true, true, 2, [](SkillBoard& b, const Placed&, const CombatEffect&) { EXPECT_EQ(b.Hero(b.player)->mana(), 3); }},
      {"mana is not worth it above the threshold",
       {{"kind", "RestoreMana"}, {"_amounts", {2, 2, 2, 2, 2}}},
       [](SkillBoard& b) {
         // Raises the starting 1 mana to 4, which is above the threshold. The effect still adds
         // its 2, giving 6.
         b.Hero(b.player)->AddMana(3, false);
         return Placed{b.Place(b.player, 0, "EagleScout"), {b.Hero(b.player)}};
       },
       true, false, 2, [](SkillBoard& b, const Placed&, const CombatEffect&) { EXPECT_EQ(b.Hero(b.player)->mana(), 6); }},
      {"absorbing a card's mana cost",
       {{"kind", "ManaAbsorption"}, {"_amounts", {1, 1, 1, 1, 1}}},
       [](SkillBoard& b) { return Placed{b.Place(b.player, 0, "EagleScout"), {b.PlaceSpell(b.enemy, "Firebolt")}}; },
       true, true, 1, [](SkillBoard& b, const Placed&, const CombatEffect&) { EXPECT_EQ(b.Hero(b.player)->mana(), 4); }},
      {"mana into energy truncates: 5 mana at 2 a point is 2 energy",
       {{"kind", "ManaTransfer"}, {"_effectAmounts", {2, 2, 2, 2, 2}}},
       [](SkillBoard& b) {
         // 1 + 4 makes 5 mana, and the next line brings the energy from 1 to 0. 5 / 2 is cut to 2,
         // and the odd mana point is spent too, so mana ends at 0.
         b.Hero(b.player)->AddMana(4, false);
         b.Hero(b.player)->RemoveEnergy(1);
         return Placed{b.Place(b.player, 0, "EagleScout"), {b.Hero(b.player)}};
       },
       true, true, 2, [](SkillBoard& b, const Placed&, const CombatEffect&) {
         EXPECT_EQ(b.Hero(b.player)->mana(), 0);
         EXPECT_EQ(b.Hero(b.player)->energy(), 2);
       }},
      {"a rate of 0 takes all mana for nothing",
       {{"kind", "ManaTransfer"}},
       [](SkillBoard& b) { return Placed{b.Place(b.player, 0, "EagleScout"), {b.Hero(b.player)}}; },
       true, true, 0, [](SkillBoard& b, const Placed&, const CombatEffect&) {
         // Without _effectAmounts the rate is 0, a case that must not end in a division: the mana
         // goes and the energy stays at its starting 1.
         EXPECT_EQ(b.Hero(b.player)->mana(), 0);
         EXPECT_EQ(b.Hero(b.player)->energy(), 1);
       }},
      {"a mana shield on the own hero",
       {{"kind", "ManaShield"}, {"_effectAmounts", {3, 3, 3, 3, 3}}},
       [](SkillBoard& b) { return Placed{b.Place(b.player, 0, "EagleScout"), {b.Hero(b.player)}}; },
       true, true, 3, [](SkillBoard& b, const Placed&, const CombatEffect&) {
         EXPECT_EQ(b.Hero(b.player)->manaDefenseEffectAmount(), 3);
       }},
      {"a dark pact for the rest of the turn, one at a time",
       {{"kind", "DarkPact"}, {"_amounts", {20, 20, 20, 20, 20}}},
       [](SkillBoard& b) { return Placed{b.PlaceSpell(b.player, "Firebolt"), {b.Hero(b.player)}}; },
       true, true, 20, [](SkillBoard& b, const Placed& s, const CombatEffect& e) {
         // The amount is stored on the player and not on the hero. While it is set, a second pact
         // is not possible.
         EXPECT_EQ(b.player->darkPactCostPct(), 20);
         EXPECT_FALSE(e.IsPossible(ComponentEffectBattle(s.source, b.player)));
       }},
      {"combat damage by the source's attack",
       {{"kind", "DealCombatDamage"}},
       [](SkillBoard& b) { return Placed{b.Place(b.player, 0, "JaguarWarrior"), {b.Place(b.enemy, 0, "EagleScout")}}; },
       true, true, 4, [](SkillBoard&, const Placed& s, const CombatEffect&) { EXPECT_EQ(Health(s.targets[0]), 4); }},
  });
  (void)shown;
}

// Arming and striking are separate steps. The flag sits on the enemy's side, survives the end of
// the player's own turn, and is cleared by the strike when the enemy's turn ends.
TEST_F(DamageEffectsTest, TheArmedEruptionStrikesWhenTheEnemyHandsItsTurnOverAndOnlyThen) {
  SkillBoard board;
  ASSERT_TRUE(board.started);
  const auto effect = SkillBoard::Effect(
      {{"kind", "MagmaEruption"}, {"_damage", {5, 6, 7, 8, 9}}, {"_targetDefinition", {{"kind", "AllEnemyCreatures"}}}});
  VestrelCard* first = board.Place(board.enemy, 0, "JaguarWarrior");
  VestrelCard* second = board.Place(board.enemy, 2, "JaguarWarrior");
  // Level 2 picks 6 from the table, so each warrior goes from 12 to 6 further down. The scout is
  // the source and stands on the other side, outside the strike.
  board.Activate(*effect, board.Place(board.player, 0, "EagleScout", 2), {board.Hero(board.enemy)});
  ASSERT_TRUE(board.enemy->IsMagmaEruptionActive());
  ASSERT_TRUE(board.battle->EndTurn()) << board.battle->Dump();
  // The enemy's turn ended (the stand-in ends it at once): the strike came at the level armed.
  EXPECT_EQ(first->currentHealth(), 6);
  EXPECT_EQ(second->currentHealth(), 6);
  EXPECT_FALSE(board.enemy->IsMagmaEruptionActive());
  // A second round shows that nothing stays armed: another strike of 6 would leave the warrior
  // with 0.
  ASSERT_TRUE(board.battle->EndTurn()) << board.battle->Dump();
  EXPECT_EQ(first->currentHealth(), 6) << "an eruption strikes once";
}

// One attack on three targets must give one heal and one callback, not three. Whatever effect
// follows in a skill hangs on that callback, so calling it per target would start the next effect
// several times.
TEST_F(DamageEffectsTest, VampiricHitsOnSeveralTargetsHealOnceBySumAndTheNextEffectStartsAfterTheFirst) {
  SkillBoard board;
  ASSERT_TRUE(board.started);
  VestrelCard* serpent = board.Place(board.player, 0, "SunSerpent");  // vampirism 3 at level 5
  serpent->cardBattleData()->TakeDamage(15);
  // Read after the damage, so that the last check measures the heal alone.
  const int before = serpent->currentHealth();
  std::vector<IDamageable*> targets{board.Place(board.enemy, 0, "StoneGolem"), board.Place(board.enemy, 1, "StoneGolem"),
                                    board.Place(board.enemy, 2, "StoneGolem")};
  const auto effect = SkillBoard::Effect({{"kind", "DealCombatDamage"}});
  int finished = 0;
  // The callback holds the counter by reference, so it has to run before the test returns. The
  // count is still 0 right after this call, which shows that Activate does not wait for the heal.
  ComponentEffectBattle::Activate(*effect, serpent, targets, board.player, [&finished] { ++finished; });
  EXPECT_EQ(finished, 0) << "the heal is still to come";
  // Runs the board on until the callback has come; the heal is compared only after that.
  board.Until([&finished] { return finished > 0; });
  EXPECT_TRUE(board.settled);
  EXPECT_EQ(finished, 1) << "only the first hit's callback is called";
  // Vampirism 3 for each of three hits, added up: 9 health.
  EXPECT_EQ(serpent->currentHealth(), before + 3 * 3);
}

}  // namespace
}  // namespace vestrel::test
