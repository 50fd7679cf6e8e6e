/*
 * Holds references to a row's picture and text, set by Setup and remapped when the row is cloned.
 */
#include "game/ui/general/TaskDisplayBackground.h"

#include "engine/core/CloneMap.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace vestrel {

void TaskDisplayBackground::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_image);
  map.Remap(_description);
}

void TaskDisplayBackground::Setup(engine::Image* image, engine::Text* description) {
  _image = image;
  _description = description;
}

}  // namespace vestrel
