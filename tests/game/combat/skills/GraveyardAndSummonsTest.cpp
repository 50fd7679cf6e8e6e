/*
 * Follows cards into the graveyard and out again, by death, revive, summon and reshuffle, and
 * checks both where they end up and when the piles change. Effects are built from small JSON
 * objects and run on a SkillBoard, whose settled flag tells whether the battle came to rest
 * afterwards. Tests that need content of their own write it to a scratch folder, load the library
 * from there and build the board last, since the board's cards come from the loaded library. For
 * the timing test, PileLog records pile changes and started motions in one list with their clock
 * times.
 */
#include <fstream>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "game/battle/view/ComponentEffectBattle.h"
#include "game/battle/view/CardAnimator.h"
#include "game/battle/view/ICardMotionObserver.h"
#include "game/combat/SkillBoard.h"
#include "game/battle/kinds/effects/CombatEffectKinds.h"
#include "game/battle/kinds/targets/TargetDefinitionKinds.h"

namespace vestrel::test {
namespace {

class GraveyardAndSummonsTest : public SkillBoardTest {
protected:
  // Makes a record with no view behind it, which is the form the graveyard's AddCard takes, so a
  // pile can be filled without playing or killing a card.
  static std::shared_ptr<CardBattleData> Record(const std::string& name) {
    return std::make_shared<CardBattleData>(CardData(name, 5, -1));
  }
  // The minimal library's undead trait on a creature of the test's own.
  static void WriteRevenant(const ScratchContent& scratch) {
    // The creature refers to its trait by the other file's base name, so the two names must stay
    // equal. Each stream is a temporary that closes at its semicolon, so the file is complete on
    // disk before the library is loaded.
    std::ofstream(scratch / "Cards/Creatures/Revenant.json")
        << R"({"_rarity": 0, "_energyCost": 1, "_maxHealth": 10, "_attackPower": 2, "_combatStyle": 1, "_passiveSkill": "RevenantUndead"})";
    // There is one amount per level, and level n reads entry n - 1: a level 1 creature comes back
    // with 3 health.
    std::ofstream(scratch / "PassiveSkills/RevenantUndead.json") << R"({"_passiveEffect": 12, "_effectAmounts": [3, 4, 5, 6, 7]})";
  }
};

TEST_F(GraveyardAndSummonsTest, ASecondQueuedDestroyOfTheSlotLeavesTheRevivedCreatureAlone) {
  ScratchContent scratch("graveyard");
  WriteRevenant(scratch);
  ASSERT_TRUE(LoadFixtureLibrary(scratch.root()));
  SkillBoard board;
  ASSERT_TRUE(board.started);
  VestrelCard* revenant = board.Place(board.player, 0, "Revenant", 1);  // 4 health: one hit kills
  VestrelCard* attacker = board.Place(board.enemy, 0, "StoneGolem");
  // Two hits of one skill on the same creature: the second lands on a creature at 0, which is
  // destroyed again, so two graveyard moves wait for the same slot.
  board.Activate(*SkillBoard::Effect({{"kind", "DealCombatDamage"}}), attacker, {revenant, revenant}, board.enemy);
  ASSERT_TRUE(board.settled) << board.battle->Dump();
  // The revive refills slot 0, the leftmost free one, so the view from before the death shows the
  // revived record. Had the second queued move acted on the slot, this would be null.
  ASSERT_NE(revenant->cardBattleData(), nullptr) << "the revived creature still stands in its slot";
  EXPECT_EQ(revenant->cardBattleData()->objectName(), "Revenant");
  EXPECT_TRUE(revenant->cardBattleData()->hasRevived());
  EXPECT_EQ(revenant->currentHealth(), 3) << "the trait's amount at level 1";
  // The first move put the record here and the revive took it out again. A count of 1 would mean
  // that the second move had buried the revived creature.
  EXPECT_EQ(board.player->graveyard()->cardCount(), 0);
}

TEST_F(GraveyardAndSummonsTest, CountersReactToAnAllysDeathAndToAnEnemysReviveOncePerSequence) {
  ScratchContent scratch("counters");
  // Both counters run the same skill, which shows up as 1 more energy for the hero of the
  // counter's own side. Energy therefore counts how often each counter fired.
  const auto counter = [&scratch](const std::string& name, int trigger) {
    std::ofstream(scratch / ("Cards/Counters/" + name + ".json"))
        << R"({"_rarity": 0, "_triggerType": )" << trigger << R"(, "_activeSkill": "SunriseBlessing"})";
  };
  counter("GraveWatch", 1200);   // after an own creature is destroyed
  counter("RebirthWatch", 1600);  // after an enemy creature came back
  WriteRevenant(scratch);
  ASSERT_TRUE(LoadFixtureLibrary(scratch.root()));
  SkillBoard board;
  ASSERT_TRUE(board.started);
  board.PlaceCounter(board.player, "GraveWatch");
  board.PlaceCounter(board.enemy, "RebirthWatch");
  // Both energies are read before the deaths, so the differences below come from the counters
  // alone.
  const int playerEnergy = board.Hero(board.player)->energy();
  const int enemyEnergy = board.Hero(board.enemy)->energy();
  // The scout stays dead and the Revenant returns, so one sequence holds two deaths for the
  // player's counter and one revive for the enemy's.
  std::vector<IDamageable*> victims{board.Place(board.player, 0, "EagleScout"), board.Place(board.player, 1, "Revenant")};
  board.Activate(*SkillBoard::Effect({{"kind", "DestroyCreature"}}), nullptr, victims, board.enemy);
  ASSERT_TRUE(board.settled) << board.battle->Dump();
  // A reaction to each death would give playerEnergy + 2 here.
  EXPECT_EQ(board.Hero(board.player)->energy(), playerEnergy + 1) << "two deaths in one sequence: one reaction";
  EXPECT_FALSE(board.player->allyField()->HasCounter()) << "the counter is used up";
  EXPECT_EQ(board.Hero(board.enemy)->energy(), enemyEnergy + 1) << "the revenant came back: the enemy's counter";
  EXPECT_EQ(board.player->allyField()->creatureCount(), 1);
}

TEST_F(GraveyardAndSummonsTest, RefusedSummonsAndEmptyViewsStillCallBack) {
  SkillBoard board;
  ASSERT_TRUE(board.started);
  // Slots 0 to 2 are taken, so a summon finds no free slot whichever method it uses.
  for (int slot = 0; slot < 3; ++slot) board.Place(board.player, slot, "EagleScout");
  board.player->graveyard()->AddCard(Record("JaguarWarrior"));
  engine::LogCapture log;
  for (int method : {0, 1, 2}) {
    SCOPED_TRACE(method);
    const auto summon = SkillBoard::Effect({{"kind", "SummonCreatureFromGY"}, {"_summonMethod", method}});
    // IsPossible and the outcome are separate matters: method 0 reports that it is possible even
    // with a full field, and the activation below still summons nothing.
    EXPECT_EQ(summon->IsPossible(ComponentEffectBattle(nullptr, board.player)), method == 0) << "only the last-destroyed summon is always possible";
    // A refused summon returns 1 like a successful one, so the refusal has to be read from the
    // graveyard's count and the log.
    EXPECT_EQ(board.Activate(*summon, nullptr, {board.Hero(board.player)}), 1);
    EXPECT_EQ(board.player->graveyard()->cardCount(), 1) << "nothing left the graveyard";
  }
  EXPECT_TRUE(log.Contains("the summon is refused"));

  // The graveyard's top card is no creature: the last-destroyed summon is refused too, as the
  // rule's plain outcome (noted, not an error).
  board.player->allyField()->creatureFieldCards()[2]->vestrelCard()->RemoveCardData();
  board.player->graveyard()->AddCard(Record("Firebolt"));
  // The refusals above also wrote about a summon, so their lines are dropped before the check that
  // no warning mentions one.
  log.Clear();
  // Without _summonMethod the effect uses the last-destroyed summon, which is method 0 in the loop
  // above.
  const auto lastDestroyed = SkillBoard::Effect({{"kind", "SummonCreatureFromGY"}});
  EXPECT_EQ(board.Activate(*lastDestroyed, nullptr, {board.Hero(board.player)}), 1);
  // Three scouts were placed and one record was removed, so 2 means that nothing was summoned into
  // the freed slot.
  EXPECT_EQ(board.player->allyField()->creatureCount(), 2);
  EXPECT_TRUE(log.Contains("is not a creature; nothing is summoned", spdlog::level::info)) << log.text();
  EXPECT_FALSE(log.Contains("summon", spdlog::level::warn)) << log.text();

  int finished = 0;
  // The view of slot 2 still exists after its record was removed. A caller waiting on the move
  // would hang if such a view never called back.
  VestrelCard* empty = board.player->allyField()->creatureFieldCards()[2]->vestrelCard();
  board.player->SendToGraveyardInstantly(*empty, false, false, [&finished] { ++finished; });
  board.Until([&finished] { return finished > 0; });
  EXPECT_EQ(finished, 1) << "a view without a record still calls back";
}

TEST_F(GraveyardAndSummonsTest, ThePlayerPicksTheSummonedCreatureAndTheComputerDrawsOne) {
  SkillBoard board;
  ASSERT_TRUE(board.started);
  board.player->graveyard()->AddCard(Record("JaguarWarrior"));
  board.player->graveyard()->AddCard(Record("Firebolt"));
  board.player->graveyard()->AddCard(Record("EagleScout"));
  std::vector<std::string> offered;
  // Plays the part of the choice shown to the player: it notes the offered names and answers
  // nothing, which keeps the summon pending until the test picks.
  board.player->SummonChoiceRequested = [&offered](const std::vector<std::shared_ptr<CardBattleData>>& records) {
    for (const auto& record : records) offered.push_back(record->objectName());
  };
  // The five health entries are equal, so the expected 4 does not depend on the level of the
  // source.
  const auto summon = SkillBoard::Effect(
      {{"kind", "SummonCreatureFromGY"}, {"_summonMethod", 1}, {"_healthOnRevive", {4, 4, 4, 4, 4}}, {"_turnsToLive", 1}});
  // The source matters beyond IsPossible: the health on revive is taken through it, and the
  // enemy's summon further down shows the result without one.
  VestrelCard* source = board.PlaceSpell(board.player, "Firebolt");
  ASSERT_TRUE(summon->IsPossible(ComponentEffectBattle(source, board.player)));
  int finished = 0;
  // Started with a callback of the test's own, because the board has to be examined while the
  // effect is still unfinished.
  ComponentEffectBattle::Activate(*summon, source, {board.Hero(board.player)}, board.player, [&finished] { ++finished; });
  EXPECT_EQ(offered, (std::vector<std::string>{"JaguarWarrior", "EagleScout"})) << "the graveyard's creatures, in pile order";
  EXPECT_TRUE(board.player->isSummonPending());
  EXPECT_EQ(finished, 0) << "the summon waits for the choice";
  // The front of the pile is JaguarWarrior, the first card added, so the pick also shows that the
  // summon is not tied to the top card.
  board.player->SummonSelectedCard(board.player->graveyard()->cards().front());
  board.Until([&finished] { return finished > 0; });
  VestrelCard* jaguar = board.player->allyField()->GetCreatureVestrelCard(0);
  ASSERT_NE(jaguar->cardBattleData(), nullptr) << "the player's side fills its leftmost free slot";
  EXPECT_EQ(jaguar->cardBattleData()->objectName(), "JaguarWarrior");
  EXPECT_EQ(jaguar->currentHealth(), 4);
  EXPECT_EQ(jaguar->cardBattleData()->turnsToLive(), 1);
  EXPECT_EQ(finished, 1);

  // With a single creature in the enemy's graveyard, the computer's random draw has one possible
  // result.
  board.enemy->graveyard()->AddCard(Record("EagleScout"));
  // Without the reset the wait below would end at once on the count left by the player's summon.
  finished = 0;
  ComponentEffectBattle::Activate(*summon, nullptr, {board.Hero(board.enemy)}, board.enemy, [&finished] { ++finished; });
  board.Until([&finished] { return finished > 0; });
  VestrelCard* eagle = board.enemy->allyField()->GetCreatureVestrelCard(2);
  ASSERT_NE(eagle->cardBattleData(), nullptr) << "the computer's side fills its rightmost free slot";
  EXPECT_EQ(eagle->currentHealth(), 8) << "without a source the health is 0: the card keeps its own";
}

TEST_F(GraveyardAndSummonsTest, EveryRegisteredEffectKindActsWithoutATargetAndFinishes) {
  SkillBoard board;
  ASSERT_TRUE(board.started);
  // The list comes from the registry itself, so a newly registered kind is covered without a
  // change here. The board is shared, so each kind meets whatever the ones before it left behind.
  for (const std::string& kind : CombatEffect::Registry().Kinds()) {
    int finished = 0;
    // The target list holds one null pointer and is not empty, so a kind that loops over its
    // targets has to cope with a null entry as well as with a null source.
    ComponentEffectBattle::Activate(*CombatEffect::Registry().Create(kind), nullptr, {nullptr}, board.player,
                                    [&finished] { ++finished; });
    board.Until([&finished] { return finished > 0; });
    EXPECT_GE(finished, 1) << kind;
  }
}


// What the battle's animator starts and when each pile's list changes, in clock seconds from the
// first motion.
class PileLog : public ICardMotionObserver {
public:
  // Listens to the player's two piles and to the animator from here until destruction. The battle
  // must outlive the log, which holds when the log is declared after the board.
  explicit PileLog(BattleHarness& battle) : _battle(battle) {
    for (CardStack* pile : {battle.player->deck(), battle.player->graveyard()}) {
      const std::string name = pile == battle.player->deck() ? "deck " : "graveyard ";
      // The name is captured by value because the loop's variable is gone when the handler runs.
      // The count is read inside the handler, so a note such as "deck 1" gives the size after the
      // change.
      pile->Changed.Add(this, [this, pile, name] { Note(name + std::to_string(pile->cardCount())); });
    }
    battle.cardAnimator->SetMotionObserver(this);
  }
  // The handlers and the observer point at this object, so they are taken back here; a later pile
  // change would otherwise call into a destroyed log.
  ~PileLog() override {
    _battle.cardAnimator->SetMotionObserver(nullptr);
    _battle.player->deck()->Changed.Remove(this);
    _battle.player->graveyard()->Changed.Remove(this);
  }
  // The first note sets the zero point, so the times are offsets from the first thing that
  // happened and not from the start of the battle.
  void Note(const std::string& what) {
    const double now = _battle.engine.time().time();
    if (!_start) _start = now;
    moments.push_back(what);
    times.push_back(now - *_start);
  }
  DrawnMotion OnMovementStarted(const CardPlace& from, const CardPlace& to, const std::shared_ptr<CardBattleData>& record,
                                bool) override {
    // Writes one end of a travel as a pile with its index, such as "graveyard 2", or as "card"
    // when no pile is involved. A pile other than the player's deck is written as the graveyard.
    const auto place = [this](const CardPlace& at) -> std::string {
      if (at.pile == nullptr) return "card";
      return fmt::format("{} {}", at.pile == _battle.player->deck() ? "deck" : "graveyard", at.pileIndex);
    };
    Note(fmt::format("{} from {} to {}", record ? record->objectName() : "nothing", place(from), place(to)));
    // The empty result reports nothing drawn, and the battle then keeps its own lengths for the
    // travel, which are the ones the test measures.
    return {};
  }
  // Attacks, scaling and flips are left out of the notes, so they cannot shift the positions the
  // expected lists rely on.
  DrawnMotion OnAttackStarted(VestrelCard&, const std::vector<IDamageable*>&, float) override { return {}; }
  void OnScaleUpStarted(VestrelCard&) override {}
  void OnScaleDownStarted(VestrelCard&) override {}
  DrawnMotion OnFlipStarted(VestrelCard&) override { return {}; }
  DrawnMotion OnStackMovementStarted(CardStack&, CardStack&, int count) override {
    Note(fmt::format("turn {} over", count));
    return {};
  }
  DrawnMotion OnMoveToTopStarted(CardStack&, const std::shared_ptr<CardBattleData>& record, bool) override {
    Note("lift " + record->objectName());
    return {};
  }
  // Runs parallel to times: both grow in Note, and entry i of one belongs to entry i of the other.
  std::vector<std::string> moments;
  std::vector<double> times;

private:
  BattleHarness& _battle;
  std::optional<double> _start;
};

// The piles are lists: a draw, a graveyard move, a revive, a summon from below the top and the
// reshuffle change them at the moments their travels end, and each travel keeps its length with
// nothing drawn (0.5 s a travel, 0.8 s the lift, 0.5 s the revive's picture, 0.5 s + 0.4 s + 2 s
// the graveyard's turn back into the deck).
TEST_F(GraveyardAndSummonsTest, PileMovesChangeTheListsWhenTheirTravelsEnd) {
  ScratchContent scratch("piles");
  WriteRevenant(scratch);
  ASSERT_TRUE(LoadFixtureLibrary(scratch.root()));
  struct Case {
    const char* name;
    // The log is passed in so that a case can add notes of its own, as the draw does when its
    // callback comes.
    std::function<void(SkillBoard&, PileLog&)> act;
    std::vector<std::string> moments;
    // When each moment came, in seconds from the first (the jumping clock looks at a finished wait
    // in the frame after it ends).
    std::vector<double> times;
  };
  const auto destroy = [](SkillBoard& board, VestrelCard* victim) {
    board.Activate(*SkillBoard::Effect({{"kind", "DestroyCreature"}}), nullptr, {victim}, board.enemy);
  };
  // The note inside the callback marks the end of the whole draw, which puts that moment in the
  // same timeline as the pile changes.
  const auto draw = [](SkillBoard& board, PileLog& log) {
    bool drawn = false;
    board.player->DrawCards(1, false, true, [&drawn, &log] {
      log.Note("drawn");
      drawn = true;
    });
    board.Until([&drawn] { return drawn; });
  };
  // A draw shrinks the deck as the travel starts (0.0), while a card leaves or enters the
  // graveyard as its travel ends. For the undead that gives 0.5 for the way in, 1.0 after the
  // picture and 1.5 for the way out. The summon adds 0.8 + 0.5 + 0.5 = 1.8, and its second
  // "graveyard 3" is the lift reordering the pile at an unchanged size. The reshuffle takes 0.5 +
  // 0.4 + 2 = 2.9, then 0.5 for the draw: 3.4.
  const std::vector<Case> cases{
      {"draw", draw, {"Firebolt from deck 1 to card", "deck 1", "drawn"}, {0.0, 0.0, 0.5}},
      {"graveyard move",
       [destroy](SkillBoard& board, PileLog&) { destroy(board, board.Place(board.player, 0, "EagleScout")); },
       {"EagleScout from card to graveyard 0", "graveyard 1"},
       {0.0, 0.5}},
      {"undead revive",
       [destroy](SkillBoard& board, PileLog&) { destroy(board, board.Place(board.player, 0, "Revenant", 1)); },
       {"Revenant from card to graveyard 0", "graveyard 1", "Revenant from graveyard 0 to card", "graveyard 0"},
       {0.0, 0.5, 1.0, 1.5}},
      {"summon from below the top",
       [](SkillBoard& board, PileLog&) {
         for (const char* name : {"JaguarWarrior", "EagleScout", "Firebolt"}) board.player->graveyard()->AddCard(Record(name));
         // Graveyard index 0 is the bottom card, and creature slot 1 receives it. The lift first
         // brings it to index 2, which is why its travel starts there.
         board.player->SummonSelectedCreature(0, 1, 3, 0);
         // The summon is started without a callback, so the filled slot serves as the sign that it
         // is over.
         board.Until([&board] { return board.player->allyField()->creatureFieldCards()[1]->cardData() != nullptr; });
       },
       {"graveyard 1", "graveyard 2", "graveyard 3", "lift JaguarWarrior", "graveyard 3", "JaguarWarrior from graveyard 2 to card",
        "graveyard 2"},
       {0.0, 0.0, 0.0, 0.0, 0.8, 1.3, 1.8}},
      {"reshuffle",
       [draw](SkillBoard& board, PileLog& log) {
         // Clearing the deck writes "deck 0", the first note and thus the zero point of this case.
         // The draw then meets an empty deck, which makes the graveyard turn over.
         board.player->deck()->Clear();
         for (const char* name : {"JaguarWarrior", "EagleScout", "Firebolt"}) board.player->graveyard()->AddCard(Record(name));
         draw(board, log);
       },
       {"deck 0", "graveyard 1", "graveyard 2", "graveyard 3", "turn 3 over", "deck 3", "graveyard 0", "{} from deck 2 to card",
        "deck 2", "drawn"},
       {0.0, 0.0, 0.0, 0.0, 0.5, 2.9, 2.9, 2.9, 2.9, 3.4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Two of the seven cards remain in the deck after the deal, with Firebolt on top at index 1;
    // the draw case relies on this.
    SkillBoard board({"JaguarWarrior", "EagleScout", "StoneGolem", "EagleScout", "IceShard", "MirrorVeil", "Firebolt"},
                     SkillBoard::DefaultDeck());
    ASSERT_TRUE(board.started);
    const std::vector<std::shared_ptr<CardBattleData>> hand = board.player->hand()->cards();
    // Created after the deal, so the opening hand's travels are not among the notes.
    PileLog log(*board.battle);
    c.act(board, log);
    ASSERT_TRUE(board.settled) << board.battle->Dump();
    std::vector<std::string> expected = c.moments;
    if (std::string(c.name) == "reshuffle") {
      // The deck is shuffled from the side's seeded source: whichever lies on top travels.
      ASSERT_EQ(board.player->hand()->cardCount(), static_cast<int>(hand.size()) + 1);
      // Entry 7 is the pattern with the open name. It is filled from the last card of the hand,
      // the one just drawn, and fmt::runtime is needed because the pattern is not a compile-time
      // constant.
      expected[7] = fmt::format(fmt::runtime(expected[7]), board.player->hand()->cards().back()->objectName());
      // Three cards came back from the graveyard and one was drawn.
      EXPECT_EQ(board.player->deck()->cardCount(), 2);
    }
    EXPECT_EQ(log.moments, expected);
    // Stops here on a mismatch, because the loop below indexes both lists by the same position.
    ASSERT_EQ(log.times.size(), c.times.size());
    for (std::size_t i = 0; i < c.times.size(); ++i) {
      // The tolerance absorbs the frames between the end of a wait and the moment it is noticed,
      // and is still far below the shortest step of 0.4 s.
      EXPECT_NEAR(log.times[i], c.times[i], 0.1) << log.moments[i];
    }
    // No pile ever holds an object per card.
    EXPECT_EQ(board.player->deck()->gameObject().childCount(), 0);
    EXPECT_EQ(board.player->graveyard()->gameObject().childCount(), 0);
  }
}

}  // namespace
}  // namespace vestrel::test
