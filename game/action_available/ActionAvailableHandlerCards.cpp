/*
 * Shows or hides a card-type mark from the save's newly unlocked cards and evaluates it again on
 * NewCardUnlocked, a static event on which the handler's own address is the listener key.
 */
#include "game/action_available/ActionAvailableHandlerCards.h"

#include "game/saving/data/CardProgressData.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"

namespace vestrel {

ActionAvailableHandlerCards::~ActionAvailableHandlerCards() { ActionAvailableHandlerCards::RemoveListeners(); }

void ActionAvailableHandlerCards::SetListeners() {
  // Removing first keeps a repeated call from leaving two listeners.
  CardProgressData::NewCardUnlocked.Remove(this);
  CardProgressData::NewCardUnlocked.Add(this, [this] { UpdateMark(); });
}

void ActionAvailableHandlerCards::RemoveListeners() { CardProgressData::NewCardUnlocked.Remove(this); }

void ActionAvailableHandlerCards::UpdateMark() { UpdateUI(SaveMaster::playerData().HasNewlyUnlockedCard(_cardType)); }

}  // namespace vestrel
