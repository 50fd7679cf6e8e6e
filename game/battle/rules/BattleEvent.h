#pragma once

#include <string>

#include "game/battle/rules/BattlePlace.h"
#include "game/battle/rules/DamageType.h"

namespace vestrel {

// One thing the battle's rules did, as plain values: which card (by place and by its record's
// name), what happened to it and by how much. Raised by the rule where it happens, through the
// battle's BattleEvents; views animate from these, logs and tests read them.
struct BattleEvent {
  enum class Kind {
    CardMoved,         // place -> to (a play, a draw, a graveyard move, a revive or summon, the reshuffle)
    CardDamaged,       // place took amount (what got through) of damageType; hit says how it landed
    CardHealed,        // place got amount back (as asked; the record caps it)
    CardDied,          // the creature at place fell to 0 from above
    StateSet,          // state began on place (a card, or a hero for its protection and mana shield)
    StateEnded,        // state is over on place
    TurnBegan,         // player's side began turn number amount (both sides counted)
    HeroValueChanged,  // the hero of player's side: value changed by amount (as asked) to now
    HeroDefeated,      // the hero's life reached 0 from above
  };
  // How a hit landed: all of it, stopped by a defence (amount 0), partly absorbed by the mana
  // shield (amount is what got through), or missed (amount 0).
  enum class Hit { Dealt, Blocked, Absorbed, Missed };
  enum class State { Frozen, Guard, SpellBarrier, Enraged, Silenced, SkillIgnored, Protection, ManaShield };
  enum class HeroValue { Energy, Mana };

  Kind kind = Kind::CardMoved;
  BattlePlace place;
  BattlePlace to;
  // The card's record by its definition's name; empty for a hero.
  std::string card;
  int amount = 0;
  DamageType damageType = DamageType::TrueDamage;
  Hit hit = Hit::Dealt;
  State state = State::Frozen;
  HeroValue value = HeroValue::Energy;
  // The value after the change: a hero's energy or mana (in the line), a hero's life after a hit
  // or a heal (not in the line, so the lines and their hashes stay as they were).
  int now = 0;

  static BattleEvent Moved(BattlePlace from, BattlePlace to, std::string card);
  static BattleEvent Damaged(BattlePlace target, std::string card, int amount, DamageType damageType, Hit hit);
  static BattleEvent Healed(BattlePlace target, std::string card, int amount);
  static BattleEvent Died(BattlePlace place, std::string card);
  static BattleEvent Set(BattlePlace place, std::string card, State state);
  static BattleEvent Ended(BattlePlace place, std::string card, State state);
  static BattleEvent TurnBegan(bool player, int turn);
  static BattleEvent HeroChanged(bool player, HeroValue value, int amount, int now);
  static BattleEvent Defeated(bool player);

  static const char* KindName(Kind kind);
  static const char* HitName(Hit hit);
  static const char* StateName(State state);
  static const char* DamageTypeName(DamageType damageType);

  // One line of integers and names only, the same in every build: "damaged player creature 1
  // JaguarWarrior 4 combat dealt", "turn player 3", "moved player hand 2 -> player creature 0 X".
  std::string Text() const;
  bool operator==(const BattleEvent&) const = default;
};

}  // namespace vestrel
