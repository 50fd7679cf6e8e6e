#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/events/Callback.h"
#include "game/battle/rules/BattleState.h"
#include "game/battle/rules/FieldType.h"
#include "game/battle/view/PreviewMode.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace vestrel {

class CardBattleData;
class VestrelCard;

// One place on a side's board: a creature slot, the counter slot or the spell slot, bound to its
// slot in the battle's state (the record, how long it stood, the armed rebound). It carries a permanent card view that
// shows the slot's record; a card is put there by handing its record to the view.
class FieldCard : public engine::Component {
public:
  void Setup(VestrelCard* vestrelCard, FieldType fieldType);
  // The slot of the battle's state this place shows; its view shows the slot's record.
  void Bind(BattleState::Slot& slot);
  const BattleState::Slot* slot() const { return _slot; }

  VestrelCard* vestrelCard() const { return _vestrelCard; }
  FieldType fieldType() const { return _fieldType; }
  int turnsSetCounter() const { return _slot != nullptr ? _slot->turnsSet : _turnsSetCounter; }
  bool isPlayerCard() const { return _isPlayerCard; }
  // The view's record; none while the slot is empty.
  CardBattleData* cardData() const { return _slot != nullptr ? _slot->card.get() : ViewRecord(); }
  engine::RectTransform* vlRectTransfrom() const;

  void SetIsPlayerCard(bool isPlayerCard) { _isPlayerCard = isPlayerCard; }
  // Creatures and spells lie face up, counters face down. Restarts the turns-set count.
  void SetCardData(std::shared_ptr<CardBattleData> cardData, bool faceDown);
  // The view's click handler: opens the side's preview where the slot allows it.
  void ShowCardPreview(VestrelCard& card);
  void IncreaseTurnsSetCounter() { ++TurnsSet(); }
  void ResetTurnsSetCounter() { TurnsSet() = 0; }

  // One listener: the side's card preview.
  engine::Callback<VestrelCard&, PreviewMode> CardClicked;

private:
  CardBattleData* ViewRecord() const;
  int& TurnsSet() { return _slot != nullptr ? _slot->turnsSet : _turnsSetCounter; }

  VestrelCard* _vestrelCard = nullptr;
  BattleState::Slot* _slot = nullptr;
  FieldType _fieldType = FieldType::None;
  bool _isPlayerCard = false;
  int _turnsSetCounter = 0;
};

}  // namespace vestrel
