#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace vestrel {

class ItemDisplay;
class ItemSO;

// A counter button of one item: how many the player holds (at most MAX_DISPLAY_AMOUNT shown),
// following the inventory while enabled; a tap opens the item popup with use allowed.
class ItemButton : public engine::Component {
public:
  static constexpr int MAX_DISPLAY_AMOUNT = 9999;

  std::unique_ptr<Component> Clone() const override { return std::make_unique<ItemButton>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;
  // The item definition must outlive the button (definitions live for the whole run).
  void Setup(engine::Image* itemIcon, engine::Button* button, engine::Text* amountText, ItemDisplay* itemDisplay,
             const ItemSO* itemSO);

  void UpdateDisplay();
  void ShowItem();
  const ItemSO* itemSO() const { return _itemSO; }

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  engine::Ref<engine::Image> _itemIcon;
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Text> _amountText;
  engine::Ref<ItemDisplay> _itemDisplay;
  const ItemSO* _itemSO = nullptr;
  bool _listening = false;
};

}  // namespace vestrel
