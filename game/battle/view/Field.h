#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "game/battle/view/PreviewMode.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace vestrel {

class CardBattleData;
class CardController;
class CardStack;
class FieldCard;
class IDamageable;
class VestrelCard;

// One side's half of the board: its deck and graveyard piles, the counter slot, the spell slot and
// three creature slots in column order (slot i faces slot i of the other side). It answers the
// board questions of the effects, targets, the computer opponent and the turn cycle.
//
// A slot "holds" a creature while its view holds a record, also one just killed and waiting for
// the graveyard; a slot holds a "living" creature while the view is not IsDeadOrNull.
class Field : public engine::Component {
public:
  static constexpr int CREATURE_SLOTS = 3;

  // The board built in code: the five slots with their views and the two piles (lists with a
  // place, no view per card), laid out under this object.
  static Field* Create(engine::GameObject& parent, const std::string& name);

  void Setup(CardStack* deck, CardStack* graveyard, FieldCard* counterFieldCard, FieldCard* spellFieldCard,
             std::vector<FieldCard*> creatureFieldCards);

  CardStack* deck() const { return _deck; }
  CardStack* graveyard() const { return _graveyard; }
  FieldCard* counterFieldCard() const { return _counterFieldCard; }
  FieldCard* spellFieldCard() const { return _spellFieldCard; }
  const std::vector<FieldCard*>& creatureFieldCards() const { return _creatureFieldCards; }
  int creatureFieldCardsCount() const { return static_cast<int>(_creatureFieldCards.size()); }

  // Wiring by the side's set-up.
  void SetIsPlayer(bool isPlayer);
  void SetBacksideSprites(const std::string& sprite);
  void AssignCardControllerToCards(CardController* cardController);
  void SetCardClickedActions(const std::function<void(VestrelCard&, PreviewMode)>& cardClicked);

  // Views of the slots that hold a creature, in slot order.
  std::vector<IDamageable*> GetAllLivingCreatures() const;
  // Views of the slots with a living creature, in slot order.
  std::vector<VestrelCard*> GetAllLivingCreatureVestrelCards() const;
  std::vector<IDamageable*> GetAllLivingCreaturesNotEnraged() const;
  int creatureCount() const;
  bool HasCreatures() const { return creatureCount() > 0; }
  bool IsCreatureFieldFull() const;
  bool HasCounter() const;
  // The view of creature slot index, empty or not; none (logged) for an index outside the slots.
  VestrelCard* GetCreatureVestrelCard(int index) const;
  // -1 when the view is no creature slot's.
  int GetCreatureIndex(const VestrelCard* card) const;
  // The lowest free slot for the local player and in a realtime duel, else the highest; -1 when full.
  int GetFreeCreatureFieldCardIndex(bool isPlayer) const;
  // The free slot nearest to the dropped card (the lower index on a tie); -1 when full.
  int GetClosestFreeCreatureFieldCardIndex(const VestrelCard& handCard) const;
  // The free slot nearest to hand card handIndex at its rest place, from the board's numbers
  // alone (no view is read): the computer's choice. The lower slot on a tie; -1 when full.
  int GetClosestFreeCreatureSlotForHandCard(bool isPlayer, int handIndex, int handCount) const;
  engine::Vector3 GetCreatureCenterPosition() const;
  bool IsAttackUseful(const CardBattleData& source) const;
  bool HasCreatureWithoutMagicBarrier() const;
  bool HasCreatureWithoutAllyInColumn(const Field& other) const;
  bool HasCreatureAtOrBelowHealthPercentage(int percentage) const;
  bool HasCreatureNotDefending() const;
  bool HasCreatureNotEnraged() const;
  bool HasCreatureNotSilenced(const VestrelCard* source) const;
  bool HasCreatureWhereSilencingIsUseful() const;

  // Turn and sequence resets over every creature slot, in slot order.
  void ResetCreatureStartTurnStates();
  void ResetCreatureEndTurnStates();
  void ResetCreatureMomentaryStates();
  void RemoveCreatureSkills();

private:
  bool Holds(int index) const;
  bool Lives(int index) const;

  CardStack* _deck = nullptr;
  CardStack* _graveyard = nullptr;
  FieldCard* _counterFieldCard = nullptr;
  FieldCard* _spellFieldCard = nullptr;
  std::vector<FieldCard*> _creatureFieldCards;
};

}  // namespace vestrel
