/*
 * Shows one CardBattleData on the board and carries hits, healing and states to it. The record
 * holds the battle state, while the view keeps the display flags and the handles of lasting marks
 * such as guard or frost. Changes go to the record first and are then announced through events, so
 * listeners read the new values. An empty view is normal: reads give 0 or null, and most changes
 * do nothing. Death is only announced, through CardDestroyed, and a listener may remove the record
 * during that call.
 */
#include "game/combat/VestrelCard.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "game/cards/CardBattleData.h"
#include "game/cards/CardSO.h"
#include "game/combat/vfx/ImpactParticle.h"
#include "game/utilities/Rounding.h"

namespace vestrel {

void VestrelCard::SetCardBattleData(std::shared_ptr<CardBattleData> cardBattleData) {
  SetCardBattleData(std::move(cardBattleData), false, {});
}

// Everything is stored before the object is activated and StatsChanged is raised, so listeners
// never see the new card with the old click handler or face.
void VestrelCard::SetCardBattleData(std::shared_ptr<CardBattleData> cardBattleData, bool faceDown,
                                    std::function<void(VestrelCard&)> onCardClicked) {
  _cardBattleData = std::move(cardBattleData);
  _onCardClicked = std::move(onCardClicked);
  _faceDown = faceDown;
  if (!gameObject().activeSelf()) gameObject().SetActive(true);
  StatsChanged.Invoke();
}

void VestrelCard::SetCardBattleData(std::shared_ptr<CardBattleData> cardBattleData,
                                    std::function<void(VestrelCard&)> onCardClicked, CardDisplayMode displayMode) {
  // Set first, so the single StatsChanged raised below already covers the new mode.
  _displayMode = displayMode;
  SetCardBattleData(std::move(cardBattleData), false, std::move(onCardClicked));
}

// Leaves the view in the state that isCleared tests for. StatsChanged comes last, when listeners
// already find the view empty and inactive.
void VestrelCard::RemoveCardData() {
  _cardBattleData.reset();
  _onCardClicked = nullptr;
  OnCardSelected = nullptr;
  ClickedForTutorialTask = nullptr;
  if (gameObject().activeSelf()) gameObject().SetActive(false);
  StatsChanged.Invoke();
}

bool VestrelCard::isCleared() const {
  return !_cardBattleData && !_onCardClicked && !OnCardSelected && !ClickedForTutorialTask && !gameObject().activeSelf();
}

void VestrelCard::SetFaceDown(bool faceDown) {
  _faceDown = faceDown;
  StatsChanged.Invoke();
}

void VestrelCard::SetHighlighted(bool state, bool useGreenColor) {
  _highlighted = state;
  _highlightGreen = useGreenColor;
  HighlightChanged.Invoke();
}

void VestrelCard::SetDisplayMode(CardDisplayMode displayMode) {
  _displayMode = displayMode;
  StatsChanged.Invoke();
}

void VestrelCard::SetSelectable(bool selectable) {
  // Unlike the other display setters, this one stays silent when nothing changes.
  if (_selectable == selectable) return;
  _selectable = selectable;
  SelectableChanged.Invoke();
}

void VestrelCard::Click() {
  // A selection in progress takes the click alone: neither the card's own handler nor the tutorial
  // event runs.
  if (OnCardSelected) {
    OnCardSelected.Invoke(*this);
    return;
  }
  if (_onCardClicked) _onCardClicked(*this);
  // A tap on the drawn board reaches the card here: the battle guide waits for it.
  ClickedForTutorialTask.Invoke();
}

const CardSO* VestrelCard::cardSO() const { return _cardBattleData ? _cardBattleData->cardSO() : nullptr; }

const ActiveSkillSO* VestrelCard::skillToExecute() const {
  return _cardBattleData ? _cardBattleData->skillToExecute() : nullptr;
}

int VestrelCard::currentHealth() const { return _cardBattleData ? _cardBattleData->currentHealth() : 0; }

int VestrelCard::maxHealth() const { return _cardBattleData ? _cardBattleData->maxHealth() : 0; }

int VestrelCard::healthPercentage() const { return _cardBattleData ? _cardBattleData->healthPercentage() : 0; }

bool VestrelCard::IsDeadOrNull() const { return !_cardBattleData || _cardBattleData->currentHealth() == 0; }

void VestrelCard::RestoreHealth(int amount, bool /*showVFX*/) {
  if (IsDeadOrNull()) return;
  _cardBattleData->RestoreHealth(amount);
  StatsChanged.Invoke();
  // Carries the requested amount, not the difference in health.
  HealingShown.Invoke(amount);
}

void VestrelCard::ShowDamage(int amount) { DamageShown.Invoke(ShownHit::Damage(amount)); }

// Needs a record; the hit methods check for one before they call this.
void VestrelCard::ClearGuard() {
  _cardBattleData->SetDefendActive(false);
  RemoveStartTurnAnimations();
  GuardRemoved.Invoke();
}

// Replaces the mark in a slot and ends the previous one at once, unless it is the same mark. A
// null mark therefore just clears the slot.
void VestrelCard::KeepMark(engine::Ref<ImpactParticle>& handle, ImpactParticle* mark) {
  if (ImpactParticle* previous = handle.get(); previous != nullptr && previous != mark) previous->DestroyAnimation(0.0f);
  handle = mark;
}

// The handle is dropped even when the animation runs on for the delay, so the slot reads as empty
// straight away and can take a new mark.
void VestrelCard::EndMark(engine::Ref<ImpactParticle>& handle, float delay) {
  if (ImpactParticle* mark = handle.get()) mark->DestroyAnimation(delay);
  handle.Reset();
}

void VestrelCard::RemoveStartTurnAnimations() { EndMark(_guardAnimation, 0.0f); }

void VestrelCard::RemoveEndTurnAnimations() {
  EndMark(_magicBarrierAnimation, 0.0f);
  EndMark(_frostTrapAnimation, FROST_DESTROY_DELAY);
}

void VestrelCard::RemoveEnragedAnimation() { EndMark(_enragedAnimation, 0.0f); }

ImpactParticle* VestrelCard::magicBarrierAnimation() const { return _magicBarrierAnimation.get(); }
ImpactParticle* VestrelCard::frostTrapAnimation() const { return _frostTrapAnimation.get(); }
ImpactParticle* VestrelCard::guardAnimation() const { return _guardAnimation.get(); }
ImpactParticle* VestrelCard::enragedAnimation() const { return _enragedAnimation.get(); }

// Returns true only when this hit brings a living creature to 0. True damage passes every defence,
// spell damage is stopped by spell protection or guard, and combat damage by guard alone. Guard is
// used up by the hit it stops.
bool VestrelCard::TakeFixedDamage(int amount, DamageType damageType) {
  if (!_cardBattleData) {
    spdlog::error("VestrelCard '{}': fixed damage on an empty view is ignored", gameObject().name());
    return false;
  }
  const std::shared_ptr<CardBattleData> keep = _cardBattleData;  // the destroy listener may take it
  CardBattleData& record = *keep;
  switch (damageType) {
    case DamageType::TrueDamage:
      break;
    case DamageType::SpellDamage:
      // Checked before guard, so a creature with both keeps its guard as well.
      if (record.protectedFromSpells()) {
        amount = 0;  // the stance is kept for a later hit
      } else if (record.defendActive()) {
        amount = 0;
        ClearGuard();
      }
      break;
    case DamageType::CombatDamage:
      if (record.defendActive()) {
        amount = 0;
        ClearGuard();
      }
      break;
  }
  // Must be read before the damage: a creature already at 0 is not destroyed a second time here.
  const bool wasAlive = record.currentHealth() > 0;
  record.TakeDamage(amount);
  if (wasAlive) {
    FixedDamageTaken.Invoke(*this);
    StatsChanged.Invoke();
  }
  // Shown also when nothing got through and on a creature that was already dead.
  ShowDamage(amount);
  const bool killed = wasAlive && record.currentHealth() == 0;
  if (killed) DestroyCard(true);
  return killed;
}

void VestrelCard::TakeCombatDamage(VestrelCard& attacker, CardController* cardController, ImpactParticle* impactParticle,
                                   CombatEffectFinished combatEffectFinished, AttackFinished attackFinished) {
  // Holds attacker by reference, so the attacker must still exist if ThrowBackArmedHit runs this
  // later.
  auto finish = [&attacker, cardController, combatEffectFinished, attackFinished](bool damageWasDealt) {
    if (attackFinished) attackFinished(attacker, cardController, combatEffectFinished, damageWasDealt);
  };
  // Comes before the record checks: a hit that is thrown back leaves this card's record and guard
  // untouched, and finishing is left to the callback handed over.
  if (ThrowBackArmedHit(attacker, impactParticle, [finish] { finish(false); })) return;
  if (!_cardBattleData || attacker.cardBattleData() == nullptr) {
    spdlog::error("VestrelCard '{}': a combat hit needs a record on both cards; it is ignored", gameObject().name());
    finish(false);
    return;
  }
  const std::shared_ptr<CardBattleData> keep = _cardBattleData;  // the destroy listener may take it
  CardBattleData& record = *keep;
  bool damageWasDealt = false;
  // The miss is decided before guard is looked at, so a missed attack does not use guard up.
  if (record.IsMissed(*attacker.cardBattleData())) {
    DamageShown.Invoke(ShownHit::Miss());
  } else if (record.defendActive()) {
    ClearGuard();
    ShowDamage(0);
  } else {
    int dealt = 0;
    record.TakeDamage(*attacker.cardBattleData(), dealt);
    ShowDamage(dealt);
    // Means that the hit got through, even if the record worked out 0 damage.
    damageWasDealt = true;
  }
  // Raised for misses and guarded hits too, and before DestroyCard, while the record is still in
  // place.
  BattleDamageTaken.Invoke(*this, attacker);
  StatsChanged.Invoke();
  // Also on a creature that was already at 0: a second effect of the same skill on a killed target.
  if (damageWasDealt && record.currentHealth() == 0) DestroyCard(true);
  // Runs after the death is announced, so the attack's follow-up sees its outcome.
  finish(damageWasDealt);
}

void VestrelCard::LoseHealthPercentage(int percentage, CombatEffectFinished combatEffectFinished) {
  // For example, 25 percent of 80 maximum health is 25 * 80 * 0.01 = 20. As true damage it ignores
  // guard and spell protection.
  const int damage = Rounding::RoundProduct(static_cast<float>(percentage), static_cast<float>(maxHealth()), 0.01f);
  TakeFixedDamage(damage, DamageType::TrueDamage);
  if (combatEffectFinished) combatEffectFinished();
}

// Sets the value without showing a hit or healing, and reaching 0 this way does not call
// DestroyCard.
void VestrelCard::SetHealth(int amount) {
  if (!_cardBattleData) return;
  _cardBattleData->SetHealth(amount);
  StatsChanged.Invoke();
}

void VestrelCard::Freeze(ImpactParticle* impactParticle) {
  // The mark is kept before the check, so it is replaced even on a dead or empty view; only the
  // frozen state needs a living creature.
  KeepMark(_frostTrapAnimation, impactParticle);
  if (!IsDeadOrNull()) _cardBattleData->SetFrozen();
}

void VestrelCard::SetGuardActive(ImpactParticle* impactParticle) {
  KeepMark(_guardAnimation, impactParticle);
  if (!IsDeadOrNull()) _cardBattleData->SetDefendActive(true);
}

void VestrelCard::SetSkillIgnored() {
  if (!IsDeadOrNull()) _cardBattleData->SetSkillIgnored();
}

void VestrelCard::SetEnraged(int amount, ImpactParticle* impactParticle) {
  if (!_cardBattleData) {
    // Nothing to mark: the part goes with its effect.
    if (impactParticle != nullptr) impactParticle->DestroyAnimation(0.0f);
    return;
  }
  KeepMark(_enragedAnimation, impactParticle);
  _cardBattleData->SetEnraged(amount);
  StatsChanged.Invoke();
}

void VestrelCard::RemoveEnraged() {
  RemoveEnragedAnimation();
  if (!_cardBattleData) return;
  _cardBattleData->RemoveEnraged();
  StatsChanged.Invoke();
}

void VestrelCard::ProtectFromSpells(ImpactParticle* impactParticle) {
  if (!_cardBattleData) {
    if (impactParticle != nullptr) impactParticle->DestroyAnimation(0.0f);
    return;
  }
  KeepMark(_magicBarrierAnimation, impactParticle);
  _cardBattleData->SetProtectedFromSpells();
}

void VestrelCard::SetSilenced(bool isSpell) {
  if (!_cardBattleData) return;
  // Protection stops only silence that comes from a spell, and it is not used up by doing so.
  if (isSpell && _cardBattleData->protectedFromSpells()) return;
  _cardBattleData->SetSilenced();
  StatsChanged.Invoke();
}

void VestrelCard::ResetStartTurnState() {
  if (!_cardBattleData) return;
  RemoveStartTurnAnimations();
  // Raised on each reset, whether or not guard was up, so listeners must accept it without a guard
  // to remove.
  GuardRemoved.Invoke();
  _cardBattleData->ResetStartTurnState();
}

void VestrelCard::ResetEndTurnState() {
  if (!_cardBattleData) return;
  RemoveEndTurnAnimations();
  _cardBattleData->ResetEndTurnState();
  // -1 means for ever; a temporary creature leaves without its on-death effect.
  if (_cardBattleData->turnsToLive() == 0) DestroyCard(false);
}

// Ends the enraged mark before the event, since a listener may empty the view. The record itself
// is not touched here.
void VestrelCard::DestroyCard(bool allowOnDeathEffect) {
  RemoveEnragedAnimation();
  CardDestroyed.Invoke(*this, allowOnDeathEffect);
}

}  // namespace vestrel
