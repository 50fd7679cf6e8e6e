#pragma once

#include <string_view>

#include "game/battle/kinds/EffectBattle.h"
#include "game/battle/kinds/effects/CombatEffect.h"

// What the effect kinds' rules share.
namespace vestrel::effects {

using Finished = CombatEffect::CombatEffectFinished;
using Side = EffectBattle::Side;

inline void Finish(const Finished& finished) {
  if (finished) finished();
}

// The entry of a per-level table at the source card's level (0 without a source).
inline int AtSourceLevel(const EffectBattle& battle, const LevelAmounts& amounts) {
  return CombatEffect::AmountAtLevel(battle.sourceLevel(), amounts);
}

// value × percentage ÷ 100, rounded as the battle rounds.
int PercentOf(int value, int percentage);

// Logs that a kind met a target it cannot act on; the target is skipped.
void SkipWrongTarget(std::string_view kind, std::string_view needs);
// The attacked ones a counter reacts to may include the hero: a creature's state passes it over,
// as the rules expect.
void PassOverHero(std::string_view kind);

// A creature's state: change runs for a card target; a portrait is passed over, anything else
// skipped (logged); finished runs at once.
template <typename Change>
void OnCreature(std::string_view kind, const EffectBattle& battle, EffectTarget target, const Finished& finished,
                Change change) {
  if (battle.isCard(target)) {
    change();
  } else if (battle.isHero(target)) {
    PassOverHero(kind);
  } else if (target) {
    SkipWrongTarget(kind, "creature");
  }
  Finish(finished);
}

}  // namespace vestrel::effects
