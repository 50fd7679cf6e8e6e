/*
 * Loads a hero, checks that its skill can work without a source card, and fills the skill's amount
 * into its description.
 */
#include "game/cards/HeroSO.h"

#include "game/cards/ActiveSkillSO.h"
#include "game/battle/kinds/effects/CombatEffect.h"
#include "game/content/DefinitionLookup.h"
#include "game/content/DefinitionReader.h"
#include "game/content/FieldListFwd.h"

namespace vestrel {

void HeroSO::Read(DefinitionReader& reader) {
  FieldList::Read(reader, *this);
}

void HeroSO::ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) {
  FieldList::Resolve(*this, lookup, report, assetLabel());
}

void HeroSO::Validate(ContentReport& report) const {
  FieldList::Validate(*this, report, assetLabel());
  // The hero skill is optional, so a hero without one passes this check.
  if (heroSkill() == nullptr) {
    return;
  }
  // A hero skill runs and is described without a source card, so its effects must not read one.
  for (const auto& effect : heroSkill()->combatEffects()) {
    // Each offending effect gets its own report entry, so one skill can add several.
    if (effect->ReadsSource()) {
      report.Add(ContentErrorKind::InvalidValue, assetLabel(),
                 fmt::format("hero skill \"{}\" holds {}, which needs a source card", heroSkill()->objectName(),
                             effect->name()));
    }
  }
}

LocalisedString HeroSO::skillDescription() const {
  // Null stands for the absent source card, which is why Validate reports effects that read one.
  // Without a skill the amount is 0.
  const int amount = heroSkill() == nullptr ? 0 : heroSkill()->GetMainCombatEffectAmount(nullptr);
  return LocalisedString(_skillDescription.key(), static_cast<float>(amount));
}

}  // namespace vestrel
