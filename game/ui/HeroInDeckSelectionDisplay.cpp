/*
 * Writes the hero choice straight into the deck record, either a hero of the deck's own or the
 * player's selected one. Open loads a deck by number and shows the popup; SetUI lights the
 * matching button and binds the callbacks, which lead to SetFixedHero or SetDynamicHero. An
 * accepted choice ends in Applied, which requests a save, tells the listener and repaints. The
 * last choice is remembered together with its kind, so that a repeat can be told from a change.
 */
#include "game/ui/HeroInDeckSelectionDisplay.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "game/cards/HeroSO.h"
#include "game/saving/data/DeckData.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/ui/general/HeroSelectButton.h"
#include "game/ui/general/FadePanel.h"
#include "game/ui/general/PopupBackground.h"

namespace vestrel {

void HeroInDeckSelectionDisplay::SetParts(PopupBackground* popupBackground, HeroSelectButton* dynamicHeroButton,
                                          std::vector<HeroSelectButton*> fixedHeroButtons) {
  _popupBackground = popupBackground;
  _dynamicHeroButton = dynamicHeroButton;
  _fixedHeroButtons.clear();
  for (HeroSelectButton* button : fixedHeroButtons) _fixedHeroButtons.emplace_back(button);
}

void HeroInDeckSelectionDisplay::Open(int deckNr, std::function<void()> heroInDeckUpdated) {
  HeroInDeckUpdated = std::move(heroInDeckUpdated);
  // Loading a deck does not invoke the listener; that happens in Applied alone.
  SetDeckDataAndUI(deckNr);
  Show();
}

bool HeroInDeckSelectionDisplay::isOpen() const {
  const engine::GameObject* canvas = _canvas.get();
  return canvas != nullptr && canvas->activeInHierarchy();
}

void HeroInDeckSelectionDisplay::OnAfterEnable() {
  // The first enabling may come before Setup gave the backdrop; it is wired on the next one.
  FadePanel* panel = fadePanel();
  // _wired is set only once a panel was found, so later enablings try again until then and never
  // add a second handler.
  if (_wired || panel == nullptr) return;
  _wired = true;
  panel->_OnClick.Add(this, [this] { Close(); });
}

DeckData* HeroInDeckSelectionDisplay::deckData() const {
  // The record is looked up by number on each call instead of keeping a pointer; 0 stands for no
  // deck.
  return _deckNr == 0 ? nullptr : SaveMaster::playerData().GetDeckDataForChange(_deckNr);
}

void HeroInDeckSelectionDisplay::SetDeckDataAndUI(int deckNr) {
  // A number outside 1 to 9 is logged by the player record and leaves the popup without a deck.
  _deckNr = SaveMaster::playerData().GetDeckDataForChange(deckNr) != nullptr ? deckNr : 0;
  if (HeroSelectButton* dynamic = _dynamicHeroButton.get()) {
    dynamic->SetHero(SaveMaster::playerData().GetSelectedHero());
  }
  // With the last choice forgotten, the first tap on the hero already active applies it again
  // instead of closing the popup.
  _lastHeroClicked = nullptr;
  _lastHeroClickedWasFixedHero = false;
  SetUI();
}

void HeroInDeckSelectionDisplay::SetUI() {
  const DeckData* deck = deckData();
  const bool fixed = deck != nullptr && deck->hasFixedHero();
  const HeroSO* active = deck != nullptr ? deck->GetActiveHero() : nullptr;
  if (HeroSelectButton* dynamic = _dynamicHeroButton.get()) {
    // The colour must be chosen before SetUI, which paints the background with whatever clicked
    // colour is held at that moment.
    dynamic->SetDynamicOrClickedColor(false);
    dynamic->SetUI(deck != nullptr && !fixed);
    dynamic->OnClick = [this](const HeroSO* hero) { SetDynamicHero(hero); };
  }
  for (const auto& ref : _fixedHeroButtons) {
    HeroSelectButton* button = ref.get();
    if (button == nullptr) continue;
    button->SetDynamicOrClickedColor(true);
    button->SetUI(fixed && button->hero() == active);
    button->OnClick = [this](const HeroSO* hero) { SetFixedHero(hero); };
  }
}

HeroInDeckSelectionDisplay::Choice HeroInDeckSelectionDisplay::SetFixedHero(const HeroSO* hero) {
  DeckData* deck = deckData();
  if (deck == nullptr || hero == nullptr) return Choice::Refused;
  // The same hero can sit on the dynamic button and on a fixed one. Tapping it first as dynamic
  // and then as fixed changes the deck, so the kind of the last choice has to match too.
  if (hero == _lastHeroClicked && _lastHeroClickedWasFixedHero) {
    CloseAsBackdropTap();
    return Choice::Closed;
  }
  // A refusal comes before any write, so the deck and the remembered choice both stay as they
  // were.
  if (!SaveMaster::playerData().IsHeroPurchased(hero)) {
    spdlog::warn("HeroInDeckSelectionDisplay: hero \"{}\" is not owned; deck {} keeps its hero", hero->objectName(),
                 _deckNr);
    return Choice::Refused;
  }
  deck->SetFixedHeroName(hero->objectName());
  deck->SetHasFixedHero(true);
  Applied(hero, true);
  return Choice::Applied;
}

HeroInDeckSelectionDisplay::Choice HeroInDeckSelectionDisplay::SetDynamicHero(const HeroSO* hero) {
  DeckData* deck = deckData();
  if (deck == nullptr) return Choice::Refused;
  // After loading, the last hero is null and the flag is false; without the null test a null hero
  // would count as a repeat and close the popup.
  if (_lastHeroClicked != nullptr && hero == _lastHeroClicked && !_lastHeroClickedWasFixedHero) {
    CloseAsBackdropTap();
    return Choice::Closed;
  }
  // The fixed hero's name stays, so switching back later offers it again.
  deck->SetHasFixedHero(false);
  Applied(hero, false);
  return Choice::Applied;
}

void HeroInDeckSelectionDisplay::Applied(const HeroSO* hero, bool fixed) {
  SaveMaster::RequestLocalSave();
  // The deck already holds the new choice here, so a listener that reads it sees the current hero.
  HeroInDeckUpdated.Invoke();
  _lastHeroClicked = hero;
  _lastHeroClickedWasFixedHero = fixed;
  SetUI();
}

// The second tap on the same choice confirms it, as a tap on the backdrop would.
void HeroInDeckSelectionDisplay::CloseAsBackdropTap() {
  if (FadePanel* panel = fadePanel(); panel != nullptr && panel->image() != nullptr) {
    panel->OnPointerDown();
  } else {
    Close();
  }
}

void HeroInDeckSelectionDisplay::Close() {
  PopupBackground* popup = _popupBackground.get();
  if (popup == nullptr) {
    Hide();
    return;
  }
  // The callback is assigned before Close is called, so it is in place even if the popup reports
  // back at once.
  popup->IsClosed = [this] { Hide(); };
  popup->Close();
}

}  // namespace vestrel
