#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "game/ui/general/TextButton.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace vestrel {

class ItemSO;

// A button that pays a price in an inventory item. It is usable only while the inventory holds
// the price, and it checks the balance again when clicked: a purchase the player can no longer
// pay is refused and changes nothing.
class PurchaseButton : public TextButton {
public:
  static constexpr float WIDTH_PER_DIGIT = 32.5f;
  static constexpr float BASE_WIDTH = 35.0f;
  static constexpr float FREE_LABEL_WIDTH = 100.0f;
  static constexpr float NO_PRICE_LABEL_WIDTH = 67.5f;

  enum class PurchaseResult { Purchased, NotAffordable, NotAvailable };

  std::unique_ptr<Component> Clone() const override { return std::make_unique<PurchaseButton>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;

  void SetupPrice(engine::Image* itemIcon, engine::Text* priceText, bool allowFreePurchase);
  // The item definition must outlive the button (definitions live for the whole run).
  void SetUI(const ItemSO* costItem, int price);
  void ForceNotInteractable(bool value);
  PurchaseResult PurchaseClicked();

  // The label and its width for a price.
  static std::string PriceLabel(int price, bool allowFreePurchase);
  static float PriceLabelWidth(int price, bool allowFreePurchase);

  bool CanPurchase() const;
  int price() const { return _price; }
  const ItemSO* costItem() const { return _costItem; }

  engine::Callback<> OnPurchaseClicked;

protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  void UpdateInteractable();
  void Listen();
  void StopListening();

  engine::Ref<engine::Image> _itemIcon;
  engine::Ref<engine::Text> _priceText;
  bool _allowFreePurchase = false;
  const ItemSO* _costItem = nullptr;
  int _price = 0;
  bool _forceNotInteractable = false;
  bool _bound = false;
};

}  // namespace vestrel
