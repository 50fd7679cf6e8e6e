/*
 * Runs one side's part of the battle on the shared state: its turns, deck and draws, paying for
 * and landing cards, and the way into and out of the graveyard. DrawRefusal, PlayRefused and
 * SummonRefused only answer questions; DrawTop and PayForPlay do not repeat the cost and hand
 * limit checks, so the asking has to come first. A move between piles hands on the same shared
 * record, while a reshuffle builds new ones. Costs and gains go through short-lived HeroRules
 * objects, each with the report that suits the occasion. Moves are raised once the card is in its
 * new place.
 */
#include "game/battle/rules/SideRules.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <spdlog/spdlog.h>

#include "game/battle/rules/BattleEvent.h"
#include "game/battle/rules/BoardGeometry.h"
#include "game/battle/rules/BattleEventSink.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/battle/rules/HeroRules.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/CardData.h"
#include "game/cards/CardSO.h"
#include "game/cards/CardType.h"
#include "game/cards/PassiveSkillSO.h"
#include "game/cards/Utilities.h"
#include "game/general/RuinsSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/utilities/RandomSource.h"

namespace vestrel {

// Binds _side to one half of state for good, so state must outlive this object.
SideRules::SideRules(BattleState& state, bool player, const CombatSettingsValues& settings, Reports reports)
    : _state(state), _side(player ? state.player : state.enemy), _player(player), _settings(settings),
      _reports(reports) {}

void SideRules::Raise(const BattleEvent& event) const {
  if (_reports.events != nullptr) _reports.events->Report(event);
}

void SideRules::Moved(BattlePlace from, BattlePlace to, const CardBattleData* record) const {
  // Nobody listens: the event is not even built.
  if (_reports.events == nullptr) return;
  Raise(BattleEvent::Moved(from, to, record != nullptr ? record->objectName() : std::string()));
}

int SideRules::BeginGuardianFlip() {
  // Paying exactly the energy there is brings it to 0, and this happens even when the search below
  // finds nobody to flip.
  HeroRules(_side.hero, _player, _reports.hero).PayEnergy(_side.hero.energy);
  const auto standing = std::find_if(_side.creatures.begin(), _side.creatures.end(), [](const BattleState::Slot& slot) {
    return slot.card && slot.card->currentHealth() != 0;
  });
  // Only the first creature with health other than 0 is considered. If that one is frozen the
  // answer is -1, and later slots are not tried.
  if (standing == _side.creatures.end() || standing->card->isFrozen()) return -1;
  return static_cast<int>(standing - _side.creatures.begin());
}

const CardSO* SideRules::GuardianOtherForm(const CardSO* current) {
  const RuinsSettingsSO* ruins = SOLibrary::ruinsSettings();
  const CardSO* melee = ruins ? ruins->ulmecatlMelee() : nullptr;
  const CardSO* ranged = ruins ? ruins->ulmecatlRanged() : nullptr;
  if (melee == nullptr || ranged == nullptr) return nullptr;
  // Any definition other than the melee form, null included, leads to the melee form.
  return current == melee ? ranged : melee;
}

bool SideRules::FlipGuardian(int slot, const CardBattleData* record) {
  if (slot < 0 || slot >= static_cast<int>(_side.creatures.size())) return false;
  const CardRecord& held = _side.creatures[static_cast<std::size_t>(slot)].card;
  // The slot must still hold the very record the caller names, so a card that was removed or
  // replaced in the meantime is not flipped.
  if (record == nullptr || held.get() != record) return false;
  const CardSO* other = GuardianOtherForm(held->cardSO());
  if (other == nullptr) return false;
  // The record is changed in place, so everyone who holds it sees the new form.
  held->ChangeCardSO(*other);
  return true;
}

int SideRules::IndexIn(const std::vector<CardRecord>& list, const CardBattleData* record) {
  // Records are compared by address, which tells two copies of the same card apart. Null is turned
  // away first because it would match an empty entry.
  if (record == nullptr) return -1;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == record) return static_cast<int>(i);
  }
  return -1;
}

// ---- the battle and the turn ----

void SideRules::PlaceOnBoard(const std::shared_ptr<CardBattleData>& record, int fieldIndex) {
  const BattlePlace to = BattlePlace::Of(_player, BattlePlace::Pile::Creature, fieldIndex);
  // Whatever the slot held is overwritten and does not reach the graveyard through here.
  if (BattleState::Slot* slot = SlotAt(to)) {
    slot->card = CardRecord(record);
    slot->turnsSet = 0;
  }
  Moved({}, to, record.get());
}

void SideRules::CreaturesOnly() {
  _side.deckAvailable = false;
  _side.avatarAvailable = false;
}

bool SideRules::OutOfRuinsTurns(int ruinsLevel) const {
  // Reaching the limit already counts as out: with a maximum of 10, the answer turns true when the
  // counter becomes 10.
  return _side.turnCounter >= RuinsSettingsSO::GetMaxTurns(ruinsLevel);
}

bool SideRules::IsOncePerTurnUsed(const BattleState::Side& side, const std::string& name) {
  const std::vector<std::string>& used = side.oncePerTurnCardsUsed;
  return std::find(used.begin(), used.end(), name) != used.end();
}

bool SideRules::TakeHeroSkillTurn() {
  // Test and mark in one step: the first call in a turn succeeds, and further calls fail until
  // BeginTurn clears the flag.
  if (_side.heroSkillUsedThisRound) return false;
  _side.heroSkillUsedThisRound = true;
  return true;
}

void SideRules::BeginTurn() {
  ++_side.turnCounter;
  // RestorationNow reads this shared total, so Restore has to come after this step or it would go
  // by the previous turn's number.
  ++_state.totalTurnCounter;
  Raise(BattleEvent::TurnBegan(_player, _state.totalTurnCounter));
  // TurnBegan goes out before the tallies are cleared, so a listener that reads the state inside
  // Report still sees the last turn's values.
  _side.cardsPlayedThisTurn = 0;
  _side.iceShardCardsPlayedThisTurn = 0;
  _side.manaSpentThisTurn = 0;
  _side.allyCreaturesLostThisTurn = 0;
  _side.heroSkillUsedThisRound = false;
  _side.oncePerTurnCardsUsed.clear();
  // The counter slot counts its turns whether or not a counter stands in it.
  ++_side.counter.turnsSet;
}

// A round opens with the turn of the side that started the battle: each player turn if the player
// started, otherwise each enemy turn.
bool SideRules::BeginsRound() const { return _player == _settings.playerStartsTurn; }

void SideRules::PassRound() {
  // Both heroes are handled here, so one call per round is enough; calling it on each side's turn
  // would use up protections twice as fast.
  HeroRules(_side.hero, _player, _reports.hero).DecreaseRoundsProtected();
  BattleState::Side& other = _player ? _state.enemy : _state.player;
  HeroRules(other.hero, !_player, _reports.otherHero).DecreaseRoundsProtected();
}

SideRules::Restoration SideRules::RestorationNow(int ruinsLevel) const {
  Restoration restored{_settings.energyRestoration, _settings.manaRestoration};
  // The total counts the turns of both sides, so 1 is the starting side's first turn and 2 is the
  // other side's. From 3 on both get the ordinary amounts.
  if (_state.totalTurnCounter == 1) {
    restored = {_settings.energyRestorationFirstTurn, _settings.manaRestorationFirstTurn};
    // The ruins level sets only the player's opening amounts; an enemy that starts keeps the
    // general first-turn values.
    if (_player && _settings.gameMode == GameMode::Ruins) {
      restored = {RuinsSettingsSO::GetStartingEnergy(ruinsLevel), RuinsSettingsSO::GetStartingMana(ruinsLevel)};
    }
  } else if (_state.totalTurnCounter == 2) {
    restored = {_settings.energyRestorationSecondTurn, _settings.manaRestorationSecondTurn};
  }
  return restored;
}

void SideRules::Restore(int ruinsLevel) {
  const Restoration restored = RestorationNow(ruinsLevel);
  HeroRules hero(_side.hero, _player, _reports.heroGains);
  hero.GainEnergy(restored.energy, _settings.maxEnergy);
  hero.GainMana(restored.mana, _settings.maxMana);
}

bool SideRules::EndTurn() {
  // A repeated call returns false and resets nothing. BeginTurn leaves this flag alone, so calling
  // it is not enough to make EndTurn succeed.
  if (!_side.turnActive) return false;
  _side.turnActive = false;
  _side.allyCreaturesLostThisTurn = 0;
  // A dark pact ends with the turn. Until then it covers each creature played, since PayForPlay
  // reads the percentage without clearing it.
  _side.darkPactCostPct = 0;
  return true;
}

// ---- the deck and draws ----

void SideRules::Fill(std::vector<CardRecord>& list, const std::vector<CardData>& cards) {
  list.clear();
  list.reserve(cards.size());
  for (const CardData& card : cards) list.emplace_back(std::make_shared<CardBattleData>(card));
}

void SideRules::ReplaceTop(std::vector<CardRecord>& list, const std::vector<const CardSO*>& topCards) {
  for (std::size_t k = 0; k < topCards.size(); ++k) {
    // The top of the deck is the back of the list. In a deck of 30, topCards[0] goes to index 29
    // and topCards[1] to 28; entries that reach below index 0 are ignored.
    const int index = static_cast<int>(list.size()) - 1 - static_cast<int>(k);
    if (index < 0) break;
    if (topCards[k] == nullptr) {
      spdlog::error("SideRules: no card to put at place {} from the deck's top; the card there stays", k);
      // A null entry still uses up its place, so the entry after it goes one card deeper and not
      // into the gap.
      continue;
    }
    list[static_cast<std::size_t>(index)] = CardRecord(std::make_shared<CardBattleData>(CardData(*topCards[k], 1)));
  }
}

void SideRules::BuildDeck(std::vector<CardData> cards, bool shuffled, const std::vector<const CardSO*>& topCards) {
  // Shuffling has to come before ReplaceTop, or the chosen cards would be mixed into the deck.
  // They replace cards, so the deck keeps its size.
  if (shuffled) Utilities::ShuffleCards(cards);
  Fill(_side.deck, cards);
  ReplaceTop(_side.deck, topCards);
}

ActionNotPossibleReason SideRules::DrawRefusal() const {
  ActionNotPossibleReason reason = ActionNotPossibleReason::None;
  if (_side.hero.energy < _settings.drawEnergyCost) reason = ActionNotPossibleReason::InsufficientEnergy;
  // Tested last on purpose of order: when energy is short and the hand is full, the full hand is
  // the reason returned.
  if (static_cast<int>(_side.hand.size()) + 1 > _settings.maxCardsInHand) reason = ActionNotPossibleReason::MaxCardsInHand;
  return reason;
}

int SideRules::DrawRoom(int amount) const {
  const int room = _settings.maxCardsInHand - static_cast<int>(_side.hand.size());
  // The outer max covers a hand already over its limit: 9 cards with a limit of 8 leave a room of
  // -1, which is returned as 0.
  return std::max(std::min(amount, room), 0);
}

void SideRules::ReshuffleGraveyard(RandomSource& random) {
  std::vector<CardData> cards;
  cards.reserve(_side.graveyard.size());
  // Dereferencing needs entries that hold a record; ToGraveyard keeps null out. The deck gets new
  // records built from this data, so a pointer to an old graveyard record does not lead to the new
  // card.
  for (const CardRecord& record : _side.graveyard) cards.emplace_back(*record);
  Utilities::ShuffleCards(cards, random);
  // Cards still in the deck are discarded here, not shuffled in, so the call belongs after the
  // deck has run out.
  _side.deck.clear();
  _side.deck.reserve(cards.size());
  for (const CardData& card : cards) _side.deck.emplace_back(std::make_shared<CardBattleData>(card));
  _side.graveyard.clear();
  // Shuffled: the cards leave the graveyard as a whole, so they name no place there.
  for (std::size_t i = 0; i < _side.deck.size(); ++i) {
    Moved(BattlePlace::Of(_player, BattlePlace::Pile::Graveyard),
          BattlePlace::Of(_player, BattlePlace::Pile::Deck, static_cast<int>(i)), _side.deck[i].get());
  }
}

std::shared_ptr<CardBattleData> SideRules::DrawTop(bool costsEnergy, int& deckIndex) {
  // Set before the empty check: an empty deck gives -1 together with null, and no energy is paid.
  deckIndex = static_cast<int>(_side.deck.size()) - 1;
  if (_side.deck.empty()) return nullptr;
  if (costsEnergy) HeroRules(_side.hero, _player, _reports.heroCosts).PayEnergy(_settings.drawEnergyCost);
  // Taken before the move below, which may leave the deck's entry empty.
  std::shared_ptr<CardBattleData> record = _side.deck.back().shared();
  // The record itself moves: whoever holds it finds it in the hand.
  _side.hand.push_back(std::move(_side.deck.back()));
  _side.deck.pop_back();
  return record;
}

void SideRules::DrawLanded(const CardBattleData* record, int deckIndex) {
  // DrawTop raises no move itself; this completes it with the deckIndex it gave. The hand place is
  // looked up now because the hand may have changed since, and a card no longer there gives -1.
  Moved(BattlePlace::Of(_player, BattlePlace::Pile::Deck, deckIndex),
        BattlePlace::Of(_player, BattlePlace::Pile::Hand, IndexIn(_side.hand, record)), record);
}

// ---- the card play ----

SideRules::PlayRefusal SideRules::PlayRefused(int handIndex, int fieldIndex) const {
  if (handIndex < 0 || handIndex >= static_cast<int>(_side.hand.size())) return PlayRefusal::NoSuchCard;
  const CardSO* definition = _side.hand[static_cast<std::size_t>(handIndex)]->cardSO();
  const CardType type = definition != nullptr ? definition->cardType() : CardType::None;
  // fieldIndex matters for creatures only, and a record without a definition ends up as NoKind.
  // Energy and mana are not looked at here.
  switch (type) {
    case CardType::Creature:
      if (fieldIndex < 0 || fieldIndex >= static_cast<int>(_side.creatures.size()) ||
          _side.creatures[static_cast<std::size_t>(fieldIndex)].card) {
        return PlayRefusal::SlotNotFree;
      }
      return PlayRefusal::None;
    case CardType::Counter:
      return _side.counter.card ? PlayRefusal::CounterSet : PlayRefusal::None;
    case CardType::Spell:
      return PlayRefusal::None;
    default:
      return PlayRefusal::NoKind;
  }
}

void SideRules::PayMana(int amount, Paid& paid) {
  HeroRules(_side.hero, _player, _reports.heroCosts).PayMana(amount);
  // A cost of 0 is no spending.
  if (amount != 0 && CountManaSpent(amount)) paid.fiveManaSpent = true;
}

bool SideRules::CountManaSpent(int amount) {
  _side.manaSpentThisTurn += amount;
  // Above 4 means five or more. After payments of 3 and 2 the tally is 5 and the answer true; a
  // further 1 makes it 6 and answers true again within the same turn.
  return _side.manaSpentThisTurn > 4;
}

SideRules::Paid SideRules::PayForPlay(const CardSO& definition) {
  Paid paid;
  // Under a dark pact a creature costs neither energy nor mana and adds nothing to the mana tally.
  // The percentage is only handed back, so collecting it is left to the caller.
  if (definition.cardType() == CardType::Creature && _side.darkPactCostPct > 0) {
    paid.darkPactPercentage = _side.darkPactCostPct;
  } else {
    HeroRules(_side.hero, _player, _reports.heroCosts).PayEnergy(definition.energyCost());
    PayMana(definition.manaCost(), paid);
  }
  ++_side.cardsPlayedThisTurn;
  // Compared by address, so the card counts only if its definition is the library's own object.
  if (&definition == SOLibrary::iceShard()) ++_side.iceShardCardsPlayedThisTurn;
  return paid;
}

SideRules::Paid SideRules::PayForSkill(CardBattleData& record, bool heroShown) {
  Paid paid;
  const PassiveSkillSO* passive = record.GetPassiveSkill();
  const bool paysMana = passive != nullptr && passive->IsSpellCaster(heroShown);
  // The free cost takes precedence over both ways of paying and is used up by this one skill.
  if (record.freeSkillCost()) {
    record.SetFreeSkillCost(false);
  } else if (paysMana) {
    PayMana(_settings.creatureSkillCost, paid);
  } else {
    HeroRules(_side.hero, _player, _reports.heroCosts).PayEnergy(_settings.creatureSkillCost);
  }
  return paid;
}

void SideRules::SetCounter(const CardBattleData& record) {
  const CardSO* definition = record.cardSO();
  _side.lastCounterSet = definition != nullptr ? definition->objectName() : std::string();
}

bool SideRules::LeaveHand(const CardBattleData* record) {
  const int index = IndexIn(_side.hand, record);
  if (index < 0) return false;
  // The cards behind it move down by one, so the hand index that Land reports must be read before
  // this call.
  _side.hand.erase(_side.hand.begin() + index);
  return true;
}

// place.player is not read: the slot returned belongs to this side whatever the place says.
BattleState::Slot* SideRules::SlotAt(BattlePlace place) {
  switch (place.pile) {
    case BattlePlace::Pile::Creature:
      if (place.index < 0 || place.index >= static_cast<int>(_side.creatures.size())) return nullptr;
      return &_side.creatures[static_cast<std::size_t>(place.index)];
    case BattlePlace::Pile::Counter:
      return &_side.counter;
    case BattlePlace::Pile::Spell:
      return &_side.spell;
    default:
      return nullptr;
  }
}

// handIndex serves the event alone. The card is not taken out of the hand here; LeaveHand does
// that.
void SideRules::Land(const std::shared_ptr<CardBattleData>& record, int handIndex, BattlePlace::Pile pile, int index) {
  const BattlePlace to = BattlePlace::Of(_player, pile, index);
  if (BattleState::Slot* slot = SlotAt(to)) {
    slot->card = CardRecord(record);
    slot->turnsSet = 0;
  }
  Moved(BattlePlace::Of(_player, BattlePlace::Pile::Hand, handIndex), to, record.get());
}

int SideRules::ClosestFreeSlot(const BattleState::Side& side, bool player, int handIndex, int handLimit) {
  bool free[3];
  // Columns the board does not have are marked as taken, so three entries are filled in whatever
  // its size.
  for (std::size_t i = 0; i < 3; ++i) free[i] = i < side.creatures.size() && !side.creatures[i].card;
  return BoardGeometry::ClosestFreeSlot(player, handIndex, static_cast<int>(side.hand.size()), handLimit, free);
}

int SideRules::FreeSlot() const {
  std::vector<bool> held;
  held.reserve(_side.creatures.size());
  for (const BattleState::Slot& slot : _side.creatures) held.push_back(static_cast<bool>(slot.card));
  return FreeSlotAmong(held, _player, _settings.gameMode);
}

int SideRules::FreeSlotAmong(const std::vector<bool>& held, bool player, GameMode mode) {
  // With slots 0 and 2 free out of 3, the player gets 0 and the enemy 2. In a realtime duel both
  // sides count up from 0.
  const bool lowest = player || mode == GameMode::RealtimeDuel;
  const int count = static_cast<int>(held.size());
  for (int step = 0; step < count; ++step) {
    const int i = lowest ? step : count - 1 - step;
    if (!held[static_cast<std::size_t>(i)]) return i;
  }
  return -1;
}

int SideRules::DiscardIndex(bool randomOrder, RandomSource& random) const {
  if (_side.hand.empty()) return -1;
  // random is left untouched for a fixed order or an empty hand, so its sequence does not advance
  // then.
  return randomOrder ? random.Next(static_cast<int>(_side.hand.size())) : 0;
}

// ---- the graveyard ----

void SideRules::Vacate(BattlePlace place) {
  // turnsSet stays as it was; PlaceOnBoard, Land and ReturnFromGraveyard reset it when a card
  // comes in.
  if (BattleState::Slot* slot = SlotAt(place)) slot->card = CardRecord();
}

// from is used for the event and the loss tally only. The old place is not emptied here, so the
// caller has to do it, with Vacate for a slot.
void SideRules::ToGraveyard(std::shared_ptr<CardBattleData> record, BattlePlace from) {
  if (!record) return;
  record->SetHealth(record->maxHealth());
  _side.graveyard.emplace_back(record);
  Moved(from, BattlePlace::Of(_player, BattlePlace::Pile::Graveyard, static_cast<int>(_side.graveyard.size()) - 1),
        record.get());
  // Only cards leaving a creature slot count as lost; a discard from the hand or a spent spell
  // does not.
  if (from.pile == BattlePlace::Pile::Creature) ++_side.allyCreaturesLostThisTurn;
}

bool SideRules::ReturnFromGraveyard(const std::shared_ptr<CardBattleData>& record, int fieldIndex) {
  const int graveyardIndex = IndexIn(_side.graveyard, record.get());
  BattleState::Slot* slot = SlotAt(BattlePlace::Of(_player, BattlePlace::Pile::Creature, fieldIndex));
  // All the checks come before the first change, so a refusal leaves graveyard and slot as they
  // were.
  if (graveyardIndex < 0 || slot == nullptr || slot->card) return false;
  _side.graveyard.erase(_side.graveyard.begin() + graveyardIndex);
  slot->card = CardRecord(record);
  slot->turnsSet = 0;
  Moved(BattlePlace::Of(_player, BattlePlace::Pile::Graveyard, graveyardIndex),
        BattlePlace::Of(_player, BattlePlace::Pile::Creature, fieldIndex), record.get());
  return true;
}

std::vector<std::shared_ptr<CardBattleData>> SideRules::SummonCandidates(const BattleState::Side& side, bool undeadOnly) {
  std::vector<std::shared_ptr<CardBattleData>> candidates;
  for (const CardRecord& card : side.graveyard) {
    if (Summonable(card, undeadOnly)) candidates.push_back(card.shared());
  }
  return candidates;
}

bool SideRules::Summonable(const CardRecord& record, bool undeadOnly) {
  const CardSO* definition = record ? record->cardSO() : nullptr;
  if (definition == nullptr || definition->cardType() != CardType::Creature) return false;
  // Without the undead restriction any creature will do, and its passive is not looked at.
  if (!undeadOnly) return true;
  const PassiveSkillSO* passive = definition->passiveSkill();
  return passive != nullptr && passive->passiveEffect() == PassiveEffect::Undead;
}

SideRules::SummonRefusal SideRules::SummonRefused(const CardBattleData* record, int fieldIndex) const {
  const bool inGraveyard = IndexIn(_side.graveyard, record) >= 0;
  const CardSO* definition = record != nullptr ? record->cardSO() : nullptr;
  if (inGraveyard && definition != nullptr && definition->cardType() != CardType::Creature) {
    return SummonRefusal::NotACreature;
  }
  // A card that lies in the graveyard but has no definition gets this answer too. Whether it is
  // undead is not checked here.
  if (!inGraveyard || definition == nullptr) return SummonRefusal::NotInGraveyard;
  if (fieldIndex < 0 || fieldIndex >= static_cast<int>(_side.creatures.size()) ||
      _side.creatures[static_cast<std::size_t>(fieldIndex)].card) {
    return SummonRefusal::SlotNotFree;
  }
  return SummonRefusal::None;
}

void SideRules::PrepareSummon(CardBattleData& record, int turnsToLive, int health) {
  record.SetTurnsToLive(turnsToLive);
  // A health of 0 or less means none was asked for, and the record keeps what it has, which
  // ToGraveyard had set to the maximum.
  if (health > 0) record.SetHealth(health);
}

void SideRules::ReadyToReturn(CardBattleData& record) {
  // Only a record at 0 or below is refilled; a wounded one keeps its health.
  if (record.currentHealth() <= 0) record.SetHealth(record.maxHealth());
}

}  // namespace vestrel
