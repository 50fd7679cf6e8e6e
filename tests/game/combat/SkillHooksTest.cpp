#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/LogCapture.h"
#include "game/battle/view/VestrelCard.h"
#include "game/battle/kinds/effects/CombatEffect.h"
#include "game/battle/kinds/targets/TargetDefinition.h"
#include "support/EngineHarness.h"

namespace vestrel::test {
namespace {

// The seams through which the battle gives effect and target kinds their behaviour.
class SkillHooksTest : public testing::Test {
protected:
  void SetUp() override {
    CombatEffect::ClearBehaviours();
    TargetDefinition::ClearRules();
    for (int i = 0; i < 3; ++i) {
      cards.push_back(engine.scene().CreateGameObject("Card " + std::to_string(i))->AddComponent<VestrelCard>());
    }
  }
  void TearDown() override {
    CombatEffect::ClearBehaviours();
    TargetDefinition::ClearRules();
  }
  std::vector<IDamageable*> Targets(int count) { return {cards.begin(), cards.begin() + count}; }

  EngineHarness engine;
  std::vector<VestrelCard*> cards;
};

TEST_F(SkillHooksTest, AnEffectActsOnEveryTargetWithItsImpactParticleAndOneSharedCallback) {
  std::vector<std::pair<IDamageable*, ImpactParticle*>> hits;
  CombatEffect::Behaviour behaviour;
  behaviour.activate = [&hits](const CombatEffect&, VestrelCard*, IDamageable* target, CardController*,
                               ImpactParticle* particle, const CombatEffect::CombatEffectFinished& finished) {
    hits.emplace_back(target, particle);
    finished();
  };
  CombatEffect::SetBehaviour("Freeze", behaviour);
  const auto effect = CombatEffect::Registry().Create("Freeze");
  ASSERT_NE(effect, nullptr);

  int finishedCalls = 0;
  effect->Activate(nullptr, {}, nullptr, [&finishedCalls] { ++finishedCalls; });
  EXPECT_EQ(finishedCalls, 1) << "an empty list finishes once";
  EXPECT_TRUE(hits.empty());

  // Two particles for three targets: the third gets none.
  auto* particleA = reinterpret_cast<ImpactParticle*>(0x10);
  auto* particleB = reinterpret_cast<ImpactParticle*>(0x20);
  std::vector<ImpactParticle*> particles{particleA, particleB};
  effect->Activate(nullptr, Targets(3), nullptr, [&finishedCalls] { ++finishedCalls; }, particles);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0], std::make_pair<IDamageable*>(cards[0], particleA));
  EXPECT_EQ(hits[1].second, particleB);
  EXPECT_EQ(hits[2].second, nullptr);
  EXPECT_EQ(finishedCalls, 4) << "every target calls the one callback";
}

TEST_F(SkillHooksTest, AKindWithoutActivationSaysSoOnceAndFinishes) {
  const auto effect = CombatEffect::Registry().Create("Mayhem");
  engine::LogCapture log;
  int finishedCalls = 0;
  effect->Activate(nullptr, Targets(2), nullptr, [&finishedCalls] { ++finishedCalls; });
  effect->Activate(nullptr, Targets(1), nullptr, [&finishedCalls] { ++finishedCalls; });
  EXPECT_EQ(finishedCalls, 3);
  std::size_t said = 0;
  for (const auto& message : log.messages()) said += message.text.find("\"Mayhem\" has no activation yet") != std::string::npos;
  EXPECT_EQ(said, 1u) << log.text();
}

TEST_F(SkillHooksTest, InstalledQuestionsDecidePossibleAndUseful) {
  const auto effect = CombatEffect::Registry().Create("DrawCards");
  EXPECT_TRUE(effect->IsPossible(nullptr, nullptr));
  EXPECT_TRUE(effect->IsUseful(nullptr, nullptr));
  CombatEffect::Behaviour behaviour;
  behaviour.isPossible = [](const CombatEffect&, VestrelCard* source, CardController*) { return source != nullptr; };
  CombatEffect::SetBehaviour("DrawCards", behaviour);
  EXPECT_FALSE(effect->IsPossible(nullptr, nullptr));
  EXPECT_TRUE(effect->IsPossible(cards[0], nullptr));
  EXPECT_TRUE(effect->IsUseful(nullptr, nullptr)) << "an empty question keeps the base answer";
}

TEST_F(SkillHooksTest, TargetKindsAnswerThroughTheirBoardRules) {
  const auto enemyCreature = TargetDefinition::Registry().Create("EnemyCreature");
  bool choice = true;
  EXPECT_TRUE(enemyCreature->GetPossibleTargets(nullptr, nullptr, true, choice).empty());
  EXPECT_FALSE(choice);
  EXPECT_FALSE(enemyCreature->TargetIsAvailable(nullptr, nullptr));

  std::vector<bool> synced;
  TargetDefinition::Rules rules;
  rules.getPossibleTargets = [this, &synced](CardController*, VestrelCard*, bool useSynced, bool& targetChoice) {
    synced.push_back(useSynced);
    targetChoice = true;
    return Targets(2);
  };
  rules.getTargetsCenterPosition = [](CardController*) { return engine::Vector3{1.0f, 2.0f, 0.0f}; };
  TargetDefinition::SetRules("EnemyCreature", rules);
  EXPECT_EQ(enemyCreature->GetPossibleTargets(nullptr, nullptr, true, choice), Targets(2));
  EXPECT_TRUE(choice);
  EXPECT_TRUE(enemyCreature->TargetIsAvailable(nullptr, nullptr));
  EXPECT_EQ(synced, (std::vector<bool>{true, false})) << "availability never draws from the duel generator";
  EXPECT_FLOAT_EQ(enemyCreature->GetTargetsCenterPosition(nullptr).y, 2.0f);
  EXPECT_TRUE(enemyCreature->IsUsefulAsTarget(nullptr));
}

TEST_F(SkillHooksTest, CounterOnlyKindsAreAvailableButListNothing) {
  for (const char* kind : {"AttackedCreatures", "TriggerSourceCreature"}) {
    const auto definition = TargetDefinition::Registry().Create(kind);
    bool choice = true;
    EXPECT_TRUE(definition->TargetIsAvailable(nullptr, nullptr)) << kind;
    EXPECT_TRUE(definition->GetPossibleTargets(nullptr, nullptr, false, choice).empty()) << kind;
    EXPECT_FALSE(choice);
  }
  const auto none = TargetDefinition::Registry().Create("NoTarget");
  bool choice = true;
  EXPECT_TRUE(none->GetPossibleTargets(nullptr, nullptr, false, choice).empty());
  EXPECT_FALSE(none->TargetIsAvailable(nullptr, nullptr));
}

}  // namespace
}  // namespace vestrel::test
