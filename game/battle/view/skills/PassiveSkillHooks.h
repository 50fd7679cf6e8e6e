#pragma once

#include <vector>

namespace vestrel {

class CardBattleData;
class CardController;
class IDamageable;
class VestrelCard;

// A creature's passive skill at its moments. Each hook reads the record's active passive skill
// (none while silenced), so a silenced creature's trait never acts; a hook does nothing for the
// traits it does not name. source is the creature's view, side its own side.
class PassiveSkillHooks {
public:
  // The creature's damage events reach its trait (thorns, adrenaline). Once per board view.
  static void Wire(VestrelCard& view, CardController& side);

  // Frenzy: the frenzy attack of its combat style, free.
  static void EvaluateOnSummon(VestrelCard& source, CardController& side);
  // Thorns against a melee attacker; adrenaline when health fell below half.
  static void EvaluateOnBattleDamageTaken(VestrelCard& source, VestrelCard& attacker, CardController& side);
  // Adrenaline.
  static void EvaluateOnFixedDamageTaken(VestrelCard& source, CardController& side);
  // Uncontrollable: every pending skill becomes the skill that replaces the top one.
  static void EvaluateBeforeAttack(CardBattleData& cardData);
  // Bloodlust (once per record) and strategist, when a target of the attack is dead or gone.
  static void EvaluateAfterAttack(const std::vector<IDamageable*>& targets, VestrelCard& source);
  // Regeneration: the regeneration heal, free.
  static void EvaluateOnEndTurn(VestrelCard& source, CardController& side);
  // Energizing, spiritual: energy or mana for the side; undead: the revive health, once.
  static void EvaluateOnDeath(CardBattleData& record, CardController& side);
};

}  // namespace vestrel
