/*
 * Checks that BattleStateQuestions, which answers an effect's questions from plain battle state,
 * agrees with the scene's components and with ComponentEffectBattle. In the live half, computer
 * players fight whole battles; after each move AskViews reads the components, Ask puts the same
 * questions through the EffectBattle interface, and Differences compares the two lists. That
 * comparison goes by position, so Ask and AskViews must add the same names in the same order, and
 * a question added to one has to be added to the other. The second half needs no scene: it sets up
 * a small Board by hand and compares single answers with expected numbers, then tries a battle
 * without an own side and operations that are refused.
 */
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/app/ComputerBattle.h"
#include "game/battle/rules/BattleState.h"
#include "game/battle/rules/BattleStateQuestions.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/battle/rules/SideRules.h"
#include "game/battle/view/AiController.h"
#include "game/battle/view/BattleSceneBuilder.h"
#include "game/battle/view/CardAnimator.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/CardStack.h"
#include "game/battle/view/ComponentEffectBattle.h"
#include "game/battle/view/Field.h"
#include "game/battle/view/FieldCard.h"
#include "game/battle/view/Hand.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/battle/view/VestrelCard.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/CardData.h"
#include "game/cards/CardSO.h"
#include "game/cards/CardType.h"
#include "game/cards/PassiveSkillSO.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/SaveMaster.h"
#include "game/utilities/RandomSource.h"
#include "engine/resources/Resources.h"
#include "game/support/LibraryFixture.h"
#include "support/EngineHarness.h"

namespace vestrel::test {
namespace {

using Side = EffectBattle::Side;
// Every question's answer in a fixed order, named for the failure message.
using Answers = std::vector<std::pair<std::string, long long>>;

// The ends of the range and the middle, with 99 beside 100 to tell a creature at full health from
// one just short of it.
constexpr int PERCENTAGES[] = {0, 25, 50, 99, 100};

// Turns a pointer into a number so that identity fits in the answer list. The values differ from
// run to run and mean something only when compared within one.
long long Id(const void* pointer) { return static_cast<long long>(reinterpret_cast<std::uintptr_t>(pointer)); }

// The answers through the kinds' own interface: the state's questions and the component battle's.
Answers Ask(const EffectBattle& battle) {
  Answers answers;
  // Bools arrive here as 0 or 1, so yes-or-no answers and amounts share one type.
  const auto add = [&answers](std::string name, long long value) { answers.emplace_back(std::move(name), value); };
  add("hasSourceRecord", battle.hasSourceRecord());
  add("sourceLevel", battle.sourceLevel());
  add("sourceAttack", battle.sourceAttack());
  add("sourceHealthPercentage", battle.sourceHealthPercentage());
  add("sourceTurnsToLive", battle.sourceTurnsToLive());
  add("sourceEnraged", battle.sourceEnraged());
  add("sourceDefending", battle.sourceDefending());
  add("sourceIsSpell", battle.sourceIsSpell());
  add("sourceIsIceShard", battle.sourceIsIceShard());
  add("sourceCard", Id(battle.sourceCard()));
  add("sourceHasVampirism", battle.sourceHasVampirism());
  add("sourceVampirismHealing", battle.sourceVampirismHealing());
  add("energy", battle.energy());
  add("mana", battle.mana());
  add("maxLife", battle.maxLife());
  add("currentLife", battle.currentLife());
  add("heroShown", battle.heroShown());
  add("avatarAvailable", battle.avatarAvailable());
  add("deckAvailable", battle.deckAvailable());
  add("handHoldsCounter", battle.handHoldsCounter());
  add("cardsPlayedThisTurn", battle.cardsPlayedThisTurn());
  add("iceShardsPlayedThisTurn", battle.iceShardsPlayedThisTurn());
  add("darkPactCostPercentage", battle.darkPactCostPercentage());
  // sourceCard is null when there is no source, so this question and drewCard are also asked about
  // a null card; AskViews passes on its null definition in the same way.
  add("oncePerTurnCardUsed", battle.oncePerTurnCardUsed(battle.sourceCard()));
  add("otherSideTurnActive", battle.otherSideTurnActive());
  add("eruptionArmedAgainstEnemy", battle.eruptionArmedAgainstEnemy());
  add("drewCard", battle.drewCard(battle.sourceCard()));
  add("graveyardHoldsCreatures", battle.graveyardHoldsCreatures());
  add("graveyardHoldsUndead", battle.graveyardHoldsUndead());
  add("creatureSlotsFull", battle.creatureSlotsFull());
  add("enemyHasCreatureWhereSilencingIsUseful", battle.enemyHasCreatureWhereSilencingIsUseful());
  add("enemyHasCreatureWithoutMagicBarrier", battle.enemyHasCreatureWithoutMagicBarrier());
  add("enemyHasCreatureWithoutAllyInColumn", battle.enemyHasCreatureWithoutAllyInColumn());
  add("attackIsUseful", battle.attackIsUseful());
  // The side is added to each name, so the same question for both sides gives two entries such as
  // "handCount own" and "handCount enemy".
  for (const Side side : {Side::Own, Side::Enemy}) {
    const std::string of = side == Side::Own ? " own" : " enemy";
    add("handCount" + of, battle.handCount(side));
    add("livingCount" + of, battle.livingCount(side));
    add("holdsCreatures" + of, battle.holdsCreatures(side));
    add("hasCreatureNotEnraged" + of, battle.hasCreatureNotEnraged(side));
    add("hasCreatureNotDefending" + of, battle.hasCreatureNotDefending(side));
    add("hasCreatureNotSilenced" + of, battle.hasCreatureNotSilenced(side));
    for (const int percentage : PERCENTAGES) {
      add("hasCreatureAtOrBelow " + std::to_string(percentage) + of,
          battle.hasCreatureAtOrBelowHealthPercentage(side, percentage));
    }
    // Only the number of creatures is compared here, not which ones they are.
    add("creaturesNotEnraged" + of, static_cast<long long>(battle.creaturesNotEnraged(side).size()));
    // The list grows with the board: each creature adds nine answers. If the two sources disagree
    // on how many creatures there are, the list lengths differ and Differences reports only the
    // lengths.
    const std::vector<EffectTarget> creatures = battle.livingCreatures(side);
    add("livingCreatures" + of, static_cast<long long>(creatures.size()));
    for (std::size_t i = 0; i < creatures.size(); ++i) {
      const std::string at = of + " creature " + std::to_string(i);
      add("isCard" + at, battle.isCard(creatures[i]));
      add("cardOf" + at, Id(battle.cardOf(creatures[i])));
      add("manaCostOf" + at, battle.manaCostOf(creatures[i]));
      add("isPlayableCard" + at, battle.isPlayableCard(creatures[i]));
      add("attackOf" + at, battle.attackOf(creatures[i]));
      add("currentHealth" + at, battle.currentHealth(creatures[i]));
      add("maxHealth" + at, battle.maxHealth(creatures[i]));
      add("isDeadOrNull" + at, battle.isDeadOrNull(creatures[i]));
      add("isDefending" + at, battle.isDefending(creatures[i]));
    }
    const EffectTarget hero = battle.hero(side);
    add("isHero" + of, battle.isHero(hero));
    add("isCard hero" + of, battle.isCard(hero));
    add("currentHealth hero" + of, battle.currentHealth(hero));
    add("maxHealth hero" + of, battle.maxHealth(hero));
    add("isDeadOrNull hero" + of, battle.isDeadOrNull(hero));
  }
  // The target may be empty. cardOf is asked all the same and has to give null then, which
  // AskViews expects when no counter is held.
  const EffectTarget counter = battle.ownCounter();
  add("ownCounter", static_cast<bool>(counter));
  add("cardOf ownCounter", Id(battle.cardOf(counter)));
  // A target has no plain value to compare, so it is reduced to whether it is a card; AskViews
  // expects 1 exactly when the source has a battle record.
  add("sourceTarget", battle.isCard(battle.sourceTarget()));
  return answers;
}

// The same answers read off the scene's components, as the battle answered before its questions
// moved to the state: the boards' own checks, the portraits, the hand and the piles.
Answers AskViews(CardController& side, VestrelCard* source) {
  Answers answers;
  const auto add = [&answers](std::string name, long long value) { answers.emplace_back(std::move(name), value); };
  // A source view can exist without a battle record, for instance on an empty place, so the view,
  // its record and its definition are each checked on their own and fall back to 0, false or null.
  const CardBattleData* record = source ? source->cardBattleData() : nullptr;
  const CardSO* definition = source ? source->cardSO() : nullptr;
  const PassiveSkillSO* passive = record ? record->GetPassiveSkill() : nullptr;
  CardController* other = side.otherCardController();
  const HeroAvatar* hero = side.allyHeroAvatar();
  Field* own = side.allyField();
  Field* enemy = side.enemyField();
  add("hasSourceRecord", record != nullptr);
  add("sourceLevel", record ? record->level() : 0);
  add("sourceAttack", record ? record->currentAttackPower() : 0);
  add("sourceHealthPercentage", record ? record->healthPercentage() : 0);
  add("sourceTurnsToLive", record ? record->turnsToLive() : 0);
  add("sourceEnraged", record != nullptr && record->enraged());
  add("sourceDefending", record != nullptr && record->defendActive());
  add("sourceIsSpell", definition != nullptr && definition->cardType() == CardType::Spell);
  add("sourceIsIceShard", definition != nullptr && definition == SOLibrary::iceShard());
  add("sourceCard", Id(definition));
  add("sourceHasVampirism", passive != nullptr && passive->isVampirism());
  add("sourceVampirismHealing", record ? record->GetVampirismHealingAmount() : 0);
  add("energy", hero->energy());
  add("mana", hero->mana());
  add("maxLife", hero->maxLifePoints());
  add("currentLife", hero->currentLifePoints());
  add("heroShown", hero->isShown());
  add("avatarAvailable", side.avatarAvailable());
  add("deckAvailable", side.deckAvailable());
  bool counterInHand = false;
  // Cards without a definition are passed over before their type is read.
  for (const auto& card : side.hand()->cards()) counterInHand |= card->cardSO() && card->cardSO()->cardType() == CardType::Counter;
  add("handHoldsCounter", counterInHand);
  add("cardsPlayedThisTurn", side.cardsPlayedThisTurn());
  add("iceShardsPlayedThisTurn", side.iceShardCardsPlayedThisTurn());
  add("darkPactCostPercentage", side.darkPactCostPct());
  add("oncePerTurnCardUsed", side.IsOncePerTurnCardUsed(definition));
  add("otherSideTurnActive", other->turnActive());
  add("eruptionArmedAgainstEnemy", other->IsMagmaEruptionActive());
  bool drawn = false;
  // Compares definitions, not single cards: drawing one copy of a card answers yes for any other
  // copy of it as the source.
  for (const auto& card : side.cardsDrawn()) drawn |= card && card->cardSO() == definition;
  add("drewCard", drawn);
  // The graveyard answers come from SideRules on the side's own state, not from a component. The
  // flag narrows the candidates to undead creatures, and the answer is whether any are left.
  add("graveyardHoldsCreatures", !SideRules::SummonCandidates(side.side(), false).empty());
  add("graveyardHoldsUndead", !SideRules::SummonCandidates(side.side(), true).empty());
  add("creatureSlotsFull", own->IsCreatureFieldFull());
  add("enemyHasCreatureWhereSilencingIsUseful", enemy->HasCreatureWhereSilencingIsUseful());
  add("enemyHasCreatureWithoutMagicBarrier", enemy->HasCreatureWithoutMagicBarrier());
  // The check needs both boards, because it compares the enemy's columns with the own side's.
  add("enemyHasCreatureWithoutAllyInColumn", enemy->HasCreatureWithoutAllyInColumn(*own));
  // The record is tested first because the field's check takes it by reference.
  add("attackIsUseful", record != nullptr && enemy->IsAttackUseful(*record));
  for (const Side which : {Side::Own, Side::Enemy}) {
    const std::string of = which == Side::Own ? " own" : " enemy";
    Field* field = which == Side::Own ? own : enemy;
    CardController* controller = which == Side::Own ? &side : other;
    add("handCount" + of, controller->hand()->cardCount());
    add("livingCount" + of, field->creatureCount());
    add("holdsCreatures" + of, field->HasCreatures());
    add("hasCreatureNotEnraged" + of, field->HasCreatureNotEnraged());
    add("hasCreatureNotDefending" + of, field->HasCreatureNotDefending());
    // The source is handed over so that the field can leave it out: a creature does not count as
    // its own target for silencing.
    add("hasCreatureNotSilenced" + of, field->HasCreatureNotSilenced(source));
    for (const int percentage : PERCENTAGES) {
      add("hasCreatureAtOrBelow " + std::to_string(percentage) + of, field->HasCreatureAtOrBelowHealthPercentage(percentage));
    }
    add("creaturesNotEnraged" + of, static_cast<long long>(field->GetAllLivingCreaturesNotEnraged().size()));
    std::vector<VestrelCard*> creatures;
    for (const FieldCard* slot : field->creatureFieldCards()) {
      // A place counts as soon as it holds card data, whatever the creature's health. One at 0
      // health is therefore still listed, and isDeadOrNull below tells it apart.
      if (slot->cardData() != nullptr) creatures.push_back(slot->vestrelCard());
    }
    add("livingCreatures" + of, static_cast<long long>(creatures.size()));
    for (std::size_t i = 0; i < creatures.size(); ++i) {
      const std::string at = of + " creature " + std::to_string(i);
      const VestrelCard* creature = creatures[i];
      // Not read from the view but set down as the required answer: a target from livingCreatures
      // is a card. The hero entries below do the same with 1 for isHero and 0 for isCard.
      add("isCard" + at, 1);
      add("cardOf" + at, Id(creature->cardSO()));
      add("manaCostOf" + at, creature->cardSO() ? creature->cardSO()->manaCost() : 0);
      add("isPlayableCard" + at, SOLibrary::IsPlayable(creature->cardSO()));
      add("attackOf" + at, creature->cardBattleData()->currentAttackPower());
      add("currentHealth" + at, creature->currentHealth());
      add("maxHealth" + at, creature->maxHealth());
      add("isDeadOrNull" + at, creature->IsDeadOrNull());
      add("isDefending" + at, creature->cardBattleData()->defendActive());
    }
    const HeroAvatar* portrait = controller->allyHeroAvatar();
    add("isHero" + of, 1);
    add("isCard hero" + of, 0);
    add("currentHealth hero" + of, portrait->currentHealth());
    add("maxHealth hero" + of, portrait->maxHealth());
    add("isDeadOrNull hero" + of, portrait->IsDeadOrNull());
  }
  const VestrelCard* counter = side.counterVestrelCard();
  // The counter's view can be there while no counter is set, so holding one is judged by its
  // battle record, and the card is taken as null without it.
  const bool counterHeld = counter != nullptr && counter->cardBattleData() != nullptr;
  add("ownCounter", counterHeld);
  add("cardOf ownCounter", Id(counterHeld ? counter->cardSO() : nullptr));
  add("sourceTarget", record != nullptr);
  return answers;
}

// Gives an empty string when the lists agree. Otherwise each differing entry gets a line with both
// names and values, such as "mana: 3 against mana: 2". Two different names on one line mean that
// the lists have fallen out of step, not that an answer is wrong.
std::string Differences(const Answers& expected, const Answers& actual) {
  // Checked first because the loop below uses one index for both lists.
  if (expected.size() != actual.size()) {
    return "answer counts " + std::to_string(expected.size()) + " and " + std::to_string(actual.size());
  }
  std::string text;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (expected[i] != actual[i]) {
      text += expected[i].first + ": " + std::to_string(expected[i].second) + " against " + actual[i].first + ": " +
              std::to_string(actual[i].second) + "\n";
    }
  }
  return text;
}

// Whole computer battles over the shipped cards, stopped at every move of either side.
class BattleStateQuestionsLiveTest : public testing::TestWithParam<ComputerBattle::SetUp> {
protected:
  // The library and the save data are static, so whatever an earlier test left is cleared before
  // the shipped cards are loaded.
  void SetUp() override {
    SaveMaster::Reset();
    SOLibrary::Reset();
    ASSERT_TRUE(SOLibrary::Initialize(resources));
  }
  void TearDown() override {
    // The scene goes first, while the card definitions its components point to are still loaded.
    harness.reset();
    SOLibrary::Reset();
    SaveMaster::Reset();
    CombatSettings::ResetStatics();
  }

  // Every source a question can come from on this side: none (a hero skill), each board place's
  // view, the counter's and the spell's, each card in hand.
  static std::vector<VestrelCard*> Sources(CardController& side) {
    // The null entry is the source of a hero skill and makes sure that each side has at least one
    // position to compare.
    std::vector<VestrelCard*> sources{nullptr};
    for (const FieldCard* slot : side.allyField()->creatureFieldCards()) sources.push_back(slot->vestrelCard());
    if (FieldCard* counter = side.allyField()->counterFieldCard()) sources.push_back(counter->vestrelCard());
    if (FieldCard* spell = side.allyField()->spellFieldCard()) sources.push_back(spell->vestrelCard());
    for (const auto& record : side.hand()->cards()) {
      // A hand card without a view is left out; as a null it would only repeat the first entry.
      if (VestrelCard* card = side.hand()->GetVestrelCard(record.get())) sources.push_back(card);
    }
    return sources;
  }

  // Compares the three answers for one side and every source; returns the positions compared.
  int Compare(CardController& side, const std::string& where) {
    int compared = 0;
    const CardController* other = side.otherCardController();
    for (VestrelCard* source : Sources(side)) {
      const Answers views = AskViews(side, source);
      // What the two sides' state does not carry, the cards drawn and the random source, is handed
      // in through Outside. The record is null for an empty place as well as for no source.
      const BattleStateQuestions state(&side.side(), &other->side(), source ? source->cardBattleData() : nullptr,
                                       BattleStateQuestions::Outside{side.cardsDrawn(), &side.syncedRnd()});
      const ComponentEffectBattle component(source, &side);
      const std::string differences = Differences(views, Ask(state));
      EXPECT_EQ(differences, "") << where << (source ? " source " + source->gameObject().name() : " no source");
      EXPECT_EQ(Differences(views, Ask(component)), "") << where;
      // One differing position is enough for a side. Going on would most likely report the same
      // difference again for each further source.
      if (!differences.empty()) return compared;
      ++compared;
    }
    return compared;
  }

  // Outlives the harness, being declared before it, and TearDown clears the library while it still
  // exists.
  engine::Resources resources{VESTREL_ASSETS_DIR};
  std::unique_ptr<EngineHarness> harness;
};

TEST_P(BattleStateQuestionsLiveTest, TheStateAnswersEveryQuestionAsTheBoardsDidAtEveryMove) {
  int positions = 0;
  for (std::uint64_t seed = 1; seed <= 4 && !HasFailure(); ++seed) {
    // Destroys the old scene before the new one is built; the assignment alone would construct the
    // new harness while the old one still lived.
    harness.reset();
    harness = std::make_unique<EngineHarness>(VESTREL_ASSETS_DIR);
    // The seed drives the shared random source until the end of this round, so a failure can be
    // repeated from the seed in its message. The source is declared before the scope that refers
    // to it and so outlives it.
    RandomSource seeded(seed);
    RandomSource::ScopedShared shared(seeded);
    CombatSettings::ResetStatics();
    std::string error;
    ASSERT_TRUE(ComputerBattle::Prepare(GetParam(), &error)) << error;
    const BattleSceneBuilder::Battle battle = BattleSceneBuilder::Build(harness->scene(), [] { return false; });
    battle.cardAnimator->SetSnapHandLayouts(true);
    int moves = 0;
    for (CardController* side : {battle.player, battle.enemy}) {
      AiController* ai = harness->scene().CreateGameObject("Computer")->AddComponent<AiController>();
      ai->Setup(side, battle.targetSelector, battle.sequencer);
      // The side is captured by value because the loop variable changes, the rest by reference
      // because the counters must add up across both players. The harness is reset at the end of
      // the round, before those locals go.
      ai->MoveMade.Add([&, side](const std::string& label) {
        ++moves;
        const std::string where = "seed " + std::to_string(seed) + " move " + std::to_string(moves) + " " + label;
        positions += Compare(*side, where);
        // A move can change the answers for both players, so the waiting side is compared as well.
        positions += Compare(*side->otherCardController(), where + " (other side)");
      });
    }
    const auto over = [&] {
      // The limit of 120 moves ends battles that neither side wins. It is looked at only between
      // jumps, so a jump with several moves can pass it.
      return HasFailure() || moves >= 120 || battle.playerAvatar->currentLifePoints() <= 0 ||
             battle.enemyAvatar->currentLifePoints() <= 0;
    };
    // The jump limit covers the other way to get stuck: a battle in which time passes but no moves
    // are made.
    for (int jump = 0; jump < 20000 && !over(); ++jump) harness->JumpToNextWake();
    EXPECT_GT(moves, 10) << "seed " << seed;
    harness.reset();
  }
  // Many positions, each with every source, were asked.
  EXPECT_GT(positions, 1000);
}

INSTANTIATE_TEST_SUITE_P(SetUps, BattleStateQuestionsLiveTest,
                         testing::Values(ComputerBattle::SetUp::Default, ComputerBattle::SetUp::Mixed,
                                         ComputerBattle::SetUp::BotFight, ComputerBattle::SetUp::HeroLess),
                         [](const testing::TestParamInfo<ComputerBattle::SetUp>& setUp) {
                           std::string name = ComputerBattle::SetUpName(setUp.param);
                           // GoogleTest accepts only letters, digits and underscores in parameter
                           // names.
                           std::erase(name, '-');
                           return name;
                         });


// ---- on a bare state: a small board where each answer is plain to see ----

CardRecord Card(const std::string& name, int health = -1) {
  CardRecord record(std::make_shared<CardBattleData>(CardData(name, 1, -1)));
  // Health 0 is set like any other value, which is how the cases make a fallen creature; only a
  // negative number leaves the card's own health.
  if (health >= 0) record->SetHealth(health);
  return record;
}

// Both sides with three empty creature places, the own hero named and alive.
struct Board {
  Board() {
    own.creatures.resize(3);
    other.creatures.resize(3);
    own.hero.hero = "Citlali";
    own.hero.currentLifePoints = own.hero.maxLifePoints = 15;
    other.hero.hero = "Itzel";
    // Differs from the own hero's 15 and from its own maximum, so an answer of 9 can only be the
    // enemy hero's current life.
    other.hero.currentLifePoints = 9;
    other.hero.maxLifePoints = 15;
  }
  BattleState::Side own;
  BattleState::Side other;
};

// Adds nothing to its base but gives these tests a suite name of their own.
class BattleStateQuestionsBareTest : public MinimalLibraryTest {};

TEST_F(BattleStateQuestionsBareTest, EachQuestionReadsTheBoardItNames) {
  struct Case {
    const char* what;
    std::function<void(Board&)> set;
    // The source: the own board's first creature place (-1: the first hand card; -2: none).
    int source;
    // Returns a number so that a case can pack several answers into its digits: 1102 stands for a
    // card (1000), defending (100), with 2 health.
    std::function<long long(const EffectBattle&)> ask;
    long long expected;
  };
  const auto attack = [](const EffectBattle& battle) -> long long { return battle.attackIsUseful(); };
  const std::vector<Case> cases = {
      {"an attack on an empty board goes to the hero", [](Board& b) { b.own.creatures[0].card = Card("Sprout"); }, 0,
       attack, 1},
      {"a melee attack on a lone flier can only miss",
       [](Board& b) {
         // The attacker has an enemy creature to face, yet the answer is 0, while the empty board
         // above gives 1: a flier that cannot be hit still keeps the attack from going to the
         // hero.
         b.own.creatures[0].card = Card("Sprout");
         b.other.creatures[2].card = Card("FlyingSerpent");
       },
       0, attack, 0},
      {"a creature beside the flier is worth the attack",
       [](Board& b) {
         b.own.creatures[0].card = Card("Sprout");
         b.other.creatures[1].card = Card("Sprout");
         b.other.creatures[2].card = Card("FlyingSerpent");
       },
       0, attack, 1},
      {"a ranged attacker hits the flier",
       [](Board& b) {
         // The same lone flier as before; only the attacker has changed, and the answer turns from
         // 0 to 1.
         b.own.creatures[0].card = Card("Bat");
         b.other.creatures[2].card = Card("FlyingSerpent");
       },
       0, attack, 1},
      {"without a source there is no attack", [](Board&) {}, -2, attack, 0},
      {"a creature at 0 still holds its place",
       [](Board& b) { b.other.creatures[1].card = Card("Sprout", 0); }, -2,
       [](const EffectBattle& battle) -> long long { return battle.livingCount(Side::Enemy); }, 1},
      {"but is not standing for the board's checks",
       [](Board& b) { b.other.creatures[1].card = Card("Sprout", 0); }, -2,
       [](const EffectBattle& battle) -> long long { return battle.hasCreatureNotEnraged(Side::Enemy); }, 0},
      {"a board with a fallen creature is not full",
       [](Board& b) {
         b.own.creatures[0].card = Card("Sprout");
         // All three places hold a card, but the middle one has 0 health, so the count of standing
         // creatures is 2 of 3.
         b.own.creatures[1].card = Card("Sprout", 0);
         b.own.creatures[2].card = Card("Sprout");
       },
       -2, [](const EffectBattle& battle) -> long long { return battle.creatureSlotsFull(); }, 0},
      {"three standing creatures fill it",
       [](Board& b) {
         for (auto& slot : b.own.creatures) slot.card = Card("Sprout");
       },
       -2, [](const EffectBattle& battle) -> long long { return battle.creatureSlotsFull(); }, 1},
      {"an enemy across an empty own place stands alone in its column",
       [](Board& b) {
         // The own creature stands in the first column and the enemy in the second, so the own
         // place facing the enemy is empty.
         b.own.creatures[0].card = Card("Sprout");
         b.other.creatures[1].card = Card("Sprout");
       },
       -2, [](const EffectBattle& battle) -> long long { return battle.enemyHasCreatureWithoutAllyInColumn(); }, 1},
      {"an enemy facing an own creature does not",
       [](Board& b) {
         b.own.creatures[1].card = Card("Sprout");
         b.other.creatures[1].card = Card("Sprout");
       },
       -2, [](const EffectBattle& battle) -> long long { return battle.enemyHasCreatureWithoutAllyInColumn(); }, 0},
      {"the source does not count as a creature it could silence",
       [](Board& b) { b.own.creatures[0].card = Card("Sprout"); }, 0,
       [](const EffectBattle& battle) -> long long { return battle.hasCreatureNotSilenced(Side::Own); }, 0},
      {"another creature does",
       [](Board& b) {
         // The case's source is the creature in the first place, so the one in the third place has
         // to bring the yes.
         b.own.creatures[0].card = Card("Sprout");
         b.own.creatures[2].card = Card("Sprout");
       },
       0, [](const EffectBattle& battle) -> long long { return battle.hasCreatureNotSilenced(Side::Own); }, 1},
      {"a hurt creature is at or below its share",
       [](Board& b) { b.other.creatures[0].card = Card("Sprout", 1); }, -2,
       [](const EffectBattle& battle) -> long long { return battle.hasCreatureAtOrBelowHealthPercentage(Side::Enemy, 50); },
       1},
      {"an undead creature in the graveyard", [](Board& b) { b.own.graveyard.push_back(Card("Lich")); }, -2,
       [](const EffectBattle& battle) -> long long { return battle.graveyardHoldsUndead(); }, 1},
      {"a plain one is a creature but not undead", [](Board& b) { b.own.graveyard.push_back(Card("Sprout")); }, -2,
       [](const EffectBattle& battle) -> long long {
         // A yes and a no give 1 * 10 + 0 = 10; were Sprout taken for undead, the result would be
         // 11.
         return battle.graveyardHoldsCreatures() * 10 + battle.graveyardHoldsUndead();
       },
       10},
      {"a counter in hand", [](Board& b) { b.own.hand = {Card("Sprout"), Card("Snare")}; }, -1,
       [](const EffectBattle& battle) -> long long { return battle.handHoldsCounter(); }, 1},
      {"a hand card as the source", [](Board& b) { b.own.hand = {Card("Firebolt")}; }, -1,
       [](const EffectBattle& battle) -> long long { return battle.sourceIsSpell(); }, 1},
      {"a side without hero shows none", [](Board& b) { b.own.hero.hero.clear(); }, -2,
       [](const EffectBattle& battle) -> long long { return battle.heroShown(); }, 0},
      {"the enemy hero as a target", [](Board&) {}, -2,
       [](const EffectBattle& battle) -> long long {
         const EffectTarget hero = battle.hero(Side::Enemy);
         // Expected as 1009: a hero (1000), not a card (0), with the enemy's 9 life.
         return battle.isHero(hero) * 1000 + battle.isCard(hero) * 100 + battle.currentHealth(hero);
       },
       1009},
      {"an enemy creature as a target",
       [](Board& b) {
         b.other.creatures[2].card = Card("Sprout", 2);
         b.other.creatures[2].card->SetDefendActive(true);
       },
       -2,
       [](const EffectBattle& battle) -> long long {
         const std::vector<EffectTarget> creatures = battle.livingCreatures(Side::Enemy);
         // Keeps creatures[0] from being read on an empty list; no case expects -1, so a wrong
         // count fails.
         if (creatures.size() != 1) return -1;
         return battle.isCard(creatures[0]) * 1000 + battle.isDefending(creatures[0]) * 100 +
                battle.currentHealth(creatures[0]);
       },
       1102},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new board for each case, so no card set by one is seen by the next.
    Board board;
    c.set(board);
    // A case with source 0 has to fill the first own place, and one with -1 has to fill the hand,
    // since front() on an empty hand is undefined. The pointer stays owned by the board, which
    // outlives the questions asked below.
    const CardBattleData* source = c.source >= 0   ? board.own.creatures[static_cast<std::size_t>(c.source)].card.get()
                                   : c.source == -1 ? board.own.hand.front().get()
                                                    : nullptr;
    const BattleStateQuestions battle(&board.own, &board.other, source);
    EXPECT_EQ(c.ask(battle), c.expected);
  }
}

TEST_F(BattleStateQuestionsBareTest, WithoutASideEveryQuestionAnswersAsForAnEmptyBoardAndOperationsChangeNothing) {
  Board board;
  // Puts a creature on the enemy board, so the answer of 0 below shows that the board is not
  // consulted, not that it is empty.
  board.other.creatures[0].card = Card("Sprout");
  const BattleStateQuestions sideless(nullptr, &board.other, nullptr);
  EXPECT_FALSE(sideless.hasSide());
  EXPECT_EQ(sideless.livingCount(Side::Enemy), 0);
  EXPECT_TRUE(sideless.livingCreatures(Side::Enemy).empty());
  EXPECT_FALSE(sideless.hero(Side::Own));
  // The one yes among these answers: with no side there is no free place to summon to.
  EXPECT_TRUE(sideless.creatureSlotsFull());
  EXPECT_FALSE(sideless.attackIsUseful());

  // An operation asked of it anyway is refused: its callback still runs and the state stays.
  board.own.hand = {Card("Sprout")};
  board.own.deck = {Card("Sprout"), Card("Sprout")};
  // Copied after the hand and deck are filled. With cards in both, a draw or discard that did go
  // through would show in the comparison.
  const BattleState::Side before = board.own;
  // The own side is given this time, so the refusal does not come from having no side.
  BattleStateQuestions questions(&board.own, &board.other, nullptr);
  EffectBattle& asked = questions;
  int finished = 0;
  asked.Draw(1, [&finished] { ++finished; });
  asked.Discard(Side::Own, 1, false, [&finished] { ++finished; });
  asked.AddEnergy(3);
  // Draw and Discard each bring a callback and AddEnergy has none. No frame is run in between, so
  // both callbacks must have run before their calls returned.
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(board.own, before);
}

}  // namespace
}  // namespace vestrel::test
