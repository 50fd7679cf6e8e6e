#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace vestrel {

class CardSO;
class ItemData;
class TextLocalizerUI;

// The tile of an obtained card (card packs, rewards): name, art, frame, costs, how many came, and
// the item it came as.
class SimpleVestrelCard : public engine::Component {
public:
  // The item the card came as: its box with the item's icon and amount.
  struct ItemBoxParts {
    engine::GameObject* box = nullptr;
    engine::Image* icon = nullptr;
    engine::Text* amount = nullptr;
  };
  struct Parts {
    TextLocalizerUI* cardName = nullptr;
    engine::Image* typeBackground = nullptr;
    engine::Image* rarityBorder = nullptr;
    engine::Image* artwork = nullptr;
    std::vector<engine::Image*> manaIcons;
    engine::Image* energyIcon = nullptr;
    engine::Text* amountObtained = nullptr;
    ItemBoxParts itemBox;
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::GameObject* newlyUnlockedParent = nullptr;
  };

  std::unique_ptr<Component> Clone() const override { return std::make_unique<SimpleVestrelCard>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;

  void Setup(const Parts& parts);
  // No card: logged and the tile hidden.
  void SetUI(const CardSO* cardSO, int amountObtained, const ItemData& itemData);
  void Hide();
  // The count shown last.
  int shownCount() const { return _shownCount; }

private:
  static void SetActive(engine::GameObject* object, bool active);
  engine::Ref<TextLocalizerUI> _cardName;
  engine::Ref<engine::Image> _typeBackground, _rarityBorder, _artwork, _energyIcon, _itemIcon;
  std::vector<engine::Ref<engine::Image>> _manaIcons;
  engine::Ref<engine::Text> _amountObtained, _itemAmount;
  engine::Ref<engine::GameObject> _itemBox, _newlyUnlockedParent;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  int _shownCount = 0;
};

}  // namespace vestrel
