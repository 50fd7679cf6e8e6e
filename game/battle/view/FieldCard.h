#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/events/Callback.h"
#include "game/battle/rules/FieldType.h"
#include "game/battle/view/PreviewMode.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace vestrel {

class CardBattleData;
class VestrelCard;

// One place on a side's board: a creature slot, the counter slot or the spell slot. It carries a
// permanent card view; the slot is empty while the view holds no record, and a card is put there
// by handing its record to the view.
class FieldCard : public engine::Component {
public:
  void Setup(VestrelCard* vestrelCard, FieldType fieldType);

  VestrelCard* vestrelCard() const { return _vestrelCard; }
  FieldType fieldType() const { return _fieldType; }
  int turnsSetCounter() const { return _turnsSetCounter; }
  bool isPlayerCard() const { return _isPlayerCard; }
  // The view's record; none while the slot is empty.
  CardBattleData* cardData() const;
  engine::RectTransform* vlRectTransfrom() const;

  void SetIsPlayerCard(bool isPlayerCard) { _isPlayerCard = isPlayerCard; }
  // Creatures and spells lie face up, counters face down. Restarts the turns-set count.
  void SetCardData(std::shared_ptr<CardBattleData> cardData, bool faceDown);
  // The view's click handler: opens the side's preview where the slot allows it.
  void ShowCardPreview(VestrelCard& card);
  void IncreaseTurnsSetCounter() { ++_turnsSetCounter; }
  void ResetTurnsSetCounter() { _turnsSetCounter = 0; }

  // One listener: the side's card preview.
  engine::Callback<VestrelCard&, PreviewMode> CardClicked;

private:
  VestrelCard* _vestrelCard = nullptr;
  FieldType _fieldType = FieldType::None;
  bool _isPlayerCard = false;
  int _turnsSetCounter = 0;
};

}  // namespace vestrel
