/*
 * Runs target rules and effects on a real board and checks whom they may hit and what they change.
 * SetUp starts a battle and advances it until the player may act; the tests then put enemy
 * creatures straight into slots, ask for candidates or activate an effect directly, and read the
 * result from the cards and avatars. The optional callback passed to an activation is how a test
 * sees that the effect has finished.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "game/battle/view/ComponentEffectBattle.h"
#include "game/cards/ActiveSkillSO.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/CardSO.h"
#include "game/battle/view/Field.h"
#include "game/battle/view/FieldCard.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/combat/SidesFixture.h"
#include "game/battle/view/VestrelCard.h"
#include "game/battle/kinds/effects/CombatEffect.h"
#include "game/battle/kinds/targets/TargetDefinition.h"

namespace vestrel::test {
namespace {

// The target rules and effect behaviours the battle core installs, on a live board.
class CombatRulesTest : public SidesTest {
protected:
  void SetUp() override {
    SidesTest::SetUp();
    // The decks are set before the harness is built and run. The player's deck holds two IceShard
    // cards, since the spell test plays one in each of two turns.
    SetBattle(Cards({"IceShard", "IceShard", "Firebolt", "EagleScout", "EagleScout"}),
              Cards(std::vector<std::string>(5, "JaguarWarrior")));
    battle = std::make_unique<BattleHarness>(true);
    // The tests need the player's turn to be open; if it never comes, the dump of the battle goes
    // into the failure message.
    ASSERT_TRUE(battle->RunUntilPlayerMayAct()) << battle->Dump();
  }
  // Fills the slot directly, without a card being played or energy being paid. Slots count from 0
  // and the index is not checked. The returned pointer belongs to the board.
  VestrelCard* PlaceEnemy(int slot) {
    FieldCard* field = battle->enemy->allyField()->creatureFieldCards()[static_cast<std::size_t>(slot)];
    field->SetCardData(std::make_shared<CardBattleData>(CardData("JaguarWarrior", 1, -1)), false);
    return field->vestrelCard();
  }
  // The choice flag is an output, overwritten by the query. The source may be null, and the list
  // is then made from the player's side alone.
  std::vector<IDamageable*> Candidates(const char* kind, VestrelCard* source, bool& choice) {
    return ComponentEffectBattle::PossibleTargets(*TargetDefinition::Registry().Create(kind), battle->player, source, false, choice);
  }

  std::unique_ptr<BattleHarness> battle;
};

TEST_F(CombatRulesTest, TargetKindsListTheirCandidates) {
  bool choice = false;
  EXPECT_EQ(Candidates("EnemyCreatureOrAvatar", nullptr, choice), std::vector<IDamageable*>{battle->enemyAvatar})
      << "an empty enemy board leaves the hero";
  // Set although there is just one candidate: the flag follows the kind of target and not the
  // length of the list.
  EXPECT_TRUE(choice);
  EXPECT_TRUE(Candidates("EnemyCreature", nullptr, choice).empty());
  EXPECT_FALSE(TargetDefinition::Registry().Create("EnemyCreature")->TargetIsAvailable(ComponentEffectBattle(nullptr, battle->player)));
  // The right slot is filled first, so the expected order of left before right shows that
  // candidates follow the slots and not the order of placing.
  VestrelCard* right = PlaceEnemy(2);
  VestrelCard* left = PlaceEnemy(0);
  // With creatures on the board the hero is no longer a candidate.
  EXPECT_EQ(Candidates("EnemyCreatureOrAvatar", nullptr, choice), (std::vector<IDamageable*>{left, right}));
  EXPECT_EQ(Candidates("EnemyCreature", nullptr, choice), (std::vector<IDamageable*>{left, right}));
  EXPECT_TRUE(choice);
  EXPECT_EQ(Candidates("EnemyAvatar", nullptr, choice), std::vector<IDamageable*>{battle->enemyAvatar});
  // The flag was true from the query before, so this also shows that it is written back as false.
  EXPECT_FALSE(choice);
  EXPECT_EQ(Candidates("AllyAvatar", nullptr, choice), std::vector<IDamageable*>{battle->playerAvatar});
  EXPECT_EQ(Candidates("Self", left, choice), std::vector<IDamageable*>{left});
  EXPECT_TRUE(Candidates("Self", nullptr, choice).empty()) << "no source, no entry";
  const engine::Vector3 center = TargetDefinition::Registry().Create("EnemyCreature")->GetTargetsCenterPosition(ComponentEffectBattle(nullptr, battle->player));
  EXPECT_FLOAT_EQ(center.y, battle->enemy->allyField()->GetCreatureCenterPosition().y);
}

TEST_F(CombatRulesTest, SpellDamageFollowsLevelIceShardPlaysAndTheFirstCard) {
  VestrelCard* target = PlaceEnemy(1);
  const int health = target->currentHealth();
  VestrelCard* shard = battle->HandCard(battle->player, "IceShard");
  const auto& effect = *shard->cardSO()->activeSkill()->combatEffects().front();
  // Activating the effect by hand does not count as playing the card, so the damage is multiplied
  // by 0 plays.
  ComponentEffectBattle::Activate(effect, shard, {target}, battle->player, nullptr);
  EXPECT_EQ(target->currentHealth(), health) << "no ice shard played this turn: times 0";
  ASSERT_TRUE(battle->Play("IceShard"));  // the enemy has a creature: the shard hits it (1 at level 1, once played)
  EXPECT_EQ(target->currentHealth(), health - 1);
  ASSERT_TRUE(battle->EndTurn());
  ASSERT_TRUE(battle->Play("IceShard"));
  // The second turn deals 1 times 1 again. With the count carried over it would be 1 times 2,
  // leaving health - 3.
  EXPECT_EQ(target->currentHealth(), health - 2) << "the count starts again with the turn";
  for (const auto& broken : battle->broken) ADD_FAILURE() << broken;
}

TEST_F(CombatRulesTest, ProtectionGoesOnPortraitsOnlyAndReboundArmsItsTarget) {
  auto protect = CombatEffect::Registry().Create("Protect");
  auto rebound = CombatEffect::Registry().Create("Rebound");
  VestrelCard* creature = PlaceEnemy(0);
  bool finished = false;
  // Has to exist before the activation, whose message about the refused creature is looked up
  // below.
  engine::LogCapture log;
  // One target of each sort in a single call: the creature is refused, yet the portrait still gets
  // its protection and the callback still runs.
  ComponentEffectBattle::Activate(*protect, nullptr, {creature, battle->playerAvatar}, battle->player, [&finished] { finished = true; });
  EXPECT_TRUE(finished);
  EXPECT_GT(battle->playerAvatar->roundsProtected(), 0);
  EXPECT_NE(log.text().find("no hero portrait"), std::string::npos);
  // Cleared, or the check after the second activation would pass on the result of the first.
  finished = false;
  ComponentEffectBattle::Activate(*rebound, nullptr, {creature}, battle->player, [&finished] { finished = true; });
  EXPECT_TRUE(finished);
  EXPECT_EQ(creature->reboundDamage(), 0) << "no source: the level-0 amount";
}

// Attack damage needs an attacker, and the source is null here. The effect must still call back,
// since whoever waits for it would otherwise never go on.
TEST_F(CombatRulesTest, CombatDamageWithoutAnAttackerChangesNothingAndFinishes) {
  VestrelCard* creature = PlaceEnemy(0);
  const int health = creature->currentHealth();
  bool finished = false;
  ComponentEffectBattle::Activate(*CombatEffect::Registry().Create("DealCombatDamage"), nullptr, {creature}, battle->player, [&finished] { finished = true; });
  EXPECT_TRUE(finished);
  EXPECT_EQ(creature->currentHealth(), health);
}

}  // namespace
}  // namespace vestrel::test
