/*
 * Turns what battle effects ask for into calls on the scene's cards, portraits, boards and
 * controllers. Questions go one of two ways: most build a BattleStateQuestions over the side's
 * state and ask it, while handles, portrait health and board positions are read from the views.
 * Operations first turn the handle back into a view, and act only if that view and the side they
 * need are there. An operation that takes a finished callback hands it to whoever does the work,
 * or runs it at once when nothing can be done, so that a waiting sequence goes on.
 */
#include "game/battle/view/ComponentEffectBattle.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "game/battle/kinds/targets/TargetDefinition.h"
#include "game/battle/rules/BattleStateQuestions.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/battle/rules/DamageType.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/CardStack.h"
#include "game/battle/view/Field.h"
#include "game/battle/view/Hand.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/battle/view/IDamageable.h"
#include "game/battle/view/VestrelCard.h"
#include "game/battle/view/vfx/ImpactParticle.h"
#include "game/battle/view/vfx/MagmaEruptionAnimation.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/CardSO.h"
#include "game/cards/CardType.h"
#include "game/cards/PassiveSkillSO.h"
#include "game/general/SOLibrary.h"

namespace vestrel {

namespace {

const CardBattleData* RecordOf(const VestrelCard* card) { return card ? card->cardBattleData() : nullptr; }

// The target as a card view that holds a record; none otherwise.
VestrelCard* CardTarget(EffectTarget target) {
  // The cast starts from IDamageable, the type a handle stands for, so a portrait or an empty
  // handle ends up as null here.
  auto* card = dynamic_cast<VestrelCard*>(ComponentEffectBattle::Damageable(target));
  // A card view without a record counts as no card, so a non-null result can be used through
  // cardBattleData() without a second test.
  return card != nullptr && card->cardBattleData() != nullptr ? card : nullptr;
}

// Null for a card or an empty handle, which lets the health questions try the portrait first and
// then fall back to a card's record.
HeroAvatar* HeroTarget(EffectTarget target) {
  return dynamic_cast<HeroAvatar*>(ComponentEffectBattle::Damageable(target));
}

// The cast is unchecked, so a part must have been made from an ImpactParticle pointer, as Activate
// does.
ImpactParticle* ParticleOf(EffectPart part) { return static_cast<ImpactParticle*>(part.part()); }

// The switch has no default label, so a compiler that checks enum switches can report a new kind
// that has no case here.
DamageType TypeOf(EffectBattle::DamageKind kind) {
  switch (kind) {
    case EffectBattle::DamageKind::Combat:
      return DamageType::CombatDamage;
    case EffectBattle::DamageKind::Spell:
      return DamageType::SpellDamage;
    case EffectBattle::DamageKind::True:
      return DamageType::TrueDamage;
  }
  // Reached only for a value outside the three cases, which is then dealt as true damage.
  return DamageType::TrueDamage;
}

}  // namespace

// ---- handles ----

EffectTarget ComponentEffectBattle::TargetOf(IDamageable* damageable) { return EffectTarget::Of(damageable); }

// The cast is unchecked and holds only for handles made from an IDamageable pointer. TargetOf
// takes that type, so a card or portrait is converted before it is wrapped; wrapping the derived
// pointer directly could store a different address. Handles from RecordTarget name a record and
// must not be passed here.
IDamageable* ComponentEffectBattle::Damageable(EffectTarget target) {
  return static_cast<IDamageable*>(target.thing());
}

// Keeps order and length: three views give three handles, and a null view keeps its place instead
// of being dropped.
std::vector<EffectTarget> ComponentEffectBattle::TargetsOf(const std::vector<IDamageable*>& damageables) {
  std::vector<EffectTarget> targets;
  targets.reserve(damageables.size());
  for (IDamageable* damageable : damageables) targets.push_back(TargetOf(damageable));
  return targets;
}

// The reverse of TargetsOf, again with one entry per handle, so the result can hold null where a
// handle names nothing.
std::vector<IDamageable*> ComponentEffectBattle::Damageables(const std::vector<EffectTarget>& targets) {
  std::vector<IDamageable*> damageables;
  damageables.reserve(targets.size());
  for (const EffectTarget target : targets) damageables.push_back(Damageable(target));
  return damageables;
}

// The adapter, the handles and the parts are locals that end with this call, so a step that runs
// later must not keep references to them. Attack and ArmEruption build a fresh adapter inside
// their callbacks for that reason.
void ComponentEffectBattle::Activate(const CombatEffect& effect, VestrelCard* source,
                                     const std::vector<IDamageable*>& targets, CardController* side,
                                     CombatEffect::CombatEffectFinished finished,
                                     std::span<ImpactParticle* const> impactParticles) {
  ComponentEffectBattle battle(source, side);
  std::vector<EffectPart> parts;
  parts.reserve(impactParticles.size());
  for (ImpactParticle* particle : impactParticles) parts.push_back(EffectPart::Of(particle));
  const std::vector<EffectTarget> handles = TargetsOf(targets);
  effect.Activate(battle, handles, std::move(finished), parts);
}

// The definition chooses by asking the adapter, and its handles are cast straight back to views.
// They must therefore be view handles, such as those from livingCreatures or hero, and not record
// handles.
std::vector<IDamageable*> ComponentEffectBattle::PossibleTargets(const TargetDefinition& definition,
                                                                 CardController* side, VestrelCard* source,
                                                                 bool useSyncedRandomness, bool& targetChoicePossible) {
  const ComponentEffectBattle battle(source, side);
  return Damageables(definition.GetPossibleTargets(battle, useSyncedRandomness, targetChoicePossible));
}

// ---- the questions: answered off the battle's state ----

BattleStateQuestions ComponentEffectBattle::Questions() const {
  // The questions object is built anew on each call, so a question asked after an operation sees
  // the changed state.
  const CardBattleData* source = RecordOf(_source);
  // The source's record is still passed when there is no side, so questions about the source can
  // be answered while those about the sides have nothing to read.
  if (_side == nullptr) return BattleStateQuestions(nullptr, nullptr, source);
  // A missing opponent is passed as null and does not stop questions about the own side. The cards
  // drawn and the synced random source come from the controller, so they are handed over next to
  // the two sides.
  const CardController* other = _side->otherCardController();
  return BattleStateQuestions(&_side->side(), other ? &other->side() : nullptr, source,
                              BattleStateQuestions::Outside{_side->cardsDrawn(), &_side->syncedRnd()});
}

// Translates a view handle into the record handle that BattleStateQuestions works with. A
// portrait, an empty handle and a card without a record all become the handle of a null record.
EffectTarget ComponentEffectBattle::RecordTarget(EffectTarget target) {
  return BattleStateQuestions::TargetOf(RecordOf(CardTarget(target)));
}

bool ComponentEffectBattle::hasSourceRecord() const { return Questions().hasSourceRecord(); }
int ComponentEffectBattle::sourceLevel() const { return Questions().sourceLevel(); }
int ComponentEffectBattle::sourceAttack() const { return Questions().sourceAttack(); }
int ComponentEffectBattle::sourceHealthPercentage() const { return Questions().sourceHealthPercentage(); }
int ComponentEffectBattle::sourceTurnsToLive() const { return Questions().sourceTurnsToLive(); }
bool ComponentEffectBattle::sourceEnraged() const { return Questions().sourceEnraged(); }
bool ComponentEffectBattle::sourceDefending() const { return Questions().sourceDefending(); }
bool ComponentEffectBattle::sourceIsSpell() const { return Questions().sourceIsSpell(); }
bool ComponentEffectBattle::sourceIsIceShard() const { return Questions().sourceIsIceShard(); }
const CardSO* ComponentEffectBattle::sourceCard() const { return Questions().sourceCard(); }
// Unlike the questions around it, this gives out the view, so that operations can act on it. It
// does so even if the card has no record, and isCard then answers false for the same handle.
EffectTarget ComponentEffectBattle::sourceTarget() const { return TargetOf(_source); }
bool ComponentEffectBattle::sourceHasVampirism() const { return Questions().sourceHasVampirism(); }
int ComponentEffectBattle::sourceVampirismHealing() const { return Questions().sourceVampirismHealing(); }

// ---- the sides ----

CardController* ComponentEffectBattle::SideOf(Side side) const {
  // The own side is returned as it is, possibly null. The enemy is reached only through it, so
  // without an own side both are null.
  if (side == Side::Own) return _side;
  return _side ? _side->otherCardController() : nullptr;
}

Field* ComponentEffectBattle::FieldOf(Side side) const {
  // Both boards are asked of the own controller, so the enemy's board does not depend on
  // otherCardController() as SideOf does.
  if (_side == nullptr) return nullptr;
  return side == Side::Own ? _side->allyField() : _side->enemyField();
}

HeroAvatar* ComponentEffectBattle::OwnHero() const { return _side ? _side->allyHeroAvatar() : nullptr; }

bool ComponentEffectBattle::hasOtherSide() const { return SideOf(Side::Enemy) != nullptr; }
// Tests for the portrait in the scene, which AddEnergy, AddMana and RemoveMana act on; heroShown
// and avatarAvailable are answered by the state instead.
bool ComponentEffectBattle::hasHero() const { return OwnHero() != nullptr; }
int ComponentEffectBattle::energy() const { return Questions().energy(); }
int ComponentEffectBattle::mana() const { return Questions().mana(); }
int ComponentEffectBattle::maxLife() const { return Questions().maxLife(); }
int ComponentEffectBattle::currentLife() const { return Questions().currentLife(); }
bool ComponentEffectBattle::heroShown() const { return Questions().heroShown(); }
bool ComponentEffectBattle::avatarAvailable() const { return Questions().avatarAvailable(); }
bool ComponentEffectBattle::deckAvailable() const { return Questions().deckAvailable(); }
// The side is passed on unchanged. Questions() gives the own side first and the other second, so
// Own and Enemy mean the same here as in SideOf.
int ComponentEffectBattle::handCount(Side side) const { return Questions().handCount(side); }
bool ComponentEffectBattle::handHoldsCounter() const { return Questions().handHoldsCounter(); }
int ComponentEffectBattle::cardsPlayedThisTurn() const { return Questions().cardsPlayedThisTurn(); }
int ComponentEffectBattle::iceShardsPlayedThisTurn() const { return Questions().iceShardsPlayedThisTurn(); }
int ComponentEffectBattle::darkPactCostPercentage() const { return Questions().darkPactCostPercentage(); }
bool ComponentEffectBattle::oncePerTurnCardUsed(const CardSO* card) const { return Questions().oncePerTurnCardUsed(card); }
bool ComponentEffectBattle::otherSideTurnActive() const { return Questions().otherSideTurnActive(); }
bool ComponentEffectBattle::eruptionArmedAgainstEnemy() const { return Questions().eruptionArmedAgainstEnemy(); }
bool ComponentEffectBattle::drewCard(const CardSO* card) const { return Questions().drewCard(card); }
bool ComponentEffectBattle::graveyardHoldsCreatures() const { return Questions().graveyardHoldsCreatures(); }
bool ComponentEffectBattle::graveyardHoldsUndead() const { return Questions().graveyardHoldsUndead(); }
bool ComponentEffectBattle::creatureSlotsFull() const { return Questions().creatureSlotsFull(); }
int ComponentEffectBattle::maxEnergy() const { return Questions().maxEnergy(); }
int ComponentEffectBattle::maxMana() const { return Questions().maxMana(); }
int ComponentEffectBattle::maxCardsInHand() const { return Questions().maxCardsInHand(); }
RandomSource* ComponentEffectBattle::syncedRandom() const { return Questions().syncedRandom(); }

// ---- the boards ----

int ComponentEffectBattle::livingCount(Side side) const { return Questions().livingCount(side); }
bool ComponentEffectBattle::holdsCreatures(Side side) const { return Questions().holdsCreatures(side); }

// The handles stay the views' (the operations act on them); which creatures they are is the state's.
std::vector<EffectTarget> ComponentEffectBattle::livingCreatures(Side side) const {
  // A missing board gives an empty list, so a caller can loop over the result without a test.
  const Field* field = FieldOf(side);
  return field ? TargetsOf(field->GetAllLivingCreatures()) : std::vector<EffectTarget>{};
}

std::vector<EffectTarget> ComponentEffectBattle::creaturesNotEnraged(Side side) const {
  const Field* field = FieldOf(side);
  return field ? TargetsOf(field->GetAllLivingCreaturesNotEnraged()) : std::vector<EffectTarget>{};
}

EffectTarget ComponentEffectBattle::hero(Side side) const {
  // The portrait can be missing even when the side is there; the handle then wraps null.
  if (_side == nullptr) return {};
  return TargetOf(side == Side::Own ? _side->allyHeroAvatar() : _side->enemyHeroAvatar());
}

EffectTarget ComponentEffectBattle::ownCounter() const {
  VestrelCard* counter = _side ? _side->counterVestrelCard() : nullptr;
  // A counter without a record is reported as no counter, the same rule CardTarget applies, so
  // that a returned handle can be used with the card operations.
  return counter != nullptr && counter->cardBattleData() != nullptr ? TargetOf(counter) : EffectTarget{};
}

bool ComponentEffectBattle::hasCreatureAtOrBelowHealthPercentage(Side side, int percentage) const {
  return Questions().hasCreatureAtOrBelowHealthPercentage(side, percentage);
}
bool ComponentEffectBattle::hasCreatureNotEnraged(Side side) const { return Questions().hasCreatureNotEnraged(side); }
bool ComponentEffectBattle::hasCreatureNotDefending(Side side) const { return Questions().hasCreatureNotDefending(side); }
bool ComponentEffectBattle::hasCreatureNotSilenced(Side side) const { return Questions().hasCreatureNotSilenced(side); }
bool ComponentEffectBattle::enemyHasCreatureWhereSilencingIsUseful() const {
  return Questions().enemyHasCreatureWhereSilencingIsUseful();
}
bool ComponentEffectBattle::enemyHasCreatureWithoutMagicBarrier() const {
  return Questions().enemyHasCreatureWithoutMagicBarrier();
}
bool ComponentEffectBattle::enemyHasCreatureWithoutAllyInColumn() const {
  return Questions().enemyHasCreatureWithoutAllyInColumn();
}
bool ComponentEffectBattle::attackIsUseful() const { return Questions().attackIsUseful(); }

engine::Vector3 ComponentEffectBattle::boardCentre(Side side) const {
  const Field* field = FieldOf(side);
  // Zero also stands for a missing board and cannot be told from a real centre at the origin, so
  // do not use it to test whether a board exists.
  return field ? field->GetCreatureCenterPosition() : engine::Vector3::Zero();
}

engine::Vector3 ComponentEffectBattle::bothBoardsCentre() const {
  const Field* own = FieldOf(Side::Own);
  const Field* enemy = FieldOf(Side::Enemy);
  // A midpoint needs both boards; if one is missing the result is zero and not the position of the
  // other.
  if (own == nullptr || enemy == nullptr) return engine::Vector3::Zero();
  const engine::Vector3 a = own->gameObject().transform().position();
  const engine::Vector3 b = enemy->gameObject().transform().position();
  // The midpoint is taken per axis: boards at z = -3 and z = 5 give (-3 + 5) * 0.5 = 1. It uses
  // the positions of the board objects, whereas boardCentre asks the field for its creature
  // centre.
  return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f};
}

// ---- a target: a card view's questions are its record's; a portrait's values are the state's ----

bool ComponentEffectBattle::isCard(EffectTarget target) const { return CardTarget(target) != nullptr; }
bool ComponentEffectBattle::isHero(EffectTarget target) const { return HeroTarget(target) != nullptr; }
// The handle has to pass through RecordTarget, because the state's questions expect a record;
// given the view handle, they would take a view for a record.
const CardSO* ComponentEffectBattle::cardOf(EffectTarget target) const { return Questions().cardOf(RecordTarget(target)); }
int ComponentEffectBattle::manaCostOf(EffectTarget target) const { return Questions().manaCostOf(RecordTarget(target)); }
bool ComponentEffectBattle::isPlayableCard(EffectTarget target) const {
  return Questions().isPlayableCard(RecordTarget(target));
}
int ComponentEffectBattle::attackOf(EffectTarget target) const { return Questions().attackOf(RecordTarget(target)); }

int ComponentEffectBattle::currentHealth(EffectTarget target) const {
  // The portrait must be tried first: RecordTarget would turn it into a null record, and its
  // health would be lost.
  if (const HeroAvatar* portrait = HeroTarget(target)) return portrait->currentHealth();
  return Questions().currentHealth(RecordTarget(target));
}

int ComponentEffectBattle::maxHealth(EffectTarget target) const {
  if (const HeroAvatar* portrait = HeroTarget(target)) return portrait->maxHealth();
  return Questions().maxHealth(RecordTarget(target));
}

bool ComponentEffectBattle::isDeadOrNull(EffectTarget target) const {
  // An empty handle is no portrait, so it goes on to the state's question as a null record.
  if (const HeroAvatar* portrait = HeroTarget(target)) return portrait->IsDeadOrNull();
  return Questions().isDeadOrNull(RecordTarget(target));
}

bool ComponentEffectBattle::isDefending(EffectTarget target) const { return Questions().isDefending(RecordTarget(target)); }

// ---- operations ----

void ComponentEffectBattle::Damage(EffectTarget target, int amount, EffectBattle::DamageKind kind) {
  if (IDamageable* damageable = Damageable(target)) damageable->TakeFixedDamage(amount, TypeOf(kind));
}

void ComponentEffectBattle::Attack(EffectTarget target, EffectPart part, Finished finished, AttackLanded landed) {
  IDamageable* damageable = Damageable(target);
  // TakeCombatDamage takes the attacker by reference, so a source is needed as well as a target.
  // The side is passed as a pointer and may be null.
  if (damageable == nullptr || _source == nullptr) {
    // No strike takes place here, so landed is not called and only finished runs.
    if (finished) finished();
    return;
  }
  damageable->TakeCombatDamage(*_source, _side, ParticleOf(part), std::move(finished),
                               [onLanded = std::move(landed)](VestrelCard& attacker, CardController* attackerSide,
                                                            Finished effectFinished, bool damageWasDealt) {
                                 // Uses the attacker and side that the strike reports and captures
                                 // nothing of this adapter, which may be gone by the time the
                                 // strike lands.
                                 ComponentEffectBattle battle(&attacker, attackerSide);
                                 // The handler receives effectFinished and takes over the duty to
                                 // run it, so follow-up steps can complete before the effect
                                 // counts as finished.
                                 onLanded(battle, damageWasDealt, std::move(effectFinished));
                               });
}

void ComponentEffectBattle::ActivateVampirism(int amount, Finished finished) {
  // The controller does the healing for a given card, so both are needed; with either missing the
  // callback runs at once.
  if (_side == nullptr || _source == nullptr) {
    if (finished) finished();
    return;
  }
  _side->ActivateVampirism(*_source, amount, std::move(finished));
}

void ComponentEffectBattle::RestoreHealth(EffectTarget target, int amount, bool showEffect) {
  if (IDamageable* damageable = Damageable(target)) damageable->RestoreHealth(amount, showEffect);
}

void ComponentEffectBattle::LoseHealthPercentage(EffectTarget target, int percentage, Finished finished) {
  IDamageable* damageable = Damageable(target);
  if (damageable == nullptr) {
    if (finished) finished();
    return;
  }
  damageable->LoseHealthPercentage(percentage, std::move(finished));
}

void ComponentEffectBattle::ArmRebound(EffectTarget target, int amount) {
  // Like the damage and healing operations, this accepts cards and portraits alike.
  if (IDamageable* damageable = Damageable(target)) damageable->SetReboundDamage(amount);
}

void ComponentEffectBattle::SetEnraged(EffectTarget target, int amount, EffectPart part) {
  // From here to InvokeFree the target must be a card with a record; a portrait or an empty handle
  // is ignored without notice.
  if (VestrelCard* card = CardTarget(target)) card->SetEnraged(amount, ParticleOf(part));
}

void ComponentEffectBattle::RemoveEnraged(EffectTarget target) {
  if (VestrelCard* card = CardTarget(target)) card->RemoveEnraged();
}

void ComponentEffectBattle::SetGuard(EffectTarget target, EffectPart part) {
  if (VestrelCard* card = CardTarget(target)) card->SetGuardActive(ParticleOf(part));
}

void ComponentEffectBattle::Freeze(EffectTarget target, EffectPart part) {
  if (VestrelCard* card = CardTarget(target)) card->Freeze(ParticleOf(part));
}

void ComponentEffectBattle::Silence(EffectTarget target, bool bySpell) {
  if (VestrelCard* card = CardTarget(target)) card->SetSilenced(bySpell);
}

void ComponentEffectBattle::IgnoreSkill(EffectTarget target) {
  if (VestrelCard* card = CardTarget(target)) card->SetSkillIgnored();
}

void ComponentEffectBattle::ProtectFromSpells(EffectTarget target, EffectPart part) {
  if (VestrelCard* card = CardTarget(target)) card->ProtectFromSpells(ParticleOf(part));
}

void ComponentEffectBattle::GrantFreeSkillCost(EffectTarget target) {
  if (VestrelCard* card = CardTarget(target)) card->cardBattleData()->SetFreeSkillCost(true);
}

void ComponentEffectBattle::InvokeFree(EffectTarget target, LibrarySkill skill) {
  VestrelCard* creature = CardTarget(target);
  if (creature == nullptr) return;
  // Any value other than Enrage selects the defend skill, so a further LibrarySkill value needs
  // its own branch here.
  const ActiveSkillSO* librarySkill = skill == LibrarySkill::Enrage ? SOLibrary::enrage() : SOLibrary::defend();
  // The creature may stand on either side, so its own controller runs the skill; this adapter's
  // side is used only when the creature has none assigned.
  CardController* owner = creature->assignedCardController() ? creature->assignedCardController() : _side;
  // Both are checked before the record changes, since otherwise a skill would be added that no
  // controller goes on to activate.
  if (librarySkill == nullptr || owner == nullptr) return;
  // The skill has to be on the record before ActivateCreatureSkill is called for the creature.
  creature->cardBattleData()->AddSkillToExecute(librarySkill);
  owner->ActivateCreatureSkill(*creature, false);
}

void ComponentEffectBattle::ProtectHero(EffectTarget target, int rounds, EffectPart part) {
  // The mirror case of the card operations: only a portrait can be protected, and a card is
  // ignored.
  if (HeroAvatar* hero = HeroTarget(target)) hero->SetProtectionActive(rounds, ParticleOf(part));
}

void ComponentEffectBattle::AddEnergy(int amount) {
  // Energy and mana go to the own portrait only; without one the amount is dropped.
  if (HeroAvatar* hero = OwnHero()) hero->AddEnergy(amount, true);
}

void ComponentEffectBattle::AddMana(int amount) {
  if (HeroAvatar* hero = OwnHero()) hero->AddMana(amount, true);
}

void ComponentEffectBattle::RemoveMana(int amount) {
  if (HeroAvatar* hero = OwnHero()) hero->RemoveMana(amount);
}

void ComponentEffectBattle::StartManaDefense(int amount, EffectPart part) {
  if (_side != nullptr) _side->StartManaDefense(amount, ParticleOf(part));
}

void ComponentEffectBattle::SetDarkPactCostPercentage(int percentage) {
  if (_side != nullptr) _side->SetDarkPactCostPercentage(percentage);
}

void ComponentEffectBattle::ArmEruption(EffectPart part, Blast blast) {
  CardController* enemy = SideOf(Side::Enemy);
  // The blast is stored with the enemy's controller, so without an enemy it is discarded and never
  // goes off.
  if (enemy == nullptr) return;
  ImpactParticle* particle = ParticleOf(part);
  // The cracks of the played effect wait on the enemy's board for the blast.
  MagmaEruptionAnimation* cracks =
      particle != nullptr ? particle->gameObject().GetComponent<MagmaEruptionAnimation>() : nullptr;
  // A local copy lets the lambda capture the controller pointer instead of this adapter, which may
  // no longer exist when the blast goes off. The controller itself must still exist then.
  CardController* arming = _side;
  enemy->SetMagmaEruptionActive(
      [strike = std::move(blast), arming] {
        // The blast runs without a source card, so an Attack made from it would finish at once
        // without striking. The side is the arming one, so Own and Enemy keep their meaning
        // although the enemy's controller holds the callback.
        ComponentEffectBattle armingSide(nullptr, arming);
        strike(armingSide);
      },
      cracks);
}

void ComponentEffectBattle::Draw(int amount, Finished finished) {
  if (_side == nullptr) {
    if (finished) finished();
    return;
  }
  _side->DrawCards(amount, false, false, std::move(finished));
}

void ComponentEffectBattle::Discard(Side side, int amount, bool randomOrder, Finished finished) {
  CardController* discarding = SideOf(side);
  if (discarding == nullptr) {
    if (finished) finished();
    return;
  }
  discarding->DiscardCards(amount, randomOrder, std::move(finished));
}

void ComponentEffectBattle::DiscardCopiesFromOtherSide(const CardSO* card, Finished finished) {
  CardController* other = SideOf(Side::Enemy);
  if (other == nullptr) {
    if (finished) finished();
    return;
  }
  other->DiscardCopies(card, std::move(finished));
}

void ComponentEffectBattle::SendToGraveyard(EffectTarget target, Finished finished) {
  VestrelCard* card = CardTarget(target);
  // Needs the card, which must have a record, and also the own controller, which carries out the
  // move.
  if (card == nullptr || _side == nullptr) {
    if (finished) finished();
    return;
  }
  _side->SendToGraveyardInstantly(*card, false, false, std::move(finished));
}

void ComponentEffectBattle::SummonFromGraveyard(Summon which, int health, int turnsToLive, Finished finished) {
  if (_side == nullptr) {
    if (finished) finished();
    return;
  }
  // Each case returns after moving finished away; leaving the switch instead would reach the test
  // at the end with a callback that has already been handed over.
  switch (which) {
    case Summon::LastDestroyed:
      _side->SummonLastDestroyedCreatureFromGraveyard(health, turnsToLive, std::move(finished));
      return;
    case Summon::Any:
      // Any and Undead share this call and differ only in the third argument.
      _side->SummonCreatureFromGraveyard(health, turnsToLive, false, std::move(finished));
      return;
    case Summon::Undead:
      _side->SummonCreatureFromGraveyard(health, turnsToLive, true, std::move(finished));
      return;
  }
  // Reached only for a value outside the three cases; running the callback keeps the caller from
  // waiting for a summon that never starts.
  if (finished) finished();
}

void ComponentEffectBattle::RequestEndOfTurn(Side side, bool waitForRemainingActions) {
  // The side is relative to this adapter, so Enemy asks the opponent's controller; if there is
  // none, the request is dropped.
  if (CardController* controller = SideOf(side)) controller->RequestEndOfTurn(waitForRemainingActions);
}

void ComponentEffectBattle::SetOncePerTurnCardUsed(const CardSO* card) {
  if (_side != nullptr) _side->SetOncePerTurnCardUsed(card);
}

}  // namespace vestrel
