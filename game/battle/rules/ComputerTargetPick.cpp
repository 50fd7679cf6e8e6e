/*
 * Chooses one of several places by narrowing a list of indices and then taking the lowest key, a
 * random entry or the first one. Pick numbers the places from 0, may first remove creatures the
 * attacker deals no damage to, and then runs the filter that belongs to the choice. Filters and
 * keys look at the battle through Reading, which turns an index into a hero or a card record and
 * copes with a null state. Survivors keep their list order, which settles ties and the fallback.
 */
#include "game/battle/rules/ComputerTargetPick.h"

#include <algorithm>
#include <functional>

#include "game/battle/rules/HeroRules.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/PassiveSkillSO.h"
#include "game/utilities/RandomSource.h"

namespace vestrel {

namespace {

// Indices into the candidates, in list order.
using Candidates = std::vector<std::size_t>;

// Refers to the caller's list and state without owning them, so it must not outlive the Pick call
// that builds it. The indices passed in are not range-checked.
struct Reading {
  const std::vector<BattlePlace>& places;
  const BattleState* state;

  const CardBattleData* Record(std::size_t at) const {
    return state ? ComputerTargetPick::RecordAt(*state, places[at]) : nullptr;
  }
  const BattleState::Hero* Hero(std::size_t at) const {
    const BattlePlace& place = places[at];
    if (state == nullptr || place.pile != BattlePlace::Pile::Hero) return nullptr;
    return place.player ? &state->player.hero : &state->enemy.hero;
  }
  // The hero is tried first because RecordAt gives null for one. A place with neither hero nor
  // record reads as 0, so Lowest prefers it to a candidate with health left.
  int Health(std::size_t at) const {
    if (const BattleState::Hero* hero = Hero(at)) return hero->currentLifePoints;
    const CardBattleData* record = Record(at);
    return record ? record->currentHealth() : 0;
  }
  int HealthPercentage(std::size_t at) const {
    if (const BattleState::Hero* hero = Hero(at)) return HeroRules::HealthPercentage(*hero);
    const CardBattleData* record = Record(at);
    return record ? record->healthPercentage() : 0;
  }
  // A card of the local player's side (the player's portrait is no card).
  bool OfLocalPlayer(std::size_t at) const {
    const BattlePlace& place = places[at];
    return place.player && place.pile != BattlePlace::Pile::Hero && place.pile != BattlePlace::Pile::None;
  }
};

// Collects the drops first, then removes them one by one while more than one candidate is left.
void Drop(Candidates& candidates, const std::function<bool(std::size_t)>& drops) {
  Candidates dropped;
  for (const std::size_t candidate : candidates) {
    if (drops(candidate)) dropped.push_back(candidate);
  }
  // Erasing in a second pass keeps the loop above valid. If every candidate matches, the last in
  // list order survives: with 0, 1 and 2 all marked, 0 and 1 go and 2 stays.
  for (const std::size_t candidate : dropped) {
    if (candidates.size() <= 1) break;
    // Indices are unique and each is marked once at most, so find cannot return end() here.
    candidates.erase(std::find(candidates.begin(), candidates.end(), candidate));
  }
}

template <typename Key>
std::size_t Lowest(const Candidates& candidates, Key key) {
  // front() needs a non-empty list; Pick's early return and the limit in Drop see to that.
  std::size_t best = candidates.front();
  for (const std::size_t candidate : candidates) {
    // Strictly lower only: the earliest wins a tie.
    if (key(candidate) < key(best)) best = candidate;
  }
  return best;
}

std::size_t AnyOf(const Candidates& candidates, RandomSource& random) {
  // Next has to give a value from 0 to size - 1. The result is the entry, not its position: with
  // survivors 1 and 4, a roll of 1 returns 4.
  return candidates[static_cast<std::size_t>(random.Next(static_cast<int>(candidates.size())))];
}

// Drops creatures the attacker cannot hurt (a damage factor of 0).
void FilterOnAgileAndFlying(Candidates& candidates, const Reading& read, const CardBattleData& attacker) {
  Drop(candidates, [&read, &attacker](std::size_t candidate) {
    const CardBattleData* record = read.Record(candidate);
    const PassiveSkillSO* passive = record ? record->GetPassiveSkill() : nullptr;
    // The candidate's own passive is asked about the attacker. A hero, an empty place or a card
    // without a passive stays in.
    return passive != nullptr && passive->GetDamageDealtModifier(attacker) == 0;
  });
}

// Drops creatures that have a creature across on the other board.
void FilterOnColumnTarget(Candidates& candidates, const Reading& read) {
  if (read.state == nullptr) return;
  Drop(candidates, [&read](std::size_t candidate) {
    const BattlePlace& place = read.places[candidate];
    // Only creature slots have a column, so candidates elsewhere are kept.
    if (place.pile != BattlePlace::Pile::Creature || place.index < 0) return false;
    const BattleState::Side& across = place.player ? read.state->enemy : read.state->player;
    // The same index on the other side is the same column; a board too short for the index counts
    // as having nobody across.
    return place.index < static_cast<int>(across.creatures.size()) &&
           static_cast<bool>(across.creatures[static_cast<std::size_t>(place.index)].card);
  });
}

// Keeps only the local player's creatures whose trait is worth silencing.
void FilterOnSilenceTargets(Candidates& candidates, const Reading& read) {
  Drop(candidates, [&read](std::size_t candidate) {
    const CardBattleData* record = read.Record(candidate);
    const PassiveSkillSO* passive = record ? record->GetPassiveSkill() : nullptr;
    // Negated, because Drop removes what does not qualify. If no candidate qualifies, one is still
    // left and gets picked although it is not worth silencing.
    return !(read.OfLocalPlayer(candidate) && passive != nullptr && passive->isUsefulToSilence());
  });
}

// Drops enraged creatures and the local player's.
void FilterOnNotEnragedTargets(Candidates& candidates, const Reading& read) {
  Drop(candidates, [&read](std::size_t candidate) {
    const CardBattleData* record = read.Record(candidate);
    // A hero of either side has no record and is not counted as a local card, so it passes this
    // filter.
    return (record != nullptr && record->enraged()) || read.OfLocalPlayer(candidate);
  });
}

const CardRecord* At(const std::vector<CardRecord>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace

const CardBattleData* ComputerTargetPick::RecordAt(const BattleState& state, const BattlePlace& place) {
  const BattleState::Side& side = place.player ? state.player : state.enemy;
  const CardRecord* record = nullptr;
  switch (place.pile) {
    case BattlePlace::Pile::Creature:
      if (place.index >= 0 && place.index < static_cast<int>(side.creatures.size())) {
        record = &side.creatures[static_cast<std::size_t>(place.index)].card;
      }
      break;
    case BattlePlace::Pile::Counter: record = &side.counter.card; break;
    case BattlePlace::Pile::Spell: record = &side.spell.card; break;
    case BattlePlace::Pile::Hand: record = At(side.hand, place.index); break;
    case BattlePlace::Pile::Deck: record = At(side.deck, place.index); break;
    case BattlePlace::Pile::Graveyard: record = At(side.graveyard, place.index); break;
    case BattlePlace::Pile::Hero:
    case BattlePlace::Pile::None: break;
  }
  // A slot found on the board may hold no card; get() then gives null, the same answer as for an
  // index out of range.
  return record ? record->get() : nullptr;
}

std::optional<std::size_t> ComputerTargetPick::Pick(AiTargetChoice choice, const std::vector<BattlePlace>& places,
                                                    const CardBattleData* attacker, const BattleState* state,
                                                    RandomSource& random) {
  if (places.empty()) return std::nullopt;
  const Reading read{places, state};
  Candidates candidates(places.size());
  for (std::size_t i = 0; i < places.size(); ++i) candidates[i] = i;
  // A lone candidate would be picked anyway, so nothing is filtered for it. RandomAllyNotEnraged,
  // though random too, does go through this filter.
  if (candidates.size() > 1 && attacker != nullptr && choice != AiTargetChoice::Random &&
      choice != AiTargetChoice::RandomSilenceTarget) {
    FilterOnAgileAndFlying(candidates, read, *attacker);
  }
  const auto health = [&read](std::size_t candidate) { return read.Health(candidate); };
  switch (choice) {
    case AiTargetChoice::Random:
      return AnyOf(candidates, random);
    case AiTargetChoice::LowestHealth:
      return Lowest(candidates, health);
    case AiTargetChoice::LowestHealthPercentage:
      return Lowest(candidates, [&read](std::size_t candidate) { return read.HealthPercentage(candidate); });
    case AiTargetChoice::WithoutAllyInColumn:
      FilterOnColumnTarget(candidates, read);
      return Lowest(candidates, health);
    case AiTargetChoice::RandomSilenceTarget:
      FilterOnSilenceTargets(candidates, read);
      return AnyOf(candidates, random);
    case AiTargetChoice::RandomAllyNotEnraged:
      FilterOnNotEnragedTargets(candidates, read);
      return AnyOf(candidates, random);
    case AiTargetChoice::None:
    default:
      // The first survivor need not be index 0: if the attacker cannot hurt the creature at place
      // 0, this returns 1 or later.
      return candidates.front();
  }
}

}  // namespace vestrel
