/*
 * Checks the rules of one battle side on a bare state: turn starts and ends, restoration, deck and
 * draws, plays and their costs, graveyard moves, summons, slot choice and the ruins' guardian. The
 * fixture holds the state, the settings and the event record, and hands out rules objects that
 * work on them, so a test changes the state directly, calls a rule and reads back both state and
 * event lines. Many tests walk through a table with one shared fixture, so their loops reset what
 * the previous case changed. Records are often compared by pointer, because a move must carry the
 * very same record and not an equal one.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/rules/BattleEvent.h"
#include "game/battle/rules/BattleEventSink.h"
#include "game/battle/rules/BattleState.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/battle/rules/SideRules.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/CardData.h"
#include "game/cards/CardSO.h"
#include "game/general/RuinsSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/support/LibraryFixture.h"
#include "game/utilities/RandomSource.h"
#include "game/support/EventLines.h"

namespace vestrel::test {
namespace {

// Each call makes a new record, so two cards of the same name are still different records to the
// rules.
std::shared_ptr<CardBattleData> Card(const std::string& name, int level = 1) {
  return std::make_shared<CardBattleData>(CardData(name, level, 0));
}

// Keeps the order given. For a deck the last name is the top card, for a graveyard the first name
// is the bottom.
std::vector<CardRecord> Cards(std::initializer_list<const char*> names) {
  std::vector<CardRecord> list;
  for (const char* name : names) list.emplace_back(Card(name));
  return list;
}

std::vector<std::string> Names(const std::vector<CardRecord>& list) {
  std::vector<std::string> names;
  for (const CardRecord& record : list) names.push_back(record->objectName());
  return names;
}

// A bare state: the player's side with three empty creature slots, the set-up as a fresh process has it.
class SideRulesTest : public MinimalLibraryTest {
protected:
  void SetUp() override {
    MinimalLibraryTest::SetUp();
    state.player.creatures.resize(3);
    state.enemy.creatures.resize(3);
  }
  // The objects returned share the fixture's state and event record, so a new one continues where
  // an earlier one stopped.
  SideRules Rules(bool player = true) { return SideRules(state, player, settings, &seen); }
  BattleState::Side& own() { return state.player; }

  BattleState state;
  CombatSettingsValues settings;
  // Lines pile up over a whole test; a loop that expects exact lines has to clear them for each
  // case.
  EventLines seen;
};

TEST_F(SideRulesTest, ATurnBeginsWithItsCountersClearedAndEndsOnce) {
  BattleState::Side& side = own();
  // The values below start away from their cleared state, so a field that BeginTurn leaves alone
  // can be told from one it resets.
  side.turnCounter = 3;
  state.totalTurnCounter = 6;
  side.cardsPlayedThisTurn = 2;
  side.iceShardCardsPlayedThisTurn = 1;
  side.manaSpentThisTurn = 7;
  side.allyCreaturesLostThisTurn = 2;
  // Set here to show that the turn start keeps it; EndTurn is what brings it back to 0.
  side.darkPactCostPct = 25;
  side.heroSkillUsedThisRound = true;
  side.oncePerTurnCardsUsed = {"LuckyDraw"};
  side.counter.turnsSet = 1;
  side.creatures[0].turnsSet = 4;

  SideRules rules = Rules();
  rules.BeginTurn();
  EXPECT_EQ(side.turnCounter, 4);
  EXPECT_EQ(state.totalTurnCounter, 7);
  EXPECT_EQ(side.cardsPlayedThisTurn, 0);
  EXPECT_EQ(side.iceShardCardsPlayedThisTurn, 0);
  EXPECT_EQ(side.manaSpentThisTurn, 0);
  EXPECT_EQ(side.allyCreaturesLostThisTurn, 0);
  EXPECT_FALSE(side.heroSkillUsedThisRound);
  EXPECT_TRUE(side.oncePerTurnCardsUsed.empty());
  // The dark pact lasts until the hand-over; the counter slot counts a turn more, the creatures' are the board's.
  EXPECT_EQ(side.darkPactCostPct, 25);
  EXPECT_EQ(side.counter.turnsSet, 2);
  EXPECT_EQ(side.creatures[0].turnsSet, 4);
  EXPECT_EQ(seen.lines, std::vector<std::string>{"turn player 7"});
  // Comparing the whole enemy side with a new one shows that the turn start wrote to its own side
  // alone. The three slots are needed because SetUp gave the enemy three as well.
  BattleState::Side untouched;
  untouched.creatures.resize(3);
  EXPECT_TRUE(state.enemy == untouched);

  // Not open yet: a hand-over is refused and changes nothing.
  side.allyCreaturesLostThisTurn = 1;
  EXPECT_FALSE(rules.EndTurn());
  EXPECT_EQ(side.allyCreaturesLostThisTurn, 1);
  // BeginTurn alone does not make the turn one that can be ended; the order is BeginTurn,
  // OpenTurn, EndTurn.
  rules.OpenTurn();
  EXPECT_TRUE(rules.EndTurn());
  EXPECT_FALSE(side.turnActive);
  EXPECT_EQ(side.allyCreaturesLostThisTurn, 0);
  EXPECT_EQ(side.darkPactCostPct, 0);
  // The first hand-over closed the turn, so a repeated request is refused.
  EXPECT_FALSE(rules.EndTurn());
}

TEST_F(SideRulesTest, ARoundPassesForBothProtectionsFromTheSideThatBeginsIt) {
  // With the player not starting, the enemy's turn is the one that opens a round.
  settings.playerStartsTurn = false;
  EXPECT_FALSE(Rules(true).BeginsRound());
  EXPECT_TRUE(Rules(false).BeginsRound());
  state.enemy.hero.roundsProtected = 1;
  state.player.hero.roundsProtected = 2;
  // One call lowers both heroes' counts, the enemy's from 1 to 0 and the player's from 2 to 1,
  // although it is made for one side.
  Rules(false).PassRound();
  EXPECT_EQ(state.enemy.hero.roundsProtected, 0);
  EXPECT_EQ(state.player.hero.roundsProtected, 1);
  // The enemy's count is already 0 and stays there without a second "ended" line; the player's now
  // runs out.
  Rules(false).PassRound();
  EXPECT_EQ(state.player.hero.roundsProtected, 0);
  EXPECT_EQ(seen.lines, (std::vector<std::string>{"ended enemy hero protection", "ended player hero protection"}));
}

// The restoration at a turn start by the battle's turn number, the mode and the side.
struct RestoreCase {
  const char* what;
  int turn;  // the battle's turn count once the turn began
  bool player;
  GameMode mode;
  int energyBefore;
  int manaBefore;
  // nullptr marks the case whose amounts come from the ruins settings, so they are looked up
  // instead of written out.
  const char* lines;  // "energy line|mana line"
};

TEST_F(SideRulesTest, RestorationFollowsTheTurnNumberUpToTheCaps) {
  // The first, second and later amounts all differ within each resource, so an amount taken from
  // the wrong turn gives a wrong line.
  settings.energyRestorationFirstTurn = 1;
  settings.manaRestorationFirstTurn = 2;
  settings.energyRestorationSecondTurn = 2;
  settings.manaRestorationSecondTurn = 3;
  settings.energyRestoration = 3;
  settings.manaRestoration = 4;
  settings.maxEnergy = 5;
  settings.maxMana = 10;
  // In the capped case 4 + 3 energy stops at 5 and 9 + 4 mana at 10, while the events still name
  // the full 3 and 4.
  const std::vector<RestoreCase> cases = {
      {"the first turn", 1, true, GameMode::Campaign, 0, 0, "hero player energy 1 1|hero player mana 2 2"},
      {"the second turn", 2, false, GameMode::Campaign, 1, 2, "hero enemy energy 2 3|hero enemy mana 3 5"},
      {"later turns, stopped at the caps", 9, true, GameMode::Campaign, 4, 9,
       "hero player energy 3 5|hero player mana 4 10"},
      {"the ruins' first turn gives the player the level's", 1, true, GameMode::Ruins, 0, 0, nullptr},
      {"but not the guardian's side", 1, false, GameMode::Ruins, 0, 0, "hero enemy energy 1 1|hero enemy mana 2 2"},
  };
  for (const RestoreCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new state also drops the creature slots from SetUp; restoration works without them.
    state = BattleState{};
    seen.lines.clear();
    settings.gameMode = c.mode;
    state.totalTurnCounter = c.turn;
    BattleState::Side& side = c.player ? state.player : state.enemy;
    side.hero.energy = c.energyBefore;
    side.hero.mana = c.manaBefore;
    SideRules rules = Rules(c.player);
    // Asked before Restore, it gives the amounts without applying them or reporting anything. The
    // 3 is the ruins level and matters only in the case that reads the ruins settings.
    const SideRules::Restoration expected = rules.RestorationNow(3);
    rules.Restore(3);
    if (c.lines == nullptr) {
      EXPECT_EQ(expected.energy, RuinsSettingsSO::GetStartingEnergy(3));
      EXPECT_EQ(expected.mana, RuinsSettingsSO::GetStartingMana(3));
      // RestorationNow does not apply the caps, so the comparison does. The hero starts this case
      // at 0, which makes the capped amount the final value.
      EXPECT_EQ(side.hero.energy, std::min(expected.energy, settings.maxEnergy));
      EXPECT_EQ(side.hero.mana, std::min(expected.mana, settings.maxMana));
    } else {
      const std::string lines = c.lines;
      // The text before the bar is the energy event and the text after it the mana event, which
      // also fixes their order.
      const std::size_t bar = lines.find('|');
      EXPECT_EQ(seen.lines, (std::vector<std::string>{lines.substr(0, bar), lines.substr(bar + 1)}));
    }
  }
}

TEST_F(SideRulesTest, TheDeckIsBuiltFromTheSetUpWithATutorialsTopCards) {
  // The levels differ so that a kept card can be told from one replaced by a tutorial card.
  const std::vector<CardData> cards = {CardData("Firebolt", 1, 0), CardData("Sprout", 2, 0), CardData("Mage", 3, 0)};
  // This old card has to disappear, since building replaces the deck and does not add to it.
  own().deck = Cards({"Bat"});
  const CardSO* ghost = SOLibrary::GetCardSO("Ghost");
  const CardSO* lich = SOLibrary::GetCardSO("Lich");
  // A null entry means "leave this place alone" in the list below, so a failed lookup would
  // silently change the case.
  ASSERT_NE(ghost, nullptr);
  ASSERT_NE(lich, nullptr);
  // Unshuffled (a duel): the set-up's order, the last on top; the tutorial's cards from the top
  // down, a missing one leaving its place, more than the deck holds stopping at the bottom.
  Rules().BuildDeck(cards, false, {ghost, nullptr, lich, ghost});
  // From the top down, Ghost takes Mage's place, the null keeps Sprout, Lich takes Firebolt's
  // place and the second Ghost finds no place left.
  EXPECT_EQ(Names(own().deck), (std::vector<std::string>{"Lich", "Sprout", "Ghost"}));
  EXPECT_EQ(own().deck[0]->level(), 1);
  EXPECT_EQ(own().deck[1]->level(), 2);
  // The tutorial's card comes in at level 1 and does not inherit the 3 of the Mage it replaced.
  EXPECT_EQ(own().deck[2]->level(), 1);
  // Shuffled: the same cards in some order, as fresh records.
  Rules().BuildDeck(cards, true, {});
  std::vector<std::string> names = Names(own().deck);
  // Sorted because the shuffled order is not fixed here; only the set of cards is.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Firebolt", "Mage", "Sprout"}));
  // Building a deck, shuffled or not, reports no moves.
  EXPECT_TRUE(seen.lines.empty());
}

// A paid draw's refusal from the energy and the hand.
struct DrawCase {
  const char* what;
  int energy;
  int handSize;
  // None means that the draw is allowed.
  ActionNotPossibleReason reason;
};

TEST_F(SideRulesTest, APaidDrawIsRefusedForEnergyOrAFullHand) {
  settings.drawEnergyCost = 2;
  settings.maxCardsInHand = 3;
  const std::vector<DrawCase> cases = {
      {"enough of both", 2, 2, ActionNotPossibleReason::None},
      {"too little energy", 1, 0, ActionNotPossibleReason::InsufficientEnergy},
      {"a full hand", 5, 3, ActionNotPossibleReason::MaxCardsInHand},
      {"both: the hand's reason is shown", 0, 3, ActionNotPossibleReason::MaxCardsInHand},
  };
  // Energy and hand are set anew for each case; the deck stays empty, so the refusal rests on
  // these two alone and not on the deck.
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.what);
    own().hero.energy = c.energy;
    own().hand.clear();
    for (int i = 0; i < c.handSize; ++i) own().hand.emplace_back(Card("Firebolt"));
    EXPECT_EQ(Rules().DrawRefusal(), c.reason);
  }
  own().hand = Cards({"Firebolt"});
  // Five cards are asked for, but a hand of 1 with a limit of 3 has room for 2.
  EXPECT_EQ(Rules().DrawRoom(5), 2);
  own().hand = Cards({"Firebolt", "Firebolt", "Firebolt", "Firebolt"});
  // The hand is already one over its limit of 3, and the room stops at 0 instead of turning
  // negative.
  EXPECT_EQ(Rules().DrawRoom(1), 0);
}

TEST_F(SideRulesTest, ADrawMovesTheTopRecordItselfAndAnEmptyDeckDrawsNothing) {
  own().hero.energy = 3;
  own().deck = Cards({"Sprout", "Firebolt", "JaguarWarrior"});
  own().hand = Cards({"IceShard"});
  // Kept as a raw pointer to check that the drawn card is this record and not a copy of it.
  const CardBattleData* top = own().deck.back().get();
  SideRules rules = Rules();
  // Written by DrawTop with the place the card held in the deck; DrawLanded needs it later for its
  // event.
  int deckIndex = -1;
  const std::shared_ptr<CardBattleData> drawn = rules.DrawTop(true, deckIndex);
  EXPECT_EQ(drawn.get(), top);
  // The place before the removal: the top of a deck of three is 2.
  EXPECT_EQ(deckIndex, 2);
  EXPECT_EQ(Names(own().deck), (std::vector<std::string>{"Sprout", "Firebolt"}));
  EXPECT_EQ(Names(own().hand), (std::vector<std::string>{"IceShard", "JaguarWarrior"}));
  EXPECT_EQ(own().hand.back().get(), top);
  EXPECT_EQ(own().hero.energy, 2);
  // A draw has two steps. DrawTop changes the piles and pays, while the move is reported here,
  // once the card has landed.
  rules.DrawLanded(drawn.get(), deckIndex);
  EXPECT_EQ(seen.lines, (std::vector<std::string>{"hero player energy -1 2",
                                                  "moved player deck 2 -> player hand 1 JaguarWarrior"}));

  // A free draw pays nothing; an empty deck gives none.
  seen.lines.clear();
  // Neither of these draws is followed by DrawLanded, which is why the event record is still empty
  // at the end.
  rules.DrawTop(false, deckIndex);
  rules.DrawTop(false, deckIndex);
  EXPECT_EQ(own().hero.energy, 2);
  // Payment is asked for, yet nothing is paid, because there is no card to draw.
  EXPECT_EQ(rules.DrawTop(true, deckIndex), nullptr);
  EXPECT_EQ(own().hero.energy, 2);
  EXPECT_EQ(own().hand.size(), 4u);
  EXPECT_TRUE(seen.lines.empty());
  // Deck and graveyard are both empty here, so a reshuffle could not help either.
  EXPECT_FALSE(rules.AnyCardToDraw());
}

TEST_F(SideRulesTest, AnEmptyDeckTakesTheGraveyardShuffled) {
  own().graveyard = Cards({"Sprout", "Firebolt", "JaguarWarrior", "Mage"});
  // Wounds one card so that the check on the new deck can tell restored health from carried-over
  // health.
  own().graveyard[0]->SetHealth(1);
  SideRules rules = Rules();
  ASSERT_TRUE(rules.NeedsReshuffle());
  RandomSource seeded(7);
  rules.ReshuffleGraveyard(seeded);
  EXPECT_TRUE(own().graveyard.empty());
  EXPECT_FALSE(rules.NeedsReshuffle());
  std::vector<std::string> names = Names(own().deck);
  // A fatal check, since the loop below reads the event lines by these places.
  ASSERT_EQ(names.size(), 4u);
  // Fresh records: the wounded one comes back whole.
  for (const CardRecord& record : own().deck) EXPECT_EQ(record->currentHealth(), record->maxHealth());
  ASSERT_EQ(seen.lines.size(), 4u);
  // The moves are reported in the final deck order, from the bottom place 0 upwards, and not in
  // the order of the graveyard.
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(seen.lines[i], "moved player graveyard -> player deck " + std::to_string(i) + " " + names[i]);
  }
  // The same seed gives the same order (both duel devices).
  BattleState other;
  other.player.graveyard = Cards({"Sprout", "Firebolt", "JaguarWarrior", "Mage"});
  RandomSource again(7);
  // Works without an event sink as well. The result depends on the same graveyard order and the
  // same seed.
  SideRules(other, true, settings, nullptr).ReshuffleGraveyard(again);
  EXPECT_EQ(Names(other.player.deck), names);
}

// Where a hand card may go.
struct RefusalCase {
  const char* what;
  const char* card;
  int handIndex;
  // -1 stands for no slot chosen, which is fine for spells and counters but not for creatures.
  int fieldIndex;
  bool counterSet;
  SideRules::PlayRefusal refusal;
};

TEST_F(SideRulesTest, APlayIsRefusedWithoutItsPlace) {
  const std::vector<RefusalCase> cases = {
      {"a creature into a free slot", "JaguarWarrior", 0, 1, false, SideRules::PlayRefusal::None},
      {"into a taken slot", "JaguarWarrior", 0, 0, false, SideRules::PlayRefusal::SlotNotFree},
      {"past the slots", "JaguarWarrior", 0, 3, false, SideRules::PlayRefusal::SlotNotFree},
      {"no slot at all", "JaguarWarrior", 0, -1, false, SideRules::PlayRefusal::SlotNotFree},
      {"a spell needs none", "Firebolt", 0, -1, true, SideRules::PlayRefusal::None},
      {"a counter beside none", "Snare", 0, -1, false, SideRules::PlayRefusal::None},
      {"a second counter", "Snare", 0, -1, true, SideRules::PlayRefusal::CounterSet},
      {"no card there", "Firebolt", 1, 1, false, SideRules::PlayRefusal::NoSuchCard},
      {"an unknown card", "NoSuchCard", 0, 1, false, SideRules::PlayRefusal::NoKind},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The hand holds exactly one card, so hand index 1 points past its end.
    own().hand = Cards({c.card});
    // Slot 0 is taken in every case, which leaves 1 and 2 free; index 3 lies past the last slot.
    own().creatures[0].card = CardRecord(Card("Sprout"));
    // An empty record means that the place is free, so this also clears the counter from the
    // previous case.
    own().counter.card = c.counterSet ? CardRecord(Card("Ambush")) : CardRecord();
    EXPECT_EQ(Rules().PlayRefused(c.handIndex, c.fieldIndex), c.refusal);
  }
}

// What a play costs and counts.
struct CostCase {
  const char* what;
  const char* card;
  int darkPact;
  int manaSpentBefore;
  int energyAfter;
  int manaAfter;
  // The share of life owed for the play, or 0 when the normal cost was paid.
  int darkPactPercentage;
  bool fiveManaSpent;
  int iceShards;
  std::vector<std::string> lines;
};

TEST_F(SideRulesTest, APlayPaysItsCostsOrTheDarkPactAndCounts) {
  // The play counts towards the five: 3 spent before plus a cost of 2 makes 5 and sets the flag, 0
  // plus 2 does not. It is also set from 9 plus 1, so it means "at least five" and not "just
  // reached five".
  const std::vector<CostCase> cases = {
      {"a creature pays energy", "JaguarWarrior", 0, 0, 3, 6, 0, false, 0, {"hero player energy -2 3"}},
      {"the dark pact takes life instead", "JaguarWarrior", 30, 0, 5, 6, 30, false, 0, {}},
      {"but only for creatures", "Firebolt", 30, 0, 5, 4, 0, false, 0, {"hero player mana -2 4"}},
      {"mana past four is the hero skill's moment", "Firebolt", 0, 3, 5, 4, 0, true, 0, {"hero player mana -2 4"}},
      {"an ice shard is counted apart", "IceShard", 0, 9, 5, 5, 0, true, 1, {"hero player mana -1 5"}},
  };
  for (const CostCase& c : cases) {
    SCOPED_TRACE(c.what);
    seen.lines.clear();
    own().hero.energy = 5;
    own().hero.mana = 6;
    own().darkPactCostPct = c.darkPact;
    own().manaSpentThisTurn = c.manaSpentBefore;
    // Starts at 1 so that the 2 expected below shows an increase and not a fixed value.
    own().cardsPlayedThisTurn = 1;
    own().iceShardCardsPlayedThisTurn = 0;
    const std::shared_ptr<CardBattleData> card = Card(c.card);
    ASSERT_NE(card->cardSO(), nullptr);
    // With the dark pact the energy stays at 5 and no event is sent. The percentage is handed
    // back, so taking the life is left to the caller.
    const SideRules::Paid paid = Rules().PayForPlay(*card->cardSO());
    EXPECT_EQ(own().hero.energy, c.energyAfter);
    EXPECT_EQ(own().hero.mana, c.manaAfter);
    EXPECT_EQ(paid.darkPactPercentage, c.darkPactPercentage);
    EXPECT_EQ(paid.fiveManaSpent, c.fiveManaSpent);
    EXPECT_EQ(own().cardsPlayedThisTurn, 2);
    // An ice shard raises this count and the general one; the other cards raise the general one
    // alone.
    EXPECT_EQ(own().iceShardCardsPlayedThisTurn, c.iceShards);
    EXPECT_EQ(seen.lines, c.lines);
  }
}

TEST_F(SideRulesTest, ASkillCostsEnergyManaForASpellCasterOrNothingOnce) {
  own().hero.energy = 4;
  own().hero.mana = 4;
  settings.creatureSkillCost = 1;
  const std::shared_ptr<CardBattleData> mage = Card("Mage");
  const std::shared_ptr<CardBattleData> warrior = Card("JaguarWarrior");
  SideRules rules = Rules();
  // The mage is a spell caster, so this comes out of the mana, 4 to 3.
  rules.PayForSkill(*mage, true);
  EXPECT_EQ(own().hero.mana, 3);
  rules.PayForSkill(*mage, false);  // without a shown hero the caster pays energy
  EXPECT_EQ(own().hero.energy, 3);
  // A free skill is good for one use: the next payment clears the mark and takes nothing, and the
  // one after it costs energy again.
  warrior->SetFreeSkillCost(true);
  rules.PayForSkill(*warrior, true);
  EXPECT_FALSE(warrior->freeSkillCost());
  EXPECT_EQ(own().hero.energy, 3);
  rules.PayForSkill(*warrior, true);
  EXPECT_EQ(own().hero.energy, 2);
  // Of the four payments just the mage's first used mana, so it alone is counted.
  EXPECT_EQ(own().manaSpentThisTurn, 1);
}

TEST_F(SideRulesTest, APlayedRecordLeavesTheHandAndLandsInItsSlot) {
  own().hand = Cards({"Firebolt", "JaguarWarrior", "Snare"});
  // These shared pointers keep the records at hand after they have left the hand's list.
  const std::shared_ptr<CardBattleData> creature = own().hand[1].shared();
  const std::shared_ptr<CardBattleData> counter = own().hand[2].shared();
  // A count left over from an earlier card, which landing has to reset for the new one.
  own().creatures[2].turnsSet = 5;
  SideRules rules = Rules();
  EXPECT_TRUE(rules.LeaveHand(creature.get()));
  // The card is looked up by record, and it is already gone, so the second attempt is refused.
  EXPECT_FALSE(rules.LeaveHand(creature.get()));
  // The 1 is the hand place the card came from. It has to be passed in because the record has
  // already left the hand, and it is used for the event.
  rules.Land(creature, 1, BattlePlace::Pile::Creature, 2);
  EXPECT_EQ(own().creatures[2].card.get(), creature.get());
  EXPECT_EQ(own().creatures[2].turnsSet, 0);
  rules.SetCounter(*counter);
  EXPECT_TRUE(rules.LeaveHand(counter.get()));
  // Also 1, although the counter began at place 2: it moved down when the creature left.
  rules.Land(counter, 1, BattlePlace::Pile::Counter);
  EXPECT_EQ(own().counter.card.get(), counter.get());
  EXPECT_EQ(own().lastCounterSet, "Snare");
  EXPECT_EQ(Names(own().hand), std::vector<std::string>{"Firebolt"});
  EXPECT_EQ(seen.lines, (std::vector<std::string>{"moved player hand 1 -> player creature 2 JaguarWarrior",
                                                  "moved player hand 1 -> player counter Snare"}));
}

// A graveyard move from each kind of place: what counts as lost.
struct GraveyardCase {
  const char* what;
  BattlePlace from;
  // By how much the turn's count of lost creatures goes up.
  int lost;
  const char* line;
};

TEST_F(SideRulesTest, TheGraveyardMoveCountsOnlyCreaturesFromTheBoard) {
  const std::vector<GraveyardCase> cases = {
      {"a creature slot", BattlePlace::Of(true, BattlePlace::Pile::Creature, 1), 1,
       "moved player creature 1 -> player graveyard 1 JaguarWarrior"},
      {"the counter slot", BattlePlace::Of(true, BattlePlace::Pile::Counter), 0,
       "moved player counter -> player graveyard 1 JaguarWarrior"},
      {"a hand place (a discard)", BattlePlace::Of(true, BattlePlace::Pile::Hand, 0), 0,
       "moved player hand 0 -> player graveyard 1 JaguarWarrior"},
  };
  for (const GraveyardCase& c : cases) {
    SCOPED_TRACE(c.what);
    seen.lines.clear();
    own().graveyard = Cards({"Sprout"});
    own().allyCreaturesLostThisTurn = 0;
    // Both board places are filled for every case, so the checks at the end can show that just the
    // one named by the case was emptied.
    own().creatures[1].card = CardRecord(Card("JaguarWarrior"));
    own().counter.card = CardRecord(Card("JaguarWarrior"));
    SideRules rules = Rules();
    // The board place is emptied before the record goes to the graveyard. The discard case has
    // nothing to vacate, as no hand card is set up here.
    if (c.from.pile != BattlePlace::Pile::Hand) rules.Vacate(c.from);
    const std::shared_ptr<CardBattleData> fresh = Card("JaguarWarrior");
    // Wounded on purpose: entering the graveyard restores full health.
    fresh->SetHealth(2);
    rules.ToGraveyard(fresh, c.from);
    EXPECT_EQ(own().allyCreaturesLostThisTurn, c.lost);
    EXPECT_EQ(own().graveyard.back().get(), fresh.get());
    EXPECT_EQ(fresh->currentHealth(), fresh->maxHealth());
    // The Sprout already lies at place 0, so the newcomer is reported at 1.
    EXPECT_EQ(seen.lines, std::vector<std::string>{c.line});
    EXPECT_EQ(static_cast<bool>(own().creatures[1].card), c.from.pile != BattlePlace::Pile::Creature);
    EXPECT_EQ(static_cast<bool>(own().counter.card), c.from.pile != BattlePlace::Pile::Counter);
  }
}

TEST_F(SideRulesTest, AGraveyardCreatureReturnsOnlyIntoAFreeSlot) {
  own().graveyard = Cards({"Sprout", "JaguarWarrior", "Firebolt"});
  const std::shared_ptr<CardBattleData> back = own().graveyard[1].shared();
  own().creatures[0].card = CardRecord(Card("Mage"));
  SideRules rules = Rules();
  // Slot 0 is taken by the Mage.
  EXPECT_FALSE(rules.ReturnFromGraveyard(back, 0));
  // The name matches a card in the graveyard, but this is another record, so it is refused even
  // though slot 1 is free.
  EXPECT_FALSE(rules.ReturnFromGraveyard(Card("JaguarWarrior"), 1));
  // The two refusals report nothing.
  EXPECT_TRUE(seen.lines.empty());
  own().creatures[1].turnsSet = 3;
  EXPECT_TRUE(rules.ReturnFromGraveyard(back, 1));
  EXPECT_EQ(own().creatures[1].card.get(), back.get());
  EXPECT_EQ(own().creatures[1].turnsSet, 0);
  EXPECT_EQ(Names(own().graveyard), (std::vector<std::string>{"Sprout", "Firebolt"}));
  EXPECT_EQ(seen.lines, std::vector<std::string>{"moved player graveyard 1 -> player creature 1 JaguarWarrior"});
  // The slot is free, but the record has left the graveyard and cannot return a second time.
  EXPECT_FALSE(rules.ReturnFromGraveyard(back, 2));
}

// Whether a summon may bring a record back into a slot.
struct SummonCase {
  const char* what;
  int graveyardIndex;  // -1: a record outside the graveyard
  int fieldIndex;
  SideRules::SummonRefusal refusal;
};

TEST_F(SideRulesTest, ASummonTakesOnlyAGraveyardCreatureIntoAFreeSlot) {
  // The last name has no definition in the library, yet a record can still be made for it; the
  // rules have to cope with such a record.
  own().graveyard = Cards({"Sprout", "Firebolt", "NoSuchCard"});
  own().creatures[0].card = CardRecord(Card("Mage"));
  const std::vector<SummonCase> cases = {
      {"a creature into a free slot", 0, 1, SideRules::SummonRefusal::None},
      {"a spell brings nothing back", 1, 1, SideRules::SummonRefusal::NotACreature},
      {"even without a free slot", 1, 0, SideRules::SummonRefusal::NotACreature},
      {"a record without definition", 2, 1, SideRules::SummonRefusal::NotInGraveyard},
      {"a record the graveyard does not hold", -1, 1, SideRules::SummonRefusal::NotInGraveyard},
      {"a taken slot", 0, 0, SideRules::SummonRefusal::SlotNotFree},
      {"past the slots", 0, 3, SideRules::SummonRefusal::SlotNotFree},
  };
  // Shares its name with the first graveyard card, so the refusal shows that the search goes by
  // record.
  const std::shared_ptr<CardBattleData> outside = Card("Sprout");
  for (const SummonCase& c : cases) {
    SCOPED_TRACE(c.what);
    const CardBattleData* record =
        c.graveyardIndex < 0 ? outside.get() : own().graveyard[static_cast<std::size_t>(c.graveyardIndex)].get();
    // The reasons have an order: a spell aimed at the taken slot 0 is refused as no creature, not
    // for the slot.
    EXPECT_EQ(Rules().SummonRefused(record, c.fieldIndex), c.refusal);
  }
  // The summoned creature's lifetime and health; one that left at 0 comes back whole.
  CardBattleData& sprout = *own().graveyard[0];
  // The 2 is the number of turns to live and the 0 the health, where 0 means full health and not a
  // dead creature.
  SideRules::PrepareSummon(sprout, 2, 0);
  EXPECT_EQ(sprout.turnsToLive(), 2);
  EXPECT_EQ(sprout.currentHealth(), sprout.maxHealth());
  SideRules::PrepareSummon(sprout, 1, 1);
  EXPECT_EQ(sprout.currentHealth(), 1);
  // Health above 0 is left as it is, so the wounded creature keeps its 1 point.
  SideRules::ReadyToReturn(sprout);
  EXPECT_EQ(sprout.currentHealth(), 1);
  sprout.SetHealth(0);
  SideRules::ReadyToReturn(sprout);
  EXPECT_EQ(sprout.currentHealth(), sprout.maxHealth());
}

TEST_F(SideRulesTest, ASummonsCandidatesAreTheGraveyardsCreaturesInTheirOrder) {
  // Two cards named Lich at places 1 and 5 make it visible when the same one is offered twice or
  // the order is turned round.
  own().graveyard = Cards({"Sprout", "Lich", "Firebolt", "NoSuchCard", "Mage", "Lich"});
  struct CandidateCase {
    const char* what;
    bool undeadOnly;
    std::vector<int> places;  // graveyard places, in the candidates' order
  };
  const std::vector<CandidateCase> cases = {
      {"every creature, bottom first; no spell, no record without definition", false, {0, 1, 4, 5}},
      {"only the undead", true, {1, 5}},
  };
  for (const CandidateCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto candidates = SideRules::SummonCandidates(own(), c.undeadOnly);
    ASSERT_EQ(candidates.size(), c.places.size());
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      // Compares records and not names, since the two of the same name would otherwise pass for
      // each other.
      EXPECT_EQ(candidates[i].get(), own().graveyard[static_cast<std::size_t>(c.places[i])].get()) << i;
    }
  }
  BattleState::Side bare;
  EXPECT_TRUE(SideRules::SummonCandidates(bare, false).empty()) << "an empty graveyard offers nothing";
  // Holds a spell and a creature that is not undead, so the result is empty because of the filter
  // and not because of an empty pile.
  bare.graveyard = Cards({"Firebolt", "Sprout"});
  EXPECT_TRUE(SideRules::SummonCandidates(bare, true).empty()) << "no undead among them";
}

TEST_F(SideRulesTest, ACardTakesTheFreeSlotNearestItsRestPlaceInTheHand) {
  struct SlotCase {
    const char* what;
    bool player;
    int handCount;
    int handIndex;
    int slots;     // creature slots the side has
    // Read from the right: 0b100 leaves slot 2 free and the other two taken.
    int freeMask;  // bit i: slot i is free
    // The chosen slot, or -1 when none is free.
    int expected;
  };
  // With the middle slot taken, slots 0 and 2 lie equally far from a lone card, and the lower one
  // wins. The mask of the two-slot side has a third bit that is not used, so the right card ends
  // in slot 1, the last one that exists.
  const std::vector<SlotCase> cases = {
      {"a lone card rests over the middle slot", true, 1, 0, 3, 0b111, 1},
      {"the middle taken: a tie goes to the lower slot", true, 1, 0, 3, 0b101, 0},
      {"the right card of three goes right", true, 3, 2, 3, 0b111, 2},
      {"the left card of three goes left", true, 3, 0, 3, 0b111, 0},
      {"the left card takes the only free slot, far right", true, 3, 0, 3, 0b100, 2},
      {"the other side chooses alike", false, 3, 0, 3, 0b111, 0},
      {"the other side, the right card of a full hand", false, 8, 7, 3, 0b011, 1},
      {"no free slot", true, 3, 1, 3, 0b000, -1},
      {"a side with two slots has no third", true, 3, 2, 2, 0b111, 1},
  };
  for (const SlotCase& c : cases) {
    SCOPED_TRACE(c.what);
    BattleState::Side side;
    side.creatures.resize(static_cast<std::size_t>(c.slots));
    for (int i = 0; i < c.slots; ++i) {
      // A cleared bit puts a card into the slot; a set bit leaves it empty.
      if (((c.freeMask >> i) & 1) == 0) side.creatures[static_cast<std::size_t>(i)].card = CardRecord(Card("Warrior"));
    }
    for (int i = 0; i < c.handCount; ++i) side.hand.emplace_back(Card("Sprout"));
    EXPECT_EQ(SideRules::ClosestFreeSlot(side, c.player, c.handIndex, 8), c.expected);
  }
}

TEST_F(SideRulesTest, ASummonOrReviveTakesTheLowestFreeSlotForThePlayerAndInADuelElseTheHighest) {
  struct FreeCase {
    const char* what;
    bool player;
    GameMode mode;
    int freeMask;  // bit i: creature slot i is free
    int expected;
  };
  // For the computer's side 0b011 means that slot 2 is taken, so the highest free slot is 1. In a
  // duel the same side searches from the bottom and takes 0.
  const std::vector<FreeCase> cases = {
      {"the player's side, all free", true, GameMode::Campaign, 0b111, 0},
      {"the player's side, the first taken", true, GameMode::Campaign, 0b110, 1},
      {"the computer's side takes the highest", false, GameMode::Campaign, 0b111, 2},
      {"the computer's side, the last taken", false, GameMode::Campaign, 0b011, 1},
      {"the other side in a duel takes the lowest, as the peer does", false, GameMode::RealtimeDuel, 0b111, 0},
      {"a full board", true, GameMode::Campaign, 0b000, -1},
      {"a full board on the other side", false, GameMode::Campaign, 0b000, -1},
  };
  for (const FreeCase& c : cases) {
    SCOPED_TRACE(c.what);
    state = BattleState{};
    settings.gameMode = c.mode;
    BattleState::Side& side = c.player ? state.player : state.enemy;
    // The new state has no slots, so they have to be made again for each case.
    side.creatures.resize(3);
    // The reverse of the mask: true here means that the slot is taken.
    std::vector<bool> held;
    for (int i = 0; i < 3; ++i) {
      held.push_back(((c.freeMask >> i) & 1) == 0);
      if (held.back()) side.creatures[static_cast<std::size_t>(i)].card = CardRecord(Card("Warrior"));
    }
    EXPECT_EQ(Rules(c.player).FreeSlot(), c.expected);
    // The same choice made from a list of flags instead of the state; the two ways must agree.
    EXPECT_EQ(SideRules::FreeSlotAmong(held, c.player, c.mode), c.expected);
  }
}

TEST_F(SideRulesTest, TheTurnsMarksAndTheDiscardsPick) {
  SideRules rules = Rules();
  // The hero skill once a round: the mark is taken once, a turn start gives it back.
  EXPECT_TRUE(rules.TakeHeroSkillTurn());
  EXPECT_FALSE(rules.TakeHeroSkillTurn());
  rules.UseOncePerTurn("LuckyDraw");
  EXPECT_TRUE(SideRules::IsOncePerTurnUsed(own(), "LuckyDraw"));
  EXPECT_FALSE(SideRules::IsOncePerTurnUsed(own(), "Firebolt"));
  // A turn start gives back both marks, the hero skill's and the once-per-turn cards'.
  rules.BeginTurn();
  EXPECT_TRUE(rules.TakeHeroSkillTurn());
  EXPECT_FALSE(SideRules::IsOncePerTurnUsed(own(), "LuckyDraw"));

  // A discard takes the first card, or the duel generator's pick; none from an empty hand.
  RandomSource random(11);
  // -1 stands for no card, whichever way the pick is made.
  EXPECT_EQ(rules.DiscardIndex(false, random), -1);
  EXPECT_EQ(rules.DiscardIndex(true, random), -1);
  own().hand = Cards({"Sprout", "Firebolt", "Mage", "Snare"});
  EXPECT_EQ(rules.DiscardIndex(false, random), 0);
  // A second generator with the same seed predicts the pick. This relies on the calls above taking
  // no number from the first one, including the random pick from an empty hand.
  RandomSource same(11);
  const int expected = same.Next(4);
  EXPECT_EQ(rules.DiscardIndex(true, random), expected);

  // The ruins' limit counts this side's turns.
  own().turnCounter = RuinsSettingsSO::GetMaxTurns(2) - 1;
  // One turn below the limit is still allowed; reaching the limit itself, one line further on, is
  // already out.
  EXPECT_FALSE(rules.OutOfRuinsTurns(2));
  ++own().turnCounter;
  EXPECT_TRUE(rules.OutOfRuinsTurns(2));
}

TEST_F(SideRulesTest, TheRuinsGuardianFlipsTheFirstStandingCreatureAndSpendsAllEnergy) {
  BattleState::Side& side = own();
  side.hero.energy = 4;
  side.creatures[0].card = CardRecord(Card("UlmecatlMelee", 5));
  // Damage equal to its whole health fells the creature but leaves its record in the slot, so the
  // search has to look at more than whether the slot is filled.
  side.creatures[0].card->TakeDamage(side.creatures[0].card->currentHealth());
  side.creatures[1].card = CardRecord(Card("UlmecatlMelee", 5));
  CardBattleData* guardian = side.creatures[1].card.get();
  // Being below full health shows that a flip does not heal.
  guardian->TakeDamage(3);
  const int health = guardian->currentHealth();
  const int attack = guardian->currentAttackPower();

  SideRules rules = Rules();
  // The flip has two steps: this one spends the energy and names the slot, and the definition
  // changes later in FlipGuardian.
  ASSERT_EQ(rules.BeginGuardianFlip(), 1) << "the fallen one in slot 0 does not flip";
  EXPECT_EQ(side.hero.energy, 0);
  EXPECT_EQ(seen.lines, std::vector<std::string>{"hero player energy -4 0"});
  EXPECT_FALSE(rules.FlipGuardian(0, guardian)) << "another record in that slot";
  // A slot past the end is refused and not read.
  EXPECT_FALSE(rules.FlipGuardian(5, guardian));
  ASSERT_TRUE(rules.FlipGuardian(1, guardian));
  EXPECT_EQ(guardian->cardSO()->objectName(), "UlmecatlRanged");
  EXPECT_EQ(guardian->currentHealth(), health) << "only the definition changes";
  EXPECT_EQ(guardian->currentAttackPower(), attack);
  // Each flip goes to the other form, so a second one restores the first.
  ASSERT_TRUE(rules.FlipGuardian(1, guardian));
  EXPECT_EQ(guardian->cardSO()->objectName(), "UlmecatlMelee") << "and back";

  // A frozen guardian, or none standing: the energy still goes and nothing flips.
  side.hero.energy = 2;
  guardian->SetFrozen();
  // The energy is spent before it is known whether anything can flip, so it is gone even when the
  // answer is -1.
  EXPECT_EQ(rules.BeginGuardianFlip(), -1);
  EXPECT_EQ(side.hero.energy, 0);
  side.creatures[1].card = CardRecord();
  EXPECT_EQ(rules.BeginGuardianFlip(), -1);
}

}  // namespace
}  // namespace vestrel::test
