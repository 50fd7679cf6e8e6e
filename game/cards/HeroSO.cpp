#include "game/cards/HeroSO.h"

#include "game/cards/ActiveSkillSO.h"
#include "game/combat/effects/CombatEffect.h"
#include "game/content/DefinitionLookup.h"
#include "game/content/DefinitionReader.h"

namespace vestrel {

void HeroSO::Read(DefinitionReader& reader) {
  reader.Read("_sprite", _sprite);
  reader.Read("_avatarSprite", _avatarSprite);
  reader.Read("_heroOnlySprite", _heroOnlySprite);
  reader.Read("_heroName", _heroName);
  reader.Read("_lookingRight", _lookingRight);
  reader.Read("_skillDescription", _skillDescription);
  reader.ReadReference("_heroSkill", _heroSkillName);
  reader.ReadEnum("_heroSkillTrigger", _heroSkillTrigger, IsValidHeroSkillTrigger);
}

void HeroSO::ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) {
  _heroSkill = lookup.Resolve<ActiveSkillSO>(_heroSkillName, "_heroSkill", assetLabel(), report);
}

void HeroSO::Validate(ContentReport& report) const {
  if (_heroSkill == nullptr) {
    return;
  }
  // A hero skill runs and is described without a source card, so its effects must not read one.
  for (const auto& effect : _heroSkill->combatEffects()) {
    if (effect->ReadsSource()) {
      report.Add(ContentErrorKind::InvalidValue, assetLabel(),
                 fmt::format("hero skill \"{}\" holds {}, which needs a source card", _heroSkill->objectName(),
                             effect->name()));
    }
  }
}

LocalisedString HeroSO::skillDescription() const {
  const int amount = _heroSkill == nullptr ? 0 : _heroSkill->GetMainCombatEffectAmount(nullptr);
  return LocalisedString(_skillDescription.key(), static_cast<float>(amount));
}

}  // namespace vestrel
