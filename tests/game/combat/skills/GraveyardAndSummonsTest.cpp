#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "game/combat/SkillBoard.h"
#include "game/combat/effects/CombatEffectKinds.h"
#include "game/combat/targets/TargetDefinitionKinds.h"

namespace vestrel::test {
namespace {

class GraveyardAndSummonsTest : public SkillBoardTest {
protected:
  static std::shared_ptr<CardBattleData> Record(const std::string& name) {
    return std::make_shared<CardBattleData>(CardData(name, 5, -1));
  }
  // The minimal library's undead trait on a creature of the test's own.
  static void WriteRevenant(const ScratchContent& scratch) {
    std::ofstream(scratch / "Cards/Creatures/Revenant.json")
        << R"({"_rarity": 0, "_energyCost": 1, "_maxHealth": 10, "_attackPower": 2, "_combatStyle": 1, "_passiveSkill": "RevenantUndead"})";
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
  ASSERT_NE(revenant->cardBattleData(), nullptr) << "the revived creature still stands in its slot";
  EXPECT_EQ(revenant->cardBattleData()->objectName(), "Revenant");
  EXPECT_TRUE(revenant->cardBattleData()->hasRevived());
  EXPECT_EQ(revenant->currentHealth(), 3) << "the trait's amount at level 1";
  EXPECT_EQ(board.player->graveyard()->cardCount(), 0);
}

TEST_F(GraveyardAndSummonsTest, CountersReactToAnAllysDeathAndToAnEnemysReviveOncePerSequence) {
  ScratchContent scratch("counters");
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
  const int playerEnergy = board.Hero(board.player)->energy();
  const int enemyEnergy = board.Hero(board.enemy)->energy();
  std::vector<IDamageable*> victims{board.Place(board.player, 0, "EagleScout"), board.Place(board.player, 1, "Revenant")};
  board.Activate(*SkillBoard::Effect({{"kind", "DestroyCreature"}}), nullptr, victims, board.enemy);
  ASSERT_TRUE(board.settled) << board.battle->Dump();
  EXPECT_EQ(board.Hero(board.player)->energy(), playerEnergy + 1) << "two deaths in one sequence: one reaction";
  EXPECT_FALSE(board.player->allyField()->HasCounter()) << "the counter is used up";
  EXPECT_EQ(board.Hero(board.enemy)->energy(), enemyEnergy + 1) << "the revenant came back: the enemy's counter";
  EXPECT_EQ(board.player->allyField()->creatureCount(), 1);
}

TEST_F(GraveyardAndSummonsTest, RefusedSummonsAndEmptyViewsStillCallBack) {
  SkillBoard board;
  ASSERT_TRUE(board.started);
  for (int slot = 0; slot < 3; ++slot) board.Place(board.player, slot, "EagleScout");
  board.player->graveyard()->AddCard(Record("JaguarWarrior"));
  engine::LogCapture log;
  for (int method : {0, 1, 2}) {
    SCOPED_TRACE(method);
    const auto summon = SkillBoard::Effect({{"kind", "SummonCreatureFromGY"}, {"_summonMethod", method}});
    EXPECT_EQ(summon->IsPossible(nullptr, board.player), method == 0) << "only the last-destroyed summon is always possible";
    EXPECT_EQ(board.Activate(*summon, nullptr, {board.Hero(board.player)}), 1);
    EXPECT_EQ(board.player->graveyard()->cardCount(), 1) << "nothing left the graveyard";
  }
  EXPECT_TRUE(log.Contains("the summon is refused"));

  // The graveyard's top card is no creature: the last-destroyed summon is refused too, as the
  // rule's plain outcome (noted, not an error).
  board.player->allyField()->creatureFieldCards()[2]->vestrelCard()->RemoveCardData();
  board.player->graveyard()->AddCard(Record("Firebolt"));
  log.Clear();
  const auto lastDestroyed = SkillBoard::Effect({{"kind", "SummonCreatureFromGY"}});
  EXPECT_EQ(board.Activate(*lastDestroyed, nullptr, {board.Hero(board.player)}), 1);
  EXPECT_EQ(board.player->allyField()->creatureCount(), 2);
  EXPECT_TRUE(log.Contains("is not a creature; nothing is summoned", spdlog::level::info)) << log.text();
  EXPECT_FALSE(log.Contains("summon", spdlog::level::warn)) << log.text();

  int finished = 0;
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
  board.player->SummonChoiceRequested = [&offered](const std::vector<std::shared_ptr<CardBattleData>>& records) {
    for (const auto& record : records) offered.push_back(record->objectName());
  };
  const auto summon = SkillBoard::Effect(
      {{"kind", "SummonCreatureFromGY"}, {"_summonMethod", 1}, {"_healthOnRevive", {4, 4, 4, 4, 4}}, {"_turnsToLive", 1}});
  VestrelCard* source = board.PlaceSpell(board.player, "Firebolt");
  ASSERT_TRUE(summon->IsPossible(source, board.player));
  int finished = 0;
  summon->Activate(source, {board.Hero(board.player)}, board.player, [&finished] { ++finished; });
  EXPECT_EQ(offered, (std::vector<std::string>{"JaguarWarrior", "EagleScout"})) << "the graveyard's creatures, in pile order";
  EXPECT_TRUE(board.player->isSummonPending());
  EXPECT_EQ(finished, 0) << "the summon waits for the choice";
  board.player->SummonSelectedCard(board.player->graveyard()->cards().front());
  board.Until([&finished] { return finished > 0; });
  VestrelCard* jaguar = board.player->allyField()->GetCreatureVestrelCard(0);
  ASSERT_NE(jaguar->cardBattleData(), nullptr) << "the player's side fills its leftmost free slot";
  EXPECT_EQ(jaguar->cardBattleData()->objectName(), "JaguarWarrior");
  EXPECT_EQ(jaguar->currentHealth(), 4);
  EXPECT_EQ(jaguar->cardBattleData()->turnsToLive(), 1);
  EXPECT_EQ(finished, 1);

  board.enemy->graveyard()->AddCard(Record("EagleScout"));
  finished = 0;
  summon->Activate(nullptr, {board.Hero(board.enemy)}, board.enemy, [&finished] { ++finished; });
  board.Until([&finished] { return finished > 0; });
  VestrelCard* eagle = board.enemy->allyField()->GetCreatureVestrelCard(2);
  ASSERT_NE(eagle->cardBattleData(), nullptr) << "the computer's side fills its rightmost free slot";
  EXPECT_EQ(eagle->currentHealth(), 8) << "without a source the health is 0: the card keeps its own";
}

TEST_F(GraveyardAndSummonsTest, EveryRegisteredEffectKindHasItsBattleBehaviour) {
  SkillBoard board;
  ASSERT_TRUE(board.started);
  for (const std::string& kind : CombatEffect::Registry().Kinds()) {
    const CombatEffect::Behaviour* behaviour = CombatEffect::FindBehaviour(kind);
    ASSERT_NE(behaviour, nullptr) << kind;
    EXPECT_TRUE(static_cast<bool>(behaviour->activate)) << kind;
  }
  // Activating every kind with no target on this board never reaches the "no activation" path.
  engine::LogCapture log;
  for (const std::string& kind : CombatEffect::Registry().Kinds()) {
    CombatEffect::Registry().Create(kind)->Activate(nullptr, {nullptr}, board.player, [] {});
  }
  EXPECT_FALSE(log.Contains("has no activation yet")) << log.text();
}

}  // namespace
}  // namespace vestrel::test
