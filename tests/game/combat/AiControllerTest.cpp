#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/CardData.h"
#include "game/combat/AiController.h"
#include "game/combat/BattleResultManager.h"
#include "game/combat/CardController.h"
#include "game/combat/Field.h"
#include "game/combat/FieldCard.h"
#include "game/combat/Hand.h"
#include "game/combat/HeroAvatar.h"
#include "game/combat/SidesFixture.h"
#include "game/combat/VestrelCard.h"

namespace vestrel::test {
namespace {

class AiControllerTest : public SidesTest {
protected:
  // A battle whose opponent is the computer; the player starts and nothing has been played yet.
  void Build(CombatSettings::CardList playerCards, CombatSettings::CardList enemyCards, GameMode mode = GameMode::Campaign,
             bool enemyHero = true) {
    SetBattle(std::move(playerCards), std::move(enemyCards), true, mode, enemyHero);
    battle = std::make_unique<BattleHarness>(true);
    battle->opponentScripted = false;
    ai = battle->engine.scene().CreateGameObject("Enemy Computer")->AddComponent<AiController>();
    ai->Setup(battle->enemy, battle->targetSelector, battle->sequencer);
    ai->MoveMade.Add([this](const std::string& label) { moves.push_back({battle->engine.engine.time().time(), label}); });
    battle->enemy->TurnStarted.Add([this] { turnStarts.push_back(battle->engine.engine.time().time()); });
    ASSERT_TRUE(battle->RunUntilPlayerMayAct()) << battle->Dump();
  }
  // The opponent's board and hand, set directly.
  void Creature(int slot, const std::string& name) {
    battle->enemy->allyField()->creatureFieldCards()[static_cast<std::size_t>(slot)]->SetCardData(
        std::make_shared<CardBattleData>(CardData(name, 1, -1)), false);
  }
  void HandCards(const std::vector<std::string>& names) {
    std::vector<std::shared_ptr<CardBattleData>> cards;
    for (const auto& name : names) cards.push_back(std::make_shared<CardBattleData>(CardData(name, 1, -1)));
    battle->enemy->hand()->SetCards(std::move(cards));
  }
  void Counter(const std::string& name, int turnsSet) {
    FieldCard* slot = battle->enemy->allyField()->counterFieldCard();
    slot->SetCardData(std::make_shared<CardBattleData>(CardData(name, 1, -1)), true);
    for (int i = 0; i < turnsSet; ++i) slot->IncreaseTurnsSetCounter();
  }
  void Energy(int energy) {
    HeroAvatar* avatar = battle->enemyAvatar;
    avatar->RemoveEnergy(avatar->energy());
    avatar->AddEnergy(energy, false);
  }
  std::vector<std::string> Labels(const std::vector<AiMove>& list) const {
    std::vector<std::string> labels;
    for (const AiMove& move : list) labels.push_back(move.label());
    return labels;
  }
  // Plays the opponent's whole turn after the player ends theirs.
  void PlayOpponentTurn() { ASSERT_TRUE(battle->EndTurn()) << battle->Dump(); }

  struct Move {
    double time;
    std::string label;
  };
  std::unique_ptr<BattleHarness> battle;
  AiController* ai = nullptr;
  std::vector<Move> moves;
  std::vector<double> turnStarts;
};

TEST_F(AiControllerTest, EnrageFollowsTheOfferedFirstSkillByTwoAndOtherwiseSitsAtItsBase) {
  Build(Cards({"Sprout", "Sprout", "Sprout", "Sprout", "Sprout", "Sprout"}), Cards({"Sprout", "Sprout", "Sprout"}));
  HandCards({});
  Creature(1, "StoneGolem");
  Energy(3);
  std::vector<AiMove> list = ai->ListMoves();
  ASSERT_EQ(Labels(list), (std::vector<std::string>{"skill 1 of StoneGolem in slot 1", "skill 2 of StoneGolem in slot 1"}));
  EXPECT_NEAR(list[0].priority(), 10.0f, 0.5f);
  EXPECT_EQ(list[1].priority(), list[0].priority() + AiController::ENRAGE_PRIORITY_ADDITION);
  const std::optional<AiMove> chosen = ai->ChooseNextMove();
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(chosen->label(), "skill 2 of StoneGolem in slot 1");

  // The first skill used up this turn: the enrage alone, at its fixed base.
  battle->enemy->allyField()->GetCreatureVestrelCard(1)->cardBattleData()->AddCreatureSkillToExecute(true);
  list = ai->ListMoves();
  ASSERT_EQ(Labels(list), (std::vector<std::string>{"skill 2 of StoneGolem in slot 1"}));
  EXPECT_EQ(list[0].priority(), AiController::ENRAGE_PRIORITY_SKILL1_UNAVAILABLE + AiController::ENRAGE_PRIORITY_ADDITION);
}

TEST_F(AiControllerTest, DrawComesBeforeDestroyingTheCounterWhichNeedsTwoTurnsAndAnotherCounter) {
  struct Case {
    const char* name;
    int turnsSet;
    std::vector<std::string> hand;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"stood two turns, another counter in hand", 2, {"SpikeTrap"}, {"draw", "destroy counter"}},
      {"stood one turn", 1, {"SpikeTrap"}, {"draw"}},
      {"only the same counter in hand", 3, {"MirrorVeil"}, {"draw"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cards left in the deck after the starting hand, so a draw has something to draw.
    Build(Cards({"Sprout", "Sprout", "Sprout", "Sprout", "Sprout", "Sprout"}),
          Cards({"Sprout", "Sprout", "Sprout", "Sprout", "Sprout", "Sprout", "Sprout", "Sprout"}));
    HandCards(c.hand);
    Counter("MirrorVeil", c.turnsSet);
    // One energy and no mana: nothing in the hand can be played, a draw can be paid.
    Energy(1);
    battle->enemyAvatar->RemoveMana(battle->enemyAvatar->mana());
    std::vector<AiMove> list = ai->ListMoves();
    EXPECT_EQ(Labels(list), c.expected);
    const std::optional<AiMove> chosen = ai->ChooseNextMove();
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->label(), "draw");
    battle.reset();
  }
}

TEST_F(AiControllerTest, AHeroLessSideOnlyUsesCreatureSkills) {
  Build(Cards({"Sprout", "Sprout", "Sprout", "Sprout", "Sprout", "Sprout"}), Cards({"Warrior"}), GameMode::Campaign, false);
  HandCards({"Sprout", "Firebolt"});
  Energy(5);
  const std::vector<std::string> labels = Labels(ai->ListMoves());
  ASSERT_FALSE(labels.empty());
  for (const std::string& label : labels) EXPECT_EQ(label.rfind("skill ", 0), 0u) << label;
}

TEST_F(AiControllerTest, TheRuinsFlipIsOfferedOnceATurnAndOnlyWhenNothingElseIs) {
  Build(Cards({"Sprout", "Sprout", "Sprout", "Sprout", "Sprout", "Sprout"}),
        Cards({"Sprout", "Sprout", "Sprout", "Sprout", "Sprout", "Sprout", "Sprout", "Sprout"}), GameMode::Ruins);
  HandCards({});
  Energy(1);
  // A draw is possible: no flip.
  EXPECT_EQ(Labels(ai->ListMoves()), (std::vector<std::string>{"draw"}));
  Energy(0);
  const std::vector<AiMove> list = ai->ListMoves();
  ASSERT_EQ(Labels(list), (std::vector<std::string>{"ruins flip"}));
  EXPECT_EQ(list[0].priority(), AiController::ULMECATL_FLIP_PRIORITY);
  EXPECT_TRUE(ai->ListMoves().empty());
  ai->TurnStarted();
  EXPECT_EQ(Labels(ai->ListMoves()), (std::vector<std::string>{"ruins flip"}));
}

TEST_F(AiControllerTest, AStuckSideLeavesOutAttacksThatCanOnlyMissAndDrawsInstead) {
  // A melee attacker before a flier takes nothing off it. Deadlocked, the side still makes that
  // attack (a merely possible move); stuck, it leaves the attack out while nothing it could hit
  // can be hurt, and the energy goes to the draw.
  struct Case {
    const char* name;
    std::vector<std::string> facing;
    bool attackWhenStuck;
  };
  const std::vector<Case> cases = {
      {"a lone flier", {"Bat"}, false},
      {"two fliers", {"Bat", "Bat"}, false},
      {"a flier beside one it can hurt", {"Bat", "Sprout"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(Cards({"Sprout", "Sprout", "Sprout", "Sprout", "Sprout", "Sprout"}),
          Cards({"Sprout", "Sprout", "Sprout", "Sprout", "Sprout", "Sprout", "Sprout", "Sprout"}));
    HandCards({});
    Creature(0, "Twinblade");
    for (std::size_t i = 0; i < c.facing.size(); ++i) {
      battle->player->allyField()->creatureFieldCards()[i]->SetCardData(
          std::make_shared<CardBattleData>(CardData(c.facing[i], 1, -1)), false);
    }
    Energy(3);
    const std::string attack = "skill 1 of Twinblade in slot 0";
    const auto listed = [&](const std::string& label) {
      const std::vector<std::string> labels = Labels(ai->ListMoves());
      return std::find(labels.begin(), labels.end(), label) != labels.end();
    };
    // Turn starts with both heroes' life unchanged; the first one only notes the lives.
    for (int turn = 0; turn <= AiController::TURNS_WITHOUT_LIFE_CHANGE_BEFORE_DEADLOCK; ++turn) ai->TurnStarted();
    ASSERT_TRUE(ai->deadlocked());
    ASSERT_FALSE(ai->stuck());
    EXPECT_TRUE(listed(attack));
    for (int turn = AiController::TURNS_WITHOUT_LIFE_CHANGE_BEFORE_DEADLOCK; turn < AiController::TURNS_WITHOUT_LIFE_CHANGE_BEFORE_STUCK;
         ++turn) {
      ai->TurnStarted();
    }
    ASSERT_TRUE(ai->stuck());
    EXPECT_EQ(listed(attack), c.attackWhenStuck);
    EXPECT_TRUE(listed("draw"));
    battle.reset();
  }
}

TEST_F(AiControllerTest, OnABoardNoMoveChangesTheComputerGivesUpForItselfAndThePlayerWins) {
  // A melee attacker before a flier, nothing to draw: the computer's attacks only miss and the
  // player only ends the turn, so neither hero's life ever falls. The computer surrenders its own
  // side once it has gone TURNS_WITHOUT_NEW_LOW_BEFORE_GIVING_UP turns without a new low.
  Build(Cards({"Sprout", "Sprout", "Sprout", "Sprout", "Sprout", "Sprout"}), Cards({}), GameMode::Arena);
  std::vector<bool> results;
  BattleResultManager::References references;
  references.playerHeroAvatar = battle->playerAvatar;
  references.enemyHeroAvatar = battle->enemyAvatar;
  references.playerCardController = battle->player;
  references.enemyCardController = battle->enemy;
  references.inputBlocker = battle->inputBlocker;
  references.evaluateBattleResult = [&results](bool isVictory) { results.push_back(isVictory); };
  BattleResultManager* judge = battle->engine.scene().CreateGameObject("Battle Result")->AddComponent<BattleResultManager>();
  judge->Setup(references);
  HandCards({});
  Creature(0, "Twinblade");
  battle->player->allyField()->creatureFieldCards()[0]->SetCardData(std::make_shared<CardBattleData>(CardData("Bat", 1, -1)),
                                                                     false);
  const int playerLife = battle->playerAvatar->currentLifePoints();
  const int enemyLife = battle->enemyAvatar->currentLifePoints();
  int opponentTurns = 0;
  while (!judge->battleFinished() && opponentTurns <= AiController::TURNS_WITHOUT_NEW_LOW_BEFORE_GIVING_UP + 5) {
    battle->EndTurn();
    ++opponentTurns;
  }
  ASSERT_TRUE(judge->battleFinished());
  // The first turn only notes the lives; the surrender comes at the start of the turn after.
  EXPECT_EQ(opponentTurns, AiController::TURNS_WITHOUT_NEW_LOW_BEFORE_GIVING_UP + 1);
  EXPECT_EQ(turnStarts.size(), static_cast<std::size_t>(opponentTurns));
  EXPECT_TRUE(ai->givingUp());
  EXPECT_EQ(battle->playerAvatar->currentLifePoints(), playerLife);
  EXPECT_EQ(battle->enemyAvatar->currentLifePoints(), enemyLife);
  // The surrender once, in the last turn, and then only that turn's end.
  const auto gaveUp = std::find_if(moves.begin(), moves.end(), [](const Move& move) { return move.label == "give up"; });
  ASSERT_NE(gaveUp, moves.end());
  EXPECT_GE(gaveUp->time, turnStarts.back());
  for (auto after = gaveUp + 1; after != moves.end(); ++after) EXPECT_EQ(after->label, "end turn");
  EXPECT_TRUE(judge->victory());
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_FALSE(battle->player->turnActive());
  EXPECT_FALSE(battle->enemy->turnActive());
  battle.reset();
}

TEST_F(AiControllerTest, ATurnWithNothingToDoEndsAfterTwoWaitsEvenWithEmptyPiles) {
  // No cards at all: the draw is paid for but there is nothing to draw from, so it is not offered.
  Build(Cards({"Sprout", "Sprout", "Sprout", "Sprout", "Sprout", "Sprout"}), Cards({}));
  PlayOpponentTurn();
  ASSERT_EQ(turnStarts.size(), 1u);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].label, "end turn");
  EXPECT_NEAR(moves[0].time - turnStarts[0], 2 * AiController::NEXT_ACTION_DELAY, 1e-3);
  EXPECT_TRUE(battle->player->turnActive());
  for (const auto& broken : battle->broken) ADD_FAILURE() << broken;
}

TEST_F(AiControllerTest, MovesArePacedAndTheTurnEndsWhenNothingIsLeft) {
  Build(Cards({"Sprout", "Sprout", "Sprout", "Sprout", "Sprout", "Sprout"}),
        Cards({"Sprout", "Sprout", "Sprout", "Sprout", "Sprout", "Sprout"}));
  PlayOpponentTurn();
  ASSERT_GE(moves.size(), 2u);
  EXPECT_EQ(moves.back().label, "end turn");
  EXPECT_NEAR(moves.front().time - turnStarts[0], 2 * AiController::NEXT_ACTION_DELAY, 1e-3);
  // Each next move is chosen once the last one has resolved, and made a wait later.
  for (std::size_t i = 1; i < moves.size(); ++i) {
    EXPECT_GE(moves[i].time - moves[i - 1].time, AiController::NEXT_ACTION_DELAY - 1e-3) << moves[i].label;
  }
  EXPECT_GT(battle->enemy->allyField()->creatureCount(), 0);
  EXPECT_TRUE(battle->player->turnActive());
  for (const auto& broken : battle->broken) ADD_FAILURE() << broken;
}

TEST_F(AiControllerTest, AStopEndsTheTurnAtTheNextChoiceAndAMoveChosenBeforeItNeverRuns) {
  struct Case {
    const char* name;
    // When the stop comes: after the first move was made, or while the first chosen move waits.
    bool duringTheWait;
    bool battleEnds;
  };
  for (const Case& c : {Case{"after a move", false, false}, Case{"during the wait", true, false},
                        Case{"the battle ends during the wait", true, true}}) {
    SCOPED_TRACE(c.name);
    moves.clear();
    turnStarts.clear();
    Build(Cards({"Sprout", "Sprout", "Sprout", "Sprout", "Sprout", "Sprout"}),
          Cards({"Sprout", "Sprout", "Sprout", "Sprout", "Sprout", "Sprout"}));
    const auto stop = [&] {
      if (c.battleEnds) {
        battle->battleFinished = true;
        battle->player->EndBattle();
        battle->enemy->EndBattle();
      } else {
        battle->enemy->RequestEndOfTurn(false);
      }
    };
    if (!c.duringTheWait) ai->MoveMade.Add([&](const std::string& label) {
      if (moves.size() == 1 && label != "end turn") stop();
    });
    battle->player->EndTurnClicked();
    if (c.duringTheWait) {
      // The first choice is made a wait after the turn starts; the move would run a wait later.
      ASSERT_TRUE(battle->engine.JumpUntil([&] {
        return !turnStarts.empty() && battle->engine.engine.time().time() > turnStarts[0] + AiController::NEXT_ACTION_DELAY;
      }));
      ASSERT_LT(battle->engine.engine.time().time(), turnStarts[0] + 2 * AiController::NEXT_ACTION_DELAY);
      stop();
    }
    ASSERT_TRUE(battle->engine.JumpUntil([&] { return !turnStarts.empty() && !battle->enemy->turnActive(); }, 10000))
        << battle->Dump();
    const std::size_t expected = c.duringTheWait ? 0u : 1u;
    std::size_t made = 0;
    for (const Move& move : moves) made += move.label != "end turn" ? 1 : 0;
    EXPECT_EQ(made, expected);
    if (!c.battleEnds) {
      ASSERT_FALSE(moves.empty());
      EXPECT_EQ(moves.back().label, "end turn");
    }
    battle.reset();
  }
}

TEST_F(AiControllerTest, InARealtimeDuelTheComputerStaysOut) {
  SetBattle(Cards({"Sprout", "Sprout", "Sprout"}), Cards({"Sprout", "Sprout", "Sprout"}), true, GameMode::RealtimeDuel);
  BattleHarness duel(true);
  AiController* computer = duel.engine.scene().CreateGameObject("Enemy Computer")->AddComponent<AiController>();
  computer->Setup(duel.enemy, duel.targetSelector, duel.sequencer);
  duel.engine.Frame();
  EXPECT_FALSE(computer->enabled());
  duel.enemy->TurnStarted.Invoke();
  EXPECT_FALSE(computer->controlEnabled());
}

}  // namespace
}  // namespace vestrel::test
