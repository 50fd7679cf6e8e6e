#include "game/battle/view/VestrelCard.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "game/cards/CardBattleData.h"
#include "game/cards/CardSO.h"
#include "game/battle/view/BattleEvents.h"
#include "game/battle/view/vfx/ImpactParticle.h"
#include "game/utilities/Rounding.h"

namespace vestrel {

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

void VestrelCard::RestoreHealth(int amount, bool /*showVFX*/) {
  if (IsDeadOrNull()) return;
  Held()->RestoreHealth(amount);
  StatsChanged.Invoke();
  HealingShown.Invoke(amount);
  if (BattleEvents* events = BattleEvents::Heard(*this)) {
    events->Raise(BattleEvent::Healed(BattleEvents::PlaceOf(*this), Held()->objectName(), amount));
  }
}

void VestrelCard::ShowDamage(int amount, DamageType damageType, BattleEvent::Hit hit) {
  const ShownHit shown = hit == BattleEvent::Hit::Missed ? ShownHit::Miss() : ShownHit::Damage(amount);
  DamageShown.Invoke(shown);
  if (BattleEvents* events = BattleEvents::Heard(*this)) {
    events->Raise(BattleEvent::Damaged(BattleEvents::PlaceOf(*this), BattleEvents::NameOf(Held().get()), amount,
                                       damageType, hit));
  }
}

void VestrelCard::ReportDeath() {
  if (BattleEvents* events = BattleEvents::Heard(*this)) {
    events->Raise(BattleEvent::Died(BattleEvents::PlaceOf(*this), BattleEvents::NameOf(Held().get())));
  }
}

namespace {

using State = BattleEvent::State;
constexpr State CARD_STATES[] = {State::Frozen,   State::Guard,   State::SpellBarrier,
                                 State::Enraged, State::Silenced, State::SkillIgnored};

constexpr unsigned Bit(State state) { return 1U << static_cast<unsigned>(state); }

}  // namespace

unsigned VestrelCard::StateBits() const {
  const CardBattleData* record = Held().get();
  if (record == nullptr) return 0;
  unsigned bits = 0;
  if (record->isFrozen()) bits |= Bit(State::Frozen);
  if (record->defendActive()) bits |= Bit(State::Guard);
  if (record->protectedFromSpells()) bits |= Bit(State::SpellBarrier);
  if (record->enraged()) bits |= Bit(State::Enraged);
  if (record->isSilenced()) bits |= Bit(State::Silenced);
  if (record->skillIgnored()) bits |= Bit(State::SkillIgnored);
  return bits;
}

void VestrelCard::ReportStates(unsigned before) {
  const unsigned after = StateBits();
  if (after == before) return;
  BattleEvents* events = BattleEvents::Heard(*this);
  if (events == nullptr) return;
  const BattlePlace place = BattleEvents::PlaceOf(*this);
  const char* name = BattleEvents::NameOf(Held().get());
  for (const State state : CARD_STATES) {
    const bool was = (before & Bit(state)) != 0;
    const bool is = (after & Bit(state)) != 0;
    if (is && !was) events->Raise(BattleEvent::Set(place, name, state));
    if (was && !is) events->Raise(BattleEvent::Ended(place, name, state));
  }
}

void VestrelCard::ClearGuard() {
  const unsigned before = StateBits();
  Held()->SetDefendActive(false);
  ReportStates(before);
  RemoveStartTurnAnimations();
  GuardRemoved.Invoke();
}

void VestrelCard::KeepMark(engine::Ref<ImpactParticle>& handle, ImpactParticle* mark) {
  if (ImpactParticle* previous = handle.get(); previous != nullptr && previous != mark) previous->DestroyAnimation(0.0f);
  handle = mark;
}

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
  CardBattleData& record = *keep;
  BattleEvent::Hit hit = BattleEvent::Hit::Dealt;
  switch (damageType) {
    case DamageType::TrueDamage:
      break;
    case DamageType::SpellDamage:
      if (record.protectedFromSpells()) {
        amount = 0;  // the stance is kept for a later hit
        hit = BattleEvent::Hit::Blocked;
      } else if (record.defendActive()) {
        amount = 0;
        hit = BattleEvent::Hit::Blocked;
        ClearGuard();
      }
      break;
    case DamageType::CombatDamage:
      if (record.defendActive()) {
        amount = 0;
        hit = BattleEvent::Hit::Blocked;
        ClearGuard();
      }
      break;
  }
  const bool wasAlive = record.currentHealth() > 0;
  record.TakeDamage(amount);
  if (wasAlive) {
    FixedDamageTaken.Invoke(*this);
    StatsChanged.Invoke();
  }
  // Shown also when nothing got through and on a creature that was already dead.
  ShowDamage(amount, damageType, hit);
  const bool killed = wasAlive && record.currentHealth() == 0;
  if (killed) {
    ReportDeath();
    DestroyCard(true);
  }
  return killed;
}

void VestrelCard::TakeCombatDamage(VestrelCard& attacker, CardController* cardController, ImpactParticle* impactParticle,
                                   CombatEffectFinished combatEffectFinished, AttackFinished attackFinished) {
  auto finish = [&attacker, cardController, combatEffectFinished, attackFinished](bool damageWasDealt) {
    if (attackFinished) attackFinished(attacker, cardController, combatEffectFinished, damageWasDealt);
  };
  if (ThrowBackArmedHit(attacker, impactParticle, [finish] { finish(false); })) return;
  if (!Held() || attacker.cardBattleData() == nullptr) {
    spdlog::error("VestrelCard '{}': a combat hit needs a record on both cards; it is ignored", gameObject().name());
    finish(false);
    return;
  }
  const std::shared_ptr<CardBattleData> keep = Held();  // the destroy listener may take it
  CardBattleData& record = *keep;
  bool damageWasDealt = false;
  const bool wasAlive = record.currentHealth() > 0;
  if (record.IsMissed(*attacker.cardBattleData())) {
    ShowDamage(0, DamageType::CombatDamage, BattleEvent::Hit::Missed);
  } else if (record.defendActive()) {
    ClearGuard();
    ShowDamage(0, DamageType::CombatDamage, BattleEvent::Hit::Blocked);
  } else {
    int dealt = 0;
    record.TakeDamage(*attacker.cardBattleData(), dealt);
    ShowDamage(dealt, DamageType::CombatDamage, BattleEvent::Hit::Dealt);
    damageWasDealt = true;
  }
  BattleDamageTaken.Invoke(*this, attacker);
  StatsChanged.Invoke();
  // Also on a creature that was already at 0: a second effect of the same skill on a killed target.
  if (damageWasDealt && record.currentHealth() == 0) {
    if (wasAlive) ReportDeath();
    DestroyCard(true);
  }
  finish(damageWasDealt);
}

void VestrelCard::LoseHealthPercentage(int percentage, CombatEffectFinished combatEffectFinished) {
  const int damage = Rounding::RoundProduct(static_cast<float>(percentage), static_cast<float>(maxHealth()), 0.01f);
  TakeFixedDamage(damage, DamageType::TrueDamage);
  if (combatEffectFinished) combatEffectFinished();
}

void VestrelCard::SetHealth(int amount) {
  if (!Held()) return;
  Held()->SetHealth(amount);
  StatsChanged.Invoke();
}

void VestrelCard::Freeze(ImpactParticle* impactParticle) {
  KeepMark(_frostTrapAnimation, impactParticle);
  if (IsDeadOrNull()) return;
  const unsigned before = StateBits();
  Held()->SetFrozen();
  ReportStates(before);
}

void VestrelCard::SetGuardActive(ImpactParticle* impactParticle) {
  KeepMark(_guardAnimation, impactParticle);
  if (IsDeadOrNull()) return;
  const unsigned before = StateBits();
  Held()->SetDefendActive(true);
  ReportStates(before);
}

void VestrelCard::SetSkillIgnored() {
  if (IsDeadOrNull()) return;
  const unsigned before = StateBits();
  Held()->SetSkillIgnored();
  ReportStates(before);
}

void VestrelCard::SetEnraged(int amount, ImpactParticle* impactParticle) {
  if (!Held()) {
    // Nothing to mark: the part goes with its effect.
    if (impactParticle != nullptr) impactParticle->DestroyAnimation(0.0f);
    return;
  }
  KeepMark(_enragedAnimation, impactParticle);
  const unsigned before = StateBits();
  Held()->SetEnraged(amount);
  ReportStates(before);
  StatsChanged.Invoke();
}

void VestrelCard::RemoveEnraged() {
  RemoveEnragedAnimation();
  if (!Held()) return;
  const unsigned before = StateBits();
  Held()->RemoveEnraged();
  ReportStates(before);
  StatsChanged.Invoke();
}

void VestrelCard::ProtectFromSpells(ImpactParticle* impactParticle) {
  if (!Held()) {
    if (impactParticle != nullptr) impactParticle->DestroyAnimation(0.0f);
    return;
  }
  KeepMark(_magicBarrierAnimation, impactParticle);
  const unsigned before = StateBits();
  Held()->SetProtectedFromSpells();
  ReportStates(before);
}

void VestrelCard::SetSilenced(bool isSpell) {
  if (!Held()) return;
  if (isSpell && Held()->protectedFromSpells()) return;
  const unsigned before = StateBits();
  Held()->SetSilenced();
  ReportStates(before);
  StatsChanged.Invoke();
}

void VestrelCard::ResetStartTurnState() {
  if (!Held()) return;
  RemoveStartTurnAnimations();
  GuardRemoved.Invoke();
  const unsigned before = StateBits();
  Held()->ResetStartTurnState();
  ReportStates(before);
}

void VestrelCard::ResetMomentaryState() {
  if (!Held()) return;
  const unsigned before = StateBits();
  Held()->ResetMomentaryState();
  ReportStates(before);
}

void VestrelCard::ResetEndTurnState() {
  if (!Held()) return;
  RemoveEndTurnAnimations();
  const unsigned before = StateBits();
  Held()->ResetEndTurnState();
  ReportStates(before);
  // -1 means for ever; a temporary creature leaves without its on-death effect.
  if (Held()->turnsToLive() == 0) DestroyCard(false);
}

void VestrelCard::DestroyCard(bool allowOnDeathEffect) {
  RemoveEnragedAnimation();
  CardDestroyed.Invoke(*this, allowOnDeathEffect);
}

}  // namespace vestrel
