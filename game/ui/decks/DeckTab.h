#pragma once

#include <functional>

namespace engine {
class GameObject;
}  // namespace engine

namespace vestrel {

class DeckDisplay;
class DeckSelectionDisplay;
class HeroInDeckSelectionDisplay;

// Builds the deck tab inside a parent that fills the screen (1080 × 1920): the deck header, the
// deck's card row and function bar, the collection panel, and the popups the tab opens (filter
// and sort, card back, expanded deck, card editor, enlarged card). back: the tab's way home.
struct DeckTab {
  struct Built {
    engine::GameObject* tab = nullptr;
    DeckDisplay* deckDisplay = nullptr;
  };
  static Built Build(engine::GameObject* parent, DeckSelectionDisplay* deckList, std::function<void()> back);
  // The hero button opens the popup on the deck being edited; the popup's changes redraw the button.
  static void ConnectHeroPopup(DeckDisplay& deckDisplay, HeroInDeckSelectionDisplay* heroPopup);
};

}  // namespace vestrel
