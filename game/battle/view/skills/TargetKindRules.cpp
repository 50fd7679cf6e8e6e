/*
 * Registers, for each target kind, a set of functions that the skill code asks about the current
 * board. The candidate lists are built from small helpers that read the living creatures of a
 * side's boards and combine, filter or draw from them. Listing wraps the kinds whose choice flag
 * is fixed and which need no random draw; the others write their function out. The usefulness and
 * frame-centre functions are optional and are set only on some kinds. The helpers accept a missing
 * side or board and answer with an empty list, false or the zero position.
 */
#include "game/battle/view/skills/TargetKindRules.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/Field.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/battle/view/VestrelCard.h"
#include "game/battle/kinds/targets/TargetDefinitionKinds.h"
#include "game/utilities/RandomSource.h"

namespace vestrel {

namespace {

using Candidates = std::vector<IDamageable*>;
using Rules = TargetDefinition::Rules;

Field* Own(CardController* side) { return side ? side->allyField() : nullptr; }
Field* Enemy(CardController* side) { return side ? side->enemyField() : nullptr; }

// The list is built anew on each call, so callers may reorder or erase from it without touching
// the board.
Candidates Living(const Field* field) { return field ? field->GetAllLivingCreatures() : Candidates{}; }
Candidates NotEnraged(const Field* field) { return field ? field->GetAllLivingCreaturesNotEnraged() : Candidates{}; }
bool Holds(const Field* field) { return field != nullptr && field->HasCreatures(); }

Candidates Portrait(HeroAvatar* avatar) { return avatar ? Candidates{avatar} : Candidates{}; }
Candidates EnemyPortrait(CardController* side) { return Portrait(side ? side->enemyHeroAvatar() : nullptr); }

// Own and enemy creatures taken in turn, own first, for as many rounds as a board has slots.
Candidates Interleaved(CardController* side) {
  const Candidates own = Living(Own(side));
  const Candidates enemy = Living(Enemy(side));
  Candidates all;
  // The larger living count sets the rounds, and the shorter side just runs out: own A, B, C and
  // enemy X give A, X, B, C.
  const std::size_t rounds = std::max(own.size(), enemy.size());
  for (std::size_t i = 0; i < rounds; ++i) {
    if (i < own.size()) all.push_back(own[i]);
    if (i < enemy.size()) all.push_back(enemy[i]);
  }
  return all;
}

// The first list is taken by value and extended in place, so its order is kept and the second
// follows it.
Candidates Concatenated(Candidates first, const Candidates& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// Without a source nothing is removed.
Candidates WithoutSource(Candidates candidates, VestrelCard* source) {
  if (source == nullptr) return candidates;
  // Compared as the base pointer, which is what the list holds. Only the first match is erased,
  // which is enough because a creature is listed once.
  const auto found = std::find(candidates.begin(), candidates.end(), static_cast<IDamageable*>(source));
  if (found != candidates.end()) candidates.erase(found);
  return candidates;
}

// A uniformly drawn one of the enemy's creatures; the duel generator keeps both peers alike.
Candidates RandomEnemy(CardController* side, bool useSyncedRandomness) {
  Candidates enemy = Living(Enemy(side));
  // Checked before drawing: there is no index to draw for an empty board, and the generator does
  // not advance.
  if (enemy.empty()) return {};
  // An unsynced request uses the shared generator and leaves the duel's sequence where it was.
  RandomSource& random = useSyncedRandomness && side ? side->syncedRnd() : RandomSource::Shared();
  // The draw is used directly as an index: three creatures mean Next(3), with 0, 1 and 2 as the
  // valid results.
  return {enemy[static_cast<std::size_t>(random.Next(static_cast<int>(enemy.size())))]};
}

engine::Vector3 CentreOf(const Field* field) { return field ? field->GetCreatureCenterPosition() : engine::Vector3::Zero(); }
engine::Vector3 OwnCentre(CardController* side) { return CentreOf(Own(side)); }
engine::Vector3 EnemyCentre(CardController* side) { return CentreOf(Enemy(side)); }
// Halfway between the two boards: the frame spans both.
engine::Vector3 BothBoardsCentre(CardController* side) {
  const Field* own = Own(side);
  const Field* enemy = Enemy(side);
  // Both boards are needed for a midpoint; with one missing the result is zero, not the centre of
  // the other.
  if (own == nullptr || enemy == nullptr) return engine::Vector3::Zero();
  const engine::Vector3 a = own->gameObject().transform().position();
  const engine::Vector3 b = enemy->gameObject().transform().position();
  // Taken from the boards' own positions, not from where their creatures stand: heights of -2 and
  // 4 give 1.
  return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f};
}

bool EnemyHolds(CardController* side) { return Holds(Enemy(side)); }
bool OwnHolds(CardController* side) { return Holds(Own(side)); }

// Candidates that need no randomness, with a fixed choice flag.
template <typename List>
Rules Listing(bool choice, List list) {
  Rules rules;
  // The unnamed flag is the request for synced randomness, which a fixed list has no use for. The
  // callable is copied in because the rules outlive Install.
  rules.getPossibleTargets = [choice, list](CardController* side, VestrelCard* source, bool, bool& targetChoicePossible) {
    targetChoicePossible = choice;
    return list(side, source);
  };
  return rules;
}

// Files the rules under the kind's KIND key, so installing a kind twice leaves the later rules in
// place.
template <typename Kind>
void Set(Rules rules) {
  TargetDefinition::SetRules(Kind::KIND, std::move(rules));
}

}  // namespace

void TargetKindRules::Install() {
  Rules allAllies = Listing(false, [](CardController* side, VestrelCard*) { return Living(Own(side)); });
  // These functions are handed over as they are, so they are asked again at each use and follow
  // the board as it changes.
  allAllies.isUsefulAsTarget = OwnHolds;
  allAllies.getTargetsCenterPosition = OwnCentre;
  Set<AllAllyCreatures>(std::move(allAllies));

  Rules all = Listing(false, [](CardController* side, VestrelCard*) { return Interleaved(side); });
  // Own creatures are hit as well, but the kind counts as useful only while the enemy has
  // creatures.
  all.isUsefulAsTarget = EnemyHolds;
  Set<AllCreatures>(std::move(all));

  Rules allEnemies = Listing(false, [](CardController* side, VestrelCard*) { return Living(Enemy(side)); });
  allEnemies.isUsefulAsTarget = EnemyHolds;
  allEnemies.getTargetsCenterPosition = EnemyCentre;
  Set<AllEnemyCreatures>(std::move(allEnemies));

  Rules allEnemiesOrAvatar = Listing(false, [](CardController* side, VestrelCard*) {
    // The portrait stands in only when the enemy board holds no creatures; the two are never
    // listed together.
    return EnemyHolds(side) ? Living(Enemy(side)) : EnemyPortrait(side);
  });
  // The centre stays that of the enemy's board even when the portrait is the target.
  allEnemiesOrAvatar.getTargetsCenterPosition = EnemyCentre;
  Set<AllEnemyCreaturesOrAvatar>(std::move(allEnemiesOrAvatar));

  Rules allOthers = Listing(false, [](CardController* side, VestrelCard* source) {
    // The source is removed after interleaving, so the rest keep their order: own A, B and enemy X
    // with source A give X, B.
    return WithoutSource(Interleaved(side), source);
  });
  allOthers.isUsefulAsTarget = EnemyHolds;
  Set<AllOtherCreatures>(std::move(allOthers));

  Set<AllyAvatar>(Listing(false, [](CardController* side, VestrelCard*) {
    return Portrait(side ? side->allyHeroAvatar() : nullptr);
  }));

  Set<AllyCounter>(Listing(false, [](CardController* side, VestrelCard*) {
    VestrelCard* counter = side ? side->counterVestrelCard() : nullptr;
    // A counter view without a record is treated as no counter, which leaves the list empty.
    return counter != nullptr && counter->cardBattleData() != nullptr ? Candidates{counter} : Candidates{};
  }));

  // The choice flag is true even for a single creature, unlike the not-enraged kind below.
  Rules ally = Listing(true, [](CardController* side, VestrelCard*) { return Living(Own(side)); });
  ally.getTargetsCenterPosition = OwnCentre;
  Set<AllyCreature>(std::move(ally));

  Rules allyNotEnraged;
  // Written out instead of using Listing because the choice flag depends on how many candidates
  // were found.
  allyNotEnraged.getPossibleTargets = [](CardController* side, VestrelCard*, bool, bool& targetChoicePossible) {
    Candidates candidates = NotEnraged(Own(side));
    // One candidate is the target without asking.
    targetChoicePossible = candidates.size() >= 2;
    return candidates;
  };
  allyNotEnraged.getTargetsCenterPosition = OwnCentre;
  Set<AllyCreatureNotEnraged>(std::move(allyNotEnraged));

  Rules any = Listing(true, [](CardController* side, VestrelCard*) {
    // Own creatures come first as a block, not in turn: own A, B and enemy X give A, B, X.
    return Concatenated(Living(Own(side)), Living(Enemy(side)));
  });
  any.getTargetsCenterPosition = BothBoardsCentre;
  Set<AnyCreature>(std::move(any));

  Rules anyExceptSelf = Listing(true, [](CardController* side, VestrelCard* source) {
    // For a skill without a source nothing is removed, so the list equals that of AnyCreature.
    return WithoutSource(Concatenated(Living(Own(side)), Living(Enemy(side))), source);
  });
  anyExceptSelf.getTargetsCenterPosition = BothBoardsCentre;
  Set<AnyCreatureExceptSelf>(std::move(anyExceptSelf));

  Rules anyNotEnraged = Listing(true, [](CardController* side, VestrelCard*) {
    return Concatenated(NotEnraged(Own(side)), NotEnraged(Enemy(side)));
  });
  anyNotEnraged.getTargetsCenterPosition = BothBoardsCentre;
  Set<AnyCreatureNotEnraged>(std::move(anyNotEnraged));

  Set<EnemyAvatar>(Listing(false, [](CardController* side, VestrelCard*) { return EnemyPortrait(side); }));

  Rules enemy = Listing(true, [](CardController* side, VestrelCard*) { return Living(Enemy(side)); });
  enemy.getTargetsCenterPosition = EnemyCentre;
  Set<EnemyCreature>(std::move(enemy));

  // The candidates are the same single creatures as for EnemyCreature; the list itself says
  // nothing about columns.
  Rules enemyColumn = Listing(true, [](CardController* side, VestrelCard*) { return Living(Enemy(side)); });
  enemyColumn.getTargetsCenterPosition = EnemyCentre;
  Set<EnemyCreatureColumn>(std::move(enemyColumn));

  Rules enemyOrAvatar = Listing(true, [](CardController* side, VestrelCard*) {
    // The same fallback as AllEnemyCreaturesOrAvatar, but here one target is to be chosen.
    return EnemyHolds(side) ? Living(Enemy(side)) : EnemyPortrait(side);
  });
  enemyOrAvatar.getTargetsCenterPosition = EnemyCentre;
  Set<EnemyCreatureOrAvatar>(std::move(enemyOrAvatar));

  Rules randomEnemy;
  // Listing would drop the synced flag, which has to reach the draw. The draw settles the target,
  // so there is no choice left.
  randomEnemy.getPossibleTargets = [](CardController* side, VestrelCard*, bool useSyncedRandomness, bool& choice) {
    choice = false;
    return RandomEnemy(side, useSyncedRandomness);
  };
  Set<RandomEnemyCreature>(std::move(randomEnemy));

  Rules randomEnemyOrAvatar;
  randomEnemyOrAvatar.getPossibleTargets = [](CardController* side, VestrelCard*, bool useSyncedRandomness,
                                              bool& choice) {
    choice = false;
    // The portrait path draws no random number, so the generator does not advance for it.
    return EnemyHolds(side) ? RandomEnemy(side, useSyncedRandomness) : EnemyPortrait(side);
  };
  Set<RandomEnemyCreatureOrAvatar>(std::move(randomEnemyOrAvatar));

  // Without a source (a hero skill) there is nothing to act on: an empty list, so the skill is
  // unavailable rather than acting on nothing.
  Set<Self>(Listing(false, [](CardController*, VestrelCard* source) {
    return source ? Candidates{source} : Candidates{};
  }));
  // NoTarget and the two kinds a reacting counter fills answer by themselves.
}

}  // namespace vestrel
