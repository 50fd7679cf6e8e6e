/*
 * Answers an effect's questions about a battle from plain state: two BattleState sides, the record
 * of the source card and a few outside values. Handles carry the address of a hero or card record
 * inside that state, and HeroOf and RecordOf turn them back into one or the other, so a handle is
 * good only while its record stays where it is. The side questions test the own side first and
 * fall back to a neutral answer without it. Operations that would change the battle do nothing but
 * log an error and run the finished callback they were given, so a chain of steps still comes to
 * its end.
 */
#include "game/battle/rules/BattleStateQuestions.h"

#include <algorithm>
#include <utility>

#include <spdlog/spdlog.h>

#include "game/battle/rules/CombatSettings.h"
#include "game/battle/rules/SideRules.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/CardSO.h"
#include "game/cards/CardType.h"
#include "game/cards/PassiveEffect.h"
#include "game/cards/PassiveSkillSO.h"
#include "game/general/SOLibrary.h"

namespace vestrel {

namespace {

// An empty record and a record without definition are of no type, so callers can pass any entry of
// a pile untested.
bool IsOfType(const CardRecord& record, CardType type) {
  const CardSO* definition = record ? record->cardSO() : nullptr;
  return definition != nullptr && definition->cardType() == type;
}

// Walks the creatures that still stand (health left), in column order.
template <typename Visit>
bool AnyStanding(const BattleState::Side* side, Visit visit) {
  // Callers pass null when there is no own side; the answer is then no, whatever the visitor
  // tests.
  if (side == nullptr) return false;
  return std::any_of(side->creatures.begin(), side->creatures.end(), [&visit](const BattleState::Slot& slot) {
    // Lives must come first: it proves that the slot has a card before the card is dereferenced.
    // The visitor gets the slot's own record, not a copy, which hasCreatureNotSilenced needs for
    // its comparison by address.
    return BattleStateQuestions::Lives(slot) && visit(*slot.card);
  });
}

// The callback runs at once, before the refused operation returns, so a caller must be ready for
// it when it makes the call. Operations without a callback pass nullptr, which the test skips.
void Refuse(const char* operation, const EffectBattle::Finished& finished) {
  spdlog::error("BattleStateQuestions: '{}' asked of a question-only battle; nothing done", operation);
  if (finished) finished();
}

}  // namespace

// ---- handles ----

EffectTarget BattleStateQuestions::TargetOf(const CardBattleData* record) {
  // The handle stores a non-const pointer, hence the cast. This class reads the record back as
  // const through RecordOf and never writes through it.
  return EffectTarget::Of(const_cast<CardBattleData*>(record));
}

// The hero must be the one inside a side of this battle: HeroOf knows heroes by address, so a
// handle to a copied Hero would not be recognised.
EffectTarget BattleStateQuestions::TargetOf(const BattleState::Hero* hero) {
  return EffectTarget::Of(const_cast<BattleState::Hero*>(hero));
}

// Tells a hero from a card by comparing the handle's address with the heroes of both sides. Null
// means an empty handle or something other than these two heroes.
const BattleState::Hero* BattleStateQuestions::HeroOf(EffectTarget target) const {
  if (!target) return nullptr;
  for (const BattleState::Side* side : {_own, _other}) {
    if (side != nullptr && target.thing() == &side->hero) return &side->hero;
  }
  return nullptr;
}

// The cast is unchecked: whatever is not one of the two heroes is taken for a card record. The
// hero test therefore has to come before it, and handles must come from this battle's sides or
// from a card record.
const CardBattleData* BattleStateQuestions::RecordOf(EffectTarget target) const {
  if (!target || HeroOf(target) != nullptr) return nullptr;
  return static_cast<const CardBattleData*>(target.thing());
}

// ---- the board ----

bool BattleStateQuestions::Lives(const BattleState::Slot& slot) { return slot.card && slot.card->currentHealth() != 0; }

// Counts by Holds, while CreatureSlotsFull goes by Lives; keep the two apart when changing either.
int BattleStateQuestions::HeldCount(const BattleState::Side& side) {
  return static_cast<int>(std::count_if(side.creatures.begin(), side.creatures.end(), Holds));
}

// A card with no health left does not fill its place: healths of 5, 0 and 2 in three slots give
// false. A side with no slots at all counts as full.
bool BattleStateQuestions::CreatureSlotsFull(const BattleState::Side& side) {
  return std::all_of(side.creatures.begin(), side.creatures.end(), Lives);
}

// One creature that the attacker can hurt is enough. A creature without passive skill always
// counts, one with a passive only if its modifier for this attacker is above 0. With two creatures
// whose modifiers are both 0 the answer is false; if one of them has no passive it is true.
bool BattleStateQuestions::IsAttackUseful(const BattleState::Side& defending, const CardBattleData& attacker) {
  // Nothing on the board: the attack goes to the hero.
  if (HeldCount(defending) == 0) return true;
  // When the board holds cards but none has health left, nothing is visited and the attack is not
  // useful.
  return AnyStanding(&defending, [&attacker](const CardBattleData& creature) {
    const PassiveSkillSO* passive = creature.GetPassiveSkill();
    return passive == nullptr || passive->GetDamageDealtModifier(attacker) > 0;
  });
}

// ---- the source ----

int BattleStateQuestions::sourceLevel() const { return _source ? _source->level() : 0; }
int BattleStateQuestions::sourceAttack() const { return _source ? _source->currentAttackPower() : 0; }
int BattleStateQuestions::sourceHealthPercentage() const { return _source ? _source->healthPercentage() : 0; }
int BattleStateQuestions::sourceTurnsToLive() const { return _source ? _source->turnsToLive() : 0; }
bool BattleStateQuestions::sourceEnraged() const { return _source != nullptr && _source->enraged(); }
bool BattleStateQuestions::sourceDefending() const { return _source != nullptr && _source->defendActive(); }

// sourceCard() is null both without a source and for a source without definition, so either case
// answers false.
bool BattleStateQuestions::sourceIsSpell() const {
  const CardSO* definition = sourceCard();
  return definition != nullptr && definition->cardType() == CardType::Spell;
}

bool BattleStateQuestions::sourceIsIceShard() const {
  const CardSO* definition = sourceCard();
  // Definitions are compared by identity. The null test keeps a source without definition from
  // matching should the library return null as well.
  return definition != nullptr && definition == SOLibrary::iceShard();
}

const CardSO* BattleStateQuestions::sourceCard() const { return _source ? _source->cardSO() : nullptr; }

bool BattleStateQuestions::sourceHasVampirism() const {
  const PassiveSkillSO* passive = _source ? _source->GetPassiveSkill() : nullptr;
  return passive != nullptr && passive->isVampirism();
}

// Asks the record directly and does not look at sourceHasVampirism() first.
int BattleStateQuestions::sourceVampirismHealing() const { return _source ? _source->GetVampirismHealingAmount() : 0; }

// ---- the sides ----

int BattleStateQuestions::energy() const { return _own ? _own->hero.energy : 0; }
int BattleStateQuestions::mana() const { return _own ? _own->hero.mana : 0; }
int BattleStateQuestions::maxLife() const { return _own ? _own->hero.maxLifePoints : 0; }
int BattleStateQuestions::currentLife() const { return _own ? _own->hero.currentLifePoints : 0; }
// A side without hero names none, and its portrait stays hidden.
bool BattleStateQuestions::heroShown() const { return _own != nullptr && !_own->hero.hero.empty(); }
bool BattleStateQuestions::avatarAvailable() const { return _own != nullptr && _own->avatarAvailable; }
bool BattleStateQuestions::deckAvailable() const { return _own != nullptr && _own->deckAvailable; }

// Without an own side neither hand is counted, not even the other one. The size includes empty
// records: five entries of which one is empty give 5.
int BattleStateQuestions::handCount(Side side) const {
  const BattleState::Side* of = _own ? SideOf(side) : nullptr;
  return of ? static_cast<int>(of->hand.size()) : 0;
}

bool BattleStateQuestions::handHoldsCounter() const {
  if (_own == nullptr) return false;
  return std::any_of(_own->hand.begin(), _own->hand.end(),
                     [](const CardRecord& record) { return IsOfType(record, CardType::Counter); });
}

int BattleStateQuestions::cardsPlayedThisTurn() const { return _own ? _own->cardsPlayedThisTurn : 0; }
int BattleStateQuestions::iceShardsPlayedThisTurn() const { return _own ? _own->iceShardCardsPlayedThisTurn : 0; }
int BattleStateQuestions::darkPactCostPercentage() const { return _own ? _own->darkPactCostPct : 0; }

// The state stores used cards as names, so the match is by object name and two definitions with
// the same name would share one mark. drewCard, in contrast, compares definitions by address.
bool BattleStateQuestions::oncePerTurnCardUsed(const CardSO* card) const {
  if (_own == nullptr || card == nullptr) return false;
  const std::vector<std::string>& used = _own->oncePerTurnCardsUsed;
  return std::find(used.begin(), used.end(), card->objectName()) != used.end();
}

bool BattleStateQuestions::otherSideTurnActive() const { return _other != nullptr && _other->turnActive; }
// Reads the flag of the other side; the own side's flag plays no part.
bool BattleStateQuestions::eruptionArmedAgainstEnemy() const { return _other != nullptr && _other->magmaEruptionArmed; }

bool BattleStateQuestions::drewCard(const CardSO* card) const {
  if (_own == nullptr) return false;
  // The drawn cards come from the outside values, not from the state; the own side only decides
  // whether the question is answered at all.
  return std::any_of(_outside.drawn.begin(), _outside.drawn.end(),
                     [card](const auto& record) { return record && record->cardSO() == card; });
}

bool BattleStateQuestions::graveyardHoldsCreatures() const {
  if (_own == nullptr) return false;
  // The false passed to Summonable is all that separates this from graveyardHoldsUndead, which
  // passes true.
  return std::any_of(_own->graveyard.begin(), _own->graveyard.end(),
                     [](const CardRecord& record) { return SideRules::Summonable(record, false); });
}

bool BattleStateQuestions::graveyardHoldsUndead() const {
  if (_own == nullptr) return false;
  return std::any_of(_own->graveyard.begin(), _own->graveyard.end(),
                     [](const CardRecord& record) { return SideRules::Summonable(record, true); });
}

// The one side question whose fallback is true: without an own side no free place is reported.
bool BattleStateQuestions::creatureSlotsFull() const { return _own == nullptr || CreatureSlotsFull(*_own); }

// The three limits come from the combat settings and not from a side, so they are answered even
// without one.
int BattleStateQuestions::maxEnergy() const { return CombatSettings::maxEnergy(); }
int BattleStateQuestions::maxMana() const { return CombatSettings::maxMana(); }
int BattleStateQuestions::maxCardsInHand() const { return CombatSettings::maxCardsInHand(); }
// Null without an own side, even if the outside values hold a source. Otherwise it is the source
// itself and not a copy.
RandomSource* BattleStateQuestions::syncedRandom() const { return _own ? _outside.syncedRandom : nullptr; }

// ---- the boards ----

int BattleStateQuestions::livingCount(Side side) const {
  // Uses the same Holds test as livingCreatures, so this count equals the length of that list.
  const BattleState::Side* of = _own ? SideOf(side) : nullptr;
  return of ? HeldCount(*of) : 0;
}

std::vector<EffectTarget> BattleStateQuestions::livingCreatures(Side side) const {
  std::vector<EffectTarget> creatures;
  const BattleState::Side* of = _own ? SideOf(side) : nullptr;
  if (of == nullptr) return creatures;
  for (const BattleState::Slot& slot : of->creatures) {
    // Handles come out in column order, with places that hold nothing left out, so an index in the
    // list is not a column number.
    if (Holds(slot)) creatures.push_back(TargetOf(slot.card.get()));
  }
  return creatures;
}

std::vector<EffectTarget> BattleStateQuestions::creaturesNotEnraged(Side side) const {
  std::vector<EffectTarget> creatures;
  const BattleState::Side* of = _own ? SideOf(side) : nullptr;
  if (of == nullptr) return creatures;
  for (const BattleState::Slot& slot : of->creatures) {
    if (Holds(slot) && !slot.card->enraged()) creatures.push_back(TargetOf(slot.card.get()));
  }
  return creatures;
}

// A side without hero still gives a handle, to its Hero with an empty name; heroShown() is what
// tells whether the own side has one.
EffectTarget BattleStateQuestions::hero(Side side) const {
  const BattleState::Side* of = _own ? SideOf(side) : nullptr;
  return of ? TargetOf(&of->hero) : EffectTarget{};
}

EffectTarget BattleStateQuestions::ownCounter() const {
  return _own != nullptr && Holds(_own->counter) ? TargetOf(_own->counter.card.get()) : EffectTarget{};
}

// The limit is inclusive: with a percentage of 30, a creature at 30 counts and one at 31 does not.
bool BattleStateQuestions::hasCreatureAtOrBelowHealthPercentage(Side side, int percentage) const {
  return AnyStanding(_own ? SideOf(side) : nullptr,
                     [percentage](const CardBattleData& creature) { return creature.healthPercentage() <= percentage; });
}

bool BattleStateQuestions::hasCreatureNotEnraged(Side side) const {
  return AnyStanding(_own ? SideOf(side) : nullptr, [](const CardBattleData& creature) { return !creature.enraged(); });
}

bool BattleStateQuestions::hasCreatureNotDefending(Side side) const {
  return AnyStanding(_own ? SideOf(side) : nullptr,
                     [](const CardBattleData& creature) { return !creature.defendActive(); });
}

bool BattleStateQuestions::hasCreatureNotSilenced(Side side) const {
  return AnyStanding(_own ? SideOf(side) : nullptr, [this](const CardBattleData& creature) {
    // The source itself never counts. It is recognised by address, so this works only when the
    // source is the record that stands on the board and not a copy of it.
    return &creature != _source && !creature.isSilenced();
  });
}

bool BattleStateQuestions::enemyHasCreatureWhereSilencingIsUseful() const {
  // Reads only the other side, yet stays false without an own side, like the other board
  // questions.
  return AnyStanding(_own ? _other : nullptr, [](const CardBattleData& creature) {
    const PassiveSkillSO* passive = creature.GetPassiveSkill();
    return passive != nullptr && passive->isUsefulToSilence();
  });
}

bool BattleStateQuestions::enemyHasCreatureWithoutMagicBarrier() const {
  return AnyStanding(_own ? _other : nullptr,
                     [](const CardBattleData& creature) { return !creature.protectedFromSpells(); });
}

bool BattleStateQuestions::enemyHasCreatureWithoutAllyInColumn() const {
  if (_own == nullptr || _other == nullptr) return false;
  // Columns are paired by index; those that only the longer board has are not looked at.
  const std::size_t count = std::min(_own->creatures.size(), _other->creatures.size());
  for (std::size_t i = 0; i < count; ++i) {
    // A card with no health left counts as absent on both boards: a living enemy facing an own
    // creature at 0 health gives true.
    if (Lives(_other->creatures[i]) && !Lives(_own->creatures[i])) return true;
  }
  return false;
}

bool BattleStateQuestions::attackIsUseful() const {
  return _own != nullptr && _other != nullptr && _source != nullptr && IsAttackUseful(*_other, *_source);
}

// The state keeps no positions, so both centres are the origin, whichever side is asked for.
engine::Vector3 BattleStateQuestions::boardCentre(Side /*side*/) const { return engine::Vector3::Zero(); }
engine::Vector3 BattleStateQuestions::bothBoardsCentre() const { return engine::Vector3::Zero(); }

// ---- a target ----

const CardSO* BattleStateQuestions::cardOf(EffectTarget target) const {
  // A hero has no card, so hero handles and empty ones both give null here, and manaCostOf then
  // gives 0.
  const CardBattleData* record = RecordOf(target);
  return record ? record->cardSO() : nullptr;
}

int BattleStateQuestions::manaCostOf(EffectTarget target) const {
  const CardSO* definition = cardOf(target);
  return definition ? definition->manaCost() : 0;
}

bool BattleStateQuestions::isPlayableCard(EffectTarget target) const {
  // The record test comes first, so the library is not asked about heroes or empty handles.
  return RecordOf(target) != nullptr && SOLibrary::IsPlayable(cardOf(target));
}

int BattleStateQuestions::attackOf(EffectTarget target) const {
  const CardBattleData* record = RecordOf(target);
  return record ? record->currentAttackPower() : 0;
}

int BattleStateQuestions::currentHealth(EffectTarget target) const {
  // The hero has to be tried first, because RecordOf answers null for a hero and the result would
  // be 0.
  if (const BattleState::Hero* hero = HeroOf(target)) return hero->currentLifePoints;
  const CardBattleData* record = RecordOf(target);
  return record ? record->currentHealth() : 0;
}

int BattleStateQuestions::maxHealth(EffectTarget target) const {
  if (const BattleState::Hero* hero = HeroOf(target)) return hero->maxLifePoints;
  const CardBattleData* record = RecordOf(target);
  return record ? record->maxHealth() : 0;
}

bool BattleStateQuestions::isDeadOrNull(EffectTarget target) const {
  // A hero is dead at 0 or below, a card only at exactly 0, the same test as in Lives. An empty
  // handle counts as dead.
  if (const BattleState::Hero* hero = HeroOf(target)) return hero->currentLifePoints <= 0;
  const CardBattleData* record = RecordOf(target);
  return record == nullptr || record->currentHealth() == 0;
}

bool BattleStateQuestions::isDefending(EffectTarget target) const {
  const CardBattleData* record = RecordOf(target);
  return record != nullptr && record->defendActive();
}

// ---- refused operations ----

void BattleStateQuestions::Damage(EffectTarget, int, DamageKind) { Refuse("Damage", nullptr); }
// Only the finished callback runs. The landed callback is dropped, since no attack lands.
void BattleStateQuestions::Attack(EffectTarget, EffectPart, Finished finished, AttackLanded) {
  Refuse("Attack", finished);
}
void BattleStateQuestions::ActivateVampirism(int, Finished finished) { Refuse("ActivateVampirism", finished); }
void BattleStateQuestions::RestoreHealth(EffectTarget, int, bool) { Refuse("RestoreHealth", nullptr); }
void BattleStateQuestions::LoseHealthPercentage(EffectTarget, int, Finished finished) {
  Refuse("LoseHealthPercentage", finished);
}
// Without a callback the log entry is the only trace of the call, and the caller goes on with
// unchanged values.
void BattleStateQuestions::ArmRebound(EffectTarget, int) { Refuse("ArmRebound", nullptr); }
void BattleStateQuestions::SetEnraged(EffectTarget, int, EffectPart) { Refuse("SetEnraged", nullptr); }
void BattleStateQuestions::RemoveEnraged(EffectTarget) { Refuse("RemoveEnraged", nullptr); }
void BattleStateQuestions::SetGuard(EffectTarget, EffectPart) { Refuse("SetGuard", nullptr); }
void BattleStateQuestions::Freeze(EffectTarget, EffectPart) { Refuse("Freeze", nullptr); }
void BattleStateQuestions::Silence(EffectTarget, bool) { Refuse("Silence", nullptr); }
void BattleStateQuestions::IgnoreSkill(EffectTarget) { Refuse("IgnoreSkill", nullptr); }
void BattleStateQuestions::ProtectFromSpells(EffectTarget, EffectPart) { Refuse("ProtectFromSpells", nullptr); }
void BattleStateQuestions::GrantFreeSkillCost(EffectTarget) { Refuse("GrantFreeSkillCost", nullptr); }
void BattleStateQuestions::InvokeFree(EffectTarget, LibrarySkill) { Refuse("InvokeFree", nullptr); }
void BattleStateQuestions::ProtectHero(EffectTarget, int, EffectPart) { Refuse("ProtectHero", nullptr); }
void BattleStateQuestions::AddEnergy(int) { Refuse("AddEnergy", nullptr); }
void BattleStateQuestions::AddMana(int) { Refuse("AddMana", nullptr); }
void BattleStateQuestions::RemoveMana(int) { Refuse("RemoveMana", nullptr); }
void BattleStateQuestions::StartManaDefense(int, EffectPart) { Refuse("StartManaDefense", nullptr); }
void BattleStateQuestions::SetDarkPactCostPercentage(int) { Refuse("SetDarkPactCostPercentage", nullptr); }
void BattleStateQuestions::ArmEruption(EffectPart, Blast) { Refuse("ArmEruption", nullptr); }
// The callback runs although no card has moved, so a step that reads the hand in it finds the same
// cards as before.
void BattleStateQuestions::Draw(int, Finished finished) { Refuse("Draw", finished); }
void BattleStateQuestions::Discard(Side, int, bool, Finished finished) { Refuse("Discard", finished); }
void BattleStateQuestions::DiscardCopiesFromOtherSide(const CardSO*, Finished finished) {
  Refuse("DiscardCopiesFromOtherSide", finished);
}
void BattleStateQuestions::SendToGraveyard(EffectTarget, Finished finished) { Refuse("SendToGraveyard", finished); }
void BattleStateQuestions::SummonFromGraveyard(Summon, int, int, Finished finished) {
  Refuse("SummonFromGraveyard", finished);
}
void BattleStateQuestions::RequestEndOfTurn(Side, bool) { Refuse("RequestEndOfTurn", nullptr); }
void BattleStateQuestions::SetOncePerTurnCardUsed(const CardSO*) { Refuse("SetOncePerTurnCardUsed", nullptr); }

}  // namespace vestrel
