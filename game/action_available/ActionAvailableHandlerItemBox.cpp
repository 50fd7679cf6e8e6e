/*
 * Drives a red dot on one item tile. AddTo builds the dot and the handler, SetListeners subscribes
 * to the tile's ItemDataSet, and each such event runs UpdateMark. Two references are kept,
 * _itemBox for the wanted tile and _listenedBox for the subscribed one, because they differ while
 * the tile is being changed.
 */
#include "game/action_available/ActionAvailableHandlerItemBox.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "game/action_available/ActionAvailableMark.h"
#include "game/ui/ItemBox.h"
#include "game/ui/general/HexColor.h"

namespace vestrel {

ActionAvailableHandlerItemBox::~ActionAvailableHandlerItemBox() { ActionAvailableHandlerItemBox::RemoveListeners(); }

ActionAvailableHandlerItemBox* ActionAvailableHandlerItemBox::AddTo(ItemBox* itemBox) {
  engine::GameObject& tile = itemBox->gameObject();
  engine::GameObject* mark = tile.scene().CreateUIObject("Action Mark", &tile);
  // The claimed tick takes the other corner.
  mark->rectTransform()->PlaceByCenter({12.0f, -12.0f}, {36.0f, 36.0f}, {0.0f, 1.0f});
  auto* image = mark->AddComponent<engine::Image>();
  image->SetColor(HexColor("#E53935"));
  image->SetRaycastTarget(false);
  mark->SetActive(false);
  auto* handler = tile.AddComponent<ActionAvailableHandlerItemBox>();
  handler->SetItemBox(itemBox);
  handler->SetMark(mark->AddComponent<ActionAvailableMark>());
  return handler;
}

void ActionAvailableHandlerItemBox::RemapReferences(const engine::CloneMap& map) {
  ActionAvailableHandler::RemapReferences(map);
  map.Remap(_itemBox);
  _listenedBox = nullptr;  // the copy binds its own tile when it starts
  _listening = false;
}

void ActionAvailableHandlerItemBox::SetItemBox(ItemBox* itemBox) {
  _itemBox = itemBox;
  // Before listening starts, storing the tile is enough. Afterwards the subscription has to move,
  // and the mark must be worked out again because it still shows the old tile's answer.
  if (_listening) {
    SetListeners();
    UpdateMark();
  }
}

void ActionAvailableHandlerItemBox::SetListeners() {
  RemoveListeners();
  if (ItemBox* box = _itemBox.get()) {
    box->ItemDataSet.Add(this, [this] { UpdateMark(); });
    _listenedBox = box;
  }
  // Set even when there is no tile, so that a later SetItemBox still subscribes; it has to follow
  // RemoveListeners, which clears it.
  _listening = true;
}

void ActionAvailableHandlerItemBox::RemoveListeners() {
  // Uses the subscribed tile, since SetItemBox has already overwritten _itemBox by the time it
  // gets here.
  if (ItemBox* box = _listenedBox.get()) box->ItemDataSet.Remove(this);
  _listenedBox = nullptr;
  _listening = false;
}

void ActionAvailableHandlerItemBox::UpdateMark() {
  const ItemBox* box = _itemBox.get();
  // An emptied tile hides itself but keeps its last stack.
  UpdateUI(box != nullptr && box->gameObject().activeSelf() && box->itemData().IsNowUsableFromInventory());
}

}  // namespace vestrel
