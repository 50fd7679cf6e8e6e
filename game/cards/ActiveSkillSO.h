#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/cards/AiTargetChoice.h"
#include "game/cards/ActionNotPossibleReason.h"
#include "game/content/DataAsset.h"
#include "game/content/FieldEntry.h"
#include "game/localisation/CardTextLocalisedString.h"
#include "game/localisation/LocalisedString.h"
#include "game/utilities/TextColor.h"

namespace vestrel {

class EffectBattle;
class CardBattleData;
class CombatEffect;
class RandomSource;
class TargetDefinition;

// One skill: a spell's or counter's effect, a creature skill, a hero skill, or one of the fixed
// skills of the asset library. A target rule plus an ordered list of atomic effects.
class ActiveSkillSO : public DataAsset {
public:
  static constexpr float ENRAGED_PRIORITY_INCREASE = 5.0f;
  static constexpr float CLEAVE_AND_SCATTER_PRIORITY_INCREASE = 30.0f;

  ActiveSkillSO();
  ~ActiveSkillSO() override;

  void Read(DefinitionReader& reader) override;
  void ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) override;
  void Validate(ContentReport& report) const override;

  const LocalisedString& skillName() const { return _skillNameLocStr; }
  const std::string& icon() const { return _icon; }
  TextColor effectAmountTextColor() const { return _effectAmountTextColor; }
  bool approachTarget() const { return _approachTarget; }
  // The name of the skill's visual effect template; empty for none.
  const std::string& vfxAnimation() const { return _vfxAnimation; }
  AiTargetChoice aiTargetChoice() const { return _aiTargetChoice; }
  int executionPriority() const { return _executionPriority; }
  const TargetDefinition* targetDefinition() const { return _targetDefinition.get(); }
  bool isCombatAttack() const { return _isCombatAttack; }
  int executionAmount() const { return _executionAmount; }
  const std::vector<std::unique_ptr<CombatEffect>>& combatEffects() const { return _combatEffects; }
  int mainCombatEffectIndex() const { return _mainCombatEffectIndex; }
  int maxLevel() const { return _maxLevel; }

  // The main amount of the effect at the main effect index; 0 when there is no such effect.
  int GetMainCombatEffectAmount(const CardBattleData* source) const;
  // NoTargetAvailable before any effect is asked; EffectNotPossible at the first impossible effect.
  bool EffectIsPossible(const EffectBattle& battle, ActionNotPossibleReason& reason) const;
  bool EffectIsUseful(const EffectBattle& battle) const;
  // The spell and counter play priority: base plus a random -0.5 ... 0.5, drawn anew at every call.
  float GetExecutionPriority() const;
  float GetExecutionPriority(RandomSource& random) const;
  // The creature-skill priority: +5 when enraged, +30 against 2 or more enemy creatures when the
  // target rule is exactly the all-enemy-creatures-or-hero kind.
  float GetExecutionPriority(bool enraged, int enemyCreatureCount) const;
  float GetExecutionPriority(bool enraged, int enemyCreatureCount, RandomSource& random) const;

  // The text of a spell or counter card: the card name's key + "_descr".
  CardTextLocalisedString GetEffectDescription(const CardBattleData* source, const LocalisedString& cardNameLocStr,
                                               bool includeColoredText) const;
  // The text of a creature skill: the skill name's key + "_descr", always coloured.
  CardTextLocalisedString GetSkillEffectDescription(const CardBattleData* source) const;

  // Editing aid the game never calls: appends the pending effect to the list.
  void AddCombatEffect();

  // For tests and tools that build a skill in code.
  void SetTargetDefinition(std::unique_ptr<TargetDefinition> targetDefinition);
  void AddCombatEffect(std::unique_ptr<CombatEffect> combatEffect);
  void SetExecutionPriority(int executionPriority) { _executionPriority = executionPriority; }
  void SetMainCombatEffectIndex(int index) { _mainCombatEffectIndex = index; }
  void SetSkillName(LocalisedString skillName) { _skillNameLocStr = std::move(skillName); }
  void SetEffectAmountTextColor(TextColor color) { _effectAmountTextColor = color; }

  // The effects and the target come in as {"kind": ...} entries, made by their kinds' registries.
  static constexpr auto Fields() {
    using A = ActiveSkillSO;
    return std::tuple{MakeField("_skillNameLocStr", &A::_skillNameLocStr),
                      MakeField("_icon", &A::_icon),
                      MakeField("_effectAmountTextColor", &A::_effectAmountTextColor, &IsValidTextColor),
                      MakeField("_approachTarget", &A::_approachTarget),
                      MakeField("_vfxAnimation", &A::_vfxAnimation),
                      MakeField("_aiTargetChoice", &A::_aiTargetChoice, &IsValidAiTargetChoice),
                      MakeField("_executionPriority", &A::_executionPriority),
                      MakeField("_targetDefinition", &A::_targetDefinition, Required),
                      MakeField("_isCombatAttack", &A::_isCombatAttack),
                      MakeField("_executionAmount", &A::_executionAmount, AtLeast(1)),
                      MakeField("_combatEffects", &A::_combatEffects),
                      MakeField("_mainCombatEffectIndex", &A::_mainCombatEffectIndex),
                      MakeField("_maxLevel", &A::_maxLevel, AtLeast(1)),
                      MakeField("_combatEffectToAdd", &A::_combatEffectToAdd)};
  }

private:
  LocalisedString _skillNameLocStr;
  std::string _icon;
  TextColor _effectAmountTextColor = TextColor::Red_Pomegranate;
  bool _approachTarget = false;
  std::string _vfxAnimation;
  AiTargetChoice _aiTargetChoice = AiTargetChoice::Random;
  int _executionPriority = 0;
  std::unique_ptr<TargetDefinition> _targetDefinition;
  bool _isCombatAttack = false;
  int _executionAmount = 1;
  std::vector<std::unique_ptr<CombatEffect>> _combatEffects;
  int _mainCombatEffectIndex = 0;
  int _maxLevel = 5;
  std::unique_ptr<CombatEffect> _combatEffectToAdd;
};

}  // namespace vestrel
