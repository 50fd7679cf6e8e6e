#pragma once

#include <string>

namespace vestrel {

// Where a card stands in the battle, named by side, pile and index, never by a view: what the
// battle's events carry so that a headless battle and a drawn one describe a move alike.
struct BattlePlace {
  enum class Pile { None, Hand, Deck, Graveyard, Creature, Counter, Spell, Hero };

  bool player = true;
  Pile pile = Pile::None;
  // The hand or pile position (bottom first), the creature slot; -1 where the pile has no one
  // place (the counter, the spell slot, the hero, a whole pile).
  int index = -1;

  static BattlePlace Of(bool player, Pile pile, int index = -1) { return BattlePlace{player, pile, index}; }
  static BattlePlace HeroOf(bool player) { return BattlePlace{player, Pile::Hero, -1}; }
  static const char* PileName(Pile pile);

  bool IsNone() const { return pile == Pile::None; }
  // "player creature 1", "enemy hero", "player graveyard"
  std::string Text() const;
  bool operator==(const BattlePlace&) const = default;
};

}  // namespace vestrel
