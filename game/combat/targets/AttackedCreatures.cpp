#include "game/combat/targets/AttackedCreatures.h"

#include <string>

namespace vestrel {

AttackedCreatures::AttackedCreatures() : TargetDefinition(std::string(KIND)) {}

// The counter routine supplies the targets itself, so they are always there.
bool AttackedCreatures::TargetIsAvailable(CardController* /*cardController*/, VestrelCard* /*sourceCard*/) const {
  return true;
}

}  // namespace vestrel
