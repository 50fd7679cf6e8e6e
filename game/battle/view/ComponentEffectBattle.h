/*
 * Gives skill effects and target definitions a way to read and change a running battle without
 * knowing the scene's types. Callers that hold views use the static Activate and PossibleTargets,
 * which build a temporary instance, convert between views and handles, and run the effect or
 * definition against it. That code then calls back into the overrides, asking questions and
 * ordering operations as it needs. An instance holds two borrowed pointers and no battle state of
 * its own, so it is cheap to create wherever a callback needs one.
 */
#pragma once

#include <span>
#include <vector>

#include "game/battle/kinds/EffectBattle.h"
#include "game/battle/kinds/effects/CombatEffect.h"
#include "game/battle/rules/BattleStateQuestions.h"

namespace vestrel {

// Only pointers and references to these types appear below, so forward declarations are enough;
// the source file includes the full types that its casts and calls need.
class CardController;
class Field;
class HeroAvatar;
class IDamageable;
class ImpactParticle;
class TargetDefinition;
class VestrelCard;

// The battle the effect and target kinds act on, as the scene components hold it today: one side
// (its CardController) and the card that uses the skill. A thin adapter over the components'
// own operations; a target handle is the IDamageable it names, an effect part the ImpactParticle.
// Its questions are the state's (BattleStateQuestions on the side's part of the battle's state),
// but for the handles and the boards' places in the scene. Either pointer may be missing: then the
// questions answer as for an empty board.
class ComponentEffectBattle final : public EffectBattle {
 public:
  // Neither pointer is owned, and both objects must outlive the use of the instance. One can be
  // given without the other: ArmEruption builds an instance with a side and no source.
  ComponentEffectBattle(VestrelCard* source, CardController* side) : _source(source), _side(side) {}

  // A handle does not keep the static type of what it wraps, so Damageable may only be given
  // handles that were made from an IDamageable.
  static EffectTarget TargetOf(IDamageable* damageable);
  static IDamageable* Damageable(EffectTarget target);
  static std::vector<EffectTarget> TargetsOf(const std::vector<IDamageable*>& damageables);
  static std::vector<IDamageable*> Damageables(const std::vector<EffectTarget>& targets);

  // The kinds' operations for callers that hold views.
  static void Activate(const CombatEffect& effect, VestrelCard* source, const std::vector<IDamageable*>& targets,
                       CardController* side, CombatEffect::CombatEffectFinished finished,
                       std::span<ImpactParticle* const> impactParticles = {});
  // targetChoicePossible is passed by reference to the definition, so the caller reads the
  // definition's answer from it after the call.
  static std::vector<IDamageable*> PossibleTargets(const TargetDefinition& definition, CardController* side,
                                                   VestrelCard* source, bool useSyncedRandomness,
                                                   bool& targetChoicePossible);

  // Questions about the source look at the card's record, so a card view without one counts as
  // having no source record.
  bool hasSourceRecord() const override;
  int sourceLevel() const override;
  int sourceAttack() const override;
  int sourceHealthPercentage() const override;
  int sourceTurnsToLive() const override;
  bool sourceEnraged() const override;
  bool sourceDefending() const override;
  bool sourceIsSpell() const override;
  bool sourceIsIceShard() const override;
  const CardSO* sourceCard() const override;
  // A view handle made from _source alone, whether or not the card has a record.
  EffectTarget sourceTarget() const override;

  // Answered from the pointer itself, while hasOtherSide has to go through the own controller.
  bool hasSide() const override { return _side != nullptr; }
  bool hasOtherSide() const override;
  bool hasHero() const override;
  int energy() const override;
  int mana() const override;
  int maxLife() const override;
  int currentLife() const override;
  bool heroShown() const override;
  bool avatarAvailable() const override;
  bool deckAvailable() const override;
  // Own and Enemy are relative to the side given to the constructor and not to whose turn it is.
  int handCount(Side side) const override;
  bool handHoldsCounter() const override;
  int cardsPlayedThisTurn() const override;
  int iceShardsPlayedThisTurn() const override;
  int darkPactCostPercentage() const override;
  bool oncePerTurnCardUsed(const CardSO* card) const override;
  bool otherSideTurnActive() const override;
  bool eruptionArmedAgainstEnemy() const override;
  bool drewCard(const CardSO* card) const override;
  bool graveyardHoldsCreatures() const override;
  bool graveyardHoldsUndead() const override;
  bool creatureSlotsFull() const override;
  int maxEnergy() const override;
  int maxMana() const override;
  int maxCardsInHand() const override;
  RandomSource* syncedRandom() const override;

  // Counts and yes-or-no answers come from the state, while the lists of handles come from the
  // boards in the scene. An effect that tests one and acts on the other relies on the two
  // agreeing.
  int livingCount(Side side) const override;
  bool holdsCreatures(Side side) const override;
  std::vector<EffectTarget> livingCreatures(Side side) const override;
  std::vector<EffectTarget> creaturesNotEnraged(Side side) const override;
  EffectTarget hero(Side side) const override;
  EffectTarget ownCounter() const override;
  bool hasCreatureAtOrBelowHealthPercentage(Side side, int percentage) const override;
  bool hasCreatureNotEnraged(Side side) const override;
  bool hasCreatureNotDefending(Side side) const override;
  bool hasCreatureNotSilenced(Side side) const override;
  bool enemyHasCreatureWhereSilencingIsUseful() const override;
  bool enemyHasCreatureWithoutMagicBarrier() const override;
  bool enemyHasCreatureWithoutAllyInColumn() const override;
  bool attackIsUseful() const override;
  engine::Vector3 boardCentre(Side side) const override;
  engine::Vector3 bothBoardsCentre() const override;

  // True only for a card view that has a record, so a target can be neither a card nor a hero.
  bool isCard(EffectTarget target) const override;
  bool isHero(EffectTarget target) const override;
  const CardSO* cardOf(EffectTarget target) const override;
  int manaCostOf(EffectTarget target) const override;
  bool isPlayableCard(EffectTarget target) const override;
  int attackOf(EffectTarget target) const override;
  // Health and death are answered for cards and portraits; the card, cost, attack and defending
  // questions treat a portrait as a target without a record.
  int currentHealth(EffectTarget target) const override;
  int maxHealth(EffectTarget target) const override;
  bool isDeadOrNull(EffectTarget target) const override;
  bool isDefending(EffectTarget target) const override;

  void Damage(EffectTarget target, int amount, EffectBattle::DamageKind kind) override;
  // On a strike, landed receives a new adapter, whether damage was dealt, and the callback that it
  // must then run. If the target or the source is missing, only finished runs.
  void Attack(EffectTarget target, EffectPart part, Finished finished, AttackLanded landed) override;
  void ActivateVampirism(int amount, Finished finished) override;
  bool sourceHasVampirism() const override;
  int sourceVampirismHealing() const override;
  void RestoreHealth(EffectTarget target, int amount, bool showEffect) override;
  void LoseHealthPercentage(EffectTarget target, int percentage, Finished finished) override;
  void ArmRebound(EffectTarget target, int amount) override;
  void SetEnraged(EffectTarget target, int amount, EffectPart part) override;
  void RemoveEnraged(EffectTarget target) override;
  void SetGuard(EffectTarget target, EffectPart part) override;
  void Freeze(EffectTarget target, EffectPart part) override;
  void Silence(EffectTarget target, bool bySpell) override;
  void IgnoreSkill(EffectTarget target) override;
  void ProtectFromSpells(EffectTarget target, EffectPart part) override;
  void GrantFreeSkillCost(EffectTarget target) override;
  // The creature's own controller activates the skill, with this side as the fallback.
  void InvokeFree(EffectTarget target, LibrarySkill skill) override;
  void ProtectHero(EffectTarget target, int rounds, EffectPart part) override;
  void AddEnergy(int amount) override;
  void AddMana(int amount) override;
  void RemoveMana(int amount) override;
  void StartManaDefense(int amount, EffectPart part) override;
  void SetDarkPactCostPercentage(int percentage) override;
  // The blast is kept by the enemy's controller and runs later, with an adapter for this side that
  // has no source.
  void ArmEruption(EffectPart part, Blast blast) override;
  void Draw(int amount, Finished finished) override;
  void Discard(Side side, int amount, bool randomOrder, Finished finished) override;
  void DiscardCopiesFromOtherSide(const CardSO* card, Finished finished) override;
  void SendToGraveyard(EffectTarget target, Finished finished) override;
  void SummonFromGraveyard(Summon which, int health, int turnsToLive, Finished finished) override;
  void RequestEndOfTurn(Side side, bool waitForRemainingActions) override;
  void SetOncePerTurnCardUsed(const CardSO* card) override;

 private:
  // The questions' one answer, off the side's part of the battle's state.
  BattleStateQuestions Questions() const;
  // A card view's handle as the state names it (its record); empty for anything else.
  static EffectTarget RecordTarget(EffectTarget target);
  // Null when that side is missing; the enemy cannot be found without the own side.
  CardController* SideOf(Side side) const;
  // Both boards are reached through the own controller.
  Field* FieldOf(Side side) const;
  HeroAvatar* OwnHero() const;

  // Not owned. It may be null, and a card that is present may still lack a record, so the two are
  // tested separately.
  VestrelCard* _source;
  // Not owned. It is also the way to the enemy, the boards and the portraits, so a null here
  // removes all of those.
  CardController* _side;
};

}  // namespace vestrel
