/*
 * Fills a reusable tile from a card definition and, when the card came as an item, from that item.
 * Setup stores the parts, and each SetUI call redraws the tile, so whatever one card switches on
 * or tints has to be set back for the next. A null card hides the tile and leaves its contents
 * alone. The item decides both whether the item box is shown and which count is displayed.
 */
#include "game/ui/general/SimpleVestrelCard.h"

#include <string>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cards/CardSO.h"
#include "game/general/SOLibrary.h"
#include "game/general/VestrelCardSettingsSO.h"
#include "game/items/ItemData.h"
#include "game/items/ItemSO.h"
#include "game/localisation/TextLocalizerUI.h"

namespace vestrel {

void SimpleVestrelCard::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_cardName);
  // These five share one type, so the loop goes over their addresses; remapping copies would leave
  // the members unchanged.
  for (auto* ref : {&_typeBackground, &_rarityBorder, &_artwork, &_energyIcon, &_itemIcon}) map.Remap(*ref);
  for (auto& ref : _manaIcons) map.Remap(ref);
  map.Remap(_amountObtained);
  map.Remap(_itemAmount);
  map.Remap(_itemBox);
  map.Remap(_newlyUnlockedParent);
  map.Remap(_canvasGroup);
}

void SimpleVestrelCard::Setup(const Parts& parts) {
  _cardName = parts.cardName;
  _typeBackground = parts.typeBackground;
  _rarityBorder = parts.rarityBorder;
  _artwork = parts.artwork;
  _manaIcons.assign(parts.manaIcons.begin(), parts.manaIcons.end());
  _energyIcon = parts.energyIcon;
  _amountObtained = parts.amountObtained;
  _itemBox = parts.itemBox.box;
  _itemIcon = parts.itemBox.icon;
  _itemAmount = parts.itemBox.amount;
  _canvasGroup = parts.canvasGroup;
  _newlyUnlockedParent = parts.newlyUnlockedParent;
}

void SimpleVestrelCard::SetUI(const CardSO* cardSO, int amountObtained, const ItemData& itemData) {
  if (cardSO == nullptr) {
    spdlog::error("SimpleVestrelCard '{}': no card to show; the tile is hidden", gameObject().name());
    Hide();
    return;
  }
  // Undoes an earlier Hide, so a tile once hidden for lack of a card comes back with the next
  // valid one.
  gameObject().SetActive(true);
  const bool itemValid = itemData.isValid();
  _shownCount = amountObtained;
  if (itemValid) {
    const ItemSO* item = itemData.itemSO();
    if (_itemIcon) _itemIcon->SetTexturePath(item != nullptr ? item->icon() : std::string());
    if (_itemAmount) _itemAmount->SetText(std::to_string(itemData.amount()));
    // A valid item's amount replaces amountObtained: with amountObtained 1 and an item amount of
    // 5, the tile reads "x5" and shownCount() returns 5.
    _shownCount = itemData.amount();
  }
  // Without a valid item the box keeps its old icon and amount, which hiding it keeps out of
  // sight.
  SetActive(_itemBox.get(), itemValid);
  if (_canvasGroup) _canvasGroup->SetEnabled(itemValid);

  if (_amountObtained) _amountObtained->SetText(fmt::format("x{}", _shownCount));
  if (_cardName) _cardName->SetLocalisedString(cardSO->cardName());
  if (_artwork) {
    // A missing artwork stays out rather than a blank block (the UI logs it once).
    _artwork->SetTexturePath(cardSO->artwork());
    const bool present = !cardSO->artwork().empty() && gameObject().engine().resources().Exists(cardSO->artwork());
    // The colour is set in both cases, since a tile whose last artwork was missing would otherwise
    // stay clear for a card that has one.
    _artwork->SetColor(present ? engine::Color::White() : engine::Color::Clear());
  }
  // Without card settings, the background and border keep their previous look while the rest of
  // the tile is still updated.
  if (const VestrelCardSettingsSO* settings = SOLibrary::vestrelCardSettings()) {
    if (_typeBackground) {
      _typeBackground->SetTexturePath(settings->GetBackground(cardSO->cardType()));
      _typeBackground->SetColor(cardSO->backgroundColor());
    }
    if (_rarityBorder) _rarityBorder->SetColor(settings->GetRarityColor(cardSO->rarity()));
  }
  const int manaCost = cardSO->manaCost();
  for (std::size_t i = 0; i < _manaIcons.size(); ++i) {
    // A cost of 2 shows the first two icons and hides the rest; a cost above the number of icons
    // shows them all. Casting the index to int keeps the comparison signed, so a negative cost
    // would show none.
    if (engine::Image* pip = _manaIcons[i].get()) SetActive(&pip->gameObject(), static_cast<int>(i) < manaCost);
  }
  if (_energyIcon) SetActive(&_energyIcon->gameObject(), cardSO->energyCost() > 0);
  SetActive(_newlyUnlockedParent.get(), cardSO->IsNewlyUnlocked());
}

void SimpleVestrelCard::Hide() { gameObject().SetActive(false); }

// Accepts null for parts that were not set, and leaves an object alone when it is already in the
// wanted state.
void SimpleVestrelCard::SetActive(engine::GameObject* object, bool active) {
  if (object != nullptr && object->activeSelf() != active) object->SetActive(active);
}

}  // namespace vestrel
