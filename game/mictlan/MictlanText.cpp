/*
 * Looks a key up in the localisation table, falling back to the key.
 */
#include "game/mictlan/MictlanText.h"

#include "game/localisation/LocalisationSystem.h"

namespace vestrel {

std::string MictlanText(std::string_view key) {
  return LocalisationSystem::GetLocalisedValue(key).value_or(std::string(key));
}

}  // namespace vestrel
