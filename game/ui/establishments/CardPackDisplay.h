#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vestrel {

class CardPackAnimator;
class PurchaseButton;
class TextLocalizerUI;

// The card shop's pack offer: what a pack holds by rarity and its price in jade. The purchase
// button takes the price; in the same change the pack's cards are drawn, added to the collection
// (surplus copies become souls) and revealed, and the pack counts as opened.
class CardPackDisplay : public engine::Component {
public:
  struct Parts {
    TextLocalizerUI* legendaryCardDescription = nullptr;
    TextLocalizerUI* rareCardDescription = nullptr;
    TextLocalizerUI* commonCardDescription = nullptr;
    PurchaseButton* purchaseButton = nullptr;
    CardPackAnimator* cardPackAnimator = nullptr;
  };

  std::unique_ptr<Component> Clone() const override { return std::make_unique<CardPackDisplay>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;
  void Setup(const Parts& parts);

  void SetUI();
  // The purchase button's action, run once the price has been taken.
  void Purchase();
  void AddAndShowCardsObtained();
  static int GetTotalCardAmount();

protected:
  void Start() override { SetUI(); }

private:
  engine::Ref<TextLocalizerUI> _legendaryCardDescription;
  engine::Ref<TextLocalizerUI> _rareCardDescription;
  engine::Ref<TextLocalizerUI> _commonCardDescription;
  engine::Ref<PurchaseButton> _purchaseButton;
  engine::Ref<CardPackAnimator> _cardPackAnimator;
};

}  // namespace vestrel
