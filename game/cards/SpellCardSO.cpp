#include "game/cards/SpellCardSO.h"

#include "game/cards/ActiveSkillSO.h"
#include "game/content/DefinitionLookup.h"
#include "game/content/DefinitionReader.h"
#include "game/utilities/ColorPalette.h"

namespace vestrel {

void SpellCardSO::Read(DefinitionReader& reader) {
  CardSO::Read(reader);
  reader.Read("_manaCost", _manaCost);
  reader.Require("_activeSkill");
  reader.ReadReference("_activeSkill", _activeSkillName);
}

void SpellCardSO::ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) {
  _activeSkill = lookup.Resolve<ActiveSkillSO>(_activeSkillName, "_activeSkill", assetLabel(), report);
}

void SpellCardSO::Validate(ContentReport& report) const {
  if (_manaCost < 0) {
    report.Add(ContentErrorKind::InvalidValue, assetLabel(), fmt::format("mana cost {} is negative", _manaCost));
  }
}

int SpellCardSO::maxLevel() const { return _activeSkill == nullptr ? CardSO::maxLevel() : _activeSkill->maxLevel(); }

float SpellCardSO::priority(int /*ownCreatureCount*/, const CardSO* /*lastCounterSet*/, RandomSource& random) const {
  return _activeSkill == nullptr ? 0.0f : _activeSkill->GetExecutionPriority(random);
}

bool SpellCardSO::PlayingIsUseful(VestrelCard* source, CardController* cardController, bool /*sideHasCounter*/) const {
  return _activeSkill != nullptr && _activeSkill->EffectIsUseful(source, cardController);
}

engine::Color SpellCardSO::backgroundColor() const { return ColorPalette::belizeHoleColor(); }

}  // namespace vestrel
