/*
 * Plays whole battles from numbered seeds, both sides driven by the same greedy helper, and fails
 * on each invariant the harness reports as broken; a second test follows one creature whose skill
 * enrages itself. A seed fixes the decks, the heroes and the fixture's random source, so one
 * battle can be replayed alone. The opponent's actions are scripted on the harness before play
 * begins, while the player's are made in the loop. Each player action is followed by taps that
 * answer an open target choice, then by a wait until the player may act again.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/cards/CardSO.h"
#include "game/cards/CardType.h"
#include "game/cards/ActionNotPossibleReason.h"
#include "game/combat/SkillBoard.h"

namespace vestrel::test {
namespace {

// Whole battles on the minimal library and the trait creatures, both sides played by a stand-in
// that plays the first playable card or uses the first possible skill until it can do neither.
class SkillBattlesTest : public SkillContentTest {
protected:
  // One action of the side; false when nothing is left to do this turn.
  static bool ActOnce(CardController* side) {
    // The search starts over at index 0 on each call and returns at the first success, so it does
    // not go on walking a hand that the played card has just changed.
    Hand* hand = side->hand();
    for (int i = 0; i < hand->cardCount(); ++i) {
      VestrelCard* card = hand->GetVestrelCard(hand->cards()[static_cast<std::size_t>(i)].get());
      ActionNotPossibleReason reason = ActionNotPossibleReason::None;
      if (card == nullptr || !side->IsPlayable(*card, reason)) continue;
      const bool creature = card->cardSO()->cardType() == CardType::Creature;
      // A creature needs a free slot of its own field; other card types pass -1. A refused play
      // does not end the search, the next card is tried.
      if (side->PlayCard(i, creature ? side->allyField()->GetFreeCreatureFieldCardIndex(side->isPlayer()) : -1)) return true;
    }
    for (int slot = 0; slot < side->allyField()->creatureFieldCardsCount(); ++slot) {
      VestrelCard* creature = side->allyField()->GetCreatureVestrelCard(slot);
      if (creature->IsDeadOrNull()) continue;
      for (bool first : {true, false}) {
        // The check stands before the click, so a skill that is not possible is never clicked.
        if (side->IsCreatureSkillPossible(*creature, first) && side->SkillClicked(slot, first)) return true;
      }
    }
    return false;
  }

  static std::string Board(SkillBoard& board) {
    std::string text;
    for (CardController* side : {board.player, board.enemy}) {
      text += side->isPlayer() ? "\nplayer:" : "\nenemy:";
      for (FieldCard* slot : side->allyField()->creatureFieldCards()) {
        const CardBattleData* record = slot->vestrelCard()->cardBattleData();
        // A slot without a battle record prints " -"; otherwise a creature with 5 health and an
        // empty stack ends in "/5/pending 0". A pending count or "/anim" shows what a stuck battle
        // still waits for.
        text += record ? " " + record->objectName() + "/" + std::to_string(record->currentHealth()) + "/pending " +
                             std::to_string(record->skillsToExecuteCount()) + (slot->vestrelCard()->isAnimating() ? "/anim" : "")
                       : " -";
      }
    }
    return text;
  }

  static std::vector<std::string> Deck(RandomSource& random) {
    const std::vector<std::string> pool{"JaguarWarrior", "EagleScout",  "StoneGolem", "SunSerpent",  "Firebolt",
                                        "IceShard",      "JadeBlessing", "LuckyDraw",  "MirrorVeil",  "SpikeTrap",
                                        "ExecutionersMark", "ThornBeast", "BloodHound", "SparkWisp",  "Revenant",
                                        "FrenzyCat",     "AdrenalWolf", "Tactician",  "SpiritOwl",   "Harpy", "Dodger"};
    std::vector<std::string> deck;
    // Names are drawn with replacement, so a deck of 12 can hold the same card twice.
    for (int i = 0; i < 12; ++i) deck.push_back(pool[static_cast<std::size_t>(random.Next(static_cast<int>(pool.size())))]);
    return deck;
  }
};

TEST_F(SkillBattlesTest, SeededBattlesRunToTheirEndWithoutBreakingAnInvariant) {
  constexpr int BATTLES = 200;
  constexpr int MAX_ROUNDS = 40;
  int finished = 0;
  // SKILL_BATTLE_SEED=n replays one battle of the run.
  const char* only = std::getenv("SKILL_BATTLE_SEED");
  for (int seed = 1; seed <= BATTLES; ++seed) {
    if (only && seed != std::atoi(only)) continue;
    SCOPED_TRACE(seed);
    // The decks have a generator of their own, so building them takes no numbers from the source
    // seeded on the next line.
    RandomSource decks(static_cast<std::uint64_t>(seed));
    seeded.SetSeed(static_cast<std::uint64_t>(seed) * 7919u);
    const char* heroes[] = {"Citlali", "Itzel", "Xolotl"};
    // The two indices always differ, so no hero meets itself: seed 1 gives Itzel and Xolotl, seed
    // 2 gives Xolotl and Citlali.
    SkillBoard board(Deck(decks), Deck(decks), heroes[seed % 3], heroes[(seed + 1) % 3]);
    ASSERT_TRUE(board.started) << board.battle->Dump();
    BattleHarness& battle = *board.battle;
    // Turn numbers 1 to 82 get a script, enough for two turns a round with two to spare. Each
    // holds eight tries, and a try with nothing left to do changes nothing.
    for (int turn = 1; turn <= 2 * MAX_ROUNDS + 2; ++turn) {
      battle.opponentTurns[turn] = std::vector<BattleHarness::OpponentAction>(
          8, [](BattleHarness& b) { ActOnce(b.enemy); });
    }
    for (int round = 0; round < MAX_ROUNDS && !battle.battleFinished; ++round) {
      // ActOnce stands last in the condition, so no ninth action is made and none after the battle
      // has ended.
      for (int action = 0; action < 8 && !battle.battleFinished && ActOnce(board.player); ++action) {
        // Taps for whatever choice comes: the first one that is a candidate counts.
        for (CardController* side : {board.player, board.enemy}) {
          for (VestrelCard* creature : side->allyField()->GetAllLivingCreatureVestrelCards()) battle.Tap(creature);
          battle.Tap(side->allyHeroAvatar());
        }
        ASSERT_TRUE(battle.RunUntilPlayerMayAct()) << battle.Dump();
      }
      if (!battle.battleFinished) {
        ASSERT_TRUE(battle.EndTurn()) << battle.Dump() << Board(board);
      }
    }
    finished += battle.battleFinished ? 1 : 0;
    // These failures are not fatal: all broken rules of a seed are listed and the next seed still
    // runs.
    for (const auto& broken : battle.broken) ADD_FAILURE() << broken;
    for (const auto& broken : battle.Violations()) ADD_FAILURE() << broken;
  }
  EXPECT_GT(finished, BATTLES / 2) << "most battles end with a hero's defeat within the rounds";
}

TEST_F(SkillBattlesTest, ACreatureThatCallsItsOwnRageRagesOnceAndTheSequenceDrains) {
  // The skill pushes the rage onto its own creature's stack while it runs: the call must leave the
  // stack, not the rage above it (or the call runs again for ever).
  SkillBoard board;
  ASSERT_TRUE(board.started);
  VestrelCard* drummer = board.Place(board.player, 0, "RallyDrummer");
  board.Hero(board.player)->AddEnergy(2, false);
  // Read after the grant, so the check at the end holds whatever energy the battle starts with.
  const int energy = board.Hero(board.player)->energy();
  // The false picks the second skill, the same flag that ActOnce passes as first.
  ASSERT_TRUE(board.player->SkillClicked(0, false));
  ASSERT_TRUE(board.battle->RunUntilPlayerMayAct()) << board.battle->Dump() << Board(board);
  ASSERT_NE(drummer->cardBattleData(), nullptr);
  EXPECT_TRUE(drummer->cardBattleData()->enraged());
  EXPECT_FALSE(drummer->cardBattleData()->hasSkillsToExecute());
  EXPECT_EQ(board.Hero(board.player)->energy(), energy - 1) << "the call costs once; the rage is free";
}

}  // namespace
}  // namespace vestrel::test
