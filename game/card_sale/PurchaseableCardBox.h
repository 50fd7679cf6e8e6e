#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Component.h"
#include "game/card_sale/CardSale.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace vestrel {

class PurchaseButton;
class SimpleVestrelCard;
class TextLocalizerUI;

// One slot of the daily card sale: the card, its discount (or "free"), the purchase button, and
// the sold-out or maximum-copies block over the card.
class PurchaseableCardBox : public engine::Component {
public:
  static constexpr float SOLD_OUT_ANIMATION_SCALE = 2.0f;
  static constexpr double SOLD_OUT_ANIMATION_DURATION = 0.2;

  struct Parts {
    SimpleVestrelCard* card = nullptr;
    PurchaseButton* purchaseButton = nullptr;
    engine::Text* discountText = nullptr;
    engine::GameObject* freeText = nullptr;
    engine::GameObject* soldOutText = nullptr;
    engine::GameObject* maxLevelText = nullptr;
    engine::GameObject* cardHider = nullptr;
  };

  std::unique_ptr<Component> Clone() const override { return std::make_unique<PurchaseableCardBox>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;
  void Setup(const Parts& parts);

  void SetIndex(int index) { _index = index; }
  int index() const { return _index; }
  void SetUI(const CardSale::Slot& slot);
  void SetInteractableUI(bool soldOut, bool showAnimation, bool isAtMaxCopies);
  // The purchase button took the price: the card is granted and the slot sold out.
  void Purchase();

  bool soldOutShown() const;
  bool maxLevelShown() const;
  PurchaseButton* purchaseButton() const { return _purchaseButton.get(); }

protected:
  void Update() override;

private:
  engine::Ref<SimpleVestrelCard> _vestrelCard;
  engine::Ref<PurchaseButton> _purchaseButton;
  engine::Ref<engine::Text> _discountText;
  engine::Ref<engine::GameObject> _freeText;
  engine::Ref<engine::GameObject> _soldOutText;
  engine::Ref<engine::GameObject> _maxLevelText;
  engine::Ref<engine::GameObject> _cardHider;
  int _index = 0;
  double _soldOutAnimation = -1.0;
};

}  // namespace vestrel
