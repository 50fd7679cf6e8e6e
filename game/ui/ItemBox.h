#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/ui/IPointerClickHandler.h"
#include "game/items/ItemData.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace vestrel {

// The item tile every screen shows items with: icon and amount, an optional click action and, in
// reward lists, whether the entry can be claimed or has been.
//
//   box->SetItem(ItemData(*SOLibrary::gold(), 250), [](ItemBox* b) { itemDisplay->Show(b->itemData(), false, false); });
//   box->SetAvailability(/*available=*/true, /*claimed=*/false);   // a claimable reward glows
class ItemBox : public engine::Component, public engine::IPointerClickHandler {
public:
  enum class DisplayMode { Basic = 0, Available = 1, Claimed = 2 };
  static constexpr float CLAIMED_ANIMATION_SCALE = 2.0f;
  static constexpr float CLAIMED_ANIMATION_DURATION = 0.3f;

  using OnClick = engine::Callback<ItemBox*>;

  struct Parts {
    engine::Image* glowBackground = nullptr;
    engine::Image* background = nullptr;  // the pointer target
    engine::Image* itemIcon = nullptr;
    engine::GameObject* claimedIcon = nullptr;
    engine::Text* amountText = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
  };

  std::unique_ptr<Component> Clone() const override { return std::make_unique<ItemBox>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;
  void Setup(const Parts& parts, bool allowZeroAsNumber = false, bool autoRaycast = true);

  // Replaces the click action (also by none). An empty stack hides the box.
  void SetItem(const ItemData& itemData, std::function<void(ItemBox*)> onClick = {});
  void SetAvailability(bool available, bool claimed);
  void SetClaimedUI();
  void ItemBoxClicked();
  // The same item at the amount the inventory holds now (0 included).
  void UpdateToInventoryAmount();

  const ItemData& itemData() const { return _itemData; }
  DisplayMode displayMode() const { return _displayMode; }
  bool hasClickAction() const { return static_cast<bool>(OnItemBoxClicked); }
  engine::Text* amountText() const { return _amountText.get(); }
  engine::Image* itemIcon() const { return _itemIcon.get(); }

  void OnPointerClick(engine::PointerEventData& eventData) override;

  OnClick OnItemBoxClicked;
  // Raised after every SetItem; several listeners (the box's action mark).
  engine::Event<> ItemDataSet;

private:
  void ShowAmount(int amount);

  engine::Ref<engine::Image> _glowBackground;
  engine::Ref<engine::Image> _background;
  engine::Ref<engine::Image> _itemIcon;
  engine::Ref<engine::GameObject> _claimedIcon;
  engine::Ref<engine::Text> _amountText;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  bool _allowZeroAsNumber = false;
  bool _autoRaycast = true;
  ItemData _itemData;
  DisplayMode _displayMode = DisplayMode::Basic;
  engine::Vector3 _baseItemIconPosition{};
  bool _baseItemIconPositionSet = false;
};

}  // namespace vestrel
