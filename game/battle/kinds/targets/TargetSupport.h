#pragma once

#include <vector>

#include "game/battle/kinds/EffectBattle.h"
#include "game/battle/kinds/EffectTarget.h"

// What the target kinds' rules share.
namespace vestrel::targets {

using Side = EffectBattle::Side;
using Candidates = std::vector<EffectTarget>;

// The one target, or none when it is empty.
Candidates Portrait(EffectTarget target);
// The side's hero portrait, or none.
Candidates Portrait(const EffectBattle& battle, Side side);
// Own and enemy creatures taken in turn, own first, for as many rounds as a board has slots.
Candidates Interleaved(const EffectBattle& battle);
// The own living creatures, then the enemy's.
Candidates BothBoards(const EffectBattle& battle);
Candidates Concatenated(Candidates first, const Candidates& second);
// The candidates without the source; without a source nothing is removed.
Candidates WithoutSource(Candidates candidates, const EffectBattle& battle);
// The enemy's living creatures, or its portrait when it has none.
Candidates CreaturesOrPortrait(const EffectBattle& battle);
// A uniformly drawn one of the enemy's creatures; the duel generator keeps both peers alike.
Candidates RandomEnemy(const EffectBattle& battle, bool useSyncedRandomness);

}  // namespace vestrel::targets
