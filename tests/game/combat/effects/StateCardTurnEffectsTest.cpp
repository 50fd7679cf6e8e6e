/*
 * Checks creature state, card and turn effects on small headless boards. Most cases are rows for
 * RunRows, which asks whether the effect is possible, whether it is useful and what its main
 * amount is before it activates the effect, and calls the row's check afterwards. Activation
 * happens even where the effect was called impossible, so such rows also show what a refused or
 * cut effect leaves behind. Cases that need a captured log, several activations on one board or a
 * change of turn drive the board themselves.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "game/battle/view/ComponentEffectBattle.h"
#include "game/combat/effects/EffectRows.h"

namespace vestrel::test {
namespace {

using Names = std::vector<std::string>;

class StateCardTurnEffectsTest : public SkillBoardTest {};

// Takes a creature or spell card that has a battle record. A hero must not be passed: Card() casts
// to VestrelCard and gives null for anything else, and the result is dereferenced at once.
const CardBattleData& RecordOf(IDamageable* target) { return *Card(target)->cardBattleData(); }

TEST_F(StateCardTurnEffectsTest, CreatureStateKindsOnASmallBoard) {
  // The three values after the arrange function are possible, useful and main amount, all taken
  // before activation. An IsPossible call inside a check therefore asks again, on the changed
  // board.
  RunRows({
      {"enrage by the bonus of the source's level; not worth it on 1 energy",
       {{"kind", "Enrage"}},
       [](SkillBoard& b) {
         // The same card serves as source and target, since the rule looks at the source while the
         // state lands on the target.
         VestrelCard* self = b.Place(b.player, 0, "JaguarWarrior");
         return Placed{self, {self}};
       },
       true, false, 7, [](SkillBoard&, const Placed& s, const CombatEffect& e) {
         EXPECT_TRUE(RecordOf(s.targets[0]).enraged());
         // The base attack is 4 and the bonus is the main amount 7 stated in the row, so 11 in
         // all.
         EXPECT_EQ(RecordOf(s.targets[0]).currentAttackPower(), 4 + 7);
         EXPECT_FALSE(e.IsPossible(ComponentEffectBattle(s.source, nullptr))) << "an enraged source cannot enrage";
       }},
      {"enrage is worth it with the energy to attack",
       {{"kind", "Enrage"}, {"_isUsefulEnergyThreshold", 1}},
       [](SkillBoard& b) {
         // Level 2 gives a bonus of 3 instead of the 7 above. The hero's single energy meets the
         // threshold of 1, which turns useful to true.
         VestrelCard* self = b.Place(b.player, 0, "JaguarWarrior", 2);
         return Placed{self, {self}};
       },
       true, true, 3, [](SkillBoard&, const Placed&, const CombatEffect&) {}},
      {"remove enrage needs an enraged source",
       {{"kind", "RemoveEnrage"}},
       [](SkillBoard& b) {
         VestrelCard* self = b.Place(b.player, 0, "JaguarWarrior");
         // Enraged directly on the card, so this row does not depend on the Enrage kind working.
         self->SetEnraged(3);
         return Placed{self, {self}};
       },
       true, true, 0, [](SkillBoard&, const Placed& s, const CombatEffect& e) {
         EXPECT_FALSE(RecordOf(s.targets[0]).enraged());
         // Back to the base attack: the bonus has to go together with the flag.
         EXPECT_EQ(RecordOf(s.targets[0]).currentAttackPower(), 4);
         EXPECT_FALSE(e.IsPossible(ComponentEffectBattle(s.source, nullptr)));
       }},
      {"invoked enrage runs the library's enrage skill on the target",
       {{"kind", "InvokeEnrage"}},
       [](SkillBoard& b) { return Placed{nullptr, {b.Place(b.player, 1, "EagleScout")}}; },
       true, true, 0, [](SkillBoard& b, const Placed& s, const CombatEffect&) {
         EXPECT_TRUE(RecordOf(s.targets[0]).enraged());
         // The hero starts with 1 energy and still has it, so the invoked skill was not paid for.
         EXPECT_EQ(b.Hero(b.player)->energy(), 1) << "free of cost";
       }},
      {"guard raises the stance; never worth it on a creature with a limited life",
       {{"kind", "Guard"}},
       [](SkillBoard& b) {
         VestrelCard* self = b.Place(b.player, 0, "JaguarWarrior");
         // The limited life changes the worth alone: the effect stays possible and still raises
         // the stance when activated.
         self->cardBattleData()->SetTurnsToLive(2);
         return Placed{self, {self}};
       },
       true, false, 0, [](SkillBoard&, const Placed& s, const CombatEffect& e) {
         EXPECT_TRUE(RecordOf(s.targets[0]).defendActive());
         EXPECT_FALSE(e.IsPossible(ComponentEffectBattle(s.source, nullptr))) << "the stance is up already";
       }},
      {"invoked defend runs the library's defend skill",
       {{"kind", "InvokeDefend"}},
       [](SkillBoard& b) { return Placed{nullptr, {b.Place(b.player, 1, "EagleScout")}}; },
       true, true, 0, [](SkillBoard& b, const Placed& s, const CombatEffect& e) {
         EXPECT_TRUE(RecordOf(s.targets[0]).defendActive());
         // Without a source the answer comes from the side's creatures. The one creature on the
         // board has just taken the stance, so none is left to target.
         EXPECT_FALSE(e.IsPossible(ComponentEffectBattle(nullptr, b.player))) << "no own creature is left without the stance";
       }},
      {"invoked defend on a creature in defend stance adds nothing",
       {{"kind", "InvokeDefend"}},
       [](SkillBoard& b) {
         VestrelCard* guarded = b.Place(b.player, 1, "EagleScout");
         // Raised before RunRows asks, which is why possible is false while useful stays true.
         guarded->SetGuardActive();
         return Placed{nullptr, {guarded}};
       },
       false, true, 0, [](SkillBoard&, const Placed& s, const CombatEffect&) {
         // The stance was up before, so looking at it would prove nothing. No skill waiting on the
         // card shows that the activation queued none.
         EXPECT_FALSE(RecordOf(s.targets[0]).hasSkillsToExecute());
       }},
      {"freeze",
       {{"kind", "Freeze"}},
       [](SkillBoard& b) { return Placed{nullptr, {b.Place(b.enemy, 0, "JaguarWarrior")}}; },
       true, true, 0, [](SkillBoard&, const Placed& s, const CombatEffect&) { EXPECT_TRUE(RecordOf(s.targets[0]).isFrozen()); }},
      {"silence is worth it on a trait marked for it, with the energy",
       {{"kind", "Silence"}, {"_isUsefulEnergyThreshold", 1}},
       [](SkillBoard& b) { return Placed{b.Place(b.player, 0, "EagleScout"), {b.Place(b.enemy, 0, "StoneGolem")}}; },
       true, true, 0, [](SkillBoard&, const Placed& s, const CombatEffect& e) {
         EXPECT_TRUE(RecordOf(s.targets[0]).isSilenced());
         // A silenced creature reports no passive skill, so callers that ask for it see null until
         // the silence ends.
         EXPECT_EQ(RecordOf(s.targets[0]).GetPassiveSkill(), nullptr);
         // The golem is the enemy's one creature and it is silenced now, so a second silence finds
         // no target.
         EXPECT_FALSE(e.IsPossible(ComponentEffectBattle(s.source, nullptr))) << "nobody left to silence";
       }},
      {"a silence by a spell does not reach a creature protected from spells",
       {{"kind", "Silence"}, {"_isSpell", true}, {"_isAlwaysPossible", true}},
       [](SkillBoard& b) {
         VestrelCard* warded = b.Place(b.enemy, 0, "StoneGolem");
         // The ward must be up before activation. The row forces the effect to be possible, so the
         // spell really runs against the warded creature, and the rule has to hold at the target
         // itself and not just in the choice of targets.
         warded->ProtectFromSpells();
         return Placed{b.PlaceSpell(b.player, "Firebolt"), {warded}};
       },
       true, false, 0, [](SkillBoard&, const Placed& s, const CombatEffect&) {
         EXPECT_FALSE(RecordOf(s.targets[0]).isSilenced());
       }},
      {"ignore skill",
       {{"kind", "IgnoreSkill"}},
       [](SkillBoard& b) { return Placed{nullptr, {b.Place(b.enemy, 0, "JaguarWarrior")}}; },
       true, true, 0, [](SkillBoard&, const Placed& s, const CombatEffect&) { EXPECT_TRUE(RecordOf(s.targets[0]).skillIgnored()); }},
      {"protection from spells",
       {{"kind", "ProtectFromSpells"}},
       [](SkillBoard& b) { return Placed{nullptr, {b.Place(b.player, 0, "JaguarWarrior")}}; },
       true, true, 0, [](SkillBoard&, const Placed& s, const CombatEffect&) {
         EXPECT_TRUE(RecordOf(s.targets[0]).protectedFromSpells());
       }},
      {"a hero's protection for the rounds plus this one; a creature target is skipped",
       {{"kind", "Protect"}, {"_amountOfRounds", 2}},
       [](SkillBoard& b) { return Placed{nullptr, {b.Place(b.player, 0, "JaguarWarrior"), b.Hero(b.player)}}; },
       true, true, 2, [](SkillBoard& b, const Placed&, const CombatEffect&) { EXPECT_EQ(b.Hero(b.player)->roundsProtected(), 3); }},
      {"a free next skill",
       {{"kind", "FreeSkillCost"}},
       [](SkillBoard& b) { return Placed{nullptr, {b.Place(b.player, 0, "JaguarWarrior")}}; },
       true, true, 0, [](SkillBoard&, const Placed& s, const CombatEffect&) { EXPECT_TRUE(RecordOf(s.targets[0]).freeSkillCost()); }},
  });
}

// A counter's attacked ones hold the hero when the hero was hit: a state that only creatures take
// lands on the creatures and passes the hero over without an error.
TEST_F(StateCardTurnEffectsTest, CreatureStatesPassOverAnAttackedHeroQuietly) {
  // Pairs a kind with the flag it should set on a creature's record. Lambdas without a capture
  // convert to the plain function pointer.
  struct Case {
    const char* kind;
    bool (*took)(const CardBattleData&);
  };
  const Case cases[] = {
      {"Guard", [](const CardBattleData& r) { return r.defendActive(); }},
      {"Freeze", [](const CardBattleData& r) { return r.isFrozen(); }},
      {"IgnoreSkill", [](const CardBattleData& r) { return r.skillIgnored(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // A new board per kind, so a state left by one case cannot satisfy the next.
    SkillBoard board;
    ASSERT_TRUE(board.started) << board.battle->Dump();
    const auto effect = SkillBoard::Effect({{"kind", c.kind}});
    ASSERT_NE(effect, nullptr);
    VestrelCard* attacked = board.Place(board.player, 0, "JaguarWarrior");
    // Starts after the board is set up, so errors logged during the setup are not counted.
    const engine::LogCapture log(spdlog::level::err);
    // The hero stands first in the list on purpose of order: if it ended the loop over the
    // targets, the creature behind it would stay without the state and the check below would fail.
    EXPECT_GE(board.Activate(*effect, nullptr, {board.Hero(board.player), attacked}), 1);
    EXPECT_TRUE(board.settled) << board.battle->Dump();
    EXPECT_TRUE(c.took(RecordOf(attacked)));
    EXPECT_EQ(log.Count(spdlog::level::err), 0u) << log.text();
  }
}

// Runs two discards on one board, one against each hand, and expects exact counts afterwards, so a
// card that is moved twice or left behind shows up.
TEST_F(StateCardTurnEffectsTest, DiscardsLeaveTheHandOnceAndQuietly) {
  SkillBoard board;
  ASSERT_TRUE(board.started) << board.battle->Dump();
  board.SetHand(board.player, {"JaguarWarrior", "Firebolt", "IceShard"});
  board.SetHand(board.enemy, {"Firebolt", "IceShard", "Firebolt"});
  // With a random order the cards that go are not known, so the player's side is checked by count
  // and not by name.
  const auto discard = SkillBoard::Effect({{"kind", "DiscardCards"}, {"_amount", 2}, {"_randomOrder", true}});
  const auto banish = SkillBoard::Effect({{"kind", "DiscardCardsFinalBanishment"}});
  ASSERT_TRUE(discard && banish);
  const engine::LogCapture log(spdlog::level::err);
  EXPECT_GE(board.Activate(*discard, nullptr, {board.Hero(board.player)}), 1);
  // The placed Firebolt names the card to banish. Both Firebolts leave the enemy's hand and the
  // IceShard between them stays.
  EXPECT_GE(board.Activate(*banish, nullptr, {board.PlaceSpell(board.player, "Firebolt")}), 1);
  EXPECT_TRUE(board.settled) << board.battle->Dump();
  // 3 cards minus 2 discarded leaves 1, and the graveyard holds exactly those 2.
  EXPECT_EQ(board.player->hand()->cardCount(), 1);
  EXPECT_EQ(board.player->graveyard()->cardCount(), 2);
  EXPECT_EQ(board.HandNames(board.enemy), (Names{"IceShard"}));
  EXPECT_EQ(log.Count(spdlog::level::err), 0u) << log.text();
}

TEST_F(StateCardTurnEffectsTest, CardKindsOnASmallBoard) {
  RunRows({
      {"draws at the source's level, free",
       {{"kind", "DrawCards"}, {"_amounts", {2, 2, 2, 2, 2}}},
       [](SkillBoard& b) {
         // Six cards plus the two drawn make 8, which just fits the hand limit.
         b.SetHand(b.player, {"Firebolt", "Firebolt", "Firebolt", "Firebolt", "Firebolt", "Firebolt"});
         return Placed{b.Place(b.player, 0, "JaguarWarrior"), {b.Hero(b.player)}};
       },
       true, true, 2, [](SkillBoard& b, const Placed&, const CombatEffect&) {
         EXPECT_EQ(b.player->hand()->cardCount(), 8);
         // The hero's 1 energy is untouched, so the draw cost nothing.
         EXPECT_EQ(b.Hero(b.player)->energy(), 1);
       }},
      {"a creature's draw past the hand limit is impossible",
       {{"kind", "DrawCards"}, {"_amounts", {2, 2, 2, 2, 2}}},
       [](SkillBoard& b) {
         // Seven plus two would be 9, one over the limit, so the effect is called impossible.
         // RunRows activates it all the same, and one card is drawn.
         b.SetHand(b.player, {"Firebolt", "Firebolt", "Firebolt", "Firebolt", "Firebolt", "Firebolt", "Firebolt"});
         return Placed{b.Place(b.player, 0, "JaguarWarrior"), {b.Hero(b.player)}};
       },
       false, true, 2, [](SkillBoard& b, const Placed&, const CombatEffect&) {
         EXPECT_EQ(b.player->hand()->cardCount(), 8) << "cut to the free space";
       }},
      {"a spell's own place counts free: 2 + 7 - 1 is 8",
       {{"kind", "DrawCards"}, {"_amounts", {2, 2, 2, 2, 2}}},
       [](SkillBoard& b) {
         b.SetHand(b.player, {"Firebolt", "Firebolt", "Firebolt", "Firebolt", "Firebolt", "Firebolt", "Firebolt"});
         // The hand is the same as in the row above. A spell as the source instead of a creature
         // is what makes the draw possible.
         return Placed{b.PlaceSpell(b.player, "LuckyDraw"), {b.Hero(b.player)}};
       },
       true, true, 2, [](SkillBoard&, const Placed&, const CombatEffect&) {}},
      {"draw on kill: a living target draws nothing",
       {{"kind", "DrawCardOnKill"}},
       [](SkillBoard& b) {
         b.SetHand(b.player, {"Firebolt"});
         // Possible and useful are true even for a living target; whether it died is settled at
         // activation.
         return Placed{nullptr, {b.Place(b.enemy, 0, "JaguarWarrior")}};
       },
       true, true, 1, [](SkillBoard& b, const Placed&, const CombatEffect&) { EXPECT_EQ(b.player->hand()->cardCount(), 1); }},
      {"draw on kill: a dead target draws one",
       {{"kind", "DrawCardOnKill"}},
       [](SkillBoard& b) {
         b.SetHand(b.player, {"Firebolt"});
         VestrelCard* dead = b.Place(b.enemy, 0, "JaguarWarrior");
         // 100 damage is far more than the creature's 12 health. It is dead when the effect runs,
         // and the hand grows from 1 to 2.
         dead->cardBattleData()->TakeDamage(100);
         return Placed{nullptr, {dead}};
       },
       true, true, 1, [](SkillBoard& b, const Placed&, const CombatEffect&) { EXPECT_EQ(b.player->hand()->cardCount(), 2); }},
      {"a discard of 3 from a hand of 2 discards both and finishes",
       {{"kind", "DiscardCards"}, {"_amount", 3}},
       [](SkillBoard& b) {
         // The main amount stays at the configured 3 although the hand has two cards; the cut to
         // what is there happens at activation. It must still finish, or the battle would wait for
         // a third card.
         b.SetHand(b.player, {"JaguarWarrior", "Firebolt"});
         return Placed{nullptr, {b.Hero(b.player)}};
       },
       true, true, 3, [](SkillBoard& b, const Placed&, const CombatEffect&) {
         EXPECT_EQ(b.player->hand()->cardCount(), 0);
         EXPECT_EQ(b.player->graveyard()->cardCount(), 2);
         EXPECT_EQ(b.player->allyCreaturesLostThisTurn(), 0) << "a discarded creature is no creature lost";
       }},
      {"a discard is not worth it with a full hand",
       {{"kind", "DiscardCards"}, {"_amount", 1}},
       [](SkillBoard& b) {
         b.SetHand(b.player, {"JaguarWarrior", "Firebolt", "IceShard"});
         return Placed{nullptr, {b.Hero(b.player)}};
       },
       true, false, 1, [](SkillBoard& b, const Placed&, const CombatEffect&) {
         // Without the random order cards go from the front of the hand, so the remaining names
         // can be checked.
         EXPECT_EQ(b.HandNames(b.player), (Names{"Firebolt", "IceShard"})) << "the first card goes";
       }},
      {"the other side discards",
       {{"kind", "DiscardOtherPlayerCards"}, {"_amount", 2}},
       [](SkillBoard& b) {
         b.SetHand(b.enemy, {"JaguarWarrior", "Firebolt", "IceShard"});
         // The target is the enemy's hero here; the first two cards of the enemy's hand go and the
         // third stays.
         return Placed{nullptr, {b.Hero(b.enemy)}};
       },
       true, true, 2, [](SkillBoard& b, const Placed&, const CombatEffect&) { EXPECT_EQ(b.HandNames(b.enemy), (Names{"IceShard"})); }},
      {"the lucky discard does nothing when the lucky card was not drawn",
       {{"kind", "LuckyDrawDiscard"}, {"_amount", 1}, {"_luckyDraw", "LuckyDraw"}},
       [](SkillBoard& b) {
         // LuckyDraw is in the hand because SetHand put it there, not because it was drawn, so
         // both cards stay. The main amount is 0 although the effect sets an amount of 1.
         b.SetHand(b.player, {"LuckyDraw", "Firebolt"});
         return Placed{nullptr, {b.Hero(b.player)}};
       },
       true, true, 0, [](SkillBoard& b, const Placed&, const CombatEffect&) { EXPECT_EQ(b.player->hand()->cardCount(), 2); }},
      {"final banishment takes every copy from the other hand",
       {{"kind", "DiscardCardsFinalBanishment"}},
       [](SkillBoard& b) {
         // Three copies, two of them side by side: a loop that removes while it walks by index
         // could skip the neighbour, and this hand would show it.
         b.SetHand(b.enemy, {"Firebolt", "IceShard", "Firebolt", "Firebolt"});
         return Placed{nullptr, {b.PlaceSpell(b.player, "Firebolt")}};
       },
       true, true, 0, [](SkillBoard& b, const Placed&, const CombatEffect&) {
         EXPECT_EQ(b.HandNames(b.enemy), (Names{"IceShard"}));
         // The banished copies end in the graveyard of the side that held them, not in the
         // caster's.
         EXPECT_EQ(b.enemy->graveyard()->cardCount(), 3);
       }},
      {"the own counter goes to the graveyard",
       {{"kind", "DestroyCounter"}},
       [](SkillBoard& b) { return Placed{nullptr, {b.PlaceCounter(b.player, "MirrorVeil")}}; },
       true, true, 0, [](SkillBoard& b, const Placed&, const CombatEffect&) {
         // Both ends of the move are checked: the counter's place is empty and the card has
         // arrived in the graveyard.
         EXPECT_FALSE(b.player->allyField()->HasCounter());
         EXPECT_EQ(b.player->graveyard()->cardCount(), 1);
       }},
      {"the last destroyed creature returns; a health of 0 keeps its own",
       {{"kind", "SummonCreatureFromGY"}, {"_turnsToLive", 2}},
       [](SkillBoard& b) {
         // The graveyard is filled by hand, as no creature dies in this row.
         b.player->graveyard()->AddCard(std::make_shared<CardBattleData>(CardData("JaguarWarrior", 5, -1)));
         return Placed{nullptr, {b.Hero(b.player)}};
       },
       true, true, 0, [](SkillBoard& b, const Placed&, const CombatEffect&) {
         VestrelCard* back = b.player->allyField()->GetCreatureVestrelCard(0);
         // Needed before the record is used below. A failed ASSERT leaves just this lambda, so
         // RunRows goes on with the next row.
         ASSERT_NE(back->cardBattleData(), nullptr);
         EXPECT_EQ(back->cardBattleData()->objectName(), "JaguarWarrior");
         // The row sets no health for the return, so the creature comes back with its own 12.
         EXPECT_EQ(back->currentHealth(), 12);
         EXPECT_EQ(back->cardBattleData()->turnsToLive(), 2);
         // The card moved and was not copied: it may not lie in the graveyard and stand on the
         // field at once.
         EXPECT_EQ(b.player->graveyard()->cardCount(), 0);
       }},
      {"a summon of any creature needs one in the graveyard",
       {{"kind", "SummonCreatureFromGY"}, {"_summonMethod", 1}},
       [](SkillBoard& b) { return Placed{nullptr, {b.Hero(b.player)}}; },
       false, true, 0, [](SkillBoard& b, const Placed&, const CombatEffect&) {
         // With this summon method an empty graveyard makes the effect impossible, unlike the
         // default method, which the next test covers. RunRows still expects the finish, so a
         // refusal has to report back too.
         EXPECT_EQ(b.player->allyField()->creatureCount(), 0) << "refused, and the callback came";
       }},
      {"reforge is worth it with a counter in hand",
       {{"kind", "Reforge"}},
       [](SkillBoard& b) {
         // One counter among four cards is enough to make the effect useful. The hand has 4 cards
         // again afterwards.
         b.SetHand(b.player, {"Firebolt", "MirrorVeil", "Firebolt", "IceShard"});
         return Placed{nullptr, {b.Hero(b.player)}};
       },
       true, true, 0, [](SkillBoard& b, const Placed&, const CombatEffect&) { EXPECT_EQ(b.player->hand()->cardCount(), 4); }},
      {"reforge is not worth it on a big hand without counter",
       {{"kind", "Reforge"}},
       [](SkillBoard& b) {
         // Three cards and no counter among them: still possible, but not worth it.
         b.SetHand(b.player, {"Firebolt", "Firebolt", "IceShard"});
         return Placed{nullptr, {b.Hero(b.player)}};
       },
       true, false, 0, [](SkillBoard&, const Placed&, const CombatEffect&) {}},
  });
}

TEST_F(StateCardTurnEffectsTest, TheLastDestroyedSummonWithNothingToBringBackFinishesWithoutAnError) {
  // Always possible by its rule, so these boards do happen in battles; they are no fault.
  engine::LogCapture log;
  // Both rows write into the one capture above, so the log checks below speak for the two boards
  // together.
  RunRows({
      {"an empty graveyard",
       {{"kind", "SummonCreatureFromGY"}},
       [](SkillBoard& b) { return Placed{nullptr, {b.Hero(b.player)}}; },
       true, true, 0, [](SkillBoard& b, const Placed&, const CombatEffect&) {
         EXPECT_EQ(b.player->allyField()->creatureCount(), 0);
       }},
      {"a full board",
       {{"kind", "SummonCreatureFromGY"}},
       [](SkillBoard& b) {
         // Takes every creature slot, so the creature in the graveyard has nowhere to return to.
         for (int slot = 0; slot < Field::CREATURE_SLOTS; ++slot) b.Place(b.player, slot, "JaguarWarrior");
         b.player->graveyard()->AddCard(std::make_shared<CardBattleData>(CardData("JaguarWarrior", 1, -1)));
         return Placed{nullptr, {b.Hero(b.player)}};
       },
       true, true, 0, [](SkillBoard& b, const Placed&, const CombatEffect&) {
         EXPECT_EQ(b.player->graveyard()->cardCount(), 1) << "the creature stays in the graveyard";
       }},
  });
  // The fixture library has no effect pictures, so only the summon's own lines are looked at.
  EXPECT_FALSE(log.Contains("summon", spdlog::level::err)) << log.text();
  // An info line must explain the missing summon. One such line from either row satisfies this
  // check.
  EXPECT_TRUE(log.Contains("brings nothing back", spdlog::level::info)) << log.text();
}

TEST_F(StateCardTurnEffectsTest, TurnKindsOnASmallBoard) {
  RunRows({
      {"ending the other side's turn during the own turn changes nothing",
       {{"kind", "EndOtherPlayerTurn"}},
       [](SkillBoard& b) { return Placed{nullptr, {b.Hero(b.player)}}; },
       true, true, 0, [](SkillBoard& b, const Placed&, const CombatEffect&) {
         // The effect is aimed at the enemy's turn, which is not running, so the turn of the
         // acting side must stay on.
         EXPECT_TRUE(b.player->turnActive());
         EXPECT_FALSE(b.enemy->turnActive());
       }},
      {"first card only, before any card is played",
       {{"kind", "FirstCardOnly"}},
       [](SkillBoard& b) { return Placed{nullptr, {b.Hero(b.player)}}; },
       true, true, 0, [](SkillBoard&, const Placed&, const CombatEffect&) {}},
      {"once per turn per card definition",
       {{"kind", "OncePerTurn"}},
       [](SkillBoard& b) { return Placed{b.Place(b.player, 0, "JaguarWarrior"), {b.Hero(b.player)}}; },
       true, true, 0, [](SkillBoard& b, const Placed& s, const CombatEffect& e) {
         // Activation marked the JaguarWarrior's definition as used this turn. The three questions
         // compare the same card, a card of another definition and a second copy, and the copy is
         // refused as well because the mark is not tied to a single card.
         EXPECT_FALSE(e.IsPossible(ComponentEffectBattle(s.source, b.player))) << "the same card again";
         EXPECT_TRUE(e.IsPossible(ComponentEffectBattle(b.Place(b.player, 1, "EagleScout"), b.player))) << "another card";
         EXPECT_FALSE(e.IsPossible(ComponentEffectBattle(b.Place(b.player, 2, "JaguarWarrior"), b.player))) << "another copy of it";
       }},
  });
}

// Drives the board itself because RunRows expects the battle to come to rest, which it does not do
// when the turn goes over.
TEST_F(StateCardTurnEffectsTest, EndTurnHandsTheTurnOverOnceTheQueuedActionsHaveRun) {
  SkillBoard board;
  ASSERT_TRUE(board.started);
  const auto effect = SkillBoard::Effect({{"kind", "EndTurn"}});
  EXPECT_FALSE(effect->IsUseful(ComponentEffectBattle(nullptr, board.player))) << "worth it only without energy";
  // Takes the hero's 1 energy down to 0, the point at which ending the turn becomes worth it.
  board.Hero(board.player)->RemoveEnergy(1);
  EXPECT_TRUE(effect->IsUseful(ComponentEffectBattle(nullptr, board.player)));
  // Read before the activation, as the counter has moved on by the time it is compared.
  const int turn = board.player->turnCounter();
  int finished = 0;
  ComponentEffectBattle::Activate(*effect, nullptr, {board.Hero(board.player)}, board.player, [&finished] { ++finished; });
  // The callback has come by the time Activate returns, before the battle is run any further, and
  // it must come once and not twice.
  EXPECT_EQ(finished, 1);
  // Plays on through the opponent's turn until the player may act again; without it the turn
  // counter would be read too early.
  ASSERT_TRUE(board.battle->RunUntilPlayerMayAct()) << board.battle->Dump();
  EXPECT_EQ(board.player->turnCounter(), turn + 1) << "the opponent had its turn in between";
}

// Covers the case the table row cannot: there the effect runs in the player's own turn and changes
// nothing, here it runs while the enemy's turn is on.
TEST_F(StateCardTurnEffectsTest, TheOtherSidesTurnIsStoppedFromACounterDuringIt) {
  SkillBoard board;
  ASSERT_TRUE(board.started);
  bool stopped = false;
  // Set before the turn is ended, since the enemy's turn runs inside that call.
  board.enemy->TurnStopped = [&stopped] { stopped = true; };
  const auto effect = SkillBoard::Effect({{"kind", "EndOtherPlayerTurn"}, {"_waitForRemainingActions", false}});
  // Scripts a step for the opponent's turn. The lambda holds the effect by reference, so the
  // effect has to live until EndTurn has returned.
  board.battle->opponentTurns[1] = {[&effect](BattleHarness& b) {
    EXPECT_TRUE(b.enemy->turnActive());
    // The player is the acting side during the enemy's turn, which makes the enemy the other side.
    // The finish callback is empty because the result is read from the stop notice.
    ComponentEffectBattle::Activate(*effect, nullptr, {b.playerAvatar}, b.player, [] {});
  }};
  ASSERT_TRUE(board.battle->EndTurn()) << board.battle->Dump();
  EXPECT_TRUE(stopped) << "the computer's side is told to stop; its opponent ends the turn";
}

}  // namespace
}  // namespace vestrel::test
