/*
 * Registers how each target kind finds its candidates and whether the player picks among them. The
 * lambdas return the candidates and report through the choice flag, which TargetSelector reads to
 * decide between asking and acting at once. A missing side, field or portrait gives an empty list
 * rather than a null entry.
 */
#include "game/combat/TargetRules.h"

#include <vector>

#include "game/combat/CardController.h"
#include "game/combat/Field.h"
#include "game/combat/HeroAvatar.h"
#include "game/combat/VestrelCard.h"
#include "game/combat/targets/AllyAvatar.h"
#include "game/combat/targets/EnemyAvatar.h"
#include "game/combat/targets/EnemyCreature.h"
#include "game/combat/targets/EnemyCreatureOrAvatar.h"
#include "game/combat/targets/Self.h"
#include "game/combat/targets/TargetDefinition.h"

namespace vestrel {

namespace {

using Candidates = std::vector<IDamageable*>;

// Only living creatures are offered, so a fallen one can't be picked.
Candidates EnemyCreatures(CardController* side) {
  Field* enemy = side ? side->enemyField() : nullptr;
  return enemy ? enemy->GetAllLivingCreatures() : Candidates{};
}

Candidates Portrait(HeroAvatar* avatar) { return avatar ? Candidates{avatar} : Candidates{}; }

// Used to place the selection frame; without an enemy field it falls back to the origin.
engine::Vector3 EnemyCenter(CardController* side) {
  Field* enemy = side ? side->enemyField() : nullptr;
  return enemy ? enemy->GetCreatureCenterPosition() : engine::Vector3::Zero();
}

}  // namespace

void TargetRules::Install() {
  TargetDefinition::Rules enemyCreatureOrAvatar;
  enemyCreatureOrAvatar.getPossibleTargets = [](CardController* side, VestrelCard*, bool, bool& choice) {
    // Choice stays true even when only the portrait is left; TargetSelector settles a single
    // candidate without asking.
    choice = true;
    // Creatures shield their hero: the portrait is offered only while the enemy has none.
    if (side != nullptr && side->enemyHasCreatures()) return EnemyCreatures(side);
    return Portrait(side ? side->enemyHeroAvatar() : nullptr);
  };
  enemyCreatureOrAvatar.getTargetsCenterPosition = EnemyCenter;
  TargetDefinition::SetRules(EnemyCreatureOrAvatar::KIND, std::move(enemyCreatureOrAvatar));

  TargetDefinition::Rules enemyCreature;
  enemyCreature.getPossibleTargets = [](CardController* side, VestrelCard*, bool, bool& choice) {
    // Unlike the kind above, there is no fallback to the portrait, so an empty board gives no
    // target.
    choice = true;
    return EnemyCreatures(side);
  };
  enemyCreature.getTargetsCenterPosition = EnemyCenter;
  TargetDefinition::SetRules(EnemyCreature::KIND, std::move(enemyCreature));

  TargetDefinition::Rules enemyAvatar;
  enemyAvatar.getPossibleTargets = [](CardController* side, VestrelCard*, bool, bool& choice) {
    // No choice is asked, so the portrait is hit directly, even while creatures stand in front of
    // it.
    choice = false;
    return Portrait(side ? side->enemyHeroAvatar() : nullptr);
  };
  TargetDefinition::SetRules(EnemyAvatar::KIND, std::move(enemyAvatar));

  TargetDefinition::Rules allyAvatar;
  allyAvatar.getPossibleTargets = [](CardController* side, VestrelCard*, bool, bool& choice) {
    choice = false;
    return Portrait(side ? side->allyHeroAvatar() : nullptr);
  };
  TargetDefinition::SetRules(AllyAvatar::KIND, std::move(allyAvatar));

  TargetDefinition::Rules self;
  self.getPossibleTargets = [](CardController*, VestrelCard* source, bool, bool& choice) {
    choice = false;
    // Without a source (a hero skill) there is nothing to act on.
    return source ? Candidates{source} : Candidates{};
  };
  TargetDefinition::SetRules(Self::KIND, std::move(self));
}

}  // namespace vestrel
