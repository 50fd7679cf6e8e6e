#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Callback.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace vestrel {

class DeckSelectionDisplay;

// The deck picker of a screen that starts battles: the chosen deck's name (coloured valid or not)
// and a button that opens the deck list. Each picker keeps its choice in the player preferences
// under its own key (deck 1 until chosen), and tells its owner whenever its deck changes:
//
//   picker->SelectedDeckUpdated = [this] { fightButton->SetInteractable(picker->deckIsValid()); };
class DeckSelector : public engine::Component {
public:
  void Setup(engine::Text* deckName, std::string uniqueId, DeckSelectionDisplay* deckSelectionDisplay);
  // A picker on the button's object, showing its deck in deckName, that opens the deck list when
  // the button is tapped.
  static DeckSelector* OnButton(engine::Button* button, engine::Text* deckName, std::string uniqueId,
                                DeckSelectionDisplay* deckSelectionDisplay);

  int deckNrSelected() const;
  void SetDeckNrSelected(int deckNr);
  bool deckIsValid() const;
  const std::string& uniqueId() const { return _uniqueId; }

  void UpdateUI();
  void ShowDeckSelectionDisplay();
  void DeckUpdated(int deckNr);
  void SetSelectedDeckNr(int deckNr);
  void ForceToOne() { SetSelectedDeckNr(1); }

  // One listener, assigned by the owning screen.
  engine::Callback<> SelectedDeckUpdated;

protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  engine::Ref<engine::Text> _deckName;
  std::string _uniqueId;
  engine::Ref<DeckSelectionDisplay> _deckSelectionDisplay;
  bool _started = false;
};

}  // namespace vestrel
