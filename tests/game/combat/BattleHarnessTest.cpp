/*
 * Checks the harness in its small form, without sides: that the portraits match the battle record,
 * that queued routines run in order until a hero falls, and that a stuck battle is reported. The
 * fixture fills CombatSettings before a test builds its BattleHarness, since the constructor reads
 * the record from there. Attacks are coroutines handed to the sequencer, and Settle moves the
 * clock through their waits.
 */
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/routines/Routine.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/CardData.h"
#include "game/combat/BattleHarness.h"
#include "game/battle/rules/BattleSequencer.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/battle/view/VestrelCard.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/EnemyData.h"
#include "game/support/LibraryFixture.h"
#include "game/ui/general/InputBlocker.h"

namespace vestrel::test {
namespace {

// An attack as the battle will queue it: the lunge, the hit at the impact, the way back.
engine::Routine IE_Attack(VestrelCard* attacker, IDamageable* target, std::vector<std::string>* log) {
  // Written when the routine's body runs, so the log shows the order of execution and not the
  // order of queuing.
  log->push_back(attacker->gameObject().name() + " attacks");
  co_await engine::WaitForSeconds(0.35);
  // The callback holds a reference to this local, which lives in the coroutine's frame; the wait
  // below keeps the frame alive until the callback has run.
  bool finished = false;
  target->TakeCombatDamage(*attacker, nullptr, {},
                           [&finished](VestrelCard&, CardController*, IDamageable::CombatEffectFinished, bool) {
                             finished = true;
                           });
  co_await engine::WaitUntil([&finished] { return finished; });
  co_await engine::WaitForSeconds(0.25);
}

class BattleHarnessTest : public MinimalLibraryTest {
protected:
  void SetUp() override {
    // The base set-up comes first, because the hero is looked up in the library just below.
    MinimalLibraryTest::SetUp();
    CombatSettings::ResetStatics();
    CombatSettings::Set(GameMode::Campaign, SOLibrary::GetHeroSO("Citlali"), 1, nullptr,
                        EnemyData("Itzel", 1, {CardData("JaguarWarrior", 1, -1)}), BackgroundType::Jungle, 0, 0);
  }
  void TearDown() override {
    CombatSettings::ResetStatics();
    MinimalLibraryTest::TearDown();
  }

  // The view stands in the scene by itself, in no hand or field; an attack needs just its battle
  // data.
  VestrelCard* Creature(BattleHarness& battle, const std::string& name) {
    auto* view = battle.engine.scene().CreateGameObject(name)->AddComponent<VestrelCard>();
    view->SetCardBattleData(std::make_shared<CardBattleData>(CardData(name, 1, -1)));
    return view;
  }
};

TEST_F(BattleHarnessTest, BuildsBothSidesFromTheBattleRecord) {
  BattleHarness battle;
  EXPECT_EQ(battle.playerAvatar->hero(), CombatSettings::playerHero());
  EXPECT_EQ(battle.enemyAvatar->hero(), CombatSettings::enemyHero());
  EXPECT_EQ(battle.enemyAvatar->currentLifePoints(), CombatSettings::maxEnemyHeroLifePoints());
  EXPECT_TRUE(battle.Idle());
  EXPECT_TRUE(battle.Violations().empty());
}

TEST_F(BattleHarnessTest, QueuedAttacksRunInOrderUntilAHeroFallsHeadless) {
  BattleHarness battle;
  VestrelCard* jaguar = Creature(battle, "JaguarWarrior");
  VestrelCard* eagle = Creature(battle, "EagleScout");
  const int perRound = jaguar->cardBattleData()->currentAttackPower() + eagle->cardBattleData()->currentAttackPower();
  ASSERT_GT(perRound, 0);
  std::vector<std::string> log;
  const auto started = std::chrono::steady_clock::now();
  int rounds = 0;
  // The cap of 100 rounds ends the loop if the attacks do no damage.
  while (!battle.battleFinished && rounds < 100) {
    ++rounds;
    battle.sequencer->AddRoutine(IE_Attack(jaguar, battle.enemyAvatar, &log));
    battle.sequencer->AddRoutine(IE_Attack(eagle, battle.enemyAvatar, &log));
    // No frame has run yet, so both routines are still pending and each holds one block.
    EXPECT_EQ(battle.inputBlocker->blockingAmount(), battle.baseBlock + 2);
    ASSERT_TRUE(battle.Settle()) << battle.Dump();
    for (const std::string& broken : battle.Violations()) ADD_FAILURE() << broken << "\n" << battle.Dump();
  }
  const auto elapsed = std::chrono::steady_clock::now() - started;
  ASSERT_TRUE(battle.battleFinished);
  EXPECT_EQ(battle.enemyDefeats, 1);
  EXPECT_EQ(battle.enemyAvatar->currentLifePoints(), 0);
  const int life = CombatSettings::maxEnemyHeroLifePoints();
  // Rounded up: with a life of 30 and 7 damage per round, (30 + 6) / 7 gives 5, as four rounds
  // make just 28.
  EXPECT_EQ(rounds, (life + perRound - 1) / perRound);
  // Guards log[1] below. Settle returns at the defeat, before the last attack's way back is over,
  // so the time bound leaves out one attack: 10 logged attacks need at least 5.4 s.
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log.front(), "JaguarWarrior attacks");
  EXPECT_EQ(log[1], "EagleScout attacks");
  // Every wait kept: 0.6 s of clock time per attack that ran.
  EXPECT_GE(battle.engine.time().time(), 0.6 * static_cast<double>(log.size()) - 0.6);
  // Recorded for information; no expectation depends on real time.
  RecordProperty("wall_ms", static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
}

TEST_F(BattleHarnessTest, ASettleThatCannotEndReportsWhereItStands) {
  BattleHarness battle;
  battle.inputBlocker->BlockInput();  // a block nobody gives back
  // The amount stays one above the base, so Idle cannot become true and the 20 jumps run out.
  EXPECT_FALSE(battle.Settle(20));
  EXPECT_NE(battle.Dump().find("block 1 (base 0)"), std::string::npos) << battle.Dump();
}

}  // namespace
}  // namespace vestrel::test
