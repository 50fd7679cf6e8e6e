#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
}

namespace vestrel {

class CardController;
class InputBlocker;

// The player's own end-turn control beside the board: usable exactly while the player's turn runs
// and the battle does not hold the input block (nothing is resolving, no banner shows).
class EndTurnButton : public engine::Component {
public:
  // The button named name at the right edge of parent, half way up.
  static EndTurnButton* Build(engine::GameObject* parent, const char* name, CardController* playerCardController,
                              InputBlocker* inputBlocker);
  void Setup(engine::Button* button, CardController* playerCardController, InputBlocker* inputBlocker);

  static bool Usable(const CardController* player, const InputBlocker* inputBlocker);
  void Refresh();
  void Clicked();

protected:
  void LateUpdate() override { Refresh(); }

private:
  engine::Ref<engine::Button> _button;
  engine::Ref<CardController> _playerCardController;
  engine::Ref<InputBlocker> _inputBlocker;
};

}  // namespace vestrel
