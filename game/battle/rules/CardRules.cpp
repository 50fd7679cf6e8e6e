/*
 * Applies hits, heals and state changes to one card's record and reports the outcome as battle
 * events, set health and the rebound aside. A state change takes a snapshot of the states, alters
 * the record, then lets ReportStates raise what differs. A hit passes the defences, lowers the
 * health, reports its number and only then looks for a death. The object owns neither the record
 * nor the rebound, so both must outlive it.
 */
#include "game/battle/rules/CardRules.h"

#include "game/battle/rules/BattleEventSink.h"
#include "game/battle/rules/ReboundRule.h"
#include "game/cards/CardBattleData.h"
#include "game/utilities/Rounding.h"

namespace vestrel {

namespace {

using State = BattleEvent::State;
// The order in which the states that changed together are reported.
constexpr State CARD_STATES[] = {State::Frozen,   State::Guard,   State::SpellBarrier,
                                 State::Enraged, State::Silenced, State::SkillIgnored};

// One bit per state, placed by its enum value, so a whole set of states fits in one unsigned and
// two sets compare in one step.
constexpr unsigned Bit(State state) { return 1U << static_cast<unsigned>(state); }

}  // namespace

void CardRules::Raise(const BattleEvent& event) const {
  if (_report != nullptr) _report->Report(event);
}

bool CardRules::IsDeadOrNull() const { return _record == nullptr || _record->currentHealth() == 0; }

// Must be called before the record is changed as well as after, since the earlier result is the
// only trace of the old states. An empty place counts as having none.
unsigned CardRules::StateBits() const {
  if (_record == nullptr) return 0;
  unsigned bits = 0;
  if (_record->isFrozen()) bits |= Bit(State::Frozen);
  if (_record->defendActive()) bits |= Bit(State::Guard);
  if (_record->protectedFromSpells()) bits |= Bit(State::SpellBarrier);
  if (_record->enraged()) bits |= Bit(State::Enraged);
  if (_record->isSilenced()) bits |= Bit(State::Silenced);
  if (_record->skillIgnored()) bits |= Bit(State::SkillIgnored);
  return bits;
}

void CardRules::ReportStates(unsigned before) const {
  const unsigned after = StateBits();
  if (after == before || _report == nullptr) return;
  const std::string name = _record != nullptr ? _record->objectName() : std::string();
  // Works on the two snapshots, so a listener that changes the card during an event does not alter
  // this round. From frozen and guarded to guarded and enraged, it raises the end of Frozen, then
  // the start of Enraged; Guard stays silent.
  for (const State state : CARD_STATES) {
    const bool was = (before & Bit(state)) != 0;
    const bool is = (after & Bit(state)) != 0;
    if (is && !was) Raise(BattleEvent::Set(_place, name, state));
    if (was && !is) Raise(BattleEvent::Ended(_place, name, state));
  }
}

// Uses the record without a null check; both callers have already returned on an empty place.
void CardRules::EndGuard() {
  const unsigned before = StateBits();
  _record->SetDefendActive(false);
  ReportStates(before);
}

// The dealt amount is what passed the defences, not the health actually lost: 5 true damage on a
// creature with 3 health still reports 5. When the stance is used up, its end is reported before
// the blocked hit.
CardRules::Hit CardRules::TakeFixedDamage(int amount, DamageType damageType) {
  Hit result;
  if (_record == nullptr) return result;
  CardBattleData& record = *_record;
  switch (damageType) {
    case DamageType::TrueDamage:
      break;
    case DamageType::SpellDamage:
      // Tested before the stance, so a card holding both keeps its stance when a spell hits.
      if (record.protectedFromSpells()) {
        amount = 0;  // the stance is kept for a later hit
        result.hit = BattleEvent::Hit::Blocked;
      } else if (record.defendActive()) {
        amount = 0;
        result.hit = BattleEvent::Hit::Blocked;
        EndGuard();
      }
      break;
    case DamageType::CombatDamage:
      if (record.defendActive()) {
        amount = 0;
        result.hit = BattleEvent::Hit::Blocked;
        EndGuard();
      }
      break;
  }
  // Taken before the damage, so a creature already at 0 can be hit again without a second death
  // event.
  result.wasAlive = record.currentHealth() > 0;
  record.TakeDamage(amount);
  result.dealt = amount;
  Raise(BattleEvent::Damaged(_place, record.objectName(), amount, damageType, result.hit));
  result.killed = result.wasAlive && record.currentHealth() == 0;
  result.destroyed = result.killed;
  if (result.killed) Raise(BattleEvent::Died(_place, record.objectName()));
  return result;
}

CardRules::Hit CardRules::TakeCombatDamage(const CardBattleData& attacker) {
  Hit result;
  if (_record == nullptr) return result;
  CardBattleData& record = *_record;
  result.wasAlive = record.currentHealth() > 0;
  bool damageWasDealt = false;
  // The miss is decided before the stance is looked at, so a missed attack does not use the stance
  // up.
  if (record.IsMissed(attacker)) {
    result.hit = BattleEvent::Hit::Missed;
    Raise(BattleEvent::Damaged(_place, record.objectName(), 0, DamageType::CombatDamage, result.hit));
  } else if (record.defendActive()) {
    EndGuard();
    result.hit = BattleEvent::Hit::Blocked;
    Raise(BattleEvent::Damaged(_place, record.objectName(), 0, DamageType::CombatDamage, result.hit));
  } else {
    // The record computes the amount and writes it into dealt; in the two branches above it stays
    // 0.
    record.TakeDamage(attacker, result.dealt);
    Raise(BattleEvent::Damaged(_place, record.objectName(), result.dealt, DamageType::CombatDamage, result.hit));
    damageWasDealt = true;
  }
  // Read after the report: what heard the hit may have changed the creature.
  result.destroyed = damageWasDealt && record.currentHealth() == 0;
  result.killed = result.destroyed && result.wasAlive;
  if (result.killed) Raise(BattleEvent::Died(_place, record.objectName()));
  return result;
}

// For example, 20 percent of a maximum of 15 is 20 * 15 * 0.01 = 3. The result is only a number;
// the caller still has to deal it.
int CardRules::PercentageOfMaxHealth(const CardBattleData& record, int percentage) {
  return Rounding::RoundProduct(static_cast<float>(percentage), static_cast<float>(record.maxHealth()), 0.01f);
}

bool CardRules::RestoreHealth(int amount) {
  if (IsDeadOrNull()) return false;
  _record->RestoreHealth(amount);
  Raise(BattleEvent::Healed(_place, _record->objectName(), amount));
  return true;
}

void CardRules::SetHealth(int amount) {
  if (_record != nullptr) _record->SetHealth(amount);
}

bool CardRules::Freeze() {
  if (IsDeadOrNull()) return false;
  const unsigned before = StateBits();
  _record->SetFrozen();
  ReportStates(before);
  return true;
}

bool CardRules::SetGuard() {
  if (IsDeadOrNull()) return false;
  const unsigned before = StateBits();
  _record->SetDefendActive(true);
  ReportStates(before);
  return true;
}

bool CardRules::IgnoreSkill() {
  if (IsDeadOrNull()) return false;
  const unsigned before = StateBits();
  _record->SetSkillIgnored();
  ReportStates(before);
  return true;
}

// True means the change was applied, not that an event went out: if the card's set of states is
// the same afterwards, ReportStates raises nothing.
bool CardRules::SetEnraged(int amount) {
  if (_record == nullptr) return false;
  const unsigned before = StateBits();
  _record->SetEnraged(amount);
  ReportStates(before);
  return true;
}

bool CardRules::RemoveEnraged() {
  if (_record == nullptr) return false;
  const unsigned before = StateBits();
  _record->RemoveEnraged();
  ReportStates(before);
  return true;
}

bool CardRules::ProtectFromSpells() {
  if (_record == nullptr) return false;
  const unsigned before = StateBits();
  _record->SetProtectedFromSpells();
  ReportStates(before);
  return true;
}

bool CardRules::Silence(bool bySpell) {
  if (_record == nullptr) return false;
  // A silence that is not from a spell goes through the protection.
  if (bySpell && _record->protectedFromSpells()) return false;
  const unsigned before = StateBits();
  _record->SetSilenced();
  ReportStates(before);
  return true;
}

void CardRules::ResetStartTurn() {
  if (_record == nullptr) return;
  const unsigned before = StateBits();
  _record->ResetStartTurnState();
  ReportStates(before);
}

// The turns are read after the reset, because that is where the countdown happens: a creature with
// 1 turn left answers true now. The card is not removed here; the caller has to act on the answer.
bool CardRules::ResetEndTurn() {
  if (_record == nullptr) return false;
  const unsigned before = StateBits();
  _record->ResetEndTurnState();
  ReportStates(before);
  // -1 lives for ever.
  return _record->turnsToLive() == 0;
}

void CardRules::ResetMomentary() {
  if (_record == nullptr) return;
  const unsigned before = StateBits();
  _record->ResetMomentaryState();
  ReportStates(before);
}

// The amount lands in the slot's own field through the reference, so it stays armed after this
// object is gone.
void CardRules::ArmRebound(int amount) { ReboundRule::Arm(_rebound, amount); }

// To be asked before TakeCombatDamage, which does not look at the armed amount itself.
int CardRules::ThrowBackArmedHit() { return ReboundRule::Trigger(_rebound); }

}  // namespace vestrel
