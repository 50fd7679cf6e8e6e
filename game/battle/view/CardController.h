#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "engine/events/Event.h"
#include "engine/events/OneShot.h"
#include "engine/routines/Routine.h"
#include "game/cards/ActionNotPossibleReason.h"
#include "game/cards/CardBattleData.h"
#include "game/battle/view/BattleActions.h"
#include "game/battle/view/BattleEvents.h"
#include "game/battle/rules/BattleState.h"
#include "game/battle/view/CardPlace.h"
#include "game/utilities/RandomSource.h"

namespace vestrel {

class ActiveSkillSO;
class BattleSequencer;
class CardAnimator;
class CardSO;
class CardStack;
class CounterCardSO;
class Field;
class Hand;
class HeroAvatar;
class IDamageable;
class IDuelLink;
class ImpactParticle;
class InputBlocker;
class SideRules;
class MagmaEruptionAnimation;
class TargetSelector;
class VestrelCard;
class VFXAnimator;
class YourOpponentsTurnText;

// One side of a battle: its hero's turn state, its deck and starting hand, its draws, its turn from
// start to hand-over, its card plays and its creatures' skills and counters. The player drives the
// player's side through the controls (here: a harness script), the computer opponent drives the
// other through the same operations.
class CardController : public engine::Component {
public:
  static constexpr float COUNTER_EFFECT_DELAY = 0.3f;
  static constexpr float COUNTER_DESTROY_DELAY = 0.4f;
  static constexpr float SPELL_DESTROY_DELAY = 0.4f;
  static constexpr float SEND_GY_TO_DECK_DELAY = 0.5f;
  static constexpr float DOUBLE_ATTACK_DELAY = 0.2f;
  static constexpr float END_TURN_DELAY = 0.3f;
  static constexpr float VAMPIRISM_THORNS_DELAY = 0.2f;
  static constexpr float ULMECATL_FLIP_DELAY = 0.3f;

  // The side's scene objects.
  struct References {
    Hand* hand = nullptr;
    HeroAvatar* heroAvatar = nullptr;
    Field* field = nullptr;
    CardController* otherCardController = nullptr;
    CardAnimator* cardAnimator = nullptr;
    VFXAnimator* vfxAnimator = nullptr;
    TargetSelector* targetSelector = nullptr;
    BattleSequencer* battleSequencer = nullptr;
    InputBlocker* inputBlocker = nullptr;
    YourOpponentsTurnText* yourOpponentsTurnText = nullptr;
    bool isPlayer = true;
  };

  void Setup(const References& references);

  // The battle's one path for actions: the player's controls, the computer and (later) the duel
  // peer hand theirs here. Owned by the player's side; both sides answer with the same one.
  BattleActions& actions();
  // What the battle's rules report (moves, hits, heals, deaths, states, turns), one per battle,
  // owned and shared as actions() is.
  BattleEvents& events();
  // The battle's one state, owned and shared as actions() is. The values that have moved into it
  // live here and nowhere else: the components read and change them through it.
  // Found once and kept (the rules ask for it at every step); Setup finds it again.
  BattleState& state() { return _boundState != nullptr ? *_boundState : BindState(); }
  const BattleState& state() const { return const_cast<CardController*>(this)->state(); }
  // The same state for a piece that may outlive the sides (a portrait keeps its hero's values there).
  std::shared_ptr<BattleState> sharedState();
  // This side's part of state().
  BattleState::Side& side() { return _boundSide != nullptr ? *_boundSide : BindSide(); }
  const BattleState::Side& side() const { return const_cast<CardController*>(this)->side(); }
  // The play of a hand card as the controls mean it: to the closest free creature slot.
  BattleAction PlayAction(const VestrelCard& handCard) const;
  // The play of hand card handIndex to the free slot nearest its rest place, from the records and
  // the board's numbers alone: the computer's play, the same in a battle with views or without.
  BattleAction PlayAction(int handIndex) const;

  // The battle's turn count, shared by both sides in state(); each side's start routine sets it to 0.
  int totalTurnCounter() const { return state().totalTurnCounter; }
  // A realtime duel's link to the other device; none detaches it. While none is attached in a
  // duel the side does not deal its starting hand, and the other side waits for the peer's choices.
  void SetBattlefieldRpcHandler(IDuelLink* link) { _duelLink = link; }
  IDuelLink* battlefieldRpcHandler() const { return _duelLink; }
  // The peer has reached the second hit of this side's double attack.
  void SetDoubleAttackSynced() { _doubleAttackSynced = true; }
  bool doubleAttackSynced() const { return _doubleAttackSynced; }

  bool isPlayer() const { return _isPlayer; }
  // The side's turn counters and flags live in side().
  bool turnActive() const { return side().turnActive; }
  bool battleFinished() const { return side().battleFinished; }
  int turnCounter() const { return side().turnCounter; }
  bool deckAvailable() const { return side().deckAvailable; }
  bool avatarAvailable() const { return side().avatarAvailable; }
  int cardsPlayedThisTurn() const { return side().cardsPlayedThisTurn; }
  int iceShardCardsPlayedThisTurn() const { return side().iceShardCardsPlayedThisTurn; }
  int manaSpentThisTurn() const { return side().manaSpentThisTurn; }
  int allyCreaturesLostThisTurn() const { return side().allyCreaturesLostThisTurn; }
  int darkPactCostPct() const { return side().darkPactCostPct; }
  void SetDarkPactCostPct(int percentage) { side().darkPactCostPct = percentage; }
  // Copies of the cards the last draw took, as they were drawn (the lucky draw reads them).
  const std::vector<std::shared_ptr<CardBattleData>>& cardsDrawn() const { return _cardsDrawn; }
  // The state keeps the counter by its definition's name; this is the library's definition.
  const CardSO* lastCounterSet() const;
  bool heroSkillUsedThisRound() const { return side().heroSkillUsedThisRound; }
  // By their definitions' names.
  const std::vector<std::string>& oncePerTurnCardsUsed() const { return side().oncePerTurnCardsUsed; }
  RandomSource& syncedRnd() { return _syncedRnd; }
  std::uint64_t syncedRandomState() const { return _syncedRnd.state(); }
  void SetSyncedRnd(std::uint64_t seed) { _syncedRnd.SetSeed(seed); }
  // The ruins establishment's level, for the ruins turn limit and first-turn values (1 ... 10).
  void SetRuinsLevel(int ruinsLevel) { _ruinsLevel = ruinsLevel; }

  Hand* hand() const { return _hand; }
  HeroAvatar* allyHeroAvatar() const { return _heroAvatar; }
  Field* allyField() const { return _field; }
  CardController* otherCardController() const { return _otherCardController; }
  HeroAvatar* enemyHeroAvatar() const;
  Field* enemyField() const;
  CardStack* deck() const;
  CardStack* graveyard() const;
  BattleSequencer* battleSequencer() const { return _battleSequencer; }
  InputBlocker* inputBlocker() const { return _inputBlocker; }
  TargetSelector* targetSelector() const { return _targetSelector; }
  const CounterCardSO* counterCard() const;
  VestrelCard* counterVestrelCard() const;
  bool allyHasCreatures() const;
  bool enemyHasCreatures() const;

  // Turn cycle.
  void StartTurn();
  void EndTurnClicked();
  // Ignored (logged) when the turn is not active: a second end of turn starts no second hand-over.
  void EndTurn();
  void RequestEndOfTurn(bool waitForRemainingActions);
  void EndBattle();

  // Deck and drawing.
  void CreateDeck();
  void DrawStartingCards();
  void SetEnemyCreatureFieldCards();
  void SetTutorialCards(std::vector<const CardSO*> cardSOs) { _tutorialCards = std::move(cardSOs); }
  // One paid draw; false with the reason when refused (nothing is paid then).
  bool DrawCard(ActionNotPossibleReason& reason);
  void DrawCards(int amount, bool costsEnergy, bool addToSequencer, std::function<void()> drawCardsFinished);

  // Card play. The caller asks IsPlayable first, as the controls do.
  CardBattleData::SideState GetSideState() const;
  bool IsPlayable(VestrelCard& card, ActionNotPossibleReason& reason);
  bool IsCreatureSkillPossible(VestrelCard& card, bool firstSkill);
  // False (logged) for a card that is not in the hand or not in a free slot's reach.
  bool PlayCard(VestrelCard& handCard);
  // Indexes may come from outside the side (a duel peer): a bad one is logged and refused.
  bool PlayCard(int handIndex, int fieldIndex);
  bool SkillClicked(VestrelCard& source, bool firstSkill);
  bool SkillClicked(int fieldIndex, bool firstSkill);
  void AddCreatureSkillToExecute(VestrelCard& source, bool firstSkill);
  void ActivateCreatureSkill(VestrelCard& source, bool costsEnergy);
  void DestroyCounter();

  // The graveyard move of a destroyed card (the slot views' CardDestroyed listener).
  void SendToGraveyard(VestrelCard& card, bool allowOnDeathEffect);

  // Runs each combat effect of skill over the targets in turn; the next starts at the first
  // finished call of the one before. Target i gets effect part i of the skill's played effect.
  engine::Routine IE_ActivateCombatEffects(VestrelCard* source, const ActiveSkillSO* skill,
                                           std::vector<IDamageable*> targets,
                                           std::vector<ImpactParticle*> impactParticles = {});

  engine::Event<> TurnStarted;
  engine::Callback<> TurnStartedTutorial;
  engine::Event<> TurnEnded;
  engine::Callback<> TurnStopped;
  engine::Callback<> AllCreaturesDefeated;
  engine::OneShot<> CardDrawn;
  engine::Callback<> OutOfTurnsRuins;
  // A card or a draw was refused where the player tried it: the refusal text shows the reason.
  engine::Event<ActionNotPossibleReason> ActionNotPossible;
  // The player chose a target on this device (the duel link sends it to the peer from here).
  engine::Event<IDamageable&> TargetChosen;
  // A queued graveyard reshuffle has rebuilt the deck.
  engine::Event<> GraveyardShuffledIntoDeck;
  // A skill of this side is about to run its effects over its targets (source is none for the hero
  // skill); the seeded battles count from here what the rules put to work.
  engine::Event<VestrelCard*, const ActiveSkillSO&, const std::vector<IDamageable*>&> SkillEffectsStarting;

  // What skills do to the side (its hand, graveyard, turn state and reflexes).
  // The ruins guardian's move: all energy goes and the first living creature turns into its other
  // form (melee and ranged), unless it is frozen. A sequencer action.
  void FlipUlmecatl();
  // This side's portrait took direct damage: the other side's DealtDirectDamage hero skill.
  void HeroTookDirectDamage();
  void SetDarkPactCostPercentage(int percentage) { side().darkPactCostPct = percentage; }
  void SetOncePerTurnCardUsed(const CardSO* cardSO);
  bool IsOncePerTurnCardUsed(const CardSO* cardSO) const;
  // The hero's mana defense: damage absorbed per mana point, until used up or the next turn start.
  void StartManaDefense(int effectAmount, ImpactParticle* impactParticle);
  // The defense is over: its mark goes and the portrait stops absorbing.
  void StopManaDefense();
  ImpactParticle* manaDefenseAnimation() const;
  // An eruption armed on this side by the other side's skill; it strikes once, when this side
  // hands its turn over, and is forgotten as it strikes.
  // animation: the cracks the eruption leaves on this side's board until then (none headless).
  void SetMagmaEruptionActive(std::function<void()> eruption, MagmaEruptionAnimation* animation = nullptr);
  bool IsMagmaEruptionActive() const { return side().magmaEruptionArmed; }
  // The creature's thorns hurt its melee attacker back, as a sequencer action.
  void ActivateThorns(VestrelCard& source, VestrelCard& attacker, int damage);
  // Hits that land before the heal add up into one heal; only the first hit's callback is called.
  void ActivateVampirism(VestrelCard& source, int healing, std::function<void()> combatEffectFinished);
  // A hit thrown back by source (a creature of this side or its portrait): the rebound effect flies
  // to the attacker, which at its impact takes the armed amount plus its own attack power as
  // combat damage; then combatEffectFinished. Beside the sequence.
  void ActivateRebound(IDamageable& source, VestrelCard& attacker, int reboundDamage,
                       std::function<void()> combatEffectFinished);
  // Discards from the hand, first card first or drawn from the duel generator; calls back when done.
  void DiscardCards(int amountToDiscard, bool randomOrder, std::function<void()> combatEffectFinished);
  // Every copy of the card leaves this side's hand, queued; calls back at once.
  void DiscardCopies(const CardSO* cardSO, std::function<void()> combatEffectFinished);
  // The graveyard move at once, outside the sequence; calls back also for a view without a record.
  void SendToGraveyardInstantly(VestrelCard& destroyedCard, bool fromHand, bool allowOnDeathEffect,
                                std::function<void()> combatEffectFinished);
  // Summons from this side's graveyard into the free slot. A summon without a free slot or without
  // a creature to bring back is refused (logged) and calls back. The player's side waits for
  // SummonSelectedCard (the card selection shows SummonChoiceRequested's records); the computer's
  // side picks at random.
  void SummonCreatureFromGraveyard(int health, int turnsToLive, bool undeadCreaturesOnly,
                                   std::function<void()> combatEffectFinished);
  void SummonLastDestroyedCreatureFromGraveyard(int health, int turnsToLive, std::function<void()> combatEffectFinished);
  // The player's pick of the card selection for the waiting summon.
  void SummonSelectedCard(const std::shared_ptr<CardBattleData>& cardData);
  // A duel peer's summon by indices: the graveyard card at gyIndex into that slot with that
  // lifetime and, above 0, that health. Bad indices are logged and refused.
  void SummonSelectedCreature(int gyIndex, int fieldIndex, int turnsToLive, int health);
  // A target for the side's pending choice by place: creature slot fieldIndex (-1: the hero
  // portrait) of the other board when onEnemyField. On the player's side it is the player's tap
  // (false when no choice is open or it is no candidate); on the other side it is the duel peer's
  // choice, which may come before the choice opens.
  bool SetCardSelected(int fieldIndex, bool onEnemyField);
  // Where a target stands as SetCardSelected names it; false for one on neither board.
  bool PlaceOf(const IDamageable* target, int& fieldIndex, bool& onEnemyField) const;
  // The duel peer gave up: the result manager makes it this device's victory.
  void SetOpponentSurrendered() { OpponentSurrendered.Invoke(); }
  engine::Callback<> OpponentSurrendered;
  bool isSummonPending() const { return side().summonPending; }
  engine::Callback<const std::vector<std::shared_ptr<CardBattleData>>&> SummonChoiceRequested;
  // The player's summon pick is about to be carried out (the duel link sends it from here): the
  // graveyard index, the slot, the lifetime and the health.
  engine::Event<int, int, int, int> SummonChosen;

protected:
  void Start() override;

private:
  engine::Routine IE_StartBattle();
  engine::Routine IE_StartOtherPlayerTurn();
  engine::Routine IE_RequestEndOfTurn(bool waitForRemainingActions);
  engine::Routine IE_DrawCards(int amount, bool costsEnergy, std::function<void()> drawCardsFinished);
  engine::Routine IE_SendGraveyardToDeck();
  engine::Routine IE_PlayCreatureCard(VestrelCard* creatureCard, int targetFieldIndex);
  engine::Routine IE_PlaySpellCard(VestrelCard* handCard);
  engine::Routine IE_PlayCounterCard(VestrelCard* handCard);
  engine::Routine IE_ActivateCreatureSkill(VestrelCard* source);
  // In a duel both devices reach a double attack's second hit together.
  engine::Routine IE_SyncDoubleAttack();
  engine::Routine IE_ActivateCounterCard(VestrelCard* triggerSource, std::vector<IDamageable*> attackedCreatures);
  engine::Routine IE_SendToGraveyard(VestrelCard* card, std::shared_ptr<CardBattleData> record, bool fromBoard,
                                     bool allowOnDeathEffect);
  // Targets for the pending skill of source through the target choice; waits until chosen.
  engine::Routine IE_RequestTargets(VestrelCard* source, std::vector<IDamageable*>* targets);
  engine::Routine IE_Move(CardPlace from, CardPlace destination, bool faceDownAtDestination);
  // The source's pending skill's effect; waits for its impact and hands back the effect part of
  // each target that got one.
  engine::Routine IE_PlayVFX(VestrelCard* source, const std::vector<IDamageable*>* targets,
                             std::vector<ImpactParticle*>* impactParticles = nullptr);
  engine::Routine IE_Rebound(IDamageable* source, VestrelCard* attacker, int totalDamage,
                             std::function<void()> combatEffectFinished);
  void WireRebounds();
  engine::Routine IE_Vampirism(VestrelCard* source, std::function<void()> combatEffectFinished);
  engine::Routine IE_Erupt(std::function<void()> eruption, engine::Ref<MagmaEruptionAnimation> animation);
  engine::Routine IE_FlipUlmecatl();
  engine::Routine IE_Flip(VestrelCard* card);
  engine::Routine IE_Thorns(VestrelCard* source, VestrelCard* attacker, int damage);
  engine::Routine IE_DiscardCards(int amountToDiscard, bool randomOrder, std::function<void()> combatEffectFinished);
  engine::Routine IE_DiscardCopies(const CardSO* cardSO);
  engine::Routine IE_SendHandCardToGraveyard(VestrelCard* card, std::shared_ptr<CardBattleData> record);
  engine::Routine IE_SendToGraveyardInstantly(VestrelCard* card, std::shared_ptr<CardBattleData> record, bool fromHand,
                                              bool allowOnDeathEffect, std::function<void()> finished);
  engine::Routine IE_SummonCreature(std::shared_ptr<CardBattleData> record, int fieldIndex);
  // A graveyard card comes back into the slot (a summon or the undead revive).
  engine::Routine IE_Revive(std::shared_ptr<CardBattleData> record, int fieldIndex);
  void SummonSelectedCreature(const std::shared_ptr<CardBattleData>& cardData, int fieldIndex, int turnsToLive, int health);
  // The summon's callback, once.
  void FinishSummon();
  BattleState& BindState();
  BattleState::Side& BindSide();
  // The side's rules on state(), reporting to the battle's events (when heard) and the portrait.
  SideRules Rules();
  void WireCardDestroyed();
  // Mana the portrait paid outside the side's rules counts toward the turn's spending.
  void AddManaSpent(int amount);
  // FiveManaSpent: the hero skill once the turn's spending passed 4.
  void QueueFiveManaHeroSkill();
  // The hero skill, at most once between two starts of this side's turn; a revived creature is
  // its one target.
  engine::Routine IE_ActivateHeroSkill(VestrelCard* revivedCreature);
  void Block();
  void Deblock();

  Hand* _hand = nullptr;
  HeroAvatar* _heroAvatar = nullptr;
  Field* _field = nullptr;
  CardController* _otherCardController = nullptr;
  CardAnimator* _cardAnimator = nullptr;
  VFXAnimator* _vfxAnimator = nullptr;
  TargetSelector* _targetSelector = nullptr;
  BattleSequencer* _battleSequencer = nullptr;
  InputBlocker* _inputBlocker = nullptr;
  YourOpponentsTurnText* _yourOpponentsTurnText = nullptr;
  bool _isPlayer = true;

  int _ruinsLevel = 1;
  bool _requestEndOfTurnCalled = false;
  std::vector<std::shared_ptr<CardBattleData>> _cardsDrawn;
  std::vector<const CardSO*> _tutorialCards;
  RandomSource _syncedRnd{0x5eed};
  int _vampirismHealingAmount = 0;
  std::function<void()> _magmaEruption;
  engine::Ref<MagmaEruptionAnimation> _magmaEruptionAnimation;
  engine::Ref<ImpactParticle> _manaDefenseAnimation;
  std::function<void()> _summonFinished;
  std::unique_ptr<BattleActions> _actions;
  std::unique_ptr<BattleEvents> _events;
  std::shared_ptr<BattleState> _state;
  BattleState* _boundState = nullptr;
  BattleState::Side* _boundSide = nullptr;
  struct PendingSummon {
    int turnsToLive = 0;
    int health = 0;
  };
  PendingSummon _pendingSummon;
  IDuelLink* _duelLink = nullptr;
  bool _doubleAttackSynced = false;
};

}  // namespace vestrel
