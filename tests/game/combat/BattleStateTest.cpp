/*
 * Checks that a battle's state, its moves and its recordings can be copied, compared, hashed,
 * written out and read back without loss. Small fixture builders assemble one card, one mid-battle
 * state and one four-entry record, and the tests copy these and alter the copies. State tests
 * compare Hash() with an independent hash of Canonical(), so the two must describe the same
 * values. Action and record tests go from object to text and back, then feed in broken text. The
 * replay test walks the fixture record in order, so the order of its entries matters there.
 */
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/rules/BattleAction.h"
#include "game/battle/rules/BattleRecord.h"
#include "game/battle/rules/BattleState.h"
#include "game/cards/ActiveSkillSO.h"
#include "game/cards/CardBattleData.h"

namespace vestrel::test {
namespace {

// Created on the first call and never deleted, so the pointer that each JaguarValues() result
// stores stays valid for the whole run. Since every call returns the same object, records built
// separately refer to the same skill.
const ActiveSkillSO& Slash() {
  static const ActiveSkillSO* slash = [] {
    auto* skill = new ActiveSkillSO();
    skill->SetObjectName("Slash");
    return skill;
  }();
  return *slash;
}

// Current health is kept below the maximum and different from the values tests write: the copy
// test sets 1 and the change tables set 2, so each of those really is a change from 3.
CardBattleData::Values JaguarValues() {
  CardBattleData::Values jaguar;
  jaguar.name = "JaguarWarrior";
  jaguar.maxHealth = 5;
  jaguar.currentHealth = 3;
  jaguar.attackPower = 4;
  jaguar.skillsToExecute = {&Slash()};
  return jaguar;
}

// Each call allocates a new record, so two calls with equal values give records that are equal but
// have different addresses.
CardRecord Record(const CardBattleData::Values& values) { return CardRecord(std::make_shared<CardBattleData>(values)); }

// A small battle: a creature each, a hand, a pile, a hero with some values.
BattleState SmallState() {
  // One jaguar handle is placed in four spots and one bolt in two. Changing a single spot must not
  // leak into the others, which relies on copying a CardRecord making a separate record.
  BattleState state;
  const CardRecord jaguar = Record(JaguarValues());
  CardBattleData::Values boltValues;
  boltValues.name = "Firebolt";
  const CardRecord bolt = Record(boltValues);
  // The hero is filled by position, so reordering its fields would put these numbers elsewhere
  // without a compile error and would show up as a changed pinned hash.
  state.player.hero = {"Itzel", 15, 12, 3, 2, 0, 0, 1};
  state.player.turnActive = true;
  state.player.turnCounter = 2;
  state.player.creatures = {BattleState::Slot{jaguar, 1, 0}, BattleState::Slot{}, BattleState::Slot{}};
  state.player.hand = {bolt, jaguar};
  state.player.deck = {bolt};
  state.player.syncedRandomState = 0x1234;
  state.enemy.hero = {"Tenoch", 15, 15, 1, 1, 0, 0, 0};
  state.enemy.creatures = {BattleState::Slot{}, BattleState::Slot{jaguar, 0, 2}, BattleState::Slot{}};
  state.enemy.graveyard = {jaguar};
  state.totalTurnCounter = 3;
  state.queuedMain = 1;
  return state;
}

// The hash is written straight from the values; it must stay FNV-1a over the canonical text.
std::uint64_t HashOfText(const std::string& text) {
  // Standard 64-bit FNV-1a starting value and prime, with the XOR before the multiply. The product
  // wraps modulo 2^64, which is well defined for unsigned types. Empty text returns the starting
  // value unchanged.
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : text) {
    // Without the cast, a byte of 0x80 or above would be negative where char is signed, and its
    // sign extension would flip the upper 56 bits too, giving a platform-dependent hash.
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

TEST(BattleState, CopiesCompareEqualAndHashEqual) {
  const BattleState state = SmallState();
  BattleState copy = state;
  EXPECT_EQ(copy, state);
  EXPECT_EQ(copy.Hash(), state.Hash());
  EXPECT_EQ(copy.Canonical(), state.Canonical());
  EXPECT_NE(copy.player.hand[1].get(), state.player.hand[1].get()) << "a copy holds records of its own";
  copy.player.hand[1]->SetHealth(1);
  EXPECT_NE(copy, state);
  EXPECT_EQ(state.player.hand[1]->currentHealth(), 3) << "the copy is a value: changing its records leaves the original";
  // Assignment over a state that has already drifted must restore it fully, including the record
  // whose health was set to 1.
  copy = state;
  EXPECT_EQ(copy, state);
  copy.player.hand.pop_back();
  EXPECT_NE(copy, state);
  // SmallState() builds new records here, so equality has to compare card values rather than
  // addresses.
  EXPECT_EQ(SmallState(), state) << "the copy is a value: changing it leaves the original";
  BattleState emptied = state;
  emptied.player.creatures[0].card = CardRecord();
  EXPECT_NE(emptied, state) << "an empty slot is no card";
  EXPECT_EQ(emptied.Hash(), HashOfText(emptied.Canonical()));
}

TEST(BattleState, ARecordCopiedOverIsWrittenInPlaceOnlyWhenNothingElseHoldsIt) {
  CardBattleData::Values boltValues;
  boltValues.name = "Firebolt";
  const CardRecord bolt = Record(boltValues);

  CardRecord alone = Record(JaguarValues());
  // Kept as a bare address for comparison. Holding a shared pointer here would count as a second
  // owner and change the behaviour being tested.
  const CardBattleData* before = alone.get();
  alone = bolt;
  EXPECT_EQ(alone.get(), before) << "a record no rule holds is written over in place";
  EXPECT_EQ(alone, bolt);
  EXPECT_NE(alone.get(), bolt.get());

  CardRecord held = Record(JaguarValues());
  // This second owner keeps the old record alive, so its address cannot be reused and the
  // inequality below proves that the handle moved to a different record.
  const std::shared_ptr<CardBattleData> rule = held.shared();  // a routine working on it across a wait
  held = bolt;
  EXPECT_NE(held.get(), rule.get());
  EXPECT_EQ(rule->objectName(), "JaguarWarrior") << "the record a rule holds keeps its values";
  EXPECT_EQ(held, bolt);

  held = CardRecord();
  EXPECT_FALSE(held);
  EXPECT_EQ(held, CardRecord()) << "two empty places are equal";
  EXPECT_NE(held, bolt);
}

TEST(BattleState, EveryKindOfValueChangesTheStateAndItsHash) {
  // Each change must write something that differs from SmallState(), such as totalTurnCounter from
  // 3 to 4. If the fixture were given the new value, that case would fail for lack of a change.
  const std::vector<std::pair<const char*, std::function<void(BattleState&)>>> changes{
      {"hero life", [](BattleState& s) { s.player.hero.currentLifePoints = 11; }},
      {"hero protection", [](BattleState& s) { s.enemy.hero.roundsProtected = 1; }},
      {"energy", [](BattleState& s) { s.enemy.hero.energy = 2; }},
      {"turn counter", [](BattleState& s) { s.totalTurnCounter = 4; }},
      {"turn on", [](BattleState& s) { s.enemy.turnActive = true; }},
      {"cards played", [](BattleState& s) { s.player.cardsPlayedThisTurn = 1; }},
      {"creature health", [](BattleState& s) { s.player.creatures[0].card->SetHealth(2); }},
      {"creature frozen", [](BattleState& s) { s.enemy.creatures[1].card->SetFrozen(); }},
      {"skill used",
       [](BattleState& s) {
         // Rebuilds the jaguar with one flag changed and puts the new record in the slot, so the
         // flag is the sole difference from the base.
         CardBattleData::Values used = JaguarValues();
         used.skill1Used = true;
         s.player.creatures[0].card = Record(used);
       }},
      {"pending skill", [](BattleState& s) { s.player.creatures[0].card->RemoveSkills(); }},
      {"record in the deck", [](BattleState& s) { s.player.deck[0]->SetEnraged(1); }},
      {"armed rebound", [](BattleState& s) { s.enemy.creatures[1].reboundDamage = 3; }},
      {"slot moved", [](BattleState& s) { std::swap(s.enemy.creatures[0], s.enemy.creatures[1]); }},
      {"hand order", [](BattleState& s) { std::swap(s.player.hand[0], s.player.hand[1]); }},
      {"card from deck to graveyard",
       [](BattleState& s) {
         // The push has to come first: the deck holds a single card, and after the pop back()
         // would have nothing to refer to.
         s.player.graveyard.push_back(s.player.deck.back());
         s.player.deck.pop_back();
       }},
      {"seeded source", [](BattleState& s) { s.player.syncedRandomState = 0x1235; }},
      {"queued action", [](BattleState& s) { s.queuedLate = 1; }},
      {"sides swapped", [](BattleState& s) { std::swap(s.player, s.enemy); }},
  };
  const BattleState base = SmallState();
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    // A new copy for each case keeps changes from piling up, so a failure points at the one named
    // in the trace.
    BattleState changed = base;
    change(changed);
    EXPECT_NE(changed, base);
    EXPECT_NE(changed.Hash(), base.Hash());
    // Together with the line above, this shows that the canonical text carries the change as well,
    // since two different hashes cannot come from one text.
    EXPECT_EQ(changed.Hash(), HashOfText(changed.Canonical()));
  }
}

// The computer's turn-start check: a turn that moved only the counts every turn moves changed
// nothing, anything else did; and a copy with those counts cleared hashes the same.
TEST(BattleState, ProgressHashIgnoresOnlyTheCountsEveryTurnMoves) {
  // Takes the state by value, so the caller's state and its records stay as they were.
  const auto cleared = [](BattleState state) {
    state.totalTurnCounter = 0;
    state.queuedMain = state.queuedFront = state.queuedLate = 0;
    for (BattleState::Side* side : {&state.player, &state.enemy}) {
      side->turnCounter = 0;
      side->syncedRandomState = 0;
      side->oncePerTurnCardsUsed.clear();
      // These two places lose just their turnsSet; turnsAlive is cleared for creatures alone.
      // Cards in hand, deck and graveyard keep their age, which is why ageing a deck card counts
      // as progress in the table below.
      for (BattleState::Slot* slot : {&side->counter, &side->spell}) slot->turnsSet = 0;
      for (BattleState::Slot& slot : side->creatures) {
        slot.turnsSet = 0;
        if (slot.card) slot.card->SetTurnsAlive(0);
      }
    }
    return state;
  };
  // The flag says whether the change must alter the progress hash. Several cases marked false,
  // such as the seeded source and the turn number, do alter the full Hash() in the test above.
  const std::vector<std::tuple<const char*, bool, std::function<void(BattleState&)>>> changes{
      {"turn number", false, [](BattleState& s) { s.totalTurnCounter = 9; }},
      {"side's turn number", false, [](BattleState& s) { s.enemy.turnCounter = 4; }},
      {"place stood longer", false, [](BattleState& s) { s.player.creatures[0].turnsSet = 5; }},
      {"creature lived longer", false, [](BattleState& s) { s.enemy.creatures[1].card->SetTurnsAlive(3); }},
      {"once-per-turn use", false, [](BattleState& s) { s.player.oncePerTurnCardsUsed = {"Firebolt"}; }},
      {"seeded source", false, [](BattleState& s) { s.enemy.syncedRandomState = 0x99; }},
      {"queued action", false, [](BattleState& s) { s.queuedFront = 2; }},
      {"card in deck aged", true, [](BattleState& s) { s.player.deck[0]->SetTurnsAlive(2); }},
      {"hero life", true, [](BattleState& s) { s.player.hero.currentLifePoints = 11; }},
      {"energy", true, [](BattleState& s) { s.enemy.hero.energy = 2; }},
      {"turn on", true, [](BattleState& s) { s.enemy.turnActive = true; }},
      {"cards played", true, [](BattleState& s) { s.player.cardsPlayedThisTurn = 1; }},
      {"creature health", true, [](BattleState& s) { s.player.creatures[0].card->SetHealth(2); }},
      {"armed rebound", true, [](BattleState& s) { s.enemy.creatures[1].reboundDamage = 3; }},
      {"hand order", true, [](BattleState& s) { std::swap(s.player.hand[0], s.player.hand[1]); }},
      {"sides swapped", true, [](BattleState& s) { std::swap(s.player, s.enemy); }},
  };
  const BattleState base = SmallState();
  // The function is handed just the two sides, so the total turn counter and the queued counts lie
  // outside its input. Player and enemy are passed in a fixed order, and swapping them must give
  // another hash.
  const std::uint64_t baseHash = BattleState::ProgressHash(base.player, base.enemy);
  const BattleState baseCleared = cleared(base);
  EXPECT_EQ(baseHash, BattleState::ProgressHash(baseCleared.player, baseCleared.enemy));
  for (const auto& [what, progress, change] : changes) {
    SCOPED_TRACE(what);
    BattleState changed = base;
    change(changed);
    const std::uint64_t hash = BattleState::ProgressHash(changed.player, changed.enemy);
    const BattleState changedCleared = cleared(changed);
    EXPECT_EQ(hash, BattleState::ProgressHash(changedCleared.player, changedCleared.enemy));
    // Checks both directions at once. Moving totalTurnCounter from 3 to 9 must leave the hash
    // equal to baseHash, while swapping two hand cards must not.
    EXPECT_EQ(hash != baseHash, progress);
  }
}

TEST(BattleState, HashIsTheSameInEveryBuild) {
  // Pinned: the hash is FNV-1a over a text of integers and names, so no compiler, library or
  // sanitiser may change it. A change here breaks every recorded battle and every duel.
  EXPECT_EQ(BattleState::HashText(BattleState{}.Hash()), "de5cc802bf2b6b9a");
  // This value also depends on the fixture: editing a hashed value in SmallState() changes it even
  // when the hashing code is untouched.
  EXPECT_EQ(BattleState::HashText(SmallState().Hash()), "98ebaf99c69ec2b4");
  // The text is lower-case hex padded to sixteen digits, so 0xabc gets thirteen leading zeros.
  EXPECT_EQ(BattleState::HashText(0xabcULL), "0000000000000abc");
  BattleState extremes = SmallState();
  extremes.player.syncedRandomState = 0xfedcba9876543210ULL;
  // Written as a subtraction because 2147483648 does not fit a 32-bit int, so the smallest int
  // cannot be spelled as one negated int literal. The random state above exceeds the signed 64-bit
  // maximum. These extremes check that Hash() and Canonical() agree on signs and widths.
  extremes.enemy.hero.currentLifePoints = -2147483647 - 1;
  extremes.player.creatures[0].card->SetTurnsToLive(2147483647);
  EXPECT_EQ(extremes.Hash(), HashOfText(extremes.Canonical()));
}

TEST(BattleAction, TextReadsBackAsTheSameAction) {
  const std::vector<BattleAction> actions{
      BattleAction::PlayCard(true, 2, 1),      BattleAction::PlayCard(false, 0, -1),
      BattleAction::UseSkill(true, 0, true),   BattleAction::UseSkill(false, 2, false),
      BattleAction::ChooseTarget(true, -1, true), BattleAction::ChooseTarget(false, 1, false),
      BattleAction::Draw(false),               BattleAction::EndTurn(true),
      BattleAction::DestroyCounter(true),      BattleAction::ChooseGraveyard(false, 4),
      BattleAction::RuinsFlip(false),          BattleAction::Surrender(true),
      BattleAction::TimeLimit(false),
  };
  for (const BattleAction& action : actions) {
    SCOPED_TRACE(action.Text());
    const auto read = BattleAction::Parse(action.Text());
    // Stops the test before the dereference below if parsing gave nothing.
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, action);
  }
  // Exact wording is pinned too, because the round trip alone would still pass if writer and
  // parser changed together. The first argument picks the side: true writes "player", false
  // "enemy".
  EXPECT_EQ(BattleAction::PlayCard(true, 2, 1).Text(), "player play 2 1");
  EXPECT_EQ(BattleAction::EndTurn(false).Text(), "enemy end-turn");
}

TEST(BattleAction, MalformedTextIsNoAction) {
  // Covers missing and surplus words, an unknown side or verb, a non-number, 2 where a skill use
  // takes a bool, and 99999999999, which is too large for a 32-bit int. Parse has to refuse
  // trailing text rather than ignore it.
  for (const char* text : {"", "player", "both draw", "player fly", "player play 1", "player play 1 x",
                           "player skill 0 2", "player draw 1", "player graveyard", "enemy end-turn now",
                           "player play 99999999999 0"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(BattleAction::Parse(text).has_value());
  }
}

BattleRecord SmallRecord() {
  BattleRecord record;
  record.setUp = "ruins";
  record.seed = 42;
  record.ruinsLevel = 3;
  record.maxTurns = 90;
  BattleRecord::Entry choice;
  choice.type = BattleRecord::Entry::Type::Choice;
  choice.player = false;
  choice.draws = 7;
  choice.label = "skill 1 of JaguarWarrior in slot 0";
  // Same choice with an empty label, so the text form must tell "no label" apart from a missing
  // field.
  BattleRecord::Entry none = choice;
  none.label.clear();
  BattleRecord::Entry action;
  action.type = BattleRecord::Entry::Type::Action;
  action.player = false;
  action.draws = 2;
  action.action = BattleAction::UseSkill(false, 0, true);
  action.taken = true;
  action.hash = 0x0123456789abcdefULL;
  // Still an Action entry with its draws and hash, but holding no action and not taken. The reader
  // must bring back that absence instead of a default action.
  BattleRecord::Entry dropped = action;
  dropped.action.reset();
  dropped.taken = false;
  // The replay test depends on this order: the choice is entry 1, the action entry 2, and the
  // unlabelled choice entry 3.
  record.entries = {choice, action, none, dropped};
  // Set-up values keep their inner spaces, and an empty one stays empty.
  record.given = {{"game-mode", "4"}, {"player-card", "JaguarWarrior 3 -1"}, {"this-player-name", ""}};
  record.finalHash = 0xfedcba9876543210ULL;
  return record;
}

TEST(BattleRecord, RecordsReadBackAsWritten) {
  const BattleRecord first = SmallRecord();
  BattleRecord second;
  second.entries = {first.entries[1]};
  // Two records are joined with nothing between them, so the parser must find where the first
  // ends. The second leaves everything but its entries at defaults, and those must survive as
  // well. A null error pointer is accepted here.
  const auto read = BattleRecord::ParseAll(first.Text() + second.Text(), nullptr);
  ASSERT_TRUE(read.has_value());
  ASSERT_EQ(read->size(), 2u);
  EXPECT_EQ((*read)[0], first);
  EXPECT_EQ((*read)[1], second);
}

TEST(BattleRecord, ADamagedRecordIsRefusedWithItsLine) {
  const std::string good = SmallRecord().Text();
  // The first two cases cut a valid text, dropping the header line or the last "end". The others
  // are short texts with a proper header and end, so the line between them is the reason for
  // refusal.
  const std::vector<std::pair<std::string, std::string>> damaged{
      {"no header", good.substr(good.find('\n') + 1)},
      {"no end", good.substr(0, good.rfind("end"))},
      {"bad seed", "battle-record 1\nseed x\nend\n"},
      {"bad hash", "battle-record 1\naction player 0 1 zz player draw\nend\n"},
      {"bad action", "battle-record 1\naction player 0 1 00 player fly\nend\n"},
      {"bad side", "battle-record 1\nchoice nobody 0 draw\nend\n"},
      {"unknown line", "battle-record 1\nteleport\nend\n"},
      {"set-up value without its name", "battle-record 1\ngiven\nend\n"},
  };
  for (const auto& [what, text] : damaged) {
    SCOPED_TRACE(what);
    std::string error;
    EXPECT_FALSE(BattleRecord::ParseAll(text, &error).has_value());
    // A refusal must also fill in the error and say which line it concerns.
    EXPECT_NE(error.find("line "), std::string::npos) << error;
  }
}

TEST(BattleReplay, HandsEntriesOutInOrderAndNotesTheFirstDifference) {
  const BattleRecord record = SmallRecord();
  BattleReplay replay(record);
  // Next() gives an entry when both its type and its side match what the battle asks for;
  // otherwise it returns null and marks the replay as diverged.
  EXPECT_NE(replay.Next(BattleRecord::Entry::Type::Choice, false, "choice"), nullptr);
  const BattleRecord::Entry* action = replay.Next(BattleRecord::Entry::Type::Action, false, "move");
  ASSERT_NE(action, nullptr);
  EXPECT_FALSE(replay.diverged());
  // The next entry is the other side's? No: the battle asks the player, the record has the enemy.
  EXPECT_EQ(replay.Next(BattleRecord::Entry::Type::Choice, true, "choice"), nullptr);
  EXPECT_TRUE(replay.diverged());
  // Entries are counted from 1 in the message: two were handed out, so the mismatch is at entry 3.
  EXPECT_NE(replay.failure().find("entry 3"), std::string::npos) << replay.failure();

  BattleReplay other(record);
  other.Next(BattleRecord::Entry::Type::Choice, false, "choice");
  // The choice has to be taken first for the action to be next in line. Here 1 stands as the
  // battle's own hash against the recorded 0x0123456789abcdef, and the message must show the
  // recorded one with its leading zero.
  other.HashDiffers(*other.Next(BattleRecord::Entry::Type::Action, false, "move"), 1);
  EXPECT_NE(other.failure().find("entry 2"), std::string::npos) << other.failure();
  EXPECT_NE(other.failure().find("0123456789abcdef"), std::string::npos) << other.failure();
}

}  // namespace
}  // namespace vestrel::test
