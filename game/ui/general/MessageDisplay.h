#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/ui/general/CanvasDisplay.h"

namespace engine {
class Text;
}  // namespace engine

namespace vestrel {

// A screen with a title and a text; the title's colour tells good news from bad.
class MessageDisplay : public CanvasDisplay {
public:
  void SetTexts(engine::Text* messageTitle, engine::Text* messageText, engine::Color positiveColor,
                engine::Color negativeColor);

  using CanvasDisplay::Show;
  void Show(const std::string& messageTitle, const std::string& messageText, bool positiveMessage);

private:
  engine::Ref<engine::Text> _messageTitle;
  engine::Ref<engine::Text> _messageText;
  engine::Color _positiveColor;
  engine::Color _negativeColor;
};

}  // namespace vestrel
