#pragma once

#include <functional>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/items/ItemData.h"
#include "game/items/ItemSO.h"
#include "game/ui/general/CanvasDisplay.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace vestrel {

class ItemBox;
class ItemUseContext;
class TextButton;

// The item popup: name, description and, where the item may be used, a use button and a use-all
// button. Opened by every screen that shows items:
//
//   itemDisplay->Show(box->itemData(), /*allowSingleUsage=*/true, /*allowMultiUsage=*/true);
//   itemDisplay->Show(*SOLibrary::jade());   // look only
class ItemDisplay : public CanvasDisplay {
public:
  struct Parts {
    engine::GameObject* ui = nullptr;  // the popup's content
    ItemBox* itemBox = nullptr;
    engine::Text* itemName = nullptr;
    engine::Text* itemDescription = nullptr;
    TextButton* useButton = nullptr;
    TextButton* useAllButton = nullptr;  // its caption has an amount placeholder
  };
  void SetParts(const Parts& parts);
  // What a use reaches (card reveal, inventory; in the maze the hero portrait and the torch).
  void SetUseContext(ItemUseContext* context) { _context = context; }
  // The maze scene gives its hero's state (none elsewhere) and whether its torch burns.
  void SetMazeParts(std::function<std::optional<ItemSO::HeroState>()> heroState, std::function<bool()> torchActive);

  void Show(const ItemData& itemData, bool allowSingleUsage, bool allowMultiUsage);
  void Show(const ItemSO& itemSO) { Show(ItemData(itemSO, 0), false, false); }
  void SetUseButtonsUI();
  void UseOne();
  void UseAll();
  void Close();
  void HideUI();
  void SetTorchUsable(const ItemSO* item);

  const ItemData& itemData() const;
  bool isOpen() const;
  bool allowSingleUsage() const { return _allowSingleUsage; }
  bool allowMultiUsage() const { return _allowMultiUsage; }

protected:
  void OnAfterEnable() override;

private:
  int TimesUsed() const;

  engine::Ref<engine::GameObject> _UI;
  engine::Ref<ItemBox> _itemBox;
  engine::Ref<engine::Text> _itemName;
  engine::Ref<engine::Text> _itemDescription;
  engine::Ref<TextButton> _useButton;
  engine::Ref<TextButton> _useAllButton;
  ItemUseContext* _context = nullptr;
  std::function<std::optional<ItemSO::HeroState>()> _heroState;
  std::function<bool()> _torchActive;
  engine::Vector3 _useButtonStartPos{};
  bool _startPosCaptured = false;
  bool _allowSingleUsage = false;
  bool _allowMultiUsage = false;
  bool _wired = false;
};

}  // namespace vestrel
