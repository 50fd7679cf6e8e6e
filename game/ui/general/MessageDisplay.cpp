/*
 * Fills in a title and a text, colours the title by the kind of message, then opens the screen
 * through the inherited Show. A text not given to SetTexts is skipped, and the screen still opens.
 */
#include "game/ui/general/MessageDisplay.h"

#include "engine/ui/Text.h"

namespace vestrel {

void MessageDisplay::SetTexts(engine::Text* messageTitle, engine::Text* messageText, engine::Color positiveColor,
                              engine::Color negativeColor) {
  _messageTitle = messageTitle;
  _messageText = messageText;
  _positiveColor = positiveColor;
  _negativeColor = negativeColor;
}

void MessageDisplay::Show(const std::string& messageTitle, const std::string& messageText, bool positiveMessage) {
  if (engine::Text* title = _messageTitle.get()) {
    title->SetText(messageTitle);
    title->SetColor(positiveMessage ? _positiveColor : _negativeColor);
  }
  if (engine::Text* text = _messageText.get()) text->SetText(messageText);
  // Comes last so that the screen doesn't open with the previous message.
  Show();
}

}  // namespace vestrel
