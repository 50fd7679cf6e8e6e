/*
 * Checks how the computer narrows a list of board places to one target, and how a place is
 * resolved to the card record standing there. Both tests build a state by hand and run a table of
 * cases against it. A pick is an index into the candidate list, not a slot number, and is empty
 * when there are no candidates. Records are compared by address, so another card of the same name
 * would not do.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/rules/BattlePlace.h"
#include "game/battle/rules/BattleState.h"
#include "game/battle/rules/ComputerTargetPick.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/CardData.h"
#include "game/support/LibraryFixture.h"
#include "game/utilities/RandomSource.h"

namespace vestrel::test {
namespace {

using Pile = BattlePlace::Pile;

// A health below zero, as by default, leaves the card at its own starting health; zero counts as a
// real value and is set.
CardRecord Card(const std::string& name, int health = -1) {
  CardRecord record(std::make_shared<CardBattleData>(CardData(name, 1, -1)));
  if (health >= 0) record->SetHealth(health);
  return record;
}

BattlePlace Creature(bool player, int slot) { return BattlePlace::Of(player, Pile::Creature, slot); }

class ComputerTargetPickTest : public MinimalLibraryTest {};

// The computer plays the enemy side and attacks with a melee creature. The player's board: a flier
// (full health), a sprout at 1 of 3, a sprout at full health facing the enemy's creature in slot 2;
// the player's hero at 9 of 15.
TEST_F(ComputerTargetPickTest, EachChoiceFiltersThePlacesThenPicks) {
  BattleState state;
  for (BattleState::Side* side : {&state.player, &state.enemy}) side->creatures.resize(3);
  state.player.creatures[0].card = Card("FlyingSerpent");
  state.player.creatures[1].card = Card("Sprout", 1);
  state.player.creatures[2].card = Card("Sprout");
  state.player.hero.currentLifePoints = 9;
  state.player.hero.maxLifePoints = 15;
  state.enemy.creatures[2].card = Card("JaguarWarrior");
  state.enemy.creatures[0].card = Card("Sprout");
  state.enemy.creatures[0].card->SetEnraged(2);
  state.enemy.creatures[1].card = Card("Sprout");
  const CardBattleData* attacker = state.enemy.creatures[2].card.get();
  const std::vector<BattlePlace> players{Creature(true, 0), Creature(true, 1), Creature(true, 2)};

  struct Case {
    const char* what;
    AiTargetChoice choice;
    const CardBattleData* attacker;
    std::vector<BattlePlace> candidates;
    std::optional<std::size_t> pick;
  };
  // Some rows traced: for the share of health, the hero at 9 of 15 has 0.6 and the full sprout
  // 1.0, so index 0 wins. For the calm ally, index 0 is the enraged Sprout and index 1 belongs to
  // the player, which leaves index 2. The lone flier is picked although the melee attacker passes
  // it over in the first row: a flier is skipped only when something else can be hit.
  const std::vector<Case> cases{
      {"none: the first the melee attacker can hurt", AiTargetChoice::None, attacker, players, 1},
      {"none without an attacker: the first", AiTargetChoice::None, nullptr, players, 0},
      {"a lone flier stays the target", AiTargetChoice::LowestHealth, attacker, {Creature(true, 0)}, 0},
      {"lowest health", AiTargetChoice::LowestHealth, attacker, players, 1},
      {"an equal health picks the earliest", AiTargetChoice::LowestHealth, nullptr,
       {Creature(true, 2), Creature(true, 0), Creature(true, 2)}, 0},
      {"lowest share of health, heroes too", AiTargetChoice::LowestHealthPercentage, nullptr,
       {BattlePlace::HeroOf(true), Creature(true, 2)}, 0},
      {"without an ally in the column: the one facing the attacker is left", AiTargetChoice::WithoutAllyInColumn,
       attacker, {Creature(true, 2), Creature(true, 1)}, 1},
      {"an ally not enraged is the computer's own and calm", AiTargetChoice::RandomAllyNotEnraged, nullptr,
       {Creature(false, 0), Creature(true, 1), Creature(false, 1)}, 2},
      {"an empty place reads as nothing: the lowest", AiTargetChoice::LowestHealth, nullptr,
       {Creature(true, 2), Creature(false, 2), BattlePlace{}}, 2},
      {"no candidate, no pick", AiTargetChoice::LowestHealth, attacker, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new source with the same seed for every row keeps the rows independent of their order.
    RandomSource random(3);
    EXPECT_EQ(ComputerTargetPick::Pick(c.choice, c.candidates, c.attacker, &state, random), c.pick);
  }
}

TEST_F(ComputerTargetPickTest, APlaceNamesTheRecordStandingThere) {
  BattleState state;
  state.player.creatures.resize(3);
  state.player.creatures[1].card = Card("Sprout");
  state.player.hand = {Card("Snare"), Card("Firebolt")};
  state.enemy.graveyard = {Card("Lich")};
  state.enemy.counter.card = Card("Ambush");
  struct Case {
    BattlePlace place;
    const CardBattleData* record;
  };
  // Slot 7 lies past the three places and hand index 2 past the two cards; both give null just as
  // the empty slot 0 does. A hero's place gives null too, since a hero is no card record.
  const std::vector<Case> cases{
      {Creature(true, 1), state.player.creatures[1].card.get()},
      {Creature(true, 0), nullptr},
      {Creature(true, 7), nullptr},
      {BattlePlace::Of(true, Pile::Hand, 1), state.player.hand[1].get()},
      {BattlePlace::Of(true, Pile::Hand, 2), nullptr},
      {BattlePlace::Of(false, Pile::Graveyard, 0), state.enemy.graveyard[0].get()},
      {BattlePlace::Of(false, Pile::Counter), state.enemy.counter.card.get()},
      {BattlePlace::HeroOf(false), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place.Text());
    EXPECT_EQ(ComputerTargetPick::RecordAt(state, c.place), c.record);
  }
}

}  // namespace
}  // namespace vestrel::test
