#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Scene;
}

namespace vestrel {

class BattleFlowButtons;
class CardController;

// Shows the battle menu's opener during the opponent's turns, when the battle holds the input
// block and the menu's own opener cannot be reached.
class ShowHideBattleFlowButtonsCanvas : public engine::Component {
public:
  // The opener drawn on `canvas` (inside its safe area, in the top-left corner), which opens `menu`.
  static ShowHideBattleFlowButtonsCanvas* Build(engine::GameObject* canvas, BattleFlowButtons* menu,
                                                CardController* aiCardController);
  void Setup(engine::GameObject* showHideButton, CardController* aiCardController);
  void EnableShowHideButton();
  void DisableShowHideButton();

protected:
  void Start() override;
  void OnDestroy() override;

private:
  engine::Ref<engine::GameObject> _showHideButton;
  engine::Ref<CardController> _aiCardController;
};

}  // namespace vestrel
