#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "game/cards/PassiveEffect.h"
#include "game/content/DataAsset.h"
#include "game/content/FieldEntry.h"
#include "game/localisation/CardTextLocalisedString.h"
#include "game/localisation/LocalisedString.h"
#include "game/utilities/TextColor.h"

namespace vestrel {

class CardBattleData;

// A creature's standing trait (flying, thorns, regeneration...): which effect, its amount per
// level and the damage factor that decides who can hurt whom. The battle calls the trait's
// hooks at their moments; a silenced creature's trait is never asked.
class PassiveSkillSO : public DataAsset {
public:
  void Read(DefinitionReader& reader) override;

  const LocalisedString& skillName() const { return _skillNameLocStr; }
  const std::string& icon() const { return _icon; }
  TextColor effectAmountTextColor() const { return _effectAmountTextColor; }
  PassiveEffect passiveEffect() const { return _passiveEffect; }
  const std::vector<std::int32_t>& effectAmounts() const { return _effectAmounts; }
  bool isUsefulToSilence() const { return _isUsefulToSilence; }

  bool isFlying() const { return _passiveEffect == PassiveEffect::Flying; }
  bool isVampirism() const { return _passiveEffect == PassiveEffect::Vampirism; }
  bool isUndead() const { return _passiveEffect == PassiveEffect::Undead; }
  bool isSlayer() const { return _passiveEffect == PassiveEffect::Slayer; }
  bool isCursed() const { return _passiveEffect == PassiveEffect::Cursed; }

  // The entry at level - 1; 0 for a missing table or a level outside it.
  int GetEffectAmount(int level) const;
  int GetVampirismHealingAmount(int level) const { return GetEffectAmount(level); }
  // The name key + "_descr" with the amount at the level, coloured or black.
  CardTextLocalisedString GetDescription(int level, bool includeColoredText) const;

  // The creature's skills cost mana while its side's hero portrait is active and enabled.
  bool IsSpellCaster(bool heroAvatarActiveAndEnabled) const { return IsSpellCaster() && heroAvatarActiveAndEnabled; }
  bool IsSpellCaster() const { return _passiveEffect == PassiveEffect::Spellcaster; }

  // The factor by which the attacker's combat damage is multiplied against this trait's creature.
  int GetDamageDealtModifier(const CardBattleData& attacker) const;

  // For tests and tools that build a trait in code.
  void SetSkillName(LocalisedString name) { _skillNameLocStr = std::move(name); }
  void SetEffectAmountTextColor(TextColor color) { _effectAmountTextColor = color; }

  static constexpr auto Fields() {
    using P = PassiveSkillSO;
    return std::tuple{MakeField("_skillNameLocStr", &P::_skillNameLocStr),
                      MakeField("_icon", &P::_icon),
                      MakeField("_effectAmountTextColor", &P::_effectAmountTextColor, &IsValidTextColor),
                      MakeField("_passiveEffect", &P::_passiveEffect, &IsValidPassiveEffect),
                      MakeField("_effectAmounts", &P::_effectAmounts),
                      MakeField("_isUsefulToSilence", &P::_isUsefulToSilence)};
  }

private:
  LocalisedString _skillNameLocStr;
  std::string _icon;
  TextColor _effectAmountTextColor = TextColor::Red_Pomegranate;
  PassiveEffect _passiveEffect = PassiveEffect::None;
  std::vector<std::int32_t> _effectAmounts;
  bool _isUsefulToSilence = false;
};

}  // namespace vestrel
