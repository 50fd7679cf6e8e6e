/*
 * Builds click steps in code. Each factory starts from an AwaitClick task and fills in the fields
 * its kind of target needs, leaving the others at the defaults from the header.
 */
#include "game/general/TutorialTask.h"

#include <utility>

#include "game/cards/CardSO.h"

namespace vestrel {

TutorialTask TutorialTask::Click(std::string buttonPath, LocalisedString text, TextPosition position,
                                 SpecialFunctionality special) {
  TutorialTask task(TaskType::AwaitClick, std::move(text), special);
  task._clickTargetType = ClickTargetType::Button;
  task._clickTarget = std::move(buttonPath);
  task._textPosition = position;
  return task;
}

TutorialTask TutorialTask::HandCard(const CardSO* card, LocalisedString text, SpecialFunctionality special) {
  TutorialTask task(TaskType::AwaitClick, std::move(text), special);
  task._clickTargetType = ClickTargetType::VestrelCardHand;
  task.SetCard(card);
  return task;
}

TutorialTask TutorialTask::FieldCard(int fieldIndex, LocalisedString text) {
  TutorialTask task(TaskType::AwaitClick, std::move(text));
  task._clickTargetType = ClickTargetType::VestrelCardField;
  // Stored unchecked; the range 0 to 2 is stated in Fields().
  task._fieldIndex = fieldIndex;
  return task;
}

void TutorialTask::SetCard(const CardSO* card) {
  // Name and pointer are set together so that cardSOName() and cardSO() agree. A null card clears
  // both, and Validate in TutorialTaskList then reports a hand card step as naming no card.
  _cardSO.SetName(card != nullptr ? card->objectName() : std::string());
  _cardSO.Set(card);
}

}  // namespace vestrel
