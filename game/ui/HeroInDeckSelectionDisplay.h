#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "game/ui/general/CanvasDisplay.h"

namespace vestrel {

class DeckData;
class HeroSO;
class HeroSelectButton;
class PopupBackground;

// The popup where a deck gets a hero of its own or follows the player's selected hero. The first
// tap on a hero applies it at once; a second tap on the same choice closes the popup.
class HeroInDeckSelectionDisplay : public CanvasDisplay {
public:
  enum class Choice { Applied, Closed, Refused };

  // fixedHeroButtons: one per hero, each already given its hero.
  void SetParts(PopupBackground* popupBackground, HeroSelectButton* dynamicHeroButton,
                std::vector<HeroSelectButton*> fixedHeroButtons);

  // What the deck editor calls: the deck being edited (1 to 9), its listener for every change of
  // the deck's hero, then the popup shows.
  void Open(int deckNr, std::function<void()> heroInDeckUpdated);

  void SetDeckDataAndUI(int deckNr);
  void SetUI();
  // Refused for a hero the player does not own, or without a deck.
  Choice SetFixedHero(const HeroSO* hero);
  Choice SetDynamicHero(const HeroSO* hero);
  void Close();

  int deckNr() const { return _deckNr; }
  bool isOpen() const;
  HeroSelectButton* dynamicHeroButton() const { return _dynamicHeroButton.get(); }
  const std::vector<engine::Ref<HeroSelectButton>>& fixedHeroButtons() const { return _fixedHeroButtons; }

  // One listener, assigned by the deck editor.
  engine::Callback<> HeroInDeckUpdated;

protected:
  void OnAfterEnable() override;

private:
  DeckData* deckData() const;
  void Applied(const HeroSO* hero, bool fixed);
  void CloseAsBackdropTap();

  engine::Ref<PopupBackground> _popupBackground;
  engine::Ref<HeroSelectButton> _dynamicHeroButton;
  std::vector<engine::Ref<HeroSelectButton>> _fixedHeroButtons;
  int _deckNr = 0;
  const HeroSO* _lastHeroClicked = nullptr;
  bool _lastHeroClickedWasFixedHero = false;
  bool _wired = false;
};

}  // namespace vestrel
