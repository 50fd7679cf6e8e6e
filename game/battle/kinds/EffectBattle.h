#pragma once

#include <functional>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/battle/kinds/EffectPart.h"
#include "game/battle/kinds/EffectTarget.h"

namespace vestrel {

class CardSO;
class RandomSource;

// The running battle as an effect or target kind sees it from the acting side: what a rule may
// ask (the source card's values, the sides' values, the boards) and what it may do (damage, heal,
// states, energy, mana, draws, discards, summons, turns). The kinds sit below the boards, so the
// battle above implements this; every question answers as for an empty board when the side, the
// source or the target is missing, and every operation then does nothing.
//
// An object of it lives for one call of a kind's rule. A rule that finishes later (a landed attack,
// an armed eruption) is handed a battle again when it runs, and keeps no reference to this one.
class EffectBattle {
 public:
  using Finished = std::function<void()>;

  // "Own" is the acting side, "Enemy" the other.
  enum class Side { Own, Enemy };
  // How a hit counts against protections and rebounds.
  enum class DamageKind { Combat, Spell, True };
  // The library skills a creature may be made to use at once and for free.
  enum class LibrarySkill { Enrage, Defend };
  // Which creature a summon brings back from the own graveyard.
  enum class Summon { LastDestroyed, Any, Undead };

  // (the battle when the hit has landed, whether damage was dealt, the effect's finished callback)
  using AttackLanded = std::function<void(EffectBattle& battle, bool damageDealt, Finished finished)>;
  // The blast of an armed eruption, with the arming side's battle at the time it goes off.
  using Blast = std::function<void(EffectBattle& armingSide)>;

  virtual ~EffectBattle() = default;

  // ---- the source card (none for a hero skill) ----
  // Whether the source is a card that holds a battle record.
  virtual bool hasSourceRecord() const = 0;
  // The record's level and attack power; 0 without a record.
  virtual int sourceLevel() const = 0;
  virtual int sourceAttack() const = 0;
  virtual int sourceHealthPercentage() const = 0;
  // Negative for a creature that stays; 0 without a record.
  virtual int sourceTurnsToLive() const = 0;
  virtual bool sourceEnraged() const = 0;
  virtual bool sourceDefending() const = 0;
  virtual bool sourceIsSpell() const = 0;
  virtual bool sourceIsIceShard() const = 0;
  // The source's definition (none without one); compared, never looked into.
  virtual const CardSO* sourceCard() const = 0;
  // The source as a target; empty without a source.
  virtual EffectTarget sourceTarget() const = 0;

  // ---- the sides ----
  virtual bool hasSide() const = 0;
  virtual bool hasOtherSide() const = 0;
  virtual bool hasHero() const = 0;
  // The own hero's values; 0 without a hero.
  virtual int energy() const = 0;
  virtual int mana() const = 0;
  virtual int maxLife() const = 0;
  virtual int currentLife() const = 0;
  // Whether the own portrait is shown (a hero-less battle has none).
  virtual bool heroShown() const = 0;
  virtual bool avatarAvailable() const = 0;
  virtual bool deckAvailable() const = 0;
  virtual int handCount(Side side) const = 0;
  virtual bool handHoldsCounter() const = 0;
  virtual int cardsPlayedThisTurn() const = 0;
  virtual int iceShardsPlayedThisTurn() const = 0;
  virtual int darkPactCostPercentage() const = 0;
  virtual bool oncePerTurnCardUsed(const CardSO* card) const = 0;
  virtual bool otherSideTurnActive() const = 0;
  virtual bool eruptionArmedAgainstEnemy() const = 0;
  // Whether the own side's latest draw brought that card.
  virtual bool drewCard(const CardSO* card) const = 0;
  virtual bool graveyardHoldsCreatures() const = 0;
  virtual bool graveyardHoldsUndead() const = 0;
  // True without an own board.
  virtual bool creatureSlotsFull() const = 0;
  // The battle's limits.
  virtual int maxEnergy() const = 0;
  virtual int maxMana() const = 0;
  virtual int maxCardsInHand() const = 0;
  // The duel generator, which keeps both peers alike; none without a side.
  virtual RandomSource* syncedRandom() const = 0;

  // ---- the boards ----
  virtual int livingCount(Side side) const = 0;
  virtual bool holdsCreatures(Side side) const = 0;
  // The living creatures of a board in slot order.
  virtual std::vector<EffectTarget> livingCreatures(Side side) const = 0;
  virtual std::vector<EffectTarget> creaturesNotEnraged(Side side) const = 0;
  // The side's portrait and counter card; empty when there is none.
  virtual EffectTarget hero(Side side) const = 0;
  virtual EffectTarget ownCounter() const = 0;
  virtual bool hasCreatureAtOrBelowHealthPercentage(Side side, int percentage) const = 0;
  virtual bool hasCreatureNotEnraged(Side side) const = 0;
  virtual bool hasCreatureNotDefending(Side side) const = 0;
  // A creature the source could still silence.
  virtual bool hasCreatureNotSilenced(Side side) const = 0;
  virtual bool enemyHasCreatureWhereSilencingIsUseful() const = 0;
  virtual bool enemyHasCreatureWithoutMagicBarrier() const = 0;
  virtual bool enemyHasCreatureWithoutAllyInColumn() const = 0;
  // The source's attack is worth making on the enemy board (also without enemy creatures).
  virtual bool attackIsUseful() const = 0;
  // Where the player's selection frame sits: over a board, or halfway between both.
  virtual engine::Vector3 boardCentre(Side side) const = 0;
  virtual engine::Vector3 bothBoardsCentre() const = 0;

  // ---- a target ----
  virtual bool isCard(EffectTarget target) const = 0;
  virtual bool isHero(EffectTarget target) const = 0;
  // The card's definition; none for a portrait.
  virtual const CardSO* cardOf(EffectTarget target) const = 0;
  virtual int manaCostOf(EffectTarget target) const = 0;
  virtual bool isPlayableCard(EffectTarget target) const = 0;
  virtual int attackOf(EffectTarget target) const = 0;
  virtual int currentHealth(EffectTarget target) const = 0;
  virtual int maxHealth(EffectTarget target) const = 0;
  virtual bool isDeadOrNull(EffectTarget target) const = 0;
  virtual bool isDefending(EffectTarget target) const = 0;

  // ---- operations ----
  virtual void Damage(EffectTarget target, int amount, DamageKind kind) = 0;
  // The source creature attacks; landed runs when the hit (or its rebound) has landed.
  virtual void Attack(EffectTarget target, EffectPart part, Finished finished, AttackLanded landed) = 0;
  virtual void ActivateVampirism(int amount, Finished finished) = 0;
  virtual bool sourceHasVampirism() const = 0;
  virtual int sourceVampirismHealing() const = 0;
  virtual void RestoreHealth(EffectTarget target, int amount, bool showEffect) = 0;
  // The target calls finished itself, when the loss has landed.
  virtual void LoseHealthPercentage(EffectTarget target, int percentage, Finished finished) = 0;
  virtual void ArmRebound(EffectTarget target, int amount) = 0;
  virtual void SetEnraged(EffectTarget target, int amount, EffectPart part) = 0;
  virtual void RemoveEnraged(EffectTarget target) = 0;
  virtual void SetGuard(EffectTarget target, EffectPart part) = 0;
  virtual void Freeze(EffectTarget target, EffectPart part) = 0;
  virtual void Silence(EffectTarget target, bool bySpell) = 0;
  virtual void IgnoreSkill(EffectTarget target) = 0;
  virtual void ProtectFromSpells(EffectTarget target, EffectPart part) = 0;
  virtual void GrantFreeSkillCost(EffectTarget target) = 0;
  // The creature uses the library skill at once and for free, through its own side's sequence.
  virtual void InvokeFree(EffectTarget target, LibrarySkill skill) = 0;
  virtual void ProtectHero(EffectTarget target, int rounds, EffectPart part) = 0;
  virtual void AddEnergy(int amount) = 0;
  virtual void AddMana(int amount) = 0;
  virtual void RemoveMana(int amount) = 0;
  virtual void StartManaDefense(int amount, EffectPart part) = 0;
  virtual void SetDarkPactCostPercentage(int percentage) = 0;
  // Arms an eruption on the enemy's board; the cracks of part wait there for the blast.
  virtual void ArmEruption(EffectPart part, Blast blast) = 0;
  // A draw outside the sequence, free, cut to the hand's free space.
  virtual void Draw(int amount, Finished finished) = 0;
  virtual void Discard(Side side, int amount, bool randomOrder, Finished finished) = 0;
  // Every copy of the card in the other side's hand and deck goes to the banishment.
  virtual void DiscardCopiesFromOtherSide(const CardSO* card, Finished finished) = 0;
  virtual void SendToGraveyard(EffectTarget target, Finished finished) = 0;
  virtual void SummonFromGraveyard(Summon which, int health, int turnsToLive, Finished finished) = 0;
  virtual void RequestEndOfTurn(Side side, bool waitForRemainingActions) = 0;
  virtual void SetOncePerTurnCardUsed(const CardSO* card) = 0;
};

}  // namespace vestrel
