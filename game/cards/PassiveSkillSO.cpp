/*
 * Looks up a trait's amount for a level, builds its description from that amount, and works out
 * the damage factor against the trait's owner.
 */
#include "game/cards/PassiveSkillSO.h"

#include "game/cards/CardBattleData.h"
#include "game/cards/CardSO.h"
#include "game/content/DefinitionReader.h"
#include "game/content/FieldListFwd.h"
#include "game/utilities/ColorPalette.h"

namespace vestrel {

void PassiveSkillSO::Read(DefinitionReader& reader) {
  FieldList::Read(reader, *this);
}

int PassiveSkillSO::GetEffectAmount(int level) const {
  // The lower bound is tested first, so a negative level never reaches the unsigned cast. A table
  // of three entries answers levels 1 to 3.
  if (level < 1 || static_cast<std::size_t>(level) > _effectAmounts.size()) {
    return 0;
  }
  return _effectAmounts[static_cast<std::size_t>(level) - 1];
}

CardTextLocalisedString PassiveSkillSO::GetDescription(int level, bool includeColoredText) const {
  return CardTextLocalisedString(
      _skillNameLocStr.key() + "_descr", static_cast<float>(GetEffectAmount(level)),
      includeColoredText ? ColorPalette::GetTextColor(_effectAmountTextColor) : ColorPalette::black());
}

int PassiveSkillSO::GetDamageDealtModifier(const CardBattleData& attacker) const {
  const CardSO* attackerCard = attacker.cardSO();
  const CombatStyle style = attackerCard == nullptr ? CombatStyle::None : attackerCard->combatStyle();
  const bool melee = style == CombatStyle::Melee;
  const bool ranged = style == CombatStyle::Ranged;
  const PassiveSkillSO* attackerPassive = attacker.GetPassiveSkill();
  // The attacker counts as flying only if its card is a creature with the Flying trait.
  const bool attackerFlies = attackerPassive != nullptr && attackerPassive->isFlying() && attackerCard != nullptr &&
                             attackerCard->cardType() == CardType::Creature;
  // 0 cancels the damage and 2 doubles it, so 6 becomes 12 when a melee attacker hits a Fragile
  // creature. An attacker without a card has style None and gets 1 throughout.
  switch (_passiveEffect) {
    case PassiveEffect::Flying:
      return melee && !attackerFlies ? 0 : 1;
    case PassiveEffect::Agile:
      return ranged ? 0 : 1;
    case PassiveEffect::Fragile:
      return melee ? 2 : 1;
    case PassiveEffect::SoftSkin:
      return ranged ? 2 : 1;
    default:
      return 1;
  }
}

}  // namespace vestrel
