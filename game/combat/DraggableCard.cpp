/*
 * Records the bound view's local position and rotation as its rest place; without a view, the
 * earlier values stay.
 */
#include "game/combat/DraggableCard.h"

#include "engine/core/GameObject.h"
#include "game/combat/VestrelCard.h"

namespace vestrel {

void DraggableCard::SetStartPosition() {
  if (_vestrelCard == nullptr) return;
  const engine::Transform& transform = _vestrelCard->gameObject().transform();
  _startLocPos = transform.localPosition();
  _startRotation = transform.localEulerAngles();
}

}  // namespace vestrel
