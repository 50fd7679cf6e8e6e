/*
 * Connects a card view to the battle record it shows and turns calls on the view into CardRules
 * calls on that record. The record sits in a bound place or in the view's own pointer, and Held
 * and Hold hide that choice from the rest. CardRules gets the view as its event sink, so its
 * reports come back through Report, which raises the view's events and passes them on to
 * BattleEvents. During a hit, _taking tells Report which hit it belongs to; both damage methods
 * set it before the rules call and restore it afterwards.
 */
#include "game/battle/view/VestrelCard.h"

#include <utility>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "game/cards/CardBattleData.h"
#include "game/cards/CardSO.h"
#include "game/battle/rules/CardRules.h"
#include "game/battle/view/BattleEvents.h"
#include "game/battle/view/vfx/ImpactParticle.h"

namespace vestrel {

// A record the view already held moves into the place only when that place is empty; otherwise the
// place's record wins and the view's own is dropped. The place is kept by address, so it has to
// outlive its use by this view.
void VestrelCard::BindPlace(CardRecord& place, int& rebound) {
  _place = &place;
  KeepReboundIn(rebound);
  if (_cardBattleData && !place) place = CardRecord(std::move(_cardBattleData));
  _cardBattleData.reset();
}

void VestrelCard::Hold(std::shared_ptr<CardBattleData> record) {
  if (_place != nullptr) {
    *_place = CardRecord(std::move(record));
  } else {
    _cardBattleData = std::move(record);
  }
}

void VestrelCard::SetCardBattleData(std::shared_ptr<CardBattleData> cardBattleData) {
  SetCardBattleData(std::move(cardBattleData), false, {});
}

void VestrelCard::SetCardBattleData(std::shared_ptr<CardBattleData> cardBattleData, bool faceDown,
                                    std::function<void(VestrelCard&)> onCardClicked) {
  // Record, handler and side are stored before the object is activated and StatsChanged is raised,
  // because a listening face reads the side and the record back from the card inside that event.
  Hold(std::move(cardBattleData));
  _onCardClicked = std::move(onCardClicked);
  _faceDown = faceDown;
  if (!gameObject().activeSelf()) gameObject().SetActive(true);
  StatsChanged.Invoke();
}

void VestrelCard::SetCardBattleData(std::shared_ptr<CardBattleData> cardBattleData,
                                    std::function<void(VestrelCard&)> onCardClicked, CardDisplayMode displayMode) {
  _displayMode = displayMode;
  SetCardBattleData(std::move(cardBattleData), false, std::move(onCardClicked));
}

void VestrelCard::RemoveCardData() {
  Hold(nullptr);
  _onCardClicked = nullptr;
  OnCardSelected = nullptr;
  ClickedForTutorialTask = nullptr;
  if (gameObject().activeSelf()) gameObject().SetActive(false);
  // Comes last so that a listener finds no record and empties itself. CardDestroyed keeps its
  // listener, and the side, mode and highlight keep their values.
  StatsChanged.Invoke();
}

bool VestrelCard::isCleared() const {
  return !Held() && !_onCardClicked && !OnCardSelected && !ClickedForTutorialTask && !gameObject().activeSelf();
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
  if (_selectable == selectable) return;
  _selectable = selectable;
  SelectableChanged.Invoke();
}

void VestrelCard::Click() {
  if (OnCardSelected) {
    OnCardSelected.Invoke(*this);
    return;
  }
  if (_onCardClicked) _onCardClicked(*this);
  // A tap on the drawn board reaches the card here: the battle guide waits for it.
  ClickedForTutorialTask.Invoke();
}

const CardSO* VestrelCard::cardSO() const { return Held() ? Held()->cardSO() : nullptr; }

const ActiveSkillSO* VestrelCard::skillToExecute() const {
  return Held() ? Held()->skillToExecute() : nullptr;
}

int VestrelCard::currentHealth() const { return Held() ? Held()->currentHealth() : 0; }

int VestrelCard::maxHealth() const { return Held() ? Held()->maxHealth() : 0; }

int VestrelCard::healthPercentage() const { return Held() ? Held()->healthPercentage() : 0; }

bool VestrelCard::IsDeadOrNull() const { return !Held() || Held()->currentHealth() == 0; }

// Builds a CardRules for one call. The record may be null, as several state methods pass on an
// empty view's record without a check.
CardRules VestrelCard::Rules(CardBattleData* record) {
  // The place's name in the events is the one BattleEvents reads off the sides (HandOn).
  return CardRules(record, armedRebound(), BattlePlace{}, this);
}

CardRules VestrelCard::Rules() { return Rules(Held().get()); }

void VestrelCard::HandOn(const BattleEvent& event) {
  BattleEvents* events = BattleEvents::Heard(*this);
  if (events == nullptr) return;
  // Where the card stands now and the record it shows now (a hook may have taken it).
  BattleEvent named = event;
  named.place = BattleEvents::PlaceOf(*this);
  named.card = BattleEvents::NameOf(Held().get());
  events->Raise(named);
}

void VestrelCard::Report(const BattleEvent& event) {
  switch (event.kind) {
    case BattleEvent::Kind::CardDamaged: {
      // A snapshot, as the listeners called below may start another hit on this card. A combat hit
      // shows its number and raises the battle event before its hook; a fixed hit runs its hook
      // first. A fixed hit on a creature with 0 health has wasAlive false and gives just the
      // number and the battle event.
      const Taking taking = _taking;
      if (taking.kind == Taking::Kind::Fixed && taking.wasAlive) {
        FixedDamageTaken.Invoke(*this);
        StatsChanged.Invoke();
      }
      // Shown also when nothing got through and on a creature that was already dead.
      DamageShown.Invoke(event.hit == BattleEvent::Hit::Missed ? ShownHit::Miss() : ShownHit::Damage(event.amount));
      HandOn(event);
      if (taking.kind == Taking::Kind::Combat && taking.attacker != nullptr) {
        BattleDamageTaken.Invoke(*this, *taking.attacker);
        StatsChanged.Invoke();
      }
      return;
    }
    case BattleEvent::Kind::CardHealed:
      StatsChanged.Invoke();
      HealingShown.Invoke(event.amount);
      HandOn(event);
      return;
    // A guard that ends outside a hit finds _taking at Nothing and keeps its mark here;
    // ResetStartTurnState ends the mark and raises GuardRemoved itself, so the event does not come
    // twice.
    case BattleEvent::Kind::StateEnded:
      HandOn(event);
      // A hit used up the defend stance: its mark goes.
      if (event.state == BattleEvent::State::Guard && _taking.kind != Taking::Kind::Nothing) {
        RemoveStartTurnAnimations();
        GuardRemoved.Invoke();
      }
      return;
    default:
      HandOn(event);
      return;
  }
}

void VestrelCard::RestoreHealth(int amount, bool /*showVFX*/) { Rules().RestoreHealth(amount); }

// Giving the same mark again leaves it running, while a null mark ends the previous one at once
// and empties the handle.
void VestrelCard::KeepMark(engine::Ref<ImpactParticle>& handle, ImpactParticle* mark) {
  if (ImpactParticle* previous = handle.get(); previous != nullptr && previous != mark) previous->DestroyAnimation(0.0f);
  handle = mark;
}

// The handle is emptied even when the part lives on for the delay. A frost mark told to go after
// 5.0 is no longer the view's, so a new Freeze in that time does not cut it short.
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

bool VestrelCard::TakeFixedDamage(int amount, DamageType damageType) {
  if (!Held()) {
    spdlog::error("VestrelCard '{}': fixed damage on an empty view is ignored", gameObject().name());
    return false;
  }
  const std::shared_ptr<CardBattleData> keep = Held();  // the destroy listener may take it
  // wasAlive has to be read before the rules lower the health. The exchange keeps the outer value,
  // so a hit started from another hit's listeners gives the outer one its state back.
  const Taking before = std::exchange(_taking, Taking{Taking::Kind::Fixed, keep->currentHealth() > 0, nullptr});
  const CardRules::Hit hit = Rules(keep.get()).TakeFixedDamage(amount, damageType);
  _taking = before;
  // Runs with _taking restored, so what the destroy listener sets off is not taken for part of
  // this hit.
  if (hit.destroyed) DestroyCard(true);
  return hit.killed;
}

void VestrelCard::TakeCombatDamage(VestrelCard& attacker, CardController* cardController, ImpactParticle* impactParticle,
                                   CombatEffectFinished combatEffectFinished, AttackFinished attackFinished) {
  // Holds the attacker by reference and is also handed to the rebound, so the attacker must exist
  // until it has run. combatEffectFinished is not called here but passed to attackFinished.
  auto finish = [&attacker, cardController, combatEffectFinished, attackFinished](bool damageWasDealt) {
    if (attackFinished) attackFinished(attacker, cardController, combatEffectFinished, damageWasDealt);
  };
  // The rebound is asked before the records are checked; once it takes the hit, ending the attack
  // is left to the callback it was given.
  if (ThrowBackArmedHit(attacker, impactParticle, [finish] { finish(false); })) return;
  if (!Held() || attacker.cardBattleData() == nullptr) {
    spdlog::error("VestrelCard '{}': a combat hit needs a record on both cards; it is ignored", gameObject().name());
    finish(false);
    return;
  }
  const std::shared_ptr<CardBattleData> keep = Held();  // the destroy listener may take it
  const Taking before = std::exchange(_taking, Taking{Taking::Kind::Combat, keep->currentHealth() > 0, &attacker});
  const CardRules::Hit hit = Rules(keep.get()).TakeCombatDamage(*attacker.cardBattleData());
  _taking = before;
  if (hit.destroyed) DestroyCard(true);
  // Any destruction comes before the attacker's sequence goes on. Only a Dealt hit counts as
  // damage, so a miss reports false.
  finish(hit.hit == BattleEvent::Hit::Dealt);
}

void VestrelCard::LoseHealthPercentage(int percentage, CombatEffectFinished combatEffectFinished) {
  // An empty view gives 0 here and TakeFixedDamage logs and ignores the hit, yet the callback
  // below still runs, so a waiting sequence can go on.
  const int damage = Held() ? CardRules::PercentageOfMaxHealth(*Held(), percentage) : 0;
  TakeFixedDamage(damage, DamageType::TrueDamage);
  if (combatEffectFinished) combatEffectFinished();
}

void VestrelCard::SetHealth(int amount) {
  if (!Held()) return;
  Rules().SetHealth(amount);
  StatsChanged.Invoke();
}

void VestrelCard::Freeze(ImpactParticle* impactParticle) {
  KeepMark(_frostTrapAnimation, impactParticle);
  Rules().Freeze();
}

void VestrelCard::SetGuardActive(ImpactParticle* impactParticle) {
  KeepMark(_guardAnimation, impactParticle);
  Rules().SetGuard();
}

void VestrelCard::SetSkillIgnored() { Rules().IgnoreSkill(); }

void VestrelCard::SetEnraged(int amount, ImpactParticle* impactParticle) {
  if (!Held()) {
    // Nothing to mark: the part goes with its effect.
    if (impactParticle != nullptr) impactParticle->DestroyAnimation(0.0f);
    return;
  }
  KeepMark(_enragedAnimation, impactParticle);
  Rules().SetEnraged(amount);
  StatsChanged.Invoke();
}

void VestrelCard::RemoveEnraged() {
  // The mark goes even when the rules return false and StatsChanged is not raised.
  RemoveEnragedAnimation();
  if (Rules().RemoveEnraged()) StatsChanged.Invoke();
}

void VestrelCard::ProtectFromSpells(ImpactParticle* impactParticle) {
  if (!Held()) {
    if (impactParticle != nullptr) impactParticle->DestroyAnimation(0.0f);
    return;
  }
  KeepMark(_magicBarrierAnimation, impactParticle);
  Rules().ProtectFromSpells();
}

void VestrelCard::SetSilenced(bool isSpell) {
  if (Rules().Silence(isSpell)) StatsChanged.Invoke();
}

void VestrelCard::ResetStartTurnState() {
  if (!Held()) return;
  RemoveStartTurnAnimations();
  GuardRemoved.Invoke();
  Rules().ResetStartTurn();
}

void VestrelCard::ResetMomentaryState() { Rules().ResetMomentary(); }

void VestrelCard::ResetEndTurnState() {
  if (!Held()) return;
  RemoveEndTurnAnimations();
  // A temporary creature whose turns ran out leaves without its on-death effect.
  if (Rules().ResetEndTurn()) DestroyCard(false);
}

void VestrelCard::DestroyCard(bool allowOnDeathEffect) {
  // Neither turn reset ends the enrage mark, so it goes here. allowOnDeathEffect is true after a
  // destroying hit and false when a temporary creature's turns ran out.
  RemoveEnragedAnimation();
  CardDestroyed.Invoke(*this, allowOnDeathEffect);
}

}  // namespace vestrel
