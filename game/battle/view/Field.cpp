/*
 * Builds one side's board and answers questions about it by walking the creature slots. Create
 * makes the slots and piles and hands them to Setup; the wiring calls then pass side, sprites,
 * controller and click handler on to the slots. Two tests run through the questions: Holds asks
 * whether a slot has a record, Lives and LivingInPlace whether its view is alive, so a creature
 * just killed passes the first and fails the second. No answer is cached; each is read from the
 * slots at the time of the call.
 */
#include "game/battle/view/Field.h"

#include <algorithm>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/PassiveSkillSO.h"
#include "game/cards/Utilities.h"
#include "game/battle/rules/BoardGeometry.h"
#include "game/battle/view/CardStack.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/battle/rules/SideRules.h"
#include "game/battle/view/FieldCard.h"
#include "game/battle/view/VestrelCard.h"

namespace vestrel {

namespace {

constexpr float SLOT_SPACING = BoardGeometry::SLOT_SPACING;

// Only the child view is deactivated. The slot object with its FieldCard is left as created, so an
// empty place still has a position and can be asked for its card.
FieldCard* CreateSlot(engine::GameObject& parent, const std::string& name, FieldType type, engine::Vector3 at) {
  engine::Scene& scene = parent.scene();
  engine::GameObject* slot = scene.CreateGameObject(name, &parent);
  slot->transform().SetLocalPosition(at);
  engine::GameObject* view = scene.CreateGameObject(name + " Card", slot);
  auto* card = view->AddComponent<VestrelCard>();
  view->SetActive(false);
  auto* fieldCard = slot->AddComponent<FieldCard>();
  fieldCard->Setup(card, type);
  return fieldCard;
}

}  // namespace

Field* Field::Create(engine::GameObject& parent, const std::string& name) {
  engine::Scene& scene = parent.scene();
  engine::GameObject* root = scene.CreateGameObject(name, &parent);
  auto* field = root->AddComponent<Field>();
  std::vector<FieldCard*> creatures;
  for (int i = 0; i < CREATURE_SLOTS; ++i) {
    creatures.push_back(CreateSlot(*root, fmt::format("Creature {}", i), FieldType::Creature,
                                   {BoardGeometry::CreatureSlotX(i), 0.0f, 0.0f}));
  }
  FieldCard* counter = CreateSlot(*root, "Counter", FieldType::Counter, {-2.5f * SLOT_SPACING, 0.0f, 0.0f});
  FieldCard* spell = CreateSlot(*root, "Spell", FieldType::Spell, {0.0f, 1.5f * SLOT_SPACING, 0.0f});
  CardStack* deck = CardStack::Create(*root, "Deck", {2.5f * SLOT_SPACING, 0.0f, 0.0f});
  CardStack* graveyard = CardStack::Create(*root, "Graveyard", {3.5f * SLOT_SPACING, 0.0f, 0.0f});
  field->Setup(deck, graveyard, counter, spell, std::move(creatures));
  return field;
}

// The pile, counter and spell pointers may be null, as the wiring methods test them; the entries
// of creatureFieldCards may not, as they are dereferenced unchecked.
void Field::Setup(CardStack* deck, CardStack* graveyard, FieldCard* counterFieldCard, FieldCard* spellFieldCard,
                  std::vector<FieldCard*> creatureFieldCards) {
  _deck = deck;
  _graveyard = graveyard;
  _counterFieldCard = counterFieldCard;
  _spellFieldCard = spellFieldCard;
  _creatureFieldCards = std::move(creatureFieldCards);
}

void Field::SetIsPlayer(bool isPlayer) {
  if (_counterFieldCard) _counterFieldCard->SetIsPlayerCard(isPlayer);
  if (_spellFieldCard) _spellFieldCard->SetIsPlayerCard(isPlayer);
  for (FieldCard* slot : _creatureFieldCards) slot->SetIsPlayerCard(isPlayer);
}

void Field::SetBacksideSprites(const std::string& sprite) {
  if (_deck) _deck->SetBacksideSprite(sprite);
  if (_graveyard) _graveyard->SetBacksideSprite(sprite);
  if (_spellFieldCard) _spellFieldCard->vestrelCard()->SetBacksideSprite(sprite);
  if (_counterFieldCard) _counterFieldCard->vestrelCard()->SetBacksideSprite(sprite);
  for (FieldCard* slot : _creatureFieldCards) slot->vestrelCard()->SetBacksideSprite(sprite);
}

void Field::AssignCardControllerToCards(CardController* cardController) {
  if (_counterFieldCard) _counterFieldCard->vestrelCard()->AssignCardController(cardController);
  if (_spellFieldCard) _spellFieldCard->vestrelCard()->AssignCardController(cardController);
  for (FieldCard* slot : _creatureFieldCards) slot->vestrelCard()->AssignCardController(cardController);
}

// The spell slot gets no handler: FieldCard::ShowCardPreview invokes nothing for a place that is
// neither creature nor counter.
void Field::SetCardClickedActions(const std::function<void(VestrelCard&, PreviewMode)>& cardClicked) {
  for (FieldCard* slot : _creatureFieldCards) slot->CardClicked = cardClicked;
  if (_counterFieldCard) _counterFieldCard->CardClicked = cardClicked;
}

bool Field::Holds(int index) const { return _creatureFieldCards[index]->cardData() != nullptr; }

bool Field::Lives(int index) const { return !_creatureFieldCards[index]->vestrelCard()->IsDeadOrNull(); }

// Tests Holds, not Lives, so a creature just killed stays in the list until its slot lets go of
// the record; GetAllLivingCreatureVestrelCards leaves it out.
std::vector<IDamageable*> Field::GetAllLivingCreatures() const {
  std::vector<IDamageable*> creatures;
  for (int i = 0; i < creatureFieldCardsCount(); ++i) {
    if (Holds(i)) creatures.push_back(_creatureFieldCards[i]->vestrelCard());
  }
  return creatures;
}

namespace {

// The living creatures in column order, walked over the board's places without a list of their own:
// the board's checks run for every move the computer weighs.
class LivingInPlace {
public:
  // Keeps a reference to the field's own list, so the field must outlive the walk and Setup must
  // not replace the slots during it.
  explicit LivingInPlace(const Field& field) : _places(field.creatureFieldCards()) {}
  class Iterator {
  public:
    Iterator(const std::vector<FieldCard*>& places, std::size_t at) : _places(places), _at(at) { Skip(); }
    VestrelCard* operator*() const { return _places[_at]->vestrelCard(); }
    Iterator& operator++() {
      ++_at;
      Skip();
      return *this;
    }
    bool operator!=(const Iterator& other) const { return _at != other._at; }

  private:
    // Keeps the rule that _at is either a living creature's place or the size of the list. With
    // places living, dead, living the walk visits 0 and 2, then stops at 3, which equals end().
    // Life is tested on arrival, so a creature killed earlier in the same loop is passed over.
    void Skip() {
      while (_at < _places.size() && _places[_at]->vestrelCard()->IsDeadOrNull()) ++_at;
    }
    const std::vector<FieldCard*>& _places;
    std::size_t _at;
  };
  Iterator begin() const { return {_places, 0}; }
  Iterator end() const { return {_places, _places.size()}; }

private:
  const std::vector<FieldCard*>& _places;
};

}  // namespace

std::vector<VestrelCard*> Field::GetAllLivingCreatureVestrelCards() const {
  std::vector<VestrelCard*> creatures;
  for (int i = 0; i < creatureFieldCardsCount(); ++i) {
    if (Lives(i)) creatures.push_back(_creatureFieldCards[i]->vestrelCard());
  }
  return creatures;
}

std::vector<IDamageable*> Field::GetAllLivingCreaturesNotEnraged() const {
  std::vector<IDamageable*> creatures;
  for (int i = 0; i < creatureFieldCardsCount(); ++i) {
    if (Holds(i) && !_creatureFieldCards[i]->cardData()->enraged()) creatures.push_back(_creatureFieldCards[i]->vestrelCard());
  }
  return creatures;
}

int Field::creatureCount() const {
  int count = 0;
  for (int i = 0; i < creatureFieldCardsCount(); ++i) count += Holds(i) ? 1 : 0;
  return count;
}

// A creature just killed makes the field not full here, though GetFreeCreatureFieldCardIndex still
// treats its slot as held until the record is gone.
bool Field::IsCreatureFieldFull() const {
  for (int i = 0; i < creatureFieldCardsCount(); ++i) {
    if (!Lives(i)) return false;
  }
  return true;
}

// A record alone is not enough: the view and its parents must be active too, so a counter whose
// view is hidden does not count.
bool Field::HasCounter() const {
  return _counterFieldCard != nullptr && _counterFieldCard->cardData() != nullptr &&
         _counterFieldCard->vestrelCard()->gameObject().activeInHierarchy();
}

VestrelCard* Field::GetCreatureVestrelCard(int index) const {
  if (index < 0 || index >= creatureFieldCardsCount()) {
    spdlog::error("Field '{}': no creature slot {}", gameObject().name(), index);
    return nullptr;
  }
  return _creatureFieldCards[index]->vestrelCard();
}

int Field::GetCreatureIndex(const VestrelCard* card) const {
  for (int i = 0; i < creatureFieldCardsCount(); ++i) {
    if (_creatureFieldCards[i]->vestrelCard() == card) return i;
  }
  return -1;
}

int Field::GetFreeCreatureFieldCardIndex(bool isPlayer) const {
  std::vector<bool> held;
  for (int i = 0; i < creatureFieldCardsCount(); ++i) held.push_back(Holds(i));
  return SideRules::FreeSlotAmong(held, isPlayer, CombatSettings::gameMode());
}

int Field::GetClosestFreeCreatureFieldCardIndex(const VestrelCard& handCard) const {
  const engine::Vector3 from = handCard.gameObject().transform().position();
  int best = -1;
  float bestDistance = 0.0f;
  for (int i = 0; i < creatureFieldCardsCount(); ++i) {
    if (Holds(i)) continue;
    const VestrelCard* view = _creatureFieldCards[i]->vestrelCard();
    const engine::RectTransform* rect = view->gameObject().rectTransform();
    const engine::Vector3 center = rect ? Utilities::GetCenterPosition(*rect) : view->gameObject().transform().position();
    const float distance = (center - from).magnitude();
    // The test best < 0 lets the first free slot in whatever its distance, as bestDistance starts
    // at 0. The strict < then keeps the earlier slot on a tie: distances 3, 2, 2 give index 1.
    if (best < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

int Field::GetClosestFreeCreatureSlotForHandCard(bool isPlayer, int handIndex, int handCount) const {
  bool free[CREATURE_SLOTS];
  // The count is tested first, so Holds is not asked about a place the list lacks; such a place is
  // passed as not free.
  for (int i = 0; i < CREATURE_SLOTS; ++i) free[i] = i < creatureFieldCardsCount() && !Holds(i);
  return BoardGeometry::ClosestFreeSlot(isPlayer, handIndex, handCount, CombatSettings::maxCardsInHand(), free);
}

// Takes in every creature slot, empty or not, so the result does not depend on which creatures are
// on the board.
engine::Vector3 Field::GetCreatureCenterPosition() const {
  std::vector<engine::Vector3> positions;
  for (FieldCard* slot : _creatureFieldCards) positions.push_back(slot->vestrelCard()->gameObject().transform().position());
  return Utilities::GetCenterPosition(positions);
}

// True on an empty board. Otherwise one living creature is enough that has no passive skill or
// whose modifier against source is above 0. A board holding only creatures just killed gives
// false, since HasCreatures counts held slots while the loop walks living ones.
bool Field::IsAttackUseful(const CardBattleData& source) const {
  if (!HasCreatures()) return true;
  for (VestrelCard* creature : LivingInPlace(*this)) {
    const PassiveSkillSO* passive = creature->cardBattleData()->GetPassiveSkill();
    if (passive == nullptr || passive->GetDamageDealtModifier(source) > 0) return true;
  }
  return false;
}

bool Field::HasCreatureWithoutMagicBarrier() const {
  for (VestrelCard* creature : LivingInPlace(*this)) {
    if (!creature->cardBattleData()->protectedFromSpells()) return true;
  }
  return false;
}

// Columns are matched by index, up to the shorter list. With creatures living here in slots 0 and
// 2 and in the other field only in slot 0, column 2 makes this true. A creature just killed in the
// other field is no ally.
bool Field::HasCreatureWithoutAllyInColumn(const Field& other) const {
  const int count = std::min(creatureFieldCardsCount(), other.creatureFieldCardsCount());
  for (int i = 0; i < count; ++i) {
    if (Lives(i) && !other.Lives(i)) return true;
  }
  return false;
}

bool Field::HasCreatureAtOrBelowHealthPercentage(int percentage) const {
  for (VestrelCard* creature : LivingInPlace(*this)) {
    if (creature->healthPercentage() <= percentage) return true;
  }
  return false;
}

bool Field::HasCreatureNotDefending() const {
  for (VestrelCard* creature : LivingInPlace(*this)) {
    if (!creature->cardBattleData()->defendActive()) return true;
  }
  return false;
}

bool Field::HasCreatureNotEnraged() const {
  for (VestrelCard* creature : LivingInPlace(*this)) {
    if (!creature->cardBattleData()->enraged()) return true;
  }
  return false;
}

// The source is left out by identity, so a creature does not find itself; null leaves nobody out.
bool Field::HasCreatureNotSilenced(const VestrelCard* source) const {
  for (VestrelCard* creature : LivingInPlace(*this)) {
    if (creature != source && !creature->cardBattleData()->isSilenced()) return true;
  }
  return false;
}

bool Field::HasCreatureWhereSilencingIsUseful() const {
  for (VestrelCard* creature : LivingInPlace(*this)) {
    const PassiveSkillSO* passive = creature->cardBattleData()->GetPassiveSkill();
    if (passive != nullptr && passive->isUsefulToSilence()) return true;
  }
  return false;
}

// Like the other two resets, this calls every slot's view without asking for a record, so a view
// must accept it while empty.
void Field::ResetCreatureStartTurnStates() {
  for (FieldCard* slot : _creatureFieldCards) slot->vestrelCard()->ResetStartTurnState();
}

void Field::ResetCreatureEndTurnStates() {
  for (FieldCard* slot : _creatureFieldCards) slot->vestrelCard()->ResetEndTurnState();
}

void Field::ResetCreatureMomentaryStates() {
  for (FieldCard* slot : _creatureFieldCards) slot->vestrelCard()->ResetMomentaryState();
}

// Works on the record rather than the view, so empty slots are skipped and a creature just killed
// loses its skills as well.
void Field::RemoveCreatureSkills() {
  for (FieldCard* slot : _creatureFieldCards) {
    if (CardBattleData* record = slot->cardData()) record->RemoveSkills();
  }
}

}  // namespace vestrel
