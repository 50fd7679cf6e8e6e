#pragma once

#include <string>

#include "game/battle/rules/BattleState.h"
#include "game/battle/rules/DamageType.h"
#include "game/battle/rules/ReboundRule.h"

namespace vestrel {

class BattleEventSink;
struct BattleEvent;

// A side's hero as rules on its values in the battle's state: gains up to their caps, costs,
// the two defences (protection rounds, mana defense), the armed rebound, hits, percentage losses
// and defeat. Each change is reported as a battle event while it happens; no component is needed,
// so a bare state runs them as the battle does.
class HeroRules {
public:
  // player: the side the hero stands on, for the events' places; report may be none.
  HeroRules(BattleState::Hero& hero, bool player, BattleEventSink* report = nullptr)
      : _hero(hero), _player(player), _report(report) {}

  // The values a battle starts from (the defences and the rebound stay as they are).
  static void Begin(BattleState::Hero& hero, std::string name, int maxLifePoints, int lifePoints, int energy, int mana);

  // Gains add up to the cap (never past the int range) and report the amount as asked, even 0.
  void GainLife(int amount);
  void GainEnergy(int amount, int cap);
  void GainMana(int amount, int cap);
  // Costs take the amount away (below 0 if asked); a cost of 0 changes and reports nothing.
  void PayEnergy(int amount);
  void PayMana(int amount);

  // Damage absorbed per mana point until the mana is used up or the defense is switched off (0).
  void SetManaDefense(int effectAmount);
  // Up for the rest of this round and amountOfRounds more, unless a hit ends it first.
  void SetProtection(int amountOfRounds);
  // A round passed: the protection ends when no round is left.
  void DecreaseRoundsProtected();

  struct Hit {
    int taken = 0;          // what got through the defences
    bool defeated = false;  // the life points are at 0
  };
  // A hit of amount: a protection stops it whole and ends; a mana defense spends the fewest
  // points that cover it (ending when the mana is gone) and lets the rest through; damage never
  // heals. Falling to 0 from above defeats the hero.
  Hit TakeDamage(int amount, DamageType damageType);
  // percentage of the maximum life, rounded as the game rounds.
  static int PercentageOfMaxLife(const BattleState::Hero& hero, int percentage);
  // Life × 100 ÷ maximum, rounded as the game rounds.
  static int HealthPercentage(const BattleState::Hero& hero);

  // The next combat hit is thrown back with amount added (ReboundRule, the card's rule too); 0 disarms.
  void ArmRebound(int amount) { ReboundRule::Arm(_hero.reboundDamage, amount); }
  // A combat hit arrives: the armed amount (disarmed now), or 0 when none is armed and the hit lands.
  int ThrowBackArmedHit() { return ReboundRule::Trigger(_hero.reboundDamage); }

private:
  void Raise(const BattleEvent& event) const;
  void EndProtection();
  int AbsorbWithMana(int damage);

  BattleState::Hero& _hero;
  bool _player;
  BattleEventSink* _report;
};

}  // namespace vestrel
