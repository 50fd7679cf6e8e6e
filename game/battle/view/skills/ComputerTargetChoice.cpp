/*
 * Turns the candidate views into a parallel list of places, lets the rule layer choose an index
 * into it, and returns the view at that index.
 */
#include "game/battle/view/skills/ComputerTargetChoice.h"

#include <optional>

#include "game/battle/rules/BattlePlace.h"
#include "game/battle/rules/ComputerTargetPick.h"
#include "game/battle/view/BattleEvents.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/battle/view/VestrelCard.h"

namespace vestrel {

namespace {

// Where a candidate stands in the battle's state; nowhere for a view the state does not hold.
BattlePlace PlaceOf(const IDamageable* candidate, const CardController* side) {
  // A card is placed without help from the side; a hero is recognised only by comparison with the
  // side's two avatars, so without a side it has no place.
  if (const auto* card = dynamic_cast<const VestrelCard*>(candidate)) return BattleEvents::PlaceOf(*card);
  if (side != nullptr && candidate != nullptr) {
    if (candidate == side->allyHeroAvatar()) return BattlePlace::HeroOf(side->isPlayer());
    if (candidate == side->enemyHeroAvatar()) return BattlePlace::HeroOf(!side->isPlayer());
  }
  return {};
}

}  // namespace

IDamageable* ComputerTargetChoice::Pick(AiTargetChoice choice, const std::vector<IDamageable*>& candidates,
                                        VestrelCard* attacker, const CardController* side, RandomSource& random) {
  if (candidates.empty()) return nullptr;
  std::vector<BattlePlace> places;
  places.reserve(candidates.size());
  // Each candidate gets an entry, even an empty place, so that one index means the same view in
  // both lists. Skipping one would make the pick return the wrong target.
  for (const IDamageable* candidate : candidates) places.push_back(PlaceOf(candidate, side));
  const BattleState* state = side != nullptr ? &side->state() : nullptr;
  // Hero skills have no attacker, so the rule must accept a null record here.
  const CardBattleData* attackerRecord = attacker != nullptr ? attacker->cardBattleData() : nullptr;
  const std::optional<std::size_t> pick = ComputerTargetPick::Pick(choice, places, attackerRecord, state, random);
  return pick ? candidates[*pick] : nullptr;
}

}  // namespace vestrel
