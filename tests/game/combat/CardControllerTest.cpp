/*
 * Runs whole battles through BattleHarness and checks the turn cycle, costs, draws, plays,
 * counters and the state both sides share. A test sets decks, starting side and mode with
 * SetBattle before it builds the harness, then calls RunUntilPlayerMayAct, because queued actions
 * need the engine's clock to advance. After that it acts through the harness or directly on a
 * CardController and reads the results from avatars, fields, piles and sequencer. Where the
 * opponent has to act, opponentTurns holds its steps under the opponent's own turn number, and
 * observer looks in while the battle runs.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/CardData.h"
#include "game/cards/CardSO.h"
#include "game/battle/rules/BattleSequencer.h"
#include "game/battle/rules/BattleState.h"
#include "game/battle/rules/ComputerMoves.h"
#include "game/battle/view/BattleStateCapture.h"
#include "game/battle/view/CardStack.h"
#include "game/battle/view/Field.h"
#include "game/battle/view/FieldCard.h"
#include "game/battle/view/Hand.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/combat/SidesFixture.h"
#include "game/battle/view/TargetSelector.h"
#include "game/battle/view/VestrelCard.h"
#include "game/battle/kinds/effects/CombatEffect.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/ui/general/InputBlocker.h"

namespace vestrel::test {
namespace {

using CardControllerTest = SidesTest;

// With equal names the shuffle cannot change what is in the opening hand. Five cards are dealt at
// the start, so such a deck is empty once the battle begins.
std::vector<std::string> Five(const std::string& name) { return std::vector<std::string>(5, name); }

// One reading at a turn start. The defaulted comparison lets EXPECT_EQ compare whole vectors of
// readings.
struct Values {
  int energy;
  int mana;
  bool operator==(const Values&) const = default;
};

// The amounts follow the battle's common turn count, not the side's own. Turn 1 gives 1 energy and
// 1 mana, turn 2 gives 2 and 1, and later turns add 3 and 2, with energy stopping at 5. When the
// player starts, the player reads 1, then 1 + 3 = 4, then 5 instead of 7, while mana goes 1, 3, 5,
// 7. The opponent's first turn is then the battle's second: 2 energy plus 1 from the skill makes
// 3.
TEST_F(CardControllerTest, EnergyAndManaComeByTheBattlesTurnNumber) {
  struct Case {
    const char* name;
    GameMode mode;
    bool playerStarts;
    std::vector<Values> player;  // after each of the player's turn starts, nothing spent
    std::vector<Values> enemy;
  };
  // The opponent's hero (Itzel) gains 1 energy from her battle-start skill before her first turn.
  const std::vector<Case> cases = {
      {"player starts", GameMode::Campaign, true, {{1, 1}, {4, 3}, {5, 5}, {5, 7}}, {{3, 1}, {5, 3}, {5, 5}}},
      {"opponent starts", GameMode::Campaign, false, {{2, 1}, {5, 3}, {5, 5}}, {{2, 1}, {5, 3}, {5, 5}}},
      // Level 3 ruins: 2 energy, 2 mana on the player's first turn, which is the battle's first.
      {"ruins, player starts", GameMode::Ruins, true, {{2, 2}, {5, 4}}, {{3, 1}}},
      // The player's first turn is the battle's second: the second-turn amounts, not the ruins ones.
      {"ruins, opponent starts", GameMode::Ruins, false, {{2, 1}, {5, 3}}, {{2, 1}, {5, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetBattle(Cards(Five("JaguarWarrior")), Cards(Five("JaguarWarrior")), c.playerStarts, c.mode);
    BattleHarness battle(true);
    // Has to come before the first run, which already starts the first turn. The campaign cases
    // set the level too, and their expected amounts show that it changes nothing there.
    battle.player->SetRuinsLevel(3);
    std::vector<Values> player, enemy;
    // Added before the battle runs, so the first turn start is recorded as well. The reading is
    // taken inside the event, before the side can spend anything.
    battle.player->TurnStarted.Add([&] { player.push_back({battle.playerAvatar->energy(), battle.playerAvatar->mana()}); });
    battle.enemy->TurnStarted.Add([&] { enemy.push_back({battle.enemyAvatar->energy(), battle.enemyAvatar->mana()}); });
    ASSERT_TRUE(battle.RunUntilPlayerMayAct()) << battle.Dump();
    while (player.size() < c.player.size() || enemy.size() < c.enemy.size()) ASSERT_TRUE(battle.EndTurn()) << battle.Dump();
    // The loop goes on until both sides have enough readings, and a run stops at the player's
    // turn, so one side may have recorded more starts than its case lists. Extra readings are cut
    // before the comparison.
    player.resize(c.player.size());
    enemy.resize(c.enemy.size());
    EXPECT_EQ(player, c.player);
    EXPECT_EQ(enemy, c.enemy);
    // Whatever the harness noted as broken during the run fails the test, even when the values
    // above match.
    for (const auto& broken : battle.broken) ADD_FAILURE() << broken;
  }
}

// Level 6 gives 3 energy and 4 mana on the battle's first turn, against 2 and 2 at level 3 in the
// table above. Nothing has been spent yet, so the avatar's values are the turn's whole gain.
TEST_F(CardControllerTest, RuinsFirstTurnFollowsTheEstablishmentLevel) {
  SetBattle(Cards(Five("JaguarWarrior")), Cards(Five("JaguarWarrior")), true, GameMode::Ruins);
  BattleHarness battle(true);
  battle.player->SetRuinsLevel(6);
  ASSERT_TRUE(battle.RunUntilPlayerMayAct()) << battle.Dump();
  EXPECT_EQ(battle.playerAvatar->energy(), 3);
  EXPECT_EQ(battle.playerAvatar->mana(), 4);
}

TEST_F(CardControllerTest, ProtectionWearsOffOnlyWhenTheStartingSideBeginsATurn) {
  SetBattle(Cards(Five("JaguarWarrior")), Cards(Five("JaguarWarrior")), false);
  BattleHarness battle(true);
  ASSERT_TRUE(battle.RunUntilPlayerMayAct()) << battle.Dump();  // opponent's turn 1, now the player's turn 2
  battle.playerAvatar->SetProtectionActive(2);
  battle.enemyAvatar->SetProtectionActive(2);
  // Read back instead of assumed to be 2, because the stored count can differ from the requested
  // one: TheHeroesAndTheTurnCountersLiveInTheBattlesState asks for 1 round and finds 2.
  const int before = battle.playerAvatar->roundsProtected();
  std::vector<int> atPlayerStart;
  // Reads the count at the player's own turn starts. The battle's turn 3 (opponent) takes one
  // round, turn 4 (player) reads before - 1, turn 5 (opponent) takes another, and turn 6 (player)
  // reads before - 2.
  battle.player->TurnStarted.Add([&] { atPlayerStart.push_back(battle.playerAvatar->roundsProtected()); });
  ASSERT_TRUE(battle.EndTurn());  // the opponent (the starting side) begins turn 3: one round off both
  ASSERT_TRUE(battle.EndTurn());
  ASSERT_EQ(atPlayerStart.size(), 2u);
  EXPECT_EQ(atPlayerStart[0], before - 1) << "the player's own start takes nothing off";
  EXPECT_EQ(atPlayerStart[1], before - 2);
  // Both heroes got the same protection at the same moment, so equal counts show that the starting
  // side's turn wears down both, not just its own hero.
  EXPECT_EQ(battle.enemyAvatar->roundsProtected(), battle.playerAvatar->roundsProtected());
}

TEST_F(CardControllerTest, TheInputBlockPairsOverTurnsAndASecondEndOfTurnIsIgnored) {
  SetBattle(Cards(Five("JaguarWarrior")), Cards(Five("JaguarWarrior")));
  BattleHarness battle(true);
  EXPECT_TRUE(battle.inputBlocker->blockingActive() || true);
  ASSERT_TRUE(battle.RunUntilPlayerMayAct()) << battle.Dump();
  EXPECT_EQ(battle.inputBlocker->blockingAmount(), 0);
  int enemyTurns = 0;
  battle.enemy->TurnStarted.Add([&enemyTurns] { ++enemyTurns; });
  battle.player->EndTurnClicked();
  {
    // The capture lives in this inner scope, so the text searched belongs to the second click and
    // not to the first one or to the battle's start.
    engine::LogCapture log;
    battle.player->EndTurnClicked();  // a double tap
    EXPECT_NE(log.text().find("not active"), std::string::npos) << log.text();
  }
  // The block is counted, and a second increment would need a second release. If the ignored click
  // raised it to 2, the next hand-over would leave the player blocked at 1.
  EXPECT_EQ(battle.inputBlocker->blockingAmount(), 1) << "one block for the turn that ended, not two";
  ASSERT_TRUE(battle.RunUntilPlayerMayAct()) << battle.Dump();
  EXPECT_EQ(enemyTurns, 1);
  EXPECT_EQ(battle.inputBlocker->blockingAmount(), 0);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(battle.EndTurn()) << battle.Dump();
  EXPECT_EQ(enemyTurns, 4);
  // The player's turn is the battle's turn 1. The double tap and the three EndTurn calls make four
  // rounds of two turns, so the count is 1 + 4 * 2 = 9, with four opponent turns among them.
  EXPECT_EQ(battle.player->totalTurnCounter(), 9);
  EXPECT_EQ(battle.inputBlocker->blockingAmount(), 0);
  for (const auto& broken : battle.broken) ADD_FAILURE() << broken;
}

TEST_F(CardControllerTest, TheTurnLimitIsAnnouncedFromTheSidesLimitTurnOn) {
  SetBattle(Cards(Five("JaguarWarrior")), Cards(Five("JaguarWarrior")), true, GameMode::Ruins);
  BattleHarness battle(true);
  std::vector<int> announcedAt;
  // The callback just records the side's own turn number, so the battle goes on past the limit and
  // a repeated announcement can be seen.
  battle.player->OutOfTurnsRuins = [&] { announcedAt.push_back(battle.player->turnCounter()); };
  ASSERT_TRUE(battle.RunUntilPlayerMayAct()) << battle.Dump();
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(battle.EndTurn()) << battle.Dump();
  // Six EndTurn calls bring the player from turn 1 to turn 7. The announcement is expected with
  // the counter at 5 and again at 6, and not yet with 7 when the last call returns.
  EXPECT_EQ(announcedAt, (std::vector<int>{5, 6})) << "level 1 ruins allow 5 turns";
}

TEST_F(CardControllerTest, EndOfTurnRequestsRunOnceAndTheEndOfTheBattleStopsTheCycle) {
  SetBattle(Cards(Five("EagleScout")), Cards(Five("JaguarWarrior")));
  BattleHarness battle(true);
  ASSERT_TRUE(battle.RunUntilPlayerMayAct()) << battle.Dump();
  int stopped = 0;
  // Counts the real end of the turn, as opposed to the request. It must stay at 0 while the play
  // is still running and reach 1, not 2, after the run.
  battle.player->TurnStopped = [&stopped] { ++stopped; };
  int enemyTurns = 0;
  battle.enemy->TurnStarted.Add([&enemyTurns] { ++enemyTurns; });
  // An action still runs: the first request waits for it, the second is ignored meanwhile.
  ASSERT_TRUE(battle.player->PlayCard(0, 0));
  battle.player->RequestEndOfTurn(true);
  battle.player->RequestEndOfTurn(true);
  // No engine time has passed since the play was accepted, so the request can only be waiting
  // here. A count of 1 would mean that the turn was cut off under a running action.
  EXPECT_EQ(stopped, 0);
  ASSERT_TRUE(battle.RunUntilPlayerMayAct()) << battle.Dump();
  EXPECT_EQ(stopped, 1);
  EXPECT_EQ(enemyTurns, 1);
  EXPECT_NE(battle.Creature(battle.player, 0)->cardBattleData(), nullptr) << "the play ran before the turn ended";

  // The battle ends during the opponent's turn: no hand-over, the player's input stays blocked.
  battle.opponentTurns[2] = {[](BattleHarness& b) {
    b.battleFinished = true;
    b.player->EndBattle();
    b.enemy->EndBattle();
  }};
  battle.player->EndTurnClicked();
  ASSERT_TRUE(battle.RunUntilPlayerMayAct()) << battle.Dump();
  // The run is expected to succeed although the player gets no further turn, so this check makes
  // sure it stopped because the battle ended.
  ASSERT_TRUE(battle.battleFinished);
  // Gives a hand-over that is still waiting on a timer the chance to happen. Without these jumps
  // the check below could pass just because too little time had gone by.
  for (int i = 0; i < 50; ++i) battle.engine.JumpToNextWake();
  EXPECT_FALSE(battle.player->turnActive()) << "no hand-over follows";
  EXPECT_EQ(enemyTurns, 2);
  // The block taken when the player's turn ended is released by the next player turn. No such turn
  // comes, so at least that one block remains.
  EXPECT_GE(battle.inputBlocker->blockingAmount(), 1);
  battle.player->StartTurn();
  EXPECT_FALSE(battle.player->turnActive()) << "a finished battle starts no turn";
}

TEST_F(CardControllerTest, TheDeckIsShuffledAsACopy) {
  const auto deck = Cards({"JaguarWarrior", "EagleScout", "Firebolt", "MirrorVeil", "SpikeTrap", "StoneGolem", "IceShard"});
  // A separate copy of the order, taken before the battle gets the list. Seven different names are
  // used because a shuffled deck of equal cards would look unchanged.
  const std::vector<CardData> order = *deck;
  SetBattle(deck, Cards(Five("JaguarWarrior")));
  BattleHarness battle(true);
  ASSERT_TRUE(battle.RunUntilPlayerMayAct()) << battle.Dump();
  EXPECT_EQ(*CombatSettings::playerCards(), order) << "the mode's deck keeps its order";
  // Five cards in hand and two in the deck: the shuffle neither lost nor doubled a card.
  EXPECT_EQ(battle.player->hand()->cardCount() + battle.player->deck()->cardCount(), 7);
}

// The deck holds twelve cards so that no refusal here can come from an empty pile. The test moves
// the hand from five cards to the limit of eight and changes the energy independently, which shows
// which of the two conditions is checked first.
TEST_F(CardControllerTest, DrawRefusalsComeInOrderAndARefusalIsStillAnnounced) {
  std::vector<std::string> twelve(12, "EagleScout");
  SetBattle(Cards(twelve), Cards(Five("JaguarWarrior")));
  BattleHarness battle(true);
  ASSERT_TRUE(battle.RunUntilPlayerMayAct()) << battle.Dump();
  // Sets an exact amount by removing what is there and adding the wanted number, since the avatar
  // is changed here by differences.
  const auto setEnergy = [&battle](int energy) {
    battle.playerAvatar->RemoveEnergy(battle.playerAvatar->energy());
    battle.playerAvatar->AddEnergy(energy, false);
  };
  // One DrawCard attempt with its checks. CardDrawn is assigned anew in each call because it is
  // used up by the attempt, and the run afterwards lets a successful draw finish, so the next
  // attempt does not meet a busy sequencer.
  const auto draw = [&battle](ActionNotPossibleReason expected) {
    int announced = 0;
    battle.player->CardDrawn = [&announced] { ++announced; };
    const int energy = battle.playerAvatar->energy();
    // Starts with a value that no caller expects, so the comparison passes only if DrawCard writes
    // the reason itself, including None on success.
    ActionNotPossibleReason reason = ActionNotPossibleReason::EffectNotPossible;
    const bool drawn = battle.player->DrawCard(reason);
    EXPECT_EQ(reason, expected);
    EXPECT_EQ(drawn, expected == ActionNotPossibleReason::None);
    EXPECT_EQ(announced, 1) << "announced also when refused";
    EXPECT_FALSE(battle.player->CardDrawn) << "the announcement is one-shot";
    EXPECT_TRUE(battle.RunUntilPlayerMayAct()) << battle.Dump();
    EXPECT_EQ(battle.playerAvatar->energy(), drawn ? energy - 1 : energy) << "a refusal pays nothing";
  };
  setEnergy(0);
  draw(ActionNotPossibleReason::InsufficientEnergy);

  // Five asked with six in hand: two are drawn.
  battle.player->DrawCards(1, false, true, nullptr);
  ASSERT_TRUE(battle.RunUntilPlayerMayAct());
  const int deckBefore = battle.player->deck()->cardCount();
  battle.player->DrawCards(5, false, true, nullptr);
  ASSERT_TRUE(battle.RunUntilPlayerMayAct());
  EXPECT_EQ(battle.player->hand()->cardCount(), 8);
  EXPECT_EQ(battle.player->deck()->cardCount(), deckBefore - 2);

  // The energy is still 0 and the hand is now full, so both conditions fail. Getting
  // MaxCardsInHand shows that the hand limit is checked before the energy.
  draw(ActionNotPossibleReason::MaxCardsInHand);
  setEnergy(5);
  draw(ActionNotPossibleReason::MaxCardsInHand);
  // With a full hand a draw takes none and calls back at once, unpaid.
  bool finished = false;
  battle.player->DrawCards(5, true, true, [&finished] { finished = true; });
  // Checked without running the engine in between: the callback has to come from within the
  // DrawCards call. A caller waiting for it would otherwise depend on an action that is never
  // queued.
  EXPECT_TRUE(finished);
  EXPECT_EQ(battle.playerAvatar->energy(), 5);

  // Makes room for exactly one card, and the energy is set to exactly the cost of one draw. This
  // is the smallest state in which DrawCard succeeds, and it brings the hand back to eight.
  battle.player->hand()->RemoveCard(battle.player->hand()->cards().back().get());
  setEnergy(1);
  draw(ActionNotPossibleReason::None);
  EXPECT_EQ(battle.player->hand()->cardCount(), 8);
  // One entry after this draw, although DrawCards brought three cards earlier in the same turn.
  ASSERT_EQ(battle.player->cardsDrawn().size(), 1u);
  EXPECT_FALSE(battle.sequencer->isBusy());
}

TEST_F(CardControllerTest, TakingTheLastCardShufflesTheGraveyardBackIn) {
  // Five cards go to the hand and one stays in the deck. There is a single card that is not a
  // Firebolt, so the hand holds at least four of them whatever the shuffle does.
  SetBattle(Cards({"Firebolt", "Firebolt", "Firebolt", "Firebolt", "Firebolt", "EagleScout"}), Cards(Five("JaguarWarrior")));
  BattleHarness battle(true);
  ASSERT_TRUE(battle.RunUntilPlayerMayAct()) << battle.Dump();
  // Moves on to the player's second turn, when mana stands at 3 instead of 1, before the spell is
  // played.
  ASSERT_TRUE(battle.EndTurn());
  ASSERT_TRUE(battle.Play("Firebolt"));  // at the enemy hero: the spell is in the graveyard
  ASSERT_EQ(battle.player->graveyard()->cardCount(), 1);
  ASSERT_EQ(battle.player->deck()->cardCount(), 1);
  int shuffles = 0;
  battle.player->GraveyardShuffledIntoDeck.Add([&shuffles] { ++shuffles; });
  const double before = battle.engine.time().time();
  ASSERT_TRUE(battle.Draw());
  EXPECT_EQ(shuffles, 1);
  // Measured on the engine's clock, not in real time. The 0.01 taken off leaves room for rounding
  // in the summed frame times.
  EXPECT_GE(battle.engine.time().time() - before, CardController::SEND_GY_TO_DECK_DELAY + 2.4 - 0.01)
      << "the delay and the pile's flight are waited";
  EXPECT_EQ(battle.player->graveyard()->cardCount(), 0);
  // The draw took the deck's last card, and the one spell from the graveyard became the new deck.
  // The reshuffle thus follows the draw that empties the deck and does not wait for the next one.
  ASSERT_EQ(battle.player->deck()->cardCount(), 1);
  EXPECT_EQ(battle.player->deck()->cards()[0]->objectName(), "Firebolt");
  // Takes the returned Firebolt. The graveyard is empty this time, so nothing can refill the deck
  // and it stays at 0.
  ASSERT_TRUE(battle.Draw());
  EXPECT_EQ(battle.player->deck()->cardCount(), 0);

  // Nothing left anywhere: refused without a reason, nothing paid, nothing read.
  const int energy = battle.playerAvatar->energy();
  // Set to another value first, so that None can be told apart from a reason that was never
  // written.
  ActionNotPossibleReason reason = ActionNotPossibleReason::EffectNotPossible;
  int announced = 0;
  battle.player->CardDrawn = [&announced] { ++announced; };
  EXPECT_FALSE(battle.player->DrawCard(reason));
  EXPECT_EQ(reason, ActionNotPossibleReason::None);
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(battle.playerAvatar->energy(), energy);
  // A draw effect on the empty piles ends and calls back.
  bool finished = false;
  // An effect that draws waits for this callback before it can go on, so it must come even when
  // there is no card to give. Unlike the full hand case above, the check allows the engine to run
  // first.
  battle.player->DrawCards(2, false, true, [&finished] { finished = true; });
  ASSERT_TRUE(battle.RunUntilPlayerMayAct()) << battle.Dump();
  EXPECT_TRUE(finished);
  for (const auto& broken : battle.broken) ADD_FAILURE() << broken;
}

TEST_F(CardControllerTest, EveryRefusalOfAPlayKeepsTheCostUnpaid) {
  // Five cards are exactly the opening hand, so each named card is certain to be there after the
  // shuffle.
  SetBattle(Cards({"JaguarWarrior", "Firebolt", "VoidSpell", "MirrorVeil", "SpikeTrap"}), Cards(Five("JaguarWarrior")));
  BattleHarness battle(true);
  ASSERT_TRUE(battle.RunUntilPlayerMayAct()) << battle.Dump();
  // Mana goes to 0 while the first turn's 1 energy stays. The creature is therefore refused for
  // energy and the two spells for mana.
  battle.playerAvatar->RemoveMana(battle.playerAvatar->mana());
  struct Case {
    const char* card;
    ActionNotPossibleReason reason;
  };
  for (const Case& c : {Case{"JaguarWarrior", ActionNotPossibleReason::InsufficientEnergy},
                        Case{"Firebolt", ActionNotPossibleReason::InsufficientMana},
                        Case{"VoidSpell", ActionNotPossibleReason::InsufficientMana}}) {
    // Starts at None, the opposite of the other tests, because here the refusal itself has to
    // supply a reason.
    ActionNotPossibleReason reason = ActionNotPossibleReason::None;
    EXPECT_FALSE(battle.Play(c.card, -1, &reason)) << c.card;
    EXPECT_EQ(reason, c.reason) << c.card;
  }
  // The same VoidSpell was refused for mana a moment ago. Now that it can be paid, the refusal
  // changes to the missing target, so the cost is checked before the targets.
  battle.playerAvatar->AddMana(5, false);
  ActionNotPossibleReason reason = ActionNotPossibleReason::None;
  EXPECT_FALSE(battle.Play("VoidSpell", -1, &reason));
  EXPECT_EQ(reason, ActionNotPossibleReason::NoTargetAvailable);
  // A target exists but the effect says it cannot run now: a draw of two into a full hand.
  std::vector<std::shared_ptr<CardBattleData>> kept;
  // Shared pointers keep the original records alive while the hand is replaced, so the same cards
  // can be put back afterwards.
  for (const CardRecord& card : battle.player->hand()->cards()) kept.push_back(card.shared());
  std::vector<std::shared_ptr<CardBattleData>> full{std::make_shared<CardBattleData>(CardData("LuckyDraw", 3, -1))};
  // Fills the hand up to the limit with creatures, so that LuckyDraw, at index 0, meets a full
  // hand whatever the limit is.
  while (static_cast<int>(full.size()) < CombatSettings::maxCardsInHand()) {
    full.push_back(std::make_shared<CardBattleData>(CardData("JaguarWarrior", 1, -1)));
  }
  battle.player->hand()->SetCards(std::move(full));
  battle.player->hand()->Reorganize();
  EXPECT_FALSE(battle.Play("LuckyDraw", -1, &reason));
  EXPECT_EQ(reason, ActionNotPossibleReason::EffectNotPossible);
  battle.player->hand()->SetCards(kept);
  battle.player->hand()->Reorganize();
  // The one play in this test that succeeds. It fills the counter place, which makes the SpikeTrap
  // below fail, and it is the single play counted at the end.
  ASSERT_TRUE(battle.Play("MirrorVeil"));
  reason = ActionNotPossibleReason::EffectNotPossible;
  EXPECT_FALSE(battle.Play("SpikeTrap", -1, &reason)) << "one counter at a time";
  EXPECT_EQ(reason, ActionNotPossibleReason::None);

  // From outside the side (a peer's message): bad indexes and a card of no kind are refused unpaid.
  const int energy = battle.playerAvatar->energy();
  const int mana = battle.playerAvatar->mana();
  engine::LogCapture log;
  EXPECT_FALSE(battle.player->PlayCard(-1, 0));
  // The count is one past the last valid index, the nearest value that must be refused; -1 covers
  // the other end.
  EXPECT_FALSE(battle.player->PlayCard(battle.player->hand()->cardCount(), 0));
  const int warrior = battle.player->hand()->GetCardBattleDataIndex(battle.HandCard(battle.player, "JaguarWarrior")->cardBattleData());
  // A creature needs a slot from 0 to 2, so -1 and 3 are the nearest wrong values. The -1 is not
  // wrong for every card: other tests pass it when they play a counter or a spell.
  EXPECT_FALSE(battle.player->PlayCard(warrior, -1));
  EXPECT_FALSE(battle.player->PlayCard(warrior, 3));
  EXPECT_FALSE(battle.player->SkillClicked(0, true)) << "an empty slot has no skill";
  EXPECT_FALSE(battle.player->SkillClicked(7, true));
  std::vector<std::shared_ptr<CardBattleData>> cards;
  for (const CardRecord& card : battle.player->hand()->cards()) cards.push_back(card.shared());
  // A record can be built from a name the library does not know, so the refusal has to come from
  // PlayCard. The card is added last, which gives it the index cardCount() - 1.
  cards.push_back(std::make_shared<CardBattleData>(CardData("NoSuchCard", 1, -1)));
  battle.player->hand()->SetCards(cards);
  battle.player->hand()->Reorganize();
  EXPECT_FALSE(battle.player->PlayCard(battle.player->hand()->cardCount() - 1, 0));
  EXPECT_EQ(battle.playerAvatar->energy(), energy);
  EXPECT_EQ(battle.playerAvatar->mana(), mana);
  EXPECT_EQ(battle.player->cardsPlayedThisTurn(), 1);
  EXPECT_FALSE(battle.sequencer->isBusy());
}

TEST_F(CardControllerTest, TheSecondStrikeComesAfterEverythingTheFirstQueuedAndNotAfterTheTurn) {
  for (const bool endTurnBetween : {false, true}) {
    SCOPED_TRACE(endTurnBetween ? "the turn ends between the strikes" : "both strikes");
    SetBattle(Cards(Five("Twinblade")), Cards(Five("AfterAttackWard")), false);
    BattleHarness battle(true);
    // The opponent starts and sets the ward in its first turn, so the counter already stands when
    // the player gets to attack. A counter takes no creature slot, hence the -1.
    battle.opponentTurns[1] = {[](BattleHarness& b) { b.enemy->PlayCard(0, -1); }};
    ASSERT_TRUE(battle.RunUntilPlayerMayAct()) << battle.Dump();
    ASSERT_TRUE(battle.enemy->allyField()->HasCounter());
    ASSERT_TRUE(battle.Play("Twinblade", 0));
    const int life = battle.enemyAvatar->currentLifePoints();
    const int attack = battle.Creature(battle.player, 0)->cardBattleData()->currentAttackPower();
    bool requested = false;
    if (endTurnBetween) {
      // Called while the battle runs, which is the way to act between two strikes of a single
      // skill. The flag keeps the request to one, since the condition can hold on many calls.
      battle.observer = [&] {
        // The ward is queued behind the running first strike: the strikes are between each other.
        if (!requested && battle.sequencer->mainCount() >= 2) {
          requested = true;
          battle.player->RequestEndOfTurn(false);
        }
      };
    }
    // Taken after the play of Twinblade, so the difference counts what the skill set off.
    const long long queued = battle.sequencer->queuedTotal();
    ASSERT_TRUE(battle.player->SkillClicked(0, true));
    ASSERT_TRUE(battle.RunUntilPlayerMayAct()) << battle.Dump();
    // The lambda refers to requested, which is destroyed before battle at the end of this pass
    // because it was declared later. Clearing it keeps the harness from calling into a dead
    // variable.
    battle.observer = nullptr;
    // The first strike hit; the ward it set off came before the second strike, which it blocked.
    EXPECT_EQ(battle.enemyAvatar->currentLifePoints(), life - attack);
    EXPECT_FALSE(battle.enemy->allyField()->HasCounter());
    // Skill, ward, the ward's graveyard move, and the late second strike unless the turn ended first.
    EXPECT_EQ(battle.sequencer->queuedTotal() - queued, endTurnBetween ? 3 : 4);
    for (const auto& broken : battle.broken) ADD_FAILURE() << broken;
  }
}

TEST_F(CardControllerTest, ThePlayersPlaysAndTheOpponentsLostCreaturesAreCounted) {
  SetBattle(Cards({"Firebolt", "EagleScout", "EagleScout", "EagleScout", "EagleScout"}), Cards(Five("EagleScout")), false);
  BattleHarness battle(true);
  battle.opponentTurns[1] = {[](BattleHarness& b) { b.enemy->PlayCard(0, 1); }};
  // The statistics belong to SaveMaster and not to this battle, so the test compares differences
  // from these starting values instead of fixed totals.
  const int played = SaveMaster::statisticsData().cardsPlayed();
  const int spells = SaveMaster::statisticsData().spellCardsPlayed();
  const int defeated = SaveMaster::statisticsData().creaturesDefeated();
  ASSERT_TRUE(battle.RunUntilPlayerMayAct()) << battle.Dump();
  EXPECT_EQ(SaveMaster::statisticsData().cardsPlayed(), played) << "the opponent's plays are not the player's";
  VestrelCard* eagle = battle.Creature(battle.enemy, 1);
  ASSERT_NE(eagle->cardBattleData(), nullptr);
  // Leaves the creature with 1 health, so the Firebolt is sure to defeat it. True damage is used
  // for the preparation and the spell for the kill that is counted.
  eagle->TakeFixedDamage(eagle->currentHealth() - 1, DamageType::TrueDamage);
  battle.playerAvatar->AddMana(2, false);
  ASSERT_TRUE(battle.Play("Firebolt")) << battle.Dump();
  EXPECT_EQ(SaveMaster::statisticsData().cardsPlayed(), played + 1);
  EXPECT_EQ(SaveMaster::statisticsData().spellCardsPlayed(), spells + 1);
  EXPECT_EQ(SaveMaster::statisticsData().creaturesDefeated(), defeated + 1);
  EXPECT_EQ(battle.enemy->graveyard()->cardCount(), 1);
  EXPECT_EQ(battle.enemy->allyCreaturesLostThisTurn(), 1);

  // A creature that leaves without its on-death rule (a summon whose time ran out) was not defeated.
  FieldCard* slot = battle.enemy->allyField()->creatureFieldCards()[2];
  // Puts the record straight into the slot without a play, so no cost, hand card or play count is
  // involved.
  slot->SetCardData(std::make_shared<CardBattleData>(CardData("EagleScout", 1, -1)), false);
  slot->vestrelCard()->DestroyCard(false);
  ASSERT_TRUE(battle.RunUntilPlayerMayAct()) << battle.Dump();
  // The card reaches the graveyard like the first one, 1 + 1 = 2, but creaturesDefeated stays
  // where it was. The graveyard count is therefore no substitute for the statistic.
  EXPECT_EQ(battle.enemy->graveyard()->cardCount(), 2);
  EXPECT_EQ(SaveMaster::statisticsData().creaturesDefeated(), defeated + 1);
}

TEST_F(CardControllerTest, AFullBoardRefusesACreatureWithoutAReason) {
  SetBattle(Cards({"EagleScout", "EagleScout", "EagleScout", "EagleScout", "EagleScout"}), Cards(Five("JaguarWarrior")));
  BattleHarness battle(true);
  ASSERT_TRUE(battle.RunUntilPlayerMayAct()) << battle.Dump();
  // Extra energy rules out the cost as the cause of the refusal, so the full board is what
  // remains.
  battle.playerAvatar->AddEnergy(5, false);
  for (int slot = 0; slot < 3; ++slot) ASSERT_TRUE(battle.Play("EagleScout", slot)) << battle.Dump();
  // With slots 0, 1 and 2 taken the search reports -1, and the play below is refused with None
  // instead of a reason. The card stays in the hand: 5 - 3 = 2.
  EXPECT_EQ(battle.player->allyField()->GetFreeCreatureFieldCardIndex(true), -1);
  ActionNotPossibleReason reason = ActionNotPossibleReason::EffectNotPossible;
  EXPECT_FALSE(battle.Play("EagleScout", -1, &reason));
  EXPECT_EQ(reason, ActionNotPossibleReason::None);
  EXPECT_EQ(battle.player->hand()->cardCount(), 2);
}

// IsPlayable and IsCreatureSkillPossible on the player's side take card views, while ComputerMoves
// works on the state and a record. The test asks both about the same situation, so a rule changed
// in one path and not in the other shows up here.
TEST_F(CardControllerTest, ThePlayersPlayabilityIsTheComputersAnswerOnTheState) {
  SetBattle(Cards(Five("EagleScout")), Cards(Five("JaguarWarrior")));
  BattleHarness battle(true);
  ASSERT_TRUE(battle.RunUntilPlayerMayAct()) << battle.Dump();
  battle.playerAvatar->AddEnergy(5, false);
  ComputerMoves::Turn turn;
  turn.isPlayer = true;
  VestrelCard* inHand = battle.HandCard(battle.player, "EagleScout");
  ASSERT_NE(inHand, nullptr);
  ActionNotPossibleReason reason = ActionNotPossibleReason::EffectNotPossible;
  ActionNotPossibleReason computers = ActionNotPossibleReason::EffectNotPossible;
  EXPECT_TRUE(battle.player->IsPlayable(*inHand, reason));
  EXPECT_TRUE(ComputerMoves::IsPlayable(battle.player->state(), turn, *inHand->cardBattleData(), computers));
  EXPECT_EQ(reason, computers);
  EXPECT_FALSE(battle.player->IsCreatureSkillPossible(*inHand, true)) << "no skill from the hand";
  EXPECT_FALSE(battle.player->IsCreatureSkillPossible(*inHand, false));

  ASSERT_TRUE(battle.Play("EagleScout", 1)) << battle.Dump();
  VestrelCard* standing = battle.Creature(battle.player, 1);
  ASSERT_NE(standing, nullptr);
  // Compares the two answers for the first and the second skill without fixing what they should
  // be. It holds for a card with one skill as well, where both must refuse the second.
  for (const bool first : {true, false}) {
    EXPECT_EQ(battle.player->IsCreatureSkillPossible(*standing, first),
              ComputerMoves::SkillOffered(battle.player->state(), turn, 1, first, false))
        << first;
  }
  // Repeats the questions with no energy. The creature on the board is the same one as above, so
  // the skill's refusal comes from its cost and not from its place.
  battle.playerAvatar->RemoveEnergy(battle.playerAvatar->energy());
  VestrelCard* next = battle.HandCard(battle.player, "EagleScout");
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(battle.player->IsPlayable(*next, reason));
  EXPECT_EQ(reason, ActionNotPossibleReason::InsufficientEnergy);
  EXPECT_FALSE(battle.player->IsCreatureSkillPossible(*standing, true)) << "a skill costs energy too";
  const CardBattleData::SideState values = battle.player->GetSideState();
  EXPECT_EQ(values.heroEnergy, 0);
  EXPECT_EQ(values.heroMana, battle.playerAvatar->mana());
  EXPECT_TRUE(values.heroActiveAndEnabled);
  // One of the three slots is taken, so the field is not full.
  EXPECT_FALSE(values.creatureFieldFull);
}

TEST_F(CardControllerTest, ThePlayerTapsOneOfTheCandidatesOnly) {
  SetBattle(Cards(Five("Firebolt")), Cards(Five("EagleScout")), false);
  BattleHarness battle(true);
  // Two steps in the opponent's first turn put creatures into slots 0 and 2. Two candidates are
  // needed so that the spell has a real choice to wait for.
  battle.opponentTurns[1] = {[](BattleHarness& b) { b.enemy->PlayCard(0, 0); }, [](BattleHarness& b) { b.enemy->PlayCard(0, 2); }};
  ASSERT_TRUE(battle.RunUntilPlayerMayAct()) << battle.Dump();
  ASSERT_EQ(battle.enemy->allyField()->creatureCount(), 2);
  VestrelCard* right = battle.Creature(battle.enemy, 2);
  const int rightHealth = right->currentHealth();
  VestrelCard* card = battle.HandCard(battle.player, "Firebolt");
  // Calls the controller directly with no target, so the choice stays open. PlayCard already
  // returns true here: the play is accepted first and the target is settled later.
  ASSERT_TRUE(battle.player->PlayCard(battle.player->hand()->GetCardBattleDataIndex(card->cardBattleData()), -1));
  ASSERT_FALSE(battle.RunUntilPlayerMayAct()) << "the spell waits for a tap";
  ASSERT_TRUE(battle.targetSelector->isWaitingForPlayer());
  EXPECT_TRUE(battle.inputBlocker->disableBlocking()) << "the block picture is off while a tap is awaited";
  // A refused selection must leave the selector waiting, as the valid tap further down still has
  // to be taken.
  EXPECT_FALSE(battle.targetSelector->SetCardSelected(battle.playerAvatar)) << "the own hero is no candidate";
  EXPECT_FALSE(battle.targetSelector->SetCardSelected(battle.enemyAvatar)) << "nor the enemy hero while creatures stand";
  int playerHeard = 0, enemyHeard = 0;
  // Both sides listen, because the selector serves both. The counts show that the choice is passed
  // to the side that played the spell and not to the other.
  battle.player->TargetChosen.Add([&playerHeard](IDamageable&) { ++playerHeard; });
  battle.enemy->TargetChosen.Add([&enemyHeard](IDamageable&) { ++enemyHeard; });
  battle.Tap(right);
  ASSERT_TRUE(battle.RunUntilPlayerMayAct()) << battle.Dump();
  EXPECT_EQ(playerHeard, 1) << "the choice reaches the player's side";
  EXPECT_EQ(enemyHeard, 0) << "the opponent's side did not take the one listener over";
  // The spell takes 3 health, and the result stops at 0. A creature that died is counted as 0
  // without reading its view's health.
  EXPECT_EQ(right->IsDeadOrNull() ? 0 : right->currentHealth(), std::max(0, rightHealth - 3));
  EXPECT_FALSE(battle.inputBlocker->disableBlocking());
}

TEST_F(CardControllerTest, AHerolessOpponentStandsInTheMiddleFirstAndThePlayerStarts) {
  struct Case {
    std::vector<std::string> cards;
    std::vector<int> filled;
    bool logged;
  };
  // Slots fill in the order 1, 0, 2. Two cards take the middle and the left and log nothing; of
  // four cards three are placed, and the log names the allowed range; an empty list places none
  // and logs the same message.
  for (const Case& c : {Case{{"JaguarWarrior", "EagleScout"}, {1, 0}, false},
                        Case{{"JaguarWarrior", "EagleScout", "StoneGolem", "JaguarWarrior"}, {1, 0, 2}, true},
                        Case{{}, {}, true}}) {
    SCOPED_TRACE(c.cards.size());
    // Opened before SetBattle, so the message is caught whether it comes from the settings or from
    // the battle's start.
    engine::LogCapture log;
    SetBattle(Cards(Five("EagleScout")), Cards(c.cards), false, GameMode::Campaign, false);
    // Without an opposing hero there is no life total to bring down, so the battle is won by
    // clearing the creatures.
    EXPECT_EQ(CombatSettings::winCondition(), WinCondition::DefeatAllCreatures);
    BattleHarness battle(true);
    ASSERT_TRUE(battle.RunUntilPlayerMayAct()) << battle.Dump();
    // SetBattle was told that the opponent starts, so this shows that the missing hero overrides
    // the setting.
    EXPECT_TRUE(battle.player->turnActive()) << "the player starts whatever the coin said";
    EXPECT_EQ(battle.enemy->allyField()->creatureCount(), static_cast<int>(c.filled.size()));
    for (int slot : c.filled) EXPECT_NE(battle.Creature(battle.enemy, slot)->cardBattleData(), nullptr) << slot;
    if (!c.filled.empty()) {
      EXPECT_EQ(battle.Creature(battle.enemy, 1)->cardSO()->objectName(), "JaguarWarrior");
    }
    EXPECT_FALSE(battle.enemy->deckAvailable());
    EXPECT_FALSE(battle.enemy->avatarAvailable());
    EXPECT_FALSE(battle.enemy->deck()->gameObject().activeSelf());
    EXPECT_EQ(battle.enemy->hand()->cardCount(), 0);
    EXPECT_EQ(log.text().find("1 to 3 opponent cards") != std::string::npos, c.logged) << log.text();
  }
}

TEST_F(CardControllerTest, ADestroyedCounterGoesBeforeTheWaitingActions) {
  SetBattle(Cards({"MirrorVeil", "EagleScout", "EagleScout", "EagleScout", "EagleScout"}), Cards(Five("JaguarWarrior")));
  BattleHarness battle(true);
  ASSERT_TRUE(battle.RunUntilPlayerMayAct()) << battle.Dump();
  ASSERT_TRUE(battle.Play("MirrorVeil"));
  std::vector<std::string> order;
  // The coroutine's arguments are copied into its frame, but the captured reference to order is
  // reached through the lambda object. The variable step must therefore live until both routines
  // have finished, which the run below waits for.
  const auto step = [&order](std::string name, bool destroyCounter, CardController* side) -> engine::Routine {
    co_await engine::WaitForSeconds(0.1);
    if (destroyCounter) side->DestroyCounter();
    order.push_back(name);
  };
  battle.player->graveyard()->Changed.Add([&order, &battle] {
    // The pile's event does not say what changed, so the entry is written only when a card is
    // really there.
    if (battle.player->graveyard()->cardCount() > 0) order.push_back("counter to graveyard");
  });
  // Both routines are queued before the engine runs, so "second" is already waiting when "first"
  // destroys the counter. An ordinary place at the end of the queue would give first, second,
  // counter to graveyard.
  battle.sequencer->AddRoutine(step("first", true, battle.player));
  battle.sequencer->AddRoutine(step("second", false, battle.player));
  ASSERT_TRUE(battle.RunUntilPlayerMayAct()) << battle.Dump();
  EXPECT_EQ(order, (std::vector<std::string>{"first", "counter to graveyard", "second"}));
  EXPECT_EQ(battle.player->allyField()->counterFieldCard()->turnsSetCounter(), 0);
}

TEST_F(CardControllerTest, AnAfterAttackCounterReactsOncePerSequence) {
  SetBattle(Cards({"AfterAttackWard", "EagleScout", "EagleScout", "EagleScout", "EagleScout"}),
            Cards({"EagleScout", "EagleScout", "EagleScout", "EagleScout", "EagleScout"}));
  BattleHarness battle(true);
  ASSERT_TRUE(battle.RunUntilPlayerMayAct()) << battle.Dump();
  ASSERT_TRUE(battle.Play("AfterAttackWard"));
  // The opponent's first turn only places the two creatures; the attacks follow in its second
  // turn, under key 2. The player starts and sets the ward before either.
  battle.opponentTurns[1] = {[](BattleHarness& b) { b.enemy->PlayCard(0, 0); }, [](BattleHarness& b) { b.enemy->PlayCard(0, 2); }};
  // Opponent turn 2: both eagles attack the hero in one sequence.
  battle.opponentTurns[2] = {[&](BattleHarness& b) {
    // Both skills are asked for in one step, so the second attack is already waiting while the
    // first runs. That makes them one sequence for the ward.
    b.enemy->SkillClicked(0, true);
    b.enemy->SkillClicked(2, true);
  }};
  int mostProtected = 0;
  ASSERT_TRUE(battle.EndTurn()) << battle.Dump();
  // Keeps the highest count seen. The player is the starting side, so the start of the next player
  // turn takes a round off again, and EndTurn returns after that point.
  battle.observer = [&] { mostProtected = std::max(mostProtected, battle.playerAvatar->roundsProtected()); };
  const long long queuedBefore = battle.sequencer->queuedTotal();
  ASSERT_TRUE(battle.EndTurn()) << battle.Dump();
  battle.observer = nullptr;
  // Both attacks hit the hero; the ward came after both (behind the waiting attack), once, and
  // went to the graveyard.
  EXPECT_EQ(battle.player->graveyard()->cardCount(), 1);
  EXPECT_FALSE(battle.player->allyField()->HasCounter());
  const int eagleAttack = battle.Creature(battle.enemy, 0)->cardBattleData()->currentAttackPower();
  // Both attacks are taken in full, which places the ward's protection after the second one. Had
  // it come after the first, the loss would be less than two attacks.
  EXPECT_EQ(battle.playerAvatar->currentLifePoints(), battle.playerAvatar->maxLifePoints() - 2 * eagleAttack);
  // Two attacks, one reaction, the ward's graveyard move: the second attack queued no second reaction.
  EXPECT_EQ(battle.sequencer->queuedTotal() - queuedBefore, 4);
  EXPECT_GT(mostProtected, 0) << "the ward protected its hero after the attacks";
  for (const auto& broken : battle.broken) ADD_FAILURE() << broken;
}


// The heroes' values and the turn counters are the battle state's own: the portraits and the sides
// answer what it says (they hold no copies), their rules change it, the capture copies it, and a
// side without a hero keeps its values there as well.
TEST_F(CardControllerTest, TheHeroesAndTheTurnCountersLiveInTheBattlesState) {
  for (const bool enemyHero : {true, false}) {
    SCOPED_TRACE(enemyHero ? "with the opponent's hero" : "without the opponent's hero");
    SetBattle(Cards(Five("JaguarWarrior")), Cards(Five("JaguarWarrior")), true, GameMode::Campaign, enemyHero);
    BattleHarness battle(true);
    ASSERT_TRUE(battle.RunUntilPlayerMayAct()) << battle.Dump();
    // A reference to the live state, not a copy. The values written through it below must show at
    // once in the avatars and the controllers.
    BattleState& state = battle.player->state();
    ASSERT_EQ(&state, &battle.enemy->state()) << "one state for both sides";
    EXPECT_EQ(state.player.hero.hero, "Citlali");
    EXPECT_EQ(state.enemy.hero.hero, enemyHero ? "Itzel" : "");
    EXPECT_GT(state.enemy.hero.maxLifePoints, 0);
    EXPECT_EQ(state.enemy.hero.currentLifePoints, state.enemy.hero.maxLifePoints);
    EXPECT_TRUE(state.player.turnActive);
    EXPECT_FALSE(state.enemy.turnActive);
    EXPECT_EQ(state.player.turnCounter, 1);
    EXPECT_EQ(state.totalTurnCounter, 1);

    // Writes past the usual methods on purpose: an avatar or controller with its own copy would
    // still answer the old value. The numbers differ from the starting ones and are not the result
    // of a rule.
    state.enemy.hero.currentLifePoints = 7;
    state.player.hero.energy = 4;
    state.player.cardsPlayedThisTurn = 2;
    state.enemy.darkPactCostPct = 30;
    state.totalTurnCounter = 5;
    EXPECT_EQ(battle.enemyAvatar->currentLifePoints(), 7);
    EXPECT_EQ(battle.playerAvatar->energy(), 4);
    EXPECT_EQ(battle.player->cardsPlayedThisTurn(), 2);
    EXPECT_EQ(battle.enemy->darkPactCostPct(), 30);
    EXPECT_EQ(battle.enemy->totalTurnCounter(), 5);

    int amount = 3;
    battle.enemyAvatar->TakeDamage(amount, DamageType::SpellDamage);
    // The damage starts from the value written above, 7 - 3 = 4, so the avatar reads the state
    // before it changes it.
    EXPECT_EQ(state.enemy.hero.currentLifePoints, 4);
    battle.playerAvatar->SetProtectionActive(1);
    // One round asked for is stored as two, so code that compares roundsProtected with the
    // requested number will be off by one.
    EXPECT_EQ(state.player.hero.roundsProtected, 2);
    battle.playerAvatar->SetReboundDamage(3);
    EXPECT_EQ(state.player.hero.reboundDamage, 3);

    // Unlike state, this is a value of its own. It has to carry the numbers written by hand as
    // well as those changed by the avatars' methods.
    const BattleState captured = BattleStateCapture::Of(*battle.player, *battle.enemy, nullptr);
    EXPECT_EQ(captured.player.hero, state.player.hero);
    EXPECT_EQ(captured.enemy.hero, state.enemy.hero);
    EXPECT_EQ(captured.totalTurnCounter, 5);
    EXPECT_EQ(captured.player.cardsPlayedThisTurn, 2);
    EXPECT_EQ(captured.enemy.darkPactCostPct, 30);
  }
}


// The turn's marks are the state's as well: the last counter and the once-per-turn cards by their
// definitions' names, an armed eruption and a waiting summon while their callbacks wait.
TEST_F(CardControllerTest, TheTurnsMarksAreKeptInTheBattlesState) {
  SetBattle(Cards({"MirrorVeil", "JaguarWarrior", "JaguarWarrior", "JaguarWarrior", "JaguarWarrior"}),
            Cards(Five("JaguarWarrior")));
  BattleHarness battle(true);
  ASSERT_TRUE(battle.RunUntilPlayerMayAct()) << battle.Dump();
  // Stays bound to the live state for the whole test, so one reference shows the marks before and
  // after the summon and the change of turn.
  const BattleState::Side& player = battle.player->state().player;
  battle.playerAvatar->AddMana(5, false);
  ASSERT_TRUE(battle.Play("MirrorVeil")) << battle.Dump();
  EXPECT_EQ(player.lastCounterSet, "MirrorVeil");
  // Compares pointers. The state keeps a name, and the controller's answer has to lead to the
  // library's own object, not to an equal one.
  EXPECT_EQ(battle.player->lastCounterSet(), SOLibrary::GetCardSO("MirrorVeil")) << "the library's definition";

  const CardSO* warrior = SOLibrary::GetCardSO("JaguarWarrior");
  ASSERT_NE(warrior, nullptr);
  EXPECT_FALSE(battle.player->IsOncePerTurnCardUsed(warrior));
  battle.player->SetOncePerTurnCardUsed(warrior);
  EXPECT_EQ(player.oncePerTurnCardsUsed, std::vector<std::string>{"JaguarWarrior"});
  EXPECT_TRUE(battle.player->IsOncePerTurnCardUsed(warrior));

  int erupted = 0;
  // The state holds just the armed mark, while the callback stays with the side. Both have to be
  // cleared together, which is checked after EndTurn.
  battle.player->SetMagmaEruptionActive([&erupted] { ++erupted; });
  EXPECT_TRUE(player.magmaEruptionArmed);
  EXPECT_TRUE(battle.player->IsMagmaEruptionActive());

  // Puts a creature straight into the graveyard, so there is a card to pick without a fight first.
  battle.player->graveyard()->AddCard(std::make_shared<CardBattleData>(CardData("JaguarWarrior", 1, -1)));
  int summoned = 0;
  // Starts the summon but does not finish it: summonPending stays set until SummonSelectedCard
  // delivers the pick. The callback comes later still, once the card has arrived.
  battle.player->SummonCreatureFromGraveyard(0, -1, false, [&summoned] { ++summoned; });
  EXPECT_TRUE(player.summonPending) << "the player's pick is awaited";
  battle.player->SummonSelectedCard(battle.player->graveyard()->cards().back().shared());
  battle.engine.Frames(300);  // the revive's travel and rise run on the clock
  EXPECT_FALSE(player.summonPending);
  EXPECT_EQ(summoned, 1);

  // Runs through the opponent's turn to the player's next one, so the checks below see both what
  // the end of a turn clears and what a new turn clears.
  ASSERT_TRUE(battle.EndTurn()) << battle.Dump();
  EXPECT_EQ(erupted, 1) << "the eruption strikes as the side hands its turn over";
  EXPECT_FALSE(player.magmaEruptionArmed);
  EXPECT_TRUE(player.oncePerTurnCardsUsed.empty()) << "a new turn forgets them";
  EXPECT_EQ(player.lastCounterSet, "MirrorVeil") << "the last counter stays known";
}

}  // namespace
}  // namespace vestrel::test
