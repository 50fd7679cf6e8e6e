#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/battle/rules/BattlePlace.h"
#include "game/battle/rules/BattleState.h"
#include "game/battle/rules/GameMode.h"
#include "game/cards/ActionNotPossibleReason.h"

namespace vestrel {

class BattleEventSink;
class CardBattleData;
class CardData;
class CardSO;
class RandomSource;
struct BattleEvent;
struct CombatSettingsValues;

// A side's operations on its part of the battle's state: the turn's counters, draws, the card
// play's costs and moves, discards, the graveyard move, the reshuffle and the summon from the
// graveyard. Each change is reported while it happens, as HeroRules reports the hero's; the hero's
// gains and costs are HeroRules on the side's hero. No component is needed: the side's routines
// call these and keep only the waits, the motions and the views.
class SideRules {
public:
  // Where the reports go: the side's moves and turns, and the heroes' changes made by these rules
  // (a portrait shows a turn's restoration and a cost differently; the other side's hero only
  // sees a round pass). Any may be none.
  struct Reports {
    BattleEventSink* events = nullptr;
    BattleEventSink* hero = nullptr;
    BattleEventSink* heroGains = nullptr;
    BattleEventSink* heroCosts = nullptr;
    BattleEventSink* otherHero = nullptr;
  };

  // player: which side of state; settings: the battle's set-up (costs, limits, restorations).
  SideRules(BattleState& state, bool player, const CombatSettingsValues& settings, Reports reports);
  // Every report to one sink (a test's list).
  SideRules(BattleState& state, bool player, const CombatSettingsValues& settings, BattleEventSink* report)
      : SideRules(state, player, settings, Reports{report, report, report, report, report}) {}

  BattleState::Side& side() { return _side; }

  // ---- the battle and the turn ----
  // A side's start: the battle's turn count from 0.
  void BeginBattle() { _state.totalTurnCounter = 0; }
  // The battle is decided: the side takes no more turns.
  void FinishBattle() { _side.battleFinished = true; }
  // A battle against creatures only: the other side's creatures stand in creature slot fieldIndex
  // from the start (reported as coming from nowhere), and it has no deck and no portrait to use.
  void PlaceOnBoard(const std::shared_ptr<CardBattleData>& record, int fieldIndex);
  void CreaturesOnly();
  // The turn counts up (the side's and the battle's) and is reported; this turn's counters start
  // from nothing (cards and ice shards played, mana spent, creatures lost, the hero skill's mark,
  // the once-per-turn cards) and the counter slot has stood one turn more.
  void BeginTurn();
  // The side whose turn begins a round (the protections count rounds from it).
  bool BeginsRound() const;
  // A round passed: both heroes' protections count it, this side's hero first.
  void PassRound();
  // Energy and mana restored at a turn start: the first and second turns have their own amounts,
  // and the ruins give the player's first turn the level's.
  struct Restoration {
    int energy = 0;
    int mana = 0;
  };
  Restoration RestorationNow(int ruinsLevel) const;
  // Restores them, up to the caps.
  void Restore(int ruinsLevel);
  // The turn is open for actions.
  void OpenTurn() { _side.turnActive = true; }
  // An eruption the other side armed here strikes at this side's hand-over (the strike itself
  // is the side's to keep); the state marks that one waits.
  void ArmEruption(bool armed) { _side.magmaEruptionArmed = armed; }
  // The counter is taken down by its owner: it stood for no turn.
  void ResetCounterTurns() { _side.counter.turnsSet = 0; }
  // The ruins' turn limit is reached (ruinsLevel 1 ... 10).
  bool OutOfRuinsTurns(int ruinsLevel) const;
  // A card allowed once a turn, by its definition's name.
  static bool IsOncePerTurnUsed(const BattleState::Side& side, const std::string& name);
  void UseOncePerTurn(const std::string& name) { _side.oncePerTurnCardsUsed.push_back(name); }
  // The hero skill's once a round: true (and marked) when it was not used yet.
  bool TakeHeroSkillTurn();
  // The hand-over: the turn closes and its creature losses and dark pact end. False, changing
  // nothing, when the turn is not open (a second end of turn).
  bool EndTurn();

  // ---- the deck and draws ----
  // The deck from the set-up's cards (fresh records, the last on top), shuffled from the shared
  // source unless a duel's peers must deal the same order; then topCards[k] replaces the record k
  // places below the top with a fresh level-1 record (a tutorial's hand).
  void BuildDeck(std::vector<CardData> cards, bool shuffled, const std::vector<const CardSO*>& topCards);
  // The same two steps on any list of records (a pile's own).
  static void Fill(std::vector<CardRecord>& list, const std::vector<CardData>& cards);
  static void ReplaceTop(std::vector<CardRecord>& list, const std::vector<const CardSO*>& topCards);
  // Why a paid draw is refused now (None when it is not): too little energy, or a full hand (the
  // hand's reason wins).
  ActionNotPossibleReason DrawRefusal() const;
  // Whether a draw can find a card (in the deck or, reshuffled, in the graveyard).
  bool AnyCardToDraw() const { return !_side.deck.empty() || !_side.graveyard.empty(); }
  // How many of amount the hand has room for (0 when it is full).
  int DrawRoom(int amount) const;
  // The deck is empty and the graveyard is not: the graveyard is shuffled in first.
  bool NeedsReshuffle() const { return _side.deck.empty() && !_side.graveyard.empty(); }
  // The graveyard becomes the deck in random order (fresh records, reported one by one); the
  // duel's generator, so that both peers get the same order.
  void ReshuffleGraveyard(RandomSource& random);
  // The deck's top record goes to the end of the hand (the energy paid first when it costs);
  // none when the deck is empty. The move is reported by DrawLanded when the card has travelled,
  // as the board shows it; deckIndex is where it lay.
  std::shared_ptr<CardBattleData> DrawTop(bool costsEnergy, int& deckIndex);
  void DrawLanded(const CardBattleData* record, int deckIndex);

  // ---- the card play ----
  enum class PlayRefusal { None, NoSuchCard, NoKind, SlotNotFree, CounterSet };
  // Whether hand card handIndex may go to creature slot fieldIndex (only a creature needs one).
  PlayRefusal PlayRefused(int handIndex, int fieldIndex) const;
  // What a payment did: the dark pact's percentage of life to lose instead of the card's costs
  // (the portrait takes it at its animation), and whether the mana paid brought the turn's
  // spending past four (the hero skill's moment).
  struct Paid {
    int darkPactPercentage = 0;
    bool fiveManaSpent = false;
  };
  // The play's costs and counters (cards played, ice shards).
  Paid PayForPlay(const CardSO& definition);
  // A creature skill's cost: once free when the record says so, in mana for a spell caster beside
  // a shown hero, else in energy.
  Paid PayForSkill(CardBattleData& record, bool heroShown);
  // Mana paid outside these rules (an effect, a mana defense) counts toward the turn's spending;
  // true once it is past four.
  bool CountManaSpent(int amount);
  // The played counter, by its definition's name.
  void SetCounter(const CardBattleData& record);
  // The record leaves the hand as it sets off (a play or a discard); false when it was not there.
  bool LeaveHand(const CardBattleData* record);
  // A played record lands in its slot (creature slot index, or the counter or spell slot) and
  // stands there from now; from: the hand place it left.
  void Land(const std::shared_ptr<CardBattleData>& record, int handIndex, BattlePlace::Pile pile, int index = -1);

  // The free creature slot nearest to hand card handIndex at its rest place, from the board's
  // numbers and the side's slots and hand (the lower slot on a tie); -1 when none is free.
  static int ClosestFreeSlot(const BattleState::Side& side, bool player, int handIndex, int handLimit);

  // The free creature slot a summon or a revive takes: the lowest for the player's side and in a
  // realtime duel (where both devices must agree), else the highest; -1 when none is free.
  int FreeSlot() const;
  // held: whether each creature slot, in column order, holds a card.
  static int FreeSlotAmong(const std::vector<bool>& held, bool player, GameMode mode);

  // The hand card a discard takes: the first, or one drawn from random; -1 for an empty hand.
  int DiscardIndex(bool randomOrder, RandomSource& random) const;

  // ---- the graveyard ----
  // The slot at place is emptied as its card sets off.
  void Vacate(BattlePlace place);
  // A record that left from (a board slot or a hand place) lies on the graveyard's top, at full
  // health; a creature from the board counts as lost this turn.
  void ToGraveyard(std::shared_ptr<CardBattleData> record, BattlePlace from);
  // A graveyard record comes back into creature slot fieldIndex; false (nothing changed) when it
  // is not in the graveyard or the slot is not free.
  bool ReturnFromGraveyard(const std::shared_ptr<CardBattleData>& record, int fieldIndex);

  // Whether a summon may bring record back into creature slot fieldIndex: it must be a creature of
  // the graveyard (the last destroyed card may be a spell: NotACreature, which simply brings
  // nothing) and the slot free.
  enum class SummonRefusal { None, NotACreature, NotInGraveyard, SlotNotFree };
  SummonRefusal SummonRefused(const CardBattleData* record, int fieldIndex) const;
  // The graveyard's creatures a summon may bring back, bottom first as they lie; with undeadOnly
  // only those with the undead passive.
  static std::vector<std::shared_ptr<CardBattleData>> SummonCandidates(const BattleState::Side& side, bool undeadOnly);
  // Whether a summon may bring the record back: a creature (with undeadOnly, of the undead, by its
  // definition's trait, so a silenced record in the pile still is).
  static bool Summonable(const CardRecord& record, bool undeadOnly);
  // A summon waits for its pick (the player's choice, the peer's) or is over.
  void SummonWaits(bool waiting) { _side.summonPending = waiting; }
  // The summoned creature's lifetime and, above 0, its health.
  static void PrepareSummon(CardBattleData& record, int turnsToLive, int health);
  // A creature never stands in its slot at 0 health: one that left at 0 comes back whole.
  static void ReadyToReturn(CardBattleData& record);

  // ---- the ruins guardian ----
  // The guardian's flip begins: it takes all the side's energy (reported as any cost). The one
  // that flips is the first creature standing, unless it is frozen: its slot, or -1 (nothing flips).
  int BeginGuardianFlip();
  // The guardian's other form (melee <-> ranged); none when the ruins name no forms.
  static const CardSO* GuardianOtherForm(const CardSO* current);
  // Once the card has turned away: the guardian in slot, still record, takes its other form; only
  // the definition changes, health and attack stay. False, changing nothing, when the slot holds
  // another record now or the ruins name no forms.
  bool FlipGuardian(int slot, const CardBattleData* record);

  // Where a record lies in a list; -1 when it is not there.
  static int IndexIn(const std::vector<CardRecord>& list, const CardBattleData* record);

private:
  void Raise(const BattleEvent& event) const;
  void Moved(BattlePlace from, BattlePlace to, const CardBattleData* record) const;
  BattleState::Slot* SlotAt(BattlePlace place);
  void PayMana(int amount, Paid& paid);

  BattleState& _state;
  BattleState::Side& _side;
  bool _player;
  const CombatSettingsValues& _settings;
  Reports _reports;
};

}  // namespace vestrel
