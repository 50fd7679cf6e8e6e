#pragma once

#include <array>
#include <string>

#include "game/cards/CardSO.h"
#include "game/content/AssetReference.h"

namespace vestrel {

// A creature card. Its health and attack on the asset are the values at level 5, the highest a
// player can upgrade to; other levels scale them (levels 6 to 10 occur on opponents' cards only).
class CreatureCardSO : public CardSO {
public:
  // Stat factors by level - 1.
  static constexpr std::array<float, 10> STAT_MODIFIERS{0.4f, 0.55f, 0.7f, 0.85f, 1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f};
  static constexpr int MAX_LEVEL = 5;

  void Read(DefinitionReader& reader) override;
  void ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) override;
  void Validate(ContentReport& report) const override;

  int maxLevel() const override { return MAX_LEVEL; }
  int energyCost() const override { return _energyCost; }
  // A random -0.5 ... 0.5, plus 100 on an empty board, -10 beside one creature, -50 beside more.
  float priority(int ownCreatureCount, const CardSO* lastCounterSet, RandomSource& random) const override;
  using CardSO::priority;
  int maxHealth(int level) const override { return ScaleStat(_maxHealth, level); }
  int attackPower(int level) const override { return ScaleStat(_attackPower, level); }
  const ActiveSkillSO* creatureSkill1() const override { return _creatureSkill1.get(); }
  const ActiveSkillSO* creatureSkill2() const override { return _creatureSkill2.get(); }
  const PassiveSkillSO* passiveSkill() const override { return _passiveSkill.get(); }
  CombatStyle combatStyle() const override { return _combatStyle; }
  CardType cardType() const override { return CardType::Creature; }
  engine::Color backgroundColor() const override;
  std::string sortingName() const override { return "1" + objectName(); }

  // The asset's values, unscaled.
  int maxLevelMaxHealth() const { return _maxHealth; }
  int maxLevelAttackPower() const { return _attackPower; }

  // factor(level, clamped to the table) × base in single precision, halves to even.
  static int ScaleStat(int base, int level);

  // For tests and tools that build a card in code.
  void SetStats(int energyCost, int maxHealth, int attackPower, CombatStyle combatStyle);

  static constexpr auto Fields() {
    using C = CreatureCardSO;
    return std::tuple_cat(CardSO::Fields(),
                          std::tuple{MakeField("_energyCost", &C::_energyCost, AtLeast(0)),
                                     MakeField("_maxHealth", &C::_maxHealth, AtLeast(1)),
                                     MakeField("_attackPower", &C::_attackPower, AtLeast(0)),
                                     MakeField("_combatStyle", &C::_combatStyle, &IsValidCombatStyle),
                                     MakeField("_creatureSkill1", &C::_creatureSkill1),
                                     MakeField("_creatureSkill2", &C::_creatureSkill2),
                                     MakeField("_passiveSkill", &C::_passiveSkill)});
  }

private:
  int _energyCost = 1;
  int _maxHealth = 10;
  int _attackPower = 2;
  CombatStyle _combatStyle = CombatStyle::Melee;
  AssetReference<ActiveSkillSO> _creatureSkill1;
  AssetReference<ActiveSkillSO> _creatureSkill2;
  AssetReference<PassiveSkillSO> _passiveSkill;
};

}  // namespace vestrel
