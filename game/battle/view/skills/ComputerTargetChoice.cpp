#include "game/battle/view/skills/ComputerTargetChoice.h"

#include <algorithm>
#include <functional>

#include "game/cards/CardBattleData.h"
#include "game/cards/PassiveSkillSO.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/Field.h"
#include "game/battle/view/VestrelCard.h"
#include "game/utilities/RandomSource.h"

namespace vestrel {

namespace {

using Candidates = std::vector<IDamageable*>;

const CardBattleData* RecordOf(const IDamageable* candidate) {
  const auto* card = dynamic_cast<const VestrelCard*>(candidate);
  return card ? card->cardBattleData() : nullptr;
}

bool OfLocalPlayer(const IDamageable* candidate) {
  const auto* card = dynamic_cast<const VestrelCard*>(candidate);
  const CardController* owner = card ? card->assignedCardController() : nullptr;
  return owner != nullptr && owner->isPlayer();
}

// Collects the drops first, then removes them one by one while more than one candidate is left.
void Drop(Candidates& candidates, const std::function<bool(const IDamageable*)>& drops) {
  Candidates dropped;
  for (IDamageable* candidate : candidates) {
    if (drops(candidate)) dropped.push_back(candidate);
  }
  for (IDamageable* candidate : dropped) {
    if (candidates.size() <= 1) break;
    candidates.erase(std::find(candidates.begin(), candidates.end(), candidate));
  }
}

template <typename Key>
IDamageable* Lowest(const Candidates& candidates, Key key) {
  IDamageable* best = nullptr;
  for (IDamageable* candidate : candidates) {
    // Strictly lower only: the earliest wins a tie.
    if (best == nullptr || (candidate != nullptr && key(candidate) < key(best))) best = candidate;
  }
  return best;
}

IDamageable* AnyOf(const Candidates& candidates, RandomSource& random) {
  return candidates[static_cast<std::size_t>(random.Next(static_cast<int>(candidates.size())))];
}

}  // namespace

void ComputerTargetChoice::FilterOnAgileAndFlying(Candidates& candidates, const VestrelCard& attacker) {
  const CardBattleData* attackerRecord = attacker.cardBattleData();
  if (attackerRecord == nullptr) return;
  Drop(candidates, [attackerRecord](const IDamageable* candidate) {
    const CardBattleData* record = RecordOf(candidate);
    const PassiveSkillSO* passive = record ? record->GetPassiveSkill() : nullptr;
    return passive != nullptr && passive->GetDamageDealtModifier(*attackerRecord) == 0;
  });
}

void ComputerTargetChoice::FilterOnColumnTarget(Candidates& candidates, const CardController* side) {
  const Field* own = side ? side->allyField() : nullptr;
  const Field* enemy = side ? side->enemyField() : nullptr;
  Drop(candidates, [own, enemy](const IDamageable* candidate) {
    const auto* card = dynamic_cast<const VestrelCard*>(candidate);
    if (card == nullptr) return false;
    for (const Field* board : {enemy, own}) {
      const int index = board ? board->GetCreatureIndex(card) : -1;
      if (index < 0) continue;
      const Field* across = board == enemy ? own : enemy;
      return across != nullptr && index < across->creatureFieldCardsCount() &&
             across->GetCreatureVestrelCard(index)->cardBattleData() != nullptr;
    }
    return false;
  });
}

void ComputerTargetChoice::FilterOnSilenceTargets(Candidates& candidates) {
  Drop(candidates, [](const IDamageable* candidate) {
    const CardBattleData* record = RecordOf(candidate);
    const PassiveSkillSO* passive = record ? record->GetPassiveSkill() : nullptr;
    return !(OfLocalPlayer(candidate) && passive != nullptr && passive->isUsefulToSilence());
  });
}

void ComputerTargetChoice::FilterOnNotEnragedTargets(Candidates& candidates) {
  Drop(candidates, [](const IDamageable* candidate) {
    const CardBattleData* record = RecordOf(candidate);
    return (record != nullptr && record->enraged()) || OfLocalPlayer(candidate);
  });
}

IDamageable* ComputerTargetChoice::Pick(AiTargetChoice choice, Candidates candidates, VestrelCard* attacker,
                                        const CardController* side, RandomSource& random) {
  if (candidates.empty()) return nullptr;
  if (candidates.size() > 1 && attacker != nullptr && choice != AiTargetChoice::Random &&
      choice != AiTargetChoice::RandomSilenceTarget) {
    FilterOnAgileAndFlying(candidates, *attacker);
  }
  const auto health = [](const IDamageable* candidate) { return candidate->currentHealth(); };
  switch (choice) {
    case AiTargetChoice::Random:
      return AnyOf(candidates, random);
    case AiTargetChoice::LowestHealth:
      return Lowest(candidates, health);
    case AiTargetChoice::LowestHealthPercentage:
      return Lowest(candidates, [](const IDamageable* candidate) { return candidate->healthPercentage(); });
    case AiTargetChoice::WithoutAllyInColumn:
      FilterOnColumnTarget(candidates, side);
      return Lowest(candidates, health);
    case AiTargetChoice::RandomSilenceTarget:
      FilterOnSilenceTargets(candidates);
      return AnyOf(candidates, random);
    case AiTargetChoice::RandomAllyNotEnraged:
      FilterOnNotEnragedTargets(candidates);
      return AnyOf(candidates, random);
    case AiTargetChoice::None:
    default:
      return candidates.front();
  }
}

}  // namespace vestrel
