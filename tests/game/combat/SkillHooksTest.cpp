/*
 * Checks how ComponentEffectBattle hands targets, particles and callbacks to effect kinds, and how
 * target kinds report their candidates back. Two probe kinds record the arguments they receive,
 * while kinds created from the registries show the behaviour of real rules. No battle is built:
 * the sides are null and the targets are bare card views in an engine scene.
 */
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/LogCapture.h"
#include "game/battle/view/ComponentEffectBattle.h"
#include "game/battle/view/VestrelCard.h"
#include "game/battle/kinds/effects/CombatEffect.h"
#include "game/battle/kinds/effects/CombatEffectKind.h"
#include "game/battle/kinds/targets/TargetDefinition.h"
#include "support/EngineHarness.h"

namespace vestrel::test {
namespace {

// A kind that records what its rule was handed.
class ProbeEffect : public CombatEffectKind<ProbeEffect> {
 public:
  static constexpr std::string_view KIND = "ProbeEffect";

  int GetMainEffectAmount(const Source* /*source*/) const override { return 0; }
  void ActivateEffect(EffectBattle& /*battle*/, EffectTarget target, EffectPart part,
                      const CombatEffectFinished& finished) const override {
    // Stores the target as the plain IDamageable pointer, so a test can compare it with the list
    // it passed in. The particle pointer is only kept, never dereferenced.
    hits.emplace_back(ComponentEffectBattle::Damageable(target), static_cast<ImpactParticle*>(part.part()));
    // Runs at once, not on a later frame, so the tests can read their counters as soon as Activate
    // returns.
    finished();
  }
  // The answer depends only on the battle passed in, which lets a test see which source that
  // battle was given.
  bool IsPossible(const EffectBattle& battle) const override { return battle.hasSourceRecord(); }
  bool IsUseful(const EffectBattle& /*battle*/) const override { return true; }

  // Mutable because ActivateEffect is const and the tests hold the probe as a const object.
  mutable std::vector<std::pair<IDamageable*, ImpactParticle*>> hits;
};

// A target kind that lists what it is told to and says which generator it was asked with.
class ProbeTarget : public TargetDefinition {
 public:
  static constexpr std::string_view KIND = "ProbeTarget";

  explicit ProbeTarget(std::vector<IDamageable*> candidates)
      : TargetDefinition(std::string(KIND)), _candidates(std::move(candidates)) {}

  std::vector<EffectTarget> GetPossibleTargets(const EffectBattle& /*battle*/, bool useSyncedRandomness,
                                               bool& targetChoicePossible) const override {
    // One entry per call, in call order, so the list also shows how often the candidates were
    // asked for.
    synced.push_back(useSyncedRandomness);
    targetChoicePossible = true;
    return ComponentEffectBattle::TargetsOf(_candidates);
  }

  mutable std::vector<bool> synced;

 private:
  std::vector<IDamageable*> _candidates;
};

// The seams through which effect and target kinds run on the battle.
class SkillHooksTest : public testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      // The views get no card record, and the tests on Mayhem and IsPossible depend on that.
      cards.push_back(engine.scene().CreateGameObject("Card " + std::to_string(i))->AddComponent<VestrelCard>());
    }
  }
  // The count must not exceed the three cards made in SetUp, or the range runs past the end of the
  // vector.
  std::vector<IDamageable*> Targets(int count) { return {cards.begin(), cards.begin() + count}; }

  EngineHarness engine;
  std::vector<VestrelCard*> cards;
};

TEST_F(SkillHooksTest, AnEffectActsOnEveryTargetWithItsImpactParticleAndOneSharedCallback) {
  const ProbeEffect effect;
  int finishedCalls = 0;
  ComponentEffectBattle::Activate(effect, nullptr, {}, nullptr, [&finishedCalls] { ++finishedCalls; });
  EXPECT_EQ(finishedCalls, 1) << "an empty list finishes once";
  EXPECT_TRUE(effect.hits.empty());

  // Two particles for three targets: the third gets none.
  auto* particleA = reinterpret_cast<ImpactParticle*>(0x10);
  // Made-up addresses serve as identities; they are compared but must never be dereferenced.
  auto* particleB = reinterpret_cast<ImpactParticle*>(0x20);
  std::vector<ImpactParticle*> particles{particleA, particleB};
  ComponentEffectBattle::Activate(
      effect, nullptr, Targets(3), nullptr, [&finishedCalls] { ++finishedCalls; }, particles);
  ASSERT_EQ(effect.hits.size(), 3u);
  EXPECT_EQ(effect.hits[0], std::make_pair<IDamageable*>(cards[0], particleA));
  EXPECT_EQ(effect.hits[1].second, particleB);
  EXPECT_EQ(effect.hits[2].second, nullptr);
  // The counter carries on from the empty activation: 1 call there plus 3 targets here gives 4.
  EXPECT_EQ(finishedCalls, 4) << "every target calls the one callback";
}

TEST_F(SkillHooksTest, AKindMeetingATargetItCannotActOnSkipsItAndFinishes) {
  // Card views that hold no record are no creatures to Mayhem.
  const auto effect = CombatEffect::Registry().Create("Mayhem");
  // Has to exist before Activate runs, so that the message is logged while the capture is in
  // place.
  engine::LogCapture log;
  int finishedCalls = 0;
  ComponentEffectBattle::Activate(*effect, nullptr, Targets(2), nullptr, [&finishedCalls] { ++finishedCalls; });
  // Both targets are skipped, yet each one still calls back; a caller waiting for the callback
  // would otherwise hang.
  EXPECT_EQ(finishedCalls, 2);
  EXPECT_TRUE(log.Contains("\"Mayhem\": the target is no creature")) << log.text();
}

TEST_F(SkillHooksTest, AKindsQuestionsAreAskedOnTheBattleTheCallerGives) {
  const ProbeEffect effect;
  EXPECT_FALSE(effect.IsPossible(ComponentEffectBattle(nullptr, nullptr)));
  EXPECT_FALSE(effect.IsPossible(ComponentEffectBattle(cards[0], nullptr))) << "a card view without a record";
}

TEST_F(SkillHooksTest, TargetKindsAnswerThroughTheirOwnRule) {
  const auto enemyCreature = TargetDefinition::Registry().Create("EnemyCreature");
  bool choice = true;
  EXPECT_TRUE(ComponentEffectBattle::PossibleTargets(*enemyCreature, nullptr, nullptr, true, choice).empty());
  EXPECT_TRUE(choice) << "one enemy creature is chosen, when there is one";
  EXPECT_FALSE(enemyCreature->TargetIsAvailable(ComponentEffectBattle(nullptr, nullptr))) << "no side, no board";

  const ProbeTarget probe(Targets(2));
  // Cleared first, so that the true checked below can only come from the probe's own write.
  choice = false;
  EXPECT_EQ(ComponentEffectBattle::PossibleTargets(probe, nullptr, nullptr, true, choice), Targets(2));
  EXPECT_TRUE(choice);
  EXPECT_TRUE(probe.TargetIsAvailable(ComponentEffectBattle(nullptr, nullptr)));
  // The first entry comes from PossibleTargets above, called with true; the second from
  // TargetIsAvailable, which asks with false. Comparing here keeps the calls below out of the
  // list.
  EXPECT_EQ(probe.synced, (std::vector<bool>{true, false})) << "availability never draws from the duel generator";
  // The probe overrides neither this method nor IsUsefulAsTarget, so these two lines check the
  // defaults of TargetDefinition.
  EXPECT_FLOAT_EQ(probe.GetTargetsCenterPosition(ComponentEffectBattle(nullptr, nullptr)).y, 0.0f);
  EXPECT_TRUE(probe.IsUsefulAsTarget(ComponentEffectBattle(nullptr, nullptr)));
}

TEST_F(SkillHooksTest, CounterOnlyKindsAreAvailableButListNothing) {
  for (const char* kind : {"AttackedCreatures", "TriggerSourceCreature"}) {
    const auto definition = TargetDefinition::Registry().Create(kind);
    // Starts true for each kind, so the false expected at the end shows that the kind itself
    // cleared it.
    bool choice = true;
    EXPECT_TRUE(definition->TargetIsAvailable(ComponentEffectBattle(nullptr, nullptr))) << kind;
    EXPECT_TRUE(ComponentEffectBattle::PossibleTargets(*definition, nullptr, nullptr, false, choice).empty()) << kind;
    EXPECT_FALSE(choice);
  }
  // Lists nothing either, but unlike the two kinds above it also reports itself as unavailable.
  const auto none = TargetDefinition::Registry().Create("NoTarget");
  bool choice = true;
  EXPECT_TRUE(ComponentEffectBattle::PossibleTargets(*none, nullptr, nullptr, false, choice).empty());
  EXPECT_FALSE(none->TargetIsAvailable(ComponentEffectBattle(nullptr, nullptr)));
}

}  // namespace
}  // namespace vestrel::test
