#pragma once

#include "game/battle/rules/BattleEvent.h"
#include "game/battle/rules/BattlePlace.h"
#include "game/battle/rules/BattleState.h"
#include "game/battle/rules/DamageType.h"

namespace vestrel {

class BattleEventSink;
class CardBattleData;

// A card's rules on its values in the battle's state (a board slot's record and armed rebound):
// hits against the defences of their type, heals, set health, percentage losses, the momentary
// states with the turn's and the sequence's resets, a temporary creature's turns to live, death and
// the armed rebound. Each change is reported as a battle event while it happens, in the order the
// battle shows them; no component is needed, so a bare state runs them as the battle does. An empty
// place (no record) takes nothing and reports nothing.
class CardRules {
public:
  // place names the card in the events; report may be none.
  CardRules(BattleState::Slot& slot, BattlePlace place, BattleEventSink* report = nullptr)
      : CardRules(slot.card.get(), slot.reboundDamage, place, report) {}
  // A record kept outside a slot (a card view bound to no place) with the rebound it keeps.
  CardRules(CardBattleData* record, int& rebound, BattlePlace place, BattleEventSink* report = nullptr)
      : _record(record), _rebound(rebound), _place(place), _report(report) {}

  struct Hit {
    int dealt = 0;  // the amount reported: what got through (0 when stopped or missed)
    BattleEvent::Hit hit = BattleEvent::Hit::Dealt;
    bool wasAlive = false;
    bool killed = false;     // fell to 0 from above: reported as a death
    bool destroyed = false;  // the card leaves the board with its on-death effect
  };
  // Fixed damage: true damage passes every defence; spell damage is stopped by the spell
  // protection (which stays) or else by the defend stance (used up); combat damage by the stance
  // alone. The number is reported also when nothing got through and on a creature already at 0;
  // only a living creature is killed.
  Hit TakeFixedDamage(int amount, DamageType damageType);
  // An attacker's combat hit (no rebound armed: see ThrowBackArmedHit): a miss by the passive
  // modifiers, or one stopped by the stance, deals nothing; otherwise the attack with the slayer's
  // doubling and the defender's modifiers. A hit that dealt damage destroys a creature at 0 (also
  // one already there: a second effect of the same skill on a killed target); death is reported
  // only for a fall from above. The report of the hit comes before the check, so what hears it
  // (the passive skills) acts first.
  Hit TakeCombatDamage(const CardBattleData& attacker);
  // percentage of the maximum health, rounded as the game rounds (true damage, TakeFixedDamage).
  static int PercentageOfMaxHealth(const CardBattleData& record, int percentage);

  // Up to the overheal cap, the amount reported as asked; false (nothing done) on a dead or empty card.
  bool RestoreHealth(int amount);
  // Capped at the maximum health; reports nothing.
  void SetHealth(int amount);

  // The momentary states; each reports the states that began or ended. False when nothing was done:
  // freeze, guard and skill ignored skip a dead card, the others only an empty place, and a
  // spell's silence a card protected from spells.
  bool Freeze();
  bool SetGuard();
  bool IgnoreSkill();
  bool SetEnraged(int amount);
  bool RemoveEnraged();
  bool ProtectFromSpells();
  bool Silence(bool bySpell);

  // The start of the own turn: the stance and the pending skills go, the turns alive count on.
  void ResetStartTurn();
  // The end of the own turn: the skills' uses, the spell protection and the freeze go, a temporary
  // creature counts down. True when its turns to live ran out: it leaves without its on-death effect.
  bool ResetEndTurn();
  // The end of a sequence: the states that last one sequence go.
  void ResetMomentary();

  // The next combat hit is thrown back with amount added; 0 disarms.
  void ArmRebound(int amount);
  int reboundDamage() const { return _rebound; }
  // A combat hit arrives: the armed amount (disarmed now), or 0 when none is armed and the hit lands.
  int ThrowBackArmedHit();

private:
  unsigned StateBits() const;
  // The events of the states that began or ended since before, in the states' order.
  void ReportStates(unsigned before) const;
  void EndGuard();
  void Raise(const BattleEvent& event) const;
  bool IsDeadOrNull() const;

  CardBattleData* _record;
  int& _rebound;
  BattlePlace _place;
  BattleEventSink* _report;
};

}  // namespace vestrel
