#pragma once

#include <optional>
#include <vector>

#include "game/battle/rules/BattlePlace.h"
#include "game/battle/rules/BattleState.h"
#include "game/cards/AiTargetChoice.h"

namespace vestrel {

class CardBattleData;
class RandomSource;

// The computer's pick among a skill's candidates, by the skill's target choice, on the battle's
// state: each candidate is a place (a creature slot, the counter or spell place, a hand place, a
// hero) and is read there. The filters drop candidates in list order but always leave one, so a
// pick is always made from a non-empty list.
class ComputerTargetPick {
public:
  // The index in candidates of the one picked; none for an empty list. attacker is the source's
  // record (none for a hero skill); an unknown choice counts as None. Without a state every
  // candidate reads as an empty place.
  static std::optional<std::size_t> Pick(AiTargetChoice choice, const std::vector<BattlePlace>& candidates,
                                         const CardBattleData* attacker, const BattleState* state, RandomSource& random);

  // The record at a card place; none for a hero, an empty place or a place the state lacks.
  static const CardBattleData* RecordAt(const BattleState& state, const BattlePlace& place);
};

}  // namespace vestrel
