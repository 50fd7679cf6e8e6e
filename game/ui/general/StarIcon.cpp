/*
 * Shows a star by keeping two objects in opposite states, one for empty and one for filled;
 * neither is switched until SetFilled is called, and a missing one is skipped.
 */
#include "game/ui/general/StarIcon.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"

namespace vestrel {

void StarIcon::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_starEmpty);
  map.Remap(_starFilled);
}

void StarIcon::Setup(engine::GameObject* starEmpty, engine::GameObject* starFilled) {
  _starEmpty = starEmpty;
  _starFilled = starFilled;
}

void StarIcon::SetFilled(bool filled) {
  if (_starEmpty.get() != nullptr) _starEmpty->SetActive(!filled);
  if (_starFilled.get() != nullptr) _starFilled->SetActive(filled);
}

}  // namespace vestrel
