/*
 * Turns a battle place into short lowercase text made of side, pile and, where there is one,
 * index.
 */
#include "game/combat/BattlePlace.h"

#include <fmt/format.h>

namespace vestrel {

const char* BattlePlace::PileName(Pile pile) {
  switch (pile) {
    case Pile::None:
      return "none";
    case Pile::Hand:
      return "hand";
    case Pile::Deck:
      return "deck";
    case Pile::Graveyard:
      return "graveyard";
    case Pile::Creature:
      return "creature";
    case Pile::Counter:
      return "counter";
    case Pile::Spell:
      return "spell";
    case Pile::Hero:
      return "hero";
  }
  // Reached only by a value outside the enum, since the switch covers the named piles.
  return "none";
}

std::string BattlePlace::Text() const {
  const char* side = player ? "player" : "enemy";
  if (index < 0) return fmt::format("{} {}", side, PileName(pile));
  return fmt::format("{} {} {}", side, PileName(pile), index);
}

}  // namespace vestrel
