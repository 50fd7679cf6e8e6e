#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/IPointerClickHandler.h"

namespace engine {
class GameObject;
class Scene;
class Text;
}  // namespace engine

namespace vestrel {

class CardBattleData;
class CardSO;
class TextButton;

// A button of the card preview with the cost of what it does: energy, mana or (under a dark pact)
// health, and the amount.
class CardPreviewButton : public engine::Component, public engine::IPointerClickHandler {
public:
  enum class CostIcon { None, Energy, Mana, Health };

  // A preview button drawn under `parent`: its caption (a text key follows the language), the cost
  // icons and amount on its left; `action` runs on a tap.
  static CardPreviewButton* Build(engine::GameObject* parent, const std::string& name, const std::string& caption,
                                  engine::Vector2 at, engine::Color color, std::function<void()> action);

  void Setup(TextButton* textButton, engine::GameObject* energyIcon, engine::GameObject* manaIcon,
             engine::GameObject* healthIcon, engine::Text* costAmountText);

  // The play cost: health under a dark pact, mana for a spell, else energy.
  void SetUI(const CardSO& cardSO, int darkPactDamage);
  // A creature skill: its name, and 0 while the creature's skills are free, else the skill cost;
  // in mana for a spell caster, else in energy.
  void SetUI(const CardBattleData& cardBattleData, bool firstSkill, bool freeEnergyCost);

  void SetInteractable(bool interactable);
  bool interactable() const;
  void SetShown(bool shown);
  bool shown() const;

  CostIcon costIcon() const { return _costIcon; }
  int costAmount() const { return _costAmount; }
  TextButton* textButton() const { return _textButton.get(); }

  // A tap on the dimmed button: the preview says why it cannot be done.
  void OnPointerClick(engine::PointerEventData& eventData) override;
  engine::Callback<> RefusedTap;

private:
  void SetCost(CostIcon icon, int amount);

  engine::Ref<TextButton> _textButton;
  engine::Ref<engine::GameObject> _energyIcon;
  engine::Ref<engine::GameObject> _manaIcon;
  engine::Ref<engine::GameObject> _healthIcon;
  engine::Ref<engine::Text> _costAmountText;
  CostIcon _costIcon = CostIcon::None;
  int _costAmount = 0;
};

}  // namespace vestrel
