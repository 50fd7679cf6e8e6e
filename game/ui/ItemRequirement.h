#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/IPointerDownHandler.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace vestrel {

class ItemDisplay;
class ItemSO;

// "owned / needed" of one item on upgrade and purchase screens, green when enough is held. A tap
// opens the item popup, look only.
//
//   const bool enough = goldRequirement->SetUI(SOLibrary::gold(), 500);
class ItemRequirement : public engine::Component, public engine::IPointerDownHandler {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<ItemRequirement>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;
  void Setup(engine::Image* icon, engine::Text* amountRequiredText, ItemDisplay* itemDisplay);

  // True when the player holds at least amountNeeded (false for a need of 0 or less, shown empty).
  bool SetUI(const ItemSO* itemSO, int amountNeeded);
  bool SetUI(int amountNeeded);
  bool SetUI(int amountNeeded, int amountOwned);

  const ItemSO* item() const { return _item; }
  void OnPointerDown(engine::PointerEventData& eventData) override;

private:
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Text> _amountRequiredText;
  engine::Ref<ItemDisplay> _itemDisplay;
  const ItemSO* _item = nullptr;
};

}  // namespace vestrel
