/*
 * Declares the card editor component, which is wired once with a Parts bundle and then driven by
 * card name and by taps. The public methods are the actions behind the buttons, and the private
 * ones redraw from the saved progress.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace vestrel {

class PurchaseButton;
class VestrelCardFace;

// The card editor: the upgrade tab (copies and gold for the next level, souls of the card's rarity
// turned into missing copies) and the effects tab (buy an effect for feathers, choose an owned one).
class CardEditor : public engine::Component {
public:
  // Any widget pointer may stay null: the editor skips a part it was not given.
  struct Parts {
    VestrelCardFace* card = nullptr;
    engine::Text* title = nullptr;
    engine::GameObject* upgradeTab = nullptr;
    engine::GameObject* effectsTab = nullptr;
    engine::Button* upgradeTabButton = nullptr;
    engine::Button* effectsTabButton = nullptr;
    engine::Text* requirements = nullptr;
    engine::Button* upgradeButton = nullptr;
    engine::GameObject* soulsRow = nullptr;
    engine::Text* soulsText = nullptr;
    engine::Button* soulsMinus = nullptr;
    engine::Button* soulsPlus = nullptr;
    engine::Button* soulsAdd = nullptr;
    // These three lists run in parallel: entry i of each belongs to the same effect option.
    std::vector<engine::Button*> effectButtons;
    std::vector<engine::Text*> effectTexts;
    std::vector<int> effectIndexes;
    PurchaseButton* buyEffect = nullptr;
    engine::Button* selectEffect = nullptr;
  };
  void Setup(const Parts& parts);

  void Show(const std::string& cardName);
  // For the effects tab this also clicks the button of the chosen effect.
  void ShowTab(int index);
  void UpgradeCard();
  void IncreaseSouls();
  void DecreaseSouls();
  void AddSouls();
  void SetCustomizeTabUI(int button);
  void SelectEffect();
  void PurchaseEffect();
  int soulsSelected() const { return _soulsSelected; }

private:
  void SetUpgradeTabUI();
  void RefreshCard();

  std::string _cardName;
  // Kept between 0 and _maxSoulsToBeAdded, and not spent until AddSouls runs.
  int _soulsSelected = 0;
  // Worked out again on each redraw of the upgrade tab; at 0 the souls row is hidden.
  int _maxSoulsToBeAdded = 0;
  // A position in _effectIndexes, stored only after a range check; SelectEffect and PurchaseEffect
  // act on it.
  int _clickedButton = 0;
  engine::Ref<VestrelCardFace> _card;
  engine::Ref<engine::Text> _title;
  engine::Ref<engine::GameObject> _upgradeTab;
  engine::Ref<engine::GameObject> _effectsTab;
  engine::Ref<engine::Button> _upgradeTabButton;
  engine::Ref<engine::Button> _effectsTabButton;
  engine::Ref<engine::Text> _requirements;
  engine::Ref<engine::Button> _upgradeButton;
  engine::Ref<engine::GameObject> _soulsRow;
  engine::Ref<engine::Text> _soulsText;
  engine::Ref<engine::Button> _soulsMinus;
  engine::Ref<engine::Button> _soulsPlus;
  engine::Ref<engine::Button> _soulsAdd;
  std::vector<engine::Ref<engine::Button>> _effectButtons;
  std::vector<engine::Ref<engine::Text>> _effectTexts;
  std::vector<int> _effectIndexes;
  engine::Ref<PurchaseButton> _buyEffect;
  engine::Ref<engine::Button> _selectEffect;
};

}  // namespace vestrel
