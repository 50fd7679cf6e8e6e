#include "game/cards/CreatureCardSO.h"

#include <algorithm>

#include "game/cards/ActiveSkillSO.h"
#include "game/cards/PassiveSkillSO.h"
#include "game/content/DefinitionLookup.h"
#include "game/content/DefinitionReader.h"
#include "game/utilities/ColorPalette.h"
#include "game/utilities/RandomSource.h"
#include "game/utilities/Rounding.h"

namespace vestrel {

void CreatureCardSO::Read(DefinitionReader& reader) {
  CardSO::Read(reader);
  reader.Read("_energyCost", _energyCost);
  reader.Read("_maxHealth", _maxHealth);
  reader.Read("_attackPower", _attackPower);
  reader.ReadEnum("_combatStyle", _combatStyle, IsValidCombatStyle);
  reader.ReadReference("_creatureSkill1", _creatureSkill1Name);
  reader.ReadReference("_creatureSkill2", _creatureSkill2Name);
  reader.ReadReference("_passiveSkill", _passiveSkillName);
}

void CreatureCardSO::ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) {
  _creatureSkill1 = lookup.Resolve<ActiveSkillSO>(_creatureSkill1Name, "_creatureSkill1", assetLabel(), report);
  _creatureSkill2 = lookup.Resolve<ActiveSkillSO>(_creatureSkill2Name, "_creatureSkill2", assetLabel(), report);
  _passiveSkill = lookup.Resolve<PassiveSkillSO>(_passiveSkillName, "_passiveSkill", assetLabel(), report);
}

void CreatureCardSO::Validate(ContentReport& report) const {
  if (_energyCost < 0 || _maxHealth < 1 || _attackPower < 0) {
    report.Add(ContentErrorKind::InvalidValue, assetLabel(),
               fmt::format("energy cost {}, health {} and attack {}: costs and attack must not be negative and "
                           "health must be at least 1",
                           _energyCost, _maxHealth, _attackPower));
  }
}

float CreatureCardSO::priority(int ownCreatureCount, const CardSO* /*lastCounterSet*/, RandomSource& random) const {
  float result = random.Range(-0.5f, 0.5f);
  if (ownCreatureCount <= 0) {
    result += 100.0f;
  } else if (ownCreatureCount == 1) {
    result += -10.0f;
  } else {
    result += -50.0f;
  }
  return result;
}

engine::Color CreatureCardSO::backgroundColor() const { return ColorPalette::pomegranateColor(); }

int CreatureCardSO::ScaleStat(int base, int level) {
  // Clamp the level before stepping down to an index: a level read from a damaged save may be the
  // lowest int, and level - 1 would overflow.
  const int index = std::clamp(level, 1, static_cast<int>(STAT_MODIFIERS.size())) - 1;
  return Rounding::RoundProduct(STAT_MODIFIERS[static_cast<std::size_t>(index)], static_cast<float>(base));
}

void CreatureCardSO::SetStats(int energyCost, int maxHealth, int attackPower, CombatStyle combatStyle) {
  _energyCost = energyCost;
  _maxHealth = maxHealth;
  _attackPower = attackPower;
  _combatStyle = combatStyle;
}

}  // namespace vestrel
