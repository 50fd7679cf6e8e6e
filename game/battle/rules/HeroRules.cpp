/*
 * Applies gains, costs and hits to one hero held by reference, changing the value first and
 * raising the matching event afterwards. Additions and subtractions of points are done in 64 bits
 * and clamped to the int range. TakeDamage is where the parts meet: protection is tried before
 * mana defense, AbsorbWithMana pays through PayMana, and what remains comes off the life points.
 */
#include "game/battle/rules/HeroRules.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "game/battle/rules/BattleEvent.h"
#include "game/battle/rules/BattleEventSink.h"
#include "game/utilities/Rounding.h"

namespace vestrel {

namespace {

// 1LL widens the sum before it is made, so INT_MAX plus 1 gives INT_MAX instead of overflowing.
int SaturatingAdd(int a, int b) { return static_cast<int>(std::clamp<long long>(1LL * a + b, INT_MIN, INT_MAX)); }

}  // namespace

void HeroRules::Begin(BattleState::Hero& hero, std::string name, int maxLifePoints, int lifePoints, int energy,
                      int mana) {
  hero.hero = std::move(name);
  hero.maxLifePoints = maxLifePoints;
  hero.currentLifePoints = lifePoints;
  hero.energy = energy;
  hero.mana = mana;
}

void HeroRules::Raise(const BattleEvent& event) const {
  if (_report != nullptr) _report->Report(event);
}

void HeroRules::GainLife(int amount) {
  _hero.currentLifePoints = std::min(SaturatingAdd(_hero.currentLifePoints, amount), _hero.maxLifePoints);
  // The life it has now goes along for the portrait's counter (outside the event's line).
  BattleEvent healed = BattleEvent::Healed(BattlePlace::HeroOf(_player), {}, amount);
  healed.now = _hero.currentLifePoints;
  Raise(healed);
}

void HeroRules::GainEnergy(int amount, int cap) {
  // A value already above the cap is brought down to it, even by a gain of 0.
  _hero.energy = std::min(SaturatingAdd(_hero.energy, amount), cap);
  Raise(BattleEvent::HeroChanged(_player, BattleEvent::HeroValue::Energy, amount, _hero.energy));
}

void HeroRules::GainMana(int amount, int cap) {
  _hero.mana = std::min(SaturatingAdd(_hero.mana, amount), cap);
  Raise(BattleEvent::HeroChanged(_player, BattleEvent::HeroValue::Mana, amount, _hero.mana));
}

void HeroRules::PayEnergy(int amount) {
  if (amount == 0) return;
  _hero.energy = SaturatingAdd(_hero.energy, -amount);
  Raise(BattleEvent::HeroChanged(_player, BattleEvent::HeroValue::Energy, -amount, _hero.energy));
}

void HeroRules::PayMana(int amount) {
  if (amount == 0) return;
  _hero.mana = SaturatingAdd(_hero.mana, -amount);
  Raise(BattleEvent::HeroChanged(_player, BattleEvent::HeroValue::Mana, -amount, _hero.mana));
}

void HeroRules::SetManaDefense(int effectAmount) {
  const bool was = _hero.manaDefenseEffectAmount > 0;
  _hero.manaDefenseEffectAmount = effectAmount;
  const bool is = _hero.manaDefenseEffectAmount > 0;
  // Only a switch between off and on raises an event; changing the amount from 2 to 3 is silent.
  if (was == is) return;
  const BattlePlace place = BattlePlace::HeroOf(_player);
  if (is) {
    Raise(BattleEvent::Set(place, {}, BattleEvent::State::ManaShield));
  } else {
    Raise(BattleEvent::Ended(place, {}, BattleEvent::State::ManaShield));
  }
}

void HeroRules::SetProtection(int amountOfRounds) {
  const bool was = _hero.roundsProtected > 0;
  // The extra 1 stands for the round already running: an amount of 2 stores 3, and the third
  // DecreaseRoundsProtected call ends the protection.
  _hero.roundsProtected = SaturatingAdd(amountOfRounds, 1);
  // Renewing a running protection overwrites its count, even with a smaller one, and raises no
  // second Set.
  if (!was && _hero.roundsProtected > 0) {
    Raise(BattleEvent::Set(BattlePlace::HeroOf(_player), {}, BattleEvent::State::Protection));
  }
}

void HeroRules::EndProtection() {
  _hero.roundsProtected = 0;
  Raise(BattleEvent::Ended(BattlePlace::HeroOf(_player), {}, BattleEvent::State::Protection));
}

void HeroRules::DecreaseRoundsProtected() {
  if (_hero.roundsProtected <= 0) return;
  --_hero.roundsProtected;
  if (_hero.roundsProtected <= 0) EndProtection();
}

int HeroRules::AbsorbWithMana(int damage) {
  // Must be above 0 because it divides below; TakeDamage calls this only while the defense is on.
  const int perPoint = _hero.manaDefenseEffectAmount;
  const int available = std::max(_hero.mana, 0);
  // The fewest points whose absorption covers the hit, at most the mana there is.
  int spent = 0;
  if (damage > 0) {
    // Rounds up. A hit of 7 at 3 per point needs (7 + 3 - 1) / 3 = 3 points; with only 2 mana, 2
    // are spent and 7 - 6 = 1 gets through.
    const long long needed = (1LL * damage + perPoint - 1) / perPoint;
    spent = static_cast<int>(std::min<long long>(needed, available));
  }
  const int remaining = static_cast<int>(std::max<long long>(1LL * damage - 1LL * spent * perPoint, 0));
  // The mana is used up: the defense is over before the points go.
  if (spent == available) SetManaDefense(0);
  PayMana(spent);
  return remaining;
}

HeroRules::Hit HeroRules::TakeDamage(int amount, DamageType damageType) {
  BattleEvent::Hit hit = BattleEvent::Hit::Dealt;
  if (_hero.roundsProtected > 0) {
    amount = 0;  // one hit ends the protection, however many rounds were left
    hit = BattleEvent::Hit::Blocked;
    EndProtection();
  } else if (_hero.manaDefenseEffectAmount > 0) {
    const int asked = amount;
    amount = AbsorbWithMana(amount);
    if (amount < asked) hit = BattleEvent::Hit::Absorbed;
  }
  // Damage never heals.
  amount = std::max(amount, 0);
  // Read before the subtraction, so a hit on a hero already at 0 raises Damaged but no second
  // Defeated.
  const bool wasAlive = _hero.currentLifePoints > 0;
  _hero.currentLifePoints = SaturatingAdd(_hero.currentLifePoints, -amount);
  BattleEvent damaged = BattleEvent::Damaged(BattlePlace::HeroOf(_player), {}, amount, damageType, hit);
  // The event shows life floored at 0, while the returned amount keeps the excess: 8 damage on 5
  // life shows 0 and returns 8 taken.
  damaged.now = std::max(_hero.currentLifePoints, 0);
  Raise(damaged);
  if (_hero.currentLifePoints <= 0) {
    _hero.currentLifePoints = 0;
    if (wasAlive) Raise(BattleEvent::Defeated(_player));
  }
  return Hit{amount, _hero.currentLifePoints <= 0};
}

int HeroRules::PercentageOfMaxLife(const BattleState::Hero& hero, int percentage) {
  return Rounding::RoundProduct(static_cast<float>(percentage), static_cast<float>(hero.maxLifePoints), 0.01f);
}

int HeroRules::HealthPercentage(const BattleState::Hero& hero) {
  return Rounding::RoundQuotient(static_cast<float>(hero.currentLifePoints) * 100.0f,
                                 static_cast<float>(hero.maxLifePoints));
}

}  // namespace vestrel
