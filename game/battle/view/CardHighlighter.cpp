/*
 * Marks which of the player's hand cards, living creatures and deck top can act, and clears those
 * marks again. Setup hooks both switches to the input block, and a change of the player's setting
 * comes in through HighlightSettingUpdated. A show asks the card controller afresh about the cards
 * it marks, so no answer is kept between shows. A completed show or clear ends in MarksChanged.
 */
#include "game/battle/view/CardHighlighter.h"

#include "game/cards/ActionNotPossibleReason.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/CardStack.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/battle/view/DraggableCard.h"
#include "game/battle/view/Field.h"
#include "game/battle/view/Hand.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/battle/view/VestrelCard.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/SettingsData.h"
#include "game/ui/general/InputBlocker.h"

namespace vestrel {

// Hand, field and deck are read from the controller once, here, so another controller needs
// another Setup. A null controller leaves all three null, which the other methods check.
void CardHighlighter::Setup(InputBlocker* inputBlocker, CardController* playerCardController) {
  _inputBlocker = inputBlocker;
  _playerCardController = playerCardController;
  _playerHand = playerCardController != nullptr ? playerCardController->hand() : nullptr;
  _playerField = playerCardController != nullptr ? playerCardController->allyField() : nullptr;
  _playerDeck = playerCardController != nullptr ? playerCardController->deck() : nullptr;
  if (_inputBlocker != nullptr) {
    _inputBlocker->BlockingFinished = [this] { ShowCardHighlights(); };
    _inputBlocker->BlockingStarted = [this] { RemoveCardHighlights(); };
  }
}

std::vector<VestrelCard*> CardHighlighter::handCards() const {
  std::vector<VestrelCard*> cards;
  if (_playerHand == nullptr) return cards;
  for (DraggableCard* slot : _playerHand->draggableCards()) cards.push_back(slot->vestrelCard());
  return cards;
}

std::vector<VestrelCard*> CardHighlighter::fieldCards() const {
  return _playerField != nullptr ? _playerField->GetAllLivingCreatureVestrelCards() : std::vector<VestrelCard*>{};
}


void CardHighlighter::ShowCardHighlights() {
  if (!SaveMaster::settingsData().enableHighlightPlayableActions() || _playerCardController == nullptr) return;
  for (VestrelCard* card : handCards()) {
    // A view without battle data has no card to judge, so its mark stays as it was.
    if (card->cardBattleData() == nullptr) continue;
    ActionNotPossibleReason ignored = ActionNotPossibleReason::None;
    // IsPlayable insists on a place for its reason; only the yes or no counts here.
    card->SetHighlighted(_playerCardController->IsPlayable(*card, ignored), false);
  }
  for (VestrelCard* card : fieldCards()) {
    // True asks about the first skill, false about the second; one possible skill is enough for
    // the mark.
    card->SetHighlighted(_playerCardController->IsCreatureSkillPossible(*card, true) ||
                             _playerCardController->IsCreatureSkillPossible(*card, false),
                         false);
  }
  if (_playerDeck != nullptr && !_playerDeck->empty()) {
    const HeroAvatar* avatar = _playerCardController->allyHeroAvatar();
    // Energy equal to the draw cost is enough. Without a hero avatar the mark goes off.
    _playerDeck->SetTopHighlighted(avatar != nullptr && avatar->energy() >= CombatSettings::drawEnergyCost());
  }
  MarksChanged.Invoke();
}

void CardHighlighter::RemoveCardHighlights() {
  for (VestrelCard* card : handCards()) card->SetHighlighted(false, false);
  for (VestrelCard* card : fieldCards()) card->SetHighlighted(false, false);
  if (_playerDeck != nullptr) _playerDeck->SetTopHighlighted(false);
  MarksChanged.Invoke();
}

void CardHighlighter::HighlightSettingUpdated() {
  if (SaveMaster::settingsData().enableHighlightPlayableActions()) {
    // While input is blocked (an action runs, the opponent's turn) the player cannot act: the
    // marks come when the block ends.
    if (_inputBlocker == nullptr || !_inputBlocker->blockingActive()) ShowCardHighlights();
  } else {
    // ShowCardHighlights returns early while the setting is off and would leave the old marks
    // standing, so they are cleared here.
    RemoveCardHighlights();
  }
}

}  // namespace vestrel
