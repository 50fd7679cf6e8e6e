#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace vestrel {

class CardController;
class Hand;
class VestrelCard;

// One place of a hand: its card view and its rest place in the fan.
class DraggableCard : public engine::Component {
public:
  static constexpr float DRAG_SPEED = 2000.0f;
  static constexpr float RETURN_SPEED = 140000.0f;
  static constexpr float MIN_RETURN_TIME = 0.2f;
  static constexpr float ROTATE_TIME = 0.2f;
  static constexpr float MIN_FIELD_DISTANCE = 0.9f;
  static constexpr float MIN_EXTEND_Y_DIFFERENCE = 40.0f;
  static constexpr float CANVAS_PLANE_DISTANCE = 100.0f;

  void Setup(VestrelCard* vestrelCard) { _vestrelCard = vestrelCard; }
  VestrelCard* vestrelCard() const { return _vestrelCard; }
  void SetHand(Hand* hand) { _hand = hand; }
  Hand* hand() const { return _hand; }
  // Notes the view's current local position and rotation as its rest place.
  void SetStartPosition();
  engine::Vector3 startLocPos() const { return _startLocPos; }
  engine::Vector3 startRotation() const { return _startRotation; }
  void DisableForTutorial(bool disable) { _disabledForTutorial = disable; }
  bool disabledForTutorial() const { return _disabledForTutorial; }

private:
  VestrelCard* _vestrelCard = nullptr;
  Hand* _hand = nullptr;
  engine::Vector3 _startLocPos{};
  engine::Vector3 _startRotation{};
  bool _disabledForTutorial = false;
};

}  // namespace vestrel
