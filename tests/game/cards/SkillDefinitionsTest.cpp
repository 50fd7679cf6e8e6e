#include <memory>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/battle/view/ComponentEffectBattle.h"
#include "game/cards/ActiveSkillSO.h"
#include "game/cards/EnemyConfigSO.h"
#include "game/cards/HeroSO.h"
#include "game/cards/PassiveSkillSO.h"
#include "game/battle/kinds/effects/CombatEffect.h"
#include "game/battle/kinds/effects/CombatEffectKinds.h"
#include "game/battle/kinds/targets/TargetDefinition.h"
#include "game/battle/kinds/targets/TargetDefinitionKinds.h"
#include "game/utilities/ColorPalette.h"
#include "game/utilities/RandomSource.h"
#include "game/support/DefsFixture.h"

namespace vestrel::test {
namespace {

// A target rule with a fixed answer that counts how often it is asked.
class FixedTarget : public TargetDefinition {
public:
  FixedTarget(bool available, bool useful) : TargetDefinition("FixedTarget"), _available(available), _useful(useful) {}
  // Offers no targets and no choice; the skill checks below only need the two yes-or-no answers.
  std::vector<EffectTarget> GetPossibleTargets(const EffectBattle&, bool, bool& targetChoicePossible) const override {
    targetChoicePossible = false;
    return {};
  }
  bool TargetIsAvailable(const EffectBattle&) const override {
    ++asked;
    return _available;
  }
  bool IsUsefulAsTarget(const EffectBattle&) const override { return _useful; }
  // The rule is asked through const methods, so the counter has to be mutable.
  mutable int asked = 0;

private:
  bool _available;
  bool _useful;
};

// A combat effect with fixed answers. It counts the two questions separately, so a test can tell
// which effects in a skill's list were reached by which check.
class FixedEffect : public CombatEffect {
public:
  FixedEffect(bool possible, bool useful, int amount = 0)
      : CombatEffect("FixedEffect"), _possible(possible), _useful(useful), _amount(amount) {}
  // Nothing to read: the answers come from the constructor and not from a definition.
  void Read(DefinitionReader&) override {}
  void ActivateEffect(EffectBattle&, EffectTarget, EffectPart, const CombatEffectFinished& finished) const override {
    // Reports completion at once and leaves the battle untouched.
    finished();
  }
  bool IsPossible(const EffectBattle&) const override {
    ++askedPossible;
    return _possible;
  }
  bool IsUseful(const EffectBattle&) const override {
    ++askedUseful;
    return _useful;
  }
  int GetMainEffectAmount(const Source*) const override { return _amount; }
  mutable int askedPossible = 0;
  mutable int askedUseful = 0;

private:
  bool _possible;
  bool _useful;
  int _amount;
};

// A skill together with plain pointers to the parts handed over to it. The pointers don't own
// anything and are good only while the skill lives. Moving a BuiltSkill moves just the skill's
// unique_ptr, so they stay valid when Build returns.
struct BuiltSkill {
  std::unique_ptr<ActiveSkillSO> skill = std::make_unique<ActiveSkillSO>();
  FixedTarget* target = nullptr;
  std::vector<FixedEffect*> effects;
};

// Builds a skill with one fixed target rule and an effect for each pair, read as possible, then
// useful. The effects keep the order of the list, which the call counts depend on.
BuiltSkill Build(bool available, bool usefulTarget, std::initializer_list<std::pair<bool, bool>> effects) {
  BuiltSkill built;
  auto target = std::make_unique<FixedTarget>(available, usefulTarget);
  // The plain pointer has to be taken before the move, since the unique_ptr is empty afterwards.
  // The same goes for each effect below.
  built.target = target.get();
  built.skill->SetTargetDefinition(std::move(target));
  for (const auto& [possible, useful] : effects) {
    auto effect = std::make_unique<FixedEffect>(possible, useful);
    built.effects.push_back(effect.get());
    built.skill->AddCombatEffect(std::move(effect));
  }
  return built;
}

TEST(ActiveSkillSO, PossibleChecksTargetsFirstThenEffectsInOrder) {
  // Starts with a reason that none of the checks below expects, so the None after the first call
  // proves that success writes the reason too.
  ActionNotPossibleReason reason = ActionNotPossibleReason::MaxCardsInHand;

  auto empty = Build(true, true, {});
  // The fixed rules ignore the battle they are given, so one built from two null pointers will do.
  // A skill without effects is possible as long as its target is available.
  EXPECT_TRUE(empty.skill->EffectIsPossible(ComponentEffectBattle(nullptr, nullptr), reason));
  EXPECT_EQ(reason, ActionNotPossibleReason::None);

  auto noTarget = Build(false, true, {{true, true}});
  EXPECT_FALSE(noTarget.skill->EffectIsPossible(ComponentEffectBattle(nullptr, nullptr), reason));
  EXPECT_EQ(reason, ActionNotPossibleReason::NoTargetAvailable);
  // A missing target ends the check, so the effect is never asked, although it would have said
  // yes.
  EXPECT_EQ(noTarget.effects[0]->askedPossible, 0);

  // The second of three effects refuses. The counts 1, 1, 0 show that the effects are asked in
  // list order and that the first refusal stops the check.
  auto blocked = Build(true, true, {{true, true}, {false, true}, {true, true}});
  EXPECT_FALSE(blocked.skill->EffectIsPossible(ComponentEffectBattle(nullptr, nullptr), reason));
  EXPECT_EQ(reason, ActionNotPossibleReason::EffectNotPossible);
  EXPECT_EQ(blocked.effects[0]->askedPossible, 1);
  EXPECT_EQ(blocked.effects[1]->askedPossible, 1);
  EXPECT_EQ(blocked.effects[2]->askedPossible, 0);
}

TEST(ActiveSkillSO, UsefulNeedsAUsefulTargetAndEveryEffect) {
  EXPECT_TRUE(Build(true, true, {}).skill->EffectIsUseful(ComponentEffectBattle(nullptr, nullptr)));
  EXPECT_FALSE(Build(true, false, {}).skill->EffectIsUseful(ComponentEffectBattle(nullptr, nullptr)));
  auto partly = Build(true, true, {{true, false}, {true, true}});
  EXPECT_FALSE(partly.skill->EffectIsUseful(ComponentEffectBattle(nullptr, nullptr)));
  // The first effect is not useful, which settles the answer; the second one is not asked.
  EXPECT_EQ(partly.effects[1]->askedUseful, 0);
  EXPECT_TRUE(Build(true, true, {{true, true}, {true, true}}).skill->EffectIsUseful(ComponentEffectBattle(nullptr, nullptr)));
}

TEST(ActiveSkillSO, CreatureSkillPriorityBonuses) {
  ActiveSkillSO cleave;
  cleave.SetTargetDefinition(TargetDefinition::Registry().Create("AllEnemyCreaturesOrAvatar"));
  cleave.SetExecutionPriority(3);
  ActiveSkillSO single;
  single.SetTargetDefinition(TargetDefinition::Registry().Create("AllEnemyCreatures"));
  single.SetExecutionPriority(3);

  // Each call gets a new generator with seed 7, so the random part is the same every time and
  // differences between results come from the bonuses alone.
  const auto at = [](const ActiveSkillSO& skill, bool enraged, int enemies) {
    RandomSource random(7);
    return skill.GetExecutionPriority(enraged, enemies, random);
  };
  RandomSource reference(7);
  // Repeats the single draw expected inside GetExecutionPriority and adds the set priority of 3.
  // The range and the type of the draw must match, or every comparison below shifts.
  const float base = reference.Range(-0.5f, 0.5f) + 3.0f;
  EXPECT_FLOAT_EQ(at(single, false, 5), base);
  // Being enraged adds 5. The number of enemies matters only to the cleave skill: one enemy adds
  // nothing, two or more add 30, and both bonuses add up to 35. The single skill gets nothing even
  // for five enemies.
  EXPECT_FLOAT_EQ(at(single, true, 0), base + 5.0f);
  EXPECT_FLOAT_EQ(at(cleave, false, 1), base);
  EXPECT_FLOAT_EQ(at(cleave, false, 2), base + 30.0f);
  EXPECT_FLOAT_EQ(at(cleave, true, 3), base + 35.0f);

  // The random part is drawn anew on every call, within half a point of the base.
  RandomSource random(99);
  for (int i = 0; i < 200; ++i) {
    const float p = single.GetExecutionPriority(random);
    EXPECT_GE(p, 2.5f);
    EXPECT_LE(p, 3.5f);
  }
}

TEST(ActiveSkillSO, MainAmountAndDescriptions) {
  ActiveSkillSO skill;
  skill.SetSkillName(LocalisedString("id_strike"));
  skill.SetEffectAmountTextColor(TextColor::Blue_BelizeHole);
  skill.AddCombatEffect(std::make_unique<FixedEffect>(true, true, 4));
  skill.AddCombatEffect(std::make_unique<FixedEffect>(true, true, 9));
  // The index counts from zero, so 1 selects the second effect and its amount of 9, not the 4 of
  // the first.
  skill.SetMainCombatEffectIndex(1);
  EXPECT_EQ(skill.GetMainCombatEffectAmount(nullptr), 9);

  // The text key is the given name's id plus "_descr". The last argument decides between the
  // skill's own colour and black.
  const auto coloured = skill.GetEffectDescription(nullptr, LocalisedString("id_card"), true);
  EXPECT_EQ(coloured.key(), "id_card_descr");
  EXPECT_FLOAT_EQ(coloured.amount(), 9.0f);
  EXPECT_EQ(coloured.specialColor(), ColorPalette::belizeHole());
  EXPECT_TRUE(coloured.isCardText());
  EXPECT_EQ(skill.GetEffectDescription(nullptr, LocalisedString("id_card"), false).specialColor(), ColorPalette::black());
  // This variant takes the key from the skill's own name, id_strike, and uses the skill's colour
  // without being asked.
  const auto creatureText = skill.GetSkillEffectDescription(nullptr);
  EXPECT_EQ(creatureText.key(), "id_strike_descr");
  EXPECT_EQ(creatureText.specialColor(), ColorPalette::belizeHole());

  // An index outside the list quotes no number rather than reading past it.
  skill.SetMainCombatEffectIndex(5);
  EXPECT_EQ(skill.GetMainCombatEffectAmount(nullptr), 0);
}

// Adds a loader for single effects to the library fixture, so the tests below can write an effect
// as a short JSON object.
class EffectKinds : public DefsLibraryTest {
protected:
  static std::unique_ptr<CombatEffect> Make(const nlohmann::json& json) {
    ContentReport report;
    // Loads through the registry, so the "kind" key selects the class. A load error fails the test
    // with the first reported issue as its message.
    auto effect = CombatEffect::Registry().Load(json, "test", report);
    EXPECT_FALSE(report.HasErrors()) << (report.issues().empty() ? "" : report.issues()[0].ToString());
    return effect;
  }
};

TEST_F(EffectKinds, MainAmountsReadTheSourceLevel) {
  const auto level5 = Record("JaguarWarrior", 5);
  const auto level6 = Record("JaguarWarrior", 6);
  const auto level11 = Record("JaguarWarrior", 11);
  // An effect sees only the level and the current attack power of its source, so these two values
  // are enough to stand for a card.
  const auto facts = [](const CardBattleData& card) { return CombatEffect::Source{card.level(), card.currentAttackPower()}; };
  const auto s5 = facts(level5);
  const auto s6 = facts(level6);
  const auto s11 = facts(level11);

  const auto enrage = Make({{"kind", "Enrage"}});
  // Level 5 gives 7. Level 11 is past the last level with an amount and gives 0.
  EXPECT_EQ(enrage->GetMainEffectAmount(&s5), 7);
  EXPECT_EQ(enrage->GetMainEffectAmount(&s11), 0);

  const auto spell = Make({{"kind", "DealSpellDamage"}, {"_damage", {1, 2, 3, 4, 5}}});
  // The level picks the entry at level minus one: level 5 reads the fifth value, 5. Level 6 lies
  // past the end and a null source has no level, so both give 0.
  EXPECT_EQ(spell->GetMainEffectAmount(&s5), 5);
  EXPECT_EQ(spell->GetMainEffectAmount(&s6), 0);
  EXPECT_EQ(spell->GetMainEffectAmount(nullptr), 0);

  const auto combat = Make({{"kind", "DealCombatDamage"}});
  EXPECT_EQ(combat->GetMainEffectAmount(&s5), level5.currentAttackPower());
  // These three amounts don't depend on a source, so null still gives the full number.
  // RestoreEnergy takes its 3 from the JSON, while the other two have no such field here.
  EXPECT_EQ(Make({{"kind", "DrawCardOnKill"}})->GetMainEffectAmount(nullptr), 1);
  EXPECT_EQ(Make({{"kind", "RestoreEnergy"}, {"_amount", 3}})->GetMainEffectAmount(nullptr), 3);
  EXPECT_EQ(Make({{"kind", "Protect"}})->GetMainEffectAmount(nullptr), 2);
  EXPECT_EQ(Make({{"kind", "Mayhem"}})->GetMainEffectAmount(&s5), 0);

  // Code defaults of fields the asset leaves out.
  const auto guardEffect = Make({{"kind", "Guard"}});
  // The pointer cast gives null for another class, which the assertion catches before use. The
  // reference casts further down throw std::bad_cast instead.
  const auto* guard = dynamic_cast<const Guard*>(guardEffect.get());
  ASSERT_NE(guard, nullptr);
  EXPECT_EQ(guard->isUsefulChance(), 10);
  const auto endTurn = Make({{"kind", "EndTurn"}});
  EXPECT_TRUE(dynamic_cast<const EndTurn&>(*endTurn).waitForRemainingActions());
  const auto draw = Make({{"kind", "DrawCards"}});
  // Left out of the JSON, the amounts are five zeros and not an empty list.
  EXPECT_EQ(dynamic_cast<const DrawCards&>(*draw).amounts(), std::vector<std::int32_t>(5, 0));
}

TEST_F(EffectKinds, HeroesOpponentsAndPassives) {
  const HeroSO* hero = SOLibrary::GetHeroSO("Tlaloc");
  ASSERT_NE(hero, nullptr);
  const auto description = hero->skillDescription();
  EXPECT_EQ(description.key(), "id_tlaloc_skill");
  EXPECT_FLOAT_EQ(description.amount(), 2.0f);  // the hero skill's main amount without a source

  const EnemyConfigSO* enemy = SOLibrary::content()->FindEnemyConfig("DefaultEnemy");
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(enemy->hero(), hero);
  // Samples of the step from difficulty to hero level: 10 gives 1, 17.5 gives 2 and 24.5 gives 4.
  // The last one, 500, shows the level stopping at 25.
  EXPECT_EQ(enemy->GetHeroLevel(10.0f), 1);
  EXPECT_EQ(enemy->GetHeroLevel(17.5f), 2);
  EXPECT_EQ(enemy->GetHeroLevel(24.5f), 4);
  EXPECT_EQ(enemy->GetHeroLevel(500.0f), 25);
  // The second argument is the highest level allowed. The loop further down repeats the check with
  // a cap of 3 at a much higher difficulty.
  const auto cards = enemy->GetCards(60.0f, 10);
  ASSERT_EQ(cards.size(), 5u);
  EXPECT_EQ(cards[0].objectName(), "JaguarWarrior");
  EXPECT_EQ(cards[0].level(), cards[1].level());  // copies next to each other share a level
  for (const auto& card : cards) {
    EXPECT_GE(card.level(), 1);
    EXPECT_LE(card.level(), 10);
  }
  for (const auto& card : enemy->GetCards(225.0f, 3)) {
    EXPECT_LE(card.level(), 3);
  }
  // rfind with position 0 can match only at the start, so this tests that the file name begins
  // with "Tlaloc ".
  EXPECT_EQ(enemy->GetFileName().rfind("Tlaloc ", 0), 0u);
}

TEST_F(EffectKinds, DamageFactorOfTheDefendersTrait) {
  const auto& content = *SOLibrary::content();
  const auto* flying = content.FindPassiveSkill("Flying");
  const auto* agile = content.FindPassiveSkill("Agile");
  const auto* fragile = content.FindPassiveSkill("Fragile");
  const auto* softSkin = content.FindPassiveSkill("SoftSkin");
  const auto* slayer = content.FindPassiveSkill("SlayerTrait");
  // Ends the test if a lookup failed, because all five pointers are dereferenced below.
  ASSERT_TRUE(flying && agile && fragile && softSkin && slayer);

  const auto melee = Record("JaguarWarrior");
  const auto ranged = Record("EagleArcher");
  const auto flier = Record("FlyingSerpent");
  auto silencedFlier = Record("FlyingSerpent");
  silencedFlier.SetSilenced();

  // The passive belongs to the defender and the argument is the attacker. Flying cancels melee
  // damage with factor 0, while ranged attackers and other fliers keep factor 1. A silenced flier
  // counts as plain melee and is back at 0.
  EXPECT_EQ(flying->GetDamageDealtModifier(melee), 0);
  EXPECT_EQ(flying->GetDamageDealtModifier(ranged), 1);
  EXPECT_EQ(flying->GetDamageDealtModifier(flier), 1);
  EXPECT_EQ(flying->GetDamageDealtModifier(silencedFlier), 0);
  // Agile is the reverse of Flying for these attackers: ranged gets 0, melee 1. Fragile doubles
  // melee and SoftSkin doubles ranged damage.
  EXPECT_EQ(agile->GetDamageDealtModifier(ranged), 0);
  EXPECT_EQ(agile->GetDamageDealtModifier(melee), 1);
  EXPECT_EQ(fragile->GetDamageDealtModifier(melee), 2);
  EXPECT_EQ(fragile->GetDamageDealtModifier(ranged), 1);
  EXPECT_EQ(softSkin->GetDamageDealtModifier(ranged), 2);
  EXPECT_EQ(softSkin->GetDamageDealtModifier(melee), 1);
  EXPECT_EQ(slayer->GetDamageDealtModifier(melee), 1);

  EXPECT_TRUE(slayer->isSlayer());
  // Amounts are looked up by level: 3 gives 3. Level 6 lies above the table and level 0 below it,
  // and both give 0 rather than reading outside.
  EXPECT_EQ(slayer->GetEffectAmount(3), 3);
  EXPECT_EQ(slayer->GetEffectAmount(6), 0);
  EXPECT_EQ(slayer->GetEffectAmount(0), 0);
  EXPECT_EQ(agile->GetEffectAmount(1), 0);  // no table
  // The flag switches only the colour here; the key is built from the passive's id as with skills.
  EXPECT_EQ(flying->GetDescription(2, false).specialColor(), ColorPalette::black());
  EXPECT_EQ(flying->GetDescription(2, true).key(), "id_flying_descr");
  EXPECT_EQ(flying->GetDescription(2, true).specialColor(), ColorPalette::pomegranate());
}

TEST(TargetDefinition, KindsAndTheirFixedAnswers) {
  auto& registry = TargetDefinition::Registry();
  // Adding or removing a kind means changing this number, and likewise the count of effect kinds
  // at the end.
  EXPECT_EQ(TargetDefinitionKinds::COUNT, 22u);
  // Goes through every listed tag, so a tag that the registry can't create fails here by name. The
  // created rule has to report the same tag it was made from.
  for (const auto kind : TargetDefinitionKinds::Tags()) {
    const auto target = registry.Create(kind);
    ASSERT_NE(target, nullptr) << kind;
    EXPECT_EQ(target->kind(), kind);
    EXPECT_EQ(target->GetAddColumnTarget(), kind == "EnemyCreatureColumn") << kind;
    EXPECT_EQ(target->UseAnyCreatureWindowSize(),
              kind == "AnyCreature" || kind == "AnyCreatureExceptSelf" || kind == "AnyCreatureNotEnraged")
        << kind;
  }
  // The battle holds two null pointers, so these answers have to come from the kind itself and not
  // from the board.
  EXPECT_TRUE(registry.Create("AttackedCreatures")->TargetIsAvailable(ComponentEffectBattle(nullptr, nullptr)));
  EXPECT_TRUE(registry.Create("TriggerSourceCreature")->TargetIsAvailable(ComponentEffectBattle(nullptr, nullptr)));
  EXPECT_FALSE(registry.Create("NoTarget")->TargetIsAvailable(ComponentEffectBattle(nullptr, nullptr)));
  EXPECT_EQ(CombatEffectKinds::COUNT, 41u);
}

}  // namespace
}  // namespace vestrel::test
