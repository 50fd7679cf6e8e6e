/*
 * Loads combat effects and target rules through their registries and checks what comes out: the
 * exact C++ type, the field values, the code defaults, the main amount and the reported issues.
 * The fixture resets both shared registries around each test, and its Load reads an entry,
 * resolves its references and validates it, in that order. A table with one row per effect kind
 * drives the field test, while the kinds' own field lists drive the misspelling test. The
 * remaining tests feed in broken entries, and replace shipped kinds to see that a reset brings
 * them back.
 */
#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/log/LogCapture.h"
#include "game/battle/view/ComponentEffectBattle.h"
#include "game/cards/CardSO.h"
#include "game/battle/kinds/effects/CombatEffectKinds.h"
#include "game/battle/kinds/targets/TargetDefinitionKinds.h"
#include "game/content/ContentReport.h"
#include "game/content/FieldList.h"
#include "game/support/DefsFixture.h"

namespace vestrel::test {
namespace {

using nlohmann::json;

// The place name given to each load. Issue texts start with it, and the table of broken entries
// spells it out in its expected texts, so both have to change together.
constexpr const char* ASSET = "Skills/Test";
// Stands for the source card's attack power in the main amount columns.
constexpr int ATTACK_POWER = INT_MIN;

// Gives an empty string for a report without issues. Each issue starts on a new line, so the list
// stands below the assertion's own message; the misspelling test also searches this text.
std::string Describe(const ContentReport& report) {
  std::string text;
  for (const auto& issue : report.issues()) {
    text += "\n  " + issue.ToString();
  }
  return text;
}

template <class Array>
std::vector<std::string> Sorted(const Array& tags) {
  // Copies the tags into strings, which lets lists of different element types be compared.
  // Duplicates stay in, so a doubled entry makes two lists unequal instead of vanishing as it
  // would in a set.
  std::vector<std::string> sorted(tags.begin(), tags.end());
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

// Made as that very kind, not a kind derived from it.
template <class Kind, class Pointer>
bool IsExactly(const Pointer& made) {
  // A null pointer answers false here, before the dereference below.
  if (made == nullptr) {
    return false;
  }
  // typeid gives the dynamic type of a polymorphic object only when it gets the object itself; for
  // the pointer it would give the pointer's type. A derived class therefore fails the comparison,
  // where a dynamic_cast would let it pass.
  const auto& object = *made;
  return typeid(object) == typeid(Kind);
}

// The kind's field values as JSON, walked from its field list: two effects with the same
// snapshot read the same.
template <class Kind>
json Snapshot(const Kind& effect) {
  // Starts as an empty object, so a kind without a field list yields {} and two such snapshots are
  // equal.
  json values = json::object();
  if constexpr (HasFieldList<Kind>) {
    std::apply(
        [&](const auto&... field) {
          (
              [&](const auto& f) {
                using T = typename std::decay_t<decltype(f)>::ValueType;
                const auto& value = effect.*(f.member);
                const std::string key(f.key);
                // A nested rule is recorded by its tag alone, or as JSON null when there is none.
                // Differences inside the nested rule's own fields do not show in the snapshot.
                if constexpr (field_traits::IsKindPointer<T>) {
                  values[key] = value == nullptr ? json() : json(value->kind());
                } else if constexpr (field_traits::IsReference<T>) {
                  // A reference is recorded by the name it was given, so the snapshot does not
                  // depend on whether the reference has been resolved yet.
                  values[key] = value.name();
                } else if constexpr (std::is_enum_v<T>) {
                  // Enumerations go in as their number, the same form the JSON entries use, such
                  // as 2 for a summon method.
                  values[key] = static_cast<int>(value);
                } else {
                  values[key] = value;
                }
              }(field),
              ...);
        },
        Kind::Fields());
  }
  return values;
}

// Each test starts and ends with the shipped kinds only, whatever another test registered.
class CombatKindsTest : public DefsLibraryTest {
protected:
  void SetUp() override { ResetRegistries(); }
  void TearDown() override { ResetRegistries(); }
  // Registry() hands out one shared registry per base type, so a kind registered by one test would
  // still be there for the next one without this.
  static void ResetRegistries() {
    CombatEffect::Registry().Reset();
    TargetDefinition::Registry().Reset();
  }

  // Reads, resolves and checks one effect entry as a skill would.
  static std::unique_ptr<CombatEffect> Load(const json& entry, ContentReport& report, int maxLevel = 5) {
    // A returned effect does not mean a clean entry: a misspelt field, for example, is put in the
    // report and the effect is still made. Callers have to look at both.
    auto effect = CombatEffect::Registry().Load(entry, ASSET, report);
    // Without an effect there is nothing to resolve or validate, and the report already given to
    // the registry is all the caller gets.
    if (effect != nullptr) {
      // Looks up the assets named by the entry. The luckyDraw() pointer of LuckyDrawDiscard is
      // null before this step and set after it when the name exists.
      effect->ResolveReferences(*SOLibrary::content(), report, ASSET);
      // Compares the per-level tables with maxLevel. The default of 5 fits the five entries of
      // TABLE; a table of three is reported as too short.
      effect->Validate(report, ASSET, maxLevel);
    }
    return effect;
  }
};

TEST_F(CombatKindsTest, EveryListedKindIsRegisteredUnderItsTagWithItsOwnType) {
  const auto effectTags = CombatEffectKinds::Tags();
  // A set drops duplicates, so equal sizes mean that no tag is listed twice.
  EXPECT_EQ(std::set<std::string_view>(effectTags.begin(), effectTags.end()).size(), effectTags.size());
  // Compares whole lists, so this fails for a listed kind that is not registered as well as for a
  // registered kind that is not listed. Kinds() has to return its tags in sorted order.
  EXPECT_EQ(CombatEffect::Registry().Kinds(), Sorted(effectTags));
  CombatEffectKinds::ForEach([]<class Kind>() {
    SCOPED_TRACE(Kind::KIND);
    // The effect loop leaves this report unchecked, because an entry with nothing but its kind can
    // lack a required field, as MagmaEruption does without its target rule.
    ContentReport report;
    const auto effect = CombatEffect::Registry().Load(json{{"kind", Kind::KIND}}, ASSET, report);
    // A failed ASSERT leaves just the lambda, so this kind is given up.
    ASSERT_NE(effect, nullptr);
    // Catches a tag whose factory makes another kind, which the comparison of tag lists above
    // cannot see.
    EXPECT_TRUE(IsExactly<Kind>(effect));
    EXPECT_EQ(effect->name(), Kind::KIND);
  });

  const auto targetTags = TargetDefinitionKinds::Tags();
  EXPECT_EQ(std::set<std::string_view>(targetTags.begin(), targetTags.end()).size(), targetTags.size());
  EXPECT_EQ(TargetDefinition::Registry().Kinds(), Sorted(targetTags));
  TargetDefinitionKinds::ForEach([]<class Kind>() {
    SCOPED_TRACE(Kind::KIND);
    ContentReport report;
    const auto target = TargetDefinition::Registry().Load(json{{"kind", Kind::KIND}}, ASSET, report);
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(IsExactly<Kind>(target));
    EXPECT_EQ(target->kind(), Kind::KIND);
    // Unlike the effects, each target kind has to load from its tag alone without an error.
    EXPECT_FALSE(report.HasErrors()) << Describe(report);
  });
}

// One row per kind: an entry that sets every field away from its code default, what the typed
// accessors read from it, the code defaults, and the main amount from a level-2 source and
// without a source (a hero skill's text).
struct KindCase {
  // A view of the kind's own constant, not a copy. It is also the tag used to create the kind
  // again for its defaults.
  std::string_view kind;
  json entry;
  // Takes the base class so that rows for different kinds fit in one vector; As puts the cast back
  // to the real kind in front of the typed check.
  std::function<void(const CombatEffect&)> checkRead;
  std::function<void(const CombatEffect&)> checkDefaults;
  // Either the expected number or the ATTACK_POWER marker, which the test swaps for the source
  // card's real attack power before comparing.
  int mainAtLevel2;
  // Amounts that depend on the source fall to 0 here, while fixed ones stay: RestoreEnergy with 3
  // expects 3 in both columns.
  int mainWithoutSource;
};

// Wraps a check written for one kind into one that accepts any effect. The wrapper owns a copy of
// the check, so it may outlive the call that made it.
template <class Kind>
std::function<void(const CombatEffect&)> As(std::function<void(const Kind&)> check) {
  return [check](const CombatEffect& effect) {
    const auto* kind = dynamic_cast<const Kind*>(&effect);
    // Stops before the dereference when the effect is of an unrelated type. ASSERT needs a
    // function returning void, which this lambda is.
    ASSERT_NE(kind, nullptr) << effect.name();
    check(*kind);
  };
}

// Kind is named explicitly at each call and never deduced, which is what lets plain lambdas
// convert to the std::function parameters.
template <class Kind>
KindCase Case(json fields, std::function<void(const Kind&)> checkRead, std::function<void(const Kind&)> checkDefaults,
              int mainAtLevel2, int mainWithoutSource) {
  // The rows leave out the tag, which is added here, so the entry and the kind column cannot
  // disagree.
  fields["kind"] = Kind::KIND;
  return {Kind::KIND, std::move(fields), As<Kind>(std::move(checkRead)), As<Kind>(std::move(checkDefaults)),
          mainAtLevel2, mainWithoutSource};
}

template <class Kind>
KindCase NoFields(int mainAtLevel2 = 0, int mainWithoutSource = 0) {
  // The empty checks still run through As, so a kind without fields has its type and its main
  // amounts tested like the others.
  return Case<Kind>(json::object(), [](const Kind&) {}, [](const Kind&) {}, mainAtLevel2, mainWithoutSource);
}

// Five zeros, the value a level table has when the entry does not set it.
const LevelAmounts ZEROS(5, 0);
// No two entries are equal and none is 0, so reading the wrong level shows up. Level 2 is the
// second entry, which is why rows using this table as the main amount expect 6.
const LevelAmounts TABLE{4, 6, 8, 10, 12};

// Builds the rows for the field test. Adding a kind to CombatEffectKinds requires a row here, or
// the coverage check fails; the order of the rows is free because both tag lists are sorted before
// they are compared.
std::vector<KindCase> KindCases() {
  using SummonMethod = SummonCreatureFromGY::SummonMethod;
  return {
      NoFields<DealCombatDamage>(ATTACK_POWER, 0),
      Case<DealSpellDamage>(
          {{"_damage", TABLE}, {"_doubleOnFirstTurn", true}, {"_hitsAllCreatures", true}, {"_hitsWholeColumn", true}},
          [](const DealSpellDamage& e) {
            EXPECT_EQ(e.damage(), TABLE);
            EXPECT_TRUE(e.doubleOnFirstTurn());
            EXPECT_TRUE(e.hitsAllCreatures());
            EXPECT_TRUE(e.hitsWholeColumn());
          },
          [](const DealSpellDamage& e) {
            EXPECT_EQ(e.damage(), ZEROS);
            // Joined with || so that one flag defaulting to true is enough to fail.
            EXPECT_FALSE(e.doubleOnFirstTurn() || e.hitsAllCreatures() || e.hitsWholeColumn());
          },
          6, 0),
      Case<DestroyCreature>({{"_isUsefulThreshold", 30}}, [](const DestroyCreature& e) { EXPECT_EQ(e.isUsefulThreshold(), 30); },
                            [](const DestroyCreature& e) { EXPECT_EQ(e.isUsefulThreshold(), 50); }, 0, 0),
      Case<DestroyCreatureExecution>(
          {{"_isUsefulThreshold", 30}, {"_healthThreshold", TABLE}},
          [](const DestroyCreatureExecution& e) {
            EXPECT_EQ(e.isUsefulThreshold(), 30);
            EXPECT_EQ(e.healthThreshold(), TABLE);
          },
          [](const DestroyCreatureExecution& e) {
            EXPECT_EQ(e.isUsefulThreshold(), 50);
            EXPECT_EQ(e.healthThreshold(), ZEROS);
          },
          6, 0),
      NoFields<Mayhem>(),
      Case<MagmaEruption>(
          {{"_damage", TABLE}, {"_targetDefinition", {{"kind", "AllEnemyCreatures"}}}},
          [](const MagmaEruption& e) {
            EXPECT_EQ(e.damage(), TABLE);
            // The nested entry is built through the target registry by its own tag, so the exact
            // type is checked and not just that something is there.
            EXPECT_TRUE(IsExactly<AllEnemyCreatures>(e.targetDefinition()));
          },
          [](const MagmaEruption& e) {
            EXPECT_EQ(e.damage(), ZEROS);
            // The code default is no rule at all. That is why an entry without this field is
            // reported as incomplete instead of quietly using a fallback.
            EXPECT_EQ(e.targetDefinition(), nullptr);
          },
          6, 0),
      Case<LoseLifePointsPercentage>({{"_percentages", TABLE}},
                                     [](const LoseLifePointsPercentage& e) { EXPECT_EQ(e.percentages(), TABLE); },
                                     [](const LoseLifePointsPercentage& e) { EXPECT_EQ(e.percentages(), ZEROS); }, 6, 0),
      Case<Rebound>({{"_damage", TABLE}}, [](const Rebound& e) { EXPECT_EQ(e.damage(), TABLE); },
                    [](const Rebound& e) { EXPECT_EQ(e.damage(), ZEROS); }, 6, 0),
      Case<RestoreCombatHealth>(
          {{"_isUsefulThreshold", 20}, {"_selfHeal", true}},
          [](const RestoreCombatHealth& e) {
            // Differs from the default of 50, as a value equal to the default could not show that
            // the field was read.
            EXPECT_EQ(e.isUsefulThreshold(), 20);
            EXPECT_TRUE(e.selfHeal());
          },
          [](const RestoreCombatHealth& e) {
            EXPECT_EQ(e.isUsefulThreshold(), 50);
            EXPECT_FALSE(e.selfHeal());
          },
          ATTACK_POWER, 0),
      Case<RestoreFixedHealth>(
          {{"_amounts", TABLE}, {"_isUsefulThreshold", 40}},
          [](const RestoreFixedHealth& e) {
            EXPECT_EQ(e.amounts(), TABLE);
            EXPECT_EQ(e.isUsefulThreshold(), 40);
          },
          [](const RestoreFixedHealth& e) {
            EXPECT_EQ(e.amounts(), ZEROS);
            EXPECT_EQ(e.isUsefulThreshold(), 50);
          },
          6, 0),
      Case<RestoreHealthPercentage>({{"_percentage", 25}},
                                    [](const RestoreHealthPercentage& e) { EXPECT_EQ(e.percentage(), 25); },
                                    [](const RestoreHealthPercentage& e) { EXPECT_EQ(e.percentage(), 0); }, 25, 25),
      Case<RestoreEnergy>({{"_amount", 3}}, [](const RestoreEnergy& e) { EXPECT_EQ(e.amount(), 3); },
                          [](const RestoreEnergy& e) { EXPECT_EQ(e.amount(), 0); }, 3, 3),
      Case<RestoreMana>(
          {{"_amounts", TABLE}, {"_isUsefulThreshold", 1}},
          [](const RestoreMana& e) {
            EXPECT_EQ(e.amounts(), TABLE);
            EXPECT_EQ(e.isUsefulThreshold(), 1);
          },
          [](const RestoreMana& e) {
            EXPECT_EQ(e.amounts(), ZEROS);
            // Kinds that share a field name do not share its default: this threshold is 3 here, 7
            // for ManaAbsorption and 50 for RestoreFixedHealth.
            EXPECT_EQ(e.isUsefulThreshold(), 3);
          },
          6, 0),
      Case<ManaAbsorption>(
          {{"_amounts", TABLE}, {"_isUsefulThreshold", 4}},
          [](const ManaAbsorption& e) {
            EXPECT_EQ(e.amounts(), TABLE);
            EXPECT_EQ(e.isUsefulThreshold(), 4);
          },
          [](const ManaAbsorption& e) {
            EXPECT_EQ(e.amounts(), ZEROS);
            EXPECT_EQ(e.isUsefulThreshold(), 7);
          },
          6, 0),
      Case<ManaTransfer>({{"_effectAmounts", TABLE}}, [](const ManaTransfer& e) { EXPECT_EQ(e.effectAmounts(), TABLE); },
                         [](const ManaTransfer& e) { EXPECT_EQ(e.effectAmounts(), ZEROS); }, 6, 0),
      Case<ManaShield>({{"_effectAmounts", TABLE}}, [](const ManaShield& e) { EXPECT_EQ(e.effectAmounts(), TABLE); },
                       [](const ManaShield& e) { EXPECT_EQ(e.effectAmounts(), ZEROS); }, 6, 0),
      Case<DarkPact>({{"_amounts", TABLE}}, [](const DarkPact& e) { EXPECT_EQ(e.amounts(), TABLE); },
                     [](const DarkPact& e) { EXPECT_EQ(e.amounts(), ZEROS); }, 6, 0),
      // The enrage bonus is a fixed table: 3 at level 2.
      Case<Enrage>({{"_isUsefulEnergyThreshold", 4}}, [](const Enrage& e) { EXPECT_EQ(e.isUsefulEnergyThreshold(), 4); },
                   [](const Enrage& e) { EXPECT_EQ(e.isUsefulEnergyThreshold(), 2); }, 3, 0),
      NoFields<RemoveEnrage>(),
      NoFields<InvokeEnrage>(),
      Case<Guard>({{"_isUsefulChance", 35}}, [](const Guard& e) { EXPECT_EQ(e.isUsefulChance(), 35); },
                  [](const Guard& e) { EXPECT_EQ(e.isUsefulChance(), 10); }, 0, 0),
      NoFields<InvokeDefend>(),
      NoFields<Freeze>(),
      Case<Silence>(
          {{"_isUsefulEnergyThreshold", 0}, {"_isAlwaysPossible", true}, {"_isSpell", true}},
          [](const Silence& e) {
            // An explicit 0 has to replace the default of 2; a reader that took 0 for "not set"
            // would fail here.
            EXPECT_EQ(e.isUsefulEnergyThreshold(), 0);
            EXPECT_TRUE(e.isAlwaysPossible());
            EXPECT_TRUE(e.isSpell());
          },
          [](const Silence& e) {
            EXPECT_EQ(e.isUsefulEnergyThreshold(), 2);
            EXPECT_FALSE(e.isAlwaysPossible() || e.isSpell());
          },
          0, 0),
      NoFields<IgnoreSkill>(),
      NoFields<ProtectFromSpells>(),
      Case<Protect>({{"_amountOfRounds", 5}}, [](const Protect& e) { EXPECT_EQ(e.amountOfRounds(), 5); },
                    [](const Protect& e) { EXPECT_EQ(e.amountOfRounds(), 2); }, 5, 5),
      NoFields<FreeSkillCost>(),
      Case<DrawCards>(
          {{"_effectAlwaysPossible", true}, {"_amounts", TABLE}},
          [](const DrawCards& e) {
            EXPECT_TRUE(e.effectAlwaysPossible());
            EXPECT_EQ(e.amounts(), TABLE);
          },
          [](const DrawCards& e) {
            EXPECT_FALSE(e.effectAlwaysPossible());
            EXPECT_EQ(e.amounts(), ZEROS);
          },
          6, 0),
      NoFields<DrawCardOnKill>(1, 1),
      Case<DiscardCards>(
          {{"_amount", 2}, {"_randomOrder", true}, {"_isUsefulThreshold", 5}},
          [](const DiscardCards& e) {
            // This amount is one number and not a level table, so the row expects 2 both with and
            // without a source.
            EXPECT_EQ(e.amount(), 2);
            EXPECT_TRUE(e.randomOrder());
            EXPECT_EQ(e.isUsefulThreshold(), 5);
          },
          [](const DiscardCards& e) {
            EXPECT_EQ(e.amount(), 0);
            EXPECT_FALSE(e.randomOrder());
            EXPECT_EQ(e.isUsefulThreshold(), 2);
          },
          2, 2),
      Case<DiscardOtherPlayerCards>(
          {{"_amount", 3}, {"_randomOrder", true}, {"_isUsefulThreshold", 1}},
          [](const DiscardOtherPlayerCards& e) {
            EXPECT_EQ(e.amount(), 3);
            EXPECT_TRUE(e.randomOrder());
            EXPECT_EQ(e.isUsefulThreshold(), 1);
          },
          [](const DiscardOtherPlayerCards& e) {
            EXPECT_EQ(e.amount(), 0);
            EXPECT_EQ(e.isUsefulThreshold(), 2);
          },
          3, 3),
      // Its discard amount is not its headline number.
      Case<LuckyDrawDiscard>(
          {{"_amount", 1}, {"_randomOrder", true}, {"_isUsefulThreshold", 4}, {"_luckyDraw", "LuckyDraw"}},
          [](const LuckyDrawDiscard& e) {
            EXPECT_EQ(e.amount(), 1);
            EXPECT_TRUE(e.randomOrder());
            EXPECT_EQ(e.isUsefulThreshold(), 4);
            // The name comes straight from the entry, while the object checked below exists only
            // once the fixture's Load has resolved that name.
            EXPECT_EQ(e.luckyDrawName(), "LuckyDraw");
            // Guards the dereference in the next line, should the asset not be found.
            ASSERT_NE(e.luckyDraw(), nullptr);
            EXPECT_EQ(e.luckyDraw()->objectName(), "LuckyDraw");
          },
          [](const LuckyDrawDiscard& e) {
            EXPECT_EQ(e.amount(), 0);
            // The default checks run on effects that never went through ResolveReferences, and
            // their entries name no asset, so both pointer and name are empty.
            EXPECT_EQ(e.luckyDraw(), nullptr);
            EXPECT_EQ(e.luckyDrawName(), "");
          },
          0, 0),
      NoFields<DiscardCardsFinalBanishment>(),
      NoFields<DestroyCounter>(),
      Case<SummonCreatureFromGY>(
          {{"_healthOnRevive", TABLE}, {"_turnsToLive", 1}, {"_summonMethod", 2}},
          [](const SummonCreatureFromGY& e) {
            EXPECT_EQ(e.healthOnRevive(), TABLE);
            EXPECT_EQ(e.turnsToLive(), 1);
            // The number 2 in the entry becomes this enumerator. The next number, 3, is refused,
            // as the test of broken entries shows.
            EXPECT_EQ(e.summonMethod(), SummonMethod::UndeadCreature);
          },
          [](const SummonCreatureFromGY& e) {
            EXPECT_EQ(e.healthOnRevive(), ZEROS);
            EXPECT_EQ(e.turnsToLive(), 0);
            EXPECT_EQ(e.summonMethod(), SummonMethod::LastDestroyed);
          },
          6, 0),
      Case<Reforge>({{"_maxHandCardsToBeUseful", 4}}, [](const Reforge& e) { EXPECT_EQ(e.maxHandCardsToBeUseful(), 4); },
                    [](const Reforge& e) { EXPECT_EQ(e.maxHandCardsToBeUseful(), 2); }, 0, 0),
      Case<EndTurn>({{"_waitForRemainingActions", false}},
                    [](const EndTurn& e) { EXPECT_FALSE(e.waitForRemainingActions()); },
                    [](const EndTurn& e) { EXPECT_TRUE(e.waitForRemainingActions()); }, 0, 0),
      Case<EndOtherPlayerTurn>({{"_waitForRemainingActions", false}},
                               [](const EndOtherPlayerTurn& e) { EXPECT_FALSE(e.waitForRemainingActions()); },
                               [](const EndOtherPlayerTurn& e) { EXPECT_TRUE(e.waitForRemainingActions()); }, 0, 0),
      NoFields<FirstCardOnly>(),
      NoFields<OncePerTurn>(),
  };
}

// Runs each row twice over: once with all its fields set, through the full load of the fixture,
// and once for the defaults, which must be the same with and without a JSON entry.
TEST_F(CombatKindsTest, EachKindReadsItsOwnFieldsAndKeepsItsCodeDefaults) {
  const auto cases = KindCases();
  std::vector<std::string> covered;
  for (const auto& c : cases) {
    covered.emplace_back(c.kind);
  }
  // Duplicates survive the sorting, so a missing row and a doubled row both fail. The rows below
  // are tested even then.
  EXPECT_EQ(Sorted(covered), Sorted(CombatEffectKinds::Tags())) << "every listed kind has a row";

  // A real card record at level 2. Its attack power is read when the test runs, so the rows do not
  // repeat the card's balance numbers.
  const auto level2 = Record("JaguarWarrior", 2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    ContentReport report;
    const auto effect = Load(c.entry, report);
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(report.HasErrors()) << Describe(report);
    c.checkRead(*effect);
    // For DealCombatDamage the marker turns into the card's current attack power; for
    // DealSpellDamage the 6 from the row is used as it stands.
    const int expectedMain = c.mainAtLevel2 == ATTACK_POWER ? level2.currentAttackPower() : c.mainAtLevel2;
    const CombatEffect::Source source{level2.level(), level2.currentAttackPower()};
    EXPECT_EQ(effect->GetMainEffectAmount(&source), expectedMain);
    // Null means no source. A level table then gives 0, as with DealSpellDamage, and so does the
    // bonus of Enrage, while Protect keeps its 5 rounds.
    EXPECT_EQ(effect->GetMainEffectAmount(nullptr), c.mainWithoutSource);

    // The defaults of a freshly made effect, and of an entry that names only the kind.
    c.checkDefaults(*CombatEffect::Registry().Create(c.kind));
    ContentReport bare;
    // The report is not checked, since a bare entry may lack a required field; what counts is that
    // loading it changes no default.
    c.checkDefaults(*CombatEffect::Registry().Load(json{{"kind", c.kind}}, ASSET, bare));
  }
}

// Drops the last letter of each key in turn and expects one unknown-field issue and an effect that
// equals a default-made one. The keys come from the field lists, so a new field is covered without
// a change here.
TEST_F(CombatKindsTest, AMisspeltFieldIsReportedAndReadsNothing) {
  CombatEffectKinds::ForEach([]<class Kind>() {
    std::vector<std::string> keys;
    if constexpr (HasFieldList<Kind>) {
      std::apply([&](const auto&... field) { (keys.emplace_back(field.key), ...); }, Kind::Fields());
    } else {
      // Losing its last letter turns this into "_amount", a key that other kinds know but kinds
      // without fields must refuse.
      keys.emplace_back("_amount_");  // a kind without fields knows no key at all
    }
    for (const auto& key : keys) {
      // For example "_damage" becomes "_damag".
      const std::string typo = key.substr(0, key.size() - 1);
      SCOPED_TRACE(std::string(Kind::KIND) + " " + typo);
      // Makes sure the shortened key is not a real one. A kind with both "_amounts" and "_amount"
      // would accept the typo, and the expected issue would never come.
      ASSERT_EQ(std::count(keys.begin(), keys.end(), typo), 0);
      ContentReport report;
      // Five numbers would fit a level table, so if the typo were matched to one anyway, its
      // sevens would show up in the snapshot.
      const auto effect = CombatEffect::Registry().Load(json{{"kind", Kind::KIND}, {typo, json::array({7, 7, 7, 7, 7})}},
                                                        ASSET, report);
      ASSERT_NE(effect, nullptr);
      // Counts issues of this one sort, which leaves room for others, such as a required field
      // that the entry does not have.
      EXPECT_EQ(report.CountOf(ContentErrorKind::UnknownField), 1u) << Describe(report);
      // The full text, for example: Skills/Test (DealSpellDamage): unknown field "_damag". The
      // place, the kind and the key all have to be there.
      EXPECT_NE(Describe(report).find(fmt::format("{} ({}): unknown field \"{}\"", ASSET, Kind::KIND, typo)),
                std::string::npos)
          << Describe(report);
      // The reference form of dynamic_cast throws on a wrong type, so there is no null to check
      // for.
      EXPECT_EQ(Snapshot(dynamic_cast<const Kind&>(*effect)), Snapshot(Kind{}));
    }
  });
}

// What a skill's effect entry reports beyond a misspelling: required nested rules and cards,
// wrong types, values an enumeration lacks and per-level tables shorter than the skill's levels.
TEST_F(CombatKindsTest, BrokenEntriesAreReportedWhereTheyAre) {
  // The text is searched for inside the issue, so a row may give the whole message or just the
  // part that matters.
  struct Broken {
    json entry;
    ContentErrorKind kind;
    const char* text;
  };
  // Each entry is valid but for one thing, since the loop expects exactly one issue. That is why
  // the MagmaEruption rows carry a full damage table. A nested rule that is null counts as
  // missing, while one that is a number counts as an invalid value.
  const Broken cases[] = {
      {{{"kind", "MagmaEruption"}, {"_damage", TABLE}}, ContentErrorKind::MissingField,
       "Skills/Test (MagmaEruption): required field \"_targetDefinition\" is missing"},
      {{{"kind", "MagmaEruption"}, {"_damage", TABLE}, {"_targetDefinition", nullptr}}, ContentErrorKind::MissingField,
       "required field \"_targetDefinition\" is missing"},
      {{{"kind", "MagmaEruption"}, {"_damage", TABLE}, {"_targetDefinition", 5}}, ContentErrorKind::InvalidValue,
       "field \"_targetDefinition\" should be an object"},
      {{{"kind", "MagmaEruption"}, {"_damage", TABLE}, {"_targetDefinition", {{"kind", "Everyone"}}}},
       ContentErrorKind::UnknownKind, "Skills/Test (MagmaEruption) / _targetDefinition: unknown kind \"Everyone\""},
      {{{"kind", "MagmaEruption"}, {"_damage", TABLE}, {"_targetDefinition", {{"kind", "Self"}, {"_range", 2}}}},
       ContentErrorKind::UnknownField, "_targetDefinition (Self): unknown field \"_range\""},
      {{{"kind", "LuckyDrawDiscard"}}, ContentErrorKind::MissingContent, "Skills/Test: field \"_luckyDraw\" names no asset"},
      {{{"kind", "LuckyDrawDiscard"}, {"_luckyDraw", "GoldenTicket"}}, ContentErrorKind::DanglingReference,
       "field \"_luckyDraw\" names \"GoldenTicket\", which does not exist"},
      {{{"kind", "SummonCreatureFromGY"}, {"_healthOnRevive", TABLE}, {"_summonMethod", 3}}, ContentErrorKind::InvalidValue,
       "field \"_summonMethod\": 3 is not a valid value"},
      {{{"kind", "Guard"}, {"_isUsefulChance", "often"}}, ContentErrorKind::InvalidValue,
       "field \"_isUsefulChance\" should be a 32-bit integer"},
      {{{"kind", "DealSpellDamage"}, {"_damage", {1, 2, 3}}}, ContentErrorKind::TableTooShort,
       "Skills/Test: DealSpellDamage: \"_damage\" has 3 entries, the skill reaches level 5"},
      {{{"kind", "DiscardOtherPlayerCards"}, {"_luckyDraw", "LuckyDraw"}}, ContentErrorKind::UnknownField,
       "unknown field \"_luckyDraw\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry.dump());
    ContentReport report;
    // The returned effect is dropped, as the report is the result under test. Some issues come
    // from resolving and validating, so the registry's Load alone would not do.
    Load(c.entry, report);
    // Also protects the access to the first issue below. A second issue for the same mistake, such
    // as an unknown nested kind reported as a missing field too, fails here.
    ASSERT_EQ(report.issues().size(), 1u) << Describe(report);
    EXPECT_EQ(report.issues()[0].kind, c.kind);
    EXPECT_NE(report.issues()[0].ToString().find(c.text), std::string::npos) << Describe(report);
  }
}

// A battle-side class registered under a shipped tag.
class UselessSpellDamage : public DealSpellDamage {
public:
  // A fixed answer that ignores the battle, so it can be asked with an empty one.
  bool IsUseful(const EffectBattle& /*battle*/) const override { return false; }
};

// The target-side counterpart: it says yes even without a source, where the shipped Self says no,
// so the answer tells which of the two classes was made.
class AlwaysAvailableSelf : public Self {
public:
  bool TargetIsAvailable(const EffectBattle& /*battle*/) const override { return true; }
};

TEST_F(CombatKindsTest, ResettingTheRegistriesRestoresTheShippedKinds) {
  auto& effects = CombatEffect::Registry();
  auto& targets = TargetDefinition::Registry();
  // Registering a tag that exists replaces its factory, while the new tag in the next line adds a
  // kind. The reset has to undo both.
  effects.Register("DealSpellDamage", [] { return std::make_unique<UselessSpellDamage>(); });
  effects.Register("Everything", [] { return std::make_unique<UselessSpellDamage>(); });
  targets.Register("Self", [] { return std::make_unique<AlwaysAvailableSelf>(); });
  // Proves that the replacement is in force before the reset; otherwise the checks after it would
  // hold without the reset doing anything.
  ASSERT_FALSE(effects.Create("DealSpellDamage")->IsUseful(ComponentEffectBattle(nullptr, nullptr)));
  ASSERT_TRUE(effects.Has("Everything"));
  ASSERT_TRUE(targets.Create("Self")->TargetIsAvailable(ComponentEffectBattle(nullptr, nullptr)));


  effects.Reset();
  targets.Reset();
  EXPECT_EQ(effects.Kinds(), Sorted(CombatEffectKinds::Tags()));
  EXPECT_EQ(targets.Kinds(), Sorted(TargetDefinitionKinds::Tags()));
  // The lists of tags cannot reveal a replaced factory, because the tag stays the same, so the
  // type made for each tag is checked as well.
  CombatEffectKinds::ForEach([]<class Kind>() { EXPECT_TRUE(IsExactly<Kind>(CombatEffect::Registry().Create(Kind::KIND))); });
  TargetDefinitionKinds::ForEach(
      []<class Kind>() { EXPECT_TRUE(IsExactly<Kind>(TargetDefinition::Registry().Create(Kind::KIND))); });
  EXPECT_EQ(dynamic_cast<UselessSpellDamage*>(effects.Create("DealSpellDamage").get()), nullptr);
  // The same question that was answered with true before the reset, now put to the shipped Self
  // without a source.
  EXPECT_FALSE(targets.Create("Self")->TargetIsAvailable(ComponentEffectBattle(nullptr, nullptr)));


  // A registry made without shipped kinds resets to empty.
  KindRegistry<CombatEffect> local;
  // These kinds are added after the registry was made, so they are not part of what Reset returns
  // to.
  CombatEffectKinds::RegisterAll(local);
  local.Reset();
  EXPECT_TRUE(local.Kinds().empty());
}

}  // namespace
}  // namespace vestrel::test
