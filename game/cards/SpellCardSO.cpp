/*
 * Forwards a spell card's content steps to FieldList and takes its level range, priority and
 * usefulness from the active skill. These three getters can run while no skill is set, so each
 * tests for null and has its own fallback.
 */
#include "game/cards/SpellCardSO.h"

#include "game/cards/ActiveSkillSO.h"
#include "game/content/DefinitionLookup.h"
#include "game/content/DefinitionReader.h"
#include "game/content/FieldListFwd.h"
#include "game/utilities/ColorPalette.h"

namespace vestrel {

void SpellCardSO::Read(DefinitionReader& reader) {
  FieldList::Read(reader, *this);
}

void SpellCardSO::ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) {
  FieldList::Resolve(*this, lookup, report, assetLabel());
}

void SpellCardSO::Validate(ContentReport& report) const {
  FieldList::Validate(*this, report, assetLabel());
}

int SpellCardSO::maxLevel() const { return activeSkill() == nullptr ? CardSO::maxLevel() : activeSkill()->maxLevel(); }

float SpellCardSO::priority(int /*ownCreatureCount*/, const CardSO* /*lastCounterSet*/, RandomSource& random) const {
  // Zero is only a neutral value for a card without a skill; PlayingIsUseful already answers false
  // for it.
  return activeSkill() == nullptr ? 0.0f : activeSkill()->GetExecutionPriority(random);
}

bool SpellCardSO::PlayingIsUseful(const EffectBattle& battle, bool /*sideHasCounter*/) const {
  return activeSkill() != nullptr && activeSkill()->EffectIsUseful(battle);
}

engine::Color SpellCardSO::backgroundColor() const { return ColorPalette::belizeHoleColor(); }

}  // namespace vestrel
