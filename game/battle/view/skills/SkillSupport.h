#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "game/cards/CardBattleData.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/Field.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/battle/view/VestrelCard.h"
#include "game/battle/kinds/effects/CombatEffect.h"

// What the effect behaviours share: the sides' boards and portraits as the rules name them
// ("own" is the acting side, "enemy" the other), the source card's battle facts, and the
// installation of one kind's behaviour.
namespace vestrel::skills {

using Finished = CombatEffect::CombatEffectFinished;
using Activation = CombatEffect::Behaviour::Activation;
using Question = CombatEffect::Behaviour::Question;

inline void Finish(const Finished& finished) {
  if (finished) finished();
}

inline Field* OwnField(const CardController* side) { return side ? side->allyField() : nullptr; }
inline Field* EnemyField(const CardController* side) { return side ? side->enemyField() : nullptr; }
inline HeroAvatar* OwnHero(const CardController* side) { return side ? side->allyHeroAvatar() : nullptr; }
inline int LivingCount(const Field* field) { return field ? field->creatureCount() : 0; }
inline bool HoldsCreatures(const Field* field) { return field != nullptr && field->HasCreatures(); }
inline int OwnEnergy(const CardController* side) {
  const HeroAvatar* hero = OwnHero(side);
  return hero ? hero->energy() : 0;
}
inline int OwnMana(const CardController* side) {
  const HeroAvatar* hero = OwnHero(side);
  return hero ? hero->mana() : 0;
}

inline const CardBattleData* RecordOf(const VestrelCard* card) { return card ? card->cardBattleData() : nullptr; }

// The source card's level and attack power; level 0 (every per-level amount reads 0) without one.
inline CombatEffect::Source SourceOf(const VestrelCard* source) {
  const CardBattleData* record = RecordOf(source);
  if (record == nullptr) return {};
  return {record->level(), record->currentAttackPower()};
}
inline int SourceLevel(const VestrelCard* source) { return SourceOf(source).level; }
inline int SourceAttack(const VestrelCard* source) { return SourceOf(source).attackPower; }
inline int SourceHealthPercentage(const VestrelCard* source) {
  const CardBattleData* record = RecordOf(source);
  return record ? record->healthPercentage() : 0;
}

// The target as a card view that holds a record; none (logged once per call site's kind) otherwise.
inline VestrelCard* CardTarget(IDamageable* target) {
  auto* card = dynamic_cast<VestrelCard*>(target);
  return card != nullptr && card->cardBattleData() != nullptr ? card : nullptr;
}

template <typename Kind>
const Kind& As(const CombatEffect& effect) {
  return static_cast<const Kind&>(effect);
}

// One kind's behaviour; an empty question keeps the base answer (true).
template <typename Kind>
void InstallKind(Activation activate, Question isPossible = {}, Question isUseful = {}) {
  CombatEffect::Behaviour behaviour;
  behaviour.activate = std::move(activate);
  behaviour.isPossible = std::move(isPossible);
  behaviour.isUseful = std::move(isUseful);
  CombatEffect::SetBehaviour(Kind::KIND, std::move(behaviour));
}

// Logs that a kind met a target it cannot act on; the target is skipped.
void SkipWrongTarget(std::string_view kind, std::string_view needs);

}  // namespace vestrel::skills
