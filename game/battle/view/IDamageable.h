#pragma once

#include <functional>

#include "engine/events/Callback.h"
#include "game/battle/rules/DamageType.h"
#include "game/battle/rules/ReboundRule.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace vestrel {

class CardController;
class ImpactParticle;
class VestrelCard;

// Whatever a combat effect can hit: a creature on the board or a hero portrait. The rules act on
// the battle state at once; a view that animates a hit observes the implementation's events.
class IDamageable {
public:
  using CombatEffectFinished = std::function<void()>;
  // (attacker, the attacker's side, the effect's finishing callback, whether damage was dealt)
  using AttackFinished = std::function<void(VestrelCard&, CardController*, CombatEffectFinished, bool)>;
  // (the hit one, the attacker, the armed amount, called when the rebound has landed)
  using ReboundHandler = std::function<void(IDamageable&, VestrelCard&, int, std::function<void()>)>;

  IDamageable() = default;
  // The armed rebound may live elsewhere (KeepReboundIn): never shared by a copy.
  IDamageable(const IDamageable&) = delete;
  IDamageable& operator=(const IDamageable&) = delete;
  virtual ~IDamageable() = default;

  virtual engine::GameObject* viewObject() const = 0;
  virtual int currentHealth() const = 0;
  virtual int maxHealth() const = 0;
  // currentHealth × 100 ÷ maxHealth in single precision, halves to even.
  virtual int healthPercentage() const = 0;
  virtual void RestoreHealth(int amount, bool showVFX) = 0;
  // Arms a rebound: the next combat hit is thrown back at its attacker with amount added.
  void SetReboundDamage(int amount) { ReboundRule::Arm(*_rebound, amount); }
  int reboundDamage() const { return *_rebound; }
  // True when this damage killed it.
  virtual bool TakeFixedDamage(int amount, DamageType damageType) = 0;
  // impactParticle: the attack's effect part at this target (may be none); a thrown-back hit takes
  // it away at once.
  virtual void TakeCombatDamage(VestrelCard& attacker, CardController* cardController, ImpactParticle* impactParticle,
                                CombatEffectFinished combatEffectFinished, AttackFinished attackFinished) = 0;
  void TakeCombatDamage(VestrelCard& attacker, CardController* cardController, CombatEffectFinished combatEffectFinished,
                        AttackFinished attackFinished) {
    TakeCombatDamage(attacker, cardController, nullptr, std::move(combatEffectFinished), std::move(attackFinished));
  }
  // A percentage of the maximum health as true damage.
  virtual void LoseHealthPercentage(int percentage, CombatEffectFinished combatEffectFinished) = 0;
  virtual bool IsDeadOrNull() const = 0;
  // While the view moves in an animation; effects that follow the view wait for it.
  virtual bool IsAnimating() const = 0;

  // The owning side's rebound routine (its animation, then the hit on the attacker). Without one
  // the rebound lands at once.
  engine::Callback<IDamageable&, VestrelCard&, int, std::function<void()>> ReboundActivated;

protected:
  // The one rebound rule (ReboundRule), for a creature and a portrait alike: with a rebound armed,
  // the combat hit lands nowhere here (the attack's effect part goes at once) and is thrown back;
  // the attacker takes the armed amount plus its own attack power as combat damage when the
  // rebound lands (ReboundHit), then finished runs. False, and nothing done, without an armed rebound.
  bool ThrowBackArmedHit(VestrelCard& attacker, ImpactParticle* impactParticle, std::function<void()> finished);
  // The armed rebound where it is kept now, for the rules that arm and throw it back.
  int& armedRebound() { return *_rebound; }
  // From now on the armed rebound is the value at place (a board slot's in the battle's state),
  // which takes the one armed so far.
  void KeepReboundIn(int& place) {
    place = *_rebound;
    _rebound = &place;
  }

private:
  int _reboundDamage = 0;
  int* _rebound = &_reboundDamage;
};

}  // namespace vestrel
