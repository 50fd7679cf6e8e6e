#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

namespace engine {
class GameObject;
}

namespace vestrel {

class CardController;
class TextLocalizerUI;

// The ruins battles' count of the player's turns left. In other modes it stays hidden.
class TurnsLeftText : public engine::Component {
public:
  // The count in the top-right corner of parent.
  static TurnsLeftText* Build(engine::GameObject* parent, CardController* playerCardController,
                              std::function<bool()> battleFinished, int maxTurns);
  // battleFinished answers whether the result is decided; maxTurns is the ruins turn limit.
  void Setup(TextLocalizerUI* textLocalizerUI, CardController* playerCardController, std::function<bool()> battleFinished,
             int maxTurns);

  // After each of the player's turns: one fewer, never below 0; animated while the battle goes on.
  void TurnEnded();

  int turnsLeftCounter() const { return _turnsLeftCounter; }
  // The amount the text shows (it changes mid-animation).
  int shownAmount() const { return _shownAmount; }

protected:
  void Start() override;
  void OnDestroy() override;

private:
  engine::Routine IE_Animate(int amount);
  engine::Routine IE_Scale(float from, float to);
  void SetAmount(int amount);

  engine::Ref<TextLocalizerUI> _textLocalizerUI;
  engine::Ref<CardController> _playerCardController;
  std::function<bool()> _battleFinished;
  int _maxTurns = 0;
  float _waitTime = 0.2f;
  float _scaleTime = 0.3f;
  float _scaleSize = 1.5f;
  int _turnsLeftCounter = 0;
  int _shownAmount = 0;
  bool _active = false;
  engine::RoutineHandle _animation;
};

}  // namespace vestrel
