#pragma once

#include <memory>
#include <span>
#include <vector>

#include "game/battle/kinds/EffectBattle.h"
#include "game/battle/rules/BattleState.h"

namespace vestrel {

class CardBattleData;

// The kinds' questions answered off the battle's state: one side's part (the acting side), the
// other's, and the source card's record (a board slot's or a hand card's; none for a hero skill).
// What the computer weighs and what a card's playability asks read this, so a question has one
// answer whether a view or a bare state asks it.
//
// A card target is the record it names (records keep their address while they move), a hero
// target the side's BattleState::Hero. Only questions: it is handed out as a const EffectBattle,
// the kinds' questions take nothing else, and an operation reached anyway is refused (logged, its
// finished callback run) without touching the state.
class BattleStateQuestions final : public EffectBattle {
 public:
  // What a running side holds beside its state: the cards of its latest draw and the duel's
  // seeded generator.
  struct Outside {
    std::span<const std::shared_ptr<CardBattleData>> drawn;
    RandomSource* syncedRandom = nullptr;
  };

  // own may be missing (then every question answers as for an empty board), other too.
  BattleStateQuestions(const BattleState::Side* own, const BattleState::Side* other, const CardBattleData* source)
      : _own(own), _other(other), _source(source) {}
  BattleStateQuestions(const BattleState::Side* own, const BattleState::Side* other, const CardBattleData* source,
                       Outside outside)
      : _own(own), _other(other), _source(source), _outside(outside) {}

  static EffectTarget TargetOf(const CardBattleData* record);
  static EffectTarget TargetOf(const BattleState::Hero* hero);
  // The record a card target names; none for a hero or an empty target.
  const CardBattleData* RecordOf(EffectTarget target) const;

  bool hasSourceRecord() const override { return _source != nullptr; }
  int sourceLevel() const override;
  int sourceAttack() const override;
  int sourceHealthPercentage() const override;
  int sourceTurnsToLive() const override;
  bool sourceEnraged() const override;
  bool sourceDefending() const override;
  bool sourceIsSpell() const override;
  bool sourceIsIceShard() const override;
  const CardSO* sourceCard() const override;
  EffectTarget sourceTarget() const override { return TargetOf(_source); }
  bool sourceHasVampirism() const override;
  int sourceVampirismHealing() const override;

  bool hasSide() const override { return _own != nullptr; }
  bool hasOtherSide() const override { return _other != nullptr; }
  bool hasHero() const override { return _own != nullptr; }
  int energy() const override;
  int mana() const override;
  int maxLife() const override;
  int currentLife() const override;
  bool heroShown() const override;
  bool avatarAvailable() const override;
  bool deckAvailable() const override;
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

  int livingCount(Side side) const override;
  bool holdsCreatures(Side side) const override { return livingCount(side) > 0; }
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
  // A state has no place in a scene: the centres are the origin.
  engine::Vector3 boardCentre(Side side) const override;
  engine::Vector3 bothBoardsCentre() const override;

  bool isCard(EffectTarget target) const override { return RecordOf(target) != nullptr; }
  bool isHero(EffectTarget target) const override { return HeroOf(target) != nullptr; }
  const CardSO* cardOf(EffectTarget target) const override;
  int manaCostOf(EffectTarget target) const override;
  bool isPlayableCard(EffectTarget target) const override;
  int attackOf(EffectTarget target) const override;
  int currentHealth(EffectTarget target) const override;
  int maxHealth(EffectTarget target) const override;
  bool isDeadOrNull(EffectTarget target) const override;
  bool isDefending(EffectTarget target) const override;

  // The board's answers the sides ask too, on one side's part of the state.
  // Creatures standing with any health left, and those holding a record at all (a creature at 0
  // still holds its slot until it goes to the graveyard).
  static bool Lives(const BattleState::Slot& slot);
  static bool Holds(const BattleState::Slot& slot) { return static_cast<bool>(slot.card); }
  static int HeldCount(const BattleState::Side& side);
  static bool CreatureSlotsFull(const BattleState::Side& side);
  static bool HoldsCounter(const BattleState::Side& side) { return Holds(side.counter); }
  static bool IsAttackUseful(const BattleState::Side& defending, const CardBattleData& attacker);

 private:
  const BattleState::Side* SideOf(Side side) const { return side == Side::Own ? _own : _other; }
  const BattleState::Hero* HeroOf(EffectTarget target) const;

  // ---- not for a question-only battle ----
  void Damage(EffectTarget target, int amount, DamageKind kind) override;
  void Attack(EffectTarget target, EffectPart part, Finished finished, AttackLanded landed) override;
  void ActivateVampirism(int amount, Finished finished) override;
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
  void InvokeFree(EffectTarget target, LibrarySkill skill) override;
  void ProtectHero(EffectTarget target, int rounds, EffectPart part) override;
  void AddEnergy(int amount) override;
  void AddMana(int amount) override;
  void RemoveMana(int amount) override;
  void StartManaDefense(int amount, EffectPart part) override;
  void SetDarkPactCostPercentage(int percentage) override;
  void ArmEruption(EffectPart part, Blast blast) override;
  void Draw(int amount, Finished finished) override;
  void Discard(Side side, int amount, bool randomOrder, Finished finished) override;
  void DiscardCopiesFromOtherSide(const CardSO* card, Finished finished) override;
  void SendToGraveyard(EffectTarget target, Finished finished) override;
  void SummonFromGraveyard(Summon which, int health, int turnsToLive, Finished finished) override;
  void RequestEndOfTurn(Side side, bool waitForRemainingActions) override;
  void SetOncePerTurnCardUsed(const CardSO* card) override;

  const BattleState::Side* _own;
  const BattleState::Side* _other;
  const CardBattleData* _source;
  Outside _outside{};
};

}  // namespace vestrel
