#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/OneShot.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "engine/tween/AnimationCurve.h"
#include "game/battle/view/BattleSceneBuilder.h"
#include "game/ui/general/IEscapeKeyInputListener.h"

namespace engine {
class Button;
class GameObject;
class Scene;
}  // namespace engine

namespace vestrel {

class CardController;
class CombatSettingsDisplay;
class FadePanel;
class InputBlocker;
class QuitBattleDisplay;

// The battle menu: its buttons fly out of one centre over a darkening panel and back in, on real
// time. The third button restarts the battle, the fourth ends the player's turn; a button is usable
// only when the battle allows it (restart in campaign, temple and ruins battles; end turn during
// the player's own turn).
class BattleFlowButtons : public engine::Component, public IEscapeKeyInputListener {
public:
  static constexpr int RESTART_BUTTON_INDEX = 2;
  static constexpr int END_TURN_BUTTON_INDEX = 3;

  // One button of the menu: "Menu " + name, its caption's text key, and what it does once the
  // menu has closed.
  struct Entry {
    const char* name;
    const char* key;
    std::function<void()> action;
  };
  // The menu drawn on `canvas`: its shade, the catcher that closes it, the entries' buttons flying
  // out of the top-left corner and the corner button named `menuButtonName`, inside the safe area.
  static BattleFlowButtons* Build(engine::GameObject* canvas, const std::vector<Entry>& entries,
                                  const char* menuButtonName, InputBlocker* inputBlocker,
                                  CardController* playerCardController);
  // The battle's menu on menuCanvas (settings, quit, restart, end turn) and its opener for the
  // opponent's turns on openerCanvas.
  static BattleFlowButtons* BuildBattleMenu(engine::GameObject* menuCanvas, engine::GameObject* openerCanvas,
                                            const BattleSceneBuilder::Battle& battle, CombatSettingsDisplay* settings,
                                            QuitBattleDisplay* quit, const char* menuButtonName);

  // buttons in scene order, each at its open place; the menu starts closed.
  void Setup(FadePanel* fadePanel, std::vector<engine::Button*> buttons, engine::GameObject* fadePanelBlocker,
             InputBlocker* inputBlocker, CardController* playerCardController);
  void SetMovementCurve(engine::AnimationCurve curve);

  // With disableInputBlocker the block's picture is switched off while the menu is open, so the
  // menu works while the battle holds the input block (the opponent's turn).
  void ShowOrHide(bool disableInputBlocker);
  void EscapeKeyPressed() override { ShowOrHide(false); }
  void SetButtonsInteractable();

  engine::Button* restartButton() const;
  engine::Button* endTurnButton() const;
  bool buttonsShown() const { return _buttonsShown; }
  bool animationBusy() const { return _animationBusy; }
  float transitionTime() const { return _transitionTime; }

  // Raised when the first button has flown out, then cleared.
  engine::OneShot<> ButtonsOpened;

protected:
  void Start() override;
  void OnDestroy() override;

private:
  void Show(bool disableInputBlocker);
  void Hide();
  engine::Routine IE_Move(engine::Button* button, engine::Vector3 from, engine::Vector3 to, bool deactivateAtEnd);

  engine::Ref<FadePanel> _fadePanel;
  std::vector<engine::Ref<engine::Button>> _buttons;
  engine::Ref<engine::GameObject> _fadePanelBlocker;
  float _transitionTime = 0.3f;
  engine::AnimationCurve _movementCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  engine::Ref<InputBlocker> _inputBlocker;
  engine::Ref<CardController> _playerCardController;
  std::vector<engine::Vector3> _buttonPositions;
  bool _buttonsShown = false;
  bool _animationBusy = false;
  bool _registered = false;
};

}  // namespace vestrel
