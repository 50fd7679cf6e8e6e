/*
 * Builds the records of what happens in a battle and turns them into single lines of text. Each
 * factory starts from On, which sets kind, place and card, and then fills just the fields its kind
 * uses; the others keep their defaults. Text switches on the same kind to choose which fields to
 * print, so a new kind needs a factory, a name in KindName and a case in Text that agree.
 */
#include "game/combat/BattleEvent.h"

#include <utility>

#include <fmt/format.h>

namespace vestrel {

namespace {

// Hero events pass an empty card, which Text relies on to name the hero by its place alone.
BattleEvent On(BattleEvent::Kind kind, BattlePlace place, std::string card) {
  BattleEvent event;
  event.kind = kind;
  event.place = place;
  event.card = std::move(card);
  return event;
}

const char* SideName(bool player) { return player ? "player" : "enemy"; }

}  // namespace

BattleEvent BattleEvent::Moved(BattlePlace from, BattlePlace to, std::string card) {
  // The starting place goes into the common place field; only a move fills to.
  BattleEvent event = On(Kind::CardMoved, from, std::move(card));
  event.to = to;
  return event;
}

BattleEvent BattleEvent::Damaged(BattlePlace target, std::string card, int amount, DamageType damageType, Hit hit) {
  BattleEvent event = On(Kind::CardDamaged, target, std::move(card));
  event.amount = amount;
  event.damageType = damageType;
  event.hit = hit;
  return event;
}

BattleEvent BattleEvent::Healed(BattlePlace target, std::string card, int amount) {
  BattleEvent event = On(Kind::CardHealed, target, std::move(card));
  event.amount = amount;
  return event;
}

BattleEvent BattleEvent::Died(BattlePlace place, std::string card) { return On(Kind::CardDied, place, std::move(card)); }

BattleEvent BattleEvent::Set(BattlePlace place, std::string card, State state) {
  BattleEvent event = On(Kind::StateSet, place, std::move(card));
  event.state = state;
  return event;
}

BattleEvent BattleEvent::Ended(BattlePlace place, std::string card, State state) {
  BattleEvent event = On(Kind::StateEnded, place, std::move(card));
  event.state = state;
  return event;
}

BattleEvent BattleEvent::TurnBegan(bool player, int turn) {
  BattleEvent event = On(Kind::TurnBegan, BattlePlace::HeroOf(player), {});
  // For this kind, amount carries the turn number.
  event.amount = turn;
  return event;
}

BattleEvent BattleEvent::HeroChanged(bool player, HeroValue value, int amount, int now) {
  BattleEvent event = On(Kind::HeroValueChanged, BattlePlace::HeroOf(player), {});
  event.value = value;
  // The change and the resulting value are kept apart, so a reader of the event need not add up
  // earlier ones.
  event.amount = amount;
  event.now = now;
  return event;
}

BattleEvent BattleEvent::Defeated(bool player) { return On(Kind::HeroDefeated, BattlePlace::HeroOf(player), {}); }

// This switch and the three name switches below have no default; a value outside the listed ones
// falls through to "?".
const char* BattleEvent::KindName(Kind kind) {
  switch (kind) {
    case Kind::CardMoved:
      return "moved";
    case Kind::CardDamaged:
      return "damaged";
    case Kind::CardHealed:
      return "healed";
    case Kind::CardDied:
      return "died";
    case Kind::StateSet:
      return "set";
    case Kind::StateEnded:
      return "ended";
    case Kind::TurnBegan:
      return "turn";
    case Kind::HeroValueChanged:
      return "hero";
    case Kind::HeroDefeated:
      return "defeated";
  }
  return "?";
}

const char* BattleEvent::HitName(Hit hit) {
  switch (hit) {
    case Hit::Dealt:
      return "dealt";
    case Hit::Blocked:
      return "blocked";
    case Hit::Absorbed:
      return "absorbed";
    case Hit::Missed:
      return "missed";
  }
  return "?";
}

const char* BattleEvent::StateName(State state) {
  switch (state) {
    case State::Frozen:
      return "frozen";
    case State::Guard:
      return "guard";
    case State::SpellBarrier:
      return "spell-barrier";
    case State::Enraged:
      return "enraged";
    case State::Silenced:
      return "silenced";
    case State::SkillIgnored:
      return "skill-ignored";
    case State::Protection:
      return "protection";
    case State::ManaShield:
      return "mana-shield";
  }
  return "?";
}

const char* BattleEvent::DamageTypeName(DamageType damageType) {
  switch (damageType) {
    case DamageType::SpellDamage:
      return "spell";
    case DamageType::TrueDamage:
      return "true";
    case DamageType::CombatDamage:
      return "combat";
  }
  return "?";
}

std::string BattleEvent::Text() const {
  const char* name = KindName(kind);
  // A hero is named by its place alone.
  const std::string who = card.empty() ? place.Text() : fmt::format("{} {}", place.Text(), card);
  switch (kind) {
    case Kind::CardMoved:
      // Uses place and card separately instead of who, because the destination stands between
      // them.
      return fmt::format("{} {} -> {} {}", name, place.Text(), to.Text(), card);
    case Kind::CardDamaged:
      // A hit of 3 combat damage that was dealt ends in "3 combat dealt", after the place and
      // card.
      return fmt::format("{} {} {} {} {}", name, who, amount, DamageTypeName(damageType), HitName(hit));
    case Kind::CardHealed:
      return fmt::format("{} {} {}", name, who, amount);
    case Kind::CardDied:
    case Kind::HeroDefeated:
      return fmt::format("{} {}", name, who);
    case Kind::StateSet:
    case Kind::StateEnded:
      return fmt::format("{} {} {}", name, who, StateName(state));
    case Kind::TurnBegan:
      // Turn and hero value lines name the side instead of the place: TurnBegan(false, 4) gives
      // "turn enemy 4".
      return fmt::format("{} {} {}", name, SideName(place.player), amount);
    case Kind::HeroValueChanged:
      // HeroChanged(true, HeroValue::Energy, -2, 5) gives "hero player energy -2 5", the change
      // first and then the new value. Any value other than Energy is written as mana.
      return fmt::format("{} {} {} {} {}", name, SideName(place.player), value == HeroValue::Energy ? "energy" : "mana",
                         amount, now);
  }
  // Reached only for a kind outside the cases above, where name is already "?".
  return name;
}

}  // namespace vestrel
