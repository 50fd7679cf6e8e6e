/*
 * Pins down which moves the computer side is offered on a given board, which of them it takes, and
 * when a taken move no longer applies. Each test starts from the bare board built by the helper,
 * changes a few fields and hands it to ComputerMoves with a per-turn record and a seeded random
 * source. Listing both reads and writes that turn record, so calls sharing one affect each other.
 * Some chances come from a second, shared source, so the expected lists depend on the seeds and on
 * the order of draws.
 */
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/rules/BattleState.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/battle/rules/ComputerMoves.h"
#include "game/battle/rules/GameMode.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/CardData.h"
#include "game/support/LibraryFixture.h"
#include "game/utilities/RandomSource.h"

namespace vestrel::test {
namespace {

// Every call builds its own CardBattleData, so two cards of one name are separate records. The
// tests that look a card up by identity rely on this.
CardRecord Card(const std::string& name) { return CardRecord(std::make_shared<CardBattleData>(CardData(name, 1, -1))); }

// The computer plays the enemy side of a bare state: three empty places a side, heroes of 15
// life, the enemy's turn on with energy and mana to spare and a card left in its deck.
BattleState Board() {
  BattleState state;
  for (BattleState::Side* side : {&state.player, &state.enemy}) {
    side->creatures.resize(3);
    side->hero.hero = side == &state.player ? "Citlali" : "Itzel";
    side->hero.currentLifePoints = side->hero.maxLifePoints = 15;
    side->hero.energy = 5;
    side->hero.mana = 5;
    side->deck = {Card("Sprout")};
  }
  state.enemy.turnActive = true;
  return state;
}

std::vector<std::string> Labels(const std::vector<AiMove>& moves) {
  std::vector<std::string> labels;
  for (const AiMove& move : moves) labels.push_back(move.label());
  return labels;
}

class ComputerMovesTest : public MinimalLibraryTest {
protected:
  void TearDown() override {
    CombatSettings::ResetStatics();
    MinimalLibraryTest::TearDown();
  }
  RandomSource random{5};
  // The usefulness chances (a defence's one in ten) draw from the shared source: seeded here, so
  // every listing below is the same in every run.
  RandomSource shared{11};
  // Declared after the source it installs: members are destroyed in reverse order, so the
  // installation ends while the source still exists.
  RandomSource::ScopedShared sharedInUse{shared};
};

TEST_F(ComputerMovesTest, TheListingReadsTheBoardTheHandAndThePiles) {
  struct Case {
    const char* what;
    std::function<void(BattleState&, ComputerMoves::Turn&)> set;
    std::vector<std::string> labels;
  };
  const std::vector<Case> cases = {
      {"a creature to play and a draw", [](BattleState& s, ComputerMoves::Turn&) { s.enemy.hand = {Card("Sprout")}; },
       {"play Sprout", "draw"}},
      {"no energy: neither", [](BattleState& s, ComputerMoves::Turn&) {
         s.enemy.hand = {Card("Sprout")};
         s.enemy.hero.energy = 0;
       },
       {}},
      {"empty piles: no draw", [](BattleState& s, ComputerMoves::Turn&) { s.enemy.deck.clear(); }, {}},
      {"a full hand: no draw",
       [](BattleState& s, ComputerMoves::Turn&) {
         s.enemy.hand.clear();
         for (int i = 0; i < CombatSettings::maxCardsInHand(); ++i) s.enemy.hand.push_back(Card("Sprout"));
         // The places are filled too; otherwise the Sprouts in hand would be listed as plays and
         // the empty list would not isolate the draw.
         for (auto& slot : s.enemy.creatures) slot.card = Card("Sprout");
       },
       {}},
      {"a full board: no creature to play",
       [](BattleState& s, ComputerMoves::Turn&) {
         s.enemy.hand = {Card("Sprout")};
         for (auto& slot : s.enemy.creatures) slot.card = Card("Sprout");
       },
       {"draw"}},
      {"a creature with an attack uses it, on the place it stands",
       [](BattleState& s, ComputerMoves::Turn&) { s.enemy.creatures[2].card = Card("JaguarWarrior"); },
       // Its defence's chance of use does not come up on this seed.
       {"skill 1 of JaguarWarrior in slot 2", "draw"}},
      {"a fallen creature uses nothing",
       [](BattleState& s, ComputerMoves::Turn&) {
         s.enemy.creatures[2].card = Card("JaguarWarrior");
         s.enemy.creatures[2].card->SetHealth(0);
       },
       {"draw"}},
      {"the deck refused this turn is not offered again",
       [](BattleState& s, ComputerMoves::Turn& turn) {
         static const void* refused[1];
         // Assigned on every run because the deck's address belongs to this case's own state; the
         // array is static so that it outlives the lambda.
         refused[0] = &s.enemy.deck;
         turn.refused = refused;
       },
       {}},
      {"a side giving up only surrenders",
       [](BattleState& s, ComputerMoves::Turn& turn) {
         s.enemy.hand = {Card("Sprout")};
         turn.givingUp = true;
       },
       {"give up"}},
      {"a counter standing two turns makes way for another in hand",
       [](BattleState& s, ComputerMoves::Turn&) {
         // Ambush is not listed as a play while Snare stands. Destroying Snare is offered instead,
         // but not yet at one turn, as the next row shows.
         s.enemy.counter.card = Card("Snare");
         s.enemy.counter.turnsSet = 2;
         s.enemy.hand = {Card("Ambush")};
       },
       {"draw", "destroy counter"}},
      {"but not after one turn",
       [](BattleState& s, ComputerMoves::Turn&) {
         s.enemy.counter.card = Card("Snare");
         s.enemy.counter.turnsSet = 1;
         s.enemy.hand = {Card("Ambush")};
       },
       {"draw"}},
      {"a side without its portrait only uses creature skills",
       [](BattleState& s, ComputerMoves::Turn&) {
         s.enemy.avatarAvailable = false;
         s.enemy.hand = {Card("Sprout")};
         s.enemy.creatures[0].card = Card("JaguarWarrior");
       },
       {"skill 1 of JaguarWarrior in slot 0"}},
  };
  // State and turn are new for each row, but both random sources run on through the table. Adding
  // or reordering rows can shift later draws, such as the defence chance in the JaguarWarrior
  // rows.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BattleState state = Board();
    ComputerMoves::Turn turn;
    turn.isPlayer = false;
    c.set(state, turn);
    EXPECT_EQ(Labels(ComputerMoves::List(state, turn, random)), c.labels);
  }
}

TEST_F(ComputerMovesTest, TheChoiceIsTheHighestPriorityAndAMoveStandsOnlyWhileItsRecordIsWhereItWasListed) {
  BattleState state = Board();
  state.enemy.hand = {Card("Sprout"), Card("Sprout")};
  ComputerMoves::Turn turn;
  const std::vector<AiMove> moves = ComputerMoves::List(state, turn, random);
  ASSERT_EQ(Labels(moves), (std::vector<std::string>{"play Sprout", "play Sprout", "draw"}));
  const std::optional<AiMove> chosen = ComputerMoves::Choose(moves);
  ASSERT_TRUE(chosen.has_value());
  // The first listed of the highest priority (a card's priority draws a little from the source).
  std::size_t best = 0;
  for (std::size_t i = 1; i < moves.size(); ++i) {
    if (moves[i].priority() > moves[best].priority()) best = i;
  }
  EXPECT_EQ(chosen->label(), moves[best].label());
  // Both plays carry the same label, so only the action tells which of the two Sprouts was chosen.
  EXPECT_EQ(chosen->action(), moves[best].action());
  EXPECT_EQ(chosen->action().kind, BattleAction::Kind::PlayCard);
  EXPECT_TRUE(ComputerMoves::StillStands(state, turn, *chosen));

  // The hand changed during the wait: the card chosen is no longer at its place (gone, or moved
  // down by one).
  state.enemy.hand.erase(state.enemy.hand.begin());
  // If place 0 was chosen, the other Sprout has moved into it, so a check by index or name alone
  // would still pass; if place 1 was chosen, nothing is there now.
  EXPECT_FALSE(ComputerMoves::StillStands(state, turn, *chosen));
  // The energy went: the card stays but cannot be played.
  state = Board();
  state.enemy.hand = {Card("Sprout")};
  const std::optional<AiMove> play = ComputerMoves::Choose(ComputerMoves::List(state, turn, random));
  ASSERT_TRUE(play.has_value());
  state.enemy.hero.energy = 0;
  EXPECT_FALSE(ComputerMoves::StillStands(state, turn, *play));
}

TEST_F(ComputerMovesTest, InTheRuinsTheFlipIsOfferedOnceATurnAndOnlyWhenNothingElseIs) {
  CombatSettings::Values ruins = CombatSettings::values();
  ruins.gameMode = GameMode::Ruins;
  CombatSettings::Scope scope(ruins);
  BattleState state = Board();
  state.enemy.deck.clear();
  ComputerMoves::Turn turn;
  EXPECT_EQ(Labels(ComputerMoves::List(state, turn, random)), (std::vector<std::string>{"ruins flip"}));
  // List itself sets this flag in the turn it is given, and the next call with the same turn
  // therefore offers nothing.
  EXPECT_TRUE(turn.ruinsFlipOffered);
  EXPECT_TRUE(ComputerMoves::List(state, turn, random).empty());
  // Cleared so that the flip's absence below is due to the draw being available, not to the
  // earlier offer.
  turn.ruinsFlipOffered = false;
  state.enemy.deck = {Card("Sprout")};
  EXPECT_EQ(Labels(ComputerMoves::List(state, turn, random)), (std::vector<std::string>{"draw"}));
}


TEST_F(ComputerMovesTest, ASummonsCreatureIsDrawnAmongTheCandidatesAndNamedByItsGraveyardPlace) {
  BattleState state = Board();
  state.enemy.graveyard = {Card("Sprout"), Card("Lich"), Card("Sprout")};
  const std::vector<std::shared_ptr<CardBattleData>> candidates{state.enemy.graveyard[1].shared(),
                                                                state.enemy.graveyard[2].shared()};
  // Must have the fixture's seed: it repeats the draws of random, so the expected pick can be
  // worked out. A draw of 0 means the Lich at graveyard place 1, a draw of 1 the Sprout at place
  // 2. The Sprout at place 0 is no candidate and must not be returned, though it shares the name.
  RandomSource same(5);
  for (int i = 0; i < 6; ++i) {
    const int drawn = same.Next(2);
    EXPECT_EQ(ComputerMoves::SummonPick(state.enemy, candidates, random), drawn == 0 ? 1 : 2);
  }
  const std::uint64_t draws = random.draws();
  EXPECT_EQ(ComputerMoves::SummonPick(state.enemy, {}, random), -1);
  EXPECT_EQ(random.draws(), draws) << "no candidate, no draw";
  // A candidate that is not in the graveyard has no place there, so the result is -1, the same as
  // for no candidates.
  const std::vector<std::shared_ptr<CardBattleData>> elsewhere{state.enemy.deck[0].shared()};
  EXPECT_EQ(ComputerMoves::SummonPick(state.enemy, elsewhere, random), -1);
}

}  // namespace
}  // namespace vestrel::test
