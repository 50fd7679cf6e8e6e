/*
 * Takes a snapshot of a running battle and turns it into a fixed text and a 64-bit hash, so that
 * two battles can be compared. Capture reads both sides through SideOf, which builds slots and
 * piles from Card::Of; Canonical then writes the snapshot through the Append overloads, and Hash
 * runs over that text. The text has no field names for most values, so meaning comes from position
 * alone. Adding, removing or reordering a written value changes the hash of the same battle, and a
 * value that is captured but not appended never shows up in a comparison.
 */
#include "game/combat/BattleState.h"

#include <fmt/format.h>

#include "game/cards/ActiveSkillSO.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/CardSO.h"
#include "game/cards/HeroSO.h"
#include "game/combat/BattleSequencer.h"
#include "game/combat/CardController.h"
#include "game/combat/CardStack.h"
#include "game/combat/Field.h"
#include "game/combat/FieldCard.h"
#include "game/combat/Hand.h"
#include "game/combat/HeroAvatar.h"
#include "game/combat/VestrelCard.h"

namespace vestrel {

namespace {

// A null field card gives a default slot. Otherwise the set turns are read even when the slot
// holds no record, and the rebound damage comes from the view, so a slot without a view keeps the
// default value.
BattleState::Slot SlotOf(const FieldCard* fieldCard) {
  BattleState::Slot slot;
  if (fieldCard == nullptr) return slot;
  if (const CardBattleData* record = fieldCard->cardData()) slot.card = BattleState::Card::Of(*record);
  slot.turnsSet = fieldCard->turnsSetCounter();
  if (const VestrelCard* view = fieldCard->vestrelCard()) slot.reboundDamage = view->reboundDamage();
  return slot;
}

// Keeps the pile's order, so the same cards in another order give another text. Null records are
// dropped, which makes the written count that of the real cards.
std::vector<BattleState::Card> CardsOf(const std::vector<std::shared_ptr<CardBattleData>>& records) {
  std::vector<BattleState::Card> cards;
  cards.reserve(records.size());
  for (const auto& record : records) {
    if (record) cards.push_back(BattleState::Card::Of(*record));
  }
  return cards;
}

// Parts the controller lacks (avatar, field, piles, hand) leave their defaults in place, so a
// partly built side can still be captured.
BattleState::Side SideOf(const CardController& controller) {
  BattleState::Side side;
  if (const HeroAvatar* avatar = controller.allyHeroAvatar()) {
    side.hero.hero = avatar->hero() ? avatar->hero()->objectName() : std::string();
    side.hero.maxLifePoints = avatar->maxLifePoints();
    side.hero.currentLifePoints = avatar->currentLifePoints();
    side.hero.energy = avatar->energy();
    side.hero.mana = avatar->mana();
    side.hero.manaDefenseEffectAmount = avatar->manaDefenseEffectAmount();
    side.hero.reboundDamage = avatar->reboundDamage();
    side.hero.roundsProtected = avatar->roundsProtected();
  }
  side.turnCounter = controller.turnCounter();
  side.cardsPlayedThisTurn = controller.cardsPlayedThisTurn();
  side.iceShardCardsPlayedThisTurn = controller.iceShardCardsPlayedThisTurn();
  side.manaSpentThisTurn = controller.manaSpentThisTurn();
  side.allyCreaturesLostThisTurn = controller.allyCreaturesLostThisTurn();
  side.darkPactCostPct = controller.darkPactCostPct();
  side.deckAvailable = controller.deckAvailable();
  side.avatarAvailable = controller.avatarAvailable();
  side.turnActive = controller.turnActive();
  side.battleFinished = controller.battleFinished();
  side.heroSkillUsedThisRound = controller.heroSkillUsedThisRound();
  side.magmaEruptionArmed = controller.IsMagmaEruptionActive();
  side.summonPending = controller.isSummonPending();
  if (const CardSO* counter = controller.lastCounterSet()) side.lastCounterSet = counter->objectName();
  for (const CardSO* used : controller.oncePerTurnCardsUsed()) {
    // A null entry is kept as an empty name, so the number of used cards still counts.
    side.oncePerTurnCardsUsed.push_back(used ? used->objectName() : std::string());
  }
  // With the random state included, two battles with equal cards but different coming draws do not
  // compare as equal.
  side.syncedRandomState = controller.syncedRandomState();
  if (const Field* field = controller.allyField()) {
    for (const FieldCard* slot : field->creatureFieldCards()) side.creatures.push_back(SlotOf(slot));
    side.counter = SlotOf(field->counterFieldCard());
    side.spell = SlotOf(field->spellFieldCard());
    if (field->deck()) side.deck = CardsOf(field->deck()->cards());
    if (field->graveyard()) side.graveyard = CardsOf(field->graveyard()->cards());
  }
  if (const Hand* hand = controller.hand()) side.hand = CardsOf(hand->cards());
  return side;
}

// Writes eight values each closed by a bar, then the flags, then the queued skills in brackets.
void Append(std::string& out, const BattleState::Card& card) {
  fmt::format_to(std::back_inserter(out), "{}|{}|{}|{}|{}|{}|{}|{}|", card.name, card.level, card.effectMaterialIndex,
                 card.maxHealth, card.currentHealth, card.attackPower, card.turnsAlive, card.turnsToLive);
  // One digit per flag, in this order: a card that is only frozen, the ninth flag, writes
  // "000000001000".
  for (const bool flag : {card.enraged, card.bloodlustTriggered, card.freeSkillCost, card.silenced, card.hasRevived,
                          card.skill1Used, card.skill2Used, card.protectedFromSpells, card.frozen, card.defendActive,
                          card.skillIgnored, card.adrenalineTriggered}) {
    out.push_back(flag ? '1' : '0');
  }
  out.push_back('[');
  // The comma follows each skill instead of separating them, so an empty name stays visible: "a"
  // and an empty name give "[a,,];", while "a" alone gives "[a,];".
  for (const std::string& skill : card.skillsToExecute) {
    out += skill;
    out.push_back(',');
  }
  out += "];";
}

// An empty slot still writes its line, with a dash for the card: "slot 0 0 -;" when both numbers
// are 0. That keeps the later slots in their positions.
void Append(std::string& out, const BattleState::Slot& slot) {
  fmt::format_to(std::back_inserter(out), "slot {} {} ", slot.turnsSet, slot.reboundDamage);
  if (slot.card) {
    Append(out, *slot.card);
  } else {
    out += "-;";
  }
  out.push_back('\n');
}

// The count comes first, so an empty pile is written as "hand 0: " rather than left out.
void Append(std::string& out, const char* name, const std::vector<BattleState::Card>& cards) {
  fmt::format_to(std::back_inserter(out), "{} {}: ", name, cards.size());
  for (const BattleState::Card& card : cards) Append(out, card);
  out.push_back('\n');
}

// Writes the hero line, the turn line, the creature slots, the counter, the spell, and then the
// three piles. The name tells the two sides apart, since the rest of the layout is the same for
// both.
void Append(std::string& out, const char* name, const BattleState::Side& side) {
  const BattleState::Hero& hero = side.hero;
  fmt::format_to(std::back_inserter(out), "{} hero {}|{}|{}|{}|{}|{}|{}|{}\n", name, hero.hero, hero.maxLifePoints,
                 hero.currentLifePoints, hero.energy, hero.mana, hero.manaDefenseEffectAmount, hero.reboundDamage,
                 hero.roundsProtected);
  fmt::format_to(std::back_inserter(out), "turn {}|{}|{}|{}|{}|{}|", side.turnCounter, side.cardsPlayedThisTurn,
                 side.iceShardCardsPlayedThisTurn, side.manaSpentThisTurn, side.allyCreaturesLostThisTurn,
                 side.darkPactCostPct);
  // Seven digits in this order: a side with only a summon pending writes "0000001".
  for (const bool flag : {side.deckAvailable, side.avatarAvailable, side.turnActive, side.battleFinished,
                          side.heroSkillUsedThisRound, side.magmaEruptionArmed, side.summonPending}) {
    out.push_back(flag ? '1' : '0');
  }
  // The random state is padded to 16 hex digits, so 255 becomes "00000000000000ff".
  fmt::format_to(std::back_inserter(out), "|{}|{:016x}|", side.lastCounterSet, side.syncedRandomState);
  for (const std::string& used : side.oncePerTurnCardsUsed) {
    out += used;
    out.push_back(',');
  }
  out.push_back('\n');
  for (const BattleState::Slot& slot : side.creatures) Append(out, slot);
  Append(out, side.counter);
  Append(out, side.spell);
  Append(out, "hand", side.hand);
  Append(out, "deck", side.deck);
  Append(out, "graveyard", side.graveyard);
}

}  // namespace

BattleState::Card BattleState::Card::Of(const CardBattleData& record) {
  Card card;
  card.name = record.objectName();
  card.level = record.level();
  card.effectMaterialIndex = record.effectMaterialIndex();
  card.maxHealth = record.maxHealth();
  card.currentHealth = record.currentHealth();
  card.attackPower = record.currentAttackPower();
  card.turnsAlive = record.turnsAlive();
  card.turnsToLive = record.turnsToLive();
  card.enraged = record.enraged();
  card.bloodlustTriggered = record.bloodlustTriggered();
  card.freeSkillCost = record.freeSkillCost();
  card.silenced = record.isSilenced();
  card.hasRevived = record.hasRevived();
  card.skill1Used = record.activeSkill1Used();
  card.skill2Used = record.activeSkill2Used();
  card.protectedFromSpells = record.protectedFromSpells();
  card.frozen = record.isFrozen();
  card.defendActive = record.defendActive();
  card.skillIgnored = record.skillIgnored();
  card.adrenalineTriggered = record.adrenalineTriggered();
  for (const ActiveSkillSO* skill : record.skillsToExecute()) {
    // An empty name stands in for a null skill, which keeps the queue's length and order.
    card.skillsToExecute.push_back(skill ? skill->objectName() : std::string());
  }
  return card;
}

// The total turn counter is static on CardController, so it is read once for the battle and not
// per side. Without a sequencer the three queue counts keep their defaults.
BattleState BattleState::Capture(const CardController& player, const CardController& enemy,
                                 const BattleSequencer* sequencer) {
  BattleState state;
  state.player = SideOf(player);
  state.enemy = SideOf(enemy);
  state.totalTurnCounter = CardController::totalTurnCounter();
  if (sequencer != nullptr) {
    state.queuedMain = sequencer->mainCount();
    state.queuedFront = sequencer->frontCount();
    state.queuedLate = sequencer->lateCount();
  }
  return state;
}

// The reserve only saves regrowth; a longer text still fits.
std::string BattleState::Canonical() const {
  std::string out;
  out.reserve(4096);
  fmt::format_to(std::back_inserter(out), "battle {} {} {} {}\n", totalTurnCounter, queuedMain, queuedFront, queuedLate);
  Append(out, "player", player);
  Append(out, "enemy", enemy);
  return out;
}

// Uses the same xor and multiply step as BattleEvents::HashLine. As each line of the text ends in
// a newline, chaining HashLine over those lines from this starting value gives the same result, so
// change both together.
std::uint64_t BattleState::Hash() const {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : Canonical()) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

// Pads to 16 digits, so hash texts have one length and compare as plain strings.
std::string BattleState::HashText(std::uint64_t hash) { return fmt::format("{:016x}", hash); }

}  // namespace vestrel
