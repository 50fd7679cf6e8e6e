/*
 * Builds the lists of targets that target rules choose from, reading creatures, heroes and the
 * acting source from the battle. Each list is returned by value, so filtering or joining one
 * leaves the others as they were. Order is part of the result in the joined lists, and a missing
 * hero gives an empty list rather than a list holding an empty target.
 */
#include <algorithm>

#include "game/battle/kinds/targets/TargetSupport.h"

#include "game/utilities/RandomSource.h"

namespace vestrel::targets {

Candidates Portrait(EffectTarget target) { return target ? Candidates{target} : Candidates{}; }

Candidates Portrait(const EffectBattle& battle, Side side) { return Portrait(battle.hero(side)); }

Candidates Interleaved(const EffectBattle& battle) {
  const Candidates own = battle.livingCreatures(Side::Own);
  const Candidates enemy = battle.livingCreatures(Side::Enemy);
  Candidates all;
  // With own A, B, C and enemy X this gives A, X, B, C: the longer board finishes alone.
  const std::size_t rounds = std::max(own.size(), enemy.size());
  for (std::size_t i = 0; i < rounds; ++i) {
    if (i < own.size()) all.push_back(own[i]);
    if (i < enemy.size()) all.push_back(enemy[i]);
  }
  return all;
}

Candidates BothBoards(const EffectBattle& battle) {
  return Concatenated(battle.livingCreatures(Side::Own), battle.livingCreatures(Side::Enemy));
}

Candidates Concatenated(Candidates first, const Candidates& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

Candidates WithoutSource(Candidates candidates, const EffectBattle& battle) {
  const EffectTarget source = battle.sourceTarget();
  if (!source) return candidates;
  const auto found = std::find(candidates.begin(), candidates.end(), source);
  if (found != candidates.end()) candidates.erase(found);
  return candidates;
}

Candidates CreaturesOrPortrait(const EffectBattle& battle) {
  return battle.holdsCreatures(Side::Enemy) ? battle.livingCreatures(Side::Enemy) : Portrait(battle, Side::Enemy);
}

Candidates RandomEnemy(const EffectBattle& battle, bool useSyncedRandomness) {
  Candidates enemy = battle.livingCreatures(Side::Enemy);
  if (enemy.empty()) return {};
  // The shared source steps in when no synced draw was asked for or the battle has none; an empty
  // board has already returned, using up no draw.
  RandomSource* synced = useSyncedRandomness ? battle.syncedRandom() : nullptr;
  RandomSource& random = synced != nullptr ? *synced : RandomSource::Shared();
  return {enemy[static_cast<std::size_t>(random.Next(static_cast<int>(enemy.size())))]};
}

}  // namespace vestrel::targets
