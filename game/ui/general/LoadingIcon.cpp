/*
 * Turns the object about z by SPEED times the frame time: a 0.02-second frame adds -4 degrees.
 */
#include "game/ui/general/LoadingIcon.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace vestrel {

void LoadingIcon::Update() {
  engine::Vector3 euler = transform().localEulerAngles();
  euler.z += static_cast<float>(time().deltaTime()) * SPEED;
  transform().SetLocalEulerAngles(euler);
}

}  // namespace vestrel
