/*
 * Carries out item effects on the home screen through the saved inventory, the player record and
 * the combat settings.
 */
#include "game/ui/HomeItemUseContext.h"

#include <string>

#include "game/cards/CardSO.h"
#include "game/items/ItemData.h"
#include "game/localisation/LocalisedString.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/ui/general/MessageDisplay.h"
#include "game/battle/rules/CombatSettings.h"

namespace vestrel {

void HomeItemUseContext::AddAndShowCards(const std::vector<const CardSO*>& cards) {
  // The cards are stored before the popup is looked up, so they are kept even when there is no
  // message display.
  const Inventory::Stacks souls = SaveMaster::inventory().AddCardsAndSouls(cards);
  std::string text;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    // A null card adds no text but still uses up its index, which keeps each soul paired with its
    // card.
    if (cards[i] == nullptr) continue;
    if (!text.empty()) text += ", ";
    // A name without a localised value falls back to the object name.
    text += cards[i]->cardName().value().value_or(cards[i]->objectName());
    if (i < souls.size() && souls[i].isValid()) text += " (+1 " + souls[i].objectName() + ")";
  }
  if (MessageDisplay* message = _messageDisplay.get()) {
    message->Show(LocalisedString("id_cards_obtained").value().value_or(""), text, true);
  }
}

int HomeItemUseContext::PlayerHeroLevel() const { return SaveMaster::playerData().heroLevel(); }
int HomeItemUseContext::MaxEnergy() const { return CombatSettings::maxEnergy(); }
int HomeItemUseContext::MaxMana() const { return CombatSettings::maxMana(); }

void HomeItemUseContext::AddItem(const ItemData& item) { SaveMaster::inventory().AddItem(item); }

}  // namespace vestrel
