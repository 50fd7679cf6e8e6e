/*
 * Shows its mark until the free rare card is taken or the player holds the maximum copies of it,
 * and evaluates again when the profile reports a purchase.
 */
#include "game/action_available/ActionAvailableHandlerCardSale.h"

#include "game/saving/data/CardProgressData.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"

namespace vestrel {

ActionAvailableHandlerCardSale::~ActionAvailableHandlerCardSale() { ActionAvailableHandlerCardSale::RemoveListeners(); }

void ActionAvailableHandlerCardSale::SetListeners() {
  // Makes a repeated call harmless: the old listener goes before the new one is added.
  RemoveListeners();
  _player = &SaveMaster::playerData();
  _player->FreeRareCardPurchasedUpdated.Add(this, [this] { UpdateMark(); });
}

void ActionAvailableHandlerCardSale::RemoveListeners() {
  // The old pointer is only compared, not followed, unless it is still the current profile.
  if (_player != nullptr && _player == &SaveMaster::playerData()) {
    _player->FreeRareCardPurchasedUpdated.Remove(this);
  }
  _player = nullptr;
}

void ActionAvailableHandlerCardSale::UpdateMark() {
  const PlayerData& player = SaveMaster::playerData();
  const CardProgressData* progress = player.GetCardProgressData(player.lastRareCreatureName());
  // A card without progress data counts as below the maximum, so its mark can show.
  const bool atMaxCopies = progress != nullptr && progress->IsAtMaxCopies();
  UpdateUI(!(atMaxCopies || player.freeRareCardPurchased()));
}

}  // namespace vestrel
