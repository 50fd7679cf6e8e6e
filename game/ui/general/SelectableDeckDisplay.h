#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Callback.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace vestrel {

class DeckData;
class HeroSelectButton;
class ItemSO;
class PurchaseButton;

// One deck slot of the deck selection: unlocked or locked, selected or not; the next slot to buy
// carries the purchase button.
class SelectableDeckDisplay : public engine::Component {
public:
  struct Parts {
    engine::GameObject* selectedUI = nullptr;
    engine::GameObject* unlockedUI = nullptr;
    engine::GameObject* lockedUI = nullptr;
    engine::Text* deckNameUnlocked = nullptr;
    engine::Text* deckNameLocked = nullptr;
    engine::Text* powerText = nullptr;
    engine::Text* cardAmountText = nullptr;
    engine::Image* cardBackside = nullptr;
    HeroSelectButton* heroSelectButton = nullptr;  // the deck's hero, on the plate of its kind as the deck editor shows it
    PurchaseButton* purchaseButton = nullptr;
    engine::Button* rowButton = nullptr;  // bound to Select; null when the owner binds it
  };

  std::unique_ptr<Component> Clone() const override { return std::make_unique<SelectableDeckDisplay>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;

  // The cost item must outlive the display (definitions live for the whole run).
  void Setup(const Parts& parts, int deckNr, const ItemSO* costItem, int price);

  // Shows one of the player's decks: names, hero, card back, power, card count (coloured by
  // validity), locked or unlocked by the slots owned, the purchase button and the selected mark.
  void SetUI(const DeckData& deckData, int deckNr, int selectedDeckNr);
  void UpdatePurchaseButtonUI(int deckSlotsUnlocked);
  void UpdateSelectedUI(int selectedDeckNr);
  void Select();
  // The purchase button's listener, after the price has been paid.
  void PurchaseClicked();

  int deckNr() const { return _deckNr; }
  engine::Text* deckNameUnlocked() const { return _deckNameUnlocked.get(); }
  engine::Text* deckNameLocked() const { return _deckNameLocked.get(); }
  engine::Text* powerText() const { return _powerText.get(); }
  engine::Text* cardAmountText() const { return _cardAmountText.get(); }
  engine::Image* cardBackside() const { return _cardBackside.get(); }
  HeroSelectButton* heroSelectButton() const { return _heroSelectButton.get(); }
  PurchaseButton* purchaseButton() const { return _purchaseButton.get(); }

  engine::Callback<int> DeckSelected;
  engine::Callback<int> DeckSlotPurchased;

private:
  engine::Ref<engine::GameObject> _selectedUI;
  engine::Ref<engine::GameObject> _unlockedUI;
  engine::Ref<engine::GameObject> _lockedUI;
  engine::Ref<engine::Text> _deckNameUnlocked;
  engine::Ref<engine::Text> _deckNameLocked;
  engine::Ref<engine::Text> _powerText;
  engine::Ref<engine::Text> _cardAmountText;
  engine::Ref<engine::Image> _cardBackside;
  engine::Ref<HeroSelectButton> _heroSelectButton;
  engine::Ref<PurchaseButton> _purchaseButton;
  const ItemSO* _costItem = nullptr;
  int _price = 0;
  int _deckNr = 0;
};

}  // namespace vestrel
