/*
 * Loads and checks a creature card, rates playing it by how full the board is, and scales its
 * stats to a level. The stored health and attack are base values that pass through ScaleStat on
 * each query, so nothing scaled is kept on the card.
 */
#include "game/cards/CreatureCardSO.h"

#include <algorithm>

#include "game/cards/ActiveSkillSO.h"
#include "game/cards/PassiveSkillSO.h"
#include "game/content/DefinitionLookup.h"
#include "game/content/DefinitionReader.h"
#include "game/content/FieldListFwd.h"
#include "game/utilities/ColorPalette.h"
#include "game/utilities/RandomSource.h"
#include "game/utilities/Rounding.h"

namespace vestrel {

void CreatureCardSO::Read(DefinitionReader& reader) {
  FieldList::Read(reader, *this);
}

void CreatureCardSO::ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) {
  FieldList::Resolve(*this, lookup, report, assetLabel());
}

void CreatureCardSO::Validate(ContentReport& report) const {
  FieldList::Validate(*this, report, assetLabel());
}

float CreatureCardSO::priority(int ownCreatureCount, const CardSO* /*lastCounterSet*/, RandomSource& random) const {
  // The random part only breaks ties between creatures: the steps below lie at least 40 apart, so
  // it cannot move a card from one band to another.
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
  // A base of 10 gives 8.5 at level 4, rounded to 8, and 5.5 at level 2, rounded to 6.
  return Rounding::RoundProduct(STAT_MODIFIERS[static_cast<std::size_t>(index)], static_cast<float>(base));
}

// Values are stored without the range checks of Fields(); health and attack are meant as level 5
// values.
void CreatureCardSO::SetStats(int energyCost, int maxHealth, int attackPower, CombatStyle combatStyle) {
  _energyCost = energyCost;
  _maxHealth = maxHealth;
  _attackPower = attackPower;
  _combatStyle = combatStyle;
}

}  // namespace vestrel
