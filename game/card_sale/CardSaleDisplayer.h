#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace vestrel {

class PurchaseableCardBox;

// The card shop's daily sale: four boxes in slot order. Opening it refreshes the offer when the
// game day changed, then fills the boxes.
class CardSaleDisplayer : public engine::Component {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<CardSaleDisplayer>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;
  void SetupBoxes(std::vector<PurchaseableCardBox*> boxes);

  void SetPurchaseableCardBoxIndexes();
  void RefreshSaleIfNextDay();
  void SetUI();

  const std::vector<engine::Ref<PurchaseableCardBox>>& boxes() const { return _purchaseableCardBoxes; }

  // Builds the sale under parent, hidden; the caller shows it.
  static CardSaleDisplayer* Build(engine::GameObject* parent);

protected:
  void OnEnable() override;

private:
  std::vector<engine::Ref<PurchaseableCardBox>> _purchaseableCardBoxes;
};

}  // namespace vestrel
