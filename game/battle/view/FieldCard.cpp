/*
 * Puts cards into one place of the board and routes clicks on its view to the side's preview.
 */
#include "game/battle/view/FieldCard.h"

#include "engine/core/GameObject.h"
#include "game/cards/CardBattleData.h"
#include "game/battle/view/VestrelCard.h"

namespace vestrel {

void FieldCard::Setup(VestrelCard* vestrelCard, FieldType fieldType) {
  _vestrelCard = vestrelCard;
  _fieldType = fieldType;
}

// Keeps a pointer, so the slot must outlive this place. From here on the record and the turn count
// come from the slot; a count gathered before is not carried over.
void FieldCard::Bind(BattleState::Slot& slot) {
  _slot = &slot;
  if (_vestrelCard != nullptr) _vestrelCard->BindPlace(slot.card, slot.reboundDamage);
}

CardBattleData* FieldCard::ViewRecord() const { return _vestrelCard ? _vestrelCard->cardBattleData() : nullptr; }

engine::RectTransform* FieldCard::vlRectTransfrom() const {
  return _vestrelCard ? _vestrelCard->gameObject().rectTransform() : nullptr;
}

void FieldCard::SetCardData(std::shared_ptr<CardBattleData> cardData, bool faceDown) {
  if (_vestrelCard == nullptr) return;
  // The handler captures this, so the place must outlive the view's use of it.
  _vestrelCard->SetCardBattleData(std::move(cardData), faceDown, [this](VestrelCard& card) { ShowCardPreview(card); });
  TurnsSet() = 0;
}

void FieldCard::ShowCardPreview(VestrelCard& card) {
  switch (_fieldType) {
    case FieldType::Creature:
      CardClicked.Invoke(card, _isPlayerCard ? PreviewMode::Combat : PreviewMode::Normal);
      break;
    case FieldType::Counter:
      // The opponent's face-down counter stays closed.
      if (_isPlayerCard) CardClicked.Invoke(card, PreviewMode::Normal);
      break;
    default:
      break;
  }
}

}  // namespace vestrel
