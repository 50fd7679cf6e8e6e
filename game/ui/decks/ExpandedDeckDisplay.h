#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/ui/general/CanvasDisplay.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace vestrel {

class VestrelCardFace;

// The whole deck at a glance: its name, power, hero and every card, while the deck tab's own cards
// are hidden behind it.
class ExpandedDeckDisplay : public CanvasDisplay {
public:
  struct Parts {
    engine::GameObject* ui = nullptr;  // the screen's own content
    engine::Text* deckName = nullptr;
    engine::Text* powerValue = nullptr;
    engine::Image* heroImage = nullptr;
    std::vector<VestrelCardFace*> vestrelCards;  // one per deck position
    engine::GameObject* cardsCanvas = nullptr;   // the deck tab's cards, hidden meanwhile
  };
  void SetParts(const Parts& parts);

  void SetUI(int currentDeckNr);
  void SetCardsCanvasActive(bool cardsCanvasActive);
  // The close control and the back key: the deck tab's cards come back, the screen goes.
  void Close();
  void EscapeKeyPressed() override { Close(); }

private:
  engine::Ref<engine::GameObject> _UI;
  engine::Ref<engine::Text> _deckName;
  engine::Ref<engine::Text> _powerValue;
  engine::Ref<engine::Image> _heroImage;
  std::vector<engine::Ref<VestrelCardFace>> _vestrelCards;
  engine::Ref<engine::GameObject> _cardsCanvas;
};

}  // namespace vestrel
