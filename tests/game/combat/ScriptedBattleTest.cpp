/*
 * Plays one whole battle through the harness, from the opening hands to the fall of the opponent's
 * hero. The settings are put in place first, then the harness is built and run until the player
 * may act; after that the test alternates its own plays with scripted or default opponent turns.
 * The early turns check exact energy, mana and pile counts, and each depends on the turn before
 * it. The last part loops over attacks until the battle ends, then looks at the result and the
 * rule violations the harness collected.
 */
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/cards/CardBattleData.h"
#include "game/cards/CardData.h"
#include "game/combat/BattleHarness.h"
#include "game/battle/rules/BattleSequencer.h"
#include "game/combat/BattleTestBase.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/CardStack.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/battle/view/Field.h"
#include "game/battle/view/FieldCard.h"
#include "game/battle/view/Hand.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/battle/view/VestrelCard.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/EnemyData.h"
#include "game/support/LibraryFixture.h"
#include "game/utilities/RandomSource.h"

namespace vestrel::test {
namespace {

// Adds a fixed random source and a short way to set up a Citlali against Itzel battle to the
// library fixture.
class ScriptedBattleTest : public BattleLibraryTest {
protected:
  void SetBattle(CombatSettings::CardList playerCards, CombatSettings::CardList enemyCards, bool playerStarts = true) {
    CombatSettings::Set(GameMode::Campaign, SOLibrary::GetHeroSO("Citlali"), 1, std::move(playerCards),
                        CombatSettings::Opponent{SOLibrary::GetHeroSO("Itzel"), 1, std::move(enemyCards)},
                        BackgroundType::Jungle, 0, 0);
    CombatSettings::SetPlayerStartsTurn(playerStarts);
  }
  // Has to be declared before the scope below, which is built from it: members are built in this
  // order and destroyed in reverse.
  RandomSource seeded{2024};
  RandomSource::ScopedShared shared{seeded};
};

// Both sides hold their whole deck from the start, so the shuffle does not matter.
TEST_F(ScriptedBattleTest, CreaturesASpellAndACounterUntilAHeroFalls) {
  SetBattle(Cards({"MirrorVeil", "Firebolt", "JaguarWarrior", "EagleScout", "JaguarWarrior"}),
            Cards({"EagleScout", "Firebolt", "JaguarWarrior", "EagleScout", "JaguarWarrior"}));
  // Taken before the harness is built, so the recorded time includes the set-up of the battle.
  const auto started = std::chrono::steady_clock::now();
  BattleHarness battle(true);
  ASSERT_TRUE(battle.RunUntilPlayerMayAct()) << battle.Dump();
  EXPECT_EQ(battle.player->hand()->cardCount(), 5);
  EXPECT_EQ(battle.enemy->hand()->cardCount(), 5);
  EXPECT_EQ(battle.playerAvatar->energy(), 1);
  EXPECT_EQ(battle.playerAvatar->mana(), 1);

  // Turn 1: too little energy for the warrior; the counter goes face down.
  ActionNotPossibleReason reason = ActionNotPossibleReason::None;
  // The warrior costs 2 and the player has 1 energy, so the play is refused and the reason is
  // written through the pointer.
  EXPECT_FALSE(battle.Play("JaguarWarrior", -1, &reason));
  EXPECT_EQ(reason, ActionNotPossibleReason::InsufficientEnergy);
  ASSERT_TRUE(battle.Play("MirrorVeil"));
  EXPECT_TRUE(battle.player->allyField()->HasCounter());
  EXPECT_TRUE(battle.player->counterVestrelCard()->isFaceDown());

  // Opponent turn 2: a warrior; its turn 4: the warrior attacks the hero, whom the counter protects.
  battle.opponentTurns[1] = {[](BattleHarness& b) { b.enemy->PlayCard(b.enemy->hand()->GetCardBattleDataIndex(b.HandCard(b.enemy, "JaguarWarrior")->cardBattleData()), 2); }};
  // The key counts the opponent's own turns, so 2 stands for the battle's turn 4.
  battle.opponentTurns[2] = {[](BattleHarness& b) { b.enemy->SkillClicked(2, true); }};
  // Carries the battle through the opponent's turn and into the player's next one, so the player's
  // energy below already includes the new turn's gain.
  ASSERT_TRUE(battle.EndTurn()) << battle.Dump();
  EXPECT_EQ(battle.enemyAvatar->energy(), 1)
      << "the second side's first turn brings 2 energy, its hero's battle-start skill 1, the warrior costs 2";
  ASSERT_NE(battle.Creature(battle.enemy, 2)->cardBattleData(), nullptr);
  EXPECT_EQ(battle.playerAvatar->energy(), 4);
  EXPECT_EQ(battle.playerAvatar->mana(), 3);

  // Turn 3: the firebolt on the warrior (the only candidate: no tap needed).
  VestrelCard* jaguar = battle.Creature(battle.enemy, 2);
  const int jaguarHealth = jaguar->currentHealth();
  // The spell deals 3, so the warrior needs more than that to survive and make its attack in turn
  // 4.
  ASSERT_GT(jaguarHealth, 3);
  ASSERT_TRUE(battle.Play("Firebolt"));
  EXPECT_EQ(jaguar->currentHealth(), jaguarHealth - 3);
  // The player had 3 mana and the spell costs 2.
  EXPECT_EQ(battle.playerAvatar->mana(), 1);
  EXPECT_EQ(battle.player->graveyard()->cardCount(), 1) << "the spell went to the graveyard";
  ASSERT_TRUE(battle.EndTurn()) << battle.Dump();

  // The warrior's attack met the counter: the hero took nothing and the counter is gone.
  EXPECT_EQ(battle.playerAvatar->currentLifePoints(), battle.playerAvatar->maxLifePoints());
  EXPECT_FALSE(battle.player->allyField()->HasCounter());
  // The firebolt and the spent counter.
  EXPECT_EQ(battle.player->graveyard()->cardCount(), 2);

  // Turn 5 on: two warriors and the scout attack until the opponent's hero falls.
  ASSERT_TRUE(battle.Play("JaguarWarrior", 0));
  ASSERT_TRUE(battle.Play("JaguarWarrior", 1)) << battle.Dump();
  // The cap of 12 rounds ends a stalled battle as a failed check instead of an endless loop.
  int turns = 0;
  while (!battle.battleFinished && turns++ < 12) {
    // The end of the battle is tested again before each slot, since the previous creature's skill
    // may have finished it.
    for (int slot = 0; slot < 3 && !battle.battleFinished; ++slot) {
      VestrelCard* creature = battle.Creature(battle.player, slot);
      if (creature->cardBattleData() == nullptr) continue;
      // With several enemy creatures the target is tapped before the skill is used; a lone
      // candidate needs no tap.
      if (battle.enemy->allyField()->creatureCount() > 1) battle.Tap(battle.enemy->allyField()->GetAllLivingCreatures().front());
      battle.Skill(slot);
    }
    // The result is not checked: a scout that could not be played stays in the hand and is tried
    // again next round.
    if (!battle.battleFinished && battle.HandCard(battle.player, "EagleScout") != nullptr) battle.Play("EagleScout", 2);
    if (!battle.battleFinished) battle.EndTurn();
  }
  EXPECT_TRUE(battle.battleFinished) << battle.Dump();
  EXPECT_EQ(battle.enemyAvatar->currentLifePoints(), 0);
  EXPECT_EQ(battle.enemyDefeats, 1);
  // Passes when the sequencer has stopped or is idle; what may not be left is one that is both
  // running and busy.
  EXPECT_EQ(battle.sequencer->isRunning() && battle.sequencer->isBusy(), false) << battle.Dump();
  // Each violation is added as a failure of its own without stopping the test, so the log shows
  // the whole list.
  for (const std::string& violation : battle.broken) ADD_FAILURE() << violation;
  const auto took = std::chrono::steady_clock::now() - started;
  // The time is stored in the test report and not held against any limit.
  RecordProperty("battle_ms", static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
}

}  // namespace
}  // namespace vestrel::test
