/*
 * Loads and checks a skill definition and answers battle questions about it: whether it can be
 * used, whether that is worthwhile, how urgent it is and what its text shows. The answers combine
 * the target rule with the effect list, and the target is asked first. The main effect index picks
 * the effect whose amount appears in the texts.
 */
#include "game/cards/ActiveSkillSO.h"

#include <fmt/format.h>

#include "game/cards/CardBattleData.h"
#include "game/battle/kinds/effects/CombatEffect.h"
#include "game/battle/kinds/targets/AllEnemyCreaturesOrAvatar.h"
#include "game/battle/kinds/targets/TargetDefinition.h"
#include "game/content/ContentReport.h"
#include "game/content/DefinitionReader.h"
#include "game/content/FieldListFwd.h"
#include "game/utilities/ColorPalette.h"
#include "game/utilities/RandomSource.h"

namespace vestrel {
namespace {

// Compared with the target's kind by equality, so a related kind gets no bonus.
constexpr std::string_view CLEAVE_TARGET_KIND = AllEnemyCreaturesOrAvatar::KIND;

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares the effect
// and target types, and unique_ptr needs the complete type to delete them.
ActiveSkillSO::ActiveSkillSO() = default;
ActiveSkillSO::~ActiveSkillSO() = default;

void ActiveSkillSO::Read(DefinitionReader& reader) {
  FieldList::Read(reader, *this);
}

void ActiveSkillSO::ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) {
  for (std::size_t i = 0; i < _combatEffects.size(); ++i) {
    // The index in the label lets a report entry point at the exact effect.
    _combatEffects[i]->ResolveReferences(lookup, report, fmt::format("{} / _combatEffects[{}]", assetLabel(), i));
  }
  // The pending effect is not part of the list, so the loop above does not reach it.
  if (_combatEffectToAdd != nullptr) {
    _combatEffectToAdd->ResolveReferences(lookup, report, fmt::format("{} / _combatEffectToAdd", assetLabel()));
  }
}

void ActiveSkillSO::Validate(ContentReport& report) const {
  if (_targetDefinition == nullptr) {
    report.Add(ContentErrorKind::MissingContent, assetLabel(), "the skill has no target definition");
  }
  // An empty effect list passes with any index, as the main amount is then 0.
  if (!_combatEffects.empty() &&
      (_mainCombatEffectIndex < 0 || static_cast<std::size_t>(_mainCombatEffectIndex) >= _combatEffects.size())) {
    report.Add(ContentErrorKind::InvalidValue, assetLabel(),
               fmt::format("_mainCombatEffectIndex {} is outside the {} effects", _mainCombatEffectIndex,
                           _combatEffects.size()));
  }
  FieldList::Validate(*this, report, assetLabel());
  for (std::size_t i = 0; i < _combatEffects.size(); ++i) {
    _combatEffects[i]->Validate(report, fmt::format("{} / _combatEffects[{}]", assetLabel(), i), _maxLevel);
  }
}

int ActiveSkillSO::GetMainCombatEffectAmount(const CardBattleData* source) const {
  // The index is checked again here because Validate only reports a bad one and leaves it in
  // place. The negative test must precede the cast, which would turn -1 into a huge number.
  if (_mainCombatEffectIndex < 0 || static_cast<std::size_t>(_mainCombatEffectIndex) >= _combatEffects.size()) {
    return 0;
  }
  const CombatEffect::Source facts{source == nullptr ? 0 : source->level(),
                                   source == nullptr ? 0 : source->currentAttackPower()};
  // Without a source the effect receives null, not a record of zeros. `facts` lives only for this
  // call.
  return _combatEffects[static_cast<std::size_t>(_mainCombatEffectIndex)]->GetMainEffectAmount(
      source == nullptr ? nullptr : &facts);
}

bool ActiveSkillSO::EffectIsPossible(const EffectBattle& battle,
                                     ActionNotPossibleReason& reason) const {
  reason = ActionNotPossibleReason::None;
  if (_targetDefinition == nullptr || !_targetDefinition->TargetIsAvailable(battle)) {
    reason = ActionNotPossibleReason::NoTargetAvailable;
    return false;
  }
  // A skill without effects is possible as soon as its target is available.
  for (const auto& effect : _combatEffects) {
    if (!effect->IsPossible(battle)) {
      reason = ActionNotPossibleReason::EffectNotPossible;
      return false;
    }
  }
  return true;
}

// Does not ask whether the effects are possible; that is EffectIsPossible's question. One effect
// that is not useful makes the whole skill not useful.
bool ActiveSkillSO::EffectIsUseful(const EffectBattle& battle) const {
  if (_targetDefinition == nullptr || !_targetDefinition->IsUsefulAsTarget(battle)) {
    return false;
  }
  for (const auto& effect : _combatEffects) {
    if (!effect->IsUseful(battle)) {
      return false;
    }
  }
  return true;
}

float ActiveSkillSO::GetExecutionPriority() const { return GetExecutionPriority(RandomSource::Shared()); }

float ActiveSkillSO::GetExecutionPriority(RandomSource& random) const {
  // A base of 3 lands between 2.5 and 3.5. Whole-number bases lie at least 1 apart, so the random
  // part settles ties without lifting a lower base above a higher one.
  return static_cast<float>(_executionPriority) + random.Range(-0.5f, 0.5f);
}

float ActiveSkillSO::GetExecutionPriority(bool enraged, int enemyCreatureCount) const {
  return GetExecutionPriority(enraged, enemyCreatureCount, RandomSource::Shared());
}

float ActiveSkillSO::GetExecutionPriority(bool enraged, int enemyCreatureCount, RandomSource& random) const {
  // Both bonuses can add up: base 3, enraged, with the matching target and two enemy creatures
  // gives 3 + 5 + 30 = 38, give or take 0.5.
  float priority = random.Range(-0.5f, 0.5f) + static_cast<float>(_executionPriority);
  if (enraged) {
    priority += ENRAGED_PRIORITY_INCREASE;
  }
  if (enemyCreatureCount >= 2 && _targetDefinition != nullptr && _targetDefinition->kind() == CLEAVE_TARGET_KIND) {
    priority += CLEAVE_AND_SCATTER_PRIORITY_INCREASE;
  }
  return priority;
}

CardTextLocalisedString ActiveSkillSO::GetEffectDescription(const CardBattleData* source,
                                                            const LocalisedString& cardNameLocStr,
                                                            bool includeColoredText) const {
  // The amount follows the source's level and current attack, so the text must be built again when
  // these change.
  return CardTextLocalisedString(
      cardNameLocStr.key() + "_descr", static_cast<float>(GetMainCombatEffectAmount(source)),
      includeColoredText ? ColorPalette::GetTextColor(_effectAmountTextColor) : ColorPalette::black());
}

CardTextLocalisedString ActiveSkillSO::GetSkillEffectDescription(const CardBattleData* source) const {
  return CardTextLocalisedString(_skillNameLocStr.key() + "_descr", static_cast<float>(GetMainCombatEffectAmount(source)),
                                 ColorPalette::GetTextColor(_effectAmountTextColor));
}

void ActiveSkillSO::AddCombatEffect() {
  if (_combatEffectToAdd != nullptr) {
    // The move leaves the pending pointer null, so a second call adds nothing.
    _combatEffects.push_back(std::move(_combatEffectToAdd));
  }
}

void ActiveSkillSO::SetTargetDefinition(std::unique_ptr<TargetDefinition> targetDefinition) {
  _targetDefinition = std::move(targetDefinition);
}

void ActiveSkillSO::AddCombatEffect(std::unique_ptr<CombatEffect> combatEffect) {
  // Null is kept out because the loops over the list dereference each entry unchecked.
  if (combatEffect != nullptr) {
    _combatEffects.push_back(std::move(combatEffect));
  }
}

}  // namespace vestrel
