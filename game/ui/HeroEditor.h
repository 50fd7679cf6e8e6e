#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/ui/general/CanvasDisplay.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace vestrel {

class HeroSO;
class HeroSelectButton;
class ItemSO;
class PalaceTab;
class PurchaseButton;
class Resource;
class TextButton;
class TextLocalizerUI;
class UpgradeResultDisplay;

// The hero screen: browse the heroes, buy one with feathers, select one to lead every deck without
// a hero of its own, and read what the hero level gives.
class HeroEditor : public CanvasDisplay {
public:
  enum class SelectResult { Selected, NotOwned, AlreadySelected, NoHero };

  struct Parts {
    engine::Image* heroImage = nullptr;
    engine::Text* heroName = nullptr;
    TextLocalizerUI* skillDescription = nullptr;
    TextLocalizerUI* heroLevelText = nullptr;
    TextLocalizerUI* extraInfoText = nullptr;
    engine::Text* expText = nullptr;
    UpgradeResultDisplay* lifePointsUpgradeDisplay = nullptr;
    PurchaseButton* purchaseButton = nullptr;
    TextButton* selectButton = nullptr;
    engine::GameObject* heroSelectionTab = nullptr;
    engine::GameObject* extraInfoTab = nullptr;
    engine::GameObject* ui = nullptr;
    std::vector<HeroSelectButton*> heroSelectButtons;
    Resource* goldResource = nullptr;
    engine::GameObject* questionMarkButton = nullptr;
  };
  // After Setup: the purchase button is priced in feathers and the screen shows the selected hero.
  void SetParts(const Parts& parts);
  // The palace re-reads its requirements when this screen closes (one may count heroes owned).
  void SetPalaceTab(PalaceTab* palaceTab);

  void SetUI(const HeroSO* hero);
  void ShowOrHide();
  void SetExtraInfoTabUI();
  void ShowExtraInfoTab();
  void ShowHeroSelectionTab();
  SelectResult Select();
  void SetButtonsUI();
  void SetHeroSelectButtonsUI();
  void HeroSelectButtonClicked(const HeroSO* hero);
  void SetHeroSelectButtonsClickedUI();
  // The purchase button's callback, after it took the feathers.
  void Purchase();
  void EscapeKeyPressed() override { ShowOrHide(); }

  const HeroSO* heroShown() const { return _heroShown; }
  bool isShown() const;

private:
  engine::Ref<engine::Image> _heroImage;
  engine::Ref<engine::Text> _heroName;
  engine::Ref<TextLocalizerUI> _skillDescription;
  engine::Ref<TextLocalizerUI> _heroLevelText;
  engine::Ref<TextLocalizerUI> _extraInfoText;
  engine::Ref<engine::Text> _expText;
  engine::Ref<UpgradeResultDisplay> _lifePointsUpgradeDisplay;
  engine::Ref<PurchaseButton> _purchaseButton;
  engine::Ref<TextButton> _selectButton;
  engine::Ref<engine::GameObject> _heroSelectionTab;
  engine::Ref<engine::GameObject> _extraInfoTab;
  engine::Ref<engine::GameObject> _UI;
  std::vector<engine::Ref<HeroSelectButton>> _heroSelectButtons;
  engine::Ref<Resource> _goldResource;
  engine::Ref<engine::GameObject> _questionMarkButton;
  engine::Ref<PalaceTab> _palaceTab;
  const HeroSO* _heroShown = nullptr;
  const ItemSO* _previousResourceItemShown = nullptr;
  bool _questionMarkButtonWasActive = false;
  bool _wired = false;
};

}  // namespace vestrel
