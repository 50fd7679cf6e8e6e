/*
 * Runs one side of a card battle, joining the rules on the shared BattleState to the cards,
 * animations and effects on screen. Two controllers face each other and read the same state,
 * events and actions, which the player's one owns. Setup must come before Start; from then on
 * clicks, computer moves and duel messages become coroutines, many of them queued on the
 * BattleSequencer so that actions follow one another. Such a coroutine typically starts an
 * animation, waits for its callback, lets a short-lived SideRules change the state and then
 * updates the views. Records are held by shared_ptr across the waits and compared with what a view
 * holds now, since a slot may have changed hands meanwhile.
 */
#include "game/battle/view/CardController.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "game/battle/view/ComponentEffectBattle.h"
#include "game/cards/ActiveSkillSO.h"
#include "game/cards/CardData.h"
#include "game/cards/CardSO.h"
#include "game/cards/CardType.h"
#include "game/cards/CounterCardSO.h"
#include "game/cards/PassiveSkillSO.h"
#include "game/cards/Utilities.h"
#include "game/battle/rules/BattleSequencer.h"
#include "game/battle/view/CardAnimator.h"
#include "game/battle/view/CardStack.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/battle/rules/ComputerMoves.h"
#include "game/battle/view/DraggableCard.h"
#include "game/battle/view/Field.h"
#include "game/battle/view/FieldCard.h"
#include "game/battle/view/Hand.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/battle/rules/IDuelLink.h"
#include "game/battle/rules/SideRules.h"
#include "game/battle/view/ReboundHit.h"
#include "game/battle/view/TargetSelector.h"
#include "game/battle/view/VFXAnimator.h"
#include "game/battle/view/VestrelCard.h"
#include "game/battle/view/YourOpponentsTurnText.h"
#include "game/battle/kinds/effects/CombatEffect.h"
#include "game/battle/view/skills/PassiveSkillHooks.h"
#include "game/battle/kinds/targets/AttackedCreatures.h"
#include "game/battle/kinds/targets/TargetDefinition.h"
#include "game/battle/kinds/targets/TriggerSourceCreature.h"
#include "game/battle/view/vfx/ImpactParticle.h"
#include "game/battle/view/vfx/MagmaEruptionAnimation.h"
#include "game/general/RuinsSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/ui/general/InputBlocker.h"

namespace vestrel {

namespace {

const char* SideName(bool isPlayer) { return isPlayer ? "player" : "opponent"; }

// The skill a card view runs now: its record's pending skill, or a spell's or counter's own.
const ActiveSkillSO* RunningSkill(const CardBattleData* record) {
  // A pending skill wins over the card's own. The result is null for a missing record or
  // definition, and IE_ActivateCombatEffects takes null as nothing to run.
  if (record == nullptr) return nullptr;
  if (const ActiveSkillSO* pending = record->skillToExecute()) return pending;
  const CardSO* definition = record->cardSO();
  return definition ? definition->activeSkill() : nullptr;
}

}  // namespace

// Stores the scene's parts, then ties the board, the hand and the piles to this side's half of the
// state. The cached state and side are dropped before the first side() call because both follow
// from _isPlayer and _otherCardController, which are assigned just above; a pointer kept from an
// earlier set-up could name the wrong half.
void CardController::Setup(const References& references) {
  _hand = references.hand;
  _heroAvatar = references.heroAvatar;
  _field = references.field;
  _otherCardController = references.otherCardController;
  _cardAnimator = references.cardAnimator;
  _vfxAnimator = references.vfxAnimator;
  _targetSelector = references.targetSelector;
  _battleSequencer = references.battleSequencer;
  _inputBlocker = references.inputBlocker;
  _yourOpponentsTurnText = references.yourOpponentsTurnText;
  _isPlayer = references.isPlayer;
  // Which state and which side of it are known now.
  _boundState = nullptr;
  _boundSide = nullptr;
  // The board's slots, the hand and the piles are places of the battle's state.
  if (_field != nullptr) {
    BattleState::Side& own = side();
    const auto& slots = _field->creatureFieldCards();
    // Sized before the loop so that own.creatures[i] exists for each slot bound. A null slot on
    // the board still keeps its entry, so a slot index means the same place on the board and in
    // the state.
    own.creatures.resize(slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
      if (slots[i] != nullptr) slots[i]->Bind(own.creatures[i]);
    }
    if (FieldCard* counter = _field->counterFieldCard()) counter->Bind(own.counter);
    if (FieldCard* spell = _field->spellFieldCard()) spell->Bind(own.spell);
    if (CardStack* pile = _field->deck()) pile->Bind(own.deck);
    if (CardStack* pile = _field->graveyard()) pile->Bind(own.graveyard);
  }
  if (_hand != nullptr) _hand->Bind(side().hand);
}

HeroAvatar* CardController::enemyHeroAvatar() const {
  return _otherCardController ? _otherCardController->_heroAvatar : nullptr;
}

Field* CardController::enemyField() const { return _otherCardController ? _otherCardController->_field : nullptr; }

CardStack* CardController::deck() const { return _field ? _field->deck() : nullptr; }

CardStack* CardController::graveyard() const { return _field ? _field->graveyard() : nullptr; }

VestrelCard* CardController::counterVestrelCard() const {
  return _field && _field->counterFieldCard() ? _field->counterFieldCard()->vestrelCard() : nullptr;
}

// One null check tells callers whether a usable counter is set: the answer is null without a slot,
// without a record, while the view is inactive, or when the card is not a CounterCardSO.
const CounterCardSO* CardController::counterCard() const {
  const VestrelCard* view = counterVestrelCard();
  if (view == nullptr || view->cardBattleData() == nullptr || !view->gameObject().activeInHierarchy()) return nullptr;
  return dynamic_cast<const CounterCardSO*>(view->cardSO());
}

bool CardController::allyHasCreatures() const { return _field && _field->HasCreatures(); }

bool CardController::enemyHasCreatures() const { return enemyField() && enemyField()->HasCreatures(); }

void CardController::Block() {
  if (_inputBlocker) _inputBlocker->BlockInput();
}

void CardController::Deblock() {
  if (_inputBlocker) _inputBlocker->DeblockInput();
}

// ---- set-up and turn cycle ----

void CardController::Start() { StartRoutine(IE_StartBattle()); }

// Connects the slots' views back to this controller, so that a destroyed card ends up in
// SendToGraveyard. The creature slots also get the passive skill hooks, which the counter and
// spell slots do without. A null slot is passed over.
void CardController::WireCardDestroyed() {
  const auto wire = [this](FieldCard* slot) {
    if (slot == nullptr) return;
    slot->vestrelCard()->CardDestroyed = [this](VestrelCard& card, bool allowOnDeathEffect) {
      SendToGraveyard(card, allowOnDeathEffect);
    };
  };
  for (FieldCard* slot : _field->creatureFieldCards()) {
    wire(slot);
    if (slot != nullptr) PassiveSkillHooks::Wire(*slot->vestrelCard(), *this);
  }
  wire(_field->counterFieldCard());
  wire(_field->spellFieldCard());
}

// Order matters here: the rules begin the battle, the callbacks are wired, the views learn their
// side and card backs, and the deck is built before anything is dealt. The deal comes last,
// because on the starting side its completion opens the first turn.
engine::Routine CardController::IE_StartBattle() {
  if (_hand == nullptr || _heroAvatar == nullptr || _field == nullptr || _otherCardController == nullptr ||
      _battleSequencer == nullptr) {
    spdlog::error("CardController ({}): the side is missing its scene objects; the battle does not start",
                  SideName(_isPlayer));
    co_return;
  }
  Rules().BeginBattle();
  if (_isPlayer) {
    Block();
    if (CombatSettings::gameMode() == GameMode::RealtimeDuel) Block();
  }
  WireCardDestroyed();
  _heroAvatar->ManaSpent = [this](int amount) { AddManaSpent(amount); };
  _heroAvatar->TookDirectDamage = [this] { HeroTookDirectDamage(); };
  WireRebounds();
  if (VFXAnimator* effects = _vfxAnimator) {
    HeroAvatar* avatar = _heroAvatar;
    // The animator is held through a Ref and looked up at each call, so one that has gone is
    // noticed. The impact is then reported at once, because whoever waits for it would otherwise
    // wait forever. The raw avatar pointer sits in a callback stored on that same avatar.
    engine::Ref<VFXAnimator> effectsRef(effects);
    _heroAvatar->PlayAvatarAnimation = [effectsRef, avatar](HeroAvatar::AvatarAnimation animation,
                                                            std::function<void()> impact) {
      VFXAnimator* animator = effectsRef.get();
      if (animator == nullptr) {
        if (impact) impact();
        return;
      }
      animator->PlayAvatarAnimation(animation, *avatar, [impact](const std::vector<ImpactParticle*>&) {
        if (impact) impact();
      });
    };
  }
  // Only the player's side listens: a choice made on this device belongs to the player.
  if (_isPlayer && _targetSelector != nullptr) {
    _targetSelector->TargetCardSelected = [this](IDamageable& target) { TargetChosen.Invoke(target); };
  }
  const std::string& back = _isPlayer ? CombatSettings::playerBacksideSprite() : CombatSettings::enemyBacksideSprite();
  _field->SetIsPlayer(_isPlayer);
  _field->AssignCardControllerToCards(this);
  _field->SetBacksideSprites(back);
  _hand->SetCardController(this);
  _hand->SetIsPlayerHand(_isPlayer);
  _hand->Initialize(back);
  for (DraggableCard* slot : _hand->draggableCards()) slot->SetCardController(this);
  _heroAvatar->SetHeroData(_isPlayer, CombatSettings::gameMode());
  _heroAvatar->AssignCardController(this);
  CreateDeck();
  // Started beside the sequencer and not awaited, so the rest of the set-up and the deal do not
  // wait for this skill to end.
  if (_heroAvatar->heroSkillTrigger() == HeroSkillTrigger::BattleStart) StartRoutine(IE_ActivateHeroSkill(nullptr));
  co_await engine::EndOfFrame{};
  // A duel deals once the link to the other device is there, so both start from the same moment.
  if (CombatSettings::gameMode() == GameMode::RealtimeDuel) co_await engine::WaitUntil([this] { return _duelLink != nullptr; });
  DrawStartingCards();
}

// Builds a new rules object over the current state for each call, so nothing is carried from one
// call to the next except what the state holds. Events are passed on only while someone listens,
// and a missing portrait simply leaves its report pointers unset.
SideRules CardController::Rules() {
  SideRules::Reports reports;
  if (BattleEvents& both = events(); both.listened()) reports.events = &both;
  if (_heroAvatar != nullptr) {
    reports.hero = &_heroAvatar->report();
    reports.heroGains = &_heroAvatar->restorationReport();
    reports.heroCosts = &_heroAvatar->costReport();
  }
  if (HeroAvatar* other = enemyHeroAvatar()) reports.otherHero = &other->report();
  return SideRules(state(), _isPlayer, CombatSettings::values(), reports);
}

// Opens this side's turn, reached after its starting deal or from the other side's
// IE_StartOtherPlayerTurn. The rules begin the turn before the views are reset, and the turn
// events come last, so that their listeners find the round passed, the restoring done and the turn
// open.
void CardController::StartTurn() {
  if (side().battleFinished) return;
  if (_yourOpponentsTurnText) _yourOpponentsTurnText->AnimateText(_isPlayer);
  // Sent only while no turn has been counted yet and a duel link exists; later turns skip it.
  if (state().totalTurnCounter == 0 && _duelLink != nullptr) _duelLink->SendInitialDrawReadyRpc();
  SideRules rules = Rules();
  rules.BeginTurn();
  _field->ResetCreatureStartTurnStates();
  // A round passes for both protections at the turn that begins it.
  if (rules.BeginsRound()) rules.PassRound();
  // A shield lasts until its owner's next turn: one raised in this side's turn covers the other
  // side's turn and ends here.
  StopManaDefense();
  rules.Restore(_ruinsLevel);
  if (_isPlayer) Deblock();
  rules.OpenTurn();
  TurnStarted.Invoke();
  TurnStartedTutorial.Invoke();
}

// Goes through the shared BattleActions and not straight to EndTurn, the same way
// IE_RequestEndOfTurn takes when a duel peer has to hear of it. A refusal after the battle has
// finished is expected and is not logged.
void CardController::EndTurnClicked() {
  if (!actions().Apply(BattleAction::EndTurn(_isPlayer)) && !side().battleFinished) {
    // A second end of turn (a double tap, a late message) must not start a second hand-over.
    spdlog::warn("CardController ({}): end of turn while the turn is not active; ignored", SideName(_isPlayer));
  }
}

// Both sides share one BattleActions, made on first use: the opponent's controller forwards to the
// player's. An opponent without a partner builds its own, and the arguments still stand in the
// order player, enemy. Of two linked controllers one must be the player's, because the forwarding
// stops there.
BattleActions& CardController::actions() {
  if (!_isPlayer && _otherCardController != nullptr) return _otherCardController->actions();
  if (!_actions) {
    _actions = _isPlayer ? std::make_unique<BattleActions>(this, _otherCardController)
                         : std::make_unique<BattleActions>(_otherCardController, this);
  }
  return *_actions;
}

// Shared in the same way as actions(), so a listener registered through either side hears the
// events of both.
BattleEvents& CardController::events() {
  if (!_isPlayer && _otherCardController != nullptr) return _otherCardController->events();
  if (!_events) _events = std::make_unique<BattleEvents>();
  return *_events;
}

// Finds the one state both sides use and caches a raw pointer to it. The player's controller owns
// the object; the opponent's merely points into it, so it must not use the pointer after the owner
// has gone. Setup clears the cache when the pairing may have changed.
BattleState& CardController::BindState() {
  if (!_isPlayer && _otherCardController != nullptr) {
    _boundState = &_otherCardController->state();
  } else {
    if (!_state) _state = std::make_shared<BattleState>();
    _boundState = _state.get();
  }
  return *_boundState;
}

// The cached pointer refers to a member inside the BattleState, so it is valid exactly as long as
// that state is.
BattleState::Side& CardController::BindSide() {
  BattleState& battle = state();
  _boundSide = _isPlayer ? &battle.player : &battle.enemy;
  return *_boundSide;
}

// Gives out shared ownership, for a holder that needs the state to live on independently of the
// controllers. It creates the state if nobody has asked for it yet, as BindState does, so the
// order of the two calls does not matter.
std::shared_ptr<BattleState> CardController::sharedState() {
  if (!_isPlayer && _otherCardController != nullptr) return _otherCardController->sharedState();
  if (!_state) _state = std::make_shared<BattleState>();
  return _state;
}

// Describes the play without carrying it out. The slot is chosen from the card view itself, as the
// free one closest to it.
BattleAction CardController::PlayAction(const VestrelCard& handCard) const {
  return BattleAction::PlayCard(_isPlayer, _hand->GetCardBattleDataIndex(handCard.cardBattleData()),
                                _field->GetClosestFreeCreatureFieldCardIndex(handCard));
}

// The same description from a hand index alone: the closest free slot is worked out by the rules
// from the index and the hand's maximum size, so no card view is needed.
BattleAction CardController::PlayAction(int handIndex) const {
  return BattleAction::PlayCard(_isPlayer, handIndex,
                                SideRules::ClosestFreeSlot(side(), _isPlayer, handIndex, CombatSettings::maxCardsInHand()));
}

// Ends the turn in the rules first and touches nothing else if they refuse. A repeated call
// therefore neither blocks the input a second time nor starts another hand-over. Both boards drop
// their end-of-turn states, and a finished battle stops here without passing the turn on.
void CardController::EndTurn() {
  if (!Rules().EndTurn()) {
    // A second end of turn (a double tap, a late message) must not start a second hand-over.
    if (!side().battleFinished) spdlog::warn("CardController ({}): end of turn while the turn is not active; ignored", SideName(_isPlayer));
    return;
  }
  if (_isPlayer) Block();
  _field->ResetCreatureEndTurnStates();
  if (Field* other = enemyField()) other->ResetCreatureEndTurnStates();
  if (!side().battleFinished) StartRoutine(IE_StartOtherPlayerTurn());
}

// The hand-over between turns, in a fixed order: an armed eruption, the end-of-turn traits of both
// boards, the ruins' turn limit, the banner, and finally the other side's turn. The waits on the
// sequencer keep the next turn from opening while actions of this one are still running.
engine::Routine CardController::IE_StartOtherPlayerTurn() {
  BattleSequencer* sequencer = _battleSequencer;
  if (_magmaEruption) {
    // Forgotten as it is queued, so it strikes once.
    std::function<void()> eruption = std::move(_magmaEruption);
    // A moved-from std::function is left in an unspecified state, so it is emptied by hand;
    // otherwise the test above could find an eruption again at the next end of turn.
    _magmaEruption = nullptr;
    Rules().ArmEruption(false);
    engine::Ref<MagmaEruptionAnimation> animation = _magmaEruptionAnimation;
    _magmaEruptionAnimation.Reset();
    sequencer->AddRoutine(IE_Erupt(std::move(eruption), std::move(animation)));
    co_await engine::WaitForSeconds(END_TURN_DELAY);
    co_await engine::WaitWhile([sequencer] { return sequencer->isBusy(); });
  }
  for (Field* field : {_field, enemyField()}) {
    if (field == nullptr) continue;
    for (VestrelCard* creature : field->GetAllLivingCreatureVestrelCards()) {
      // Evaluated with the creature's own controller, since the loop covers both boards and half
      // of the creatures' slots belong to the other side.
      if (CardController* owner = creature->assignedCardController()) PassiveSkillHooks::EvaluateOnEndTurn(*creature, *owner);
    }
  }
  // The traits just evaluated may have queued actions of their own; these have to finish before
  // the turn changes.
  co_await engine::WaitWhile([sequencer] { return sequencer->isBusy(); });
  co_await engine::WaitForSeconds(END_TURN_DELAY);
  if (Rules().OutOfRuinsTurns(_ruinsLevel)) OutOfTurnsRuins.Invoke();
  if (YourOpponentsTurnText* banner = _yourOpponentsTurnText) {
    co_await engine::WaitWhile([banner] { return banner->isAnimating(); });
  }
  TurnEnded.Invoke();
  _otherCardController->StartTurn();
}

// Several requests in a row collapse into one. The flag stays up until the routine has run
// through, waits included, and a request made in the meantime is dropped.
void CardController::RequestEndOfTurn(bool waitForRemainingActions) {
  if (_requestEndOfTurnCalled) return;
  _requestEndOfTurnCalled = true;
  StartRoutine(IE_RequestEndOfTurn(waitForRemainingActions));
}

// Stops the turn from outside the end-turn button. If asked to, it first lets the queued actions
// finish with the input blocked. Then the creatures' pending skills are removed before TurnStopped
// tells the listeners. On the opponent's side it ends there: EndTurn is reached from here for the
// player only.
engine::Routine CardController::IE_RequestEndOfTurn(bool waitForRemainingActions) {
  if (waitForRemainingActions) {
    Block();
    BattleSequencer* sequencer = _battleSequencer;
    co_await engine::WaitWhile([sequencer] { return sequencer->isBusy(); });
    Deblock();
  }
  _field->RemoveCreatureSkills();
  TurnStopped.Invoke();
  if (_isPlayer) {
    // In a duel the other device must hear this end of turn as it hears the player's own.
    if (_duelLink != nullptr && !side().battleFinished) {
      actions().Apply(BattleAction::EndTurn(true));
    } else {
      EndTurn();
    }
  }
  _requestEndOfTurnCalled = false;
}

// The finish is recorded before the turn is stopped, because the stop reads battleFinished twice:
// to choose its way in a duel and to leave out the hand-over to the other side. It does not wait
// for the queued actions.
void CardController::EndBattle() {
  Rules().FinishBattle();
  RequestEndOfTurn(false);
}

// ---- deck and drawing ----

void CardController::CreateDeck() {
  // In a battle against creatures only, the opponent has no deck: its pile is hidden and the rest
  // is skipped, since its cards are placed on the board by SetEnemyCreatureFieldCards.
  CardStack* pile = deck();
  if (!_isPlayer && CombatSettings::winCondition() == WinCondition::DefeatAllCreatures) {
    if (pile) pile->gameObject().SetActive(false);
    return;
  }
  const CombatSettings::CardList& shared = _isPlayer ? CombatSettings::playerCards() : CombatSettings::enemyCards();
  // A copy: the mode's saved deck and the opponent's record keep their order.
  std::vector<CardData> cards = shared ? *shared : std::vector<CardData>{};
  if (!shared) spdlog::error("CardController ({}): no deck in the battle set-up; the deck is empty", SideName(_isPlayer));
  // A duel's two devices deal the same order.
  Rules().BuildDeck(std::move(cards), CombatSettings::gameMode() != GameMode::RealtimeDuel, _tutorialCards);
  // The tutorial's cards shape one deck only; a later call builds without them.
  _tutorialCards.clear();
  pile->Refresh();
}

// Exactly one side opens the first turn, when its own deal has landed. With playerStartsTurn true,
// the player compares true != true, takes the second branch and starts, while the opponent
// compares false != true and merely draws. With playerStartsTurn false the two swap. Against
// creatures only, the player starts and the opponent's creatures are put straight on the board.
void CardController::DrawStartingCards() {
  const int amount = CombatSettings::startingCardsAmount();
  switch (CombatSettings::winCondition()) {
    case WinCondition::DefeatEnemyHero:
      if (_isPlayer != CombatSettings::playerStartsTurn()) {
        DrawCards(amount, false, false, nullptr);
      } else {
        DrawCards(amount, false, true, [this] { StartTurn(); });
      }
      break;
    case WinCondition::DefeatAllCreatures:
      if (_isPlayer) {
        DrawCards(amount, false, true, [this] { StartTurn(); });
      } else {
        SetEnemyCreatureFieldCards();
      }
      break;
  }
}

void CardController::SetEnemyCreatureFieldCards() {
  const CombatSettings::CardList& cards = CombatSettings::enemyCards();
  const int count = cards ? static_cast<int>(cards->size()) : 0;
  if (count < 1 || count > Field::CREATURE_SLOTS) {
    spdlog::error("CardController: a battle against creatures only needs 1 to 3 opponent cards, not {}; {}", count,
                  count < 1 ? "the opponent's board stays empty" : "the first three are placed");
  }
  // The order in which slots are filled: the first card goes to slot 1, the next to slot 0, the
  // last to slot 2. Two cards thus stand in slots 1 and 0 and leave slot 2 empty. A wrong count is
  // logged above but does not stop the loop: five cards place the first three, none places
  // nothing.
  static constexpr int SLOTS[] = {1, 0, 2};
  SideRules rules = Rules();
  for (int i = 0; i < count && i < Field::CREATURE_SLOTS && i < _field->creatureFieldCardsCount(); ++i) {
    auto record = std::make_shared<CardBattleData>((*cards)[i]);
    rules.PlaceOnBoard(record, SLOTS[i]);
    _field->creatureFieldCards()[SLOTS[i]]->SetCardData(record, false);
  }
  rules.CreaturesOnly();
}

// The draw the player pays for. Callers must go by the return value and not by the reason, because
// an empty deck and graveyard give false with the reason still at None. True means that the draw
// is queued, not that the card has arrived. CardDrawn is raised after a refusal too.
bool CardController::DrawCard(ActionNotPossibleReason& reason) {
  const SideRules rules = Rules();
  reason = rules.DrawRefusal();
  bool drawn = false;
  if (reason == ActionNotPossibleReason::None) {
    if (!rules.AnyCardToDraw()) {
      // Nothing left anywhere: refused without a reason to show.
      spdlog::info("CardController ({}): no card left in the deck or the graveyard; nothing is drawn", SideName(_isPlayer));
    } else {
      DrawCards(1, true, true, nullptr);
      drawn = true;
    }
  }
  CardDrawn.Invoke();
  return drawn;
}

// The amount is first cut to what the rules have room for. When nothing is left to draw the
// callback still comes, at once; the first turn hangs on it, since DrawStartingCards opens the
// turn from there.
void CardController::DrawCards(int amount, bool costsEnergy, bool addToSequencer,
                               std::function<void()> drawCardsFinished) {
  amount = Rules().DrawRoom(amount);
  if (amount <= 0) {
    if (drawCardsFinished) drawCardsFinished();
    return;
  }
  engine::Routine routine = IE_DrawCards(amount, costsEnergy, std::move(drawCardsFinished));
  if (addToSequencer) {
    _battleSequencer->AddRoutine(std::move(routine));
  } else {
    StartRoutine(std::move(routine));
  }
}

// Draws one card after another, each landing before the next sets off. The callback comes once at
// the end, also when the cards ran out early.
engine::Routine CardController::IE_DrawCards(int amount, bool costsEnergy, std::function<void()> drawCardsFinished) {
  _cardsDrawn.clear();
  // The hand gets a pointer to the function below, which lives in this coroutine's frame. That
  // holds because AddCardFromDeck is awaited, so the frame stays until the hand has finished with
  // it.
  CardStack* pile = deck();
  // The rule that moves the record, run by the hand as the card sets off.
  const std::function<void()> take = [this, costsEnergy] {
    int deckIndex = 0;
    Rules().DrawTop(costsEnergy, deckIndex);
  };
  for (int i = 0; i < amount; ++i) {
    // Asked before the draw, for a deck that is already used up, and again after it, so that a
    // deck emptied by the last card is refilled without waiting for the next draw.
    if (Rules().NeedsReshuffle()) co_await IE_SendGraveyardToDeck();
    std::shared_ptr<CardBattleData> record = pile->top();
    if (!record) {
      // The count in the message includes the card that was tried: with three wanted and one
      // drawn, i is 1 and two are reported as not drawn.
      spdlog::info("CardController ({}): the deck and the graveyard are empty; {} card(s) not drawn", SideName(_isPlayer),
                   amount - i);
      break;
    }
    // A copy made before the card moves, so that later changes to the record do not alter the list
    // of what was drawn.
    _cardsDrawn.push_back(std::make_shared<CardBattleData>(*record));
    // The top card's index, read before the pile loses it: a pile of 30 gives 29. After the card
    // has set off, the count would no longer tell where it came from.
    const int from = pile->cardCount() - 1;
    co_await _hand->AddCardFromDeck(*pile, &take);
    Rules().DrawLanded(record.get(), from);
    if (Rules().NeedsReshuffle()) co_await IE_SendGraveyardToDeck();
  }
  if (drawCardsFinished) drawCardsFinished();
}

engine::Routine CardController::IE_SendGraveyardToDeck() {
  co_await engine::WaitForSeconds(SEND_GY_TO_DECK_DELAY);
  // The flag pattern used all through this class: the callback shares ownership of the flag, so it
  // may still write after the routine has gone, while the wait polls a raw pointer that this
  // coroutine's own shared_ptr keeps valid. The records move only after the animation, so the
  // piles keep their looks until the cards arrive.
  auto moved = std::make_shared<bool>(false);
  if (_cardAnimator) {
    _cardAnimator->PlayStackMovementAnimation(*graveyard(), *deck(), graveyard()->cardCount(), [moved] { *moved = true; });
    co_await engine::WaitUntil([flag = moved.get()] { return *flag; });
  }
  // Both duel peers must get the same order.
  Rules().ReshuffleGraveyard(_syncedRnd);
  deck()->Refresh();
  graveyard()->Refresh();
  GraveyardShuffledIntoDeck.Invoke();
}

// ---- card play ----

namespace {

// The side's own view of its turn, for the questions the computer asks too.
ComputerMoves::Turn QuestionsTurn(CardController& side) {
  ComputerMoves::Turn turn;
  turn.isPlayer = side.isPlayer();
  turn.outside = BattleStateQuestions::Outside{side.cardsDrawn(), &side.syncedRnd()};
  return turn;
}

}  // namespace

CardBattleData::SideState CardController::GetSideState() const { return ComputerMoves::SideStateOf(side()); }

// The same rules the computer plays by, on the battle's state.
bool CardController::IsPlayable(VestrelCard& card, ActionNotPossibleReason& reason) {
  // Reset first, so an empty view is refused with None and not with a reason left over from an
  // earlier question.
  reason = ActionNotPossibleReason::None;
  const CardBattleData* record = card.cardBattleData();
  if (record == nullptr) return false;
  return ComputerMoves::IsPlayable(state(), QuestionsTurn(*this), *record, reason);
}

bool CardController::IsCreatureSkillPossible(VestrelCard& card, bool firstSkill) {
  // Only a creature standing in its slot uses a skill.
  const std::vector<BattleState::Slot>& slots = side().creatures;
  const CardBattleData* record = card.cardBattleData();
  const auto place = std::find_if(slots.begin(), slots.end(),
                                  [record](const BattleState::Slot& slot) { return slot.card.get() == record; });
  // The null test is needed although the search ran: an empty slot holds a null card, so an empty
  // view would match the first empty slot and pass for a creature standing there.
  if (record == nullptr || place == slots.end()) return false;
  const int slot = static_cast<int>(place - slots.begin());
  return ComputerMoves::SkillOffered(state(), QuestionsTurn(*this), slot, firstSkill, false);
}

bool CardController::PlayCard(VestrelCard& handCard) {
  const int handIndex = _hand->GetCardBattleDataIndex(handCard.cardBattleData());
  const int fieldIndex = _field->GetClosestFreeCreatureFieldCardIndex(handCard);
  return PlayCard(handIndex, fieldIndex);
}

// All refusals come before the payment, so a refused play costs nothing. The payment is made at
// once, while the card's own travel waits its turn in the sequencer; a true result means paid and
// queued, not landed.
bool CardController::PlayCard(int handIndex, int fieldIndex) {
  SideRules rules = Rules();
  const SideRules::PlayRefusal refusal = rules.PlayRefused(handIndex, fieldIndex);
  if (refusal == SideRules::PlayRefusal::NoSuchCard) {
    spdlog::error("CardController ({}): no card {} in a hand of {}; the play is refused", SideName(_isPlayer), handIndex,
                  _hand->cardCount());
    return false;
  }
  // Read only after NoSuchCard has been ruled out, because the index is used here without a bounds
  // check.
  std::shared_ptr<CardBattleData> record = _hand->cards()[static_cast<std::size_t>(handIndex)].shared();
  VestrelCard* view = _hand->GetVestrelCard(record.get());
  if (view == nullptr || refusal == SideRules::PlayRefusal::NoKind) {
    spdlog::error("CardController ({}): card \"{}\" cannot be played (no view or no card kind); nothing is paid",
                  SideName(_isPlayer), record->objectName());
    return false;
  }
  if (refusal == SideRules::PlayRefusal::SlotNotFree) {
    spdlog::error("CardController ({}): creature slot {} is not free; the play is refused", SideName(_isPlayer), fieldIndex);
    return false;
  }
  if (refusal == SideRules::PlayRefusal::CounterSet) {
    spdlog::error("CardController ({}): a counter is already set; the play is refused", SideName(_isPlayer));
    return false;
  }
  const CardSO* definition = record->cardSO();
  const CardType type = definition->cardType();
  const SideRules::Paid paid = rules.PayForPlay(*definition);
  if (paid.darkPactPercentage > 0) _heroAvatar->LoseHealthPercentage(paid.darkPactPercentage, nullptr);
  // Queued ahead of the card's own routine below, so the hero's skill comes before the card that
  // paid for it.
  if (paid.fiveManaSpent) QueueFiveManaHeroSkill();
  switch (type) {
    case CardType::Creature:
      _battleSequencer->AddRoutine(IE_PlayCreatureCard(view, fieldIndex));
      break;
    case CardType::Spell:
      _battleSequencer->AddRoutine(IE_PlaySpellCard(view));
      break;
    // Any type other than creature and spell is played as a counter, so a new card type needs a
    // case of its own here.
    default:
      _battleSequencer->AddRoutine(IE_PlayCounterCard(view));
      break;
  }
  if (_isPlayer) SaveMaster::statisticsData().AddCardPlayed(*record);
  return true;
}

// Sends a card on its way and waits for its arrival. The animation is started while the source
// view still holds its record; only then does the hand let go of the card. A place without a card
// view has no record to remove and leaves the hand alone. Filling the destination is left to the
// caller.
engine::Routine CardController::IE_Move(CardPlace from, CardPlace destination, bool faceDownAtDestination) {
  auto moved = std::make_shared<bool>(false);
  if (_cardAnimator) {
    _cardAnimator->AnimateMovement(from, destination, faceDownAtDestination, [moved] { *moved = true; });
  } else {
    *moved = true;
  }
  // The travelling card leaves its place at once; the destination shows it on arrival.
  const CardBattleData* record = from.card != nullptr ? from.card->cardBattleData() : nullptr;
  if (record != nullptr && Rules().LeaveHand(record)) _hand->CardLeft(record);
  co_await engine::WaitUntil([flag = moved.get()] { return *flag; });
}

// The record and its hand index are taken before the move, because the move takes the card out of
// the hand. On arrival the state is changed first, then the slot shows the card, and then the
// on-summon traits run with the view in the slot and not the one in the hand.
engine::Routine CardController::IE_PlayCreatureCard(VestrelCard* creatureCard, int targetFieldIndex) {
  std::shared_ptr<CardBattleData> record = creatureCard->sharedCardBattleData();
  const int handIndex = _hand->GetCardBattleDataIndex(record.get());
  FieldCard* slot = _field->creatureFieldCards()[static_cast<std::size_t>(targetFieldIndex)];
  co_await IE_Move(CardPlace::Of(creatureCard), CardPlace::Of(slot->vestrelCard()), false);
  Rules().Land(record, handIndex, BattlePlace::Pile::Creature, targetFieldIndex);
  slot->SetCardData(record, false);
  PassiveSkillHooks::EvaluateOnSummon(*slot->vestrelCard(), *this);
}

// Waits until the effect hits, not until it has faded. Both pointers refer to locals of the
// calling coroutine, which must await this one to keep them valid. Without an animator it returns
// at once and leaves the particle list as it was. Entries of the list can be null.
engine::Routine CardController::IE_PlayVFX(VestrelCard* source, const std::vector<IDamageable*>* targets,
                                           std::vector<ImpactParticle*>* impactParticles) {
  if (_vfxAnimator == nullptr) co_return;
  auto impact = std::make_shared<bool>(false);
  auto parts = std::make_shared<std::vector<engine::Ref<ImpactParticle>>>();
  _vfxAnimator->PlayAnimation(source, *targets, this, [impact, parts](const std::vector<ImpactParticle*>& landed) {
    for (ImpactParticle* part : landed) parts->emplace_back(part);
    *impact = true;
  });
  co_await engine::WaitUntil([flag = impact.get()] { return *flag; });
  // A part taken away while it flew reads as none.
  if (impactParticles != nullptr) {
    impactParticles->clear();
    for (const auto& part : *parts) impactParticles->push_back(part.get());
  }
}

// A spell lands before it asks for targets, and the other side's counter is awaited inside this
// routine, so it has run completely before the spell's effects begin. A queued counter would come
// too late for that.
engine::Routine CardController::IE_PlaySpellCard(VestrelCard* handCard) {
  std::shared_ptr<CardBattleData> record = handCard->sharedCardBattleData();
  const int handIndex = _hand->GetCardBattleDataIndex(record.get());
  FieldCard* slot = _field->spellFieldCard();
  co_await IE_Move(CardPlace::Of(handCard), CardPlace::Of(slot->vestrelCard()), false);
  Rules().Land(record, handIndex, BattlePlace::Pile::Spell);
  slot->SetCardData(record, false);
  VestrelCard* spell = slot->vestrelCard();
  std::vector<IDamageable*> targets;
  co_await IE_RequestTargets(spell, &targets);
  if (const CounterCardSO* counter = _otherCardController->counterCard();
      counter != nullptr && counter->IsTriggeredBeforeSpellCast(*record)) {
    co_await _otherCardController->IE_ActivateCounterCard(spell, targets);
  }
  std::vector<ImpactParticle*> impacts;
  co_await IE_PlayVFX(spell, &targets, &impacts);
  co_await IE_ActivateCombatEffects(spell, RunningSkill(record.get()), targets, impacts);
  co_await engine::WaitForSeconds(SPELL_DESTROY_DELAY);
  // The spell is destroyed only if its view still holds the record that was played; after the
  // waits the slot may be empty or filled by another card.
  if (spell->cardBattleData() == record.get()) spell->DestroyCard(false);
}

// The counter travels and lands face down, which is why both the move and SetCardData get true
// where creatures and spells pass false.
engine::Routine CardController::IE_PlayCounterCard(VestrelCard* handCard) {
  std::shared_ptr<CardBattleData> record = handCard->sharedCardBattleData();
  Rules().SetCounter(*record);
  const int handIndex = _hand->GetCardBattleDataIndex(record.get());
  FieldCard* slot = _field->counterFieldCard();
  co_await IE_Move(CardPlace::Of(handCard), CardPlace::Of(slot->vestrelCard()), true);
  Rules().Land(record, handIndex, BattlePlace::Pile::Counter);
  slot->SetCardData(record, true);
}

// Writes the choice into the caller's list, so the caller has to await it and keep the list alive.
// There is no time limit: the routine, and the queue behind it, stands still until the selector
// answers.
engine::Routine CardController::IE_RequestTargets(VestrelCard* source, std::vector<IDamageable*>* targets) {
  auto chosen = std::make_shared<bool>(false);
  _targetSelector->RequestTarget(source, this, !_isPlayer, [targets, chosen](std::vector<IDamageable*> picked) {
    *targets = std::move(picked);
    *chosen = true;
  });
  co_await engine::WaitUntil([flag = chosen.get()] { return *flag; });
}

// The effects run strictly in order, each waiting for the one before to report its end; an effect
// that never calls back holds up whatever follows. Targets and particles come by value because the
// coroutine needs them across these waits. SkillEffectsStarting is raised once before the first
// effect, and not at all for a null skill.
engine::Routine CardController::IE_ActivateCombatEffects(VestrelCard* source, const ActiveSkillSO* skill,
                                                        std::vector<IDamageable*> targets,
                                                        std::vector<ImpactParticle*> impactParticles) {
  if (skill == nullptr) co_return;
  SkillEffectsStarting.Invoke(source, *skill, targets);
  for (const auto& effect : skill->combatEffects()) {
    auto finished = std::make_shared<bool>(false);
    ComponentEffectBattle::Activate(*effect, source, targets, this, [finished] { *finished = true; }, impactParticles);
    co_await engine::WaitUntil([flag = finished.get()] { return *flag; });
  }
}

// ---- creature skills ----

bool CardController::SkillClicked(VestrelCard& source, bool firstSkill) {
  return SkillClicked(_field->GetCreatureIndex(&source), firstSkill);
}

// A view that stands in no slot arrives as a negative index and is turned down by the range check.
// The skill must be put on the record before the activation is queued, because
// IE_ActivateCreatureSkill ends at once for a record with nothing pending.
bool CardController::SkillClicked(int fieldIndex, bool firstSkill) {
  if (fieldIndex < 0 || fieldIndex >= _field->creatureFieldCardsCount()) {
    spdlog::error("CardController ({}): no creature slot {}; the skill is refused", SideName(_isPlayer), fieldIndex);
    return false;
  }
  VestrelCard* source = _field->creatureFieldCards()[static_cast<std::size_t>(fieldIndex)]->vestrelCard();
  const CardSO* definition = source->cardSO();
  if (source->IsDeadOrNull() || definition == nullptr ||
      (firstSkill ? definition->creatureSkill1() : definition->creatureSkill2()) == nullptr) {
    spdlog::error("CardController ({}): slot {} has no living creature with skill {}; the skill is refused",
                  SideName(_isPlayer), fieldIndex, firstSkill ? 1 : 2);
    return false;
  }
  AddCreatureSkillToExecute(*source, firstSkill);
  ActivateCreatureSkill(*source, true);
  return true;
}

void CardController::AddCreatureSkillToExecute(VestrelCard& source, bool firstSkill) {
  if (CardBattleData* record = source.cardBattleData()) record->AddCreatureSkillToExecute(firstSkill);
}

// Payment is taken when the skill is asked for, not when its routine comes up. With costsEnergy
// false the same routine is queued free of charge.
void CardController::ActivateCreatureSkill(VestrelCard& source, bool costsEnergy) {
  CardBattleData* record = source.cardBattleData();
  if (costsEnergy && record != nullptr) {
    if (Rules().PayForSkill(*record, _heroAvatar->isShown()).fiveManaSpent) QueueFiveManaHeroSkill();
  }
  _battleSequencer->AddRoutine(IE_ActivateCreatureSkill(&source));
}

// One use of a creature's skill: targets, growing, the counter that may step in, the hit with its
// effects, and the counter that answers. It returns quietly if the creature died or lost its
// skills while the routine was queued.
engine::Routine CardController::IE_ActivateCreatureSkill(VestrelCard* source) {
  std::shared_ptr<CardBattleData> keep = source->sharedCardBattleData();
  if (!keep || source->IsDeadOrNull() || !keep->hasSkillsToExecute()) co_return;
  // Comes before the pending skill is read below, so that whatever this trait changes on the
  // record is taken into account.
  PassiveSkillHooks::EvaluateBeforeAttack(*keep);
  const ActiveSkillSO* skill = keep->skillToExecute();
  const bool approach = skill->approachTarget();
  std::vector<IDamageable*> targets;
  co_await IE_RequestTargets(source, &targets);

  auto scaledUp = std::make_shared<bool>(false);
  _cardAnimator->PlayScaleUpAnimation(*source, [scaledUp] { *scaledUp = true; });
  co_await engine::WaitUntil([flag = scaledUp.get()] { return *flag; });

  CardController* other = _otherCardController;
  if (const CounterCardSO* counter = other->counterCard()) {
    const bool firstTargetIsHero = !targets.empty() && dynamic_cast<HeroAvatar*>(targets.front()) != nullptr;
    if (counter->IsTriggeredBeforeCreatureSkill(*keep, firstTargetIsHero, *other->counterVestrelCard()->cardBattleData())) {
      co_await other->IE_ActivateCounterCard(source, targets);
    }
  }

  // Checked afresh, since the counter may have killed the creature, put another record in its slot
  // or removed the skill. If any of these holds, the view merely shrinks back and nothing is hit.
  const bool executes = source->cardBattleData() == keep.get() && !source->IsDeadOrNull() && keep->HasSkillToExecute(skill);
  auto scaledDown = std::make_shared<bool>(false);
  if (executes) {
    auto reached = std::make_shared<bool>(false);
    // Starts as true for a skill struck from where the creature stands, so the flag reads as done
    // when there is no lunge. With a lunge, the effects wait for the moment the target is reached
    // and not for the way back.
    auto attacked = std::make_shared<bool>(!approach);
    if (approach) {
      _cardAnimator->PlayAttackAnimation(*source, targets, [reached] { *reached = true; }, [attacked] { *attacked = true; });
      co_await engine::WaitUntil([flag = reached.get()] { return *flag; });
    }
    _cardAnimator->PlayScaleDownAnimation(*source, [scaledDown] { *scaledDown = true; });
    std::vector<ImpactParticle*> impacts;
    co_await IE_PlayVFX(source, &targets, &impacts);
    co_await IE_ActivateCombatEffects(source, skill, targets, impacts);
    if (approach) {
      co_await engine::WaitUntil([a = attacked.get(), s = scaledDown.get()] { return *a || *s; });
    } else {
      co_await engine::WaitUntil([flag = scaledDown.get()] { return *flag; });
    }

    if (!side().battleFinished) {
      if (const CounterCardSO* counter = other->counterCard()) {
        std::vector<CounterCardSO::TargetFacts> facts;
        for (IDamageable* target : targets) {
          // A null target counts as dead and not as a hero. For a living hero and a creature that
          // has just died, the facts are {true, false} and {false, true}.
          facts.push_back({dynamic_cast<HeroAvatar*>(target) != nullptr, target == nullptr || target->IsDeadOrNull()});
        }
        VestrelCard* counterView = other->counterVestrelCard();
        if (counter->IsTriggeredAfterCreatureSkill(*keep, facts, other->_hand->cardCount()) &&
            !_battleSequencer->IsCounterAlreadyTriggered(counterView)) {
          // Unlike the counter before the skill, this one is queued and runs after the present
          // routine. It is marked as triggered at once, so that another attack made before it has
          // run does not queue it twice.
          _battleSequencer->AddRoutine(other->IE_ActivateCounterCard(source, targets));
          _battleSequencer->SetCounterTriggered(counterView);
        }
      }
    }
    keep->FinishSkillExecution(skill);
    // After the attack's own skill is done: what the traits push runs next.
    if (source->cardBattleData() == keep.get()) PassiveSkillHooks::EvaluateAfterAttack(targets, *source);
  } else {
    _cardAnimator->PlayScaleDownAnimation(*source, [scaledDown] { *scaledDown = true; });
    co_await engine::WaitUntil([flag = scaledDown.get()] { return *flag; });
  }

  // A creature with a further skill pending, as after a double attack, acts again through a new
  // late routine instead of a loop, so actions queued in between get their turn.
  if (source->cardBattleData() == keep.get() && !source->IsDeadOrNull() && keep->hasSkillsToExecute() && side().turnActive) {
    co_await engine::WaitForSeconds(DOUBLE_ATTACK_DELAY);
    // The same question again, because other routines run during the delay: the creature may have
    // died or the turn may have ended.
    if (source->cardBattleData() == keep.get() && !source->IsDeadOrNull() && keep->hasSkillsToExecute() && side().turnActive) {
      if (_duelLink != nullptr) co_await IE_SyncDoubleAttack();
      _battleSequencer->AddLateRoutine(IE_ActivateCreatureSkill(source));
    }
  }
}

// Keeps two duel devices in step between the strikes of a double attack. The device that shows the
// attacker as its opponent reports that it is ready and goes on; the device whose player attacks
// waits for that report.
engine::Routine CardController::IE_SyncDoubleAttack() {
  if (_duelLink == nullptr) co_return;
  if (!_isPlayer) {
    _duelLink->SendDoubleAttackSynced();
    co_return;
  }
  _duelLink->DoubleAttackWaitStarted();
  // A link that lets go (the duel ended, the peer gone) ends the wait too.
  co_await engine::WaitUntil([this] { return _doubleAttackSynced || _duelLink == nullptr || side().battleFinished; });
  // Cleared after the wait and not before it, so a report that arrives early, before this side
  // starts waiting, still counts.
  _doubleAttackSynced = false;
  if (_duelLink != nullptr) _duelLink->DoubleAttackWaitEnded();
}

// ---- counters ----

engine::Routine CardController::IE_ActivateCounterCard(VestrelCard* triggerSource,
                                                      std::vector<IDamageable*> attackedCreatures) {
  // The attacked creatures come by value because the routine may sit in the queue long after the
  // caller's list is gone. It may also come up when the counter has already left, and then it ends
  // without doing anything.
  VestrelCard* counter = counterVestrelCard();
  std::shared_ptr<CardBattleData> record = counter ? counter->sharedCardBattleData() : nullptr;
  if (!record) co_return;
  auto flipped = std::make_shared<bool>(false);
  _cardAnimator->PlayFlipAnimation(*counter, [flipped] { *flipped = true; });
  co_await engine::WaitUntil([flag = flipped.get()] { return *flag; });
  co_await engine::WaitForSeconds(COUNTER_EFFECT_DELAY);

  const ActiveSkillSO* skill = RunningSkill(record.get());
  const TargetDefinition* definition = skill ? skill->targetDefinition() : nullptr;
  std::vector<IDamageable*> targets;
  // The target definition picks one of three ways: the card that set the counter off, the
  // creatures that were attacked, or an ordinary request to the selector, which also serves a
  // skill without a definition.
  if (definition != nullptr && definition->kind() == TriggerSourceCreature::KIND) {
    // Reached without a trigger source the list stays empty.
    if (triggerSource != nullptr) targets.push_back(triggerSource);
  } else if (definition != nullptr && definition->kind() == AttackedCreatures::KIND) {
    targets = attackedCreatures;
  } else {
    co_await IE_RequestTargets(counter, &targets);
  }
  std::vector<ImpactParticle*> impacts;
  co_await IE_PlayVFX(counter, &targets, &impacts);
  co_await IE_ActivateCombatEffects(counter, skill, targets, impacts);
  co_await engine::WaitForSeconds(COUNTER_DESTROY_DELAY);
  if (counter->cardBattleData() == record.get()) counter->DestroyCard(false);
}

void CardController::DestroyCounter() {
  VestrelCard* counter = counterVestrelCard();
  if (counter == nullptr || counter->cardBattleData() == nullptr) {
    spdlog::error("CardController ({}): no counter to destroy", SideName(_isPlayer));
    return;
  }
  Rules().ResetCounterTurns();
  counter->DestroyCard(false);
}

// ---- graveyard ----

void CardController::SendToGraveyard(VestrelCard& card, bool allowOnDeathEffect) {
  // Settled when the request is made, while the card is surely still in place. Only creature slots
  // have an index, so a spell or a counter gives false and causes no loss, no on-death rule and no
  // defeated creature in the statistics.
  const bool fromBoard = _field->GetCreatureIndex(&card) >= 0;
  // The request is bound to the record the view holds now: a later request for a view that has
  // since taken another record (a revived creature) ends without touching it.
  engine::Routine routine = IE_SendToGraveyard(&card, card.sharedCardBattleData(), fromBoard, allowOnDeathEffect);
  if (&card == counterVestrelCard()) {
    // A destroyed counter goes before the actions that wait.
    _battleSequencer->InsertRoutine(std::move(routine));
  } else {
    _battleSequencer->AddRoutine(std::move(routine));
  }
}

engine::Routine CardController::IE_SendToGraveyard(VestrelCard* card, std::shared_ptr<CardBattleData> record,
                                                   bool fromBoard, bool allowOnDeathEffect) {
  // A request made for a record the view no longer holds (or an empty view) ends at once.
  if (!record || card->cardBattleData() != record.get()) co_return;
  // Clearing the pending skills first makes an attack of this creature that is still queued end
  // without effect.
  record->RemoveSkills();
  co_await engine::WaitWhile([card] { return card->isAnimating(); });
  // Noted from the dying record while the view still holds it, for the on-death decision that is
  // made after the card has travelled.
  const bool silenced = record->isSilenced();
  const BattlePlace from = BattleEvents::PlaceOf(*card);
  // What lies in the graveyard is a new record made from the old one. Routines that still hold the
  // old pointer therefore no longer match it, which is how they find out that the creature has
  // gone.
  auto fresh = std::make_shared<CardBattleData>(*record, true);
  auto moved = std::make_shared<bool>(false);
  if (_cardAnimator) {
    _cardAnimator->AnimateMovement(CardPlace::Of(card), CardPlace::OnPile(*graveyard(), graveyard()->cardCount()), false,
                                   [moved] { *moved = true; });
  } else {
    *moved = true;
  }
  // Its marks do not go with it.
  card->RemoveStartTurnAnimations();
  card->RemoveEndTurnAnimations();
  card->RemoveEnragedAnimation();
  // The slot becomes free as the card sets off, whereas the graveyard receives the new record only
  // on arrival. In between, the card belongs to neither place.
  Rules().Vacate(from);
  card->RemoveCardData();
  co_await engine::WaitUntil([flag = moved.get()] { return *flag; });
  // A creature from the board counts as lost.
  Rules().ToGraveyard(fresh, from);
  graveyard()->Refresh();
  if (fromBoard) {
    HeroAvatar* other = enemyHeroAvatar();
    // Stands after ToGraveyard, which counts the loss. The first creature lost gives 1 and does
    // nothing, the second gives 2 and starts the skill; a third asks again and is left to the
    // once-a-round mark.
    if (_heroAvatar->heroSkillTrigger() == HeroSkillTrigger::TwoCreaturesLost && side().allyCreaturesLostThisTurn > 1 &&
        other != nullptr && other->isShown()) {
      co_await IE_ActivateHeroSkill(nullptr);
    }
  }
  if (fromBoard && allowOnDeathEffect && !silenced) {
    if (std::shared_ptr<CardBattleData> top = graveyard()->top()) {
      PassiveSkillHooks::EvaluateOnDeath(*top, *this);
      // The revive applies only if the card that just died is still the one on top, and only with
      // a free slot (a negative index means none). It is awaited here, so the checks below already
      // see the creature back on the board.
      if (top == fresh && fresh->ReviveTriggered()) {
        const int fieldIndex = Rules().FreeSlot();
        if (fieldIndex >= 0) co_await IE_Revive(top, fieldIndex);
      }
    }
  }
  // The player defeated it: a creature that leaves without its on-death rule (a summon whose
  // time ran out) was not.
  if (fromBoard && allowOnDeathEffect && !_isPlayer) SaveMaster::statisticsData().AddCreatureDefeated();
  // The own counter that waits for an ally's death reacts in front of the waiting actions.
  if (allowOnDeathEffect) {
    if (const CounterCardSO* counter = counterCard();
        counter != nullptr && counter->IsTriggeredAfterAllyDeath(*fresh, _field->HasCreatures()) &&
        !_battleSequencer->IsCounterAlreadyTriggered(counterVestrelCard())) {
      _battleSequencer->InsertRoutine(IE_ActivateCounterCard(nullptr, {}));
      _battleSequencer->SetCounterTriggered(counterVestrelCard());
    }
  }
  // Asked after any card that arrives here, spells and counters included, so the event can come
  // more than once for an empty board.
  if (!_field->HasCreatures()) AllCreaturesDefeated.Invoke();
}

}  // namespace vestrel

// ---- what skills do to the side ----

namespace vestrel {

bool CardController::IsOncePerTurnCardUsed(const CardSO* cardSO) const {
  // The mark goes by the card's name, so using one copy uses up the turn for its other copies as
  // well.
  return cardSO != nullptr && SideRules::IsOncePerTurnUsed(side(), cardSO->objectName());
}

void CardController::SetOncePerTurnCardUsed(const CardSO* cardSO) {
  if (cardSO != nullptr) Rules().UseOncePerTurn(cardSO->objectName());
}

const CardSO* CardController::lastCounterSet() const {
  const std::string& name = side().lastCounterSet;
  return name.empty() ? nullptr : SOLibrary::GetCardSO(name);
}

// Passing the particle that is already the mark keeps it alive, because only a different previous
// one is destroyed. The avatar gets StopManaDefense as its callback, so mark and shield are
// cleared together.
void CardController::StartManaDefense(int effectAmount, ImpactParticle* impactParticle) {
  // A second shield replaces the first one's mark.
  if (ImpactParticle* previous = _manaDefenseAnimation.get(); previous != nullptr && previous != impactParticle) {
    previous->DestroyAnimation(0.0f);
  }
  _manaDefenseAnimation = impactParticle;
  _heroAvatar->SetManaDefense(effectAmount, [this] { StopManaDefense(); });
}

// May be called without a shield, as at the start of each turn: there is then no mark to destroy
// and the avatar's defense is set to zero again.
void CardController::StopManaDefense() {
  if (ImpactParticle* mark = _manaDefenseAnimation.get()) mark->DestroyAnimation(0.0f);
  _manaDefenseAnimation.Reset();
  if (_heroAvatar != nullptr) _heroAvatar->SetManaDefense(0, nullptr);
}

ImpactParticle* CardController::manaDefenseAnimation() const { return _manaDefenseAnimation.get(); }

// Arms the eruption that IE_StartOtherPlayerTurn sets off at the end of this side's turn. A second
// call replaces the first, and an empty function disarms it, since the rules are told whether
// there is one to call.
void CardController::SetMagmaEruptionActive(std::function<void()> eruption, MagmaEruptionAnimation* animation) {
  _magmaEruption = std::move(eruption);
  Rules().ArmEruption(static_cast<bool>(_magmaEruption));
  _magmaEruptionAnimation = animation;
}

engine::Routine CardController::IE_Erupt(std::function<void()> eruption, engine::Ref<MagmaEruptionAnimation> animation) {
  co_await MagmaEruptionAnimation::IE_Activate(std::move(animation), std::move(eruption));
}

void CardController::ActivateThorns(VestrelCard& source, VestrelCard& attacker, int damage) {
  _battleSequencer->AddRoutine(IE_Thorns(&source, &attacker, damage));
}

engine::Routine CardController::IE_Thorns(VestrelCard* source, VestrelCard* attacker, int damage) {
  // The record is held from the start, so the thorns still strike if their creature leaves its
  // slot during the delay. The thorns skill is pending on the record while the effect plays and
  // the damage lands, and is taken off at the end.
  std::shared_ptr<CardBattleData> keep = source->sharedCardBattleData();
  co_await engine::WaitForSeconds(VAMPIRISM_THORNS_DELAY);
  if (!keep) co_return;
  keep->AddSkillToExecute(SOLibrary::thorns());
  std::vector<IDamageable*> targets{attacker};
  co_await IE_PlayVFX(source, &targets);
  attacker->TakeFixedDamage(damage, DamageType::CombatDamage);
  co_await engine::WaitForSeconds(VAMPIRISM_THORNS_DELAY);
  keep->FinishSkillExecution(SOLibrary::thorns());
}

// Gathers heals that arrive close together. The first starts the routine and later ones merely add
// to the sum, which is read after the delay: 2 and then 3 within that time give a single heal of
// 5.
void CardController::ActivateVampirism(VestrelCard& source, int healing, std::function<void()> combatEffectFinished) {
  const bool startHeal = _vampirismHealingAmount == 0;
  _vampirismHealingAmount += healing;
  if (startHeal) {
    StartRoutine(IE_Vampirism(&source, std::move(combatEffectFinished)));
  }
}

engine::Routine CardController::IE_Vampirism(VestrelCard* source, std::function<void()> combatEffectFinished) {
  std::shared_ptr<CardBattleData> keep = source->sharedCardBattleData();
  co_await engine::WaitForSeconds(VAMPIRISM_THORNS_DELAY);
  if (keep && source->cardBattleData() == keep.get()) {
    keep->AddSkillToExecute(SOLibrary::vampirismHeal());
    std::vector<IDamageable*> targets{source};
    co_await IE_PlayVFX(source, &targets);
    source->RestoreHealth(_vampirismHealingAmount, false);
  }
  // Set back to zero even if the creature has gone and nothing was healed; otherwise the next
  // vampirism would find a sum left over and start no routine.
  _vampirismHealingAmount = 0;
  co_await engine::WaitForSeconds(VAMPIRISM_THORNS_DELAY);
  if (keep) keep->FinishSkillExecution(SOLibrary::vampirismHeal());
  if (combatEffectFinished) combatEffectFinished();
}

// Runs beside the sequencer and calls back once the hit has landed. A caller that is itself part
// of a queued action can wait for it without blocking itself, which a queued rebound would cause.
void CardController::ActivateRebound(IDamageable& source, VestrelCard& attacker, int reboundDamage,
                                     std::function<void()> combatEffectFinished) {
  StartRoutine(IE_Rebound(&source, &attacker, reboundDamage, std::move(combatEffectFinished)));
}

engine::Routine CardController::IE_Rebound(IDamageable* source, VestrelCard* attacker, int reboundDamage,
                                           std::function<void()> combatEffectFinished) {
  if (_vfxAnimator != nullptr) {
    auto impact = std::make_shared<bool>(false);
    _vfxAnimator->PlayReboundAnimation(source->viewObject(), {attacker}, this,
                                       [impact](const std::vector<ImpactParticle*>&) { *impact = true; });
    co_await engine::WaitUntil([flag = impact.get()] { return *flag; });
  }
  // The attack power is read as the rebound lands.
  ReboundHit::Land(*attacker, reboundDamage);
  if (combatEffectFinished) combatEffectFinished();
}

// Creatures and portrait share one callback, so damage thrown back takes the same path whoever was
// hit.
void CardController::WireRebounds() {
  const auto rebound = [this](IDamageable& source, VestrelCard& attacker, int armed, std::function<void()> finished) {
    ActivateRebound(source, attacker, armed, std::move(finished));
  };
  for (FieldCard* slot : _field->creatureFieldCards()) {
    if (slot != nullptr) slot->vestrelCard()->ReboundActivated = rebound;
  }
  _heroAvatar->ReboundActivated = rebound;
}

void CardController::DiscardCards(int amountToDiscard, bool randomOrder, std::function<void()> combatEffectFinished) {
  StartRoutine(IE_DiscardCards(amountToDiscard, randomOrder, std::move(combatEffectFinished)));
}

// The index is picked anew for each card, since the awaited move has shortened the hand. The loop
// ends when enough cards are gone, the hand is empty or no card can be picked, and the callback
// comes in each of these cases.
engine::Routine CardController::IE_DiscardCards(int amountToDiscard, bool randomOrder,
                                                std::function<void()> combatEffectFinished) {
  int discarded = 0;
  while (_hand->cardCount() > 0 && discarded < amountToDiscard) {
    // The duel generator's pick, so that both peers discard the same card.
    const int index = Rules().DiscardIndex(randomOrder, _syncedRnd);
    VestrelCard* card = index >= 0 ? _hand->GetVestrelCard(side().hand[static_cast<std::size_t>(index)].get()) : nullptr;
    if (card == nullptr) break;
    co_await IE_SendHandCardToGraveyard(card, card->sharedCardBattleData());
    ++discarded;
  }
  if (combatEffectFinished) combatEffectFinished();
}

// Reports its end at once, although the copies leave later from the queue: the effect that asks
// does not wait for them.
void CardController::DiscardCopies(const CardSO* cardSO, std::function<void()> combatEffectFinished) {
  _battleSequencer->AddRoutine(IE_DiscardCopies(cardSO));
  if (combatEffectFinished) combatEffectFinished();
}

engine::Routine CardController::IE_DiscardCopies(const CardSO* cardSO) {
  // Looks for the next copy after each move. The loop comes to its end because every pass takes
  // the copy it found out of the hand.
  while (VestrelCard* copy = _hand->GetVestrelCard(cardSO)) {
    co_await IE_SendHandCardToGraveyard(copy, copy->sharedCardBattleData());
  }
}

// A hand card goes to the graveyard: no creature is lost and no on-death rule runs, but the
// all-creatures check still does.
engine::Routine CardController::IE_SendHandCardToGraveyard(VestrelCard* card, std::shared_ptr<CardBattleData> record) {
  if (!record || card->cardBattleData() != record.get()) co_return;
  record->RemoveSkills();
  co_await engine::WaitWhile([card] { return card->isAnimating(); });
  auto fresh = std::make_shared<CardBattleData>(*record, true);
  // Read before the move, which removes the card from the hand; the graveyard entry still has to
  // name the place the card came from.
  const int handIndex = _hand->GetCardBattleDataIndex(record.get());
  // The move takes the card out of the hand as it sets off.
  co_await IE_Move(CardPlace::Of(card), CardPlace::OnPile(*graveyard(), graveyard()->cardCount()), false);
  // IE_Move has normally taken the card out already. This acts only when the rules still find it
  // in the hand, so the hand is not told twice.
  if (Rules().LeaveHand(record.get())) _hand->CardLeft(record.get());
  Rules().ToGraveyard(fresh, BattlePlace::Of(_isPlayer, BattlePlace::Pile::Hand, handIndex));
  graveyard()->Refresh();
  if (!_field->HasCreatures()) AllCreaturesDefeated.Invoke();
}

void CardController::SendToGraveyardInstantly(VestrelCard& destroyedCard, bool fromHand, bool allowOnDeathEffect,
                                              std::function<void()> combatEffectFinished) {
  StartRoutine(IE_SendToGraveyardInstantly(&destroyedCard, destroyedCard.sharedCardBattleData(), fromHand,
                                           allowOnDeathEffect, std::move(combatEffectFinished)));
}

engine::Routine CardController::IE_SendToGraveyardInstantly(VestrelCard* card, std::shared_ptr<CardBattleData> record,
                                                            bool fromHand, bool allowOnDeathEffect,
                                                            std::function<void()> finished) {
  if (fromHand) {
    co_await IE_SendHandCardToGraveyard(card, std::move(record));
  } else {
    co_await IE_SendToGraveyard(card, std::move(record), _field->GetCreatureIndex(card) >= 0, allowOnDeathEffect);
  }
  // Also for a view that held no record: the effect that waits must go on.
  if (finished) finished();
}

// Who picks the creature depends on the side: the player is asked through SummonChoiceRequested, a
// duel peer answers by message, and the computer chooses here. The callback is stored before the
// checks, so a refused summon can still release the waiting effect through FinishSummon.
void CardController::SummonCreatureFromGraveyard(int health, int turnsToLive, bool undeadCreaturesOnly,
                                                 std::function<void()> combatEffectFinished) {
  if (side().battleFinished) return;
  _summonFinished = std::move(combatEffectFinished);
  Rules().SummonWaits(static_cast<bool>(_summonFinished));
  const auto candidates = SideRules::SummonCandidates(side(), undeadCreaturesOnly);
  const int fieldIndex = Rules().FreeSlot();
  if (candidates.empty() || fieldIndex < 0) {
    spdlog::error("CardController ({}): nothing to summon or no free slot; the summon is refused", SideName(_isPlayer));
    FinishSummon();
    return;
  }
  if (_isPlayer) {
    // Filled in the order turnsToLive, health, the reverse of this method's parameters.
    _pendingSummon = {turnsToLive, health};
    SummonChoiceRequested.Invoke(candidates);
    return;
  }
  // In a duel the other device picks; its message (SummonSelectedCreature) carries the summon out.
  if (_duelLink != nullptr) return;
  const int pick = ComputerMoves::SummonPick(side(), candidates, RandomSource::Shared());
  SummonSelectedCreature(pick, fieldIndex, turnsToLive, health);
}

void CardController::SummonLastDestroyedCreatureFromGraveyard(int health, int turnsToLive,
                                                              std::function<void()> combatEffectFinished) {
  _summonFinished = std::move(combatEffectFinished);
  Rules().SummonWaits(static_cast<bool>(_summonFinished));
  const auto& cards = graveyard()->cards();
  const int fieldIndex = Rules().FreeSlot();
  // The effect is always possible, so an empty graveyard or a full board is a case the rule
  // expects: nothing comes back and the effect goes on.
  if (cards.empty() || fieldIndex < 0) {
    spdlog::info("CardController ({}): {}; the last destroyed creature's summon brings nothing back", SideName(_isPlayer),
                 cards.empty() ? "the graveyard is empty" : "no creature slot is free");
    FinishSummon();
    return;
  }
  // The last card of the list is the top of the pile, the one that came to the graveyard most
  // recently.
  SummonSelectedCreature(cards.back().shared(), fieldIndex, turnsToLive, health);
}

void CardController::SummonSelectedCard(const std::shared_ptr<CardBattleData>& cardData) {
  // A stored callback is the sign that a summon is waiting. FinishSummon clears it, so a second
  // choice for the same summon is turned away here.
  if (!_summonFinished) {
    spdlog::error("CardController ({}): a summon choice while no summon waits; ignored", SideName(_isPlayer));
    return;
  }
  const auto& pile = graveyard()->cards();
  const auto at = std::find_if(pile.begin(), pile.end(), [&cardData](const CardRecord& card) { return card.get() == cardData.get(); });
  if (at != pile.end()) {
    // Listeners get the card's position in the pile and not its pointer, in the form the index
    // version of SummonSelectedCreature takes. It must be announced before the summon below, which
    // takes the card out of the pile.
    SummonChosen.Invoke(static_cast<int>(at - pile.begin()), Rules().FreeSlot(),
                        _pendingSummon.turnsToLive, _pendingSummon.health);
  }
  SummonSelectedCreature(cardData, Rules().FreeSlot(), _pendingSummon.turnsToLive,
                         _pendingSummon.health);
}

void CardController::SummonSelectedCreature(int gyIndex, int fieldIndex, int turnsToLive, int health) {
  const auto& cards = graveyard()->cards();
  if (gyIndex < 0 || gyIndex >= static_cast<int>(cards.size())) {
    spdlog::error("CardController ({}): no graveyard card {} in a graveyard of {}; the summon is refused",
                  SideName(_isPlayer), gyIndex, cards.size());
    return;
  }
  SummonSelectedCreature(cards[static_cast<std::size_t>(gyIndex)].shared(), fieldIndex, turnsToLive, health);
}

// Turns a target into a board and a slot number, with -1 for the portrait: the third creature of
// the other side becomes 2 and true. Own places are searched first, and both outputs stay
// untouched when the target is found nowhere.
bool CardController::PlaceOf(const IDamageable* target, int& fieldIndex, bool& onEnemyField) const {
  for (const bool other : {false, true}) {
    const Field* board = other ? enemyField() : _field;
    const HeroAvatar* portrait = other ? enemyHeroAvatar() : _heroAvatar;
    if (target == portrait) {
      fieldIndex = -1;
      onEnemyField = other;
      return true;
    }
    for (int i = 0; board != nullptr && i < board->creatureFieldCardsCount(); ++i) {
      if (board->creatureFieldCards()[static_cast<std::size_t>(i)]->vestrelCard() == target) {
        fieldIndex = i;
        onEnemyField = other;
        return true;
      }
    }
  }
  return false;
}

// The reverse of PlaceOf, with the same numbering. For the player the selector may still reject
// the target, and its answer is returned; a peer's choice is handed over and reported as accepted.
bool CardController::SetCardSelected(int fieldIndex, bool onEnemyField) {
  Field* board = onEnemyField ? enemyField() : _field;
  HeroAvatar* portrait = onEnemyField ? enemyHeroAvatar() : _heroAvatar;
  IDamageable* target = nullptr;
  if (fieldIndex == -1) {
    target = portrait;
  } else if (board != nullptr && fieldIndex >= 0 && fieldIndex < board->creatureFieldCardsCount()) {
    target = board->creatureFieldCards()[static_cast<std::size_t>(fieldIndex)]->vestrelCard();
  }
  if (target == nullptr || _targetSelector == nullptr) {
    spdlog::error("CardController ({}): no target at slot {} of the {} board; the choice is refused", SideName(_isPlayer),
                  fieldIndex, onEnemyField ? "other" : "own");
    return false;
  }
  if (_isPlayer) return _targetSelector->SetCardSelected(target);
  _targetSelector->SetPeerCardSelected(target);
  return true;
}

void CardController::SummonSelectedCreature(const std::shared_ptr<CardBattleData>& cardData, int fieldIndex,
                                            int turnsToLive, int health) {
  switch (Rules().SummonRefused(cardData.get(), fieldIndex)) {
    case SideRules::SummonRefusal::None:
      break;
    case SideRules::SummonRefusal::NotACreature:
      // The last destroyed card may be a spell or a counter: then the summon simply brings nothing back.
      spdlog::info("CardController ({}): the graveyard's card \"{}\" is not a creature; nothing is summoned",
                   SideName(_isPlayer), cardData->objectName());
      FinishSummon();
      return;
    default:
      spdlog::error("CardController ({}): no creature of the graveyard to bring into a free slot; the summon is refused",
                    SideName(_isPlayer));
      FinishSummon();
      return;
  }
  // Writes to the record that lies in the graveyard, so it has to wait until the refusals are
  // past; a refused card keeps its values.
  SideRules::PrepareSummon(*cardData, turnsToLive, health);
  StartRoutine(IE_SummonCreature(cardData, fieldIndex));
}

// Brings a record back from the graveyard to the board, for summons as well as for creatures that
// revive themselves. Until ReturnFromGraveyard succeeds the record belongs to the pile, so an
// early end leaves it there.
engine::Routine CardController::IE_Revive(std::shared_ptr<CardBattleData> record, int fieldIndex) {
  if (!record) co_return;
  CardStack* pile = graveyard();
  // A creature from below the top is first laid on the pile's top.
  if (!pile->IsTop(record.get()) && pile->Contains(record.get())) {
    if (_cardAnimator) {
      auto lifted = std::make_shared<bool>(false);
      _cardAnimator->PlayMoveToTopAnimation(*pile, record, _isPlayer, [lifted] { *lifted = true; });
      co_await engine::WaitUntil([flag = lifted.get()] { return *flag; });
    } else {
      pile->MoveToTop(record);
    }
    // The lift took time and the pile may have changed. If the record is not on top now, the
    // revive is given up.
    if (!pile->IsTop(record.get())) co_return;
  }
  SideRules::ReadyToReturn(*record);
  // The revive shows as the creature's own skill: its picture only, played from the pile. Its
  // effects are not run here, so a revive skill that itself summons cannot start a revive inside
  // the revive.
  if (const ActiveSkillSO* revive = SOLibrary::revive()) {
    record->AddSkillToExecute(revive);
    if (_vfxAnimator != nullptr) {
      auto impact = std::make_shared<bool>(false);
      _vfxAnimator->PlayAnimation(&pile->gameObject(), revive, {}, this,
                                  [impact](const std::vector<ImpactParticle*>&) { *impact = true; });
      co_await engine::WaitUntil([flag = impact.get()] { return *flag; });
    }
    // Removes the borrowed revive skill again, so that the creature does not arrive with it
    // pending.
    record->RemoveSkills();
  }
  FieldCard* slot = _field->creatureFieldCards()[static_cast<std::size_t>(fieldIndex)];
  co_await IE_Move(CardPlace::OnPile(*pile, pile->GetCardBattleDataIndex(record.get())), CardPlace::Of(slot->vestrelCard()),
                   false);
  if (!Rules().ReturnFromGraveyard(record, fieldIndex)) {
    // Another card took the slot while this one travelled: it stays in the graveyard.
    spdlog::error("CardController ({}): creature slot {} is no longer free; \"{}\" stays in the graveyard",
                  SideName(_isPlayer), fieldIndex, record->objectName());
    co_return;
  }
  pile->Refresh();
  slot->SetCardData(record, false);
  VestrelCard* revived = slot->vestrelCard();
  PassiveSkillHooks::EvaluateOnSummon(*revived, *this);
  if (_heroAvatar->heroSkillTrigger() == HeroSkillTrigger::CreatureRevived) co_await IE_ActivateHeroSkill(revived);
  // The revive reactions: the opponent's counter behind the waiting actions, the own in front.
  CardController* other = _otherCardController;
  if (const CounterCardSO* counter = other->counterCard();
      counter != nullptr && counter->IsTriggeredAfterEnemyRevive() &&
      !_battleSequencer->IsCounterAlreadyTriggered(other->counterVestrelCard())) {
    _battleSequencer->AddRoutine(other->IE_ActivateCounterCard(revived, {}));
    _battleSequencer->SetCounterTriggered(other->counterVestrelCard());
  }
  if (const CounterCardSO* counter = counterCard();
      counter != nullptr && counter->IsTriggeredAfterAllyRevive() &&
      !_battleSequencer->IsCounterAlreadyTriggered(counterVestrelCard())) {
    _battleSequencer->InsertRoutine(IE_ActivateCounterCard(revived, {}));
    _battleSequencer->SetCounterTriggered(counterVestrelCard());
  }
}

engine::Routine CardController::IE_SummonCreature(std::shared_ptr<CardBattleData> record, int fieldIndex) {
  // FinishSummon follows whether or not the revive went through, because the effect that asked for
  // the summon is waiting for it.
  co_await IE_Revive(std::move(record), fieldIndex);
  FinishSummon();
}

void CardController::FinishSummon() {
  // Taken out and cleared before it is called, so the callback may itself start a new summon
  // without having that one's callback wiped afterwards.
  std::function<void()> finished = std::move(_summonFinished);
  _summonFinished = nullptr;
  Rules().SummonWaits(false);
  if (finished) finished();
}

void CardController::AddManaSpent(int amount) {
  if (Rules().CountManaSpent(amount)) QueueFiveManaHeroSkill();
}

void CardController::QueueFiveManaHeroSkill() {
  if (_heroAvatar->heroSkillTrigger() == HeroSkillTrigger::FiveManaSpent) {
    // Each later spend queues it again; the once-per-round mark stops the repeats.
    _battleSequencer->AddRoutine(IE_ActivateHeroSkill(nullptr));
  }
}

// Damage to this side's hero sets off the other side's hero skill. It goes in front of the waiting
// actions, so it answers the hit before anything else happens.
void CardController::HeroTookDirectDamage() {
  CardController* other = _otherCardController;
  if (other == nullptr || other->_heroAvatar == nullptr) return;
  if (other->_heroAvatar->heroSkillTrigger() == HeroSkillTrigger::DealtDirectDamage) {
    _battleSequencer->InsertRoutine(other->IE_ActivateHeroSkill(nullptr));
  }
}

engine::Routine CardController::IE_ActivateHeroSkill(VestrelCard* revivedCreature) {
  // TakeHeroSkillTurn has to stay last in the condition: the earlier tests short-circuit, so a
  // hero without a skill or a finished battle does not use up the mark.
  const ActiveSkillSO* skill = _heroAvatar->heroSkill();
  // The once-a-round mark is taken only by a skill that runs.
  if (skill == nullptr || side().battleFinished || !Rules().TakeHeroSkillTurn()) co_return;
  std::vector<IDamageable*> targets;
  if (revivedCreature != nullptr && revivedCreature->cardBattleData() != nullptr && !revivedCreature->IsDeadOrNull()) {
    targets.push_back(revivedCreature);
  } else if (_targetSelector != nullptr) {
    auto chosen = std::make_shared<bool>(false);
    // The lambda writes into a local by reference, which holds because this routine waits below
    // until the choice is made.
    _targetSelector->RequestTarget(skill, nullptr, this, !_isPlayer, [&targets, chosen](std::vector<IDamageable*> picked) {
      targets = std::move(picked);
      *chosen = true;
    });
    co_await engine::WaitUntil([flag = chosen.get()] { return *flag; });
  }
  // The portrait grows, its effect plays from it, and the effects land as it shrinks back.
  HeroAvatar* avatar = _heroAvatar;
  auto scaledUp = std::make_shared<bool>(false);
  avatar->PlayScaleUpAnimation([scaledUp] { *scaledUp = true; });
  co_await engine::WaitUntil([flag = scaledUp.get()] { return *flag; });
  std::vector<ImpactParticle*> impacts;
  if (_vfxAnimator != nullptr) {
    auto impact = std::make_shared<bool>(false);
    auto parts = std::make_shared<std::vector<engine::Ref<ImpactParticle>>>();
    _vfxAnimator->PlayAnimation(&avatar->gameObject(), skill, targets, this,
                                [impact, parts](const std::vector<ImpactParticle*>& landed) {
                                  for (ImpactParticle* part : landed) parts->emplace_back(part);
                                  *impact = true;
                                });
    co_await engine::WaitUntil([flag = impact.get()] { return *flag; });
    for (const auto& part : *parts) impacts.push_back(part.get());
  }
  auto scaledDown = std::make_shared<bool>(false);
  avatar->PlayScaleDownAnimation([scaledDown] { *scaledDown = true; });
  // The effects run while the portrait shrinks, and the routine ends when both are done.
  co_await avatar->ActivateCombatEffects(targets, this, impacts);
  co_await engine::WaitUntil([flag = scaledDown.get()] { return *flag; });
}

void CardController::FlipUlmecatl() { _battleSequencer->AddRoutine(IE_FlipUlmecatl()); }

engine::Routine CardController::IE_Flip(VestrelCard* card) {
  auto flipped = std::make_shared<bool>(false);
  if (_cardAnimator) {
    _cardAnimator->PlayFlipAnimation(*card, [flipped] { *flipped = true; });
  } else {
    *flipped = true;
  }
  co_await engine::WaitUntil([flag = flipped.get()] { return *flag; });
}

// Turns the card over, changes its form between the two turns and turns it back. A negative slot
// means that there is nothing to flip now.
engine::Routine CardController::IE_FlipUlmecatl() {
  const int slot = Rules().BeginGuardianFlip();
  if (slot < 0) co_return;
  // Asked of no form, it answers whether the ruins name any.
  if (SideRules::GuardianOtherForm(nullptr) == nullptr) {
    spdlog::error("CardController ({}): the ruins settings name no guardian forms; nothing flips", SideName(_isPlayer));
    co_return;
  }
  VestrelCard* ulmecatl = _field->GetCreatureVestrelCard(slot);
  // Held across the waits: the flip changes only the record that was there when it began.
  const std::shared_ptr<CardBattleData> record = side().creatures[static_cast<std::size_t>(slot)].card.shared();
  if (ulmecatl == nullptr) co_return;
  co_await IE_Flip(ulmecatl);
  co_await engine::WaitForSeconds(ULMECATL_FLIP_DELAY);
  // The rules get the record seen at the start and report whether the change took place; the stats
  // are announced only then. The second turn follows in either case, so the card does not stay
  // turned over.
  if (Rules().FlipGuardian(slot, record.get())) ulmecatl->StatsChanged.Invoke();
  co_await IE_Flip(ulmecatl);
}

}  // namespace vestrel
