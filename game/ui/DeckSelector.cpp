/*
 * Keeps one picker's deck number in the preferences and redraws the name from it whenever the
 * choice or the deck itself changes. The number is not cached: deckNrSelected reads the preference
 * each time, so a new choice has to be stored before the name is redrawn or the owner is told.
 * Changes arrive from the deck list, through the listener set when it opens, and from the player
 * record's DeckUpdated event while the picker is enabled.
 */
#include "game/ui/DeckSelector.h"

#include <utility>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/DeckData.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/ui/DeckSelectionDisplay.h"
#include "game/utilities/GameLimits.h"
#include "platform/storage/PreferenceStore.h"

namespace vestrel {

DeckSelector* DeckSelector::OnButton(engine::Button* button, engine::Text* deckName, std::string uniqueId,
                                    DeckSelectionDisplay* deckSelectionDisplay) {
  // On an active object this enables the picker before Setup has run. OnEnable then only
  // subscribes, and the name and key are first read in Start.
  auto* picker = button->gameObject().AddComponent<DeckSelector>();
  picker->Setup(deckName, std::move(uniqueId), deckSelectionDisplay);
  // The click listener holds a reference it checks on each tap, so a tap after the picker is gone
  // does nothing.
  engine::Ref<DeckSelector> ref(picker);
  button->onClick.Add([ref] {
    if (DeckSelector* p = ref.get()) p->ShowDeckSelectionDisplay();
  });
  return picker;
}

void DeckSelector::Setup(engine::Text* deckName, std::string uniqueId, DeckSelectionDisplay* deckSelectionDisplay) {
  _deckName = deckName;
  _uniqueId = std::move(uniqueId);
  _deckSelectionDisplay = deckSelectionDisplay;
}

int DeckSelector::deckNrSelected() const {
  const int stored = SaveMaster::preferences().GetInt(_uniqueId, 1);
  // A hand-edited preference outside the deck range reads as deck 1.
  return stored >= 1 && stored <= GameLimits::MAX_DECK_SLOTS ? stored : 1;
}

void DeckSelector::SetDeckNrSelected(int deckNr) {
  platform::PreferenceStore& preferences = SaveMaster::preferences();
  preferences.SetInt(_uniqueId, deckNr);
  if (!preferences.Save()) spdlog::warn("DeckSelector: the choice of '{}' is kept for this run only", _uniqueId);
}

bool DeckSelector::deckIsValid() const { return SaveMaster::playerData().GetDeckData(deckNrSelected()).isValid(); }

void DeckSelector::Start() {
  _started = true;
  UpdateUI();
  SelectedDeckUpdated.Invoke();
}

void DeckSelector::OnEnable() {
  SaveMaster::playerData().DeckUpdated.Add(this, [this](int deckNr) { DeckUpdated(deckNr); });
  // The first enable is answered by Start, once the owner had the chance to assign its listener.
  if (!_started) return;
  // Deck edits made while the picker was disabled were not heard, so a later enable redraws and
  // notifies the owner.
  UpdateUI();
  SelectedDeckUpdated.Invoke();
}

void DeckSelector::OnDisable() { SaveMaster::playerData().DeckUpdated.Remove(this); }

void DeckSelector::UpdateUI() {
  engine::Text* name = _deckName.get();
  if (name == nullptr) return;
  const DeckData& deck = SaveMaster::playerData().GetDeckData(deckNrSelected());
  name->SetText(deck.deckName());
  if (const GlobalSettingsSO* settings = SOLibrary::globalSettings()) {
    name->SetColor(deck.isValid() ? settings->validDeckColor() : settings->invalidDeckColor());
  }
}

void DeckSelector::ShowDeckSelectionDisplay() {
  DeckSelectionDisplay* list = _deckSelectionDisplay.get();
  if (list == nullptr) return;
  list->SetSelectedDeckNr(deckNrSelected());
  // Assigned at each opening because the list has a single listener: it reports to the picker that
  // opened it last.
  list->NewDeckSelected = [this](int deckNr) { SetSelectedDeckNr(deckNr); };
  list->Show();
}

void DeckSelector::SetSelectedDeckNr(int deckNr) {
  SetDeckNrSelected(deckNr);
  UpdateUI();
  SelectedDeckUpdated.Invoke();
}

void DeckSelector::DeckUpdated(int deckNr) {
  // An edit of another deck is ignored. For this picker's deck the same number is stored again,
  // which redraws its name and colour and lets the owner recheck validity.
  if (deckNr == deckNrSelected()) SetSelectedDeckNr(deckNr);
}

}  // namespace vestrel
