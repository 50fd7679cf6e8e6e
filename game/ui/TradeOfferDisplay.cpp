/*
 * Shows one saved trade offer and carries the trade out. The display keeps only the offer's index
 * and looks the offer up in the save each time, so a redraw after a new draw or a replaced save
 * shows current data. SetUI decides whether the button can be pressed, but Trade checks everything
 * again before it changes the save. The completed look is set in one place, with the animation
 * reserved for a trade made just now.
 */
#include "game/ui/TradeOfferDisplay.h"

#include <algorithm>
#include <vector>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/items/ItemSO.h"
#include "game/saving/data/EstablishmentData.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/saving/data/TradeOfferData.h"
#include "game/ui/ItemBox.h"
#include "game/ui/ItemDisplay.h"
#include "game/ui/ItemRequirement.h"
#include "game/ui/general/TextButton.h"

namespace vestrel {

void TradeOfferDisplay::Setup(const Parts& parts) {
  _playerItemBox = parts.playerItemBox;
  _shipItemBox = parts.shipItemBox;
  _itemRequirement = parts.itemRequirement;
  _tradeButton = parts.tradeButton;
  _completedText = parts.completedText;
  _canvasGroup = parts.canvasGroup;
  _itemDisplay = parts.itemDisplay;
  if (TextButton* trade = _tradeButton.get(); trade != nullptr && trade->button() != nullptr) {
    // The click handler holds a Ref instead of a bare this, so a click that arrives after the
    // display is gone finds null and does nothing.
    engine::Ref<TradeOfferDisplay> self(this);
    trade->button()->onClick.Add(this, [self] { if (TradeOfferDisplay* d = self.get()) d->Trade(); });
  }
}

// The result points into the saved list, so it should not be kept across a call that replaces that
// list. An index outside the list, including a negative one, gives null.
const TradeOfferData* TradeOfferDisplay::offer() const {
  const auto& offers = SaveMaster::establishmentData().tradeOffers();
  if (_offerIndex < 0 || static_cast<std::size_t>(_offerIndex) >= offers.size()) return nullptr;
  return &offers[static_cast<std::size_t>(_offerIndex)];
}

void TradeOfferDisplay::SetUI(int offerIndex) {
  _offerIndex = offerIndex;
  const TradeOfferData* current = offer();
  if (current == nullptr) {
    // An index without an offer hides the whole display; a later SetUI call with a valid one shows
    // it again.
    gameObject().SetActive(false);
    return;
  }
  gameObject().SetActive(true);
  auto show = [this](ItemBox* box) { ShowItemDisplay(box); };
  if (ItemBox* box = _shipItemBox.get()) box->SetItem(current->shipItemData(), show);
  if (ItemBox* box = _playerItemBox.get()) box->SetItem(current->playerItemData(), show);
  const ItemData& price = current->playerItemData();
  bool enough = false;
  if (ItemRequirement* requirement = _itemRequirement.get()) {
    enough = requirement->SetUI(price.itemSO(), price.amount());
  } else if (const ItemSO* item = price.itemSO()) {
    enough = SaveMaster::inventory().GetItemAmount(*item) >= price.amount();
  }
  SetTradeCompletedUI(current->completed(), false);
  // Comes after SetTradeCompletedUI, which can only switch the button off; this line is what
  // switches it on for an open offer the player can pay.
  if (TextButton* trade = _tradeButton.get()) trade->SetInteractable(enough && !current->completed());
}

bool TradeOfferDisplay::tradeButtonInteractable() const {
  const TextButton* trade = _tradeButton.get();
  return trade != nullptr && trade->interactable();
}

TradeOfferDisplay::TradeResult TradeOfferDisplay::Trade() {
  const TradeOfferData* current = offer();
  if (current == nullptr) return TradeResult::NoOffer;
  if (current->completed()) return TradeResult::AlreadyCompleted;
  // Price and goods are copied because the saved list that current points into is replaced below,
  // while both are still needed afterwards.
  const ItemData price = current->playerItemData();
  const ItemData goods = current->shipItemData();
  Inventory& inventory = SaveMaster::inventory();
  const ItemSO* priceItem = price.itemSO();
  // An offer lacking the item on either side is refused with the same result as a price the player
  // cannot pay, before anything has changed.
  if (priceItem == nullptr || goods.itemSO() == nullptr || inventory.GetItemAmount(*priceItem) < price.amount()) {
    return TradeResult::NotEnough;
  }
  {
    // The offer is marked made before the inventory changes, so the screens redrawn by those
    // changes already show it made; price, goods and mark reach the save together.
    SaveMaster::AtomicChange trade;
    EstablishmentData& establishments = SaveMaster::establishmentData();
    std::vector<TradeOfferData> offers = establishments.tradeOffers();
    offers[static_cast<std::size_t>(_offerIndex)].SetCompleted();
    establishments.SetMerchantShipData(offers);
    if (!inventory.RemoveItem(price)) {
      spdlog::error("TradeOfferDisplay: {} {} could not be taken; the trade is not made", price.amount(),
                    price.objectName());
      // Undoes the completed mark set above, so the offer stays open when the price could not be
      // taken. The goods have not been added at this point.
      offers[static_cast<std::size_t>(_offerIndex)] = TradeOfferData(goods, price, false);
      establishments.SetMerchantShipData(offers);
      return TradeResult::NotEnough;
    }
    inventory.AddItem(goods);
    SaveMaster::statisticsData().AddMerchantShipTradesCompleted();
  }
  // Follows the inventory changes on purpose: a redraw through SetUI passes false for the
  // animation, which would stop one already running and reset the label's scale.
  SetTradeCompletedUI(true, true);
  return TradeResult::Traded;
}

void TradeOfferDisplay::SetTradeCompletedUI(bool completed, bool showAnimation) {
  engine::GameObject* label = _completedText.get();
  if (label != nullptr) label->SetActive(completed);
  if (engine::CanvasGroup* group = _canvasGroup.get()) group->SetAlpha(completed ? COMPLETED_ALPHA : 1.0f);
  if (ItemRequirement* requirement = _itemRequirement.get()) requirement->gameObject().SetActive(!completed);
  if (completed) {
    if (TextButton* trade = _tradeButton.get()) trade->SetInteractable(false);
  }
  if (label == nullptr) return;
  // The old animation is stopped and the scale reset on every call, so a label interrupted halfway
  // does not stay enlarged.
  StopRoutine(_animation);
  label->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  if (completed && showAnimation && gameObject().activeInHierarchy()) {
    label->transform().SetLocalScale({COMPLETED_ANIMATION_SCALE, COMPLETED_ANIMATION_SCALE, 1.0f});
    _animation = StartRoutine(IE_AnimateCompleted());
  }
}

engine::Routine TradeOfferDisplay::IE_AnimateCompleted() {
  for (float t = 0.0f; t < COMPLETED_ANIMATION_DURATION;) {
    co_await engine::NextFrame{};
    t += static_cast<float>(time().deltaTime());
    const float k = std::min(t / COMPLETED_ANIMATION_DURATION, 1.0f);
    // Goes linearly from COMPLETED_ANIMATION_SCALE at k = 0 to exactly 1 at k = 1. It uses
    // deltaTime, so unlike the palace animations it follows the game's time scale.
    const float scale = COMPLETED_ANIMATION_SCALE + (1.0f - COMPLETED_ANIMATION_SCALE) * k;
    if (engine::GameObject* label = _completedText.get()) label->transform().SetLocalScale({scale, scale, 1.0f});
  }
}

// The item is read from the box at the time of the tap; a box without an item opens nothing.
void TradeOfferDisplay::ShowItemDisplay(ItemBox* itemBox) {
  ItemDisplay* display = _itemDisplay.get();
  if (display == nullptr || itemBox == nullptr) return;
  if (const ItemSO* item = itemBox->itemData().itemSO()) display->Show(*item);
}

}  // namespace vestrel
